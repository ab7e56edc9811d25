#pragma once

#include "records/DBUtil.h"

#include <string>
#include <vector>

// A won level pays out in two stores — the coins and props in the settings, the best
// score and the next level's unlock in the level records — and a game killed between
// the two, or a store that cannot be written (a full disk, the records locked by
// another program), must not keep half a win. The win is first written whole into a
// small journal beside the settings; then the two stores are written; the journal goes
// only when both are. What could not be stored stays in the journal and is stored at
// the next start (or the next time the settings are saved).
class WinJournal {
public:
    static constexpr const char* kFileName = "win_journal.json";

    // Stores a won level whose coins are already in DDConfig: the settings as they are
    // now, the record and the unlock. What the success screen shows comes back.
    static DBUtil::LevelWin settle(int level, int score, int stars);

    // True while a win is kept in the journal and not yet all stored: the player is
    // told that it is kept and will be stored.
    static bool waiting();

    // Finishes a win that a killed game left unfinished; true when there was one. Runs
    // once at start, after the level records are found and before the settings are used.
    static bool replay();

    // The journal's file; empty when there is no player folder.
    static std::string path();

    // A won level as the player won it; what it changes in the records is worked out
    // against the records as they stand when it is stored, so storing it again, or
    // late, never lowers a best score nor unlocks a level twice.
    struct Win {
        int level = 0;
        int score = 0;
        int stars = 0;
    };
    // The journal's text, and back; false for a text that is not a whole journal, or
    // whose values no real win can hold.
    struct Entry {
        std::vector<Win> wins; // whose records are not stored yet
        bool hasSettings = true; // the settings below are not stored yet
        int coins = 0;
        bool sound = true;
        bool music = true;
        int counts[9] = {};
        int levels[9] = {};
    };
    static std::string write(const Entry& entry);
    static bool read(const std::string& text, Entry& entry);

    // Tests: forget what this run keeps waiting.
    static void reset();
};
