/*
 * Draws a lightning shot as a brief flash laid over a four-cornered strip. show() returns the
 * strike already made in this frame or builds one, and initStrike() places the node at the middle
 * of the near edge with its +y along the strip, so the bolts and the glow need only widths and
 * lengths. update() stretches their shared parent mBolts outwards from the near edge, sets the
 * flicker on each sprite, and removes the node at the end of kLife.
 */
#include "playfield/LightningStrike.h"

#include "chain/AnimManager.h"
#include "common/NodeCreation.h"

#include "platform/core/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kBoltImage = "strike_bolt.png";
constexpr const char* kGlowImage = "hit_light.png";
constexpr float kBoltLength = 256;
constexpr float kBoltWidth = 48;
constexpr float kGlowSize = 96;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr plat::Color3B kGlowTint { 190, 215, 255 };
// Opacity of the bolts through their life: a flicker, then the fade.
constexpr std::array<uint8_t, 10> kFlicker = { 255, 150, 255, 230, 120, 255, 200, 140, 80, 30 };
} // namespace

LightningStrike* LightningStrike::show(plat::Node* layer, const std::array<plat::Point, 4>& quad)
{
    if (!layer) {
        return nullptr;
    }
    if (auto* running = dynamic_cast<LightningStrike*>(layer->getChildByTag(kTag)); running && running->mAge <= 0) {
        return running;
    }
    LightningStrike* strike = initAndAutorelease(new LightningStrike(), &LightningStrike::initStrike, quad);
    if (strike) {
        layer->addChild(strike, AnimManager::kBurstZ, kTag);
    }
    return strike;
}

bool LightningStrike::initStrike(const std::array<plat::Point, 4>& quad)
{
    if (!Node::init()) {
        return false;
    }
    // Corners 0 and 1 must be the near edge and 2 and 3 the far one: position, direction and width
    // all follow from that order.
    const plat::Point nearMid = (quad[0] + quad[1]) * 0.5f;
    const plat::Point farMid = (quad[2] + quad[3]) * 0.5f;
    const plat::Point along = farMid - nearMid;
    mLength = std::sqrt(along.lengthSquared());
    const float width = std::sqrt((quad[1] - quad[0]).lengthSquared());
    // A strip without length gives no direction to strike in, so the set-up fails.
    if (mLength <= 0) {
        return false;
    }
    setPosition(nearMid);
    // The node's up (its +y) runs along the strip, away from the shooter; the
    // platform turns clockwise.
    setRotation(std::atan2(along.x, along.y) * kRadiansToDegrees);
    mBolts = plat::Node::create();
    addChild(mBolts);
    if (plat::Sprite* glow = plat::Sprite::create(kGlowImage)) {
        glow->setAnchorPoint(plat::Point(0.5f, 0.5f));
        glow->setPosition(0, mLength / 2);
        glow->setScaleX(width * 1.8f / kGlowSize);
        glow->setScaleY(mLength * 1.1f / kGlowSize);
        glow->setColor(kGlowTint);
        glow->setBlendAdditive(true);
        mBolts->addChild(glow);
    }
    // Two bolts, one mirrored, so the strike is never one straight stroke.
    for (const float flip : { 1.0f, -1.0f }) {
        plat::Sprite* bolt = plat::Sprite::create(kBoltImage);
        if (!bolt) {
            continue;
        }
        bolt->setAnchorPoint(plat::Point(0.5f, 0));
        // A strip 60 wide and 480 long gives 60 / 48 * 0.9 = 1.125 for the first bolt, -0.75 for
        // the mirrored one and 480 / 256 = 1.875 lengthwise. Past a width of 80 the bolts grow no
        // wider, though the glow does.
        bolt->setScaleX(flip * std::min(width, 80.0f) / kBoltWidth * (flip > 0 ? 0.9f : 0.6f));
        bolt->setScaleY(mLength / kBoltLength);
        bolt->setColor(flip > 0 ? plat::kColorWhite : kGlowTint);
        bolt->setBlendAdditive(true);
        mBolts->addChild(bolt);
    }
    mBolts->setScaleY(0.01f);
    scheduleUpdate();
    return true;
}

void LightningStrike::update(float dt)
{
    mAge += dt;
    if (mAge >= kLife) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
        return;
    }
    mBolts->setScaleY(std::min(1.0f, mAge / kGrow));
    // At age 0.27 this is 0.27 / 0.5 * 10 = 5.4, so entry 5 of the flicker, full opacity.
    const std::size_t step
        = std::min(kFlicker.size() - 1, static_cast<std::size_t>(mAge / kLife * static_cast<float>(kFlicker.size())));
    for (plat::Node* child : mBolts->getChildren()) {
        child->setOpacity(kFlicker[step]);
    }
}
