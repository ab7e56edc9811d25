/*
 * Gives record tests an isolated database, level files and log, and rebuilds them around each
 * test. SetUp points the process-wide FileUtils, DBUtil and log at a new temporary folder, and
 * TearDown closes the database and deletes the folder. Between the two, a test usually calls
 * makeDatabase and writeLevelFile, runs the code under test, and compares storedRows with items
 * made by row. The helpers talk to SQLite directly, so a fault in DBUtil cannot hide itself in the
 * check.
 */
#pragma once

// A private world for the records: a fresh folder holding the writable folder, the
// database folder beside it and a resource folder for level files.
#include "records/DBUtil.h"
#include "records/LevelItem.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

// GoogleTest finds this by argument-dependent lookup and uses it to print the items when a
// comparison fails, instead of their raw bytes.
inline void PrintTo(const LevelItem& r, std::ostream* os)
{
    *os << "{id " << r.id << ", level " << r.level << ", best " << r.bestScore << ", stars " << r.starCount
        << ", goals " << r.taskCount << ": " << r.taskIndex1 << "/" << r.taskValue1 << " " << r.taskIndex2
        << "/" << r.taskValue2 << "}";
}

class RecordsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = "/tmp/glimmora-records-XXXXXX";
        // mkdtemp replaces the X characters in the buffer itself, so afterwards pattern holds the
        // real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        plat::FileUtils* files = plat::FileUtils::getInstance();
        files->setWritablePath(mRoot + "/files/");
        files->setResourceRoot(mRoot + "/res/");
        files->setSearchPaths({});
        // DBUtil is static and outlives a test, so a connection still open from before is dropped
        // before the path changes.
        DBUtil::closeDB();
        // Asked for only after the writable path is set, since the database folder lies beside
        // that one.
        mDbPath = DBUtil::databaseFolder() + DBUtil::kDatabaseFileName;
        DBUtil::setSqliteFullPath(mDbPath);
        plat::setLogToStderr(false);
        plat::setLogCapture(true);
        plat::clearCapturedLogLines();
    }

    void TearDown() override
    {
        // Closed before the folder holding the database file is deleted.
        DBUtil::closeDB();
        plat::resetLog();
        std::filesystem::remove_all(mRoot);
    }

    // A database like the prepared one, holding `rows` (level, best, stars and goals).
    static void makeDatabase(const std::string& path, const std::vector<LevelItem>& rows)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        exec(db, LevelItem::kCreateTable);
        for (const LevelItem& row : rows) {
            exec(db, row.insertStatement());
            // Sets best score and stars by level, so the stored row matches the item whatever the
            // insert wrote for them.
            exec(db,
                "update velk set bestScore = " + std::to_string(row.bestScore) + ", starCount = "
                    + std::to_string(row.starCount) + " where level = " + std::to_string(row.level));
        }
        sqlite3_close(db);
    }

    // Levels 1..count unlocked, each with one red-jewel goal.
    static std::vector<LevelItem> unlockedLevels(int count)
    {
        std::vector<LevelItem> rows;
        for (int level = 1; level <= count; ++level) {
            rows.push_back(row(level, 0, 0));
        }
        return rows;
    }

    // Every row gets the same goal, 4/10. The id matters only where a whole row is compared with a
    // stored one.
    static LevelItem row(int level, int best, int stars, int id = 0)
    {
        LevelItem item;
        item.id = id;
        item.level = level;
        item.bestScore = best;
        item.starCount = stars;
        item.taskCount = 1;
        item.taskIndex1 = 4;
        item.taskValue1 = 10;
        return item;
    }

    void writeLevelFile(int level, const std::string& json) const
    {
        std::string folder = mRoot + "/res/all_test_level/lv" + std::to_string(level) + "/";
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read at once.
        std::ofstream(folder + "test_" + std::to_string(level) + ".json") << json;
    }

    // Rows read straight from the file, not through DBUtil.
    std::vector<LevelItem> storedRows() const
    {
        std::vector<LevelItem> rows;
        sqlite3* db = nullptr;
        // Read-only mode does not create a missing file, so without a database the result is
        // simply empty.
        if (sqlite3_open_v2(mDbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_exec(
                db, "select * from velk order by level",
                [](void* out, int n, char** texts, char**) {
                    static_cast<std::vector<LevelItem>*>(out)->push_back(LevelItem::fromColumns(n, texts));
                    return 0;
                },
                &rows, nullptr);
        }
        // SQLite usually hands back a handle even when opening fails, and closing a null one does
        // nothing, so this runs on both paths.
        sqlite3_close(db);
        return rows;
    }

    static void exec(sqlite3* db, const std::string& sql)
    {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << sql << ": " << (message ? message : "");
        // The message is allocated by SQLite and has to go back to it; freeing null is harmless.
        sqlite3_free(message);
    }

    std::string mRoot;
    std::string mDbPath;
};
