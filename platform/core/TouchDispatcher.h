#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Touch.h"

#include <functional>
#include <map>
#include <vector>

namespace plat {

constexpr int kTouchPriorityDefault = 0;

// Hands each touch to the targeted handlers. Lower priority values are asked first;
// among equal priorities the one registered last is asked first. A handler that claims
// a touch gets its moves and end; a swallowing claimer keeps the touch from everyone
// after it. Handlers added during a dispatch are asked from the next touch event on;
// handlers removed during one are not called again, and a handler that is a Ref stays
// alive until its own call returns.
class TouchDispatcher {
public:
    static TouchDispatcher* getInstance();
    static void destroyInstance();

    // A handler already registered is left as it is.
    void addTargetedDelegate(
        TouchDelegate* delegate, int priority = kTouchPriorityDefault, bool swallows = true);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;
    void setPriority(TouchDelegate* delegate, int priority);
    // Turning dispatch off drops touches (and cancels the ones in progress).
    void setDispatchEvents(bool on);
    bool isDispatchEvents() const { return mDispatchEvents; }

    // Input from the backend, in design points. A begin for an id that is already down
    // first cancels the old touch.
    void touchBegan(int id, const Point& location);
    void touchMoved(int id, const Point& location);
    void touchEnded(int id, const Point& location);
    void touchCancelled(int id, const Point& location);
    // Cancels every touch in progress (the app went to the background).
    void cancelAllTouches();

    // The desktop mouse's extras, in design points, offered to the handlers in the
    // order a touch begin asks them. Every handler hears the pointer hover; the wheel
    // and the second button stop at the first handler that takes them. True when one did.
    void pointerHovered(const Point& location);
    bool wheelScrolled(const Point& location, float notches);
    bool secondaryClicked(const Point& location);

    std::size_t delegateCount() const;

private:
    TouchDispatcher() = default;

    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        unsigned long long order;
        bool removed = false;
    };
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<TouchDelegate*> claimers; // in the order they were asked
    };
    enum class Phase { Moved, Ended, Cancelled };

    void sortHandlers();
    void finishDispatch();
    // Asks the handlers in order until one answers true.
    bool offer(const std::function<bool(TouchDelegate*)>& ask);
    void deliver(int id, const Point& location, Phase phase);
    Handler* find(const TouchDelegate* delegate);
    const Handler* find(const TouchDelegate* delegate) const;

    std::vector<Handler> mHandlers; // in asking order
    std::vector<Handler> mAdded; // waiting for the dispatch to end
    std::map<int, ActiveTouch> mTouches;
    unsigned long long mNextOrder = 1;
    int mDispatching = 0;
    bool mDispatchEvents = true;
};

} // namespace plat
