// Every way from one screen to the next, and what the back key does on each, driven by
// touches and the key from a first launch.
#include "FlowFixture.h"
#include "FlowRoutes.h"

#include <ostream>

namespace {

using namespace moves;
using namespace places;
using namespace routes;

// One case of a table: the route leads to a screen, the action is the step under test, and the
// last values describe what it must leave behind.
struct Row {
    const char* name; // the test's name
    Route route; // from the menu
    Move action;
    // Compared whole with where(), so overlays must be listed from lowest to highest z-order and "
    // paused" comes last.
    const char* expected;
    // Counts the action alone; the clicks of the route are cleared before it runs.
    int clicks; // click sounds the action plays
    // Set for rows that test the loading screen itself, which arriveAtMenu() would already have
    // left behind. It comes last with a default so that other rows can omit it.
    bool fromLoading = false; // the route starts at the loading screen instead
};

// GoogleTest finds this overload through Row's namespace and prints the name in place of the
// struct's raw bytes.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

// The number in ShopLayer(n) tells the origin: 0 the menu, 1 an empty prop in play, 2 the fail
// screen, 3 the level table. For example, "HudEmptyProp" waits in kRolledIn until props work,
// empties prop 0 and taps it, and so expects "GameScene(1)+ShopLayer(1)". The routes are copied in
// while this table is built, which works because FlowRoutes.h defines them earlier in the same
// translation unit.
const Row kScreenGraph[] = {
    // name, route, action, where the player is afterwards, click sounds
    { "LoadingGivesWayToTheMenu", {}, [](FlowFixture& f) { f.waitForMenu(); }, "Menu", 0, true },
    { "MenuPlay", kAtMenu, tap(kMenuPlay), "LevelLayer", 1 },
    { "MenuShop", kAtMenu, tap(kMenuShop), "ShopLayer(0)", 1 },
    { "MenuLeaderboard", kAtMenu, tap(kMenuLeaderboard), "Menu+LeaderboardPanel", 1 },
    { "MenuLeaderboardClose", kAtMenuLeaderboard, tap(kPanelClose), "Menu", 1 },
    { "MenuMusicSwitch", kAtMenu, tap(kMenuMusic), "Menu", 1 },
    { "MenuSoundSwitch", kAtMenu, tap(kMenuSound), "Menu", 1 },
    { "MenuTestHandler", kAtMenu, openTestScreen(), "TestLayer", 0 },
    { "LevelTableUnlockedRow", kAtLevelTable, touchLevel(1), "GameScene(1)+TipsNode", 1 },
    { "LevelTableLockedRow", kAtLevelTable, touchLevel(2), "LevelLayer", 0 },
    { "LevelTableBackButtonDuringTheBounce", concat({ kAtLevelTable, { touchLevel(1, false) } }),
        tap(kTableBack), "Menu", 1 },
    { "LevelTableBackButton", kAtLevelTable, tap(kTableBack), "Menu", 1 },
    { "LevelTableShop", kAtLevelTable, tap(kTableShop), "ShopLayer(3)", 1 },
    { "MenuShopBackButton", kAtMenuShop, tap(kShopBack), "Menu", 1 },
    { "TableShopBackButton", kAtTableShop, tap(kShopBack), "LevelLayer", 1 },
    { "StartTipsEnd", kAtStartTips, frames(FlowFixture::kStartTipsFrames), "GameScene(1)", 0 },
    { "HudPauseButton", kInPlay, tap(kHudPause), "GameScene(1)+PauseLyer paused", 1 },
    { "HudEmptyProp", kRolledIn, tapEmptyProp(0), "GameScene(1)+ShopLayer(1)", 0 },
    { "HudShopBackButton", kInPlayShop, tap(kShopBack), "GameScene(1)", 1 },
    { "PauseResume", kPaused, tap(kPauseResume), "GameScene(1)", 1 },
    { "PauseReplay", kPaused, tap(kPauseReplay), "GameScene(1)+TipsNode", 1 },
    { "PauseLevelTable", kPaused, tap(kPauseLevels), "LevelLayer", 1 },
    { "PauseLeaderboard", kPaused, tap(kPauseLeaderboard), "GameScene(1)+PauseLyer+LeaderboardPanel paused", 1 },
    { "LosingShowsTheEndTips", kInPlay, lose(), "GameScene(1)+TipsNode", 0 },
    { "HudPauseButtonOnceLost", kLost, tap(kHudPause), "GameScene(1)+TipsNode", 0 },
    { "HudPauseButtonOnceWon", kWon, tap(kHudPause), "GameScene(1)", 0 },
    { "WinningShowsTheAwardCoinsFirst", kInPlay, win(), "GameScene(1)", 0 },
    { "FailReplay", kFailScreen, tapResultPanel(kResultReplay), "GameScene(1)+TipsNode", 1 },
    { "FailLevelTable", kFailScreen, tapResultPanel(kResultLevels), "LevelLayer", 1 },
    { "FailUpgrade", kFailScreen, tapResultPanel(kResultNextOrUpgrade), "GameScene(1)+FailLayer+ShopLayer(2)",
        1 },
    { "FailLeaderboard", kFailScreen, tapResultPanel(kResultLeaderboard), "GameScene(1)+FailLayer+LeaderboardPanel", 1 },
    { "FailShopBackButton", kFailShop, tap(kShopBack), "GameScene(1)+FailLayer", 1 },
    { "FailButtonsLiveAfterTheShop", concat({ kFailShop, { tap(kShopBack) } }), tapResultPanel(kResultReplay),
        "GameScene(1)+TipsNode", 1 },
    { "SuccessReplay", kSuccessScreen, tapResultPanel(kResultReplay), "GameScene(1)+TipsNode", 1 },
    { "SuccessNext", kSuccessScreen, tapResultPanel(kResultNextOrUpgrade), "GameScene(2)+TipsNode", 1 },
    { "SuccessNextOnLevel99", successScreenOf(99), tapResultPanel(kResultNextOrUpgrade),
        "GameScene(100)+TipsNode", 1 },
    { "SuccessNextOnLevel100", successScreenOf(100), tapResultPanel(kResultNextOrUpgrade), "Menu", 1 },
    { "SuccessLevelTable", kSuccessScreen, tapResultPanel(kResultLevels), "LevelLayer", 1 },
    { "SuccessLeaderboard", kSuccessScreen, tapResultPanel(kResultLeaderboard), "GameScene(1)+SuccessLayer+LeaderboardPanel", 1 },
    { "TestScreenBack", kAtTestScreen, tap(kTestBack), "Menu", 0 },
};

// The key acts on the topmost thing only: with the leaderboard over the pause screen it closes the
// leaderboard, and the game stays paused. Rows whose expected place equals their starting place
// assert that the key is ignored there, as in the shops opened from the menu, the level table and
// the fail screen; the shop opened in play does close. A click count of 1 marks the screens where
// the key sounds like a button.
const Row kBackKey[] = {
    // No frames after the key: the images may arrive in any frame, and then the menu
    // rightly takes over.
    { "Loading", {}, [](FlowFixture& f) { f.harness.pressBack(); }, "LoadingLayer", 0, true },
    { "Menu", kAtMenu, back(), "ended", 0 },
    { "MenuLeaderboard", kAtMenuLeaderboard, back(), "Menu", 0 },
    { "LevelTable", kAtLevelTable, back(), "Menu", 1 },
    { "LevelTableDuringTheBounce", concat({ kAtLevelTable, { touchLevel(1, false) } }), back(), "Menu", 1 },
    { "MenuShop", kAtMenuShop, back(), "ShopLayer(0)", 0 },
    { "TableShop", kAtTableShop, back(), "ShopLayer(3)", 0 },
    { "TestScreen", kAtTestScreen, back(), "TestLayer", 0 },
    { "StartTips", kAtStartTips, back(), "GameScene(1)+TipsNode+PauseLyer paused", 1 },
    { "InPlay", kInPlay, back(), "GameScene(1)+PauseLyer paused", 1 },
    { "Paused", kPaused, back(), "GameScene(1)", 0 },
    { "PausedLeaderboard", concat({ kPaused, { tap(kPauseLeaderboard) } }), back(), "GameScene(1)+PauseLyer paused",
        0 },
    { "InPlayShop", kInPlayShop, back(), "GameScene(1)", 1 },
    { "LostEndTips", kLost, back(), "GameScene(1)+TipsNode", 0 },
    { "WonAwardCoins", kWon, back(), "GameScene(1)", 0 },
    { "FailScreen", kFailScreen, back(), "GameScene(1)+FailLayer", 0 },
    { "FailShop", kFailShop, back(), "GameScene(1)+FailLayer+ShopLayer(2)", 0 },
    { "SuccessScreen", kSuccessScreen, back(), "GameScene(1)+SuccessLayer", 0 },
};

// Both suites share this fixture and its check; they differ only in the table they are fed. Each
// row gets a fresh fixture, so no row depends on where another one ended.
class ScreenGraph : public FlowFixture, public testing::WithParamInterface<Row> {
protected:
    // Goes to the start, walks the route, then measures the action alone.
    void check(const Row& row)
    {
        if (row.fromLoading) {
            launch();
        } else {
            arriveAtMenu();
        }
        // A fatal failure in a called function returns from that function only, so it has to be
        // asked for here before the route is played on a game that never started.
        ASSERT_FALSE(HasFatalFailure());
        run(row.route);
        ASSERT_FALSE(HasFatalFailure()) << "on the way to the row's screen";
        // Taken before the action, so a failure message shows both ends of the step, such as "from
        // LevelLayer".
        const std::string before = where();
        // Has to come after the route: kPaused alone taps the play button, a level row and the
        // pause button, and those clicks would otherwise be added to the action's.
        clearCounts();
        row.action(*this);
        // where() returns a std::string, so the text is compared and not the pointer. Being
        // non-fatal, this check still lets the click count below be reported.
        EXPECT_EQ(where(), row.expected) << "from " << before;
        EXPECT_EQ(clicks(), row.clicks) << "from " << before;
    }
};

using BackKey = ScreenGraph;

// Runs once for each row of kScreenGraph.
TEST_P(ScreenGraph, LeadsWhereItShould)
{
    check(GetParam());
}
// BackKey is an alias of the same class; its own suite name keeps the kBackKey rows separate in
// reports and filters.
TEST_P(BackKey, DoesWhatTheScreenSays)
{
    check(GetParam());
}

// The name becomes the last part of the test's full name, as in
// Flow/ScreenGraph.LeadsWhereItShould/MenuPlay. GoogleTest accepts only letters, digits and
// underscores here, and a name must be unique within its table; "MenuShop" may stand in both
// tables because the suites differ.
std::string rowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

// A row added to the table becomes a test of its own without further registration.
INSTANTIATE_TEST_SUITE_P(Flow, ScreenGraph, testing::ValuesIn(kScreenGraph), rowName);
INSTANTIATE_TEST_SUITE_P(Flow, BackKey, testing::ValuesIn(kBackKey), rowName);

} // namespace
