#pragma once

#include "LevelModel.h"

#include <cstdint>
#include <vector>

namespace levels {

// A level's tracks as the player sees them: every groove kTrackWidth wide, laid on the
// playfield band in cells of kCell points, once as drawn and once mirrored left to
// right, so that two levels can be compared by the area their tracks share.
class TrackArea {
public:
    static constexpr int kCell = 3;
    static constexpr int kColumns = static_cast<int>(kCanvasWidth) / kCell;
    static constexpr int kRows = static_cast<int>(kHudTop - kHudBottom) / kCell + 1;

    TrackArea() = default;
    explicit TrackArea(const std::vector<SampledPath>& paths);

    // Cells the tracks cover.
    int cells() const { return mCells; }
    // The share of the playfield band the tracks cover.
    float coverage() const;
    // The area both levels' tracks cover over the area either covers, with the other
    // level as drawn or mirrored across either middle line of the field, whichever
    // shares most: 1 for the same tracks, 0 for tracks that never meet.
    float overlap(const TrackArea& other) const;

private:
    static constexpr int kWords = (kColumns + 63) / 64;

    int shared(const TrackArea& other, bool mirrorX, bool mirrorY) const;

    std::vector<uint64_t> mBits;
    std::vector<uint64_t> mMirroredBits;
    int mCells = 0;
};

} // namespace levels
