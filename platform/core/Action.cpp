/*
 * Gives actions their hold on a node and their clock. startWithTarget() retains the node and
 * stop() or the destructor releases it; step() turns frame time into calls of update(), through
 * advanceTo() for intervals and once with 1 for instant actions.
 */
#include "platform/core/Action.h"

#include "platform/core/Node.h"

#include <algorithm>

namespace plat {

Action::~Action()
{
    if (mTarget) {
        mTarget->release();
    }
}

void Action::startWithTarget(Node* target)
{
    // Retaining first keeps the node alive when the action is restarted on the same one.
    if (target) {
        target->retain();
    }
    if (mTarget) {
        mTarget->release();
    }
    mTarget = target;
    mOriginalTarget = target;
}

void Action::stop()
{
    if (Node* target = mTarget) {
        // Cleared before the release, which may free the node and run code that calls stop()
        // again.
        mTarget = nullptr;
        target->release();
    }
}

bool Action::isDone() const
{
    return true;
}

void Action::step(float) { }

void Action::update(float) { }

bool ActionInterval::initWithDuration(float duration)
{
    mDuration = duration < 0 ? 0 : duration;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    mElapsed = 0;
    mDone = false;
}

bool ActionInterval::isDone() const
{
    return mDone;
}

void ActionInterval::step(float dt)
{
    if (mDone) {
        return;
    }
    mElapsed += dt;
    if (mElapsed + kTimeTolerance >= mDuration) {
        mDone = true;
        advanceTo(mDuration);
    } else {
        advanceTo(mElapsed);
    }
}

void ActionInterval::advanceTo(float seconds)
{
    // A duration of 0 ends here, so the division below never sees it; 0.5 s of 2 s gives
    // update(0.25).
    if (seconds + kTimeTolerance >= mDuration) {
        update(1);
    } else {
        update(std::clamp(seconds / mDuration, 0.0f, 1.0f));
    }
}

void ActionInstant::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    mDone = false;
}

void ActionInstant::step(float)
{
    if (mDone) {
        return;
    }
    mDone = true;
    update(1);
}

} // namespace plat
