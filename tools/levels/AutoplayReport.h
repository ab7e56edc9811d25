#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

// What the autoplayer's report (glimmora --report) says of each level at each skill:
// read once, for the difficulty picture and for the ease proposals.
namespace levels {

inline constexpr int kReportLevels = 100;
// The levels of one window of the win-rate line: 1-5, 6-10, ...
inline constexpr int kReportWindow = 5;

struct LevelRuns {
    int runs = 0;
    int won = 0;
    // Seconds from the start of play to the result, one a run.
    std::vector<double> seconds;
};

struct AutoplayReport {
    // The seeds the runs were played with, and the props they started with.
    long firstSeed = 0;
    int seeds = 0;
    std::string props;
    // skill -> runs of level n at index n (index 0 unused).
    std::map<int, std::array<LevelRuns, kReportLevels + 1>> bySkill;
    // Seconds to the result of every run of level n, every skill together.
    std::array<std::vector<double>, kReportLevels + 1> seconds;
};

// False, with why, when the text is not a report. Runs of a level or skill out of range
// are passed over.
bool parseAutoplayReport(const std::string& text, AutoplayReport& report, std::string& error);
// The whole text of a report or a campaign file; false, with the reason in `error`,
// when it cannot be read.
bool readReportText(const std::string& path, std::string& text, std::string& error);
bool readAutoplayReport(const std::string& path, AutoplayReport& report, std::string& error);

// Per window of five levels, the share of its runs won in whole percent (-1: no runs).
std::vector<int> windowRates(const std::array<LevelRuns, kReportLevels + 1>& levels);

} // namespace levels
