#pragma once

#include "common/DesignCanvas.h"
#include "level/LevelFile.h"
#include "level/NodePoint.h"
#include "platform/core/Geometry.h"

#include <string>
#include <utility>
#include <vector>

// A level as its file states it, and its paths as the game samples them. Shared by the
// level designer, the art renderer and glimlevelcheck.
namespace levels {

// The design canvas and the bands the HUD keeps for itself.
inline constexpr float kCanvasWidth = kDesignSize.width;
inline constexpr float kCanvasHeight = kDesignSize.height;
inline constexpr float kHudTop = 745;
inline constexpr float kHudBottom = 80;
inline constexpr float kBallSize = 36;
// Across the whole carved groove, rims included.
inline constexpr float kTrackWidth = 46;
// Path points this far along one path from each other are neighbours, not a crossing.
inline constexpr int kNeighbourSpan = 80;

// A control point and a picture are what the game's level file reader reads.
using Control = NodeItem;
using Decoration = LevelFile::Picture;

struct Shooter {
    float x = 0;
    float y = 0;
    int zOrder = 10;
    std::string picName = "battery.png";
    float rotation = 180;
};

struct Level {
    int number = 0;
    std::string theme;
    // The path family the designer drew the tracks from; not in the file.
    std::string family;
    std::string background = "game_bg.jpg";
    std::vector<Decoration> covers;
    int gameType = 0;
    std::vector<Shooter> batterys;
    std::vector<Decoration> cross;
    std::vector<std::vector<Control>> paths;
    std::vector<int> startZOrders;
    // (kind, amount) in the order the file lists them.
    std::vector<std::pair<int, int>> goals;
    int initBallCount = LevelFile::kDefaultInitBallCount;
    int totalBallCount = LevelFile::kDefaultTotalBallCount;
    // Which of our levels a player's level plays like (LevelFile::likeLevel); 0, and not
    // in the file, for none.
    int likeLevel = 0;
};

// One stretch of a path on one drawing level, as point indices.
struct Run {
    int level = 0;
    int first = 0;
    int last = 0;
};

struct SampledPath {
    std::vector<NodePoint> points;
    std::vector<plat::Point> segmentPoints;
    // Indices of the segment points, before the drawing-level walk clears their flags.
    std::vector<int> segmentIndices;
    int startZOrder = 4;
    int endPointIndex = -1;
    bool marked = true;
    std::vector<Run> runs;
};

// The path the game builds from these control points, with its drawing levels.
SampledPath samplePath(const std::vector<Control>& controls, int startZOrder, bool markLevels = true);
std::vector<SampledPath> samplePaths(const Level& level);
std::vector<Run> runsOf(const std::vector<NodePoint>& points);

// The level file: pretty-printed, one control point a line, so a designer can tune it.
std::string toJson(const Level& level);
// False (and why) when the text is not a level file the game can read: the game's own
// reader decides.
bool fromJson(const std::string& text, Level& level, std::string& error);
bool readLevelFile(const std::string& path, Level& level, std::string& error);
bool writeTextFile(const std::string& path, const std::string& text);

std::string levelDirectory(const std::string& root, int number);
std::string levelFilePath(const std::string& root, int number);

// Pairs of path points closer than `distance` that are not neighbours on one path:
// (path a, index i, path b, index j) with a < b, or a == b and i + kNeighbourSpan <= j.
struct ClosePair {
    int pathA, indexA, pathB, indexB;
};
std::vector<ClosePair> closePairs(const std::vector<SampledPath>& paths, float distance);

const char* goalName(int kind);

} // namespace levels
