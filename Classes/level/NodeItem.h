#pragma once

// One control point of a path as the level file gives it. Lives only while the level
// is being read.
struct NodeItem {
    float x = 0;
    float y = 0;
    // This control point's curve gets the segment point where the path changes level.
    bool isSegNode = false;
};
