/*
 * Runs the desktop services on real files in a test folder: the level database put in place at
 * start, the leaderboard, and coin awards read from a text file. Each test writes what a player's
 * disk might hold, calls AppServices and checks the returned values, the bytes left on disk and
 * the captured log. Files that can't be read are expected under a numbered name beside the old
 * one, with their content intact. Awards go in steps: getAwardCoins() hands out the coins, a flush
 * of UserDefault stores them with the award's mark, and the next getAwardCoins() closes the claim.
 * Destroying UserDefault plays the part of a killed game.
 */
#include "AppServices.h"
#include "RecordsFixture.h"

#include "platform/core/UserDefault.h"

#include <algorithm>

namespace {

// Read as binary so that databases compare byte for byte. A missing file gives an empty string
// too, so tests that care about the difference ask for existence as well.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AppServicesTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        // The store is one shared object. Dropping it makes this test load its own instead of the
        // values and award marks of the test before.
        plat::UserDefault::destroyInstance();
        std::filesystem::create_directories(mRoot + "/res");
        mPrepared = mRoot + "/res/" + DBUtil::kDatabaseFileName;
        makeDatabase(mPrepared, { row(1, 0, 0) });
        mWritable = plat::FileUtils::getInstance()->getWritablePath();
        AppServices::setClockHook([] { return std::time_t(1766448000); }); // 2025-12-23 UTC
    }

    void TearDown() override
    {
        // The clock hook and the store outlive a test object, so both are reset here before the
        // next test can meet them.
        AppServices::setClockHook(nullptr);
        plat::UserDefault::destroyInstance();
        RecordsFixture::TearDown();
    }

    void dropAwards(const std::string& text) const
    {
        // The stream is a temporary, so the file is closed and complete by the end of this
        // statement. An award file already there is replaced.
        std::ofstream(mWritable + AppServices::kAwardFile) << text;
    }

    // What the shop does with the coins of an award: it stores the balance at once.
    static void saveTheBalance()
    {
        plat::UserDefault* store = plat::UserDefault::getInstance();
        // The amount added plays no part in the tests. What counts is the flush, which also writes
        // the award marks waiting in the store.
        store->setIntegerForKey("kPerference_coin", store->getIntegerForKey("kPerference_coin", 200) + 1);
        ASSERT_TRUE(store->flush());
    }

    std::string mPrepared;
    std::string mWritable;
};

TEST_F(AppServicesTest, CopyPlacesThePreparedRecordsOnlyWhenNoneAreUsable)
{
    std::string player = mRoot + "/player.sqlite";
    makeDatabase(player, { row(1, 9100, 3), row(2, 7000, 2), row(3, 0, 0) });
    // A sound SQLite file without the records table, to show that being a database is not enough
    // to be kept.
    std::string noTable = mRoot + "/other.sqlite";
    {
        sqlite3* db = nullptr;
        sqlite3_open(noTable.c_str(), &db);
        exec(db, "create table settings (k text)");
        sqlite3_close(db);
    }
    struct Case {
        const char* what;
        std::string before; // bytes at the target, or none
        bool present;
        bool kept;
    };
    const Case cases[] = {
        { "no database yet", "", false, false },
        { "a player's progress", fileText(player), true, true },
        { "junk bytes", "these bytes were never a database", true, false },
        { "an empty file", "", true, false },
        { "a database without the records table", fileText(noTable), true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, so a file set aside gets number 1 and not the
        // next free one.
        std::filesystem::remove_all(mRoot + "/databases");
        std::filesystem::create_directories(mRoot + "/databases");
        // An empty text alone can't tell a missing file from one of zero bytes, hence the separate
        // flag.
        if (c.present) {
            std::ofstream(mDbPath, std::ios::binary) << c.before;
        }
        plat::clearCapturedLogLines();
        AppServices::copySqlite();
        std::string aside = mDbPath + ".unreadable-1";
        if (c.kept) {
            EXPECT_EQ(fileText(mDbPath), c.before);
            EXPECT_FALSE(std::filesystem::exists(aside));
            EXPECT_TRUE(plat::logCaptured("keeping the player's level records"));
        } else {
            EXPECT_EQ(fileText(mDbPath), fileText(mPrepared));
            EXPECT_FALSE(std::filesystem::exists(mDbPath + ".tmp"));
            // Something is set aside exactly when a file was there to move; a first start leaves
            // no such file behind.
            EXPECT_EQ(std::filesystem::exists(aside), c.present);
            if (c.present) {
                EXPECT_EQ(fileText(aside), c.before); // moved, never deleted
                EXPECT_TRUE(plat::logCaptured("is not a readable records database"));
            }
        }
    }
}

TEST_F(AppServicesTest, ABrokenFileGoesAsideWithItsJournalAndBesideEarlierOnes)
{
    std::ofstream(mDbPath) << "broken";
    std::ofstream(mDbPath + "-journal") << "journal of the broken file";
    // Number 1 is taken, so the broken file has to become number 2, and its journal must share
    // that number to stay matched with it.
    std::ofstream(mDbPath + ".unreadable-1") << "from an earlier start";
    AppServices::copySqlite();
    EXPECT_EQ(fileText(mDbPath + ".unreadable-1"), "from an earlier start");
    EXPECT_EQ(fileText(mDbPath + ".unreadable-2"), "broken");
    EXPECT_EQ(fileText(mDbPath + ".unreadable-2-journal"), "journal of the broken file");
    // SQLite looks for a journal by the database's name. One left here could be played back into
    // the fresh copy and damage it.
    EXPECT_FALSE(std::filesystem::exists(mDbPath + "-journal"));

    // The copy is a working records database with level 1 unlocked.
    ASSERT_TRUE(DBUtil::openSqlite());
    int count = 0;
    DBUtil::getRecordCount("select count(*) from velk;", &count);
    EXPECT_EQ(count, 1);
}

TEST_F(AppServicesTest, NoPreparedRecordsMeansNoDatabaseFile)
{
    std::filesystem::remove(mPrepared);
    AppServices::copySqlite();
    EXPECT_FALSE(std::filesystem::exists(mDbPath));
    EXPECT_TRUE(plat::logCaptured("the prepared level records \"glimmora_db.sqlite\" are missing"));
}

TEST_F(AppServicesTest, LeaderboardKeepsTheBestTotalsWithTheirDates)
{
    // Out of order and with one total twice, so that both the sorting and the merging of equal
    // totals show.
    for (int score : { 5200, 18000, 9000, 18000 }) {
        AppServices::submitScore(score, 0);
    }
    // The second argument picks the board, so this score must not turn up on board 0.
    AppServices::submitScore(42, 1);
    std::vector<AppServices::LeaderboardEntry> best = AppServices::leaderboard(0);
    ASSERT_EQ(best.size(), 3u); // the same total twice is one entry
    EXPECT_EQ(best[0].score, 18000);
    EXPECT_EQ(best[1].score, 9000);
    EXPECT_EQ(best[2].score, 5200);
    EXPECT_EQ(best[0].date.size(), 10u);
    // The day is left open: the fixed clock stands at midnight UTC, when local time may still be
    // on the day before.
    EXPECT_EQ(best[0].date.substr(0, 8), "2025-12-");
    EXPECT_EQ(AppServices::leaderboard(1).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(mWritable + AppServices::kLeaderboardFile + ".tmp"));

    // The totals now run up to 20000 and only the best ten stay, 20000 down to 11000. The 18000
    // from before merges with the new one, and 9000 and 5200 drop out.
    for (int score = 1; score <= 20; ++score) {
        AppServices::submitScore(score * 1000, 0);
    }
    best = AppServices::leaderboard(0);
    ASSERT_EQ(static_cast<int>(best.size()), AppServices::kLeaderboardSize);
    EXPECT_EQ(best.front().score, 20000);
    EXPECT_EQ(best.back().score, 11000);

    const std::string text = AppServices::leaderboardText(0);
    EXPECT_EQ(text.substr(0, 14), "20000 2025-12-");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), AppServices::kLeaderboardSize);
}

TEST_F(AppServicesTest, AnUnreadableLeaderboardIsSetAsideNotOverwritten)
{
    std::string path = mWritable + AppServices::kLeaderboardFile;
    std::ofstream(path) << "{ scores: lost";
    EXPECT_TRUE(AppServices::leaderboard(0).empty());
    // A read gives an empty board for the broken file, but this write must move the file away
    // first, or the old bytes would be lost.
    AppServices::submitScore(700, 0);
    EXPECT_EQ(fileText(path + ".unreadable-1"), "{ scores: lost");
    ASSERT_EQ(AppServices::leaderboard(0).size(), 1u);
    EXPECT_EQ(AppServices::leaderboard(0)[0].score, 700);
}

TEST_F(AppServicesTest, EachAwardPaysOnce)
{
    EXPECT_EQ(AppServices::getAwardCoins(), 0);
    // Pays 50 + 20 = 70: the second welcome is a repeat, and comments and blank lines are skipped.
    dropAwards("# welcome gifts\nwelcome 50\nfirst-week 20  # a comment\n\nwelcome 50\n");
    EXPECT_EQ(AppServices::getAwardCoins(), 70);
    saveTheBalance();
    // With the balance stored, this call pays nothing and clears away both the award file and the
    // claim made from it.
    EXPECT_EQ(AppServices::getAwardCoins(), 0);
    EXPECT_FALSE(std::filesystem::exists(mWritable + AppServices::kAwardFile));
    EXPECT_FALSE(std::filesystem::exists(mWritable + AppServices::kAwardFile + ".claiming"));

    dropAwards("welcome 50\nholiday 5\n");
    EXPECT_EQ(AppServices::getAwardCoins(), 5);
    saveTheBalance();

    // A claim a killed game left half done is finished, and still pays once.
    std::ofstream(mWritable + AppServices::kAwardFile + ".claiming") << "late 7\nholiday 5\n";
    dropAwards("later 1\n");
    // The claim left behind goes first: late pays 7 and holiday was paid before. The newer file
    // waits for the following call, which pays its 1.
    EXPECT_EQ(AppServices::getAwardCoins(), 7);
    saveTheBalance();
    EXPECT_EQ(AppServices::getAwardCoins(), 1);
    saveTheBalance();
    EXPECT_EQ(AppServices::getAwardCoins(), 0);
    // Awards paid before the store kept marks are named in the ledger file.
    dropAwards("old-gift 9\nnew-gift 2\n");
    std::ofstream(mWritable + AppServices::kClaimedAwardsFile) << "old-gift\n";
    EXPECT_EQ(AppServices::getAwardCoins(), 2);
}

// The game saves the balance after each award; a game killed before that save has
// stored neither the coins nor the award's mark, and is paid at its next start.
TEST_F(AppServicesTest, AnAwardIsPaidAgainOnlyWhenItsCoinsWereNotStored)
{
    dropAwards("gift 300\n");
    EXPECT_EQ(AppServices::getAwardCoins(), 300);
    EXPECT_EQ(AppServices::getAwardCoins(), 0) << "paid, waiting for the game's save";
    // The mark was in memory only and is lost with the coins, while the claim file is still on
    // disk. That is why the next call pays the 300 again.
    plat::UserDefault::destroyInstance(); // killed before the save
    EXPECT_EQ(AppServices::getAwardCoins(), 300);
    saveTheBalance();
    plat::UserDefault::destroyInstance(); // killed after the save
    EXPECT_EQ(AppServices::getAwardCoins(), 0);
    EXPECT_FALSE(std::filesystem::exists(mWritable + AppServices::kAwardFile + ".claiming"));
    plat::UserDefault::destroyInstance();
    // The mark outlives the claim file, so the same name pays nothing even when it is dropped
    // again after a restart.
    dropAwards("gift 300\n");
    EXPECT_EQ(AppServices::getAwardCoins(), 0);
}

TEST_F(AppServicesTest, AwardLinesThatMakeNoSenseAreKeptForThePlayer)
{
    // Refused are a negative amount, zero, a name with a quote and spaces, a number too large for
    // a 32-bit int, and a line with an extra word. Only the last line pays.
    const std::string text = "gift -5\ngift 0\n' or 1=1 -- 9\nhuge 999999999999\nfine 3 extra\nok 4\n";
    dropAwards(text);
    EXPECT_EQ(AppServices::getAwardCoins(), 4);
    EXPECT_TRUE(plat::logCaptured("award_coins.txt line 1 is not"));
    saveTheBalance();
    EXPECT_EQ(AppServices::getAwardCoins(), 0);
    // A claim with refused lines is renamed instead of deleted, and it keeps the whole text, the
    // paid line included.
    EXPECT_EQ(fileText(mWritable + AppServices::kAwardFile + ".claiming.rejected-1"), text);
}

} // namespace
