#pragma once

#include "LevelModel.h"
#include "tools/common/Random.h"

#include <vector>

// How hard each of the hundred levels presses, and the balls and goals that follow from
// it: one curve every lever reads, so the levels rise together.
namespace levels {

// Sets the level's balls; returns how many balls the shortest path had room to roll
// in for the level's seconds (below 3: the path is short for the level's pressure).
int chooseBalls(Level& level, int n, const std::vector<SampledPath>& paths);
// Draws the goals of level `n` and their amounts; may raise the supply for jewels.
void chooseGoals(Level& level, int n, glimtools::Random& rng);

} // namespace levels
