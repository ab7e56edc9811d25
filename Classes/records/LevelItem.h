#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One level's row of the records table: whether it is unlocked (the row exists), its best
// score and stars, and its goals, so the level table can show them without the level file.
struct LevelItem {
    int32_t id = 0;
    int32_t level = 0;
    int32_t bestScore = 0;
    int32_t starCount = 0;
    int32_t taskCount = 0;
    int32_t taskIndex1 = 0;
    int32_t taskValue1 = 0;
    int32_t taskIndex2 = 0;
    int32_t taskValue2 = 0;

    bool operator==(const LevelItem&) const = default;

    static constexpr int kColumnCount = 9;
    // The records table, columns in the order above: the game reads rows by position.
    static constexpr const char* kCreateTable = "create table velk ("
                                                "id integer primary key autoincrement,"
                                                "level integer not null unique,"
                                                "bestScore integer not null default 0,"
                                                "starCount integer not null default 0,"
                                                "taskCount integer not null default 0,"
                                                "taskIndex1 integer not null default 0,"
                                                "taskValue1 integer not null default 0,"
                                                "taskIndex2 integer not null default 0,"
                                                "taskValue2 integer not null default 0)";

    // A row as the database hands it over: column texts in table order, any of them NULL.
    // Missing, NULL or unreadable columns read as 0.
    static LevelItem fromColumns(int count, char** texts);

    // Decimal column text to an integer; NULL, empty, junk or out of range gives 0.
    static int32_t columnInt(const char* text);

    // The goals in a level file's "task" object as (kind, amount), member names sorted
    // byte-wise as the level table keeps them, so "16" comes before "4". False when the
    // text is not a JSON object, or is a level file that is refused (`refusal` then says
    // why; it is left empty for a text that is not a level file at all); no "task" gives
    // no goals.
    static bool readTaskGoals(const std::string& levelText, std::vector<std::pair<int, int>>& goals,
        std::string* refusal = nullptr);
    // The fresh row of a level that has just been unlocked: no best yet, its goals. A row
    // keeps one or two goals, so any other number gives false.
    static bool fromGoals(int level, const std::vector<std::pair<int, int>>& goals, LevelItem& out);
    // The insert that unlocks this row's level (one- or two-goal form by taskCount).
    std::string insertStatement() const;
};
