// The database the game ships, as the build prepared it from level 1's file.
#include "RecordsFixture.h"

#include <cstdlib>

namespace {

// Works on a copy of the shipped database in the fixture's temporary folder, so a win recorded
// here leaves the shipped file as it was.
class PreparedDatabaseTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        const char* resources = std::getenv("GLIMMORA_RESOURCES");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // the resource folder.
        ASSERT_NE(resources, nullptr);
        mResources = std::string(resources) + "/";
        // The player's copy, made the way the app makes it.
        std::filesystem::copy_file(mResources + DBUtil::kDatabaseFileName, mDbPath);
    }

    std::vector<std::pair<int, int>> goalsOfLevel(int level) const
    {
        std::string name
            = "all_test_level/lv" + std::to_string(level) + "/test_" + std::to_string(level) + ".json";
        std::ifstream in(mResources + name);
        std::vector<std::pair<int, int>> goals;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(LevelItem::readTaskGoals(std::string(std::istreambuf_iterator<char>(in), {}), goals))
            << name;
        return goals;
    }

    std::string mResources;
};

TEST_F(PreparedDatabaseTest, HoldsTheRecordsTableWithLevelOneAndItsGoals)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(mDbPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    std::vector<std::string> columns;
    sqlite3_exec(
        db, "pragma table_info(velk)",
        [](void* out, int, char** texts, char**) {
            // The second column of a table_info row is the column's name.
            static_cast<std::vector<std::string>*>(out)->push_back(texts[1]);
            return 0;
        },
        &columns, nullptr);
    const std::vector<std::string> expected = { "id", "level", "bestScore", "starCount", "taskCount",
        "taskIndex1", "taskValue1", "taskIndex2", "taskValue2" };
    EXPECT_EQ(columns, expected);
    // One row per level, ever.
    EXPECT_EQ(sqlite3_exec(db, "insert into velk (level) values (1)", nullptr, nullptr, nullptr),
        SQLITE_CONSTRAINT);
    sqlite3_close(db);

    LevelItem first;
    ASSERT_TRUE(LevelItem::fromGoals(1, goalsOfLevel(1), first));
    // fromGoals is not given an id, so the one the database assigned is filled in by hand before
    // whole rows are compared.
    first.id = 1;
    const std::vector<LevelItem> rows = { first };
    EXPECT_EQ(storedRows(), rows);
    // SQLite keeps a rollback journal under this name while a write is unfinished; one beside the
    // shipped file would mean the build stopped halfway.
    EXPECT_FALSE(std::filesystem::exists(mResources + DBUtil::kDatabaseFileName + "-journal"));
}

TEST_F(PreparedDatabaseTest, WinningLevelOneUnlocksLevelTwoWithTheGoalsOfItsFile)
{
    // The fixture points the resource root at its own empty folder, so it is moved here to let the
    // win read the real file of level 2.
    plat::FileUtils::getInstance()->setResourceRoot(mResources);
    DBUtil::LevelWin win = DBUtil::recordLevelWin(1, 5400, 1);
    EXPECT_TRUE(win.newBest);
    EXPECT_TRUE(win.unlockedNext);
    LevelItem second;
    ASSERT_TRUE(LevelItem::fromGoals(2, goalsOfLevel(2), second));
    second.id = 2;
    std::vector<LevelItem> rows = storedRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].bestScore, 5400);
    EXPECT_EQ(rows[0].starCount, 1);
    EXPECT_EQ(rows[1], second);
}

} // namespace
