#pragma once

#include "platform/core/Ref.h"

namespace plat {

class Node;

constexpr int kActionTagInvalid = -1;

// Something that changes a node over time. An action runs on one node at a time; the
// node is retained while it runs.
//
// Time: every frame the action manager gives each running action the frame's dt. An
// interval action adds it to its elapsed time and shows the state at elapsed/duration;
// it ends in the first frame in which its elapsed time comes within kTimeTolerance of
// its duration, and then shows exactly its end state. An action started before a
// frame's action step (in a touch, a timer, or an earlier action's call-back) gets that
// frame's dt; one started during the action step waits for the next frame. So at dt
// 1/60 an action of 0.5 s started between frames ends in the 30th frame after.
class Action : public Ref {
public:
    static constexpr float kTimeTolerance = 1e-4f;

    virtual void startWithTarget(Node* target);
    // Called when the action ends or is stopped; drops the target.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds.
    virtual void step(float dt);
    // Shows the state at progress t in [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return mTarget; }
    // The node the action was started on, kept after stop() for the action manager.
    Node* getOriginalTarget() const { return mOriginalTarget; }
    int getTag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }

protected:
    Action() = default;
    ~Action() override;

    Node* mTarget = nullptr; // retained while running
    Node* mOriginalTarget = nullptr;
    int mTag = kActionTagInvalid;
};

// An action with a known duration (0 for an instant one).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return mDuration; }
    void setDuration(float duration) { mDuration = duration; }

protected:
    FiniteTimeAction() = default;
    float mDuration = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return mElapsed; }

protected:
    ActionInterval() = default;
    // Shows the state `seconds` after the start. Plain actions map it to update(t);
    // sequences, spawns and repeats work in seconds so that no time is lost to rounding.
    virtual void advanceTo(float seconds);
    float mElapsed = 0;
    bool mDone = false;
};

// Happens at once, in the first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return mDone; }
    void step(float dt) override;

protected:
    ActionInstant() = default;
    bool mDone = false;
};

} // namespace plat
