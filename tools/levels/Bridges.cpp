/*
 * Finds where sampled tracks come close to each other, picks the pass that goes under, and marks
 * control points on either side of it as segment points. Marking comes first; the caller then
 * samples the marked paths and hands them to the second step, which lays a cover over each hidden
 * stretch and a deck over each one that is not a tunnel. Stretches are measured in sample indices
 * along a path, while the marks sit on control points, so a table of where each control point
 * lands links the two.
 */
#include "Bridges.h"

#include "Validator.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace levels {

using plat::Point;

namespace {

// The pass that goes under: the index of its path, and the first and last sample of it that lie
// near the other pass.
struct Crossing {
    int under;
    int lo, hi;
};

// The index each inner control point's segment point would land on.
std::vector<int> markIndices(const std::vector<Control>& controls)
{
    std::vector<Control> all = controls;
    for (size_t i = 1; i + 1 < all.size(); ++i) {
        all[i].isSegNode = true;
    }
    SampledPath sampled = samplePath(all, 4, false);
    std::vector<int> out(controls.size(), -1);
    // The indices pair up with the inner controls only when there is one for each. On any other
    // count all marks stay -1, and no bridge or tunnel can be placed on the path. The two end
    // controls are -1 in either case, so they are never chosen.
    if (sampled.segmentIndices.size() == controls.size() - 2) {
        for (size_t i = 1; i + 1 < controls.size(); ++i) {
            out[i] = sampled.segmentIndices[i - 1];
        }
    }
    return out;
}

std::vector<Crossing> findCrossings(const std::vector<SampledPath>& paths)
{
    struct Group {
        int a, b, aLo, aHi, bLo, bHi;
    };
    std::vector<Group> groups;
    for (const ClosePair& c : closePairs(paths, kTrackWidth + 4)) {
        bool joined = false;
        for (Group& g : groups) {
            // Both indices must fall within 60 samples of the group, so two crossings close
            // together on one path but far apart on the other stay separate. The reach grows with
            // the group: one spanning 200 to 210 takes in a pair at 265, and then reaches to 325.
            if (g.a == c.pathA && g.b == c.pathB && c.indexA >= g.aLo - 60 && c.indexA <= g.aHi + 60
                && c.indexB >= g.bLo - 60 && c.indexB <= g.bHi + 60) {
                g.aLo = std::min(g.aLo, c.indexA);
                g.aHi = std::max(g.aHi, c.indexA);
                g.bLo = std::min(g.bLo, c.indexB);
                g.bHi = std::max(g.bHi, c.indexB);
                joined = true;
                break;
            }
        }
        if (!joined) {
            groups.push_back({ c.pathA, c.pathB, c.indexA, c.indexA, c.indexB, c.indexB });
        }
    }
    std::vector<Crossing> out;
    int between = 0;
    for (const Group& g : groups) {
        // Two chains take turns at going under, so neither hides for long.
        if (g.a != g.b) {
            // The count runs over the crossings between different paths only: the first sends path
            // a under, the second path b, the third a again.
            out.push_back(between++ % 2 ? Crossing { g.b, g.bLo, g.bHi } : Crossing { g.a, g.aLo, g.aHi });
            continue;
        }
        // A path crossing itself passes under on its first pass, so the bridges of a run
        // of loops never crowd each other; between two paths the pass that spends less
        // of itself near the other goes under, for a cleaner bridge.
        if (g.a != g.b && g.bHi - g.bLo < g.aHi - g.aLo) {
            out.push_back({ g.b, g.bLo, g.bHi });
        } else {
            out.push_back({ g.a, g.aLo, g.aHi });
        }
    }
    return out;
}

// The bounding box centre of a stretch of a path.
Point stretchCentre(const SampledPath& path, int first, int last)
{
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = first; i <= last; ++i) {
        x0 = std::min(x0, path.points[i].mX);
        x1 = std::max(x1, path.points[i].mX);
        y0 = std::min(y0, path.points[i].mY);
        y1 = std::max(y1, path.points[i].mY);
    }
    // The midpoint rounded to a tenth: edges at 100 and 201.5 give 1507.5 before rounding, and so
    // 150.8.
    return { std::round((x0 + x1) * 5) / 10, std::round((y0 + y1) * 5) / 10 };
}

} // namespace

bool placeBridges(Level& level, int tunnelLength, std::string& why)
{
    // Old marks are dropped first, so that the crossings are measured on unmarked tracks and no
    // earlier bridge survives a second call.
    for (auto& path : level.paths) {
        for (Control& c : path) {
            c.isSegNode = false;
        }
    }
    std::vector<SampledPath> plain = samplePaths(level);
    std::vector<Crossing> crossings = findCrossings(plain);
    for (int p = 0; p < static_cast<int>(level.paths.size()); ++p) {
        std::vector<std::pair<int, int>> spans;
        for (const Crossing& c : crossings) {
            if (c.under == p) {
                spans.push_back({ c.lo - 16, c.hi + 16 });
            }
        }
        // The spans must run in order along the path, because each one is checked only against the
        // end of the one before it.
        std::sort(spans.begin(), spans.end());
        std::vector<int> marks = markIndices(level.paths[p]);
        auto markAtOrBefore = [&](int index) {
            int best = -1;
            for (size_t i = 0; i < marks.size(); ++i) {
                if (marks[i] >= 0 && marks[i] <= index && (best < 0 || marks[i] > marks[best])) {
                    best = static_cast<int>(i);
                }
            }
            return best;
        };
        auto markAtOrAfter = [&](int index) {
            int best = -1;
            for (size_t i = 0; i < marks.size(); ++i) {
                if (marks[i] >= index && (best < 0 || marks[i] < marks[best])) {
                    best = static_cast<int>(i);
                }
            }
            return best;
        };
        int lastUsed = -1;
        if (p == 0 && tunnelLength > 0) {
            int exit = markAtOrAfter(tunnelLength);
            if (exit < 0) {
                why = "no room for the tunnel";
                return false;
            }
            level.paths[p][exit].isSegNode = true;
            // The 40 added here and the 40 in the check below add up: after a tunnel exit at index
            // 130, the first bridge must start at 211 or later.
            lastUsed = marks[exit] + 40;
            level.startZOrders[p] = 1;
        }
        for (const auto& [lo, hi] : spans) {
            int enter = markAtOrBefore(lo);
            int leave = markAtOrAfter(hi);
            // Fails when no control point lies before or after the span, or when the bridge would
            // start within 40 samples of the last one's end. The marks set so far stay in the
            // level, so a caller must not use it after a failure.
            if (enter < 0 || leave < 0 || marks[enter] <= lastUsed + 40) {
                why = "path " + std::to_string(p + 1) + " has no room for a bridge at " + std::to_string(lo);
                return false;
            }
            level.paths[p][enter].isSegNode = true;
            level.paths[p][leave].isSegNode = true;
            lastUsed = marks[leave];
        }
    }
    return true;
}

void placeCovers(Level& level, const std::vector<SampledPath>& paths)
{
    level.covers.clear();
    level.cross.clear();
    for (int p = 0; p < static_cast<int>(paths.size()); ++p) {
        std::vector<Run> hidden = hiddenStretches(paths[p]);
        for (int h = 0; h < static_cast<int>(hidden.size()); ++h) {
            bool tunnel = hidden[h].first == 0;
            // The cover spans the stretch between its segment points; the hidden stretch
            // reaches 18 points further on each side.
            int first = tunnel ? 0 : hidden[h].first + 18;
            int last = hidden[h].last - (tunnel ? 18 : 17);
            // A very short stretch can end before it starts once trimmed; the larger index keeps
            // at least one point in the box. A bridge hidden from 82 to 217 is measured from 100
            // to 200.
            Point c = stretchCentre(paths[p], first, std::max(first, last));
            level.covers.push_back({ coverName(p + 1, h + 1, tunnel), c.x, c.y, 0, 1, 2 });
            if (!tunnel) {
                level.cross.push_back({ deckName(p + 1, h + 1), c.x, c.y, 0, 1, 3 });
            }
        }
    }
}

} // namespace levels
