#pragma once

#include <cstdint>
#include <string>

// One shooter place of a level, as the level file gives it. Owned by the playfield.
struct BatteryInfo {
    float x = 0;
    float y = 0;
    int32_t zOrder = 0;
    // Initial turn of the shooter, degrees clockwise.
    float rotation = 0;
    // A name already in the texture cache (the loading screen put it there), not a file
    // of the level's folder.
    std::string picName;
};
