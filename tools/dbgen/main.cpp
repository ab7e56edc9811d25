// glimdbgen: builds the prepared level-records database the game ships with: the
// records table and the row of level 1, whose goals come from level 1's file.
//   glimdbgen LEVEL1_JSON OUT_SQLITE
#include "records/LevelItem.h"

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool run(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        std::fprintf(stderr, "glimdbgen: %s: %s\n", sql.c_str(), message ? message : sqlite3_errstr(code));
    }
    sqlite3_free(message);
    return code == SQLITE_OK;
}

bool build(const std::string& path, const LevelItem& first)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "glimdbgen: cannot create %s: %s\n", path.c_str(), db ? sqlite3_errmsg(db) : "");
        sqlite3_close(db);
        return false;
    }
    // A single file with no journal beside it: the game copies exactly one file.
    bool ok = run(db, "pragma journal_mode = delete") && run(db, LevelItem::kCreateTable)
        && run(db, first.insertStatement());
    return (sqlite3_close(db) == SQLITE_OK) && ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: glimdbgen LEVEL1_JSON OUT_SQLITE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "glimdbgen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::pair<int, int>> goals;
    if (!LevelItem::readTaskGoals(text.str(), goals)) {
        std::fprintf(stderr, "glimdbgen: %s is not a level file (no JSON object)\n", argv[1]);
        return 1;
    }
    LevelItem first;
    if (!LevelItem::fromGoals(1, goals, first)) {
        std::fprintf(
            stderr, "glimdbgen: %s has %zu goals; level 1 needs one or two\n", argv[1], goals.size());
        return 1;
    }
    // Built beside the target and renamed into place, so a failed run never leaves a
    // half-made database for the game to ship.
    std::string out = argv[2];
    std::string temp = out + ".tmp";
    std::remove(temp.c_str());
    if (!build(temp, first) || std::rename(temp.c_str(), out.c_str()) != 0) {
        std::remove(temp.c_str());
        std::fprintf(stderr, "glimdbgen: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
