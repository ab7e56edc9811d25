#pragma once

#include "AutoplayReport.h"

#include <array>
#include <string>
#include <vector>

// The easing rule the levels are tuned by, read off an autoplay report: which levels
// should take a step more or less of ease (tools/levels/Tuning.h) so that the expert wins
// every level and the middle player's five-level windows fall smoothly.
namespace levels {

struct TuningTargets {
    int expert = 5;
    int middle = 3;
    // The middle player's first window, in percent.
    int firstAtLeast = 90;
    // Its last window.
    int lastAtLeast = 30;
    int lastAtMost = 60;
    // The most one window may fall from the one before it (kept under the hard limit of
    // 20, so a report holds when it is run again after small changes).
    int mostFall = 16;
    // A window this far above both its neighbours is a bump in the curve.
    int bump = 12;
};

// What one level needs to know of its goals: a level that asks for jewels beside a clock
// needs balls for combos, so there the proposal goes the other way.
struct LevelGoals {
    bool jewelsBesideClock = false;
};

struct EaseChange {
    int level = 0;
    int from = 0;
    int to = 0;
    std::string why;
};

// One step for each level that needs one, in level order; none when the report holds
// every target. `ease` and `goals` hold level n at index n - 1.
std::vector<EaseChange> proposeEase(const AutoplayReport& report, const std::array<int, kReportLevels>& ease,
    const std::array<LevelGoals, kReportLevels>& goals, const TuningTargets& targets = {});

} // namespace levels
