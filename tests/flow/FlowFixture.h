#pragma once

// The app as a player meets it on a first launch: the built resources, the desktop's own
// services (the prepared records copied in, so level 1 is open), a fresh preference
// store, and the loading screen run by GameApp. Moves are what a player does; after
// each the fixture lets the frames run that a button's pulse or a row's bounce needs.

#include "HeadlessGame.h"
#include "app/GameApp.h"

#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/Geometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class FlowFixture;
using Move = std::function<void(FlowFixture&)>;
using Route = std::vector<Move>;

class FlowFixture : public testing::Test {
public:
    // A button pulses and a level row bounces out and back (0.4 s) before they act.
    static constexpr int kSettleFrames = 30;
    // The start tips fall, stay and leave in 2.8 s.
    static constexpr int kStartTipsFrames = 170;

    void SetUp() override;

    // The app's launch, and the frames until the loading screen gives way.
    void launch();
    void waitForMenu();
    void arriveAtMenu()
    {
        launch();
        waitForMenu();
    }
    void run(const Route& route);

    // Where the player is, as "Screen", "ShopLayer(origin)" or "GameScene(level)",
    // followed by "+Overlay" for each overlay over a level in z-order (the tips, the
    // result screens, the pause screen, "ShopLayer(origin)", a panel the game drew) or
    // over another screen (a panel), " paused" while the
    // director stands still, and "ended" once the app is ending.
    std::string where() const;

    int clicks();
    void clearCounts();

    HeadlessGame game { "flow" };
    plat::HeadlessHarness& harness = game.harness();
    GameApp app;
};

// What a player does, as moves for a route or a row of a table.
namespace moves {
Move tap(plat::Point at);
Move back();
Move frames(int count);
// The row of an unlocked level in the level table, as it stands; `settle` false leaves
// the row bouncing.
Move touchLevel(int level, bool settle = true);
// Frames until the chains have rolled in and the props can be used.
Move untilPropsUsable();
// The HUD's button of `prop` with the player's stock of it used up.
Move tapEmptyProp(int prop);
// The player does nothing until the chain reaches its end point.
Move loseByWaiting();
// The level is lost or won as the playfield's end tests decide it.
Move lose();
Move win();
// Frames until the result screen has dropped in with its buttons.
Move untilResultScreen();
// A button of the result screen, at its place on the screen's panel.
Move tapResultPanel(plat::Point onPanel);
// A handler the menu binds to no button.
Move openTestScreen();
// A new game scene for `level` replaces the running scene, as a touched row does; for
// the levels a first launch has not opened.
Move startLevel(int level);

Route concat(std::initializer_list<Route> parts);
} // namespace moves

// Places of the buttons, in design points.
namespace places {
constexpr plat::Point kMenuPlay { 240, 490 };
constexpr plat::Point kMenuLeaderboard { 120, 130 };
constexpr plat::Point kMenuMusic { 240, 130 };
constexpr plat::Point kMenuSound { 360, 130 };
constexpr plat::Point kMenuShop { 420, 784 };
constexpr plat::Point kTableBack { 38, 819 };
constexpr plat::Point kTableShop { 438, 819 };
constexpr plat::Point kShopBack { 50, 812 };
constexpr plat::Point kTestBack { 50, 50 };
// The close button of a panel the game draws (440 × 600, centred).
constexpr plat::Point kPanelClose { 426, 693 };
constexpr plat::Point kHudPause { 450, 822 };
// The pause panel, 428 × 300, centred at (240, 427).
constexpr plat::Point kPauseResume { 240, 453 };
constexpr plat::Point kPauseReplay { 356, 387 };
constexpr plat::Point kPauseLevels { 124, 386 };
constexpr plat::Point kPauseLeaderboard { 240, 347 };
// On the panel of either result screen.
constexpr plat::Point kResultLevels { 62, 27 };
constexpr plat::Point kResultReplay { 150, 7 };
constexpr plat::Point kResultLeaderboard { 247, 7 };
constexpr plat::Point kResultNextOrUpgrade { 337, 27 };
} // namespace places
