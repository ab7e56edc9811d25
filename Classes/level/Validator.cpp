/*
 * Checks a level and its sampled paths against the rules of play and gathers the violations in a
 * Verdict instead of stopping at the first. The level's own fields come first, then each path by
 * itself, then the places where tracks meet. The samples must belong to the same level and stand
 * in the same order as its paths, because one index is used for both. Within a path the early
 * checks guard the later ones: a path with too few control points or no end point is reported and
 * then left.
 */
#include "level/Validator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace levels {

namespace {

// The two lists grow together, so spots[i] belongs to violations[i]. Adding to one without the
// other would pair later messages with the wrong places.
void fail(Verdict& v, const std::string& what, Verdict::Spot where = {})
{
    v.violations.push_back(what);
    v.spots.push_back(where);
}

Verdict::Spot spot(float x, float y)
{
    return { true, x, y };
}

Verdict::Spot spot(const NodePoint& point)
{
    return spot(point.mX, point.mY);
}

// Whether the plain cover slabs of the level lie over every point of the stretch.
bool underPlainCovers(const Level& level, const SampledPath& path, const Run& stretch)
{
    // Distances are compared as squares, so the reach is squared too. Different slabs may cover
    // different points of the stretch; one point without a slab in reach is enough to fail.
    constexpr float reach = kPlainCoverReach * kPlainCoverReach;
    for (int i = stretch.first; i <= stretch.last; ++i) {
        const NodePoint& pt = path.points[static_cast<size_t>(i)];
        bool covered = std::any_of(level.covers.begin(), level.covers.end(), [&](const Decoration& d) {
            return d.picName == kPlainCover && (d.x - pt.mX) * (d.x - pt.mX) + (d.y - pt.mY) * (d.y - pt.mY) <= reach;
        });
        if (!covered) {
            return false;
        }
    }
    return true;
}

// Paths are counted from 1 in messages but points from 0, so path 0 and index 12 read "path 1
// point 12".
std::string at(int path, int index)
{
    return "path " + std::to_string(path + 1) + " point " + std::to_string(index);
}

// Only a single bit passes, because `kind & (kind - 1)` clears the lowest one: 64 & 63 is 0, while
// 6 & 5 leaves 4.
bool isGoalKind(int kind)
{
    return kind > 0 && kind <= 128 && (kind & (kind - 1)) == 0;
}

} // namespace

// Takes one path point per frame for the rest of the way. With 20 balls the head stands at 20 * 36
// + 8 = 728, so an end point at 2000 leaves 1272 frames. The result is negative when the roll-in
// reaches past the end point.
float playSeconds(const SampledPath& path, int initBallCount)
{
    // The roll-in ends when the last of its balls enters at the start of the path: the
    // head then stands one ball length per ball in, plus the last roll-in step.
    constexpr float kRollInStep = 8;
    float head = static_cast<float>(initBallCount) * kBallSize + kRollInStep;
    return (static_cast<float>(path.endPointIndex) - head) / kFramesPerSecond;
}

// validate passes both numbers counted from 1: path 1, stretch 2 gives "bridge_1_2.png". Levels
// name their covers this way, so a change here makes validate miss the covers of existing levels.
std::string coverName(int path, int stretch, bool tunnel)
{
    return std::string(tunnel ? "tunnel_" : "bridge_") + std::to_string(path) + "_" + std::to_string(stretch)
        + ".png";
}

std::string deckName(int path, int stretch)
{
    return "deck_" + std::to_string(path) + "_" + std::to_string(stretch) + ".png";
}

// Keeps path order, which matters because a stretch's position in this list becomes the number in
// its cover's name.
std::vector<Run> hiddenStretches(const SampledPath& path)
{
    std::vector<Run> out;
    for (const Run& run : path.runs) {
        if (run.level == 1) {
            out.push_back(run);
        }
    }
    return out;
}

// Masking out bit 2 leaves 0 for game types 0 and 2, which use only the first place; type 1 uses
// the whole list. An empty list comes back empty.
std::vector<Shooter> usedShooters(const Level& level)
{
    if ((level.gameType & ~2) == 0 && !level.batterys.empty()) {
        return { level.batterys.front() };
    }
    return level.batterys;
}

Verdict validate(const Level& level, const std::vector<SampledPath>& paths)
{
    Verdict v;
    if (level.background.empty()) {
        fail(v, "no \"game_bg\"");
    }
    if (level.gameType < 0 || level.gameType > 2) {
        fail(v, "gametype " + std::to_string(level.gameType) + " is not 0, 1 or 2");
    }
    if (level.batterys.empty()) {
        fail(v, "no shooter place");
    }
    if (level.gameType == 1 && (level.batterys.size() < 2 || level.batterys.size() > 4)) {
        fail(v, "a plate level needs 2 to 4 plates, not " + std::to_string(level.batterys.size()));
    }
    for (const Shooter& s : level.batterys) {
        if (s.picName != "battery.png") {
            fail(v, "shooter image \"" + s.picName + "\" is not preloaded (use \"battery.png\")");
        }
        // A shooter off the canvas can be neither seen nor touched.
        if (!(s.x >= 0 && s.x <= kCanvasWidth && s.y >= 0 && s.y <= kCanvasHeight)) {
            // The message gives the stated place cut to whole numbers, while the spot is moved to
            // the nearest canvas edge: x = -20 is marked at x = 0.
            fail(v,
                "shooter place (" + std::to_string(int(s.x)) + ", " + std::to_string(int(s.y))
                    + ") is off the canvas",
                spot(std::clamp(s.x, 0.0f, kCanvasWidth), std::clamp(s.y, 0.0f, kCanvasHeight)));
        }
    }
    if (level.goals.empty() || level.goals.size() > 2) {
        fail(v, std::to_string(level.goals.size()) + " goals: a level needs one or two to be unlocked");
    }
    std::set<int> kinds;
    for (const auto& [kind, amount] : level.goals) {
        // insert() tells whether the kind is new, so a repeat fails on its second appearance. An
        // unknown kind fails before it reaches the set.
        if (!isGoalKind(kind) || !kinds.insert(kind).second) {
            fail(v, "goal kind " + std::to_string(kind) + " is unknown or repeated");
        }
        if (amount <= 0) {
            fail(v, "goal " + std::to_string(kind) + " asks for " + std::to_string(amount));
        }
    }
    if (level.initBallCount < 1 || level.totalBallCount < 0) {
        fail(v,
            "ball counts " + std::to_string(level.initBallCount) + " / "
                + std::to_string(level.totalBallCount));
    }
    if (paths.empty()) {
        fail(v, "no path");
    }
    if (level.startZOrders.size() != level.paths.size()) {
        fail(v,
            "\"startzorders\" has " + std::to_string(level.startZOrders.size()) + " entries for "
                + std::to_string(level.paths.size()) + " paths");
    }
    for (const Decoration& d : level.covers) {
        // Drawing levels are 1 and 4, so a cover has to lie between them to hide what is at 1 and
        // stay below what is at 4.
        if (d.zOrder != 2 && d.zOrder != 3) {
            fail(v,
                "cover \"" + d.picName + "\" at z-order " + std::to_string(d.zOrder)
                    + " (covers go at 2 or 3)");
        }
    }

    std::vector<Shooter> shooters = usedShooters(level);
    for (int p = 0; p < static_cast<int>(paths.size()); ++p) {
        const SampledPath& path = paths[p];
        const std::string name = "path " + std::to_string(p + 1);
        if (level.paths[p].size() < 3) {
            fail(v, name + " has fewer than 3 control points");
            continue;
        }
        if (path.startZOrder != 1 && path.startZOrder != 4) {
            fail(v, name + " starts at level " + std::to_string(path.startZOrder) + " (1 or 4)");
        }
        const Control& last = level.paths[p].back();
        // Has to come before `hole`, since an index of -1 would read outside the points. With no
        // end point to show, the last control point marks the place; back() has one to give
        // because shorter lists were left above.
        if (path.endPointIndex < 0) {
            fail(v, name + " is too short for an end point", spot(last.x, last.y));
            continue;
        }
        const Verdict::Spot hole = spot(path.points[static_cast<size_t>(path.endPointIndex)]);
        if (!path.marked) {
            fail(v, name + ": a hidden stretch runs past the last point", hole);
        }
        // Only one of the two messages is given. For 20 balls the end point must lie beyond 720
        // plus the margin; the playing time is worked out only once that holds.
        if (path.endPointIndex <= level.initBallCount * static_cast<int>(kBallSize) + kRollInMargin) {
            fail(v,
                name + " is too short for the roll-in of " + std::to_string(level.initBallCount) + " balls", hole);
        } else if (float seconds = playSeconds(path, level.initBallCount); seconds < kPlaySeconds) {
            char text[96];
            std::snprintf(text, sizeof text, " leaves %.1f s from the roll-in to its end point (%.0f s at least)",
                static_cast<double>(seconds), static_cast<double>(kPlaySeconds));
            fail(v, name + text, hole);
        }
        for (int i = 0; i < static_cast<int>(path.points.size()); ++i) {
            const NodePoint& pt = path.points[i];
            if (pt.mX < kPathMarginX || pt.mX > kCanvasWidth - kPathMarginX || pt.mY < kPathLowest
                || pt.mY > kPathHighest) {
                fail(v, at(p, i) + " leaves the playfield", spot(pt));
                // One message per path is enough here: a path that strays outside would otherwise
                // add one for every point out there.
                break;
            }
        }
        for (int i = 1; i < static_cast<int>(path.points.size()); ++i) {
            const NodePoint& a = path.points[i - 1];
            const NodePoint& b = path.points[i];
            float step = std::hypot(b.mX - a.mX, b.mY - a.mY);
            // Written as a negated range so that a step that is not a number fails as well; `step
            // < kShortestStep || step > kLongestStep` would let it pass.
            if (!(step >= kShortestStep && step <= kLongestStep)) {
                char text[96];
                std::snprintf(text, sizeof text, " steps %.2f points from the one before (%.1f to %.1f)",
                    static_cast<double>(step), static_cast<double>(kShortestStep),
                    static_cast<double>(kLongestStep));
                fail(v, at(p, i) + text, spot(b));
                break;
            }
        }
        for (const Shooter& s : shooters) {
            for (int i = 0; i < static_cast<int>(path.points.size()); ++i) {
                const NodePoint& pt = path.points[i];
                // In game type 2 only the height counts: the path must stay at least the clearance
                // above the shooter at any x, and a point below it is too close as well. Other
                // types measure the straight distance.
                bool tooClose = level.gameType == 2
                    ? pt.mY - s.y < kShooterClearance
                    : std::hypot(pt.mX - s.x, pt.mY - s.y) < kShooterClearance;
                if (tooClose) {
                    fail(v,
                        at(p, i) + " is too close to the shooter at (" + std::to_string(int(s.x)) + ", "
                            + std::to_string(int(s.y)) + ")",
                        spot(pt));
                    break;
                }
            }
        }
        // Every hidden stretch has its cover at a level between the two.
        std::vector<Run> hidden = hiddenStretches(path);
        for (int h = 0; h < static_cast<int>(hidden.size()); ++h) {
            // A stretch that begins at point 0 is a tunnel, a later one a bridge. If path 1 starts
            // hidden and dips under again, it needs "tunnel_1_1.png" and then "bridge_1_2.png".
            std::string cover = coverName(p + 1, h + 1, hidden[h].first == 0);
            bool found = std::any_of(level.covers.begin(), level.covers.end(),
                [&](const Decoration& d) { return d.picName == cover; });
            // Either is enough: a cover with the expected name, or plain slabs over the whole
            // stretch.
            if (!found && !underPlainCovers(level, path, hidden[h])) {
                fail(v,
                    name + " is hidden from " + std::to_string(hidden[h].first) + " to "
                        + std::to_string(hidden[h].last) + " without its cover \"" + cover + "\"",
                    spot(path.points[static_cast<size_t>((hidden[h].first + hidden[h].last) / 2)]));
            }
        }
    }

    // Tracks meet only where one passes under a cover and the other over it.
    int crossings = 0;
    // This also finds a path that meets itself, provided the two points are at least
    // kNeighbourSpan apart along it. Levels 1 and 4 in either order pass; 4 and 4 are reported.
    for (const ClosePair& c : closePairs(paths, kTrackWidth)) {
        int a = paths[c.pathA].points[c.indexA].mZOrder;
        int b = paths[c.pathB].points[c.indexB].mZOrder;
        if (!((a == 1 && b == 4) || (a == 4 && b == 1))) {
            // The count goes up for every bad pair, but only the first three get a message. Ten
            // pairs give three messages and then "... 7 more".
            if (++crossings <= 3) {
                fail(v, at(c.pathA, c.indexA) + " meets " + at(c.pathB, c.indexB) + " outside a bridge",
                    spot(paths[c.pathA].points[c.indexA]));
            }
        }
    }
    if (crossings > 3) {
        fail(v, "... " + std::to_string(crossings - 3) + " more points meet outside a bridge");
    }
    return v;
}

} // namespace levels
