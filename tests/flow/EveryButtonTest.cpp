// Every button of every screen, pressed as a player presses it: each must change what is
// on screen (the screen, an overlay, a panel, the shop's page, a switch, the coins or the
// props) and none may leave the game waiting on anything outside it.
#include "FlowFixture.h"
#include "FlowRoutes.h"

#include "GameDump.h"
#include "common/ScreenNavigator.h"
#include "play/GameScene.h"
#include "progress/DDConfig.h"
#include "ui/InfoPanel.h"
#include "ui/TabButton.h"
#include "ui/TouchButton.h"

#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/core/TableView.h"
#include "platform/core/TouchDispatcher.h"

#include <json/json.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace routes;

struct Screen {
    const char* name;
    Route route; // from the menu
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

const Screen kScreens[] = {
    { "Menu", kAtMenu },
    { "MenuLeaderboard", kAtMenuLeaderboard },
    { "LevelTable", kAtLevelTable },
    { "MenuShopBuyPage", kAtMenuShop },
    { "MenuShopUpgradePage", concat({ kAtMenuShop, { tap({ 240, 720 }) } }) },
    { "MenuShopOffers", concat({ kAtMenuShop, { tap({ 445, 810 }) } }) },
    { "TableShop", kAtTableShop },
    { "TestScreen", kAtTestScreen },
    { "InPlay", kRolledIn },
    { "InPlayShop", kInPlayShop },
    { "Paused", kPaused },
    { "PausedLeaderboard", concat({ kPaused, { tap(kPauseLeaderboard) } }) },
    { "FailScreen", kFailScreen },
    { "FailShop", kFailShop },
    { "SuccessScreen", kSuccessScreen },
};

// The layer on top, whose buttons a finger reaches: a panel, else the last overlay over
// a level, else the whole screen.
plat::Node* topmost(plat::Scene* scene)
{
    if (InfoPanel* panel = InfoPanel::openOn(scene)) {
        return panel;
    }
    plat::Node* top = scene;
    if (dynamic_cast<GameScene*>(scene)) {
        int z = GameScene::kFailLayerZ - 1;
        for (plat::Node* child : scene->getChildren()) {
            if (child->getZOrder() > z) {
                z = child->getZOrder();
                top = child;
            }
        }
    }
    return top;
}

plat::Point centreOf(const plat::Node* button)
{
    const plat::Rect box = button->boundingBox();
    const plat::Point mid { box.getMidX(), box.getMidY() };
    return button->getParent() ? button->getParent()->convertToWorldSpace(mid) : mid;
}

// The buttons that hear touches, shown on the canvas and, in a list, inside its view.
void collect(plat::Node* node, plat::Rect clip, std::vector<plat::Point>& out)
{
    if (!node->isVisible()) {
        return;
    }
    if (auto* table = dynamic_cast<plat::TableView*>(node)) {
        clip = plat::Rect(table->convertToWorldSpace({ 0, 0 }), table->getViewSize());
    }
    auto* tab = dynamic_cast<TabButton*>(node);
    // The tab of the page shown is where the player already is.
    if (auto* button = dynamic_cast<TouchButton*>(node); button && !(tab && tab->isSelected())) {
        const plat::Point at = centreOf(button);
        if (plat::TouchDispatcher::getInstance()->isRegistered(button) && clip.containsPoint(at)) {
            out.push_back(at);
        }
    }
    for (plat::Node* child : node->getChildren()) {
        collect(child, clip, out);
    }
}

class EveryButton : public FlowFixture, public testing::WithParamInterface<Screen> {
protected:
    std::vector<plat::Point> buttons()
    {
        std::vector<plat::Point> out;
        if (plat::Scene* scene = harness.director()->getRunningScene()) {
            collect(topmost(scene), plat::Rect(0, 0, 480, 854), out);
        }
        return out;
    }

    // What a player sees of the game, less what moves by itself in play.
    std::string look()
    {
        Json::Value dump = dumpGame();
        // The shooter's two balls stay (the swap plate changes them), its aim goes.
        Json::Value balls = dump["shooter"].isObject() ? dump["shooter"]["current"].toStyledString()
                + dump["shooter"]["next"].toStyledString()
                                                       : Json::Value();
        for (const char* moving : { "frame", "chains", "shooter", "score", "play", "goals", "jewels" }) {
            dump.removeMember(moving);
        }
        dump["balls"] = balls;
        DDConfig* config = DDConfig::shareConfig();
        dump["switches"] = std::to_string(config->getMusic()) + std::to_string(config->getSound())
            + std::to_string(config->getAimGuide());
        return where() + " " + Json::writeString(Json::StreamWriterBuilder(), dump);
    }

    // The screen of the row afresh: from the menu along its route, rich enough that every
    // price can be paid.
    void reach(const Route& route)
    {
        harness.director()->resume();
        screens().show(screens().menu());
        harness.runFrames(kSettleFrames);
        DDConfig::shareConfig()->setCoinNum(1000000);
        run(route);
    }
};

TEST_P(EveryButton, ChangesWhatIsOnScreen)
{
    arriveAtMenu();
    ASSERT_FALSE(HasFatalFailure());
    reach(GetParam().route);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<plat::Point> first = buttons();
    ASSERT_FALSE(first.empty()) << "no button on " << where();
    for (size_t i = 0; i < first.size(); ++i) {
        if (i > 0) {
            reach(GetParam().route);
            ASSERT_FALSE(HasFatalFailure());
        }
        const std::vector<plat::Point> now = buttons();
        ASSERT_EQ(now.size(), first.size()) << "the screen is not built alike twice: " << where();
        const std::string before = look();
        harness.tap(now[i]);
        harness.runFrames(kSettleFrames);
        EXPECT_NE(look(), before) << "the button at (" << now[i].x << ", " << now[i].y << ") on " << where()
                                  << " changed nothing";
    }
}

std::string screenName(const testing::TestParamInfo<Screen>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Flow, EveryButton, testing::ValuesIn(kScreens), screenName);

} // namespace
