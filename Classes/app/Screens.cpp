/*
 * Builds each screen as a scene and, as a separate step, puts a scene on the display through the
 * director. The functions that return a scene change nothing on the display; show does that, and
 * ignores null, so a screen that could not be built leaves the present one up. Layers laid over
 * play are handled through the running game scene, which is looked up afresh on each call and may
 * be absent. The editor and its test plays are tied together by EditorSession, which holds the
 * draft between screens.
 */
#include "app/Screens.h"

#include "app/EditorLayer.h"
#include "app/EditorSession.h"
#include "app/LoadingLayer.h"
#include "app/Menu.h"
#include "app/MyLevelsLayer.h"
#include "app/TestLayer.h"
#include "level/CustomLevel.h"
#include "play/FailLayer.h"
#include "play/GameScene.h"
#include "play/SuccessLayer.h"
#include "app/LevelLayer.h"
#include "progress/SaveNotice.h"
#include "shop/ShopLayer.h"
#include "shop/ShopOpener.h"

#include "platform/core/Director.h"
#include "platform/core/Layer.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {

// Every screen but the game scene is a plain scene holding its root layer. The root is
// built first: a screen that cannot be built leaves no empty scene behind.
plat::Scene* sceneWith(plat::Node* root)
{
    if (!root) {
        return nullptr;
    }
    plat::Scene* scene = plat::Scene::create();
    scene->addChild(root);
    return scene;
}

} // namespace

Screens& Screens::router()
{
    static Screens screens;
    return screens;
}

void Screens::install()
{
    // router() hands out a function-local static, so the pointer registered here stays valid until
    // the program exits.
    ScreenNavigator::setCurrent(&router());
}

plat::Scene* Screens::loading(const SceneFactory& next)
{
    plat::Scene* scene = plat::Scene::create();
    if (LoadingLayer* loading = LoadingLayer::create()) {
        loading->setNextScene(next);
        scene->addChild(loading);
    }
    return scene;
}

plat::Scene* Screens::menu()
{
    return sceneWith(Menu::create());
}

plat::Scene* Screens::levelTable()
{
    return sceneWith(LevelLayer::create());
}

plat::Scene* Screens::shopFromMenu()
{
    return sceneWith(ShopLayer::createShopLayer(ShopLayer::kFromMenu));
}

plat::Scene* Screens::shopFromLevelTable()
{
    return sceneWith(ShopLayer::createShopLayer(ShopLayer::kFromLevelTable));
}

plat::Scene* Screens::game(int level)
{
    return GameScene::create(level);
}

plat::Scene* Screens::myLevels()
{
    return sceneWith(MyLevelsLayer::create());
}

plat::Scene* Screens::editor(const std::string& levelFile)
{
    auto draft = std::make_shared<LevelDraft>();
    std::string error;
    // An empty name skips the opening and leaves a fresh draft. A file that cannot be opened
    // returns before the session is touched, so an earlier session keeps its draft.
    if (!levelFile.empty() && !LevelDraft::open(levelFile, *draft, error)) {
        plat::log(plat::Priority::Error, "the editor cannot open %s", error.c_str());
        return nullptr;
    }
    // The layer is created without being given the draft, so the session must hold it first.
    EditorSession::start(draft);
    return sceneWith(EditorLayer::create());
}

plat::Scene* Screens::listOf(int level)
{
    // The same level number serves a player's own levels and the editor's test plays; the flag
    // tells them apart. It is cleared on the way back, so the next custom level played outside the
    // editor leads to the player's list.
    if (level == CustomLevel::kLevel && EditorSession::testPlaying()) {
        // Back to the editor, on the draft the play was made of.
        EditorSession::setTestPlaying(false);
        return sceneWith(EditorLayer::create());
    }
    return level == CustomLevel::kLevel ? myLevels() : levelTable();
}

plat::Scene* Screens::test()
{
    return sceneWith(TestLayer::create());
}

std::vector<std::string> Screens::menuImages()
{
    return Menu::images();
}

std::vector<std::string> Screens::levelTableImages()
{
    return LevelLayer::images();
}

std::vector<std::string> Screens::gameImages()
{
    return GameScene::images();
}

void Screens::show(plat::Scene* scene)
{
    if (scene) {
        plat::Director::getInstance()->replaceScene(scene);
        SaveNotice::showPosted(scene);
    }
}

void Screens::replayLevel()
{
    if (GameScene* scene = GameScene::mGameScene) {
        // The level number is read from the running scene before its replacement is built.
        show(game(scene->getLevel()));
    }
}

plat::Layer* Screens::successScreen()
{
    return SuccessLayer::create();
}

plat::Layer* Screens::failScreen()
{
    return FailLayer::create();
}

plat::Layer* Screens::shopOverPlay()
{
    return ShopLayer::createShopLayer(ShopLayer::kFromPlay);
}

bool Screens::openUpgradeShop(plat::Node* failScreen)
{
    GameScene* scene = GameScene::mGameScene;
    // The shop goes on the game scene when there is one, otherwise beside the fail screen on that
    // screen's parent. With neither, no shop is built and the caller gets false.
    plat::Node* host
        = scene ? static_cast<plat::Node*>(scene) : (failScreen ? failScreen->getParent() : nullptr);
    ShopLayer* shop = host ? ShopLayer::createShopLayer(ShopLayer::kFromFailScreen) : nullptr;
    if (!shop) {
        return false;
    }
    host->addChild(shop, GameScene::kShopZ);
    shop->toUpgradeLayer();
    return true;
}

void Screens::closeShopOverPlay(plat::Layer* shop)
{
    // A shop lying directly on the game scene is closed by the scene's own method; one hosted
    // elsewhere is simply removed. `shop` must not be null.
    if (GameScene* scene = GameScene::mGameScene; scene && shop->getParent() == scene) {
        scene->closeShopLayer();
    } else {
        shop->removeFromParentAndCleanup(true);
    }
}

void Screens::backToFailScreen()
{
    GameScene* scene = GameScene::mGameScene;
    plat::Node* fail = scene ? scene->getChildByTag(GameScene::kFailLayerTag) : nullptr;
    // The cast of a null pointer gives null, so this one test covers a missing game scene, a
    // missing fail layer and a layer that did not open a shop.
    if (auto* opener = dynamic_cast<ShopOpener*>(fail)) {
        opener->backFromShop();
    }
}
