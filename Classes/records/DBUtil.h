#pragma once

#include "records/LevelItem.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;

// The player's level records: one SQLite table `velk`, a row per unlocked level. One
// connection for the whole game, opened and closed by each caller around its statements
// and never left open across frames. Main thread only.
class DBUtil {
public:
    static constexpr const char* kDatabaseFileName = "glimmora_db.sqlite";
    static constexpr const char* kTableName = "velk";
    // How long a statement waits for another program's lock on the records.
    static constexpr int kBusyTimeoutMs = 1000;

    // Has the app place the prepared database (when the player has none yet) and fixes
    // where the records live. `folder` is unused; the database sits in "databases/"
    // beside the writable folder. The connection stays closed.
    static void initDB(const char* folder, const char* fileName);
    // The folder the database lives in, created when missing; ends in "/". Empty when
    // there is no player folder.
    static std::string databaseFolder();
    static const std::string& getSqliteFullPath();
    // Tests and tools point the records at a file of their own.
    static void setSqliteFullPath(const std::string& path);

    // Never creates a file: a missing database stays missing, so the prepared one can
    // still be copied in. A failed open leaves no connection behind.
    static bool openSqlite();
    static void closeDB();
    static bool isOpen();

    // Reads. On failure the outputs stay as the caller set them.
    static void getDataInfo(const std::string& sql, std::vector<std::unique_ptr<LevelItem>>& list);
    static void getRecordCount(const std::string& sql, int* count);
    static void getTotalScore(const std::string& sql, int* total);
    static void getAchieveItems(const std::string& sql, void* out);

    // Writes; true when the statement ran.
    static bool insertData(const std::string& sql);
    static bool updateData(const std::string& sql);
    static bool deleteData(const std::string& sql);

    static bool tableIsExist(const std::string& name);
    static bool createTable(const std::string& sql, const std::string& name);
    static bool deleteTable(const std::string& sql, const std::string& name);

    // Byte-for-byte copy; true only when every byte reached the target.
    static bool copyFile(const char* source, const char* target);

    // Result code of the last open or write, and SQLite's text for the last failure.
    static int getResult();
    static const std::string& getErrMsg();

    // Row callbacks in SQLite's shape; each returns 0 so every row is delivered. A NULL
    // column reads as 0 (the sum over an empty table is NULL).
    static int loadRecord(void* list, int count, char** texts, char** names);
    static int getRecordCountCallback(void* count, int columns, char** texts, char** names);
    static int loadTotalScore(void* total, int columns, char** texts, char** names);
    static int isExisted(void* flag, int columns, char** texts, char** names);
    static int loadAchieve(void* out, int columns, char** texts, char** names);

    // --- Progress of a won level ---

    // Unlocks `level` by inserting its row with the goals of its level file. Only a level
    // with one or two goals can be unlocked. Needs an open connection.
    static bool unlockLevelFromFile(int level);

    struct LevelWin {
        int level = 0;
        bool readable = false; // the records could be read
        bool found = false; // the level had a record
        int bestScore = 0; // the best before this win, as the screen shows it
        int starCount = 0; // the stars kept in the record before this win
        bool newBest = false;
        bool unlockedNext = false;
        // What the win writes: the record's new best and stars (when newBest), and the
        // row of the level it unlocks (when unlockedNext).
        int newScore = 0;
        int newStars = 0;
        LevelItem next;
    };
    // A won level's record work: a strictly better score becomes the best (the stars
    // never drop) and the new total goes to the leaderboard; winning the highest
    // unlocked level below 100 unlocks the next one. The same as planLevelWin, then
    // applyLevelWin, then submitBestTotal.
    static LevelWin recordLevelWin(int level, int score, int stars);
    // Reads what the win will write, writing nothing.
    static LevelWin planLevelWin(int level, int score, int stars);
    // Writes the planned record and unlock in one transaction: both reach the file or
    // neither does. Running it twice writes nothing new, so an interrupted win can be
    // finished on the next start. False when it could not be written.
    static bool applyLevelWin(const LevelWin& win);
    // Submits the total of the best scores to the leaderboard.
    static void submitBestTotal();

private:
    // The fresh row of `level` from its level file; false (logged) when it cannot be made.
    static bool nextLevelRow(int level, LevelItem& row);
    static bool runWrite(const std::string& sql, const char* failureFormat);
    // One try of applyLevelWin's transaction.
    static bool writeLevelWin(const LevelWin& win);
    static constexpr int kWriteAttempts = 2;
    static bool runRead(const std::string& sql, int (*callback)(void*, int, char**, char**), void* context);

    static std::string sqliteFullPath;
    static sqlite3* pDB;
    static int result;
    static std::string errMsg;
    // No player folder: the prepared records are opened read-only.
    static bool readOnly;
};
