/*
 * Drives the app headlessly through lists of moves and names the screen it ends on. A test reaches
 * the menu through launch() and waitForMenu(), run() plays a route against the fixture, and
 * where() turns the running scene, its overlays and the pause state into one string to compare.
 * The functions returning a Move only build a closure: scenes, panels and tables are looked up
 * when the move runs, so a route can be built before the app exists. Moves pass results to each
 * other only through the state of the game, which is why their order in a route matters.
 */
#include "FlowFixture.h"

#include "common/AndroidBridge.h"
#include "AppServices.h"
#include "progress/DDConfig.h"
#include "play/FailLayer.h"
#include "common/GameRes.h"
#include "play/GameScene.h"
#include "app/LevelLayer.h"
#include "playfield/Map.h"
#include "app/Menu.h"
#include "shop/ShopLayer.h"
#include "play/SuccessLayer.h"
#include "play/TipsNode.h"
#include "ui/InfoPanel.h"

#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/JavaCallRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"
#include "platform/core/UserDefault.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

// typeid on the dereferenced node gives its dynamic type, so a TipsNode held as a plat::Node*
// still reads "TipsNode". The node must not be null.
std::string className(const plat::Node* node)
{
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter. When demangling
    // fails the raw type name is returned instead.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(*node).name();
}

// Shops say where they were opened from, a level says its number.
std::string describe(const plat::Node* node)
{
    if (auto* shop = dynamic_cast<const ShopLayer*>(node)) {
        return "ShopLayer(" + std::to_string(shop->getBelong()) + ")";
    }
    if (auto* game = dynamic_cast<const GameScene*>(node)) {
        return "GameScene(" + std::to_string(game->getLevel()) + ")";
    }
    return className(node);
}

GameScene* runningLevel()
{
    // Null both when no scene runs and when the running scene is of another kind; callers test for
    // it before they touch the level.
    return dynamic_cast<GameScene*>(plat::Director::getInstance()->getRunningScene());
}

// The panel of the result screen over the running level, whichever it is.
plat::Sprite* resultPanel()
{
    GameScene* game = runningLevel();
    if (!game) {
        return nullptr;
    }
    // Children of other kinds are passed over, so tips or a shop lying over the level do not hide
    // the result panel.
    for (plat::Node* child : game->getChildren()) {
        if (auto* fail = dynamic_cast<FailLayer*>(child)) {
            return fail->getBackground();
        }
        if (auto* success = dynamic_cast<SuccessLayer*>(child)) {
            return success->getBackground();
        }
    }
    return nullptr;
}

} // namespace

void FlowFixture::SetUp()
{
    // Registered before any test body runs, so the services are in place when launch() starts the
    // app.
    plat::JavaCallRegistry* bridge = plat::JavaCallRegistry::getInstance();
    AppServices::registerDesktopServices(*bridge);
}

void FlowFixture::launch()
{
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_EQ(where(), "LoadingLayer");
}

void FlowFixture::waitForMenu()
{
    // The images arrive from worker threads; their completions come in between frames.
    for (int i = 0; i < 600 && where() == "LoadingLayer"; ++i) {
        // Waiting before each frame makes slow image loading cost real time and not frames out of
        // the 600. The cap turns a load that never ends into the failed assertion below.
        plat::TextureCache::getInstance()->waitForWorkers();
        harness.runFrame();
    }
    ASSERT_EQ(where(), "Menu");
}

void FlowFixture::run(const Route& route)
{
    // A fatal assertion inside a move returns from that move only and the later moves still run,
    // so callers check HasFatalFailure() once the route is through.
    for (const Move& move : route) {
        move(*this);
    }
}

std::string FlowFixture::where() const
{
    plat::Director* director = harness.director();
    // Asked first, so an ending app reads "ended" whatever scene it still holds.
    if (director->isEnding()) {
        return "ended";
    }
    plat::Scene* scene = director->getRunningScene();
    if (!scene) {
        return "nothing";
    }
    std::string out;
    if (auto* game = dynamic_cast<GameScene*>(scene)) {
        out = describe(game);
        std::vector<plat::Node*> overlays;
        for (plat::Node* child : game->getChildren()) {
            // Children below this z-order belong to the level itself and stay out of the name; the
            // tips, pause, shop, panel and result layers are told apart from them by z-order
            // alone.
            if (child->getZOrder() >= GameScene::kFailLayerZ) {
                overlays.push_back(child);
            }
        }
        // Stable, so overlays of equal z-order keep their order among the children and the string
        // stays the same from run to run.
        std::stable_sort(overlays.begin(), overlays.end(),
            [](const plat::Node* a, const plat::Node* b) { return a->getZOrder() < b->getZOrder(); });
        for (const plat::Node* overlay : overlays) {
            out += "+" + describe(overlay);
        }
    } else if (!scene->getChildren().empty()) {
        // Outside a level the scene's first child stands for the screen, so a layer added in front
        // of it in the child list would change the name.
        out = describe(scene->getChildren().front());
        if (const InfoPanel* panel = InfoPanel::openOn(scene)) {
            out += "+" + describe(panel);
        }
    } else {
        out = "an empty scene";
    }
    if (director->isPaused()) {
        out += " paused";
    }
    return out;
}

int FlowFixture::clicks()
{
    int n = 0;
    for (const std::string& call : harness.audio().calls()) {
        // rfind from position 0 is a prefix test: the entry must begin with "playEffect" and name
        // the click sound somewhere after it, so other effects are not counted.
        if (call.rfind("playEffect", 0) == 0 && call.find("sounds/clicksound.mp3") != std::string::npos) {
            ++n;
        }
    }
    return n;
}

void FlowFixture::clearCounts()
{
    harness.audio().clear();
}

namespace moves {

Move tap(plat::Point at)
{
    return [at](FlowFixture& f) {
        f.harness.tap(at);
        f.harness.runFrames(FlowFixture::kSettleFrames);
    };
}

Move back()
{
    return [](FlowFixture& f) {
        f.harness.pressBack();
        f.harness.runFrames(FlowFixture::kSettleFrames);
    };
}

Move frames(int count)
{
    return [count](FlowFixture& f) { f.harness.runFrames(count); };
}

Move touchLevel(int level, bool settle)
{
    return [level, settle](FlowFixture& f) {
        plat::Scene* scene = f.harness.director()->getRunningScene();
        auto* table = scene && !scene->getChildren().empty()
            ? dynamic_cast<LevelLayer*>(scene->getChildren().front())
            : nullptr;
        ASSERT_NE(table, nullptr) << "no level table to touch, at " << f.where();
        // Rows are counted from the bottom of the table: the last level has index 0 and level 1
        // has kLevelCount - 1.
        const auto index = static_cast<float>(LevelLayer::kLevelCount - static_cast<unsigned>(level));
        // The current scroll offset is part of the sum, so the row must already be scrolled into
        // view for the tap to land on it. The last half cell aims at the middle of the row.
        const float y = LevelLayer::kTableOrigin.y + table->getTableView()->getContentOffset().y
            + LevelLayer::kCellSize.height * index + LevelLayer::kCellSize.height / 2;
        if (settle) {
            // tap() builds a move and (f) runs it at once, settling frames included; the other
            // branch leaves the bounce under way for the next move.
            tap({ 240, y })(f);
        } else {
            f.harness.tap({ 240, y });
        }
    };
}

Move untilPropsUsable()
{
    return [](FlowFixture& f) {
        GameScene* game = runningLevel();
        ASSERT_NE(game, nullptr) << "no level in play, at " << f.where();
        // The cap keeps a level that never lets its props be used from hanging the test; the
        // assertion after the loop reports it.
        for (int i = 0; i < 3600 && !game->getMap()->getCanUseProp(); ++i) {
            f.harness.runFrame();
        }
        ASSERT_TRUE(game->getMap()->getCanUseProp()) << "the chains never finished rolling in";
    };
}

Move tapEmptyProp(int prop)
{
    return [prop](FlowFixture& f) {
        DDConfig* config = DDConfig::shareConfig();
        // Taking away the whole current count leaves none, whatever the stock was before.
        config->reducePropCount(prop, config->getPropCount(prop));
        // The prop buttons stand 75 points apart: prop 0 is tapped at x = 52.5, prop 2 at 52.5 +
        // 150 = 202.5.
        tap({ 52.5f + 75.0f * static_cast<float>(prop), 34 })(f);
    };
}

// As the playfield's end test does once the level is decided.
Move decide(bool won)
{
    return [won](FlowFixture& f) {
        GameScene* game = runningLevel();
        ASSERT_NE(game, nullptr) << "no level to decide, at " << f.where();
        // The map's flag is set before the layer is asked for, so the level already counts as
        // decided when the end sequence starts.
        if (won) {
            game->getMap()->setSuccess(true);
            game->showSuccessLayer();
        } else {
            game->getMap()->setGameOver(true);
            game->showFailLayer();
        }
        // One frame only, so the move ends while the end tips or award coins are still showing;
        // untilResultScreen() waits out the rest.
        f.harness.runFrame();
    };
}

Move lose()
{
    return decide(false);
}

Move loseByWaiting()
{
    return [](FlowFixture& f) {
        GameScene* game = runningLevel();
        ASSERT_NE(game, nullptr) << "no level in play, at " << f.where();
        for (int i = 0; i < 3600 && !game->isEnding(); ++i) {
            f.harness.runFrame();
        }
        ASSERT_TRUE(game->isEnding()) << "the chain never reached its end point";
        // The level also ends when it is won, so reaching the end is not enough to call it lost.
        ASSERT_FALSE(game->getMap()->getSuccess()) << "won by doing nothing";
    };
}

Move untilResultScreen()
{
    return [](FlowFixture& f) {
        for (int i = 0; i < 1200 && !resultPanel(); ++i) {
            f.harness.runFrame();
        }
        ASSERT_NE(resultPanel(), nullptr) << "no result screen, at " << f.where();
        // The panel drops in for a second; its buttons come when it lands.
        f.harness.runFrames(90);
    };
}

Move tapResultPanel(plat::Point onPanel)
{
    return [onPanel](FlowFixture& f) {
        plat::Sprite* panel = resultPanel();
        ASSERT_NE(panel, nullptr) << "no result screen, at " << f.where();
        // The point is given in the panel's own coordinates and converted where the panel stands
        // now, so the same constants serve both result screens.
        tap(panel->convertToWorldSpace(onPanel))(f);
    };
}
Move win()
{
    return decide(true);
}

Move openTestScreen()
{
    return [](FlowFixture& f) {
        plat::Scene* scene = f.harness.director()->getRunningScene();
        auto* menu = scene && !scene->getChildren().empty()
            ? dynamic_cast<Menu*>(scene->getChildren().front())
            : nullptr;
        ASSERT_NE(menu, nullptr) << "no menu, at " << f.where();
        menu->testBtnClicked();
        f.harness.runFrames(FlowFixture::kSettleFrames);
    };
}

Move startLevel(int level)
{
    return [level](FlowFixture& f) {
        GameScene* game = GameScene::create(level);
        ASSERT_NE(game, nullptr) << "level " << level;
        f.harness.director()->replaceScene(game);
        // The start tips are still up after this frame; a route that wants the level in play adds
        // kStartTipsFrames, as successScreenOf() does.
        f.harness.runFrame();
    };
}

Route concat(std::initializer_list<Route> parts)
{
    Route out;
    // Parts are joined in the order given, and an empty part adds nothing. The moves are copied,
    // so shared routes stay unchanged.
    for (const Route& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

} // namespace moves
