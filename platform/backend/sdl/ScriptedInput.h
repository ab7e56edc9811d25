#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/KeypadDispatcher.h"

namespace plat::sdl {

// Input given ahead of time, as a player would: at the start of frame `frame` (1 is
// the first) the event goes into SDL's queue and takes the same path as a real one.
struct ScriptedInput {
    enum class Kind { Tap, Press, Drag, Release, Back, Close, Hover, RightClick, Wheel, Key };
    int frame = 1;
    Kind kind = Kind::Tap;
    Point design; // where, in design points (all but Back, Close and Key)
    float notches = 0; // Wheel: positive away from the player
    plat::Key key = plat::Key::Space;
    // Straight to the director in design points, not through the window's pixels: a
    // replay or the autoplayer lands on the same point in any window.
    bool exact = false;
};

} // namespace plat::sdl
