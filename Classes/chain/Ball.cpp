/*
 * Creates balls, rolls them and runs the life of a prop ball. That life has two stages, a timer
 * that counts to kPropLife and then a tagged blink action whose end makes the ball normal, so
 * cancelling it has to deal with both.
 */
#include "chain/Ball.h"

#include "chain/ChainListener.h"
#include "common/NodeCreation.h"
#include "common/Util.h"

#include "platform/core/Actions.h"

#include <cstdlib>

namespace {
const char* const kPropTimer = "propTimeUpdate";

int rollingFrames[Ball::kRollingFrames];
const int* rollingSequence()
{
    for (int i = 0; i < Ball::kRollingFrames; ++i) {
        rollingFrames[i] = i;
    }
    return rollingFrames;
}
} // namespace

Ball* Ball::createBall(int type, plat::Texture2D* texture, int columns, int rows, int count)
{
    return initAndAutorelease(new Ball, [=](Ball* ball) {
        ball->mType = type;
        return ball->initSelf(texture, columns, rows, count);
    });
}

Ball* Ball::randomBall(int columns, int rows, int count)
{
    // Draws from the same lrand48 sequence as BallFactory, so an extra call shifts the chain
    // colours that follow.
    const int type = static_cast<int>(lrand48() % 5);
    return createBall(type, getBallTexture(type), columns, rows, count);
}

void Ball::updateTexture(plat::Texture2D* texture)
{
    if (!texture) {
        return;
    }
    cutFrames(texture);
    setTexture(texture);
    if (!mFrames.empty()) {
        setDisplayFrame(mFrames.front().get());
        mShownFrame = 0;
    }
}

void Ball::startRolling()
{
    animation(rollingSequence(), kRollingFrames, kRollingInterval, -1);
}

void Ball::startPropTimer()
{
    mPropPassedTime = 0;
    schedule([this](float dt) { propTimeUpdate(dt); }, kPropTimer);
}

void Ball::propTimeUpdate(float dt)
{
    mPropPassedTime += dt;
    if (mPropPassedTime < kPropLife) {
        return;
    }
    // Stopped before the checks, so the blink starts at most once per timer; a hidden or dismissed
    // ball simply keeps its kind.
    unschedule(kPropTimer);
    if (ChainListener::current()->isLevelOver() || !isVisible() || mDismissed) {
        return;
    }
    auto* blink = plat::Sequence::create(
        { plat::Blink::create(2.0f, 10), plat::CallFunc::create([this] { blinkAnimationCallback(); }) });
    blink->setTag(kBlinkActionTag);
    runAction(blink);
}

void Ball::removePropTime()
{
    // Whichever stage is running is stopped; ending the blink also drops the callback behind it.
    unschedule(kPropTimer);
    stopActionByTag(kBlinkActionTag);
}

void Ball::blinkAnimationCallback()
{
    // Frame 0 replaces the prop symbol along with the kind.
    mBallState = kNormalBall;
    setCurrentIndex(0);
}
