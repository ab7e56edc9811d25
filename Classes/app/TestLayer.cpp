/*
 * Sets up several small animations side by side when the layer is initialised, each skipped on its
 * own if its sprite cannot be made. The jewel trail is moved frame by frame in update until it has
 * left the top of the canvas; the others run as actions started once. The back button leaves
 * through the screen navigator.
 */
#include "app/TestLayer.h"

#include "common/NodeCreation.h"
#include "common/DesignCanvas.h"
#include "common/ScreenNavigator.h"
#include "chain/AnimManager.h"
#include "ui/ButtonSprite.h"
#include "progress/DDConfig.h"
#include "common/GameRes.h"
#include "chain/ShadowSprite.h"
#include "common/Util.h"

#include "platform/core/Actions.h"
#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteBatchNode.h"
#include "platform/core/TextureCache.h"

namespace {

constexpr int kTrailLength = 10;

} // namespace

TestLayer* TestLayer::create()
{
    return initAndAutorelease(new TestLayer(), &TestLayer::init);
}

bool TestLayer::init()
{
    if (!plat::Layer::init()) {
        return false;
    }
    plat::TextureCache* cache = plat::TextureCache::getInstance();

    if (plat::SpriteBatchNode* batch = plat::SpriteBatchNode::create("red_jewels.png", kTrailLength)) {
        addChild(batch);
        for (int i = 0; i < kTrailLength; ++i) {
            plat::Sprite* jewel = plat::Sprite::createWithTexture(batch->getTexture());
            jewel->setPosition({ 240, 0 });
            // Fades towards the tail by integer division: 255, 127, 85 and so on down to 25 for
            // the tenth jewel.
            jewel->setOpacity(static_cast<uint8_t>(255 / (i + 1)));
            // The head gets the highest order, 10, and the last jewel 1, so brighter jewels lie
            // over fainter ones.
            batch->addChild(jewel, kTrailLength - i);
            mTrail.push_back(jewel);
        }
        // Scheduled only when the trail exists, as update moves nothing else.
        scheduleUpdate();
    }

    if (ButtonSprite* back = ButtonSprite::createButtonSprite(cache->addImage("level_back.png"))) {
        back->setPosition({ 50, 50 });
        back->setOnClickListener(this, &TestLayer::toMenu);
        addChild(back);
    }

    if (plat::Sprite* panel = plat::Sprite::create(IMG_success_bg)) {
        panel->setPosition({ 240, 427 });
        addChild(panel);
        if (ShadowSprite* shadow
            = ShadowSprite::createShadowSprite(cache->addImage("red_jewels.png"), 10, { 265, 153 }, 60)) {
            panel->addChild(shadow);
            // End (207, 257), first control point (285, 203), second (207, 257).
            plat::BezierConfig path { { 207, 257 }, { 285, 203 }, { 207, 257 } };
            // The action runs on the head, not on the shadow sprite itself. Since the second
            // control point equals the end point, the head slows to a stop as it arrives; the turn
            // runs over the same second.
            shadow->getHead()->runAction(plat::Spawn::create({
                plat::BezierTo::create(1, path),
                plat::RotateTo::create(1, -360),
            }));
        }
    }

    if (plat::Sprite* arrow = plat::Sprite::create("arrow_prop.png")) {
        arrow->setPosition({ 100, 800 });
        addChild(arrow);
        arrow->runAction(AnimManager::shakeLeftRight());
    }

    for (int k = 1; k <= 3; ++k) {
        plat::Sprite* star = plat::Sprite::create("award_star.png");
        if (!star) {
            break;
        }
        star->setPosition({ 240, 670 });
        star->setScale(2);
        star->setVisible(false);
        addChild(star);
        // Star k waits k half-seconds, then shrinks from double size while sliding to x = 120k.
        // Each star therefore sets off as the one before lands: star 1 moves from 0.5 s to 1 s,
        // star 2 from 1 s to 1.5 s.
        star->runAction(plat::Sequence::create({
            plat::DelayTime::create(0.5f * k),
            plat::CallFuncN::create([this](plat::Node* node) { showStar(node); }),
            plat::Spawn::create({
                plat::ScaleTo::create(0.5f, 1),
                plat::MoveTo::create(0.5f, { 120.0f * k, 670 }),
            }),
            plat::CallFunc::create([this] { playSound(); }),
        }));
    }
    return true;
}

void TestLayer::update(float)
{
    if (mTrail.empty()) {
        return;
    }
    // The head rises; each jewel behind keeps 15 points below the one before it.
    mTrail[0]->setPosition({ mTrail[0]->getPosition().x, mTrail[0]->getPosition().y + 5 });
    // Front to back, so each jewel follows a position already set in this frame. All start at y 0;
    // after the first update the head is at 5 and the tenth at 5 - 9 * 15 = -130.
    for (size_t i = 1; i < mTrail.size(); ++i) {
        mTrail[i]->setPosition({ mTrail[i]->getPosition().x, mTrail[i - 1]->getPosition().y - 15 });
    }
    // Tests the last jewel, because the head passes the top 135 points ahead of it.
    if (mTrail.back()->getPosition().y > kDesignSize.height) {
        unscheduleUpdate();
    }
}

void TestLayer::showStar(plat::Node* star)
{
    // Hidden until its wait ends; otherwise all three would show stacked at the starting point.
    star->setVisible(true);
}

void TestLayer::playSound()
{
    DDConfig::shareConfig()->playEffect("sounds/star_bomb.mp3");
}

void TestLayer::toMenu()
{
    screens().show(screens().menu());
}
