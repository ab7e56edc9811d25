#pragma once

#include "HeadlessGame.h"

#include <vector>

// The images of play at the sizes the game's art has, in design points: balls and their
// rolling sheets, the prop effects, symbols and shooter overlays, the shooter, the props'
// animations, the chain's effects and the jewels, and the two banners in both languages.
// The fixtures that play add what their screens show on top of it.
std::vector<HeadlessGame::Image> playImages();
