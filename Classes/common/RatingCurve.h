#pragma once

#include "common/LevelRater.h"

#include <string>
#include <vector>

// Our hundred levels as the middle player meets them: the share of first tries won on
// each, from the campaigns the levels were last measured with, which the build writes
// into the resource folder (kFileName). A rated level is placed on it by its own
// middle player's win rate.
//
// One level's share comes from a score of players, so neighbours jump by a tenth or
// more; the curve is the closest one that never gets easier from a level to the next
// (pooled where a later level was won more often), so that one rate names one stretch
// of levels, not scattered ones.
class RatingCurve {
public:
    static constexpr const char* kFileName = "rating_curve.json";
    // A level won this much less often than our last counts as harder than all of ours.
    static constexpr double kBeyondLast = 0.1;

    // The share won at each level from level 1 on; an empty list places nothing.
    static RatingCurve fromShares(const std::vector<double>& shares);
    // The curve the build wrote (the middle player's list in kFileName); an empty curve,
    // with a log line, when the file is missing or not one.
    static RatingCurve load();
    // The same for a text already read; `error` says why it is no curve.
    static RatingCurve parse(const std::string& text, std::string& error);

    bool empty() const { return mShares.empty(); }
    const std::vector<double>& shares() const { return mShares; }

    // Where `winRate` puts a level; `nearLevel` is set when the place is Near.
    LevelRater::Place place(double winRate, int& nearLevel) const;

private:
    std::vector<double> mShares; // never rising, level 1 at index 0
};
