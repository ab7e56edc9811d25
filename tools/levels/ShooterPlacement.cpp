/*
 * Finds room for a level's shooter by measuring a grid of spots against the sampled tracks, then
 * writes the batteries and the game type into the level. The sketch supplies the kind of shooter,
 * the hint and the plate count. On failure the battery list is left empty and the game type as it
 * was, so a false result means the level is not ready for use.
 */
#include "ShooterPlacement.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace levels {

using plat::Point;

namespace {

// Measures to the sampled points, not to the lines between them. Without any points it returns
// 1e9, so every spot counts as open.
float clearance(const std::vector<SampledPath>& paths, Point p)
{
    float best = 1e9f;
    for (const SampledPath& path : paths) {
        for (const NodePoint& q : path.points) {
            best = std::min(best, std::hypot(q.mX - p.x, q.mY - p.y));
        }
    }
    return best;
}

// Open spots for a shooter or a plate, each with its distance to the nearest track.
std::vector<std::pair<Point, float>> openSpots(const std::vector<SampledPath>& paths, float needed)
{
    std::vector<std::pair<Point, float>> out;
    // The grid holds 52 rows of 33 spots, lowest y first, and that order settles ties between
    // equally good spots.
    for (float y = 150; y <= 660; y += 10) {
        for (float x = 80; x <= 400; x += 10) {
            float c = clearance(paths, { x, y });
            if (c >= needed) {
                out.push_back({ { x, y }, c });
            }
        }
    }
    return out;
}

} // namespace

bool placeShooters(Level& level, const Sketch& sketch, const std::vector<SampledPath>& paths)
{
    level.batterys.clear();
    if (sketch.shooter == ShooterKind::Slider) {
        float lowest = 1e9f;
        for (const SampledPath& p : paths) {
            for (const NodePoint& q : p.points) {
                lowest = std::min(lowest, q.mY);
            }
        }
        // The slider sits at y = 150, so a track reaching below 240 would come within 90 of its
        // line.
        if (lowest < 150 + 90) {
            return false;
        }
        level.gameType = 2;
        level.batterys.push_back({ kCentreX, 150, 10, "battery.png", 180 });
        return true;
    }
    auto spots = openSpots(paths, sketch.shooter == ShooterKind::Plates ? 88 : 84);
    if (spots.empty()) {
        return false;
    }
    if (sketch.shooter == ShooterKind::Fixed) {
        // The hint itself need not be open: the nearest spot that passed the clearance test wins.
        auto best = std::min_element(spots.begin(), spots.end(), [&](const auto& a, const auto& b) {
            return std::hypot(a.first.x - sketch.shooterHint.x, a.first.y - sketch.shooterHint.y)
                < std::hypot(b.first.x - sketch.shooterHint.x, b.first.y - sketch.shooterHint.y);
        });
        level.gameType = 0;
        level.batterys.push_back({ best->first.x, best->first.y, 10, "battery.png", 180 });
        return true;
    }
    // Plates spread out: each next one as far as possible from those already placed.
    std::vector<Point> chosen;
    auto first = std::min_element(spots.begin(), spots.end(), [&](const auto& a, const auto& b) {
        return std::hypot(a.first.x - sketch.shooterHint.x, a.first.y - sketch.shooterHint.y)
            < std::hypot(b.first.x - sketch.shooterHint.x, b.first.y - sketch.shooterHint.y);
    });
    chosen.push_back(first->first);
    // A spot's worth is its distance to the nearest plate chosen so far. A spot already taken
    // scores 0 and cannot beat bestDistance, so it is not picked twice.
    while (static_cast<int>(chosen.size()) < sketch.plates) {
        float bestDistance = 0;
        Point best;
        for (const auto& [spot, c] : spots) {
            float d = 1e9f;
            for (const Point& q : chosen) {
                d = std::min(d, std::hypot(spot.x - q.x, spot.y - q.y));
            }
            if (d > bestDistance) {
                bestDistance = d;
                best = spot;
            }
        }
        // Further plates can only shrink these distances, so once the best is under 120 no later
        // round could do better.
        if (bestDistance < 120) {
            break;
        }
        chosen.push_back(best);
    }
    // Getting fewer plates than asked for is accepted down to two. With sketch.plates below two
    // the loop never runs and placement fails here.
    if (chosen.size() < 2) {
        return false;
    }
    level.gameType = 1;
    for (const Point& p : chosen) {
        level.batterys.push_back({ p.x, p.y, 10, "battery.png", 180 });
    }
    return true;
}

} // namespace levels
