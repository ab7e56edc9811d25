#include "Designer.h"

#include "Validator.h"
#include "tools/common/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>

namespace levels {

namespace {

using plat::Point;
using Poly = std::vector<Point>;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kCentreX = 240;
constexpr float kCentreY = 420;

const Theme kThemes[10] = {
    { "Amethyst Grotto", 0x9b5de5, 0xd45ad8 },
    { "Emerald Falls", 0x2ec27e, 0x3fd8e6 },
    { "Sapphire Lake", 0x3a6df0, 0x3fd8e6 },
    { "Ruby Forge", 0xe0374f, 0xff8a4c },
    { "Topaz Dunes", 0xf0a93a, 0xf6d27a },
    { "Obsidian Depths", 0x5a4a7a, 0x8e7cc3 },
    { "Opal Gardens", 0x7fd6c2, 0xf29ad8 },
    { "Crystal Spires", 0x9fe3ff, 0xe8f6ff },
    { "Moonstone Caves", 0xb8c4e0, 0x7fa8ff },
    { "Heart of the Cavern", 0xff5fa2, 0xffd36e },
};

using Rng = glimtools::Random;

float lerp(float a, float b, float f)
{
    return a + (b - a) * f;
}

// ---- Shapes: dense polylines in design points ----

// `roundness` 1 draws ellipses; below 1 the turns square off towards rounded boxes.
Poly spiral(
    float rx0, float ry0, float rx1, float ry1, float theta0, float turns, int direction, float roundness = 1)
{
    Poly out;
    int n = static_cast<int>(turns * 720);
    auto shaped = [&](float v) { return std::copysign(std::pow(std::fabs(v), roundness), v); };
    for (int i = 0; i <= n; ++i) {
        float f = static_cast<float>(i) / n;
        float th = theta0 + direction * 2 * kPi * turns * f;
        out.emplace_back(kCentreX + lerp(rx0, rx1, f) * shaped(std::cos(th)),
            kCentreY + lerp(ry0, ry1, f) * shaped(std::sin(th)));
    }
    return out;
}

Poly arc(float cx, float cy, float r, float from, float to)
{
    Poly out;
    int n = std::max(8, static_cast<int>(std::fabs(to - from) * r / 2));
    for (int i = 0; i <= n; ++i) {
        float a = lerp(from, to, static_cast<float>(i) / n);
        out.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return out;
}

void append(Poly& to, const Poly& from)
{
    for (const Point& p : from) {
        if (to.empty() || std::hypot(to.back().x - p.x, to.back().y - p.y) > 0.01f) {
            to.push_back(p);
        }
    }
}

// Rows across the field joined by half turns. `offset` bends each row (same bend for
// every row, so neighbouring rows stay parallel) and is zero at both ends.
Poly rows(int count, float yTop, float gap, float xLeft, float xRight, bool fromLeft,
    const std::function<float(float)>& offset)
{
    Poly out;
    float r = gap / 2;
    for (int row = 0; row < count; ++row) {
        float y = yTop - gap * row;
        bool rightwards = (row % 2 == 0) == fromLeft;
        Poly line;
        for (int i = 0; i <= 200; ++i) {
            float f = static_cast<float>(i) / 200;
            float x = rightwards ? lerp(xLeft, xRight, f) : lerp(xRight, xLeft, f);
            line.emplace_back(x, y + offset((x - xLeft) / (xRight - xLeft)));
        }
        append(out, line);
        if (row + 1 < count) {
            float cx = rightwards ? xRight : xLeft;
            append(out,
                rightwards ? arc(cx, y - r, r, kPi / 2, -kPi / 2) : arc(cx, y - r, r, kPi / 2, 3 * kPi / 2));
        }
    }
    return out;
}

Poly figureEight(float width, float height, float cut)
{
    Poly out;
    int n = 1400;
    float t0 = -kPi / 2 + cut;
    float t1 = 3 * kPi / 2 - cut;
    for (int i = 0; i <= n; ++i) {
        float t = lerp(t0, t1, static_cast<float>(i) / n);
        out.emplace_back(kCentreX + width * std::sin(t) * std::cos(t), kCentreY + height * std::sin(t));
    }
    return out;
}

Poly mirrored(Poly poly, bool x, bool y)
{
    for (Point& p : poly) {
        if (x) {
            p.x = 2 * kCentreX - p.x;
        }
        if (y) {
            p.y = 2 * kCentreY - p.y;
        }
    }
    return poly;
}

Poly reversed(Poly poly)
{
    std::reverse(poly.begin(), poly.end());
    return poly;
}

// Control points every `spacing` points along the polyline, its two ends kept exactly.
std::vector<Control> controlsAlong(const Poly& poly, float spacing)
{
    std::vector<Control> out;
    out.push_back({ poly.front().x, poly.front().y, false });
    float carried = 0;
    for (size_t i = 1; i < poly.size(); ++i) {
        Point a = poly[i - 1];
        Point b = poly[i];
        float len = std::hypot(b.x - a.x, b.y - a.y);
        float at = spacing - carried;
        while (at <= len) {
            float f = at / len;
            out.push_back({ lerp(a.x, b.x, f), lerp(a.y, b.y, f), false });
            at += spacing;
        }
        carried = len - (at - spacing);
    }
    const Point& last = poly.back();
    if (std::hypot(out.back().x - last.x, out.back().y - last.y) < spacing * 0.5f) {
        out.pop_back();
    }
    out.push_back({ last.x, last.y, false });
    // The file keeps one decimal; design with exactly what the game will read.
    for (Control& c : out) {
        c.x = std::round(c.x * 10) / 10;
        c.y = std::round(c.y * 10) / 10;
    }
    return out;
}

// ---- Sketches: the shapes of one level before its details ----

enum class ShooterKind { Fixed, Plates, Slider };

struct Sketch {
    std::vector<Poly> chains;
    ShooterKind shooter = ShooterKind::Fixed;
    Point shooterHint { kCentreX, kCentreY };
    int plates = 0;
    // The first chain enters under a tunnel roof this many points long (0: no tunnel).
    int tunnel = 0;
    float controlSpacing = 34;
};

using Family = Sketch (*)(Rng&, float progress);

Sketch spiralIn(Rng& rng, float s)
{
    Sketch k;
    float turns = lerp(1.05f, 1.6f, s) + rng.uniform(-0.05f, 0.05f);
    float gap = 62;
    float theta0 = kPi / 2 * static_cast<float>(rng.range(0, 3)) + rng.uniform(-0.3f, 0.3f);
    k.chains.push_back(
        spiral(200, 288, 200 - gap * turns, 288 - gap * turns, theta0, turns, rng.chance(0.5f) ? 1 : -1));
    return k;
}

// Outwards from near the shooter, in turns squared off like a cut gem.
Sketch spiralOut(Rng& rng, float s)
{
    Sketch k;
    float turns = lerp(1.0f, 1.45f, s) + rng.uniform(-0.05f, 0.05f);
    float gap = 68;
    float theta0 = kPi / 2 * static_cast<float>(rng.range(0, 3)) + kPi / 4;
    Poly path = spiral(190, 276, 190 - gap * turns, 276 - gap * turns, theta0, turns,
        rng.chance(0.5f) ? 1 : -1, rng.uniform(0.55f, 0.7f));
    k.chains.push_back(reversed(path));
    return k;
}

float triangleWave(float u, int teeth, float amplitude)
{
    float phase = u * static_cast<float>(teeth);
    float f = phase - std::floor(phase);
    return amplitude * (f < 0.25f ? 4 * f : f < 0.75f ? 2 - 4 * f : 4 * f - 4);
}

Sketch serpentine(Rng& rng, float s)
{
    Sketch k;
    int count = std::min(7, 3 + static_cast<int>(std::round(s * 3.2f)));
    float amplitude = rng.uniform(0, 14);
    int waves = rng.range(1, 3);
    auto offset = [=](float u) { return amplitude * std::sin(2 * kPi * waves * u); };
    k.chains.push_back(rows(count, 705, 70, 72, 408, rng.chance(0.5f), offset));
    k.shooterHint = { kCentreX, 170 };
    return k;
}

// Columns up and down the field, each a run of sharp teeth.
Sketch zigzag(Rng& rng, float s)
{
    Sketch k;
    int count = std::min(6, 3 + static_cast<int>(std::round(s * 3.2f)));
    float gap = 68;
    float left = kCentreX - gap * (count - 1) / 2;
    int teeth = rng.range(3, 5);
    float amplitude = rng.uniform(12, 17);
    auto offset = [=](float u) { return triangleWave(u, teeth, amplitude); };
    float bottom = lerp(330, 290, s);
    // Drawn as rows, then turned a quarter: row positions become columns.
    Poly path = rows(count, left + gap * (count - 1), gap, bottom, 688, rng.chance(0.5f), offset);
    for (Point& p : path) {
        p = { p.y, p.x };
    }
    k.chains.push_back(rng.chance(0.5f) ? path : reversed(path));
    k.shooterHint = { kCentreX, 170 };
    k.controlSpacing = 24;
    return k;
}

// One big loop: up one leg, around, across itself, down the other leg.
Sketch loops(Rng& rng, float s)
{
    Sketch k;
    float width = rng.uniform(390, 405);
    float height = lerp(270, 300, s);
    float baseY = rng.uniform(395, 415);
    float legs = rng.uniform(0.75f, 1.0f);
    Poly path;
    for (int i = 0; i <= 1200; ++i) {
        float t = lerp(-legs, kPi + legs, i / 1200.0f);
        path.emplace_back(kCentreX + width * std::sin(t) * std::cos(t), baseY + height * std::sin(t));
    }
    if (rng.chance(0.5f)) {
        path = reversed(path);
    }
    k.chains.push_back(path);
    k.shooterHint = { kCentreX, baseY + height * 0.5f };
    return k;
}

Sketch eight(Rng& rng, float s)
{
    Sketch k;
    float height = lerp(250, 285, s);
    Poly path = figureEight(370, height, rng.uniform(0.45f, 0.6f));
    bool flipY = rng.chance(0.5f);
    k.chains.push_back(mirrored(rng.chance(0.5f) ? reversed(path) : path, rng.chance(0.5f), flipY));
    k.shooterHint = { kCentreX, flipY ? kCentreY + height * 0.5f : kCentreY - height * 0.5f };
    return k;
}

Sketch rings(Rng& rng, float s, int count)
{
    Sketch k;
    const float rx[3] = { 204, count == 3 ? 146.0f : 134.0f, 90 };
    const float ry[3] = { 290, count == 3 ? 224.0f : 210.0f, 158 };
    float span = lerp(1.55f, 1.72f, s) * kPi;
    float base = rng.uniform(0, 2 * kPi);
    int direction = rng.chance(0.5f) ? 1 : -1;
    for (int i = 0; i < count; ++i) {
        float start = base + 2 * kPi * static_cast<float>(i) / count;
        Poly ring;
        int n = 900;
        for (int j = 0; j <= n; ++j) {
            float th = start + direction * span * static_cast<float>(j) / n;
            // Each ring tightens a little so its two ends do not meet.
            float f = static_cast<float>(j) / n;
            ring.emplace_back(
                kCentreX + (rx[i] - 14 * f) * std::cos(th), kCentreY + (ry[i] - 14 * f) * std::sin(th));
        }
        k.chains.push_back(ring);
    }
    return k;
}

Sketch twinRings(Rng& rng, float s)
{
    return rings(rng, s, 2);
}
Sketch tripleRings(Rng& rng, float s)
{
    return rings(rng, s, 3);
}

Sketch armSpiral(Rng& rng, float s, int arms)
{
    Sketch k;
    float gap = arms == 2 ? 118 : 168;
    float turns = (arms == 2 ? lerp(0.8f, 0.9f, s) : 0.6f);
    float theta0 = rng.uniform(0, 2 * kPi);
    int direction = rng.chance(0.5f) ? 1 : -1;
    for (int i = 0; i < arms; ++i) {
        k.chains.push_back(spiral(204, 290, 204 - gap * turns, 290 - gap * turns,
            theta0 + 2 * kPi * static_cast<float>(i) / arms, turns, direction));
    }
    return k;
}

Sketch twinSpiral(Rng& rng, float s)
{
    return armSpiral(rng, s, 2);
}
Sketch tripleSpiral(Rng& rng, float s)
{
    return armSpiral(rng, s, 3);
}

// Two chains weaving down the cavern, mirror images, crossing twice at bridges.
Sketch twinSerpents(Rng& rng, float s)
{
    Sketch k;
    float yBottom = lerp(300, 250, s);
    float amplitude = rng.uniform(168, 178);
    Poly a;
    for (int i = 0; i <= 800; ++i) {
        float u = static_cast<float>(i) / 800;
        a.emplace_back(kCentreX + amplitude * std::cos(2 * kPi * u), lerp(705, yBottom, u));
    }
    k.chains.push_back(a);
    k.chains.push_back(mirrored(a, true, false));
    k.shooterHint = { kCentreX, 160 };
    return k;
}

Sketch twinTerraces(Rng& rng, float s)
{
    Sketch k;
    int count = s > 0.6f ? 3 : 2;
    float gap = 70;
    auto flat = [](float) { return 0.0f; };
    bool fromLeft = rng.chance(0.5f);
    k.chains.push_back(rows(count, 705, gap, 72, 408, fromLeft, flat));
    float top2 = 705 - gap * count - 40;
    k.chains.push_back(rows(count, top2, gap, 72, 408, !fromLeft, flat));
    k.shooterHint = { kCentreX, 160 };
    return k;
}

// ---- Placing the shooter ----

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
        if (bestDistance < 120) {
            break;
        }
        chosen.push_back(best);
    }
    if (chosen.size() < 2) {
        return false;
    }
    level.gameType = 1;
    for (const Point& p : chosen) {
        level.batterys.push_back({ p.x, p.y, 10, "battery.png", 180 });
    }
    return true;
}

// ---- Bridges: where tracks meet, one passes under a cover ----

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

bool placeBridges(Level& level, int tunnelLength, std::string& why)
{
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
            lastUsed = marks[exit] + 40;
            level.startZOrders[p] = 1;
        }
        for (const auto& [lo, hi] : spans) {
            int enter = markAtOrBefore(lo);
            int leave = markAtOrAfter(hi);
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
    return { std::round((x0 + x1) * 5) / 10, std::round((y0 + y1) * 5) / 10 };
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
            Point c = stretchCentre(paths[p], first, std::max(first, last));
            level.covers.push_back({ coverName(p + 1, h + 1, tunnel), c.x, c.y, 0, 1, 2 });
            if (!tunnel) {
                level.cross.push_back({ deckName(p + 1, h + 1), c.x, c.y, 0, 1, 3 });
            }
        }
    }
}

// ---- Goals and balls ----

int roundTo(float v, int step)
{
    return std::max(step, static_cast<int>(std::round(v / step)) * step);
}

void chooseGoals(Level& level, int n, Rng& rng)
{
    std::vector<std::pair<int, int>> goals;
    int colour = rng.range(0, 4);
    auto value = [&](int kind) {
        switch (kind) {
        case 128:
            return roundTo(1500 + 110.0f * n, 100);
        case 1:
            return roundTo(45 + 0.75f * n, 5);
        case 2:
            return 3 + n / 9;
        default:
            return 2 + n / 22;
        }
    };
    const int pool[4] = { 128, 4 << colour, 2, 1 };
    int first;
    if (n == 1) {
        first = 128;
    } else {
        first = pool[(n + rng.range(0, 3)) % 4];
    }
    goals.push_back({ first, value(first) });
    if (n >= 4 && rng.chance(0.55f)) {
        int second = first;
        while (second == first) {
            second = pool[rng.range(0, 3)];
        }
        goals.push_back({ second, value(second) });
    }
    // The game lists goals by the byte-wise order of their names; so does the file.
    std::sort(goals.begin(), goals.end(),
        [](const auto& a, const auto& b) { return std::to_string(a.first) < std::to_string(b.first); });
    level.goals = goals;
}

void chooseBalls(Level& level, int n, const std::vector<SampledPath>& paths)
{
    int shortest = 1 << 30;
    for (const SampledPath& p : paths) {
        shortest = std::min(shortest, p.endPointIndex);
    }
    float share = paths.size() == 1 ? 1.0f : paths.size() == 2 ? 0.7f : 0.5f;
    int init = static_cast<int>((12 + n * 0.24f) * share + 0.5f);
    int room = (shortest - kRollInMargin - 40) / static_cast<int>(kBallSize);
    level.initBallCount = std::max(6, std::min(init, room));
    level.totalBallCount = static_cast<int>((24 + n * 1.25f) * share + 0.5f);
}

// ---- The hundred levels ----

struct Plan {
    Family family;
    ShooterKind shooter;
    int plates;
    bool tunnel;
};

Plan planFor(int n)
{
    int g = (n - 1) / kLevelsPerTheme;
    int k = (n - 1) % kLevelsPerTheme;
    if (k == 9 && g >= 6) {
        return { g % 2 == 0 ? tripleRings : tripleSpiral, ShooterKind::Fixed, 0, false };
    }
    bool twoChains = g >= 2 && (k == 2 || k == 5 || k == 8 || (g >= 5 && k == 0));
    if (twoChains) {
        switch ((k + g) % 4) {
        case 0:
            return { twinRings, ShooterKind::Fixed, 0, false };
        case 1:
            return { twinSerpents, g % 2 ? ShooterKind::Slider : ShooterKind::Fixed, 0, false };
        case 2:
            return { twinSpiral, ShooterKind::Fixed, 0, false };
        default:
            return { twinTerraces, ShooterKind::Plates, 3, false };
        }
    }
    switch (k) {
    case 0:
        return { spiralIn, ShooterKind::Fixed, 0, false };
    case 1:
        return { serpentine, ShooterKind::Slider, 0, false };
    case 2:
        return { zigzag, ShooterKind::Fixed, 0, false };
    case 3:
        return { eight, ShooterKind::Plates, 2, false };
    case 4:
        return { spiralOut, ShooterKind::Fixed, 0, false };
    case 5:
        return { loops, g % 2 ? ShooterKind::Plates : ShooterKind::Fixed, 2 + g % 3, false };
    case 6:
        return { serpentine, ShooterKind::Fixed, 0, true };
    case 7:
        return { spiralIn, ShooterKind::Fixed, 0, true };
    case 8:
        return { zigzag, ShooterKind::Slider, 0, false };
    default:
        return { g % 2 ? loops : eight, ShooterKind::Plates, 3 + g % 2, false };
    }
}

} // namespace

const Theme& themeOf(int levelNumber)
{
    int g = std::clamp((levelNumber - 1) / kLevelsPerTheme, 0, 9);
    return kThemes[g];
}

bool designLevel(int number, Level& out, std::string& error)
{
    Plan plan = planFor(number);
    float progress = static_cast<float>(number - 1) / (kLevelCount - 1);
    for (int attempt = 0; attempt < 40; ++attempt) {
        Rng rng = Rng::splitmix(
            0x61e7a000ULL + static_cast<uint64_t>(number) * 7919 + static_cast<uint64_t>(attempt) * 104729);
        Sketch sketch = plan.family(rng, progress);
        sketch.shooter = plan.shooter;
        sketch.plates = plan.plates;
        if (plan.tunnel) {
            sketch.tunnel = rng.range(110, 150);
        }
        Level level;
        level.number = number;
        level.theme = themeOf(number).name;
        for (const Poly& chain : sketch.chains) {
            level.paths.push_back(controlsAlong(chain, sketch.controlSpacing));
            level.startZOrders.push_back(4);
        }
        std::string why;
        out = level;
        if (!placeBridges(level, sketch.tunnel, why)) {
            error = why;
            continue;
        }
        std::vector<SampledPath> paths = samplePaths(level);
        if (!placeShooters(level, sketch, paths)) {
            error = "no room for the shooter";
            continue;
        }
        placeCovers(level, paths);
        chooseGoals(level, number, rng);
        chooseBalls(level, number, paths);
        Verdict verdict = validate(level, paths);
        out = level;
        if (!verdict.ok()) {
            error = verdict.violations.front();
            continue;
        }
        out = level;
        return true;
    }
    // `out` keeps the last attempt, for a designer to look at.
    return false;
}

} // namespace levels
