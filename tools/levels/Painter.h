#pragma once

#include <string>

// Draws the level pictures: the background with its carved track, the covers over the
// hidden stretches and the decks where a track runs over them. Everything is drawn
// from the level file and the path the game samples from it.
namespace levels {

// Draws every level found under LEVELS/all_test_level into OUT/all_test_level, on all
// cores, enciphered like every image of the game. Touches `stamp` when done.
int renderAll(const std::string& levelsRoot, const std::string& outRoot, const std::string& stamp);
// A contact sheet of all backgrounds with their numbers (images read back from IMAGES).
int renderReview(const std::string& levelsRoot, const std::string& imagesRoot, const std::string& png);
// One level drawn at full size with its sampled points, segment points and levels.
int renderOverlay(
    int number, const std::string& levelsRoot, const std::string& imagesRoot, const std::string& png);

} // namespace levels
