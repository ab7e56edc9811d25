/*
 * Sends touches and mouse events to registered handlers in order of priority, and remembers which
 * handlers claimed each touch so that its later events go only to them. Handlers may add, remove
 * or reorder handlers from inside a call. While mDispatching is above zero mHandlers therefore
 * keeps its length and order: additions wait in mAdded, removals set a flag, and finishDispatch
 * applies both when the outermost event ends. The dispatcher does not own its handlers; their
 * destructor unregisters them.
 */
#include "platform/core/TouchDispatcher.h"

#include <algorithm>

namespace plat {

namespace {

TouchDispatcher* gTouchDispatcher = nullptr;

// Handlers that are Refs (layers, buttons) stay alive until their call returns, even
// when they remove their own screen.
RefPtr<Ref> keepAlive(TouchDelegate* delegate)
{
    // A handler that is not a Ref gives a null pointer here and is not kept alive.
    return RefPtr<Ref>(dynamic_cast<Ref*>(delegate));
}

} // namespace

TouchDelegate::~TouchDelegate()
{
    // Tests the pointer rather than calling getInstance, so that a handler destroyed after the
    // dispatcher does not create a new one.
    if (gTouchDispatcher) {
        gTouchDispatcher->removeDelegate(this);
    }
}

TouchDispatcher* TouchDispatcher::getInstance()
{
    if (!gTouchDispatcher) {
        gTouchDispatcher = new TouchDispatcher;
    }
    return gTouchDispatcher;
}

void TouchDispatcher::destroyInstance()
{
    delete gTouchDispatcher;
    gTouchDispatcher = nullptr;
}

// Skips flagged entries, so a handler removed during an event counts as gone at once and can be
// added again before the event ends. The pointer is good only until either list changes.
TouchDispatcher::Handler* TouchDispatcher::find(const TouchDelegate* delegate)
{
    for (Handler& h : mHandlers) {
        if (h.delegate == delegate && !h.removed) {
            return &h;
        }
    }
    for (Handler& h : mAdded) {
        if (h.delegate == delegate && !h.removed) {
            return &h;
        }
    }
    return nullptr;
}

const TouchDispatcher::Handler* TouchDispatcher::find(const TouchDelegate* delegate) const
{
    return const_cast<TouchDispatcher*>(this)->find(delegate);
}

// Lower priority numbers come first and, among equals, the handler added last. Priorities 0, 0 and
// -1 added in that order are asked third, second, first.
void TouchDispatcher::sortHandlers()
{
    std::stable_sort(mHandlers.begin(), mHandlers.end(), [](const Handler& a, const Handler& b) {
        if (a.priority != b.priority) {
            return a.priority < b.priority;
        }
        return a.order > b.order;
    });
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows)
{
    // Null and handlers already registered are ignored; a second call does not change the priority
    // or the swallowing.
    if (!delegate || find(delegate)) {
        return;
    }
    Handler handler { delegate, priority, swallows, mNextOrder++ };
    if (mDispatching) {
        mAdded.push_back(handler);
        return;
    }
    mHandlers.push_back(handler);
    sortHandlers();
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    if (!delegate) {
        return;
    }
    for (Handler& h : mHandlers) {
        if (h.delegate == delegate) {
            h.removed = true;
        }
    }
    for (Handler& h : mAdded) {
        if (h.delegate == delegate) {
            h.removed = true;
        }
    }
    // A removed handler hears nothing more of the touches it had claimed.
    for (auto& [id, active] : mTouches) {
        // The claim is blanked rather than erased, so the touch stays known until it ends or is
        // cancelled, and deliver passes over the null.
        std::replace(
            active.claimers.begin(), active.claimers.end(), delegate, static_cast<TouchDelegate*>(nullptr));
    }
    if (!mDispatching) {
        finishDispatch();
    }
}

void TouchDispatcher::removeAllDelegates()
{
    for (Handler& h : mHandlers) {
        h.removed = true;
    }
    for (Handler& h : mAdded) {
        h.removed = true;
    }
    for (auto& [id, active] : mTouches) {
        active.claimers.clear();
    }
    if (!mDispatching) {
        finishDispatch();
    }
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const
{
    return find(delegate) != nullptr;
}

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority)
{
    if (Handler* h = find(delegate)) {
        h->priority = priority;
        // Sorting during an event would shift entries under the walk by index, so some handlers
        // could be skipped or asked twice; finishDispatch sorts later.
        if (!mDispatching) {
            sortHandlers();
        }
    }
}

void TouchDispatcher::setDispatchEvents(bool on)
{
    if (!on && mDispatchEvents) {
        cancelAllTouches();
    }
    mDispatchEvents = on;
}

std::size_t TouchDispatcher::delegateCount() const
{
    std::size_t n = 0;
    for (const Handler& h : mHandlers) {
        n += h.removed ? 0 : 1;
    }
    for (const Handler& h : mAdded) {
        n += h.removed ? 0 : 1;
    }
    return n;
}

void TouchDispatcher::finishDispatch()
{
    std::erase_if(mHandlers, [](const Handler& h) { return h.removed; });
    for (const Handler& h : mAdded) {
        if (!h.removed) {
            mHandlers.push_back(h);
        }
    }
    mAdded.clear();
    sortHandlers();
}

// Asks the handlers in turn until one claims and swallows the touch. A handler that claims without
// swallowing is recorded, and the next is asked as well, so several can follow one touch.
void TouchDispatcher::touchBegan(int id, const Point& location)
{
    if (!mDispatchEvents) {
        return;
    }
    // An id still in use means the end of its old touch never came; its claimers get a cancel
    // before the new touch takes the id.
    if (mTouches.count(id)) {
        touchCancelled(id, mTouches[id].touch->getLocation());
    }
    ActiveTouch active;
    active.touch = RefPtr<Touch>::adopt(new Touch(id, location));
    // Stored before any handler is asked, so that a handler can cancel this very touch from inside
    // its call.
    mTouches[id] = active;

    ++mDispatching;
    // Walk by index: additions wait in mAdded, removals only set a flag.
    for (std::size_t i = 0; i < mHandlers.size(); ++i) {
        if (mHandlers[i].removed) {
            continue;
        }
        TouchDelegate* delegate = mHandlers[i].delegate;
        bool swallows = mHandlers[i].swallows;
        RefPtr<Ref> keep = keepAlive(delegate);
        RefPtr<Touch> touch = active.touch;
        bool claimed = delegate->touchBegan(touch.get());
        auto it = mTouches.find(id);
        // The pointer is compared too, because the id may by now belong to a newer touch.
        if (it == mTouches.end() || it->second.touch != touch) {
            break; // the handler cancelled this touch
        }
        // A handler that removed itself during the call is not recorded, and its claim does not
        // stop the walk.
        if (claimed && !mHandlers[i].removed) {
            it->second.claimers.push_back(delegate);
            if (swallows) {
                break;
            }
        }
    }
    if (--mDispatching == 0) {
        finishDispatch();
    }
    auto it = mTouches.find(id);
    // A touch nobody claimed is forgotten, so its later moves and its end reach no one.
    if (it != mTouches.end() && it->second.claimers.empty()) {
        mTouches.erase(it);
    }
}

void TouchDispatcher::deliver(int id, const Point& location, Phase phase)
{
    auto it = mTouches.find(id);
    if (it == mTouches.end()) {
        return;
    }
    RefPtr<Touch> touch = it->second.touch;
    touch->moveTo(location);
    // Works on a copy, as handlers may change the claims or the touch table during the loop.
    std::vector<TouchDelegate*> claimers = it->second.claimers;
    if (phase != Phase::Moved) {
        // An ending touch leaves the table before its handlers are called, so a cancelAllTouches
        // from one of them does not reach it a second time.
        mTouches.erase(it);
    }
    ++mDispatching;
    for (std::size_t i = 0; i < claimers.size(); ++i) {
        TouchDelegate* delegate = claimers[i];
        // Removed since it claimed (by an earlier handler of this same event, too).
        const Handler* handler = find(delegate);
        if (!delegate || !handler) {
            continue;
        }
        // A move can be cut short by an earlier claimer that cancels the touch or removes another
        // handler, so the touch and the claim are both checked again before each call.
        if (phase == Phase::Moved) {
            auto current = mTouches.find(id);
            if (current == mTouches.end() || current->second.touch != touch
                || std::find(current->second.claimers.begin(), current->second.claimers.end(), delegate)
                    == current->second.claimers.end()) {
                continue;
            }
        }
        RefPtr<Ref> keep = keepAlive(delegate);
        switch (phase) {
        case Phase::Moved:
            delegate->touchMoved(touch.get());
            break;
        case Phase::Ended:
            delegate->touchEnded(touch.get());
            break;
        case Phase::Cancelled:
            delegate->touchCancelled(touch.get());
            break;
        }
    }
    if (--mDispatching == 0) {
        finishDispatch();
    }
}

void TouchDispatcher::touchMoved(int id, const Point& location)
{
    if (mDispatchEvents) {
        deliver(id, location, Phase::Moved);
    }
}

void TouchDispatcher::touchEnded(int id, const Point& location)
{
    if (mDispatchEvents) {
        deliver(id, location, Phase::Ended);
    }
}

// Works even with dispatching switched off, unlike the other touch events.
void TouchDispatcher::touchCancelled(int id, const Point& location)
{
    deliver(id, location, Phase::Cancelled);
}

void TouchDispatcher::cancelAllTouches()
{
    // Ids are gathered first because each cancel erases from mTouches. One that a handler has
    // already cancelled is simply not found by deliver.
    std::vector<std::pair<int, Point>> active;
    for (const auto& [id, touch] : mTouches) {
        active.emplace_back(id, touch.touch->getLocation());
    }
    for (const auto& [id, location] : active) {
        touchCancelled(id, location);
    }
}

// Asks each handler in priority order until one returns true. Handlers added during the walk are
// not asked about this event.
bool TouchDispatcher::offer(const std::function<bool(TouchDelegate*)>& ask)
{
    if (!mDispatchEvents) {
        return false;
    }
    bool taken = false;
    ++mDispatching;
    for (std::size_t i = 0; i < mHandlers.size() && !taken; ++i) {
        if (mHandlers[i].removed) {
            continue;
        }
        TouchDelegate* delegate = mHandlers[i].delegate;
        RefPtr<Ref> keep = keepAlive(delegate);
        taken = ask(delegate);
    }
    if (--mDispatching == 0) {
        finishDispatch();
    }
    return taken;
}

void TouchDispatcher::pointerHovered(const Point& location)
{
    offer([&](TouchDelegate* delegate) {
        delegate->pointerHovered(location);
        // Never taken, so every handler hears of the pointer.
        return false;
    });
}

bool TouchDispatcher::wheelScrolled(const Point& location, float notches)
{
    return offer([&](TouchDelegate* delegate) { return delegate->wheelScrolled(location, notches); });
}

bool TouchDispatcher::secondaryClicked(const Point& location)
{
    return offer([&](TouchDelegate* delegate) { return delegate->secondaryClicked(location); });
}

} // namespace plat
