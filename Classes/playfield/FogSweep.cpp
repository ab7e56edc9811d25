/*
 * Draws a fog shot as a front of mist running out from an origin inside a cone, and hides the new
 * colour of the balls it hit until the front gets there. show() makes the node or reuses the one
 * made in the same frame, and veil() covers each ball with a sprite of its old colour and lists it
 * as waiting. update() then works from the growing mAge: it scatters puffs at the front's
 * distance, uncovers the balls the front has passed, and removes the node once the front is
 * through, no ball waits and the last puff has gone.
 */
#include "playfield/FogSweep.h"

#include "chain/AnimationSprite.h"
#include "chain/Ball.h"
#include "chain/AnimManager.h"
#include "common/NodeCreation.h"
#include "common/Util.h"

#include "platform/core/Actions.h"
#include "platform/core/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kMistImage = "fog_mist.png";
constexpr float kPuffsPerSecond = 90;
constexpr float kPuffLife = 0.5f;
constexpr float kDegreesToRadians = 0.017453292f;
} // namespace

FogSweep* FogSweep::show(plat::Node* layer, const plat::Point& origin, const plat::Point& direction,
    float halfAngleDegrees, int colour, const std::vector<Changed>& changed)
{
    if (!layer) {
        return nullptr;
    }
    // An age of zero means update() has not run yet, so this sweep belongs to the present frame
    // and takes the new balls too.
    if (auto* running = dynamic_cast<FogSweep*>(layer->getChildByTag(kTag)); running && running->mAge <= 0) {
        running->veil(changed);
        return running;
    }
    FogSweep* sweep = initAndAutorelease(new FogSweep(), &FogSweep::initSweep, origin, direction, halfAngleDegrees, colour);
    if (sweep) {
        layer->addChild(sweep, AnimManager::kBurstZ, kTag);
        sweep->veil(changed);
    }
    return sweep;
}

bool FogSweep::initSweep(const plat::Point& origin, const plat::Point& direction, float halfAngleDegrees, int colour)
{
    if (!Node::init()) {
        return false;
    }
    mOrigin = origin;
    mAngle = std::atan2(direction.y, direction.x);
    mHalfAngle = std::max(halfAngleDegrees, 2.0f) * kDegreesToRadians;
    mColour = std::clamp(colour, 0, kBallColorCount - 1);
    scheduleUpdate();
    return true;
}

void FogSweep::veil(const std::vector<Changed>& changed)
{
    for (const Changed& c : changed) {
        // A ball that already wears a veil keeps it, so one listed twice waits once and shows the
        // first old colour given.
        if (!c.ball || c.ball->getChildByTag(kVeilTag) || c.was < 0 || c.was >= kBallColorCount) {
            continue;
        }
        AnimationSprite* old = AnimationSprite::createAnimationSprite(
            getBallTexture(c.was), Ball::kColumns, Ball::kRows, Ball::kFrames);
        if (!old) {
            continue;
        }
        old->setCurrentIndex(std::clamp(c.ball->getShownFrame(), 0, Ball::kFrames - 1));
        const plat::Size size = c.ball->getContentSize();
        old->setPosition(size.width / 2, size.height / 2);
        c.ball->addChild(old, 1, kVeilTag);
        mWaiting.push_back({ plat::RefPtr<Ball>(c.ball), old });
    }
}

void FogSweep::puff(const plat::Point& at, float scale, uint8_t opacity)
{
    plat::Sprite* mist = plat::Sprite::create(kMistImage);
    if (!mist) {
        return;
    }
    mist->setPosition(at);
    mist->setColor(liftedBallTint(mColour, 35));
    mist->setOpacity(opacity);
    mist->setScale(scale);
    mist->setRotation(std::uniform_real_distribution<float>(0, 360)(mRandom));
    addChild(mist);
    mist->runAction(plat::Sequence::create({
        plat::Spawn::create({ plat::ScaleTo::create(kPuffLife, scale * 1.6f), plat::FadeOut::create(kPuffLife) }),
        plat::RemoveSelf::create(),
    }));
}

void FogSweep::update(float dt)
{
    mAge += dt;
    const float r = front();
    if (r < kReach) {
        // The front: puffs across the cone at its distance, larger as the cone widens.
        std::uniform_real_distribution<float> across(-1, 1);
        std::uniform_real_distribution<float> jitter(-30, 10);
        // The fraction carries over between frames: at 60 frames a second 1.5 puffs fall due each
        // time, giving one, then two, and 90 a second whatever the frame rate.
        for (mPuffDue += kPuffsPerSecond * dt; mPuffDue >= 1; mPuffDue -= 1) {
            const float a = mAngle + across(mRandom) * mHalfAngle;
            const float d = std::max(20.0f, r + jitter(mRandom));
            const plat::Point at = mOrigin + plat::Point(std::cos(a), std::sin(a)) * d;
            puff(at, 0.45f + d / 900.0f + d * std::tan(mHalfAngle) / 600.0f, 150);
        }
    }
    // Each recoloured ball shows its new colour once the mist reaches it.
    for (auto it = mWaiting.begin(); it != mWaiting.end();) {
        Ball* ball = it->ball.get();
        const plat::Point at = ball->getPosition();
        // front() is not capped at kReach, so a ball lying further out is still uncovered in time.
        // A ball that has left its parent is dropped without a puff; the RefPtr keeps it valid
        // until then.
        if (!ball->getParent() || std::sqrt((at - mOrigin).lengthSquared()) <= r) {
            if (ball->getParent()) {
                puff(at, 0.5f, 220);
                // No longer waiting: it only fades.
                it->veil->setTag(plat::kNodeTagInvalid);
                it->veil->runAction(plat::Sequence::create({ plat::FadeOut::create(0.12f), plat::RemoveSelf::create() }));
            }
            it = mWaiting.erase(it);
        } else {
            ++it;
        }
    }
    // Puffs are children too, so the last must fade before the node goes. Removal comes last
    // because it can free this object.
    if (r >= kReach && mWaiting.empty() && getChildrenCount() == 0) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}
