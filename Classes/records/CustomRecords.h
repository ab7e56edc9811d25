#pragma once

#include <string>

// The best score and stars of the player's own levels, apart from the hundred's rows:
// one small file in the player's folder, keyed by the hash of each level file's bytes
// (CustomLevel::key), so the same level played from anywhere keeps one record. A best
// never decreases, and stars are kept from the best play as for the hundred.
class CustomRecords {
public:
    static constexpr const char* kFileName = "custom_records.json";
    // A record per level file the player ever won; far more than anyone plays.
    static constexpr int kMaxRecords = 4096;

    struct Record {
        bool found = false;
        int bestScore = 0;
        int starCount = 0;
    };

    static Record read(const std::string& key);
    // A win of `score` with `stars`: a new best (greater than the stored one) is stored
    // with the greater of the two star counts. What the record holds afterwards; false
    // in `stored` when the file could not be written (logged).
    static Record recordWin(const std::string& key, const std::string& name, int score, int stars,
        bool* stored = nullptr);

    // The file; empty when there is no player folder.
    static std::string path();
};
