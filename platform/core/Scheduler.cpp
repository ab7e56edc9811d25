/*
 * Calls per-frame updates in priority order, then timers, once for each update(). Removal only
 * marks an entry; it is erased at once when idle, or when the outermost update() ends. The entries
 * are shared with the copies update() walks, so a mark made by a callback is seen later in the
 * same pass. Pausing works by target and holds back both its update and its timers.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Node.h"

#include <algorithm>

namespace plat {

Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused)
{
    if (!target) {
        return;
    }
    for (auto& entry : mUpdates) {
        if (entry->target == target && !entry->removed) {
            // The list must stay sorted for the binary search below; the stable sort keeps equal
            // priorities in their present order.
            entry->priority = priority;
            std::stable_sort(mUpdates.begin(), mUpdates.end(),
                [](const auto& a, const auto& b) { return a->priority < b->priority; });
            return;
        }
    }
    auto entry = std::make_shared<UpdateEntry>(UpdateEntry { target, priority, mNextOrder++ });
    // Finds the place after all entries of equal priority: adding 0 to 0, 0, 5 gives index 2.
    // Lower numbers run first.
    auto at = std::upper_bound(mUpdates.begin(), mUpdates.end(), priority,
        [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    mUpdates.insert(at, entry);
    if (paused) {
        mPaused.insert(target);
    }
}

void Scheduler::unscheduleUpdate(Node* target)
{
    for (auto& entry : mUpdates) {
        if (entry->target == target && !entry->removed) {
            entry->removed = true;
            mNeedsPurge = true;
        }
    }
    if (!mUpdating) {
        purgeRemoved();
    }
}

bool Scheduler::isUpdateScheduled(const Node* target) const
{
    return std::any_of(
        mUpdates.begin(), mUpdates.end(), [&](const auto& e) { return e->target == target && !e->removed; });
}

void Scheduler::schedule(std::function<void(float)> fn, Ref* target, const std::string& key, float interval,
    unsigned repeat, float delay, bool paused)
{
    // Target and key together name a timer, so different targets can use the same key.
    if (!target || !fn) {
        return;
    }
    for (auto& timer : mTimers) {
        if (timer->target == target && timer->key == key && !timer->removed) {
            // The same timer again: it keeps the time gathered so far and takes the new
            // function, pace and count.
            timer->fn = std::move(fn);
            timer->interval = interval < 0 ? 0 : interval;
            timer->repeat = repeat;
            timer->timesRun = 0;
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->fn = std::move(fn);
    timer->interval = interval < 0 ? 0 : interval;
    timer->repeat = repeat;
    timer->delay = delay < 0 ? 0 : delay;
    // With no delay, the first call waits one interval like the others. With delay 2 and interval
    // 0.5, it comes after 2 seconds and the next ones every 0.5.
    timer->useDelay = delay > 0;
    mTimers.push_back(std::move(timer));
    if (paused) {
        mPaused.insert(target);
    }
}

void Scheduler::unschedule(const std::string& key, Ref* target)
{
    for (auto& timer : mTimers) {
        if (timer->target == target && timer->key == key && !timer->removed) {
            timer->removed = true;
            // Frees whatever the function captured now, even when the purge has to wait for a
            // running update.
            timer->fn = nullptr;
            mNeedsPurge = true;
        }
    }
    if (!mUpdating) {
        purgeRemoved();
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const
{
    return std::any_of(mTimers.begin(), mTimers.end(),
        [&](const auto& t) { return t->target == target && t->key == key && !t->removed; });
}

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    bool any = false;
    for (auto& entry : mUpdates) {
        if (entry->target == target && !entry->removed) {
            entry->removed = true;
            any = true;
        }
    }
    for (auto& timer : mTimers) {
        if (timer->target == target && !timer->removed) {
            timer->removed = true;
            // The function may hold references that should go with the timer.
            timer->fn = nullptr;
            any = true;
        }
    }
    // Pauses are stored by address, so one left behind could hold back a new object created at the
    // same place.
    mPaused.erase(target);
    if (any) {
        mNeedsPurge = true;
        if (!mUpdating) {
            purgeRemoved();
        }
    }
}

void Scheduler::unscheduleAll()
{
    for (auto& entry : mUpdates) {
        entry->removed = true;
    }
    for (auto& timer : mTimers) {
        timer->removed = true;
        timer->fn = nullptr;
    }
    mPaused.clear();
    mNeedsPurge = true;
    if (!mUpdating) {
        purgeRemoved();
    }
}

void Scheduler::pauseTarget(Ref* target)
{
    mPaused.insert(target);
}

void Scheduler::resumeTarget(Ref* target)
{
    mPaused.erase(target);
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    return mPaused.count(target) != 0;
}

void Scheduler::update(float dt)
{
    dt *= mTimeScale;
    // A callback may call update() again; only the outermost call clears the flag and purges.
    bool outer = !mUpdating;
    mUpdating = true;

    // Entries made during this frame are appended or inserted; walking a copy keeps
    // them for the next frame, and the removed flag keeps freed targets from being
    // touched.
    std::vector<std::shared_ptr<UpdateEntry>> updates = mUpdates;
    for (const auto& entry : updates) {
        if (entry->removed || mPaused.count(entry->target)) {
            continue;
        }
        // Keeps the target alive through the call, even if its own update drops the last other
        // reference.
        RefPtr<Node> keep(entry->target);
        entry->target->update(dt);
    }

    // Copied after the updates have run, so a timer they have just added already gathers this
    // frame's time.
    std::vector<std::shared_ptr<Timer>> timers = mTimers;
    for (const auto& timer : timers) {
        // Tested before time is added, so a paused timer later goes on from where it stopped.
        if (timer->removed || mPaused.count(timer->target)) {
            continue;
        }
        timer->elapsed += dt;
        float due = timer->useDelay ? timer->delay : timer->interval;
        if (timer->elapsed + kTimeTolerance < due) {
            continue;
        }
        float elapsed = timer->elapsed;
        // Time past the due point is not carried over: an interval of 0.5 with a step of 1.2 gives
        // one call, which receives 1.2.
        timer->elapsed = 0;
        timer->useDelay = false;
        ++timer->timesRun;
        // repeat counts the calls after the first: 0 runs once, and 2 runs three times, ending
        // when timesRun reaches 3.
        bool last = timer->repeat != kRepeatForever && timer->timesRun > timer->repeat;
        if (last) {
            // Marked before the call, so scheduling the same key from inside the function makes a
            // new timer instead of reusing this one.
            timer->removed = true;
            mNeedsPurge = true;
        }
        RefPtr<Ref> keep(timer->target);
        // Move the function out for a last call so that it is freed with the timer even
        // if it unschedules or reschedules under the same key.
        std::function<void(float)> fn = last ? std::move(timer->fn) : timer->fn;
        // Earlier calls run a copy, so the function can unschedule or replace itself without being
        // destroyed while it runs.
        if (fn) {
            fn(elapsed);
        }
    }

    if (outer) {
        mUpdating = false;
        purgeRemoved();
    }
}

void Scheduler::purgeRemoved()
{
    if (!mNeedsPurge) {
        return;
    }
    mNeedsPurge = false;
    std::erase_if(mUpdates, [](const auto& e) { return e->removed; });
    std::erase_if(mTimers, [](const auto& t) { return t->removed; });
}

std::size_t Scheduler::timerCount() const
{
    // Marked timers can stay in the list until the purge, so its plain size could be too high.
    return static_cast<std::size_t>(
        std::count_if(mTimers.begin(), mTimers.end(), [](const auto& t) { return !t->removed; }));
}

std::size_t Scheduler::updateCount() const
{
    return static_cast<std::size_t>(
        std::count_if(mUpdates.begin(), mUpdates.end(), [](const auto& e) { return !e->removed; }));
}

} // namespace plat
