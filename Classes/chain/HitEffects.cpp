/*
 * Adds sparks and a fading light where a ball is removed, and a spray, flash and shake when a
 * combo is reached. Both entry points ask the current ChainListener for the layer to draw on and
 * do nothing without one. Strengths come from small functions of the combo count, each with an
 * upper limit, and all bursts share one random generator.
 */
#include "chain/HitEffects.h"

#include "chain/AnimManager.h"
#include "chain/Ball.h"
#include "chain/ChainListener.h"
#include "chain/HitBurst.h"
#include "common/Util.h"

#include "platform/core/Actions.h"
#include "platform/core/Sprite.h"

#include <algorithm>

namespace {
constexpr const char* kLightImage = "hit_light.png";
constexpr int kShakeActionTag = 0x5a4b;
// The burst art sits at the ball's burst z-order; the light goes just under it.
constexpr int kLightZ = AnimManager::kBurstZ;
} // namespace

void HitEffects::addBurst(plat::Node* layer, const plat::Point& at, const HitBurst::Look& look)
{
    // Without its spark image a burst shows nothing and is not kept.
    if (HitBurst* burst = HitBurst::create(at, look, random()); burst && burst->sparkCount() > 0) {
        layer->addChild(burst, AnimManager::kBurstZ);
    }
}

std::minstd_rand& HitEffects::random()
{
    // One generator with a fixed seed lasts the whole run, so each burst continues the sequence
    // instead of repeating the last one.
    static std::minstd_rand sRandom(20240611u);
    return sRandom;
}

uint8_t HitEffects::comboFlashOpacity(int combo)
{
    if (combo < kFlashFromCombo) {
        return 0;
    }
    // The limit of 190 also keeps a high combo from overflowing the eight-bit result.
    return static_cast<uint8_t>(std::min(AnimManager::kFlashOpacity + 30 * (combo - kFlashFromCombo), 190));
}

int HitEffects::comboSparks(int combo)
{
    // A combo of 1 gives 14 sparks; from 6 on it stays at 44.
    return std::min(8 + 6 * combo, 44);
}

float HitEffects::shakeAmplitude(int combo)
{
    if (combo < kShakeFromCombo) {
        return 0;
    }
    // A combo of 3 swings by 3 points, 4 by 4.5, and from 7 on the limit of 8 holds.
    return std::min(3.0f + 1.5f * static_cast<float>(combo - kShakeFromCombo), 8.0f);
}

plat::Color3B HitEffects::glowTint(int colour)
{
    return liftedBallTint(colour, 45);
}

plat::Color3B HitEffects::sparkTint(int colour)
{
    return liftedBallTint(colour, 15);
}

void HitEffects::ballRemoved(const Ball* ball)
{
    plat::Node* layer = ChainListener::current()->effectLayer();
    if (!layer || !ball) {
        return;
    }
    const plat::Color3B tint = glowTint(ball->getType());
    addBurst(layer, ball->getPosition(), { sparkTint(ball->getType()), kSparksPerBall, 380, 0.5f, 1.8f });
    if (plat::Sprite* light = plat::Sprite::create(kLightImage)) {
        light->setPosition(ball->getPosition());
        light->setColor(tint);
        light->setBlendAdditive(true);
        light->setScale(0.6f);
        layer->addChild(light, kLightZ);
        // The light grows for 0.3 seconds, and its wait of 0.08 and fade of 0.22 end at the same
        // moment, just before it removes itself.
        light->runAction(plat::Sequence::create({
            plat::Spawn::create({ plat::ScaleTo::create(0.3f, 1.1f),
                plat::Sequence::create({ plat::DelayTime::create(0.08f), plat::FadeOut::create(0.22f) }) }),
            plat::RemoveSelf::create(),
        }));
    }
}

// The spray comes at any count, while the flash and the shake drop out when their strength is
// zero. Without an effect layer even the shake is left out.
void HitEffects::comboReached(int combo, const plat::Point& at)
{
    ChainListener* level = ChainListener::current();
    plat::Node* layer = level->effectLayer();
    if (!layer) {
        return;
    }
    const HitBurst::Look spray { plat::Color3B { 255, 240, 200 }, comboSparks(combo), 240.0f + 30.0f * combo, 0.6f,
        1.2f };
    addBurst(layer, at, spray);
    if (const uint8_t flash = comboFlashOpacity(combo)) {
        AnimManager::flashPlayfield(flash);
    }
    if (const float amplitude = shakeAmplitude(combo); amplitude > 0) {
        shake(level->shakeLayer(), amplitude);
    }
}

void HitEffects::shake(plat::Node* playfield, float amplitude)
{
    if (!playfield) {
        return;
    }
    // Two swings at once would both set the position, so the running one is stopped, perhaps away
    // from rest.
    playfield->stopActionByTag(kShakeActionTag);
    // The playfield always comes back to where it stands at rest.
    const plat::Point rest = plat::PointZero;
    const float a = amplitude;
    // The moves go to absolute places, so the swing ends at the origin wherever it began. An
    // amplitude of 8 goes to 8, -8, 4.8, -2.4 and 0 across, in a quarter of a second.
    plat::Action* swing = plat::Sequence::create({
        plat::MoveTo::create(0.035f, rest + plat::Point(a, 0)),
        plat::MoveTo::create(0.07f, rest + plat::Point(-a, a * 0.3f)),
        plat::MoveTo::create(0.06f, rest + plat::Point(a * 0.6f, -a * 0.2f)),
        plat::MoveTo::create(0.05f, rest + plat::Point(-a * 0.3f, 0)),
        plat::MoveTo::create(0.035f, rest),
    });
    swing->setTag(kShakeActionTag);
    playfield->runAction(swing);
}
