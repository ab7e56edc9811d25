/*
 * Checks how the game reaches its host app through a registry of static methods looked up by
 * class, name and signature. A test starts from an empty registry, registers the desktop services
 * or one recording lambda if it needs them, and then calls through GameUtils, AndroidBridge or
 * DBUtil. What happened is read back from the captured log, the leaderboard, the records database
 * or the list the lambda fills. The registry is a single shared instance, so it is emptied on both
 * sides of a test.
 */
#include "common/AndroidBridge.h"
#include "AppServices.h"
#include "common/GameUtils.h"
#include "RecordsFixture.h"
#include "platform/core/JavaCallRegistry.h"

namespace {

using plat::JavaCallRegistry;
using plat::JavaValue;

class BridgeTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        // A service left in the registry would answer calls that a test expects to find no method
        // for.
        registry().unregisterAll();
    }

    void TearDown() override
    {
        registry().unregisterAll();
        RecordsFixture::TearDown();
    }

    static JavaCallRegistry& registry() { return *JavaCallRegistry::getInstance(); }

    // Keeps the log's order, so a test can compare the whole log at once and notice an extra line
    // as well as a missing one.
    static std::vector<std::string> capturedTexts()
    {
        std::vector<std::string> texts;
        for (const plat::LogLine& line : plat::capturedLogLines()) {
            texts.push_back(line.text);
        }
        return texts;
    }
};

TEST_F(BridgeTest, AnAppWithoutServicesShowsOnlyTheBridgeLines)
{
    GameUtils::showLeaderboard();
    GameUtils::submitScore(12000, 0);
    GameUtils::share();
    GameUtils::rating();
    GameUtils::sendAnalyticEvent("level_won");
    GameUtils::showInterstitial();
    GameUtils::hideBannerAd();
    GameUtils::showBannerAdRightNow();
    GameUtils::buyProductIdentifier("coins_500");
    AndroidBridge::showApplist();
    EXPECT_EQ(AndroidBridge::getAwardCoins(), 0);
    AndroidBridge::copySqlite();
    // Twelve calls leave just these four lines. A new message from one of the silent calls fails
    // the test too.
    const std::vector<std::string> expected
        = { "method not found!!!", "没有此方法!", "method not found!!!", "method not found!!!" };
    EXPECT_EQ(capturedTexts(), expected);
}

TEST_F(BridgeTest, TheDesktopOffersEveryServiceUnderItsSignature)
{
    AppServices::registerDesktopServices(registry());
    struct Service {
        const char* classPath;
        const char* name;
        const char* signature;
    };
    // The signatures are JNI descriptors: (II)V takes two ints and returns nothing,
    // (I)Ljava/lang/String; takes an int and returns a string.
    const Service services[] = {
        { AndroidBridge::kActivityClass, "getLeaderboard", "(I)Ljava/lang/String;" },
        { AndroidBridge::kActivityClass, "submitScore", "(II)V" },
        { AndroidBridge::kActivityClass, "share", "()V" },
        { AndroidBridge::kActivityBaseClass, "rate", "()V" },
        { AndroidBridge::kActivityClass, "sendAnalyticEvent", "(Ljava/lang/String;)V" },
        { AndroidBridge::kActivityClass, "getAwardCoins", "()I" },
        { AndroidBridge::kDatabaseHelperClass, "copySqlite", "()V" },
    };
    for (const Service& s : services) {
        plat::JavaMethodInfo info;
        EXPECT_TRUE(registry().getStaticMethodInfo(info, s.classPath, s.name, s.signature)) << s.name;
    }

    GameUtils::submitScore(15300, 0);
    ASSERT_EQ(AppServices::leaderboard(0).size(), 1u);
    EXPECT_EQ(AppServices::leaderboard(0)[0].score, 15300);
    std::string board;
    ASSERT_TRUE(AndroidBridge::getLeaderboard(0, board));
    // Only the score at the front is compared; the text after the space is left open.
    EXPECT_EQ(board.substr(0, 6), "15300 ");
    // No offer list on the desktop: the shop says so on screen.
    EXPECT_FALSE(AndroidBridge::hasApplist());

    // The temporary stream closes at the end of the statement, so the award is in the file before
    // it is asked for.
    std::ofstream(plat::FileUtils::getInstance()->getWritablePath() + AppServices::kAwardFile)
        << "welcome 25\n";
    EXPECT_EQ(AndroidBridge::getAwardCoins(), 25);
    EXPECT_EQ(AndroidBridge::getAwardCoins(), 0);

    GameUtils::sendAnalyticEvent("level_won");
    EXPECT_TRUE(plat::logCaptured("analytics event (kept on this machine): level_won"));
    // A count above zero would mean that a bridge call kept a local reference it should have
    // released.
    EXPECT_EQ(registry().liveLocalRefs(), 0u);
    EXPECT_FALSE(plat::logCaptured("method not found!!!"));
    EXPECT_FALSE(plat::logCaptured("没有此方法!"));
}

TEST_F(BridgeTest, StartingTheGameCopiesThePreparedRecordsOnce)
{
    AppServices::registerDesktopServices(registry());
    std::filesystem::create_directories(mRoot + "/res");
    makeDatabase(mRoot + "/res/" + DBUtil::kDatabaseFileName, { row(1, 0, 0) });
    DBUtil::initDB("db", DBUtil::kDatabaseFileName);
    ASSERT_EQ(storedRows().size(), 1u);

    // The player plays on; the next start must not bring back the prepared file.
    ASSERT_TRUE(DBUtil::openSqlite());
    ASSERT_TRUE(DBUtil::updateData("update velk set bestScore = 6400,starCount = 2 where level = 1;"));
    DBUtil::closeDB();
    DBUtil::initDB("db", DBUtil::kDatabaseFileName);
    std::vector<LevelItem> rows = storedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].bestScore, 6400);
}

// Lives outside the fixture and so outlasts a test, which is why the test clears it first.
std::vector<std::pair<int, int>> gSubmitted;

TEST_F(BridgeTest, ANewBestSubmitsTheTotalOfAllBests)
{
    gSubmitted.clear();
    registry().registerStaticMethod(AndroidBridge::kActivityClass, "submitScore", "(II)V",
        [](JavaCallRegistry&, const std::vector<JavaValue>& a) {
            gSubmitted.emplace_back(static_cast<int>(a[0].integer), static_cast<int>(a[1].integer));
            return JavaValue();
        });
    makeDatabase(mDbPath, { row(1, 4000, 1), row(2, 6000, 2), row(3, 0, 0) });
    DBUtil::recordLevelWin(2, 5000, 3); // not a new best
    EXPECT_TRUE(gSubmitted.empty());
    DBUtil::recordLevelWin(2, 7500, 3);
    // Level 2 rises from 6000 to 7500, so the total is 4000 + 7500 + 0 = 11500. The earlier 5000
    // brought more stars but no higher score, and submitted nothing.
    const std::vector<std::pair<int, int>> expected = { { 11500, 0 } };
    EXPECT_EQ(gSubmitted, expected);
}

} // namespace
