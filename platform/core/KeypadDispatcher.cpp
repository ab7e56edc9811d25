/*
 * Delivers key presses to registered delegates in order while letting their handlers add and
 * remove delegates. The public dispatch calls each wrap one handler for dispatch, which counts its
 * nesting in mDispatching. While that is above zero, removals only mark entries and additions wait
 * in mAdded; the outermost dispatch then settles both lists. Delegates are not owned, and their
 * destructor unregisters them.
 */
#include "platform/core/KeypadDispatcher.h"

#include "platform/core/Ref.h"

#include <algorithm>

namespace plat {

namespace {
KeypadDispatcher* gKeypadDispatcher = nullptr;
} // namespace

KeypadDelegate::~KeypadDelegate()
{
    // Goes through the pointer, not getInstance, so a delegate destroyed after the dispatcher does
    // not create a new one.
    if (gKeypadDispatcher) {
        gKeypadDispatcher->removeDelegate(this);
    }
}

KeypadDispatcher* KeypadDispatcher::getInstance()
{
    if (!gKeypadDispatcher) {
        gKeypadDispatcher = new KeypadDispatcher;
    }
    return gKeypadDispatcher;
}

void KeypadDispatcher::destroyInstance()
{
    delete gKeypadDispatcher;
    gKeypadDispatcher = nullptr;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    // An entry marked removed does not count as registered, so a handler can remove a delegate and
    // add it again in one key press; it then moves to the end.
    if (!delegate || isRegistered(delegate)) {
        return;
    }
    if (mDispatching) {
        mAdded.push_back({ delegate });
    } else {
        mDelegates.push_back({ delegate });
    }
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate)
{
    for (Entry& e : mDelegates) {
        if (e.delegate == delegate) {
            e.removed = true;
        }
    }
    for (Entry& e : mAdded) {
        if (e.delegate == delegate) {
            e.removed = true;
        }
    }
    // During a dispatch the entries stay, as erasing would shift the indices the loop is using.
    if (!mDispatching) {
        std::erase_if(mDelegates, [](const Entry& e) { return e.removed; });
    }
}

void KeypadDispatcher::removeAllDelegates()
{
    for (Entry& e : mDelegates) {
        e.removed = true;
    }
    mAdded.clear();
    if (!mDispatching) {
        mDelegates.clear();
    }
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const
{
    auto live = [&](const Entry& e) { return e.delegate == delegate && !e.removed; };
    return std::any_of(mDelegates.begin(), mDelegates.end(), live)
        || std::any_of(mAdded.begin(), mAdded.end(), live);
}

std::size_t KeypadDispatcher::delegateCount() const
{
    auto live = [](const Entry& e) { return !e.removed; };
    return static_cast<std::size_t>(std::count_if(mDelegates.begin(), mDelegates.end(), live)
        + std::count_if(mAdded.begin(), mAdded.end(), live));
}

void KeypadDispatcher::dispatchBackClicked()
{
    dispatch([](KeypadDelegate* delegate) { delegate->keyBackClicked(); });
}

void KeypadDispatcher::dispatchMenuClicked()
{
    dispatch([](KeypadDelegate* delegate) { delegate->keyMenuClicked(); });
}

void KeypadDispatcher::dispatchKeyClicked(Key key)
{
    dispatch([key](KeypadDelegate* delegate) { delegate->keyClicked(key); });
}

void KeypadDispatcher::dispatch(const std::function<void(KeypadDelegate*)>& call)
{
    // A count and not a flag, because a handler may dispatch another key: the inner call ends at 1
    // and leaves the lists alone.
    ++mDispatching;
    for (std::size_t i = 0; i < mDelegates.size(); ++i) {
        if (mDelegates[i].removed) {
            continue;
        }
        KeypadDelegate* delegate = mDelegates[i].delegate;
        // Holds a delegate that is also a Ref until its handler returns, even if the handler gives
        // up the last other reference. For other delegates the cast yields null.
        RefPtr<Ref> keep(dynamic_cast<Ref*>(delegate));
        call(delegate);
    }
    if (--mDispatching == 0) {
        std::erase_if(mDelegates, [](const Entry& e) { return e.removed; });
        for (const Entry& e : mAdded) {
            if (!e.removed) {
                mDelegates.push_back(e);
            }
        }
        mAdded.clear();
    }
}

} // namespace plat
