/*
 * Exercises the SQLite layer under the level records: opening, the statement helpers and their
 * callbacks, table creation, file copying, placement at start-up, and a write that meets another
 * reader. A typical test builds a database file, opens DBUtil's one shared connection and runs
 * statements through it; the helpers need that connection open. Failures are checked through
 * return values and the captured log, which carries SQLite's own code and text.
 */
#include "RecordsFixture.h"

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using DBUtilTest = RecordsFixture;

TEST_F(DBUtilTest, OpeningAMissingDatabaseCreatesNoFileAndLeavesNoConnection)
{
    ASSERT_FALSE(std::filesystem::exists(mDbPath));
    // A plain sqlite3_open would create an empty database at a missing path. This open has to fail
    // instead, with code 14 (SQLITE_CANTOPEN).
    EXPECT_FALSE(DBUtil::openSqlite());
    EXPECT_FALSE(DBUtil::isOpen());
    EXPECT_FALSE(std::filesystem::exists(mDbPath));
    // SQLite's own word for the connection, not an empty statement error.
    EXPECT_TRUE(plat::logCaptured("打开数据库失败，错误码:14 ，错误原因:unable to open database file"));

    // Statements refuse the closed connection instead of reaching a dangling handle.
    std::vector<std::unique_ptr<LevelItem>> rows;
    DBUtil::getDataInfo("select * from velk", rows);
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(DBUtil::insertData("insert into velk (level) values (2)"));
    // 21 is SQLITE_MISUSE, SQLite's code for a call without a valid connection.
    EXPECT_TRUE(plat::logCaptured("插入记录失败，错误码:21"));
    EXPECT_FALSE(DBUtil::tableIsExist("velk"));
    EXPECT_FALSE(std::filesystem::exists(mDbPath));
}

TEST_F(DBUtilTest, RowsReadBackInColumnOrder)
{
    LevelItem two = row(2, 8800, 2);
    // The second task's fields get values of their own, so a column read from the wrong position
    // shows up in the comparison.
    two.taskCount = 2;
    two.taskIndex2 = 128;
    two.taskValue2 = 5000;
    makeDatabase(mDbPath, { row(1, 6100, 3), two });
    ASSERT_TRUE(DBUtil::openSqlite());
    EXPECT_TRUE(plat::logCaptured("open db success ......"));
    std::vector<std::unique_ptr<LevelItem>> rows;
    DBUtil::getDataInfo("select * from velk order by level", rows);
    ASSERT_EQ(rows.size(), 2u);
    // The stored row carries the id it got on insert, 2 for the second row, so the expected item
    // needs it before the two are compared whole.
    two.id = 2;
    EXPECT_EQ(*rows[1], two);

    int count = 0;
    DBUtil::getRecordCount("select count(*) from velk;", &count);
    EXPECT_EQ(count, 2);
    int total = 0;
    DBUtil::getTotalScore("select sum(bestScore) from velk;", &total);
    // 6100 + 8800.
    EXPECT_EQ(total, 14900);

    EXPECT_FALSE(DBUtil::insertData("insert into velk (level) values (1)")); // level is unique
    EXPECT_TRUE(plat::logCaptured("插入记录失败，错误码:19 ，错误原因:UNIQUE constraint failed: velk.level"));
}

TEST_F(DBUtilTest, SumOverNoRowsIsNullAndReadsZero)
{
    makeDatabase(mDbPath, {});
    ASSERT_TRUE(DBUtil::openSqlite());
    // In SQL, sum() over no rows gives one row holding NULL, where count(*) would give 0. Starting
    // from -1 shows that the 0 was really written.
    int total = -1;
    DBUtil::getTotalScore("select sum(bestScore) from velk;", &total);
    EXPECT_EQ(total, 0);

    // sqlite3_exec hands a NULL column to its callback as a null pointer, which this array
    // imitates. A callback must return 0, as any other value aborts the query.
    char* texts[1] = { nullptr };
    for (auto callback : { DBUtil::getRecordCountCallback, DBUtil::loadTotalScore }) {
        int value = 7;
        EXPECT_EQ(callback(&value, 1, texts, nullptr), 0);
        EXPECT_EQ(value, 0);
    }
    bool exists = false;
    DBUtil::isExisted(&exists, 1, texts, nullptr);
    EXPECT_FALSE(exists);
}

TEST_F(DBUtilTest, TableNameIsDataNotSql)
{
    makeDatabase(mDbPath, { row(1, 0, 0) });
    ASSERT_TRUE(DBUtil::openSqlite());
    EXPECT_TRUE(DBUtil::tableIsExist("velk"));
    EXPECT_FALSE(DBUtil::tableIsExist("shop"));
    // Pasted between quotes into the query, this name would close the quote and match velk.
    EXPECT_FALSE(DBUtil::tableIsExist("x' or name='velk"));

    EXPECT_TRUE(DBUtil::createTable("create table shop (id integer)", "shop"));
    EXPECT_TRUE(DBUtil::tableIsExist("shop"));
    // Present already: the statement is not run again (it would fail if it were).
    EXPECT_TRUE(DBUtil::createTable("create table shop (id integer)", "shop"));
    EXPECT_TRUE(DBUtil::deleteTable("drop table shop", "shop"));
    EXPECT_FALSE(DBUtil::tableIsExist("shop"));
    EXPECT_FALSE(plat::logCaptured("创建表失败"));
}

TEST_F(DBUtilTest, CopyFileReportsWhetherEveryByteArrived)
{
    std::string source = mRoot + "/source.bin";
    std::string bytes(200000, '\0');
    // Since 31 is odd, the pattern runs through all 256 byte values before it repeats, zeros
    // included. A copy that stops at a zero byte, or loses the tail, gives different content.
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 31);
    }
    std::ofstream(source, std::ios::binary) << bytes;
    std::string target = mRoot + "/target.bin";
    ASSERT_TRUE(DBUtil::copyFile(source.c_str(), target.c_str()));
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);

    EXPECT_FALSE(DBUtil::copyFile((mRoot + "/missing").c_str(), target.c_str()));
    EXPECT_FALSE(DBUtil::copyFile(source.c_str(), (mRoot + "/no/such/folder/x").c_str()));
    // On Linux /dev/full opens normally and then fails writes for lack of space, so the copy has
    // to notice a failed write and not just a failed open.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_FALSE(DBUtil::copyFile(source.c_str(), "/dev/full"));
    }
}

TEST_F(DBUtilTest, InitPlacesTheDatabaseBesideTheWritableFolder)
{
    DBUtil::initDB("db", DBUtil::kDatabaseFileName);
    // The path is kept with its ".." and resolves to the databases folder next to files, which
    // initDB has to create.
    EXPECT_EQ(DBUtil::getSqliteFullPath(), mRoot + "/files/../databases/glimmora_db.sqlite");
    EXPECT_TRUE(std::filesystem::is_directory(mRoot + "/databases"));
    EXPECT_TRUE(plat::logCaptured("sqliteFullPath : " + DBUtil::getSqliteFullPath()));
    EXPECT_FALSE(DBUtil::isOpen());
}

} // namespace

namespace {

// Another program reading the records for a moment (a backup, a look at the file) does
// not make a win's write fail: the write waits for the reader to let go.
TEST_F(DBUtilTest, AWinWaitsForAnotherProgramsReadToEnd)
{
    makeDatabase(mDbPath, unlockedLevels(1));
    writeLevelFile(2, R"({"task": {"4": 20}})");
    // The plan is made before the other connection takes its lock, so that only applying it has to
    // wait.
    DBUtil::LevelWin win = DBUtil::planLevelWin(1, 4200, 1);
    ASSERT_TRUE(win.newBest);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(mDbPath.c_str(), &other), SQLITE_OK);
    // A plain begin takes no lock yet. The select takes the shared lock, and the open transaction
    // holds on to it.
    exec(other, "begin; select count(*) from velk;");
    std::thread reader([other] {
        // A quarter of the busy timeout makes the write wait while leaving it ample time to
        // succeed.
        std::this_thread::sleep_for(std::chrono::milliseconds(DBUtil::kBusyTimeoutMs / 4));
        sqlite3_exec(other, "commit;", nullptr, nullptr, nullptr);
    });
    EXPECT_TRUE(DBUtil::applyLevelWin(win)) << DBUtil::getErrMsg();
    // The thread uses the connection until its commit is done, so it is joined before the
    // connection is closed.
    reader.join();
    sqlite3_close(other);
    std::vector<LevelItem> rows = storedRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].bestScore, 4200);
}

} // namespace
