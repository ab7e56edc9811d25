// The success and failure screens over a level in play, headless, with the player's
// records in a real database file: the payout and what reaches the store at once, the
// stars, the record and the unlock, the jewel flights into the coin counter, the
// failure report's goal rows, and the shop laid over the failure screen.

#include "records/DBUtil.h"
#include "progress/DDConfig.h"
#include "play/FailLayer.h"
#include "ui/InfoPanel.h"
#include "play/LeaderboardPanel.h"
#include "FakeImage.h"
#include "GameDump.h"
#include "GameplayFixture.h"
#include "play/InfoLayer.h"
#include "records/LevelItem.h"
#include "app/LevelLayer.h"
#include "app/Menu.h"
#include "chain/ShadowSprite.h"
#include "shop/ShopLayer.h"
#include "play/SuccessLayer.h"
#include "shop/TabBar.h"

#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/JavaCallRegistry.h"
#include "platform/core/LabelAtlas.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TextureCache.h"
#include "platform/core/TouchDispatcher.h"
#include "platform/core/UserDefault.h"

#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ten jewels of kind 4. The goal need not be met for a success screen here, because win() calls
// the callback directly. The kinds follow the colours given to processJewels as 4 shifted left by
// the colour: 0 counts for 4, 1 for 8, 2 for 16 and 3 for 32.
constexpr const char* kRedGoal = R"({"4": 10})";

// The assert leaves this function and not its caller, so a failed statement marks the test as
// failed while the caller goes on to its next one.
void exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << error;
}

// One row for makeRecords. A best of 0 is a level that is open but not yet won.
struct Record {
    int level;
    int best;
    int stars;
};

// Runs the real result screens on placeholder images and a records file of its own, with a Java
// method that notes submitted totals. A test puts in records with makeRecords, sets up an outcome
// with playLevel, brings up a screen with win or lose, and reads the file back with storedRecords.
class ResultScreens : public GameplayFixture {
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        // The real screens, not the gameplay tests' stand-ins.
        GameScene::resultScreens() = GameScene::ResultScreens {};
        struct Image {
            const char* name;
            int width;
            int height;
        };
        const Image images[] = {
            { "en/success_bg.png", 400, 446 },
            { "zh/success_bg.png", 400, 446 },
            { "en/fail_bg.png", 400, 500 },
            { "zh/fail_bg.png", 400, 500 },
            { "success_number.png", 340, 40 },
            { "gray_star.png", 90, 86 },
            { "award_star.png", 90, 86 },
            { "btn_next.png", 100, 100 },
            { "upgrade_btn.png", 80, 80 },
            { "task_complete.png", 36, 36 },
            { "task_fail.png", 36, 36 },
        };
        for (const Image& image : images) {
            // The sizes in the table are doubled in the file, so the 400 × 446 background is
            // written as 800 × 892 pixels.
            writeFakePng(mResourceDir + "images/" + image.name, image.width * 2, image.height * 2);
        }
        for (const char* sound : { "star_bomb", "award_coin" }) {
            std::ofstream(mResourceDir + "sounds/" + sound + ".mp3", std::ios::binary) << "ID3";
        }
        // The order matters: a connection left open could still be on an earlier file, and a
        // database left by an aborted run would bring its old rows into this test.
        DBUtil::closeDB();
        mDbPath = plat::FileUtils::getInstance()->getWritablePath() + "results-records.sqlite";
        std::remove(mDbPath.c_str());
        DBUtil::setSqliteFullPath(mDbPath);
        plat::JavaCallRegistry::getInstance()->registerStaticMethod("org/glimmora/app/GlimmoraActivity",
            "submitScore", "(II)V",
            [this](plat::JavaCallRegistry&, const std::vector<plat::JavaValue>& args) {
                // Notes the first argument, the total, and passes over the second. The lambda
                // holds the fixture's address, so TearDown has to unregister it before the fixture
                // goes.
                mSubmitted.push_back(static_cast<int>(args.at(0).integer));
                return plat::JavaValue {};
            });
    }

    void TearDown() override
    {
        plat::JavaCallRegistry::getInstance()->unregisterAll();
        // Closed before the file is removed, so no connection is left on a deleted database.
        DBUtil::closeDB();
        std::remove(mDbPath.c_str());
        GameplayFixture::TearDown();
    }

    // Writes the table through a connection of its own and closes it, so the game later opens a
    // finished file. Every row gets one goal of kind 4 with the value 10, the same as kRedGoal,
    // whatever goals the level is then played with.
    void makeRecords(const std::vector<Record>& records)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(mDbPath.c_str(), &db), SQLITE_OK);
        exec(db, LevelItem::kCreateTable);
        for (const Record& r : records) {
            exec(db,
                "insert into velk "
                "(level,bestScore,starCount,taskCount,taskIndex1,taskValue1,taskIndex2,taskValue2)"
                " values ("
                    + std::to_string(r.level) + "," + std::to_string(r.best) + "," + std::to_string(r.stars)
                    + ",1,4,10,0,0)");
        }
        sqlite3_close(db);
    }

    // Reads what is in the file, in level order, and closes the connection again. The rows are
    // copied out because the objects that own them end with the function.
    std::vector<LevelItem> storedRecords()
    {
        std::vector<LevelItem> out;
        EXPECT_TRUE(DBUtil::openSqlite());
        std::vector<std::unique_ptr<LevelItem>> rows;
        DBUtil::getDataInfo("select * from velk order by level;", rows);
        for (const auto& row : rows) {
            out.push_back(*row);
        }
        DBUtil::closeDB();
        return out;
    }

    // The level won (or lost) with this play, its end tips run out and the screen up.
    GameScene* playLevel(int level, const std::string& goals, int score, const std::vector<int>& jewelColours,
        int awardCoins = 0)
    {
        // The level is not played through. Its file is written, the scene is created from it, and
        // score, jewels and coins are then put in by hand, so a result screen can be brought up
        // straight afterwards without running the start or end tips.
        writeLevel(level, goals);
        GameScene* scene = GameScene::create(level);
        if (!scene) {
            return nullptr;
        }
        plat::Director* director = plat::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        runFrames(1);
        mScene = scene;
        scene->setScore(score);
        for (int colour : jewelColours) {
            scene->processJewels(colour, { 240, 500 });
        }
        scene->setAwardCoin(awardCoins);
        return scene;
    }

    SuccessLayer* win(GameScene* scene)
    {
        // Calls directly what would follow the end tips, so the screen is there at once. The
        // result is null when no success screen was added.
        scene->showSuccessLayerCallback();
        return childrenOf<SuccessLayer>(scene).empty() ? nullptr : childrenOf<SuccessLayer>(scene).front();
    }

    // As the failure sequence leaves it: nothing but the new screen hears touches.
    FailLayer* lose(GameScene* scene)
    {
        plat::TouchDispatcher::getInstance()->removeAllDelegates();
        scene->showFailCallback();
        return dynamic_cast<FailLayer*>(scene->getChildByTag(GameScene::kFailLayerTag));
    }

    static std::string coinCounter(SuccessLayer* screen)
    {
        auto* label = dynamic_cast<plat::LabelAtlas*>(
            screen->getBackground()->getChildByTag(SuccessLayer::kCoinLabelTag));
        // A text that no counter shows, so a label that is not there fails the comparison readably
        // instead of ending the run on a null pointer.
        return label ? label->getString() : "(none)";
    }

    // A point on the panel in screen space (the panel has landed).
    static plat::Point onPanel(plat::Node* panel, plat::Point at)
    {
        // The panel's lower left corner, found by taking the anchor's share of the size off the
        // position: a panel 400 wide at x 240 with an anchor of 0.5 would begin at 240 - 200 = 40.
        // The panel's scale is left out.
        const plat::Point origin = panel->getPosition()
            - plat::Point(panel->getContentSize().width * panel->getAnchorPoint().x,
                panel->getContentSize().height * panel->getAnchorPoint().y);
        return origin + at;
    }

    // Counts the requests by their log text, over whatever has been captured since the last
    // clearing. A test has to clear the log first, and a change to that message has to be made
    // here too.
    int interstitialRequests() const
    {
        int n = 0;
        for (const plat::LogLine& line : plat::capturedLogLines()) {
            n += line.text.find("interstitial advertisement asked for") != std::string::npos ? 1 : 0;
        }
        return n;
    }

    std::string mDbPath;
    std::vector<int> mSubmitted;
};

// The cases fit a sum: one star for the score, which takes 5000 below level 10 and 10000 from
// there on, and one star from 5 jewels or two from 10. Level 5 with 4999 points and 12 jewels gets
// 0 + 2; level 12 with 10000 points and 10 jewels gets 1 + 2.
TEST(ResultRules, StarsComeFromTheScoreAndTheJewels)
{
    struct Case {
        int level;
        int score;
        int jewels;
        int stars;
    };
    const Case cases[] = {
        { 5, 6200, 3, 1 },
        { 5, 4999, 12, 2 },
        { 12, 9999, 5, 1 },
        { 12, 10000, 10, 3 },
        { 9, 5000, 4, 1 },
        { 10, 5000, 9, 1 },
        { 10, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SuccessLayer::computeStars(c.level, c.score, c.jewels), c.stars)
            << "level " << c.level << ", " << c.score << " points, " << c.jewels << " jewels";
    }
    // Two coins a jewel on top of the coins from the level: 10 + 6 × 2 = 22.
    EXPECT_EQ(SuccessLayer::computeCoins(10, 6), 22);
}

TEST_F(ResultScreens, CoinsArePaidAndStoredAtOnceAndTheCounterCatchesUpAsTheJewelsLand)
{
    makeRecords({ { 1, 0, 0 }, { 2, 0, 0 }, { 3, 0, 0 } });
    DDConfig* config = DDConfig::shareConfig();
    const int before = config->getCoinNum();
    GameScene* scene = playLevel(3, kRedGoal, 1000, { 0, 0, 0, 0, 3, 3 }, 10);
    ASSERT_NE(scene, nullptr);
    SuccessLayer* screen = win(scene);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getZOrder(), GameScene::kSuccessLayerZ);

    EXPECT_EQ(config->getCoinNum(), before + 22);
    // Reads the preference itself beside the config's own number; a result of -1 would mean that
    // the key had not been written.
    EXPECT_EQ(plat::UserDefault::getInstance()->getIntegerForKey("kPerference_coin", -1), before + 22);
    EXPECT_EQ(coinCounter(screen), "10");

    // Red leaves after 0.7 s and green 0.3 s later; each flight takes 0.8 s.
    runFrames(85);
    // At 60 frames a second the red jewels land at 0.7 + 0.8 = 1.5 s, frame 90, and the green ones
    // at 1.8 s, frame 108. The checks at frames 85, 95, 104 and 114 lie on both sides of these:
    // 10, then 10 + 4 × 2 = 18, then 18 + 2 × 2 = 22.
    EXPECT_EQ(coinCounter(screen), "10");
    runFrames(10);
    EXPECT_EQ(coinCounter(screen), "18");
    runFrames(9);
    EXPECT_EQ(coinCounter(screen), "18");
    runFrames(10);
    EXPECT_EQ(coinCounter(screen), "22");
    EXPECT_EQ(soundsPlayed("sounds/award_coin.mp3"), 2);
    EXPECT_TRUE(childrenOf<ShadowSprite>(screen->getBackground()).empty()) << "a landed jewel's trail stays";
    // Six jewels earn the one star, which has dropped onto the first socket.
    ASSERT_EQ(screen->getStars(), 1);
    // Stars are told from the screen's other sprites by their texture. Comparing the whole list
    // afterwards also rules out a second star.
    std::vector<plat::Point> landed;
    for (plat::Node* child : screen->getChildren()) {
        if (auto* star = dynamic_cast<plat::Sprite*>(child); star
            && star->getTexture() == plat::TextureCache::getInstance()->textureForKey("award_star.png")) {
            EXPECT_TRUE(star->isVisible());
            EXPECT_FLOAT_EQ(star->getScale(), 1);
            landed.push_back(star->getPosition());
        }
    }
    EXPECT_EQ(landed, std::vector<plat::Point> { plat::Point(130, 660) });
    EXPECT_EQ(soundsPlayed("sounds/star_bomb.mp3"), 1);
    // Watching the animations pays nothing more.
    EXPECT_EQ(config->getCoinNum(), before + 22);
}

TEST_F(ResultScreens, AWinRecordsTheBestAndUnlocksTheNextLevelFromItsFile)
{
    makeRecords({ { 1, 3000, 1 }, { 2, 0, 0 } });
    // The unlocked row takes its goals from this file, so it has to be there before the win.
    writeLevel(3, R"({"4": 12, "16": 8})");
    GameScene* scene = playLevel(2, kRedGoal, 6200, { 0, 0, 0 });
    ASSERT_NE(scene, nullptr);
    SuccessLayer* screen = win(scene);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getStars(), 1);
    // The best shown is the one from before this win, not the 6200 just scored.
    EXPECT_EQ(screen->getShownBest(), 0);

    const std::vector<LevelItem> rows = storedRecords();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].bestScore, 6200);
    EXPECT_EQ(rows[1].starCount, 1);
    EXPECT_EQ(rows[2].level, 3);
    EXPECT_EQ(rows[2].bestScore, 0);
    EXPECT_EQ(rows[2].taskCount, 2);
    // The kinds come in the byte-wise order of their names, and "16" sorts before "4", although
    // the file lists 4 first.
    EXPECT_EQ(rows[2].taskIndex1, 16);
    EXPECT_EQ(rows[2].taskIndex2, 4);
    // The submitted total is the sum of the bests after the win, 3000 + 6200, sent once.
    EXPECT_EQ(mSubmitted, std::vector<int> { 9200 });
}

TEST_F(ResultScreens, TheDumpShowsThePayoutTheStarsAndTheRecord)
{
    makeRecords({ { 1, 0, 0 }, { 2, 4000, 3 } });
    GameScene* scene = playLevel(2, kRedGoal, 5200, std::vector<int>(6, 2), 3);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(win(scene), nullptr);
    const Json::Value result = dumpGame()["result"];
    EXPECT_EQ(result["screen"].asString(), "success");
    // 3 coins from the level and 6 × 2 for the jewels. The stars that follow are one for passing
    // 5000 points and one for the six jewels.
    EXPECT_EQ(result["payout"].asInt(), 15);
    EXPECT_EQ(result["stars"].asInt(), 2);
    EXPECT_EQ(result["record"]["bestScore"].asInt(), 5200);
    // Two stars were earned, and the stored three stay: a better score raises the best without
    // lowering the star count.
    EXPECT_EQ(result["record"]["starCount"].asInt(), 3);
}

// The dump is taken every frame of a run; it reports what the screens read as they were
// built and never goes back to the database.
TEST_F(ResultScreens, TheDumpReadsTheRecordTheScreenHolds)
{
    makeRecords({ { 1, 3000, 1 }, { 2, 4000, 3 } });
    ASSERT_NE(win(playLevel(2, kRedGoal, 5200, {})), nullptr);
    // Building the screens may open the database, so the log is cleared after that and before the
    // frames that must not.
    plat::clearCapturedLogLines();
    for (int frame = 0; frame < 30; ++frame) {
        runFrames(1);
        EXPECT_EQ(dumpGame()["result"]["record"]["bestScore"].asInt(), 5200);
    }
    EXPECT_FALSE(plat::logCaptured("open db success"));

    ASSERT_NE(lose(playLevel(1, kRedGoal, 100, {})), nullptr);
    plat::clearCapturedLogLines();
    // Ninety frames take in the panel's drop as well as the time after it has landed, so the dump
    // is checked in both states.
    for (int frame = 0; frame < 90; ++frame) {
        runFrames(1);
        EXPECT_EQ(dumpGame()["result"]["record"]["bestScore"].asInt(), 3000);
    }
    EXPECT_TRUE(dumpGame()["result"]["landed"].asBool()) << "the best is on the landed panel too";
    EXPECT_FALSE(plat::logCaptured("open db success"));
}

TEST_F(ResultScreens, ALowerScoreChangesNothingAndShowsTheStoredBest)
{
    makeRecords({ { 1, 8000, 1 }, { 2, 0, 0 } });
    GameScene* scene = playLevel(1, kRedGoal, 7000, std::vector<int>(12, 1));
    ASSERT_NE(scene, nullptr);
    SuccessLayer* screen = win(scene);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getStars(), 3);
    EXPECT_EQ(screen->getShownBest(), 8000);
    const std::vector<LevelItem> rows = storedRecords();
    ASSERT_EQ(rows.size(), 2u) << "an already won level unlocks nothing";
    EXPECT_EQ(rows[0].bestScore, 8000);
    // The three stars just earned are not stored either, because the score stayed under the best.
    EXPECT_EQ(rows[0].starCount, 1);
    EXPECT_TRUE(mSubmitted.empty());
}

TEST_F(ResultScreens, ALevelWithoutARecordShowsABestOfNothingAndWritesNothing)
{
    makeRecords({ { 1, 500, 1 } });
    // With a file for level 3 at hand, the lack of a new row comes from level 2 having no record,
    // not from there being no goals to read.
    writeLevel(3, kRedGoal);
    const int before = DDConfig::shareConfig()->getCoinNum();
    GameScene* scene = playLevel(2, kRedGoal, 9000, { 2 }, 4);
    ASSERT_NE(scene, nullptr);
    SuccessLayer* screen = win(scene);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getShownBest(), 0);
    EXPECT_TRUE(plat::logCaptured("level 2 has no record"));
    const std::vector<LevelItem> rows = storedRecords();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].bestScore, 500);
    EXPECT_TRUE(mSubmitted.empty());
    // The coins were won all the same.
    EXPECT_EQ(DDConfig::shareConfig()->getCoinNum(), before + 6);

    FailLayer* fail = lose(playLevel(2, kRedGoal, 100, {}));
    ASSERT_NE(fail, nullptr);
    // The failure screen comes up without a record too, and found in its dump tells this apart
    // from a stored best of 0.
    EXPECT_FALSE(fail->dump()["record"]["found"].asBool());
}

TEST_F(ResultScreens, OnlyEvenLevelsWonAskForAnInterstitialButEveryFailureDoes)
{
    makeRecords({ { 1, 0, 0 }, { 2, 0, 0 }, { 3, 0, 0 } });
    struct Case {
        int level;
        bool won;
        int requests;
    };
    const Case cases[] = { { 3, true, 0 }, { 2, true, 1 }, { 3, false, 1 }, { 2, false, 1 } };
    for (const Case& c : cases) {
        GameScene* scene = playLevel(c.level, kRedGoal, 100, {});
        ASSERT_NE(scene, nullptr);
        // Cleared after playLevel, so the count takes in just what bringing up the result screen
        // asks for.
        plat::clearCapturedLogLines();
        ASSERT_TRUE(c.won ? win(scene) != nullptr : lose(scene) != nullptr);
        EXPECT_EQ(interstitialRequests(), c.requests) << "level " << c.level << (c.won ? " won" : " lost");
    }
}

TEST_F(ResultScreens, TheSuccessButtonsLeadOnAndNothingBeneathTheScreenHears)
{
    makeRecords({ { 5, 0, 0 }, { 99, 0, 0 }, { 100, 0, 0 } });
    writeLevel(100, kRedGoal);
    enum class Leads { Level, Menu, Table };
    struct Case {
        int level;
        plat::Point button; // on the panel
        Leads to;
        int nextLevel;
    };
    // The same button at (337, 27) leads from level 99 to 100, but from 100 to the menu. The one
    // at (150, 7) plays the level again and the one at (62, 27) opens the table. nextLevel is read
    // just where a level follows.
    const Case cases[] = {
        { 99, { 337, 27 }, Leads::Level, 100 },
        { 100, { 337, 27 }, Leads::Menu, 0 },
        { 5, { 150, 7 }, Leads::Level, 5 },
        { 5, { 62, 27 }, Leads::Table, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameScene* scene = playLevel(c.level, kRedGoal, 100, {});
        ASSERT_NE(scene, nullptr);
        SuccessLayer* screen = win(scene);
        ASSERT_NE(screen, nullptr);
        runFrames(1);
        // The HUD's pause button lies beneath the screen.
        mHarness->tap({ 450, 822 });
        runFrames(1);
        EXPECT_EQ(scene->getChildByTag(GameScene::kPauseTag), nullptr);

        mHarness->tap(onPanel(screen->getBackground(), c.button));
        runFrames(1);
        plat::Scene* running = plat::Director::getInstance()->getRunningScene();
        ASSERT_NE(running, nullptr);
        // A tap that did nothing would leave the old scene running, and in the replay case the
        // level check would still pass, since the number stays 5.
        ASSERT_NE(running, scene);
        if (c.to == Leads::Level) {
            auto* next = dynamic_cast<GameScene*>(running);
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->getLevel(), c.nextLevel);
            continue;
        }
        ASSERT_EQ(running->getChildren().size(), 1u);
        plat::Node* root = running->getChildren().front();
        EXPECT_TRUE(c.to == Leads::Menu ? dynamic_cast<Menu*>(root) != nullptr
                                        : dynamic_cast<LevelLayer*>(root) != nullptr);
    }
}

TEST_F(ResultScreens, TheFailureScreenListsEachGoalWithItsProgress)
{
    makeRecords({ { 4, 7300, 2 } });
    struct Case {
        const char* goals;
        float passed;
        int score;
        std::vector<int> jewels;
        std::vector<std::string> labels; // top row first
        std::vector<bool> met;
    };
    // Seconds are cut and not rounded, so 12.9 shows as 12, and a score past its goal is not held
    // down to it: 2400/2000. Survive comes above score here, unlike in the start tips, and both
    // come above the jewel goals.
    const Case cases[] = {
        { R"({"1": 30, "128": 5000})", 30.4f, 3150, {}, { "30/30", "3150/5000" }, { true, false } },
        { R"({"1": 30, "8": 3})", 12.9f, 0, { 1, 1, 1 }, { "12/30", "3/3" }, { false, true } },
        { R"({"128": 2000, "16": 4})", 0, 2400, { 2 }, { "2400/2000", "1/4" }, { true, false } },
        // Jewel rows follow the goal list, whose kinds are in byte-wise order ("32" before "4").
        { R"({"4": 2, "32": 5})", 0, 0, { 0, 0, 3 }, { "1/5", "2/2" }, { false, true } },
    };
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goals);
        GameScene* scene = playLevel(4, c.goals, c.score, c.jewels);
        ASSERT_NE(scene, nullptr);
        // Has to come before lose, since the failure screen reports the time passed.
        scene->getInfoLayer()->setPassedTime(c.passed);
        FailLayer* screen = lose(scene);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getZOrder(), GameScene::kFailLayerZ);
        runFrames(61);
        plat::Node* panel = screen->getBackground();
        EXPECT_EQ(panel->getPosition(), plat::Point(240, FailLayer::kPanelBottom));

        std::vector<std::string> labels;
        std::vector<std::string> numbers;
        std::vector<bool> met;
        // Rows are gathered in the order of the panel's children, so the comparisons below expect
        // them to have been added from the top. Progress labels are told from plain numbers by the
        // first character of their atlas: they need a slash, which comes right after the full stop
        // in ASCII.
        for (plat::Node* child : panel->getChildren()) {
            if (auto* label = dynamic_cast<plat::LabelAtlas*>(child)) {
                (label->getStartChar() == '.' ? labels : numbers).push_back(label->getString());
                if (label->getStartChar() == '.') {
                    // Progress stands centred under the row's right half, whatever its length.
                    EXPECT_EQ(label->getAnchorPoint(), plat::Point(0.5f, 0.5f)) << label->getString();
                    EXPECT_FLOAT_EQ(label->getPositionX(), 280);
                }
            } else if (auto* sprite = dynamic_cast<plat::Sprite*>(child)) {
                if (sprite->getTexture() == cache->textureForKey("task_complete.png")) {
                    met.push_back(true);
                } else if (sprite->getTexture() == cache->textureForKey("task_fail.png")) {
                    met.push_back(false);
                }
            }
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(met, c.met);
        // Level, score and the stored best.
        EXPECT_EQ(numbers, (std::vector<std::string> { "4", std::to_string(c.score), "7300" }));
    }
    EXPECT_FLOAT_EQ(GameScene::mGameScene->getInfoLayer()->getPassedTime(), 0);
}

TEST_F(ResultScreens, TheShopOverTheFailureScreenLeavesEveryButtonDeafUntilItCloses)
{
    makeRecords({ { 1, 0, 0 } });
    GameScene* scene = playLevel(1, kRedGoal, 100, {});
    ASSERT_NE(scene, nullptr);
    FailLayer* screen = lose(scene);
    ASSERT_NE(screen, nullptr);
    runFrames(61);
    plat::Node* panel = screen->getBackground();
    plat::TouchDispatcher* touches = plat::TouchDispatcher::getInstance();
    const int tags[]
        = { FailLayer::kReplayTag, FailLayer::kMenuTag, FailLayer::kUpgradeTag, FailLayer::kLeaderboardTag };

    mHarness->tap(onPanel(panel, { 337, 27 }));
    runFrames(1);
    ASSERT_EQ(childrenOf<ShopLayer>(scene).size(), 1u);
    ShopLayer* shop = childrenOf<ShopLayer>(scene).front();
    EXPECT_EQ(shop->getZOrder(), GameScene::kShopZ);
    EXPECT_EQ(shop->getBelong(), ShopLayer::kFromFailScreen);
    EXPECT_EQ(shop->getTabBar()->getCurrIndex(), TabBar::kUpgradePage);
    EXPECT_TRUE(screen->isShopOpen());
    // The failure screen goes off the dispatcher along with its buttons. The buttons have to be
    // back on it once the shop closes, which the taps on leaderboard and replay further down show.
    EXPECT_FALSE(touches->isRegistered(screen));
    for (int tag : tags) {
        EXPECT_FALSE(touches->isRegistered(dynamic_cast<plat::TouchDelegate*>(panel->getChildByTag(tag))))
            << "button " << tag << " hears under the shop";
    }

    mHarness->tap({ 50, 812 });
    runFrames(1);
    EXPECT_TRUE(childrenOf<ShopLayer>(scene).empty());
    EXPECT_FALSE(screen->isShopOpen());
    // Back on the screen the leaderboard hears before the screen's own handler, and the
    // replay button starts the level again.
    mHarness->tap(onPanel(panel, { 247, 7 }));
    EXPECT_NE(InfoPanel::openOn(scene), nullptr);
    mHarness->tap({ 426, 693 });
    EXPECT_EQ(InfoPanel::openOn(scene), nullptr);
    mHarness->tap(onPanel(panel, { 150, 7 }));
    runFrames(1);
    auto* again = dynamic_cast<GameScene*>(plat::Director::getInstance()->getRunningScene());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, scene);
    EXPECT_EQ(again->getLevel(), 1);
}

TEST_F(ResultScreens, LongScoresShrinkIntoTheirBoxesAndShortOnesKeepTheirSize)
{
    const struct {
        int value;
        bool shrinks;
    } cases[] = { { 0, false }, { 12340, false }, { 999999, true }, { 123456789, true }, { 2147483647, true } };
    for (const auto& c : cases) {
        plat::RefPtr<plat::LabelAtlas> label(
            ResultScreen::resultNumber(c.value, 0.6f, { 0.5f, 0.5f }, { 0, 0 }, ResultScreen::kScoreBoxWidth));
        ASSERT_NE(label, nullptr);
        const float shown = label->getContentSize().width * label->getScaleX();
        EXPECT_LE(shown, ResultScreen::kScoreBoxWidth + 0.01f) << c.value;
        // The scale asked for is 0.6, so a smaller one shows that the number was squeezed: 12340
        // still fits and 999999 does not. The last value is the largest a 32-bit int holds.
        EXPECT_EQ(label->getScaleX() < 0.6f, c.shrinks) << c.value;
    }
}

TEST_F(ResultScreens, TheLeaderboardShowsEveryWonLevelTheTotalAndThePlatformsBoard)
{
    makeRecords({ { 1, 1720, 0 }, { 2, 5300, 2 }, { 3, 0, 0 } });
    std::string served = "123456789 2026-12-01\n5000 2026-12-02\n";
    plat::JavaCallRegistry::getInstance()->registerStaticMethod("org/glimmora/app/GlimmoraActivity",
        "getLeaderboard", "(I)Ljava/lang/String;", [&served](plat::JavaCallRegistry& env, const auto&) {
            return plat::JavaValue::ofObject(env.newStringUTF(served.c_str()));
        });
    plat::RefPtr<LeaderboardPanel> panel(LeaderboardPanel::create());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTotal(), 7020) << "the total the game submits: every best added up";
    // Level 1 has no stars but a best of 1720 and is still listed, so it is the best score that
    // makes a level count as won.
    ASSERT_EQ(panel->getLevels().size(), 2u) << "level 3 is open but not yet won";
    EXPECT_EQ(panel->getLevels()[1].level, 2);
    EXPECT_EQ(panel->getLevels()[1].bestScore, 5300);
    EXPECT_EQ(panel->getLevels()[1].stars, 2);
    // The string made by the callback is a local reference, which has to be released once it has
    // been read.
    EXPECT_EQ(plat::JavaCallRegistry::getInstance()->liveLocalRefs(), 0u);

    const struct {
        const char* text;
        std::vector<long long> scores;
    } boards[] = {
        { "", {} },
        { "900 2026-12-01\n", { 900 } },
        { "900 2026-12-01\nnot a score\n-5 2026\n42\n", { 900, 42 } },
    };
    // Lines without a leading number or with a negative one are passed over, and a number without
    // a date still counts, so the last board gives 900 and 42.
    for (const auto& board : boards) {
        std::vector<long long> scores;
        for (const auto& line : LeaderboardPanel::readBoard(board.text)) {
            scores.push_back(line.score);
        }
        EXPECT_EQ(scores, board.scores) << board.text;
    }
}

} // namespace
