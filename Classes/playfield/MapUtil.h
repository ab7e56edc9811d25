#pragma once

#include <string>

class LevelFile;
class Map;

// Reads a level file into a playfield: background, decorations, shooter places, one
// chain per path with its sampled path, the goals and the ball counts.
class MapUtil {
public:
    // A file that is missing, not a JSON object, or beyond the bounds of a level
    // (LevelFile) builds nothing and is logged; the playfield then has no chain to run.
    // Never throws.
    // The custom level in play (CustomLevel) is built for level number 0.
    static void parseMap(Map* map, int level);
    // Builds what `file` describes; its pictures are in `dir`.
    static void buildMap(Map* map, const LevelFile& file, const std::string& dir, int level);
    // The backgrounds of our caverns without their tracks, for levels of the player's own.
    static constexpr const char* kPlainCaverns = "editor/";
    // The track of a level on one of those caverns, carved over its background.
    static void addGroove(Map* map, const LevelFile& file);

    // "all_test_level/lv7/" and "all_test_level/lv7/test_7.json" for level 7.
    static std::string levelDirectory(int level);
    static std::string levelFileName(int level);
    // A picture of the level's folder must stay inside it: no absolute names, no "..",
    // no backslashes. (An empty name is safe; it just names no image.)
    static bool isSafePictureName(const std::string& name);
};
