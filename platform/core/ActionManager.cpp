/*
 * Steps the running actions in the order they were added and takes out the finished ones. Entries
 * are marked by stopEntry() and erased by purgeRemoved(), which does nothing while update() walks
 * the list, so indices hold during the walk. mCountByTarget counts the entries of a node that are
 * not marked, and a node without such entries has no key there. Pausing is kept per node, apart
 * from the entries.
 */
#include "platform/core/ActionManager.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"

#include <algorithm>

namespace plat {

ActionManager::~ActionManager()
{
    mUpdating = false;
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        return;
    }
    for (const Entry& entry : mEntries) {
        // A stopped entry may still wait for the purge, so the same action can be added again
        // within one walk.
        if (entry.action.get() == action && !entry.removed) {
            // One action runs on one node at a time.
            logAssert("platform/ActionManager", "addAction", __LINE__);
            return;
        }
    }
    if (paused) {
        mPausedTargets.insert(target);
    }
    mEntries.push_back({ RefPtr<Action>(action), target, false, mUpdating });
    ++mCountByTarget[target];
    action->startWithTarget(target);
}

void ActionManager::stopEntry(Entry& entry)
{
    if (entry.removed) {
        return;
    }
    // Marked before stop() runs, so a nested removal of the same entry returns above and does not
    // lower the count twice. The entry does not retain the node, so entry.target may dangle from
    // here on.
    entry.removed = true;
    auto count = mCountByTarget.find(entry.target);
    if (count != mCountByTarget.end() && --count->second == 0) {
        mCountByTarget.erase(count);
    }
    // stop() can run user code (a blink restoring visibility) and release the target.
    RefPtr<Action> keep = entry.action;
    // entry may no longer be valid once this has run, as the list can grow or shrink meanwhile.
    keep->stop();
}

void ActionManager::removeAction(Action* action)
{
    if (!action) {
        return;
    }
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].action.get() == action && !mEntries[i].removed) {
            stopEntry(mEntries[i]);
            break;
        }
    }
    purgeRemoved();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (tag == kActionTagInvalid) {
        logAssert("platform/ActionManager", "removeActionByTag", __LINE__);
        return;
    }
    // Only the first match in run order stops; others with the same tag go on.
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        Entry& entry = mEntries[i];
        if (entry.target == target && !entry.removed && entry.action->getTag() == tag) {
            stopEntry(entry);
            break;
        }
    }
    purgeRemoved();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (!mCountByTarget.count(target)) {
        // A node can be paused without having actions, so the mark has to go here as well.
        mPausedTargets.erase(target);
        return;
    }
    // stop() may start or stop other actions, so walk by index and re-read the size.
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].target == target && !mEntries[i].removed) {
            stopEntry(mEntries[i]);
        }
    }
    // The node may have been freed by now; the pointer serves just as a key.
    mPausedTargets.erase(target);
    purgeRemoved();
}

void ActionManager::removeAllActions()
{
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        stopEntry(mEntries[i]);
    }
    mPausedTargets.clear();
    purgeRemoved();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (tag == kActionTagInvalid) {
        return nullptr;
    }
    for (const Entry& entry : mEntries) {
        if (entry.target == target && !entry.removed && entry.action->getTag() == tag) {
            return entry.action.get();
        }
    }
    return nullptr;
}

unsigned ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    auto it = mCountByTarget.find(target);
    return it == mCountByTarget.end() ? 0 : it->second;
}

std::size_t ActionManager::actionCount() const
{
    std::size_t count = 0;
    for (const auto& [target, n] : mCountByTarget) {
        count += n;
    }
    return count;
}

void ActionManager::pauseTarget(Node* target)
{
    mPausedTargets.insert(target);
}

void ActionManager::resumeTarget(Node* target)
{
    mPausedTargets.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    return mPausedTargets.count(target) != 0;
}

void ActionManager::update(float dt)
{
    if (mUpdating) {
        return;
    }
    mUpdating = true;
    // Entries are only appended during the walk (removal just marks them), so an index
    // stays valid; the end is fixed first so that new actions wait for the next frame.
    std::size_t end = mEntries.size();
    // With 3 entries at the start, one added by a call-back lands at index 3, past end, and is
    // first stepped in the next frame.
    for (std::size_t i = 0; i < end; ++i) {
        if (mEntries[i].removed || mEntries[i].fresh) {
            continue;
        }
        // A call-back that pauses a node holds back its later entries in this same walk.
        if (mPausedTargets.count(mEntries[i].target)) {
            continue;
        }
        RefPtr<Action> action = mEntries[i].action;
        RefPtr<Node> target(mEntries[i].target);
        action->step(dt);
        // The step may have appended entries (reallocating) or stopped this one.
        Entry& entry = mEntries[i];
        if (!entry.removed && action->isDone()) {
            stopEntry(entry);
        }
    }
    for (Entry& entry : mEntries) {
        entry.fresh = false;
    }
    mUpdating = false;
    // Erases the marked entries only because mUpdating is already false.
    purgeRemoved();
}

void ActionManager::purgeRemoved()
{
    if (mUpdating) {
        return;
    }
    std::erase_if(mEntries, [](const Entry& e) { return e.removed; });
}

} // namespace plat
