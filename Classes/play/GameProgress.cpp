/*
 * Builds the level badge from layered pieces and stretches its bar to the share of the level
 * already removed. init reads the level number from GameScene::mGameScene, so the scene must have
 * set that pointer first; without it the badge shows 0. updateProgress then finds the bar by its
 * tag, resizes it and reveals it. It accepts a smaller fraction too: InfoLayer's comparison with
 * getPercent is what keeps the bar from shrinking.
 */
#include "play/GameProgress.h"

#include "common/NodeCreation.h"
#include "play/GameScene.h"

#include "platform/core/LabelAtlas.h"
#include "platform/core/Log.h"
#include "platform/core/Scale9Sprite.h"
#include "platform/core/Sprite.h"

#include <algorithm>
#include <string>

GameProgress* GameProgress::create()
{
    return initAndAutorelease(new GameProgress(), &GameProgress::init);
}

bool GameProgress::init()
{
    if (!Node::init()) {
        return false;
    }
    if (plat::Sprite* frame = plat::Sprite::create("info_level.png")) {
        frame->setPosition(262, 828);
        addChild(frame);
    }
    // Only the middle column stretches, so the rounded ends keep their shape.
    if (plat::Scale9Sprite* bar = plat::Scale9Sprite::create(
            "game_progress.png", plat::Rect(0, 0, 12, kBarHeight), plat::Rect(6, 0, 1, 0))) {
        bar->setAnchorPoint(plat::Point(0, 0.5f));
        bar->setContentSize(plat::Size(12, kBarHeight));
        bar->setPosition(193, 828);
        bar->setVisible(false);
        addChild(bar, 0, kBarTag);
    }
    if (plat::Sprite* cap = plat::Sprite::create("info_level_cap.png")) {
        cap->setPosition(176, 828);
        addChild(cap);
    }
    const int level = GameScene::mGameScene ? GameScene::mGameScene->getLevel() : 0;
    if (plat::LabelAtlas* number
        = plat::LabelAtlas::create(std::to_string(level), "info_number.png", 26, 30, '.')) {
        number->setAnchorPoint(plat::Point(0.5f, 0.5f));
        number->setScale(0.5f);
        number->setPosition(176, 828);
        addChild(number);
    }
    return true;
}

void GameProgress::updateProgress(float fraction)
{
    if (fraction < kMinShown) {
        return;
    }
    plat::Node* bar = getChildByTag(kBarTag);
    if (!bar) {
        plat::logAssert("Classes/GameProgress", "updateProgress", 83);
        return;
    }
    // Anything above 1 counts as full, which InfoLayer::setFullPercent relies on when it passes
    // 100. Half a level gives 143 * 0.5 = 71.5 units of width.
    mPercent = std::min(fraction, 1.0f);
    bar->setContentSize(plat::Size(kBarWidth * mPercent, kBarHeight));
    bar->setVisible(true);
}
