/*
 * Rasterises sampled track points into bit grids, one bit per cell, so that comparing two levels
 * comes down to ANDing words and counting bits. The constructor stamps a disc for each point into
 * a plain and a left-right mirrored grid and counts the covered cells once. overlap() then tries
 * four orientations through shared(), which gets the vertical flip by reading rows in reverse.
 */
#include "TrackArea.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace levels {

namespace {

// Every cell whose middle lies within half a groove of the point.
void stamp(std::vector<uint64_t>& bits, int words, float x, float y)
{
    constexpr float kRadius = kTrackWidth / 2;
    constexpr auto kCell = static_cast<float>(TrackArea::kCell);
    y -= kHudBottom;
    // Clamping keeps the writes inside the grid; a disc wholly outside leaves an empty range and
    // stamps nothing.
    int c0 = std::max(0, static_cast<int>(std::floor((x - kRadius) / kCell)));
    int c1 = std::min(TrackArea::kColumns - 1, static_cast<int>(std::floor((x + kRadius) / kCell)));
    int r0 = std::max(0, static_cast<int>(std::floor((y - kRadius) / kCell)));
    int r1 = std::min(TrackArea::kRows - 1, static_cast<int>(std::floor((y + kRadius) / kCell)));
    for (int r = r0; r <= r1; ++r) {
        float dy = (static_cast<float>(r) + 0.5f) * kCell - y;
        for (int c = c0; c <= c1; ++c) {
            float dx = (static_cast<float>(c) + 0.5f) * kCell - x;
            if (dx * dx + dy * dy <= kRadius * kRadius) {
                // Column 70, for example, is bit 6 of the row's word 1.
                bits[static_cast<size_t>(r * words + c / 64)] |= uint64_t { 1 } << (c % 64);
            }
        }
    }
}

} // namespace

TrackArea::TrackArea(const std::vector<SampledPath>& paths)
    : mBits(static_cast<size_t>(kRows * kWords), 0)
    , mMirroredBits(mBits.size(), 0)
{
    // Whole cells, not the canvas width, so that the middle of column c mirrors exactly onto that
    // of column kColumns - 1 - c.
    constexpr auto kWidth = static_cast<float>(kColumns * kCell);
    for (const SampledPath& path : paths) {
        for (const NodePoint& p : path.points) {
            stamp(mBits, kWords, p.mX, p.mY);
            stamp(mMirroredBits, kWords, kWidth - p.mX, p.mY);
        }
    }
    for (uint64_t word : mBits) {
        mCells += std::popcount(word);
    }
}

float TrackArea::coverage() const
{
    return static_cast<float>(mCells) / static_cast<float>(kRows * kColumns);
}

int TrackArea::shared(const TrackArea& other, bool mirrorX, bool mirrorY) const
{
    const std::vector<uint64_t>& theirs = mirrorX ? other.mMirroredBits : other.mBits;
    int count = 0;
    for (int r = 0; r < kRows; ++r) {
        int their = mirrorY ? kRows - 1 - r : r;
        for (int w = 0; w < kWords; ++w) {
            count += std::popcount(
                mBits[static_cast<size_t>(r * kWords + w)] & theirs[static_cast<size_t>(their * kWords + w)]);
        }
    }
    return count;
}

float TrackArea::overlap(const TrackArea& other) const
{
    // Besides avoiding 0 / 0, this keeps shared() from indexing a default-constructed area, whose
    // grids have no words.
    if (mCells == 0 || other.mCells == 0) {
        return 0;
    }
    float most = 0;
    for (int mirror = 0; mirror < 4; ++mirror) {
        int both = shared(other, (mirror & 1) != 0, (mirror & 2) != 0);
        // Shared cells over the union: areas of 100 and 80 cells sharing 60 give 60 / 120 = 0.5.
        most = std::max(most, static_cast<float>(both) / static_cast<float>(mCells + other.mCells - both));
    }
    return most;
}

} // namespace levels
