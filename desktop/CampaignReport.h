#pragma once

#include "Options.h"

#include <json/value.h>

#include <string>
#include <vector>

// Campaigns: every seed of --seeds at every skill one player going through the levels in
// order (CampaignPlay), each campaign a headless child process with a fresh data folder,
// as many at once as the machine has cores. The JSON holds every campaign level by level
// and, per skill, the share of levels won at the first try and within the attempts
// (with Wilson's 90 % interval), the tries, walls, stars and seconds per band of ten
// levels, and the coins the players end with.
class CampaignReport {
public:
    struct Campaign {
        long seed = 1;
        int skill = 5;
    };

    // The levels of a campaign: --levels, or 1-100.
    static int firstLevel(const LaunchOptions& options);
    static int lastLevel(const LaunchOptions& options);

    static std::vector<Campaign> plan(const LaunchOptions& options);
    // Plays the campaigns in child processes of `executable` and writes the report to
    // options.campaign. Returns the exit status (0, or 1 with `error` set).
    static int runAll(const std::string& executable, const LaunchOptions& options,
        const std::vector<Campaign>& campaigns, std::string& error);

    static Json::Value compose(const std::vector<Json::Value>& campaigns, const LaunchOptions& options, double seconds);
    static Json::Value summarise(const std::vector<Json::Value>& campaigns);
};
