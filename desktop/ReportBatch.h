#pragma once

#include "AutoplayReport.h"

#include <json/value.h>

#include <string>
#include <vector>

class DDConfig;

// The runs of a report that one process plays one after another (all the levels of one
// seed and skill), each as from a fresh data folder: before every run the player's
// coins, props and upgrades go back to what the folder held when the first began, the
// props asked for are set, and the game's random numbers are seeded with the run's seed
// as a process of its own would seed them. Starting a process costs several times the
// play of a level, so a report plays many times faster this way.
class ReportBatch {
public:
    ReportBatch(std::vector<AutoplayReport::Run> runs, std::string props);

    const AutoplayReport::Run& current() const { return mRuns[mNext]; }
    // The level of the current run is about to be built.
    void prepare(DDConfig& config);
    // The autoplayer's report of the current run; true when another run follows.
    bool runEnded(Json::Value run);

    const std::vector<Json::Value>& results() const { return mResults; }

private:
    struct Player {
        int coins = 0;
        std::vector<int> stock;
        std::vector<int> levels;
    };

    std::vector<AutoplayReport::Run> mRuns;
    std::string mProps;
    std::size_t mNext = 0;
    bool mKept = false;
    Player mFresh;
    std::vector<Json::Value> mResults;
};
