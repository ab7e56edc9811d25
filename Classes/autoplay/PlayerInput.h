#pragma once

#include "platform/core/Geometry.h"

// One thing a player does with the game: a touch (begin, move, end) at a design point,
// the back key, or closing the game.
struct PlayerInput {
    enum class Kind { TouchBegin, TouchMove, TouchEnd, Back, Close };
    Kind kind = Kind::TouchBegin;
    plat::Point at;
};
