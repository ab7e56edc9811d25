#include "records/DBUtil.h"

#include "common/AndroidBridge.h"
#include "common/GameUtils.h"
#include "level/LevelFile.h"
#include "common/Tally.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

std::string DBUtil::sqliteFullPath;
sqlite3* DBUtil::pDB = nullptr;
int DBUtil::result = SQLITE_OK;
std::string DBUtil::errMsg;
bool DBUtil::readOnly = false;

namespace {

// Used by runWrite as a log format: any text passed there must take an int and then a C string, in
// this order.
constexpr const char* kWriteFailed = "插入记录失败，错误码:%d ，错误原因:%s";
constexpr const char* kTableFailed = "创建表失败，错误码:%d ，错误原因:%s";

void logOpenFailure(int code, const std::string& message, const std::string& path)
{
    plat::log(plat::Priority::Error, "打开数据库失败，错误码:%d ，错误原因:%s", code, message.c_str());
    plat::log(plat::Priority::Error, "database file: %s", path.c_str());
}

} // namespace

std::string DBUtil::databaseFolder()
{
    std::string writable = plat::FileUtils::getInstance()->getWritablePath();
    if (writable.empty()) {
        return writable;
    }
    std::string folder = writable + "../databases/";
    plat::FileUtils::createDirectories(folder);
    return folder;
}

void DBUtil::initDB(const char* /*folder*/, const char* fileName)
{
    // The folder first: the app's copy of the prepared database needs somewhere to go.
    std::string folder = databaseFolder();
    AndroidBridge::copySqlite();
    readOnly = folder.empty();
    if (readOnly) {
        // No player folder: the levels are played from the prepared records, which are
        // never written (nothing is saved this run).
        sqliteFullPath = plat::FileUtils::getInstance()->fullPathForFilename(fileName ? fileName : kDatabaseFileName);
        plat::log(plat::Priority::Warn, "no player folder: the level records are read from %s and not saved",
            sqliteFullPath.c_str());
        return;
    }
    sqliteFullPath = folder + (fileName ? fileName : kDatabaseFileName);
    plat::log(plat::Priority::Info, "sqliteFullPath : %s", sqliteFullPath.c_str());
}

const std::string& DBUtil::getSqliteFullPath()
{
    return sqliteFullPath;
}

void DBUtil::setSqliteFullPath(const std::string& path)
{
    sqliteFullPath = path;
    readOnly = false;
}

bool DBUtil::openSqlite()
{
    if (pDB) {
        return true;
    }
    // Only a file: a FIFO or a device in its place would hold the game on the first read.
    struct stat st;
    if (::stat(sqliteFullPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        result = SQLITE_CANTOPEN;
        errMsg = "not a regular file";
        logOpenFailure(result, errMsg, sqliteFullPath);
        return false;
    }
    sqlite3* db = nullptr;
    // No SQLITE_OPEN_CREATE: an empty file made here would hide the missing database
    // from the copy of the prepared one, and the level table would show no level at all.
    result = sqlite3_open_v2(
        sqliteFullPath.c_str(), &db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    if (result != SQLITE_OK) {
        // The connection's own message: a statement's error text is not set by an open.
        errMsg = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        sqlite3_close(db);
        logOpenFailure(result, errMsg, sqliteFullPath);
        return false;
    }
    // Another program reading the records (a backup, a second look at them) holds its
    // lock for a moment; a write waits for it rather than failing at once.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    pDB = db;
    plat::log(plat::Priority::Info, "open db success ......");
    return true;
}

void DBUtil::closeDB()
{
    if (pDB) {
        sqlite3_close(pDB);
        pDB = nullptr;
    }
}

bool DBUtil::isOpen()
{
    return pDB != nullptr;
}

int DBUtil::getResult()
{
    return result;
}

const std::string& DBUtil::getErrMsg()
{
    return errMsg;
}

// The callback runs once per row, inside sqlite3_exec, and context reaches it untyped: each caller
// must pair a callback with the type it casts to. The member result is not changed, so getResult
// still tells of the last open or write.
bool DBUtil::runRead(const std::string& sql, int (*callback)(void*, int, char**, char**), void* context)
{
    if (!pDB) {
        plat::log(plat::Priority::Warn, "[DBUtil] no open database, statement refused: %s", sql.c_str());
        return false;
    }
    char* message = nullptr;
    int code = sqlite3_exec(pDB, sql.c_str(), callback, context, &message);
    if (code != SQLITE_OK) {
        errMsg = message ? message : sqlite3_errstr(code);
    }
    // The message was allocated by SQLite and must be freed by it; null is accepted.
    sqlite3_free(message);
    return code == SQLITE_OK;
}

bool DBUtil::runWrite(const std::string& sql, const char* failureFormat)
{
    if (!pDB) {
        // Sets a code of its own, so that getResult does not report the success of some earlier
        // statement.
        result = SQLITE_MISUSE;
        errMsg = "no open database";
        plat::log(plat::Priority::Error, failureFormat, result, errMsg.c_str());
        return false;
    }
    char* message = nullptr;
    result = sqlite3_exec(pDB, sql.c_str(), nullptr, nullptr, &message);
    if (result != SQLITE_OK) {
        errMsg = message ? message : sqlite3_errmsg(pDB);
        plat::log(plat::Priority::Error, failureFormat, result, errMsg.c_str());
    }
    sqlite3_free(message);
    return result == SQLITE_OK;
}

void DBUtil::getDataInfo(const std::string& sql, std::vector<std::unique_ptr<LevelItem>>& list)
{
    runRead(sql, loadRecord, &list);
}

void DBUtil::getRecordCount(const std::string& sql, int* count)
{
    runRead(sql, getRecordCountCallback, count);
}

void DBUtil::getTotalScore(const std::string& sql, int* total)
{
    runRead(sql, loadTotalScore, total);
}

void DBUtil::getAchieveItems(const std::string& sql, void* out)
{
    runRead(sql, loadAchieve, out);
}

bool DBUtil::insertData(const std::string& sql)
{
    return runWrite(sql, kWriteFailed);
}

bool DBUtil::updateData(const std::string& sql)
{
    return runWrite(sql, kWriteFailed);
}

bool DBUtil::deleteData(const std::string& sql)
{
    return runWrite(sql, kWriteFailed);
}

// False means either that there is no such table or that the question could not be asked, with the
// connection closed or the statement not prepared.
bool DBUtil::tableIsExist(const std::string& name)
{
    if (!pDB) {
        return false;
    }
    // The name is bound, never spliced into the text: a table name is data.
    sqlite3_stmt* statement = nullptr;
    const char* sql = "select count(type) from sqlite_master where type='table' and name = ?1";
    if (sqlite3_prepare_v2(pDB, sql, -1, &statement, nullptr) != SQLITE_OK) {
        errMsg = sqlite3_errmsg(pDB);
        return false;
    }
    sqlite3_bind_text(statement, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    bool exists = false;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // The count arrives as text and goes through the same callback shape as sqlite3_exec uses:
        // "0" leaves the flag false, "1" sets it. The text is valid only until the next step or
        // the finalize, so it is used at once.
        char* text = const_cast<char*>(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        char* column = nullptr;
        isExisted(&exists, 1, &text, &column);
    }
    sqlite3_finalize(statement);
    return exists;
}

// A table of that name counts as success whatever its columns are; they are not compared with the
// statement.
bool DBUtil::createTable(const std::string& sql, const std::string& name)
{
    if (tableIsExist(name)) {
        return true;
    }
    return runWrite(sql, kTableFailed);
}

bool DBUtil::deleteTable(const std::string& sql, const std::string& name)
{
    if (!tableIsExist(name)) {
        return true;
    }
    return runWrite(sql, kTableFailed);
}

bool DBUtil::copyFile(const char* source, const char* target)
{
    std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(source, "rb"), std::fclose);
    if (!in) {
        return false;
    }
    FILE* out = std::fopen(target, "wb");
    if (!out) {
        return false;
    }
    char buffer[65536];
    bool ok = true;
    size_t n;
    // A short write ends the loop. A read of 0 bytes may mean the end or an error, which is why
    // ferror is asked afterwards.
    while (ok && (n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
        ok = std::fwrite(buffer, 1, n, out) == n;
    }
    ok = ok && !std::ferror(in.get());
    // A full disk often shows only when the last buffer is flushed.
    ok = (std::fclose(out) == 0) && ok;
    return ok;
}

int DBUtil::loadRecord(void* list, int count, char** texts, char** /*names*/)
{
    LevelItem item = LevelItem::fromColumns(count, texts);
    // A best score or star count out of range (an edited file) is brought back into it.
    item.bestScore = std::clamp(item.bestScore, 0, kTallyCeiling);
    item.starCount = std::clamp(item.starCount, 0, 3);
    // The cast must match the vector type getDataInfo passes as context exactly, since void*
    // carries no check. The list is appended to, not cleared, so rows from an earlier read stay in
    // front.
    static_cast<std::vector<std::unique_ptr<LevelItem>>*>(list)->push_back(std::make_unique<LevelItem>(item));
    return 0;
}

int DBUtil::getRecordCountCallback(void* count, int columns, char** texts, char** /*names*/)
{
    *static_cast<int*>(count) = columns > 0 ? LevelItem::columnInt(texts[0]) : 0;
    return 0;
}

int DBUtil::loadTotalScore(void* total, int columns, char** texts, char** /*names*/)
{
    // The sum of a hundred best scores can pass what an int holds: it saturates.
    long long sum = columns > 0 && texts[0] ? std::strtoll(texts[0], nullptr, 10) : 0;
    *static_cast<int*>(total) = clampTally(sum);
    return 0;
}

int DBUtil::isExisted(void* flag, int columns, char** texts, char** /*names*/)
{
    // Only the first character is looked at, which is enough for a count: it starts with '0' only
    // when it is zero. The flag is never reset here, so the caller starts it at false.
    if (columns > 0 && texts[0] && texts[0][0] != '0') {
        *static_cast<bool*>(flag) = true;
    }
    return 0;
}

int DBUtil::loadAchieve(void* /*out*/, int /*columns*/, char** /*texts*/, char** /*names*/)
{
    return 0;
}

bool DBUtil::nextLevelRow(int level, LevelItem& row)
{
    plat::FileUtils* files = plat::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(LevelFile::fileName(level));
    std::vector<uint8_t> data
        = path.empty() ? std::vector<uint8_t>() : files->getFileData(path, nullptr, plat::FileUtils::kDataFileLimit);
    std::vector<std::pair<int, int>> goals;
    std::string refusal;
    if (!LevelItem::readTaskGoals(std::string(data.begin(), data.end()), goals, &refusal)) {
        if (refusal.empty()) {
            plat::log(plat::Priority::Error, " [SuccessLayer::parseNextLevel]  reader.parse error!!!");
        } else {
            plat::log(
                plat::Priority::Error, "level %d is refused, so it stays locked: %s", level, refusal.c_str());
        }
        return false;
    }
    if (!LevelItem::fromGoals(level, goals, row)) {
        plat::log(plat::Priority::Warn,
            "level %d has %zu goals; a record keeps one or two, so it stays locked", level, goals.size());
        return false;
    }
    return true;
}

bool DBUtil::unlockLevelFromFile(int level)
{
    LevelItem row;
    // The insert runs only when the row could be made. It does not look for an existing row,
    // unlike applyLevelWin.
    return nextLevelRow(level, row) && insertData(row.insertStatement());
}

DBUtil::LevelWin DBUtil::recordLevelWin(int level, int score, int stars)
{
    LevelWin win = planLevelWin(level, score, stars);
    if (!applyLevelWin(win)) {
        win.newBest = false;
        win.unlockedNext = false;
    }
    if (win.newBest) {
        submitBestTotal();
    }
    return win;
}

DBUtil::LevelWin DBUtil::planLevelWin(int level, int score, int stars)
{
    LevelWin win;
    win.level = level;
    if (!openSqlite()) {
        return win;
    }
    char sql[160];
    std::snprintf(sql, sizeof sql, "select * from velk where level = %d;", level);
    std::vector<std::unique_ptr<LevelItem>> records;
    win.readable = runRead(sql, loadRecord, &records);
    if (!win.readable) {
        closeDB();
        return win;
    }
    if (records.empty()) {
        // Only unlocked levels are played; without its row there is nothing safe to
        // update or unlock from.
        plat::log(plat::Priority::Warn, "[DBUtil] level %d has no record; nothing saved", level);
        closeDB();
        return win;
    }
    win.found = true;
    win.bestScore = records[0]->bestScore;
    win.starCount = records[0]->starCount;

    if (score > win.bestScore) {
        win.newBest = true;
        win.newScore = score;
        win.newStars = std::max(stars, win.starCount);
    }
    int count = 0;
    win.readable = runRead("select count(*) from velk;", getRecordCountCallback, &count);
    if (win.readable && count == level && level <= 99) {
        win.unlockedNext = nextLevelRow(level + 1, win.next);
    }
    closeDB();
    return win;
}

bool DBUtil::applyLevelWin(const LevelWin& win)
{
    if (!win.newBest && !win.unlockedNext) {
        return true;
    }
    // A lock held past the busy wait (another program in a long read) gets one more
    // whole try; whatever still fails is the caller's to keep for later.
    for (int attempt = 1;; ++attempt) {
        if (writeLevelWin(win)) {
            return true;
        }
        bool locked = result == SQLITE_BUSY || result == SQLITE_LOCKED;
        if (!locked || attempt >= kWriteAttempts) {
            return false;
        }
        plat::log(plat::Priority::Warn, "[DBUtil] the level records are locked; trying the win of level %d again",
            win.level);
    }
}

bool DBUtil::writeLevelWin(const LevelWin& win)
{
    if (!openSqlite()) {
        return false;
    }
    bool ok = runWrite("begin immediate;", kWriteFailed);
    if (ok && win.newBest) {
        char sql[160];
        std::snprintf(sql, sizeof sql, "update velk set bestScore = %d,starCount = %d where level = %d;",
            win.newScore, win.newStars, win.level);
        ok = updateData(sql);
    }
    if (ok && win.unlockedNext) {
        // A win finished a second time finds its level already unlocked.
        char sql[96];
        std::snprintf(sql, sizeof sql, "select count(*) from velk where level = %d;", win.next.level);
        int present = 0;
        getRecordCount(sql, &present);
        ok = present > 0 || insertData(win.next.insertStatement());
    }
    ok = ok && runWrite("commit;", kWriteFailed);
    if (!ok && pDB && !sqlite3_get_autocommit(pDB)) {
        int failure = result;
        std::string failureText = errMsg;
        runWrite("rollback;", kWriteFailed);
        result = failure;
        errMsg = failureText;
    }
    closeDB();
    return ok;
}

void DBUtil::submitBestTotal()
{
    if (!openSqlite()) {
        return;
    }
    // Stays 0 if the sum cannot be read, and that 0 is then submitted.
    int total = 0;
    getTotalScore("select sum(bestScore) from velk;", &total);
    closeDB();
    GameUtils::submitScore(total, 0);
}
