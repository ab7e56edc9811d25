#pragma once

#include "LevelModel.h"
#include "TrackArea.h"

#include <string>
#include <vector>

namespace levels {

inline constexpr int kLevelCount = 100;
inline constexpr int kLevelsPerTheme = 10;

struct Theme {
    const char* name;
    // The gem colour that tints the cavern rock, and a second, brighter accent.
    unsigned gem;
    unsigned accent;
};
const Theme& themeOf(int levelNumber);

// Designs level `number` (1 to 100) from scratch, unlike every level in `earlier` (the
// tracks of the levels before it). Deterministic: the same number gives the
// same level on every machine. False (and why) when no variant passes the rules.
bool designLevel(int number, const std::vector<TrackArea>& earlier, Level& out, std::string& error);

} // namespace levels
