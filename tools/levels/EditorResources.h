#pragma once

#include <string>

namespace levels {

// What the game's level editor starts from, written into the built resources:
// "editor/families.json" (every path family of the designer's registry: its name, its
// chains, the shooter it leaves room for and the control points of one drawing of it), and
// "editor/all_test_level/lvN/game_bg.jpg", the cavern of each of our levels without its
// track, for a player's own track to be laid on. `scratch` holds the plain levels the
// places are drawn from. Touches `stamp` when done.
int writeEditorResources(const std::string& outRoot, const std::string& scratch, const std::string& stamp);

} // namespace levels
