#pragma once

#include <string>

// The difficulty picture: from an autoplay report, per level the share of runs won at
// each skill (dots, and a line of steps over each five levels: 1-5, 6-10, ...) and the
// median time to the result screen.
namespace levels {

// 0 when the picture was written; 1 (and a line on stderr) when the report cannot be read.
// With `summary`, also prints each skill's win rate per five levels and the levels it wins
// in fewer than four runs of five, and per ten levels with Wilson's 90 % interval. A
// check report, played on seeds the levels were not tuned on, is drawn beside it.
int renderDifficulty(
    const std::string& reportJson, const std::string& png, bool summary = false, const std::string& checkJson = "");

// The campaign picture: per level and skill the tries a level took, the share won at the
// first try per ten levels with its 90 % interval, the stars and the coins the players
// hold after it. With `summary`, the same figures per ten levels as text.
int renderCampaign(const std::string& campaignJson, const std::string& png, bool summary = false);

} // namespace levels
