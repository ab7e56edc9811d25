/*
 * Takes the app from launch through the loading screen to the menu and the screens behind it, and
 * checks the handover, the cached images, the switches and the stored settings. Most tests call
 * launch() and then act by taps, the back key or a screen's own methods, and look at the result
 * through showing<T>(). After the back key they run a frame before checking, as the new screen or
 * the end may take effect only then.
 */
#include "HeadlessGame.h"
#include "progress/DDConfig.h"
#include "app/GameApp.h"
#include "common/GameRes.h"
#include "app/LevelLayer.h"
#include "app/LoadingLayer.h"
#include "app/Menu.h"
#include "app/TestLayer.h"

#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Scene.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"
#include "platform/core/UserDefault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace {

// The launch screens on the built resources, as a fresh install sees them.
class LaunchScreens : public testing::Test {
protected:
    // The screen is the running scene's first child; null when there is no scene or it is still
    // empty.
    plat::Node* screen() const
    {
        plat::Scene* scene = harness.director()->getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }
    // Compares the exact dynamic type, so a class derived from T does not match. The null test has
    // to come first, since typeid on a dereferenced null pointer throws.
    template <class T>
    bool showing() const
    {
        plat::Node* root = screen();
        return root && typeid(*root) == typeid(T);
    }
    // Runs frames until the menu is up (the images arrive from worker threads).
    void launch()
    {
        app.applicationDidFinishLaunching();
        // Waiting for the workers before each frame keeps the result from hanging on the speed of
        // their threads. The limit of 600 frames turns a menu that never comes into a failed check
        // instead of an endless loop.
        for (int i = 0; i < 600 && !showing<Menu>(); ++i) {
            plat::TextureCache::getInstance()->waitForWorkers();
            harness.runFrame();
        }
        ASSERT_TRUE(showing<Menu>());
    }

    // The order of these members matters: harness refers into game, so game is built first, and
    // app, declared last, is destroyed before both.
    HeadlessGame game { "launch" };
    plat::HeadlessHarness& harness = game.harness();
    GameApp app;
};

TEST_F(LaunchScreens, TheMenuComesOnceAfterTheLastImage)
{
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(showing<LoadingLayer>());
    auto* loading = static_cast<LoadingLayer*>(screen());
    // Holds the layer beyond the life of its scene, so that its count can still be read once the
    // menu has taken over.
    plat::RefPtr<LoadingLayer> keep(loading);
    plat::Scene* loadingScene = harness.director()->getRunningScene();
    EXPECT_NE(plat::TextureCache::getInstance()->textureForKey("images/menu_bg.jpg"), nullptr);

    launch();
    EXPECT_EQ(loading->getLoadedCount(), 105);
    plat::Scene* menuScene = harness.director()->getRunningScene();
    EXPECT_NE(menuScene, loadingScene);
    // A few more frames give a second replacement the chance to show itself.
    harness.runFrames(3);
    EXPECT_EQ(harness.director()->getRunningScene(), menuScene) << "replaced only once";
    // The key with the folder in it, present while the loading screen showed, is gone by now; the
    // menu's background is cached under "menu_bg.jpg".
    EXPECT_EQ(plat::TextureCache::getInstance()->textureForKey("images/menu_bg.jpg"), nullptr);
    EXPECT_NE(plat::TextureCache::getInstance()->textureForKey("ball_3.png"), nullptr);
}

TEST_F(LaunchScreens, TheMenuComesAfterTheLastOfAnyOrderOfCompletions)
{
    app.applicationDidFinishLaunching();
    auto* loading = static_cast<LoadingLayer*>(screen());
    plat::RefPtr<LoadingLayer> keep(loading);
    // Drop the cache's own completions, then deliver 105 in a shuffled order, a few
    // of them failures (no texture).
    plat::TextureCache::destroyInstance();
    std::vector<int> order(105);
    for (int i = 0; i < 105; ++i) {
        order[i] = i;
    }
    // Shuffles from the end: each index i swaps with one of 0 to i, so every number from 0 to 104
    // stays in the list exactly once. The fixed seed repeats the same order on each run.
    srand48(11);
    for (int i = 104; i > 0; --i) {
        std::swap(order[i], order[lrand48() % (i + 1)]);
    }
    plat::RefPtr<plat::Texture2D> texture(new plat::Texture2D(2, 2, nullptr, &harness.renderer()));
    // Gives up the reference from new, which leaves the RefPtr as the owner.
    texture->release();
    for (int i = 0; i < 105; ++i) {
        // Checked before each delivery: with i at 104 the loading screen must still stand after
        // 104 completions, so only the 105th may bring the menu.
        ASSERT_TRUE(showing<LoadingLayer>()) << "the menu came early, after " << i;
        // The multiples of 7 from 0 to 98 arrive as failures, 15 of the 105.
        loading->imageLoadedCallback(order[i] % 7 == 0 ? nullptr : texture.get());
    }
    // No frame runs between the last completion and this check, so the callback itself must put
    // the menu in place.
    EXPECT_TRUE(showing<Menu>());
    plat::Scene* menuScene = harness.director()->getRunningScene();
    harness.runFrames(3);
    EXPECT_EQ(harness.director()->getRunningScene(), menuScene) << "replaced only once";
}

TEST_F(LaunchScreens, MissingImagesStillCount)
{
    // A resource folder with none of the images: every load fails, and still the menu comes.
    std::string empty = plat::FileUtils::getInstance()->getWritablePath() + "empty-res/";
    ASSERT_TRUE(plat::FileUtils::createDirectories(empty));
    // Has to come before launch(), which starts the loads.
    plat::FileUtils::getInstance()->setResourceRoot(empty);
    launch();
    // The log proves that the loads did fail and that no image was found elsewhere under this
    // name.
    EXPECT_TRUE(plat::logCaptured("ball_1.png"));
}

TEST_F(LaunchScreens, AChineseDeviceAsksForTheChineseImages)
{
    // The list follows the language set here, so this call comes before imageNames(); no launch is
    // needed.
    GameRes::InitGameRes(plat::LanguageType::Chinese);
    std::vector<std::string> names = LoadingLayer::imageNames();
    ASSERT_EQ(names.size(), 105u);
    EXPECT_NE(std::find(names.begin(), names.end(), "images/zh/combo.png"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "images/en/combo.png"), names.end());
    // rfind() with position 0 can match only at the start, so this counts the names that begin
    // with the Chinese folder.
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind("images/zh/", 0) == 0; }), 10);
    EXPECT_EQ(names.front(), "battery.png");
    EXPECT_EQ(names.back(), "buy_coin.png");
}

TEST_F(LaunchScreens, TheMenuPlaysMusicOnlyWhenItIsSwitchedOn)
{
    // Set before launch(), because the menu decides about its music as it comes up.
    plat::UserDefault::getInstance()->setBoolForKey("kPerference_music", false);
    launch();
    EXPECT_FALSE(harness.audio().isMusicPlaying());
    EXPECT_EQ(harness.audio().count("playMusic"), 0u);

    // The music switch at (240, 130) shows off; a touch turns music on.
    harness.tap({ 240, 130 });
    EXPECT_TRUE(DDConfig::shareConfig()->getMusic());
    EXPECT_TRUE(harness.audio().isMusicPlaying());
    EXPECT_NE(harness.audio().currentMusic().find("sounds/bgMusic.mp3"), std::string::npos);

    // To the level table and back: the music goes on, not restarted.
    harness.tap({ 240, 490 });
    ASSERT_TRUE(showing<LevelLayer>());
    harness.pressBack();
    harness.runFrame();
    ASSERT_TRUE(showing<Menu>());
    // The count runs from launch, so the single start is the one made by the switch.
    EXPECT_EQ(harness.audio().count("playMusic"), 1u);
}

TEST_F(LaunchScreens, SwitchingSoundOffClicksAndSwitchingItOnIsSilent)
{
    launch();
    // Forgets what the launch played, so the counts below start from zero.
    harness.audio().clear();
    harness.tap({ 360, 130 });
    EXPECT_FALSE(DDConfig::shareConfig()->getSound());
    EXPECT_EQ(harness.audio().count("playEffect"), 1u);
    harness.tap({ 360, 130 });
    EXPECT_TRUE(DDConfig::shareConfig()->getSound());
    // The log was not cleared between the taps: a count still at 1 means the second tap added no
    // click.
    EXPECT_EQ(harness.audio().count("playEffect"), 1u);
}

TEST_F(LaunchScreens, TheAimGuideSwitchIsAPreferenceKeptOnLeaving)
{
    launch();
    EXPECT_TRUE(DDConfig::shareConfig()->getAimGuide()) << "on for a new player";
    // Across from the shop at (60, 784).
    harness.tap({ 60, 784 });
    EXPECT_FALSE(DDConfig::shareConfig()->getAimGuide());
    harness.pressBack();
    harness.runFrame();
    // With true as the fallback, false can only come from a stored value.
    EXPECT_FALSE(plat::UserDefault::getInstance()->getBoolForKey("kPerference_aim_guide", true));
    // Drops the shared config, so the next shareConfig() has to build itself from the stored
    // settings.
    DDConfig::purgeConfig();
    EXPECT_FALSE(DDConfig::shareConfig()->getAimGuide()) << "read back at the next start";
}

TEST_F(LaunchScreens, BackOnTheMenuSavesAndEnds)
{
    launch();
    DDConfig::shareConfig()->setCoinNum(777);
    harness.pressBack();
    harness.runFrame();
    EXPECT_TRUE(harness.director()->isEnding());
    // The coins were set through DDConfig; reading them from UserDefault shows that they had
    // reached the settings by the time the game ended.
    EXPECT_EQ(plat::UserDefault::getInstance()->getIntegerForKey("kPerference_coin", 0), 777);
}

TEST_F(LaunchScreens, TheMenuDropsItsImagesWhenItLeaves)
{
    launch();
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    // Present before the menu leaves, so its absence below means it was dropped, not that it was
    // never loaded.
    EXPECT_NE(cache->textureForKey("menu_bg.jpg"), nullptr);
    static_cast<Menu*>(screen())->testBtnClicked();
    ASSERT_TRUE(showing<TestLayer>());
    for (const char* name : { "menu_bg.jpg", "rank_btn.png", "sound_enable.png", "sound_disable.png",
             "images/en/play_btn.png", "music_enable.png", "music_disable.png", "shop_btn.png" }) {
        EXPECT_EQ(cache->textureForKey(name), nullptr) << name;
    }
}

// The trail climbs 5 points a frame. Its last sprite is at 850 after 197 frames, just inside the
// canvas height of 854, and at 855 after one more, where the movement ends.
TEST_F(LaunchScreens, TheTestScreensTrailStopsAboveTheCanvas)
{
    launch();
    static_cast<Menu*>(screen())->testBtnClicked();
    auto* test = static_cast<TestLayer*>(screen());
    const std::vector<plat::Sprite*>& trail = test->getTrail();
    ASSERT_EQ(trail.size(), 10u);
    EXPECT_EQ(trail[9]->getOpacity(), 25);
    harness.runFrames(197);
    EXPECT_FLOAT_EQ(trail[0]->getPosition().y - trail[9]->getPosition().y, 135);
    EXPECT_FLOAT_EQ(trail[9]->getPosition().y, 850);
    harness.runFrame();
    EXPECT_FLOAT_EQ(trail[9]->getPosition().y, 855);
    // Five more frames at the same speed would have brought it to 880.
    harness.runFrames(5);
    EXPECT_FLOAT_EQ(trail[9]->getPosition().y, 855) << "the update has stopped";

    // Its back button leads to the menu.
    harness.tap({ 50, 50 });
    harness.runFrames(10);
    EXPECT_TRUE(showing<Menu>());
}

} // namespace
