/*
 * Turns a level record between its three forms: the text columns SQLite delivers, the goals of a
 * level file, and the insert statement for a newly unlocked level. An unlock runs readTaskGoals,
 * then fromGoals, then insertStatement; reading the table uses fromColumns alone.
 */
#include "records/LevelItem.h"

#include "level/LevelFile.h"

#include <charconv>
#include <cstdio>
#include <cstring>

// The whole text must be one number that fits: "12" gives 12, while "12a", "4.5", an empty text
// and "3000000000" give 0, as NULL does.
int32_t LevelItem::columnInt(const char* text)
{
    if (!text) {
        return 0;
    }
    const char* end = text + std::strlen(text);
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || ptr != end) {
        return 0;
    }
    return value;
}

// Columns are taken by position, so the table's column order is part of the contract with "select
// *". A short row leaves the rest at 0: with seven columns, the second goal is empty.
LevelItem LevelItem::fromColumns(int count, char** texts)
{
    int32_t values[kColumnCount] = {};
    for (int i = 0; i < kColumnCount && i < count && texts; ++i) {
        values[i] = columnInt(texts[i]);
    }
    LevelItem item;
    item.id = values[0];
    item.level = values[1];
    item.bestScore = values[2];
    item.starCount = values[3];
    item.taskCount = values[4];
    item.taskIndex1 = values[5];
    item.taskValue1 = values[6];
    item.taskIndex2 = values[7];
    item.taskValue2 = values[8];
    return item;
}

bool LevelItem::readTaskGoals(
    const std::string& levelText, std::vector<std::pair<int, int>>& goals, std::string* refusal)
{
    goals.clear();
    LevelFile file;
    std::string error;
    const LevelFile::Status status = file.parse(levelText, error);
    if (status != LevelFile::Status::Read) {
        // Only a refused level carries a reason; other failures clear the text, and nextLevelRow
        // chooses its log line by that.
        if (refusal) {
            *refusal = status == LevelFile::Status::Refused ? error : std::string();
        }
        return false;
    }
    for (const TaskItem& goal : file.goals) {
        goals.emplace_back(goal.taskIndex, goal.taskValue);
    }
    return true;
}

bool LevelItem::fromGoals(int level, const std::vector<std::pair<int, int>>& goals, LevelItem& out)
{
    if (goals.empty() || goals.size() > 2) {
        return false;
    }
    out = LevelItem();
    out.level = level;
    out.taskCount = static_cast<int32_t>(goals.size());
    out.taskIndex1 = goals[0].first;
    out.taskValue1 = goals[0].second;
    if (goals.size() == 2) {
        out.taskIndex2 = goals[1].first;
        out.taskValue2 = goals[1].second;
    }
    return true;
}

std::string LevelItem::insertStatement() const
{
    // Large enough: the longer statement has 118 fixed characters and five numbers of at most 11,
    // so 173 in all.
    char sql[256];
    if (taskCount == 2) {
        std::snprintf(sql, sizeof sql,
            "insert into velk "
            "(level,bestScore,starCount,taskCount,taskIndex1,taskValue1,taskIndex2,taskValue2) "
            "values (%d,0,0,2,%d,%d,%d,%d)",
            level, taskIndex1, taskValue1, taskIndex2, taskValue2);
    } else {
        std::snprintf(sql, sizeof sql,
            "insert into velk "
            "(level,bestScore,starCount,taskCount,taskIndex1,taskValue1,taskIndex2,taskValue2) "
            "values (%d,0,0,1,%d,%d,0,0)",
            level, taskIndex1, taskValue1);
    }
    return sql;
}
