/*
 * Builds the pause layer as a dim sheet with a panel on it and hangs the image buttons on that
 * panel, each wired to its own handler. Resume runs the director, removes the layer from the game
 * scene by tag and wakes the map, while replay and menu run the director and then show another
 * scene. Images that init asks for are cancelled or dropped again in onExit.
 */
#include "play/PauseLyer.h"

#include "common/NodeCreation.h"
#include "common/DesignCanvas.h"
#include "common/ScreenNavigator.h"
#include "ui/ButtonSprite.h"
#include "progress/DDConfig.h"
#include "common/GameRes.h"
#include "play/GameScene.h"
#include "play/LeaderboardPanel.h"
#include "playfield/Map.h"
#include "ui/TransparentButton.h"
#include "common/Util.h"

#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

namespace {

constexpr const char* kRankButton = "rank_btn.png";

void playClick()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
}

} // namespace

PauseLyer* PauseLyer::create()
{
    return initAndAutorelease(new PauseLyer(), &PauseLyer::init);
}

bool PauseLyer::init()
{
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    cache->addImage(kRankButton);

    if (plat::LayerColor* dim = plat::LayerColor::create(
            plat::Color4B { 0, 0, 0, kDimOpacity }, kDesignSize.width, kDesignSize.height)) {
        addChild(dim);
    }
    // An unset image name becomes an empty one. Without a panel init reports failure, since the
    // buttons would have nothing to hang on.
    plat::Sprite* panel = plat::Sprite::create(IMG_pausebg ? IMG_pausebg : "");
    if (!panel) {
        return false;
    }
    panel->setPosition(240, 427);
    addChild(panel);

    struct ButtonPlace {
        const char* image;
        float scale;
        plat::Point at;
        void (PauseLyer::*handler)();
    };
    const ButtonPlace buttons[] = {
        { "btn_resume.png", 1.1f, { 214, 176 }, &PauseLyer::resumeBtnClicked },
        { "btn_replay.png", 0.8f, { 330, 110 }, &PauseLyer::replayBtnClicked },
        { "btn_level.png", 0.8f, { 98, 109 }, &PauseLyer::menuBtnClicked },
        { kRankButton, 1.0f, { 214, 70 }, &PauseLyer::leaderboardBtnClicked },
    };
    // Positions count from the panel's own origin, because the buttons become its children. An
    // image that gives no button is skipped and the rest are still placed.
    for (const ButtonPlace& place : buttons) {
        TransparentButton* button
            = TransparentButton::createTransparentButton(cache->addImage(place.image), kPressedOpacity);
        if (!button) {
            continue;
        }
        button->setScale(place.scale);
        button->setPosition(place.at);
        button->setOnClickListener(this, place.handler);
        panel->addChild(button);
    }
    // Its buttons lead to the level table and to the level again.
    prefetchImages(screens().levelTableImages());
    prefetchImages(screens().gameImages());
    return true;
}

void PauseLyer::registerWithTouchDispatcher()
{
    plat::TouchDispatcher::getInstance()->addTargetedDelegate(this, kButtonTouchPriority, true);
}

bool PauseLyer::touchBegan(plat::Touch*)
{
    return true;
}

// The lists and the key match what init asked for, so a change on one side needs the same change
// on the other.
void PauseLyer::onExit()
{
    Layer::onExit();
    cancelPrefetchedImages(screens().levelTableImages());
    cancelPrefetchedImages(screens().gameImages());
    plat::TextureCache::getInstance()->removeTextureForKey(kRankButton);
}

// Static and based on the tag, so a caller needs no pointer to the layer. The director runs again
// even when there is no game scene. Removing the child may free the layer whose button led here,
// so nothing after that touches the layer.
void PauseLyer::resumeGame()
{
    plat::Director::getInstance()->resume();
    GameScene* scene = GameScene::mGameScene;
    if (!scene) {
        return;
    }
    scene->removeChildByTag(GameScene::kPauseTag, true);
    if (scene->getMap()) {
        scene->getMap()->mapResume();
    }
}

void PauseLyer::resumeBtnClicked()
{
    playClick();
    resumeGame();
}

void PauseLyer::replayBtnClicked()
{
    playClick();
    GameScene* scene = GameScene::mGameScene;
    if (!scene) {
        return;
    }
    // The old map stops updating before the director runs again, so it does not play on while the
    // new scene takes over.
    if (scene->getMap()) {
        scene->getMap()->unscheduleUpdate();
    }
    plat::Director* director = plat::Director::getInstance();
    director->resume();
    screens().show(screens().game(scene->getLevel()));
}

void PauseLyer::menuBtnClicked()
{
    playClick();
    plat::Director* director = plat::Director::getInstance();
    director->resume();
    // With no game scene the list opens for level 1.
    screens().show(screens().listOf(GameScene::mGameScene ? GameScene::mGameScene->getLevel() : 1));
}

void PauseLyer::leaderboardBtnClicked()
{
    playClick();
    LeaderboardPanel::show();
}
