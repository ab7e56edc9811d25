#pragma once

#include "level/LevelModel.h"

#include <string>
#include <vector>

namespace levels {

// The rules every shipped level keeps, so that it can be played and unlocked.
struct Verdict {
    // Where on the canvas a violation is, for an editor to point at; not every rule
    // has a place (a level without goals).
    struct Spot {
        bool placed = false;
        float x = 0;
        float y = 0;
    };
    std::vector<std::string> violations;
    // One for each violation, at the same index.
    std::vector<Spot> spots;
    bool ok() const { return violations.empty(); }
};

// Playfield margins for path centres: a ball (radius 18) stays on the canvas, and the
// whole groove out of the HUD bands.
inline constexpr float kPathMarginX = 24;
inline constexpr float kPathLowest = kHudBottom + kTrackWidth / 2 + 2;
inline constexpr float kPathHighest = kHudTop - kTrackWidth / 2 - 2;
inline constexpr float kShooterClearance = 60;
// Roll-in room beyond the balls themselves before the end point.
inline constexpr int kRollInMargin = 72;
// A chain rolls one point a frame once its roll-in ends; its head must then need at least
// this long to reach the end point, so a new player has time to read the level.
inline constexpr float kPlaySeconds = 12;
inline constexpr float kFramesPerSecond = 60;
// Neighbouring sampled points stand about a point apart; a chain moves by indices, so a
// step far off that makes its balls bunch, stall or jump.
inline constexpr float kShortestStep = 0.5f;
inline constexpr float kLongestStep = 1.5f;
// Two levels whose tracks share this much of the area either covers on the canvas
// (mirrored too) look like one level twice.
inline constexpr float kOverlapLimit = 0.5f;

// The cover a hidden stretch needs: "bridge_<path>_<n>.png", or "tunnel_<path>_1.png"
// for one that starts at the entry (paths and stretches counted from 1).
std::string coverName(int path, int stretch, bool tunnel);
std::string deckName(int path, int stretch);
// The stretches at level 1, in path order.
std::vector<Run> hiddenStretches(const SampledPath& path);
// A level made in the game's editor covers its hidden stretches with slabs of one plain
// picture laid along the path; a stretch is covered when each of its points lies within
// kPlainCoverReach of a slab's centre.
inline constexpr const char* kPlainCover = "editor_cover.png";
inline constexpr float kPlainCoverReach = 40;
// Shooter places the level uses: every entry for the plate shooter, else the first.
std::vector<Shooter> usedShooters(const Level& level);

Verdict validate(const Level& level, const std::vector<SampledPath>& paths);

// Seconds from the end of the roll-in until the head of the chain on `path` reaches its
// end point, with no shot fired.
float playSeconds(const SampledPath& path, int initBallCount);

} // namespace levels
