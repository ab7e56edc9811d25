/*
 * Supplies the concrete actions: changes of position, scale, rotation, opacity and visibility over
 * time, groups that run other actions, an easing wrapper and instant ones. Each create() returns
 * an autoreleased object, so a caller that keeps it has to retain it. Timed changes read the
 * node's state in startWithTarget() where they need it and work out each frame from that state and
 * t, not from the last frame. Groups start, advance and stop their children themselves, and look
 * at mTarget and their own flags again after a child has run, since its call-back may have stopped
 * the group.
 */
#include "platform/core/Actions.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/ProgressTimer.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

template <typename T> T* autoreleased(T* action)
{
    action->autorelease();
    return action;
}

template <typename T> T* interval(T* action, float duration)
{
    action->initWithDuration(duration);
    return autoreleased(action);
}

// From 10 to 30 at t 0.25 gives 15. At t 1 rounding can miss b, so callers that must land exactly
// use the end value itself.
float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

Point lerp(const Point& a, const Point& b, float t)
{
    return a + (b - a) * t;
}

// A cubic curve from a to d, pulled towards b and c. At t 0.5 the weights are 1/8, 3/8, 3/8 and
// 1/8, so 0, 0, 8, 8 gives 4.
float bezierAt(float a, float b, float c, float d, float t)
{
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

float sumOfDurations(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    float total = 0;
    for (const auto& action : actions) {
        total += action->getDuration();
    }
    return total;
}

// Null entries are logged and left out, so positions in the result may differ from those in
// actions. The groups index their own lists by the result.
std::vector<RefPtr<FiniteTimeAction>> keepAll(
    const std::vector<FiniteTimeAction*>& actions, const char* function)
{
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            kept.emplace_back(action);
        } else {
            logAssert("platform/Actions", function, __LINE__);
        }
    }
    return kept;
}

} // namespace

MoveTo* MoveTo::create(float duration, const Point& position)
{
    auto* action = new MoveTo;
    action->mEnd = position;
    return interval(action, duration);
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at the start, not in create(), so a move later in a sequence sets out from where the
    // earlier one ended. target must not be null.
    mStart = target->getPosition();
}

void MoveTo::update(float t)
{
    if (mTarget) {
        mTarget->setPosition(t >= 1 ? mEnd : lerp(mStart, mEnd, t));
    }
}

MoveBy* MoveBy::create(float duration, const Point& delta)
{
    auto* action = new MoveBy;
    action->mDelta = delta;
    return interval(action, duration);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mStart = target->getPosition();
}

void MoveBy::update(float t)
{
    if (mTarget) {
        // The position is set from mStart, so another change to it made meanwhile is overwritten.
        // From x 100 by 40, t 0.5 gives 120.
        mTarget->setPosition(mStart + mDelta * t);
    }
}

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    auto* action = new ScaleTo;
    action->mEndX = scaleX;
    action->mEndY = scaleY;
    return interval(action, duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mStartX = target->getScaleX();
    mStartY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (mTarget) {
        mTarget->setScaleX(t >= 1 ? mEndX : lerp(mStartX, mEndX, t));
        mTarget->setScaleY(t >= 1 ? mEndY : lerp(mStartY, mEndY, t));
    }
}

RotateTo* RotateTo::create(float duration, float degrees)
{
    auto* action = new RotateTo;
    action->mEnd = degrees;
    return interval(action, duration);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mStart = target->getRotation();
}

void RotateTo::update(float t)
{
    if (mTarget) {
        // Follows the numbers, not the shorter way round: from 350 to 10 the middle is 180.
        mTarget->setRotation(t >= 1 ? mEnd : lerp(mStart, mEnd, t));
    }
}

RotateBy* RotateBy::create(float duration, float degrees)
{
    auto* action = new RotateBy;
    action->mDelta = degrees;
    return interval(action, duration);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mStart = target->getRotation();
}

void RotateBy::update(float t)
{
    if (mTarget) {
        mTarget->setRotation(mStart + mDelta * t);
    }
}

FadeIn* FadeIn::create(float duration)
{
    return interval(new FadeIn, duration);
}

void FadeIn::update(float t)
{
    if (mTarget) {
        // Runs from 0, whatever opacity the node had. The cast cuts off the fraction, so t 0.5
        // gives 127.
        mTarget->setOpacity(static_cast<uint8_t>(std::clamp(255.0f * t, 0.0f, 255.0f)));
    }
}

FadeOut* FadeOut::create(float duration)
{
    return interval(new FadeOut, duration);
}

void FadeOut::update(float t)
{
    if (mTarget) {
        mTarget->setOpacity(static_cast<uint8_t>(std::clamp(255.0f * (1 - t), 0.0f, 255.0f)));
    }
}

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    auto* action = new FadeTo;
    action->mEnd = opacity;
    return interval(action, duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mStart = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (mTarget) {
        // Rounds instead of cutting off, so the last value is exactly mEnd; from 200 to 100 at t
        // 0.125, 187.5 becomes 188.
        mTarget->setOpacity(
            static_cast<uint8_t>(std::lround(std::clamp(lerp(mStart, mEnd, t), 0.0f, 255.0f))));
    }
}

Blink* Blink::create(float duration, unsigned times)
{
    auto* action = new Blink;
    // At least one, since update() divides by it.
    action->mTimes = times == 0 ? 1 : times;
    return interval(action, duration);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mOriginalVisible = target->isVisible();
}

void Blink::stop()
{
    // Has to come before the base stop(), which clears mTarget; otherwise a blink stopped halfway
    // could leave the node hidden.
    if (mTarget) {
        mTarget->setVisible(mOriginalVisible);
    }
    ActionInterval::stop();
}

void Blink::update(float t)
{
    if (!mTarget) {
        return;
    }
    if (t >= 1) {
        mTarget->setVisible(mOriginalVisible);
        return;
    }
    // A slice is one blink, hidden in its first half and shown in its second. With 2 times a slice
    // is 0.5, so t 0.6 is 0.1 into the second and hidden, while t 0.8 is 0.3 into it and shown.
    float slice = 1.0f / static_cast<float>(mTimes);
    float within = std::fmod(t, slice);
    mTarget->setVisible(within >= slice / 2);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    auto* action = new BezierTo;
    action->mConfig = config;
    return interval(action, duration);
}

void BezierTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mStart = target->getPosition();
}

void BezierTo::update(float t)
{
    if (!mTarget) {
        return;
    }
    if (t >= 1) {
        mTarget->setPosition(mConfig.endPosition);
        return;
    }
    const BezierConfig& c = mConfig;
    mTarget->setPosition(bezierAt(mStart.x, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
        bezierAt(mStart.y, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    auto* action = new BezierBy;
    action->mConfig = config;
    return interval(action, duration);
}

void BezierBy::update(float t)
{
    if (!mTarget) {
        return;
    }
    const BezierConfig& c = mConfig;
    mTarget->setPosition(mStart.x + bezierAt(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
        mStart.y + bezierAt(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
}

DelayTime* DelayTime::create(float duration)
{
    return interval(new DelayTime, duration);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    auto* action = new ProgressFromTo;
    action->mFrom = fromPercentage;
    action->mTo = toPercentage;
    return interval(action, duration);
}

void ProgressFromTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // A node of another kind is logged but not refused: the action runs out its time and update()
    // does nothing.
    if (!dynamic_cast<ProgressTimer*>(target)) {
        logAssert("platform/Actions", "ProgressFromTo::startWithTarget", __LINE__);
    }
}

void ProgressFromTo::update(float t)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(mTarget)) {
        timer->setPercentage(t >= 1 ? mTo : lerp(mFrom, mTo, t));
    }
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* sequence = new Sequence;
    sequence->mActions = keepAll(actions, "Sequence::create");
    float start = 0;
    // Durations of 1, 0.5 and 2 s give starts of 0, 1 and 1.5 s. They are fixed here, so a child's
    // duration must not change afterwards.
    for (const auto& action : sequence->mActions) {
        sequence->mStarts.push_back(start);
        start += action->getDuration();
    }
    return interval(sequence, sumOfDurations(sequence->mActions));
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // No child starts yet; advanceTo() starts each when its turn comes, so it can read the state
    // the one before left.
    mCurrent = 0;
    mCurrentStarted = false;
}

void Sequence::stop()
{
    // Finished children have been stopped already, so just the one under way is left. Clearing the
    // flag also tells advanceTo(), if it is on the stack, to leave off.
    if (mCurrentStarted && mCurrent < mActions.size()) {
        mCurrentStarted = false;
        mActions[mCurrent]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    // Time may run backwards here under a bounce, but finished children are not reopened until the
    // next start.
    advanceTo(t * mDuration);
}

void Sequence::advanceTo(float until)
{
    // One call can finish several children. With starts 0, 1 and 1.5 s and until 1.6, the first
    // two end and the third, 2 s long, shows 0.05.
    while (mCurrent < mActions.size()) {
        // A call-back of an earlier child may have stopped the whole sequence.
        if (!mTarget) {
            return;
        }
        FiniteTimeAction* child = mActions[mCurrent].get();
        if (!mCurrentStarted) {
            mCurrentStarted = true;
            child->startWithTarget(mTarget);
        }
        float start = mStarts[mCurrent];
        float duration = child->getDuration();
        // A child of no length skips this branch, since until has reached its start by then, so
        // duration is not 0 in the division.
        if (until + kTimeTolerance < start + duration) {
            child->update(std::clamp((until - start) / duration, 0.0f, 1.0f));
            return;
        }
        child->update(1);
        if (!mCurrentStarted) {
            return; // stopped from inside
        }
        // Moved on before stop(), so that code run by it which stops the sequence does not stop
        // this child again.
        mCurrentStarted = false;
        ++mCurrent;
        child->stop();
    }
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* spawn = new Spawn;
    spawn->mActions = keepAll(actions, "Spawn::create");
    float longest = 0;
    for (const auto& action : spawn->mActions) {
        longest = std::max(longest, action->getDuration());
    }
    return interval(spawn, longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mFinished.assign(mActions.size(), false);
    for (const auto& action : mActions) {
        action->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < mActions.size(); ++i) {
        if (!mFinished[i]) {
            mFinished[i] = true;
            mActions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    advanceTo(t * mDuration);
}

void Spawn::advanceTo(float seconds)
{
    for (std::size_t i = 0; i < mActions.size(); ++i) {
        if (!mTarget) {
            return;
        }
        if (mFinished[i]) {
            continue;
        }
        FiniteTimeAction* child = mActions[i].get();
        float duration = child->getDuration();
        // With children of 1 and 3 s, at 1.5 s the first gets its end state and is stopped while
        // the second shows 0.5.
        if (seconds + kTimeTolerance < duration) {
            child->update(std::clamp(seconds / duration, 0.0f, 1.0f));
            continue;
        }
        child->update(1);
        if (!mFinished[i]) {
            mFinished[i] = true;
            child->stop();
        }
    }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    auto* repeat = new Repeat;
    repeat->mInner = action;
    repeat->mTimes = times;
    if (!action) {
        logAssert("platform/Actions", "Repeat::create", __LINE__);
        return interval(repeat, 0);
    }
    return interval(repeat, action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mRound = 0;
    mInnerStarted = false;
}

void Repeat::stop()
{
    if (mInnerStarted) {
        mInnerStarted = false;
        mInner->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    advanceTo(t * mDuration);
}

void Repeat::advanceTo(float seconds)
{
    if (!mInner) {
        return;
    }
    float roundLength = mInner->getDuration();
    // mRound is kept between calls. With rounds of 0.5 s, 1.2 s finishes rounds 0 and 1 and shows
    // round 2 at 0.4; rounds of no length all run in one call. Each round starts the inner action
    // anew, so a MoveBy goes on from where it got to.
    while (mRound < mTimes) {
        if (!mTarget) {
            return;
        }
        if (!mInnerStarted) {
            mInnerStarted = true;
            mInner->startWithTarget(mTarget);
        }
        float start = roundLength * static_cast<float>(mRound);
        if (seconds + kTimeTolerance < start + roundLength) {
            mInner->update(std::clamp((seconds - start) / roundLength, 0.0f, 1.0f));
            return;
        }
        mInner->update(1);
        if (!mInnerStarted) {
            return;
        }
        mInnerStarted = false;
        ++mRound;
        mInner->stop();
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    auto* repeat = new RepeatForever;
    repeat->mInner = action;
    if (!action) {
        logAssert("platform/Actions", "RepeatForever::create", __LINE__);
    }
    return autoreleased(repeat);
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    if (mInner) {
        mInner->startWithTarget(target);
    }
}

void RepeatForever::stop()
{
    if (mInner) {
        mInner->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt)
{
    if (!mInner || !mTarget) {
        return;
    }
    mInner->step(dt);
    // Whole rounds that fit in this frame run now; a round with no length runs once a
    // frame rather than forever.
    while (mTarget && mInner->isDone()) {
        // Read before the restart sets the elapsed time back to 0. A 0.5 s round stepped by 0.6 s
        // passes 0.1 s on to the next, so the loop keeps pace.
        float over = mInner->getElapsed() - mInner->getDuration();
        mInner->stop();
        if (!mTarget) {
            return;
        }
        mInner->startWithTarget(mTarget);
        // A round may end slightly early within the tolerance, so over can be negative and must
        // not be stepped.
        if (over <= kTimeTolerance || mInner->getDuration() <= kTimeTolerance) {
            return;
        }
        mInner->step(over);
    }
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (mInner) {
        mInner->startWithTarget(target);
    }
}

void ActionEase::stop()
{
    if (mInner) {
        mInner->stop();
    }
    ActionInterval::stop();
}

bool ActionEase::initWithAction(ActionInterval* action)
{
    mInner = action;
    if (!action) {
        logAssert("platform/Actions", "ActionEase::initWithAction", __LINE__);
        return initWithDuration(0);
    }
    return initWithDuration(action->getDuration());
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action)
{
    auto* ease = new EaseBounceOut;
    ease->initWithAction(action);
    return autoreleased(ease);
}

float EaseBounceOut::bounceTime(float t)
{
    // Four parabolas of one steepness, each reaching 1 at its right-hand end. t 0.5 falls in the
    // second: it shifts to about -0.045, adds about 0.016 to 0.75 and gives 0.766.
    if (t < 1 / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

void EaseBounceOut::update(float t)
{
    if (mInner && mTarget) {
        mInner->update(t >= 1 ? 1 : bounceTime(t));
    }
}

Show* Show::create()
{
    // Instant actions leave the duration at 0, so they take no time in a sequence.
    return autoreleased(new Show);
}

void Show::update(float)
{
    if (mTarget) {
        mTarget->setVisible(true);
    }
}

Hide* Hide::create()
{
    return autoreleased(new Hide);
}

void Hide::update(float)
{
    if (mTarget) {
        mTarget->setVisible(false);
    }
}

Place* Place::create(const Point& position)
{
    auto* action = new Place;
    action->mPosition = position;
    return autoreleased(action);
}

void Place::update(float)
{
    if (mTarget) {
        mTarget->setPosition(mPosition);
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    auto* action = new RemoveSelf;
    action->mCleanup = cleanup;
    return autoreleased(action);
}

void RemoveSelf::update(float)
{
    if (mTarget) {
        // The removal may lead to stop() and clear mTarget, so nothing after it uses the node.
        mTarget->removeFromParentAndCleanup(mCleanup);
    }
}

CallFunc* CallFunc::create(std::function<void()> fn)
{
    auto* action = new CallFunc;
    action->mFn = std::move(fn);
    return autoreleased(action);
}

void CallFunc::update(float)
{
    // Needs no target, unlike the two variants below that hand the node on.
    if (mFn) {
        mFn();
    }
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn)
{
    auto* action = new CallFuncN;
    action->mFn = std::move(fn);
    return autoreleased(action);
}

void CallFuncN::update(float)
{
    if (mFn && mTarget) {
        mFn(mTarget);
    }
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> fn, void* data)
{
    auto* action = new CallFuncND;
    action->mFn = std::move(fn);
    // Just the pointer is kept, so what it points to has to live until the call-back has run.
    action->mData = data;
    return autoreleased(action);
}

void CallFuncND::update(float)
{
    if (mFn && mTarget) {
        mFn(mTarget, mData);
    }
}

} // namespace plat
