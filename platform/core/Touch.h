#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace plat {

// One finger (or the mouse) on the canvas. Locations are in design points.
class Touch : public Ref {
public:
    Touch(int id, const Point& location)
        : mId(id)
        , mLocation(location)
        , mPreviousLocation(location)
        , mStartLocation(location)
    {
    }

    int getId() const { return mId; }
    Point getLocation() const { return mLocation; }
    Point getPreviousLocation() const { return mPreviousLocation; }
    Point getStartLocation() const { return mStartLocation; }
    Point getDelta() const { return mLocation - mPreviousLocation; }
    void moveTo(const Point& location)
    {
        mPreviousLocation = mLocation;
        mLocation = location;
    }

private:
    int mId;
    Point mLocation;
    Point mPreviousLocation;
    Point mStartLocation;
};

// A targeted touch handler. touchBegan claims the touch by returning true; then the
// moves, the end or the cancel of that touch come to it. A handler is unregistered
// automatically when it is destroyed.
class TouchDelegate {
public:
    virtual ~TouchDelegate();
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch*) { }
    virtual void touchEnded(Touch*) { }
    virtual void touchCancelled(Touch*) { }
    // The desktop mouse beyond its one touch: the pointer moving with no button held,
    // the wheel (notches, positive away from the player) and the second button. A
    // handler returns true to take the wheel or the click from those asked after it.
    virtual void pointerHovered(const Point&) { }
    virtual bool wheelScrolled(const Point&, float) { return false; }
    virtual bool secondaryClicked(const Point&) { return false; }
};

} // namespace plat
