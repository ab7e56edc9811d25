#pragma once

#include "ChildRuns.h"
#include "Options.h"

#include <json/value.h>

#include <ostream>

#include <string>
#include <vector>

// The autoplayer's report: every level of a range played from a clean start with every
// seed and skill asked for, each run a headless process of its own with a fresh data
// folder, as many at once as the machine has cores. The JSON holds each run (won or
// lost, score, frames, shots, removals, combos, jewels, coins, props used, how close a
// chain came to its end, the seed) and the win rates by skill and band of ten levels.
class AutoplayReport {
public:
    struct Run {
        int level = 1;
        long seed = 1;
        int skill = 5;
    };

    // The runs the options ask for: --levels (or --level, or 1, or the --level-file's
    // level) × --seeds from --seed (default 1) × every --skill.
    static std::vector<Run> plan(const LaunchOptions& options);

    // Plays the runs in child processes of `executable`: what each run reported, in the
    // order of `runs`. False, with `error`, when they could not be played (or `watch`
    // stopped them).
    static bool play(const std::string& executable, const LaunchOptions& options, const std::vector<Run>& runs,
        std::vector<Json::Value>& results, std::string& error, const ChildRuns::Watch* watch = nullptr);

    // Plays the runs in child processes of `executable` and writes the report to
    // options.report. Returns the exit status (0, or 1 with `error` set).
    static int runAll(const std::string& executable, const LaunchOptions& options, const std::vector<Run>& runs,
        std::string& error);

    // What a report or a campaign says of itself: version, skills, seeds, props, the
    // seconds it took and the interval its shares are given with.
    static Json::Value header(const LaunchOptions& options, double seconds);
    // The report of runs already played.
    static Json::Value compose(const std::vector<Json::Value>& runs, const LaunchOptions& options, double seconds);
    static bool write(const std::string& path, const Json::Value& report, std::string& error);
    // `value` as JSON, one run (or campaign, level, try) a line; `row` when `value` is
    // one of them.
    static void writeRows(std::ostream& out, const Json::Value& value, int depth, bool row);
};
