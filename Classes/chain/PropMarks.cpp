/*
 * Turns chain prop events into short-lived glows and spark bursts, and changes no ball or chain
 * state apart from hanging a glow on a targeted ball. Pause and back marks read ball positions and
 * draw on the effect layer of the current ChainListener; without that layer they do nothing. A
 * fire target's glow hangs on the ball itself. The actions on each glow remove it when they
 * finish, so callers have nothing to clean up.
 */
#include "chain/PropMarks.h"

#include "chain/AnimManager.h"
#include "chain/Ball.h"
#include "chain/Chain.h"
#include "chain/ChainListener.h"
#include "chain/HitBurst.h"

#include "platform/core/Actions.h"
#include "platform/core/Sprite.h"

#include <random>

namespace {
constexpr const char* kLightImage = "hit_light.png";
constexpr plat::Color3B kIce { 170, 225, 255 };
constexpr plat::Color3B kGold { 255, 220, 120 };
constexpr plat::Color3B kEmber { 255, 110, 50 };
// The ice spreads one ball a frame from the head.
constexpr float kSpreadPerBall = 1.0f / 60.0f;

std::minstd_rand& random()
{
    // Seeded with a constant and shared by every burst here, so the same bursts in the same order
    // draw the same numbers on each run.
    static std::minstd_rand sRandom(90210u);
    return sRandom;
}

// A soft light on the effect layer at `at`, rising after `delay` and fading over `life`.
void light(const plat::Point& at, const plat::Color3B& tint, float scale, float delay, float life)
{
    plat::Node* layer = ChainListener::current()->effectLayer();
    plat::Sprite* glow = layer ? plat::Sprite::create(kLightImage) : nullptr;
    if (!glow) {
        return;
    }
    glow->setPosition(at);
    glow->setColor(tint);
    glow->setBlendAdditive(true);
    // Starts at half size and invisible, so nothing shows while the delay runs. With scale 1.4 and
    // life 0.4 it grows from 0.7 to 1.4 and is gone 0.45 s after the delay.
    glow->setScale(scale * 0.5f);
    glow->setOpacity(0);
    layer->addChild(glow, AnimManager::kBurstZ);
    glow->runAction(plat::Sequence::create({
        plat::DelayTime::create(delay),
        plat::FadeTo::create(0.05f, 255),
        plat::Spawn::create({ plat::ScaleTo::create(life, scale), plat::FadeOut::create(life) }),
        plat::RemoveSelf::create(),
    }));
}

void burst(const plat::Point& at, const HitBurst::Look& look)
{
    plat::Node* layer = ChainListener::current()->effectLayer();
    if (HitBurst* sparks = layer ? HitBurst::create(at, look, random()) : nullptr; sparks && sparks->sparkCount() > 0) {
        layer->addChild(sparks, AnimManager::kBurstZ);
    }
}

const Ball* head(const Chain& chain)
{
    // The head is the last entry of mBalls. The pointer is borrowed from the chain; null for an
    // empty chain, which the callers take as nothing to mark.
    return chain.mBalls.empty() ? nullptr : chain.mBalls.back().get();
}
} // namespace

void PropMarks::pauseStarted(const Chain& chain)
{
    int fromHead = 0;
    // fromHead also counts the balls that get no light, so the delay follows a ball's place in the
    // chain: the tenth from the head waits 9/60 = 0.15 s.
    for (auto it = chain.mBalls.rbegin(); it != chain.mBalls.rend(); ++it, ++fromHead) {
        if ((*it)->getZOrder() == 4 && (*it)->isVisible()) {
            light((*it)->getPosition(), kIce, 0.55f, kSpreadPerBall * static_cast<float>(fromHead), 0.3f);
        }
    }
}

void PropMarks::iceShattered(const Ball& ball)
{
    if (ball.isVisible()) {
        burst(ball.getPosition(), { kIce, 5, 200, 0.4f, 1.2f });
    }
}

void PropMarks::backStarted(const Chain& chain)
{
    if (const Ball* ball = head(chain)) {
        light(ball->getPosition(), kGold, 1.4f, 0, 0.4f);
    }
}

void PropMarks::backEnded(const Chain& chain)
{
    if (const Ball* ball = head(chain)) {
        light(ball->getPosition(), kGold, 1.0f, 0, 0.3f);
        burst(ball->getPosition(), { kGold, 16, 260, 0.5f, 1.5f });
    }
}

void PropMarks::fireTargeted(Ball* ball, float landsIn)
{
    plat::Sprite* glow = ball ? plat::Sprite::create(kLightImage) : nullptr;
    if (!glow) {
        return;
    }
    // A child of its ball, so it stays on the ball as the chain rolls.
    const plat::Size size = ball->getContentSize();
    // Set in the ball's own coordinates: half its content size is its middle.
    glow->setPosition(size.width / 2, size.height / 2);
    glow->setColor(kEmber);
    glow->setBlendAdditive(true);
    glow->setScale(0.5f);
    glow->setOpacity(0);
    ball->addChild(glow, -1, kTargetTag);
    // Fading and growing both last landsIn, so the glow is at its brightest just as it is removed.
    glow->runAction(plat::Sequence::create({
        plat::Spawn::create({ plat::FadeTo::create(landsIn, 255), plat::ScaleTo::create(landsIn, 0.9f) }),
        plat::RemoveSelf::create(),
    }));
}

void PropMarks::fireEnded()
{
    AnimManager::flashPlayfield(60);
}
