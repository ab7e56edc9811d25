/*
 * Stands up a headless game on fake images and test-written levels, and tears it down again. The
 * image table feeds both the resource folder and, filtered, the texture cache. Starting a level
 * writes its JSON, builds a scene from it and runs that scene on the game's director. The game
 * owns the harness that the fixture only points to, so setup creates it first and teardown lets go
 * of it last. Result screens are swapped for a one-button layer, and the fixture counts the
 * requests for them.
 */
#include "GameplayFixture.h"
#include "PlayImages.h"

#include "ui/TransparentButton.h"

#include "platform/core/TextureCache.h"

#include <iterator>

namespace {

// The images of play and those of the HUD, the tips, the pause screen and the in-game
// shop; the sizes the screens' layout relies on, the rest plausible.
std::vector<HeadlessGame::Image> fakeImages()
{
    std::vector<HeadlessGame::Image> images = playImages();
    const HeadlessGame::Image screens[] = {
        { "score_back.png", 90, 32 },
        { "score_icon.png", 40, 40 },
        { "info_level.png", 160, 36 },
        { "game_progress.png", 12, 25 },
        { "info_level_cap.png", 46, 50 },
        { "time_icon.png", 46, 50 },
        { "info_number.png", 338, 30 },
        { "level_info_number.png", 456, 50 },
        { "pause.png", 50, 50 },
        { "prop_cap.png", 480, 72 },
        { "cd.png", 50, 50 },
        { "tip_left.png", 147, 180 },
        { "tips_mid.png", 3, 180 },
        { "tip_right.png", 147, 180 },
        { "btn_resume.png", 100, 100 },
        { "btn_replay.png", 100, 100 },
        { "btn_level.png", 100, 100 },
        { "rank_btn.png", 80, 80 },
        // The panels the game draws over a screen.
        { "panel_bg.png", 440, 600 },
        { "panel_close.png", 52, 52 },
        { "task_complete.png", 36, 36 },
        // The in-game shop.
        { "shop_bg.png", 240, 427 },
        { "tab_place_holder.png", 141, 60 },
        { "level_back.png", 60, 60 },
        { "shop_coin_btn.png", 50, 50 },
        { "shop_itembg.png", 380, 117 },
        { "update_item_bg.png", 380, 118 },
        { "buy.png", 100, 50 },
        { "update_percent.png", 37, 20 },
        { "upgrade_effect.png", 150, 100 },
    };
    images.insert(images.end(), std::begin(screens), std::end(screens));
    for (const char* prop : { "back_prop.png", "pause_prop.png", "magic_prop.png", "lightning_prop.png",
             "fog_prop.png", "fire_prop.png" }) {
        images.push_back({ prop, 50, 50 });
    }
    for (const char* language : { "en/", "zh/" }) {
        // A std::string, so that the test below compares text rather than pointers and the names
        // can be joined with +.
        const std::string dir = language;
        // The Chinese words are pictures as wide as their ink.
        const bool chinese = dir == "zh/";
        images.push_back({ dir + "word_survive.png", chinese ? 72 : 140, 44 });
        images.push_back({ dir + "word_second.png", chinese ? 40 : 124, 44 });
        images.push_back({ dir + "word_get.png", chinese ? 72 : 70, 44 });
        images.push_back({ dir + "word_points.png", chinese ? 40 : 108, 44 });
        images.push_back({ dir + "word_collect.png", chinese ? 72 : 135, 44 });
        images.push_back({ dir + "word_jewels.png", chinese ? 72 : 122, 44 });
        images.push_back({ dir + "word_jewel.png", chinese ? 72 : 122, 44 });
        // From here on both languages share one size for each picture.
        images.push_back({ dir + "word_well_done.png", 261, 50 });
        images.push_back({ dir + "word_level_fail.png", 248, 50 });
        images.push_back({ dir + "pausebg.png", 428, 300 });
        for (const char* tab : { "buy_tab.png", "update_tab.png", "more_tab.png" }) {
            images.push_back({ dir + tab, 423, 60 });
        }
        images.push_back({ dir + "shop_own.png", 60, 22 });
    }
    return images;
}

// Builds a JSON array of `count` points on a level line, with a comma before each point but the
// first. Three points from x 20 at spacing 40 give x 20, 60 and 100; a count of 0 gives "[]".
std::string straightPath(int count, float x0, float y, float spacing)
{
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        text += (i ? ", " : "") + std::string("{\"x\": ")
            + std::to_string(x0 + spacing * static_cast<float>(i)) + ", \"y\": " + std::to_string(y) + "}";
    }
    return text + "]";
}

} // namespace

void GameplayFixture::SetUp()
{
    mGame = std::make_unique<HeadlessGame>("gameplay-resources", fakeImages(),
        std::vector<std::string> { "combo_1", "combo_2", "combo_3", "combo_4", "combo_5", "clicksound",
            "pathhint", "rolling", "collision", "blast", "suc_boom", "back", "ice", "prop_appear", "shoot",
            "lighting", "fire", "fire_destory" });
    mHarness = &mGame->harness();
    mResourceDir = mGame->resourceDir();
    // What the loading screen keeps cached for the whole run.
    std::vector<HeadlessGame::Image> cached;
    // Leaves out names with a folder in them and those starting with "word_" or "tip": rfind with
    // position 0 can match only at the start. So "tips_mid.png" is skipped, while "time_icon.png"
    // stays.
    for (const HeadlessGame::Image& image : fakeImages()) {
        if (image.name.find('/') == std::string::npos && image.name.rfind("word_", 0) != 0
            && image.name.rfind("tip", 0) != 0) {
            cached.push_back(image);
        }
    }
    mGame->cacheImages(cached);

    // The counters go up before the screen is built, so a request counts even if create() returns
    // null.
    GameScene::resultScreens().success = [this]() -> plat::Layer* {
        ++mSuccessScreens;
        return FakeResultScreen::create();
    };
    GameScene::resultScreens().fail = [this]() -> plat::Layer* {
        ++mFailScreens;
        return FakeResultScreen::create();
    };
}

// The plain pointers are cleared before the game goes. The check has to follow the reset, since it
// is about what remains once the game is destroyed.
void GameplayFixture::TearDown()
{
    mScene = nullptr;
    mHarness = nullptr;
    mGame.reset();
    EXPECT_EQ(GameScene::mGameScene, nullptr) << "a destroyed game scene is still reachable";
}

// The path length is rounded down to whole steps of 40: 440 gives 440 / 40 + 1 = 12 points, x 20
// to 460, and 450 gives the same 12. `goals` is pasted in unquoted, so it must be a complete JSON
// value; an empty string would break the file.
void GameplayFixture::writeLevel(int level, const std::string& goals, int rollIn, int supply, int pathLength)
{
    const std::string json = R"({
        "gametype": 0,
        "batterys": [{"x": 240, "y": 150, "zorder": 10, "pic_name": "battery.png", "rotation": 0}],
        "points": [)"
        + straightPath(pathLength / 40 + 1, 20, 500, 40) + R"(],
        "startzorders": [{"zorder": 4}],
        "init_ball_count": )"
        + std::to_string(rollIn) + R"(,
        "total_ball_count": )"
        + std::to_string(supply) + R"(,
        "task": )"
        + goals + "}";
    mGame->writeLevel(level, json);
}

// The level file is written before the scene for it is created. If creation fails, nothing is run
// and null comes back, so callers should check the result.
GameScene* GameplayFixture::startLevel(
    int level, const std::string& goals, int rollIn, int supply, int pathLength)
{
    writeLevel(level, goals, rollIn, supply, pathLength);
    mScene = GameScene::create(level);
    if (mScene) {
        mGame->runWithScene(mScene);
    }
    return mScene;
}

int GameplayFixture::soundsPlayed(const std::string& file) const
{
    int n = 0;
    for (const std::string& line : effectsPlayed()) {
        n += line == file ? 1 : 0;
    }
    return n;
}

std::vector<std::string> GameplayFixture::effectsPlayed() const
{
    return mGame->effectsPlayed();
}

// Looks at direct children only, not deeper ones, and keeps their order in the parent. `parent`
// must not be null.
std::vector<plat::Node*> GameplayFixture::childrenAt(plat::Node* parent, int zOrder) const
{
    std::vector<plat::Node*> out;
    for (plat::Node* child : parent->getChildren()) {
        if (child->getZOrder() == zOrder) {
            out.push_back(child);
        }
    }
    return out;
}

// The object is autoreleased only after init() succeeds, which leaves the failing path free to
// delete it directly.
FakeResultScreen* FakeResultScreen::create()
{
    auto* screen = new FakeResultScreen();
    if (screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

// The button's picture is in the fake image table and passes the cache filter in SetUp. Its
// position comes from public constants, so a test can tap it at (240, 300).
bool FakeResultScreen::init()
{
    if (!Layer::init()) {
        return false;
    }
    TransparentButton* button = TransparentButton::createTransparentButton(
        plat::TextureCache::getInstance()->addImage("btn_replay.png"), 147);
    button->setPosition(kButtonX, kButtonY);
    button->setOnClickListener(this, &FakeResultScreen::buttonClicked);
    addChild(button);
    return true;
}
