#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

// What a campaign file (glimmora --campaign) says of each level at each skill, over every
// player of that skill: read once, for the campaign picture and its summary.
namespace levels {

inline constexpr int kCampaignLevels = 100;

struct CampaignLevel {
    int players = 0; // campaigns that reached the level
    int firstTries = 0; // won at the first try
    int won = 0; // won within the attempts
    int walls = 0;
    int tries = 0;
    int stars = 0;
    std::vector<double> coinsAfter; // one a player
    std::vector<double> winSeconds; // the winning try's, one a player who won
};

struct CampaignFigures {
    int attempts = 0;
    long firstSeed = 0;
    int seeds = 0;
    // skill -> level n at index n (index 0 unused).
    std::map<int, std::array<CampaignLevel, kCampaignLevels + 1>> bySkill;
};

// False, with why, when the text is not a campaign file.
bool parseCampaignFigures(const std::string& text, CampaignFigures& figures, std::string& error);
bool readCampaignFigures(const std::string& path, CampaignFigures& figures, std::string& error);

} // namespace levels
