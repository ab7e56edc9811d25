/*
 * Checks how a won level changes the stored records and how goals are read out of a level file's
 * JSON. The fixture tests build a database, call DBUtil::recordLevelWin, then compare both the
 * returned LevelWin and the rows read back over a separate connection. Level files have to be in
 * place before the win, because the next level's row is filled from them. The last test hands text
 * straight to LevelItem::readTaskGoals and needs no database.
 */
#include "RecordsFixture.h"

namespace {

using LevelProgressTest = RecordsFixture;

TEST_F(LevelProgressTest, WinningTheLastUnlockedLevelUnlocksTheNextFromItsFile)
{
    makeDatabase(mDbPath, unlockedLevels(1));
    // Member names sort byte-wise: "16" before "4".
    writeLevelFile(2, R"({"game_bg": "bg.jpg", "task": {"4": 20, "16": 12}})");
    DBUtil::LevelWin win = DBUtil::recordLevelWin(1, 5200, 1);
    EXPECT_TRUE(win.found);
    EXPECT_TRUE(win.unlockedNext);
    // The win closes the database behind itself, so the connection opened by storedRows below
    // reads finished data.
    EXPECT_FALSE(DBUtil::isOpen());

    std::vector<LevelItem> rows = storedRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].bestScore, 5200);
    // Starts from the helper's single goal, 4/10, and replaces it with both goals of the file. The
    // new row is expected to get id 2, no score and no stars.
    LevelItem two = row(2, 0, 0, 2);
    two.taskCount = 2;
    two.taskIndex1 = 16;
    two.taskValue1 = 12;
    two.taskIndex2 = 4;
    two.taskValue2 = 20;
    EXPECT_EQ(rows[1], two);
}

TEST_F(LevelProgressTest, OnlyTheHighestUnlockedLevelBelowOneHundredUnlocks)
{
    struct Case {
        int unlocked;
        int won;
        const char* nextFile; // level file of won + 1, or none
        int rowsAfter;
        bool parseError = false;
    };
    // A row is added when the won level is the last unlocked one, lies below 100, and the next
    // file gives one or two goals. Winning 99 of 99 therefore ends with 100 rows, while winning
    // 100 looks for no further file and logs no error.
    const Case cases[] = {
        { 3, 2, R"({"task": {"128": 9000}})", 3 }, // already completed before
        { 99, 99, R"({"task": {"128": 9000}})", 100 }, { 100, 100, nullptr, 100 },
        { 4, 4, R"({"task": {}})", 4 }, // no goal: stays locked
        { 4, 4, R"({"task": {"1": 60, "4": 5, "128": 9000}})", 4 }, // three goals do not fit a row
        { 4, 4, R"({"task": {"128": 9000}, "total_ball_count": 5000})", 4 }, // refused: stays locked
        { 4, 4, R"({"task": )", 4, true }, // broken file
        { 4, 4, nullptr, 4, true }, // no file at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unlocked << " unlocked, won " << c.won);
        // Five cases read level 5's file, so one left over from the case before would hide that
        // the last case has none.
        std::filesystem::remove_all(mRoot + "/res");
        std::filesystem::remove(mDbPath);
        makeDatabase(mDbPath, unlockedLevels(c.unlocked));
        if (c.nextFile) {
            writeLevelFile(c.won + 1, c.nextFile);
        }
        // A parse error logged by an earlier case would otherwise count for this one.
        plat::clearCapturedLogLines();
        DBUtil::LevelWin win = DBUtil::recordLevelWin(c.won, 100, 1);
        std::vector<LevelItem> rows = storedRows();
        EXPECT_EQ(static_cast<int>(rows.size()), c.rowsAfter);
        EXPECT_EQ(win.unlockedNext, c.rowsAfter > c.unlocked);
        if (c.rowsAfter > c.unlocked) {
            LevelItem unlocked = row(c.won + 1, 0, 0, c.won + 1);
            unlocked.taskIndex1 = 128;
            unlocked.taskValue1 = 9000;
            EXPECT_EQ(rows.back(), unlocked);
        }
        EXPECT_EQ(plat::logCaptured(" [SuccessLayer::parseNextLevel]  reader.parse error!!!"), c.parseError);
    }
}

TEST_F(LevelProgressTest, BestScoreOnlyRisesAndStarsNeverDrop)
{
    struct Case {
        int best, stars; // stored
        int score, won; // this play
        int bestAfter, starsAfter;
    };
    const Case cases[] = {
        { 0, 0, 1, 0, 1, 0 }, // first win, any positive score
        { 7000, 1, 6999, 3, 7000, 1 }, // lower score, more stars: nothing changes
        { 7000, 1, 7000, 3, 7000, 1 }, // equal is not better
        { 7000, 3, 9000, 1, 9000, 3 }, // new best with fewer stars keeps the stars
        { 7000, 1, 9000, 2, 9000, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.best << "/" << c.stars << " then " << c.score << "/" << c.won);
        std::filesystem::remove(mDbPath);
        // Level 2 already has its row, so these cases unlock nothing and need no level file.
        makeDatabase(mDbPath, { row(1, c.best, c.stars), row(2, 0, 0) });
        DBUtil::LevelWin win = DBUtil::recordLevelWin(1, c.score, c.won);
        // The result carries the values from before this play: 7000 followed by 9000 reports 7000
        // with newBest set, while the row already holds 9000.
        EXPECT_EQ(win.bestScore, c.best);
        EXPECT_EQ(win.starCount, c.stars);
        EXPECT_EQ(win.newBest, c.bestAfter != c.best);
        std::vector<LevelItem> rows = storedRows();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].bestScore, c.bestAfter);
        EXPECT_EQ(rows[0].starCount, c.starsAfter);
    }
}

TEST_F(LevelProgressTest, AMissingRecordWritesAndUnlocksNothing)
{
    makeDatabase(mDbPath, { row(2, 0, 0) });
    writeLevelFile(2, R"({"task": {"128": 9000}})");
    DBUtil::LevelWin win = DBUtil::recordLevelWin(1, 8000, 2);
    EXPECT_FALSE(win.found);
    EXPECT_EQ(win.bestScore, 0);
    EXPECT_TRUE(plat::logCaptured("level 1 has no record"));
    std::vector<LevelItem> rows = storedRows();
    // Still one row: a win updates an existing record and does not insert one for level 1.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].level, 2);
    EXPECT_EQ(rows[0].bestScore, 0);
    EXPECT_FALSE(DBUtil::isOpen());
}

TEST(LevelGoals, GoalsOfALevelFile)
{
    struct Case {
        const char* text;
        bool readable;
        // Expected in the byte order of the member names, so "128" comes before "8".
        std::vector<std::pair<int, int>> goals;
        // Compared only for unreadable text. It stays empty when the text is not a JSON object,
        // and names the offending value when a file is refused for its contents.
        std::string refusal = "";
    };
    const Case cases[] = {
        { R"({"task": {"8": 20, "128": 5000}})", true, { { 128, 5000 }, { 8, 20 } } },
        { R"({"task": {"1": 90.0}})", true, { { 1, 90 } } },
        { R"({"task": {"4": "many"}})", true, { { 4, 0 } } }, // a text amount is no amount
        { R"({"task": [1, 2]})", true, {} },
        { R"({"game_bg": "bg.jpg"})", true, {} },
        { R"({"task": {"128": 9000}, "points": [[{"x": 1e9}]]})", false, {},
            R"("points"[0][0] "x" is 1e+09, beyond -960 to 1440)" },
        { R"([1, 2])", false, {} },
        { "", false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both outputs start with leftovers, so a call that did not reset them would show.
        std::vector<std::pair<int, int>> goals { { 9, 9 } };
        std::string refusal = "none";
        EXPECT_EQ(LevelItem::readTaskGoals(c.text, goals, &refusal), c.readable);
        EXPECT_EQ(goals, c.goals);
        if (!c.readable) {
            EXPECT_EQ(refusal, c.refusal);
        }
    }
}

} // namespace
