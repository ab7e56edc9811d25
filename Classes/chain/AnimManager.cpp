/*
 * Puts short-lived nodes on the current scene's effect layer; bursts, score labels, banners and
 * flashes take themselves off again when their action or animation ends. The score and banner
 * effects add their points before looking for a layer or texture, so the points count even when
 * nothing can be drawn. A jewel's flight runs in stages: a hidden trail carries its own flight
 * action as user object, a pop-up icon reveals the trail, and the end of a sparkle launches the
 * flight. The last three methods return actions, which move nothing until the caller runs them on
 * a node.
 */
#include "chain/AnimManager.h"

#include "chain/AnimationSprite.h"
#include "chain/Ball.h"
#include "chain/BannerPlacer.h"
#include "chain/ChainListener.h"
#include "chain/HitEffects.h"
#include "common/DesignCanvas.h"
#include "common/GameRes.h"
#include "chain/ShadowSprite.h"
#include "common/Util.h"

#include "platform/core/LabelAtlas.h"
#include "platform/core/Layer.h"
#include "platform/core/Log.h"

#include <string>

namespace {
const char* const kScoreAtlas = "add_score_number.png";
constexpr unsigned kAtlasCellWidth = 22;
constexpr unsigned kAtlasCellHeight = 26;
constexpr float kCanvasWidth = kDesignSize.width;

void removeEffect(plat::Node* node)
{
    node->removeFromParentAndCleanup(true);
}

// In ASCII '+' is 43 and '0' is 48, so with '+' as the first character the digits start five cells
// further on.
plat::LabelAtlas* scoreLabel(const std::string& text)
{
    return plat::LabelAtlas::create(text, kScoreAtlas, kAtlasCellWidth, kAtlasCellHeight, '+');
}
} // namespace

// Shifts the centre x, not the left edge: at width 200 an x of 60 would put the left edge at -40,
// so 100 comes back. The right side keeps a 50 point margin. The left edge is tested first and
// wins for a banner too wide to fit both ways.
float AnimManager::bannerX(float x, float width)
{
    if (x - width / 2 < 0) {
        return width / 2;
    }
    if (x + width / 2 + 50 > kCanvasWidth) {
        return kCanvasWidth - 50 - width / 2;
    }
    return x;
}

namespace {
// Only ever counts up; nothing resets it between levels, so a caller wanting one level's count
// must subtract an earlier reading.
long gRemovedBalls = 0;
} // namespace

long AnimManager::removedBallCount()
{
    return gRemovedBalls;
}

void AnimManager::playDismissBallAnimation(Ball* ball)
{
    static const int frames[] = { 0, 1, 2, 3, 4, 5 };
    // Counted ahead of the early returns, so a removal without a layer, a ball or a burst texture
    // still counts.
    ++gRemovedBalls;
    plat::Node* layer = ChainListener::current()->effectLayer();
    if (!layer || !ball) {
        return;
    }
    AnimationSprite* burst
        = AnimationSprite::createAnimationSprite(getBallAnimationTexture(ball->getType()), 3, 2, 6);
    if (!burst) {
        return;
    }
    burst->setPosition(ball->getPosition());
    layer->addChild(burst, kBurstZ);
    // Six frames of 0.05 s last 0.3 s; the tick after the last one calls removeEffect, which takes
    // the burst off the layer.
    burst->animation(frames, 6, 0.05f, &removeEffect);
    HitEffects::ballRemoved(ball);
}

// A place of 0 scores 10 and a place of 2 scores 30. The ball is needed just for the label's
// position, so a null one still scores.
void AnimManager::playScoreAnimation(int place, Ball* ball)
{
    ChainListener* scene = ChainListener::current();
    const int points = scoreForPlace(place);
    scene->addScore(points);
    plat::Node* layer = scene->effectLayer();
    if (!layer || !ball) {
        return;
    }
    plat::LabelAtlas* label = scoreLabel(std::to_string(points));
    if (!label) {
        return;
    }
    label->setAnchorPoint(plat::Point(0.5f, 0.5f));
    label->setPosition(ball->getPosition());
    layer->addChild(label, kScoreZ);
    // Shrinks to 0.8, then to 0.4 while rising 20 points, and is gone after 1.2 s.
    label->runAction(plat::Sequence::create({
        plat::ScaleTo::create(0.6f, 0.8f),
        plat::Spawn::create(
            { plat::ScaleTo::create(0.6f, 0.4f), plat::MoveBy::create(0.6f, plat::Point(0, 20)) }),
        plat::RemoveSelf::create(),
    }));
}

void AnimManager::showBanner(const char* image, int n, int bonus, const plat::Point& at)
{
    ChainListener* scene = ChainListener::current();
    scene->addScore(bonus);
    plat::Node* layer = scene->effectLayer();
    if (!layer || !image) {
        return;
    }
    plat::Sprite* banner = plat::Sprite::createWithTexture(getTexture2DFromCache(image));
    if (!banner) {
        return;
    }
    const plat::Size size = banner->getContentSize();
    // The bonus stands on the banner's top edge: the two keep clear of others together.
    const plat::Point place = BannerPlacer::place(layer, kBannerZ, plat::Point(bannerX(at.x, size.width), at.y), size,
        static_cast<float>(kAtlasCellHeight), [scene](const plat::Rect& rect) { return scene->ballsIn(rect); });
    banner->setPosition(place);
    banner->setScale(0.01f);
    // Added only after its place is found: BannerPlacer takes children at kBannerZ for obstacles,
    // and this banner would otherwise be compared with itself.
    layer->addChild(banner, kBannerZ);
    if (plat::LabelAtlas* countLabel = scoreLabel(std::to_string(n))) {
        // Anchored at its left edge, so a count with more digits grows to the right from the fixed
        // spot.
        countLabel->setAnchorPoint(plat::Point(0, 0.5f));
        countLabel->setPosition(187, 17.5f);
        banner->addChild(countLabel);
    }
    // Appended rather than "+" + number: GCC 12 at -O3 warns (wrongly) about that form.
    std::string bonusText = std::to_string(bonus);
    bonusText.insert(bonusText.begin(), '+');
    if (plat::LabelAtlas* bonusLabel = scoreLabel(bonusText)) {
        // Anchored at its bottom edge, so it stands above the banner by one atlas cell, the same
        // height given to BannerPlacer as the bonus height.
        bonusLabel->setAnchorPoint(plat::Point(0.5f, 0));
        bonusLabel->setPosition(size.width / 2, size.height);
        banner->addChild(bonusLabel);
    }
    // The banner fades out as it drifts away (a fade-in from nothing would make it
    // vanish and reappear); its numbers fade with it, since children keep their own opacity.
    banner->runAction(plat::Sequence::create({
        // It pops up past its size and settles, in the half second it always took.
        plat::ScaleTo::create(0.3f, 1.15f),
        plat::ScaleTo::create(0.2f, 1.0f),
        plat::DelayTime::create(0.5f),
        plat::Spawn::create({ plat::MoveBy::create(0.5f, plat::Point(0, 200)),
            plat::ScaleTo::create(0.5f, 0.7f), plat::FadeOut::create(0.5f) }),
        plat::RemoveSelf::create(),
    }));
    // The 1.0 s delay is the banner's 0.3 + 0.2 + 0.5 s before its own fade; change these times
    // together. The labels need no removal step, as they leave with their parent.
    for (plat::Node* label : banner->getChildren()) {
        label->runAction(plat::Sequence::create({ plat::DelayTime::create(1.0f), plat::FadeOut::create(0.5f) }));
    }
}

// A combo of 2 adds 30 * 2 + 20 = 80 points.
void AnimManager::showComboAnimation(int n, const plat::Point& at)
{
    showBanner(IMG_combo, n, comboBonus(n), at);
    HitEffects::comboReached(n, at);
}

void AnimManager::flashPlayfield(uint8_t opacity)
{
    // Unlike the other effects, this one may be called when there is no current scene.
    plat::Node* layer = ChainListener::current() ? ChainListener::current()->effectLayer() : nullptr;
    if (!layer) {
        return;
    }
    plat::LayerColor* flash = plat::LayerColor::create(
        plat::Color4B { 255, 236, 196, 0 }, kDesignSize.width, kDesignSize.height);
    if (!flash) {
        return;
    }
    // A warm flash of light over the playfield, under the shooter and the HUD.
    layer->addChild(flash, kFlashZ);
    // The colour starts with alpha 0, so the flash rises to `opacity` in 0.06 s instead of
    // appearing at once.
    flash->runAction(plat::Sequence::create({
        plat::FadeTo::create(0.06f, opacity),
        plat::FadeTo::create(0.3f, 0),
        plat::RemoveSelf::create(),
    }));
}

void AnimManager::showCElAnimation(int n, const plat::Point& at)
{
    showBanner(IMG_cel, n, celBonus(n), at);
}

void AnimManager::jewelsMoveAnimation(const plat::Point& from, const plat::Point& to, int colour)
{
    static const int frames[] = { 0, 1, 2, 3 };
    plat::Node* layer = ChainListener::current()->effectLayer();
    // A negative colour turns into a huge unsigned number, so the single comparison rejects both
    // ends of the range before the table is indexed.
    if (!layer || static_cast<unsigned>(colour) >= static_cast<unsigned>(kBallColorCount)) {
        return;
    }
    plat::Texture2D* icon = getTaskIconTexture(kJewelGoalKinds[colour]);
    ShadowSprite* trail = ShadowSprite::createShadowSprite(icon, 20, from, 60);
    if (!trail) {
        return;
    }
    trail->setVisible(false);
    layer->addChild(trail, kJewelZ);
    const plat::Point bend = from + plat::Point(70, 70);
    // Parked here, not run: jewelsMoveScaleCallback takes the action out when the sparkle ends.
    // Both control points are the bend, up and to the right of the start.
    trail->setUserObject(
        plat::Spawn::create({ plat::BezierTo::create(1.5f, plat::BezierConfig { to, bend, bend }),
            plat::RotateTo::create(1.5f, -720.0f) }));

    if (plat::Sprite* popUp = plat::Sprite::createWithTexture(icon)) {
        popUp->setPosition(from);
        popUp->setScale(0.01f);
        layer->addChild(popUp, kJewelZ);
        // The lambda holds a reference, so the trail is still valid when the pop-up finishes, even
        // if it has left the layer by then.
        plat::RefPtr<ShadowSprite> shown(trail);
        popUp->runAction(plat::Sequence::create({ plat::ScaleTo::create(0.1f, 1.0f),
            plat::CallFuncN::create([shown](plat::Node* node) { showJewelsShadow(node, shown.get()); }) }));
    }
    AnimationSprite* sparkle
        = AnimationSprite::createAnimationSprite(getTexture2DFromCache("jewels_bottom_effect.png"), 2, 2, 4);
    if (!sparkle) {
        // Without a sparkle no callback would ever launch the flight, so the trail is ended here.
        trail->shadowEnd();
        return;
    }
    sparkle->setPosition(from);
    sparkle->setScale(1.2f);
    sparkle->setUserObject(trail);
    layer->addChild(sparkle, kJewelSparkleZ);
    // The sparkle lasts 4 * 0.15 = 0.6 s, well past the 0.1 s pop-up, so the trail is normally
    // visible before it starts to move.
    sparkle->animation(frames, 4, 0.15f, &jewelsMoveScaleCallback);
}

void AnimManager::showJewelsShadow(plat::Node* icon, plat::Node* trail)
{
    // Icon and trail are swapped in one call, so the jewel does not vanish between the two.
    removeEffect(icon);
    if (trail) {
        trail->setVisible(true);
    }
}

void AnimManager::jewelsMoveScaleCallback(plat::Node* sparkle)
{
    // The reference is taken before the sparkle is removed, since the sparkle may hold the last
    // other one to the trail.
    plat::RefPtr<ShadowSprite> trail(dynamic_cast<ShadowSprite*>(sparkle->getUserObject()));
    removeEffect(sparkle);
    if (!trail) {
        return;
    }
    // Held for the same reason: clearing the user object on the next line could otherwise free the
    // action before it is run.
    plat::RefPtr<plat::Ref> flight(trail->getUserObject());
    trail->setUserObject(nullptr);
    auto* move = dynamic_cast<plat::FiniteTimeAction*>(flight.get());
    plat::Sprite* head = trail->getHead();
    if (!move || !head) {
        trail->shadowEnd();
        return;
    }
    head->runAction(plat::Sequence::create({ move, trail->getShadowDefaultCallback() }));
}

// `from` places the glow alone; the returned flight starts wherever the node that runs it stands.
// It takes 0.3 + 0.2 + 0.4 = 0.9 s before `done`, which may be null.
plat::FiniteTimeAction* AnimManager::propBall2BatteryAnimation(
    const plat::Point& from, const plat::Point& to, plat::FiniteTimeAction* done)
{
    static const int frames[] = { 0, 1, 2, 3, 4, 5 };
    plat::Node* layer = ChainListener::current()->effectLayer();
    AnimationSprite* glow
        = AnimationSprite::createAnimationSprite(getTexture2DFromCache("pro_rise_animation.png"), 3, 2, 6);
    if (layer && glow) {
        glow->setPosition(from);
        // Loops without end, so the move below decides its life: it is removed after 0.3 s,
        // partway through the 0.5 s sequence.
        glow->animation(frames, 6, 1.0f / 12.0f, -1);
        layer->addChild(glow, kPropRiseZ);
        glow->runAction(plat::Sequence::create(
            { plat::MoveBy::create(0.3f, plat::Point(0, 30)), plat::RemoveSelf::create() }));
    }
    std::vector<plat::FiniteTimeAction*> steps {
        plat::Spawn::create(
            { plat::ScaleTo::create(0.3f, 1.5f), plat::MoveBy::create(0.3f, plat::Point(0, 30)) }),
        plat::DelayTime::create(0.2f),
        plat::Spawn::create({ plat::ScaleTo::create(0.4f, 1.0f), plat::MoveTo::create(0.4f, to) }),
    };
    if (done) {
        steps.push_back(done);
    }
    return plat::Sequence::create(steps);
}

// The first control point lies 50 above the start and `dx` to the side, so the sign of `dx` picks
// the side the path swings out to.
plat::FiniteTimeAction* AnimManager::bezierMoveAnimation(
    const plat::Point& from, const plat::Point& to, float dx)
{
    return plat::Spawn::create({
        plat::BezierTo::create(0.8f, plat::BezierConfig { to, from + plat::Point(dx, 50), to }),
        plat::RotateTo::create(0.8f, -360.0f),
    });
}

// The moves of 20, -40 and 20 add up to zero, so the node ends where it began after three rounds
// of 0.6 s.
plat::FiniteTimeAction* AnimManager::shakeLeftRight()
{
    return plat::Repeat::create(plat::Sequence::create({ plat::MoveBy::create(0.2f, plat::Point(20, 0)),
                                    plat::MoveBy::create(0.2f, plat::Point(-40, 0)),
                                    plat::MoveBy::create(0.2f, plat::Point(20, 0)) }),
        3);
}
