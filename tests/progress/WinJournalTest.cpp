// A won level against the stores that would not take it: the level records locked by
// another program, the settings unwritable, a journal damaged on the disk.
#include "progress/WinJournal.h"
#include "../records/RecordsFixture.h"
#include "GameGlobals.h"
#include "progress/DDConfig.h"
#include "progress/SaveNotice.h"

#include "platform/core/UserDefault.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class WinJournalTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        resetGameGlobals();
        writeLevelFile(2, R"({"task": {"4": 20}})");
        writeLevelFile(3, R"({"task": {"128": 9000}})");
    }
    void TearDown() override
    {
        resetGameGlobals();
        RecordsFixture::TearDown();
    }

    // The next start of the game: everything in memory is forgotten and read again.
    void restart() { resetGameGlobals(); }

    std::string journal() const { return mRoot + "/files/" + WinJournal::kFileName; }
    bool journalKept() const { return std::filesystem::exists(journal()); }
    std::string readJournal() const
    {
        std::ifstream in(journal());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The coins as the next start finds them in the store.
    int storedCoins()
    {
        restart();
        return DDConfig::shareConfig()->getCoinNum();
    }
    // Level 1 won for 6,000 points and a star, its 40 coins paid as the success screen pays them.
    DBUtil::LevelWin winLevelOne()
    {
        DDConfig* config = DDConfig::shareConfig();
        config->setCoinNum(1000);
        config->addCoins(40);
        return WinJournal::settle(1, 6000, 1);
    }
};

// Another program holds the records while a level is won (a reader that does not let go,
// a writer in the middle of its work): the win waits in the journal, the player is told,
// and the next start stores all of it.
TEST_F(WinJournalTest, AWinTheRecordsCannotTakeWaitsForTheNextStart)
{
    struct Lock {
        const char* what;
        const char* statements;
    };
    const Lock locks[] = {
        { "a reader that does not let go", "begin; select count(*) from velk;" },
        { "a writer holding its lock", "begin immediate;" },
        { "a writer in its commit", "begin exclusive;" },
    };
    for (const Lock& lock : locks) {
        SCOPED_TRACE(lock.what);
        restart();
        std::filesystem::remove(mDbPath);
        std::filesystem::remove(journal());
        makeDatabase(mDbPath, unlockedLevels(1));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(mDbPath.c_str(), &other), SQLITE_OK);
        exec(other, lock.statements);

        DBUtil::LevelWin shown = winLevelOne();
        EXPECT_FALSE(shown.newBest);
        EXPECT_FALSE(shown.unlockedNext);
        EXPECT_TRUE(WinJournal::waiting());
        EXPECT_TRUE(SaveNotice::isPosted(SaveNotice::Kind::WinKept));
        EXPECT_TRUE(journalKept());
        EXPECT_TRUE(plat::logCaptured("kept in " + journal()));
        exec(other, "rollback;");
        sqlite3_close(other);
        EXPECT_EQ(storedRows(), std::vector<LevelItem> { row(1, 0, 0, 1) });

        restart();
        EXPECT_TRUE(WinJournal::replay());
        EXPECT_FALSE(WinJournal::waiting());
        EXPECT_FALSE(journalKept());
        std::vector<LevelItem> rows = storedRows();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], row(1, 6000, 1, 1));
        EXPECT_EQ(rows[1].level, 2);
        EXPECT_EQ(storedCoins(), 1040);
    }
}

// A journal stored late, or twice, works against the records as they stand: a better
// best stored since stays, and a level is unlocked once.
TEST_F(WinJournalTest, AJournalStoredLateNeverLowersABestNorUnlocksTwice)
{
    makeDatabase(mDbPath, { row(1, 8000, 2), row(2, 0, 0) });
    std::ofstream(journal()) << R"({"version": 2, "wins": [{"level": 1, "score": 6000, "stars": 3},)"
                             << R"( {"level": 2, "score": 500, "stars": 0}]})";
    const std::string text = readJournal();
    for (int run = 0; run < 2; ++run) {
        std::ofstream(journal()) << text;
        restart();
        EXPECT_TRUE(WinJournal::replay());
        std::vector<LevelItem> rows = storedRows();
        ASSERT_EQ(rows.size(), 3u) << "run " << run;
        EXPECT_EQ(rows[0].bestScore, 8000);
        EXPECT_EQ(rows[0].starCount, 2);
        EXPECT_EQ(rows[1].bestScore, 500);
        EXPECT_EQ(rows[2].level, 3);
        EXPECT_EQ(rows[2].taskIndex1, 128);
    }
    // The settings were not in the journal: nothing of them was played back.
    EXPECT_EQ(storedCoins(), 200);
}

// A journal the game did not write whole is kept for the player and plays nothing back:
// no negative coins, no best score below zero, no level past the last.
TEST_F(WinJournalTest, JournalValuesNoWinCanHoldAreNotPlayedBack)
{
    const std::string props = R"("props": [[2,0],[2,0],[2,0],[2,0],[2,0],[2,0],[0,0],[0,0],[0,0]])";
    auto planned = [&](const std::string& level, const std::string& score, const std::string& stars,
                       const std::string& next, const std::string& coins, const std::string& prop = "[2,0]") {
        std::string list = props;
        list.replace(list.find("[2,0]"), 5, prop);
        return R"({"version": 1, "level": )" + level + R"(, "newBest": true, "score": )" + score
            + R"(, "stars": )" + stars + R"(, "unlock": true, "next": [)" + next + R"(], "coins": )" + coins
            + R"(, "sound": true, "music": true, )" + list + "}";
    };
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        { "coins below zero", planned("1", "2000", "1", "2,1,4,20,0,0", "-100") },
        { "a score below zero", planned("1", "-5", "1", "2,1,4,20,0,0", "500") },
        { "a score past the ceiling", planned("1", "1000000000", "1", "2,1,4,20,0,0", "500") },
        { "level 101", planned("101", "2000", "1", "102,1,4,20,0,0", "500") },
        { "level 100 unlocking 101", planned("100", "2000", "1", "101,1,4,20,0,0", "500") },
        { "an unlock of another level", planned("1", "2000", "1", "7,1,4,20,0,0", "500") },
        { "four stars", planned("1", "2000", "4", "2,1,4,20,0,0", "500") },
        { "a prop stock below zero", planned("1", "2000", "1", "2,1,4,20,0,0", "500", "[-3,0]") },
        { "a prop level past the last", planned("1", "2000", "1", "2,1,4,20,0,0", "500", "[2,9]") },
        { "a level 0 win", R"({"version": 2, "wins": [{"level": 0, "score": 10, "stars": 0}]})" },
        { "a version to come", R"({"version": 3, "wins": []})" },
        { "coins that are no number",
            R"({"version": 2, "wins": [], "coins": "lots", "sound": true, "music": true, )" + props + "}" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        restart();
        std::filesystem::remove(mDbPath);
        std::filesystem::remove(journal() + ".unreadable");
        makeDatabase(mDbPath, { row(1, 1300, 1) });
        std::ofstream(journal()) << test.text;
        EXPECT_FALSE(WinJournal::replay());
        EXPECT_FALSE(journalKept());
        EXPECT_TRUE(std::filesystem::exists(journal() + ".unreadable"));
        EXPECT_EQ(storedRows(), std::vector<LevelItem> { row(1, 1300, 1, 1) });
        EXPECT_EQ(storedCoins(), 200);
    }
    // A whole journal of the older kind is still played back.
    restart();
    std::filesystem::remove(mDbPath);
    makeDatabase(mDbPath, { row(1, 1300, 1) });
    std::ofstream(journal()) << planned("1", "2000", "1", "2,1,4,20,0,0", "500");
    EXPECT_TRUE(WinJournal::replay());
    std::vector<LevelItem> rows = storedRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].bestScore, 2000);
    EXPECT_EQ(storedCoins(), 500);
}

// The settings could not be written at the win: the journal keeps them, and lets them
// go once a later save stores them, so that they never come back over later play.
TEST_F(WinJournalTest, SettingsAWinCouldNotStoreStayUntilAStoreTakesThem)
{
    makeDatabase(mDbPath, unlockedLevels(1));
    DDConfig::shareConfig();
    const std::string store = plat::UserDefault::getInstance()->filePath();
    ASSERT_TRUE(std::filesystem::create_directories(store)); // nothing can be renamed onto it
    winLevelOne();
    EXPECT_TRUE(WinJournal::waiting());
    EXPECT_NE(readJournal().find("\"coins\":1040"), std::string::npos) << readJournal();
    EXPECT_EQ(storedRows().size(), 2u) << "the records took their part";

    std::filesystem::remove(store);
    DDConfig::shareConfig()->addPropCount(kPropFire, 1);
    ASSERT_TRUE(DDConfig::shareConfig()->save());
    EXPECT_FALSE(WinJournal::waiting());
    EXPECT_FALSE(journalKept());
    EXPECT_EQ(storedCoins(), 1040);
    EXPECT_EQ(DDConfig::shareConfig()->getPropCount(kPropFire), 3);
}

// With no player folder (no home at all) the game plays from the prepared records and
// writes nothing anywhere: not beside the working folder, not into the resources.
TEST_F(WinJournalTest, WithoutAPlayerFolderNothingIsWritten)
{
    const std::string prepared = mRoot + "/res/" + DBUtil::kDatabaseFileName;
    makeDatabase(prepared, unlockedLevels(1));
    const std::string work = mRoot + "/work/here";
    std::filesystem::create_directories(work);
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(work);
    plat::FileUtils::getInstance()->setWritablePath("");
    DBUtil::initDB("db", DBUtil::kDatabaseFileName);
    EXPECT_EQ(DBUtil::getSqliteFullPath(), prepared);
    std::vector<std::unique_ptr<LevelItem>> levels;
    ASSERT_TRUE(DBUtil::openSqlite());
    DBUtil::getDataInfo("select * from velk order by level", levels);
    DBUtil::closeDB();
    EXPECT_EQ(levels.size(), 1u) << "the levels can be played";
    winLevelOne();
    EXPECT_FALSE(WinJournal::waiting()) << "nothing to keep a win in";
    EXPECT_FALSE(DDConfig::shareConfig()->save());
    std::filesystem::current_path(started);
    int made = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mRoot + "/work")) {
        made += entry.path() != work;
    }
    EXPECT_EQ(made, 0);
    mDbPath = prepared;
    EXPECT_EQ(storedRows(), std::vector<LevelItem> { row(1, 0, 0, 1) });
    int beside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(mRoot + "/res")) {
        beside += entry.path().filename() != DBUtil::kDatabaseFileName
            && entry.path().filename() != "all_test_level";
    }
    EXPECT_EQ(beside, 0);
}

} // namespace
