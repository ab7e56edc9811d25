#pragma once

#include "platform/core/Action.h"
#include "platform/core/Geometry.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace plat {

class Node;

// Interval actions. Each `create` returns an autoreleased action.

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Point mStart;
    Point mEnd;
};

// Moves by a fixed offset from where the node is when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Point mStart;
    Point mDelta;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float mStartX = 1, mStartY = 1, mEndX = 1, mEndY = 1;
};

// Turns to the given angle (degrees, clockwise) along the plain difference from the
// start angle: RotateTo(0.8, -360) from 0 makes one whole anticlockwise turn.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float mStart = 0, mEnd = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float mStart = 0, mDelta = 0;
};

// Opacity from 0 up to 255.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    void update(float t) override;
};

// Opacity from 255 down to 0.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    void update(float t) override;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float mStart = 0, mEnd = 0;
};

// Hidden in the first half of each of `times` equal slices and shown in the second;
// when it ends or is stopped the node's visibility is what it was before.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    unsigned mTimes = 1;
    bool mOriginalVisible = true;
};

// A cubic Bezier from the node's start position through two control points to the end.
struct BezierConfig {
    Point endPosition;
    Point controlPoint1;
    Point controlPoint2;
};

class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig mConfig;
    Point mStart;
};

// Control points and end relative to the start position.
class BezierBy : public BezierTo {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void update(float t) override;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override { }
};

// Percentage of a ProgressTimer from one value to another.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float mFrom = 0, mTo = 0;
};

// One action after another. Time left over when one ends in the middle of a frame goes
// on to the next, so instant actions after an interval one run in the frame it ends.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // Runs children until `until` seconds of the whole sequence have been shown.
    void advanceTo(float until) override;

    std::vector<RefPtr<FiniteTimeAction>> mActions;
    std::vector<float> mStarts; // start time of each child
    std::size_t mCurrent = 0; // the child in progress
    bool mCurrentStarted = false;
};

// Actions side by side; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    void advanceTo(float seconds) override;

    std::vector<RefPtr<FiniteTimeAction>> mActions;
    std::vector<bool> mFinished;
};

// The inner action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    void advanceTo(float seconds) override;

    RefPtr<FiniteTimeAction> mInner;
    unsigned mTimes = 1;
    unsigned mRound = 0; // the round in progress
    bool mInnerStarted = false;
};

// The inner action again and again until stopped; leftover time flows into the next
// round.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

protected:
    RefPtr<ActionInterval> mInner;
};

// Wraps an interval action and reshapes its progress.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return mInner.get(); }

protected:
    bool initWithAction(ActionInterval* action);
    RefPtr<ActionInterval> mInner;
};

// Falls in and bounces to rest at the end.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    void update(float t) override;
    static float bounceTime(float t);
};

// Instant actions.

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    void update(float t) override;

protected:
    Point mPosition;
};

// Removes the node from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

protected:
    bool mCleanup = true;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;

protected:
    std::function<void()> mFn;
};

class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    void update(float t) override;

protected:
    std::function<void(Node*)> mFn;
};

class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> fn, void* data);
    void update(float t) override;

protected:
    std::function<void(Node*, void*)> mFn;
    void* mData = nullptr;
};

} // namespace plat
