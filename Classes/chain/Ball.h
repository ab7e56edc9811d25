#pragma once

#include "chain/AnimationSprite.h"
#include "common/BallKind.h"

// Every ball of the game, on a chain or in the shooter. Its kind (getBallState) is a
// BallKind: a normal ball or one of the nine prop balls; its type is its colour 0 to 4.
class Ball : public AnimationSprite {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 8;
    static constexpr int kFrames = 40;
    static constexpr int kRollingFrames = 30;
    static constexpr float kRollingInterval = 0.08f;
    // The first prop symbol; kind k shows frame kPropFrameBase + propEffectIndex(k).
    static constexpr int kPropFrameBase = 30;
    // The plain look under a prop overlay in the shooter.
    static constexpr int kPlainFrame = 39;
    static constexpr int kBlinkActionTag = 11;
    // A prop ball blinks after this long and is a normal ball again two seconds later.
    static constexpr float kPropLife = 10.0f;

    static Ball* createBall(int type, plat::Texture2D* texture, int columns, int rows, int count);
    // A ball of a random colour (lrand48 mod 5).
    static Ball* randomBall(int columns, int rows, int count);

    // Re-cuts the frames from another sheet on the same grid; the type stays.
    void updateTexture(plat::Texture2D* texture);
    // The endless rolling sequence 0 … 29.
    void startRolling();

    void startPropTimer();
    void propTimeUpdate(float dt);
    void removePropTime();
    void blinkAnimationCallback();

    int getPathIndex() const { return mPathIndex; }
    void setPathIndex(int index) { mPathIndex = index; }
    int getPushOffset() const { return mPushOffset; }
    void setPushOffset(int offset) { mPushOffset = offset; }

    virtual int getBallState() const { return mBallState; }
    virtual void setBallState(int kind) { mBallState = kind; }
    virtual int getType() const { return mType; }
    virtual void setType(int type) { mType = type; }
    virtual bool getDismissed() const { return mDismissed; }
    virtual void setDismissed(bool dismissed) { mDismissed = dismissed; }
    virtual bool getMarkDeleted() const { return mMarkDeleted; }
    virtual void setMarkDeleted(bool marked) { mMarkDeleted = marked; }
    virtual float getPropPassedTime() const { return mPropPassedTime; }
    virtual void setPropPassedTime(float seconds) { mPropPassedTime = seconds; }

    int mPathIndex = 0;

protected:
    Ball() = default;

    int mBallState = kNormalBall;
    int mType = 0;
    bool mDismissed = false;
    bool mMarkDeleted = false;
    int mPushOffset = 0;
    float mPropPassedTime = 0;
};
