/*
 * Lays up to six glow sprites along the end of a chain's path and pulses them while its head is
 * close to the hole. The sprites are placed once and stay hidden until needed. The owner passes
 * what nearHole answers to setWarning, which acts only on a change, so asking again each frame
 * does not restart the pulse.
 */
#include "playfield/HoleWarning.h"

#include "chain/Ball.h"
#include "chain/Chain.h"
#include "common/NodeCreation.h"
#include "level/NodePoint.h"

#include "platform/core/Actions.h"
#include "platform/core/Sprite.h"

namespace {

constexpr const char* kGlowImage = "hole_warning.png";
constexpr float kPulseTime = 0.35f;
constexpr uint8_t kBright = 255;
constexpr uint8_t kDim = 110;

} // namespace

HoleWarning* HoleWarning::create(const Chain* chain)
{
    return initAndAutorelease(new HoleWarning(), &HoleWarning::initWithChain, chain);
}

bool HoleWarning::initWithChain(const Chain* chain)
{
    if (!Node::init() || !chain || chain->getTotalPointsCount() < 2) {
        return false;
    }
    setVisible(false);
    const int end = chain->getTotalPointsCount() - 1;
    // Counts back from the last point; a path of 100 points gets glows at 99, 67, 35 and 3, then
    // stops before the index turns negative.
    for (int i = 0; i < kGlowCount && end - i * kGlowStep >= 0; ++i) {
        const NodePoint* point = chain->pointAt(end - i * kGlowStep);
        plat::Sprite* glow = point ? plat::Sprite::create(kGlowImage) : nullptr;
        if (!glow) {
            continue;
        }
        glow->setPosition(point->mX, point->mY);
        // Strongest at the hole, fading up the track.
        glow->setScale(1.6f - 0.14f * static_cast<float>(i));
        addChild(glow);
        mGlows.push_back(glow);
    }
    return !mGlows.empty();
}

bool HoleWarning::nearHole(const Chain* chain)
{
    if (!chain || chain->mBalls.empty()) {
        return false;
    }
    // The last ball is the head. On a path of 1000 points the warning starts at index 783, since
    // 999 - 783 is 216.
    const int head = chain->mBalls.back()->getPathIndex();
    return chain->getTotalPointsCount() - 1 - head <= kWarnDistance;
}

void HoleWarning::setWarning(bool on)
{
    if (on == mWarning) {
        return;
    }
    mWarning = on;
    setVisible(on);
    for (size_t i = 0; i < mGlows.size(); ++i) {
        plat::Sprite* glow = mGlows[i];
        glow->stopActionByTag(kPulseTag);
        if (!on) {
            continue;
        }
        glow->setOpacity(kDim);
        plat::Action* pulse = plat::RepeatForever::create(plat::Sequence::create({
            plat::FadeTo::create(kPulseTime, kBright),
            plat::FadeTo::create(kPulseTime, kDim),
        }));
        pulse->setTag(kPulseTag);
        glow->runAction(pulse);
    }
}
