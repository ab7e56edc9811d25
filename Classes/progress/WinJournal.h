#pragma once

#include "records/DBUtil.h"

#include <string>

// A won level pays out in two stores — the coins and props in the settings, the best
// score and the next level's unlock in the level records — and a game killed between
// the two must not keep half a win. The win is first written whole into a small
// journal beside the settings; then the two stores are written; then the journal goes.
// A journal found at the next start is a win not yet finished, and is finished then.
class WinJournal {
public:
    static constexpr const char* kFileName = "win_journal.json";

    // Stores a won level whose coins are already in DDConfig: the settings as they are
    // now, the record and the unlock. What the success screen shows comes back.
    static DBUtil::LevelWin settle(int level, int score, int stars);

    // Finishes a win that a killed game left unfinished; true when there was one. Runs
    // once at start, after the level records are found and before the settings are used.
    static bool replay();

    static std::string path();

    // The journal's text, and back; false for a text that is not a whole journal.
    struct Entry {
        DBUtil::LevelWin win;
        int coins = 0;
        bool sound = true;
        bool music = true;
        int counts[9] = {};
        int levels[9] = {};
    };
    static std::string write(const Entry& entry);
    static bool read(const std::string& text, Entry& entry);
};
