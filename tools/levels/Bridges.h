#pragma once

#include "LevelModel.h"

#include <string>
#include <vector>

// Bridges: where tracks meet, one passes under a cover.
namespace levels {

// Marks segment points around every crossing of the level's paths, so that one pass goes
// under, and the tunnel exit when the first chain enters under a roof `tunnelLength`
// points long (0: none). False (and why) when a path has no room for one.
bool placeBridges(Level& level, int tunnelLength, std::string& why);
// The cover, and the deck over it, of every hidden stretch of the sampled paths.
void placeCovers(Level& level, const std::vector<SampledPath>& paths);

} // namespace levels
