#pragma once

#include "platform/core/Geometry.h"

#include <string>
#include <vector>

// Timed input for a run without a player: one event a line, "FRAME touch-begin X Y",
// "FRAME touch-move X Y", "FRAME touch-end X Y" (design points), "FRAME back" and
// "FRAME close"; "#" starts a comment. Lets any screen be driven headless, and a
// player's bug be replayed. The desktop mouse and keys too: "FRAME pointer-move X Y"
// (no button held), "FRAME right-click X Y", "FRAME wheel X Y NOTCHES" (positive away
// from the player) and "FRAME key space|p".

// The last frame a script can name.
inline constexpr long kLastScriptFrame = 2147483647;

struct ScriptEvent {
    enum class Kind { TouchBegin, TouchMove, TouchEnd, Back, Close, PointerMove, RightClick, Wheel, Key };
    long frame = 0;
    Kind kind = Kind::Back;
    plat::Point location;
    float notches = 0;
    std::string key;
};

// Events in frame order (lines of one frame keep their order). On a malformed line
// returns false with a message naming the line number.
bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);
bool loadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);
