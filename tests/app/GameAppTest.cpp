/*
 * Starts the app on a headless director and reads the results back from the director and the
 * shared singletons: the fit for several window shapes, what launch sets up, the router before and
 * after it, and the trip to the background and back. The tests that launch build a HeadlessGame of
 * their own before the GameApp.
 */
#include "HeadlessGame.h"
#include "progress/DDConfig.h"
#include "app/GameApp.h"
#include "common/GameRes.h"
#include "app/LoadingLayer.h"
#include "app/Screens.h"
#include "common/ScreenNavigator.h"

#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/UserDefault.h"

#include <gtest/gtest.h>

namespace {

// The narrow shapes are stretched to fill the window and the wider ones keep their proportions:
// 720 / 1280 is 0.5625 and gets ExactFit, 768 / 1024 is 0.75 and gets ShowAll. The design size
// stays 480 x 854 under both.
TEST(GameApp, TheFitFollowsTheWindowShape)
{
    struct Case {
        float width, height;
        plat::ResolutionPolicy policy;
    };
    const Case cases[] = {
        { 720, 1280, plat::ResolutionPolicy::ExactFit },
        { 480, 854, plat::ResolutionPolicy::ExactFit },
        { 768, 1024, plat::ResolutionPolicy::ShowAll },
        // 0.68 in single precision is a hair above 0.68 in double.
        { 680, 1000, plat::ResolutionPolicy::ShowAll },
        { 1920, 1080, plat::ResolutionPolicy::ShowAll },
    };
    plat::HeadlessHarness harness;
    // One director takes the shapes in turn, so each fit must replace the one before it.
    for (const Case& c : cases) {
        harness.director()->setFrameSize(c.width, c.height);
        GameApp::applyDesignFit(harness.director());
        EXPECT_EQ(harness.director()->getResolutionPolicy(), c.policy) << c.width << " x " << c.height;
        EXPECT_EQ(harness.director()->getWinSize().width, 480);
        EXPECT_EQ(harness.director()->getWinSize().height, 854);
    }
}

TEST(GameApp, LaunchSetsUpTheCanvasPathsAndLanguage)
{
    HeadlessGame game("app-launch");
    plat::HeadlessHarness& harness = game.harness();
    // These values differ from the ones expected below, so the checks show that launch changed
    // them: the interval goes from 1/30 to 1/60 and the stats are switched off.
    plat::FileUtils::getInstance()->setSearchPaths({ "extra" });
    harness.director()->setDeviceLanguage(plat::LanguageType::Chinese);
    harness.director()->setAnimationInterval(1.0 / 30);
    harness.director()->setDisplayStats(true);
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    // Launch adds its folder behind a path that was already set and keeps that one first.
    std::vector<std::string> expected { "extra/", "images/" };
    EXPECT_EQ(plat::FileUtils::getInstance()->getSearchPaths(), expected);
    EXPECT_STREQ(IMG_combo, "images/zh/combo.png");
    EXPECT_DOUBLE_EQ(harness.director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(harness.director()->isDisplayStats());
    // No frame has run since launch, so the loading scene must be in place when
    // applicationDidFinishLaunching() returns.
    plat::Scene* first = harness.director()->getRunningScene();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<LoadingLayer*>(first->getChildren().front()), nullptr) << "launch opens the loading screen";
}

TEST(GameApp, LaunchInstallsTheScreensRouterBeforeWhichNoWayLeadsAnywhere)
{
    HeadlessGame game("app-router");
    plat::HeadlessHarness& harness = game.harness();
    // The current router is shared by the whole process, so one left by an earlier test has to be
    // taken out first.
    ScreenNavigator::setCurrent(nullptr);
    plat::Scene* standing = plat::Scene::create();
    harness.director()->runWithScene(standing);
    harness.runFrame();
    // Cleared so that the line looked for below can only come from the calls that follow.
    plat::clearCapturedLogLines();
    screens().show(screens().menu());
    screens().replayLevel();
    EXPECT_FALSE(screens().openUpgradeShop(nullptr));
    EXPECT_TRUE(screens().menuImages().empty());
    // A scene change that was merely queued would take effect in this frame and fail the next
    // check.
    harness.runFrame();
    EXPECT_EQ(harness.director()->getRunningScene(), standing) << "the player stays where they were";
    EXPECT_TRUE(plat::logCaptured("no screen router installed: the screen stays"));

    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(&ScreenNavigator::current(), &Screens::router());
    EXPECT_FALSE(screens().menuImages().empty());
}

TEST(GameApp, TheBackgroundStopsTheLoopAndSavesTheSettings)
{
    HeadlessGame game("app-bg");
    plat::HeadlessHarness& harness = game.harness();
    GameApp app;
    app.applicationDidFinishLaunching();
    DDConfig::shareConfig()->setCoinNum(321);

    app.applicationDidEnterBackground();
    EXPECT_FALSE(harness.director()->isAnimating());
    // The fallback of 0 differs from 321, so a coin key that was never written fails here.
    EXPECT_EQ(plat::UserDefault::getInstance()->getIntegerForKey("kPerference_coin", 0), 321);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(harness.director()->isAnimating());
}

} // namespace
