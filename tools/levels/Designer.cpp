#include "Designer.h"

#include "Tuning.h"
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
    { "Obsidian Depths", 0x2f7f86, 0xff7a3d },
    { "Opal Gardens", 0x4ed86a, 0xf29ad8 },
    { "Crystal Spires", 0x39c6f0, 0xe8f6ff },
    { "Moonstone Caves", 0xc8ad7c, 0x8fd0ff },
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

// The first level: a long, gentle serpentine from the top corner down to a hole far
// from its entry, with the shooter below it, in the open.
Sketch firstSerpentine(Rng& rng, float)
{
    Sketch k;
    auto flat = [](float) { return 0.0f; };
    k.chains.push_back(rows(6, 705, 66, 72, 408, rng.chance(0.5f), flat));
    k.shooterHint = { kCentreX, 190 };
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
    if (rng.chance(0.5f)) {
        // Lying on its side.
        for (Point& p : path) {
            p = { kCentreX + (p.y - kCentreY), kCentreY + (p.x - kCentreX) };
        }
    }
    bool flipY = rng.chance(0.5f);
    k.chains.push_back(mirrored(rng.chance(0.5f) ? reversed(path) : path, rng.chance(0.5f), flipY));
    k.shooterHint = { kCentreX, flipY ? kCentreY + height * 0.5f : kCentreY - height * 0.5f };
    return k;
}

Sketch rings(Rng& rng, float s, int count)
{
    Sketch k;
    const float rx[3] = { 204, count == 3 ? 146.0f : 142.0f, 90 };
    const float ry[3] = { 290, count == 3 ? 224.0f : 222.0f, 158 };
    float span = (count == 2 ? lerp(1.68f, 1.78f, s) : lerp(1.55f, 1.72f, s)) * kPi;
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
    float yBottom = lerp(300, 250, s) + rng.uniform(-15, 25);
    float amplitude = rng.uniform(150, 178);
    float halfWaves = rng.uniform(2.6f, 3.4f);
    Poly a;
    for (int i = 0; i <= 800; ++i) {
        float u = static_cast<float>(i) / 800;
        a.emplace_back(kCentreX + amplitude * std::cos(halfWaves * kPi * u), lerp(705, yBottom, u));
    }
    k.chains.push_back(a);
    k.chains.push_back(mirrored(a, true, false));
    k.shooterHint = { kCentreX, 160 };
    return k;
}

Sketch twinTerraces(Rng& rng, float s)
{
    Sketch k;
    int count = 3;
    float gap = (s > 0.5f ? 64 : 70) + rng.uniform(-3, 3);
    float bend = rng.uniform(0, 14);
    int waves = rng.range(1, 3);
    auto offset = [=](float u) { return bend * std::sin(2 * kPi * waves * u); };
    bool fromLeft = rng.chance(0.5f);
    float left = rng.uniform(62, 80);
    float right = rng.uniform(400, 418);
    float top = rng.uniform(680, 705);
    k.chains.push_back(rows(count, top, gap, left, right, fromLeft, offset));
    float top2 = top - gap * count - rng.uniform(34, 48);
    k.chains.push_back(rows(count, top2, gap, left, right, !fromLeft, offset));
    k.shooterHint = { kCentreX, 160 };
    return k;
}

// A Lissajous figure: one long track that crosses itself at bridges, drawn over part of
// its period so that its two ends stay apart.
Sketch lissajous(Rng& rng, float s)
{
    Sketch k;
    static const int kRatios[4][2] = { { 1, 2 }, { 2, 3 }, { 3, 2 }, { 2, 1 } };
    const int* ratio = kRatios[rng.range(0, 3)];
    float phase = rng.uniform(0.2f, 1.2f);
    float span = lerp(0.62f, 0.8f, s) * 2 * kPi;
    float start = rng.uniform(0, 2 * kPi);
    float ax = rng.uniform(176, 192);
    float ay = rng.uniform(262, 290);
    Poly path;
    for (int i = 0; i <= 2400; ++i) {
        float t = start + span * static_cast<float>(i) / 2400;
        path.emplace_back(kCentreX + ax * std::sin(ratio[0] * t + phase), kCentreY + ay * std::sin(ratio[1] * t));
    }
    k.chains.push_back(rng.chance(0.5f) ? reversed(path) : path);
    return k;
}

// A smooth track through waypoints scattered over the whole field: no symmetry, no
// two alike.
Sketch wanderer(Rng& rng, float s)
{
    Sketch k;
    int count = 6 + static_cast<int>(std::round(s * 3)) + rng.range(0, 1);
    Poly way;
    // Waypoints visit the field's cells in a snake, so the track sweeps the whole screen.
    int columns = 2;
    int rowsCount = (count + 1) / 2;
    bool fromTop = rng.chance(0.5f);
    for (int i = 0; i < count; ++i) {
        int row = i / columns;
        int col = (row % 2 == 0) ? i % columns : columns - 1 - i % columns;
        float y0 = lerp(700, 215, static_cast<float>(row) / std::max(1, rowsCount - 1));
        float y = (fromTop ? y0 : 2 * kCentreY - y0) + rng.uniform(-22, 22);
        float x = (col == 0 ? rng.uniform(70, 170) : rng.uniform(310, 410));
        way.emplace_back(x, std::clamp(y, 150.0f, 700.0f));
    }
    // Catmull-Rom through the waypoints.
    Poly path;
    for (size_t i = 0; i + 1 < way.size(); ++i) {
        Point p0 = way[i == 0 ? 0 : i - 1];
        Point p1 = way[i];
        Point p2 = way[i + 1];
        Point p3 = way[std::min(way.size() - 1, i + 2)];
        for (int j = 0; j < 160; ++j) {
            float t = static_cast<float>(j) / 160;
            float t2 = t * t;
            float t3 = t2 * t;
            auto blend = [&](float a, float b, float c, float d) {
                return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
            };
            path.emplace_back(blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y));
        }
    }
    path.push_back(way.back());
    k.chains.push_back(path);
    k.shooterHint = { kCentreX + rng.uniform(-40, 40), kCentreY + rng.uniform(-60, 60) };
    return k;
}

// Around the edge of the whole screen in a squared spiral, ending in the middle.
Sketch rim(Rng& rng, float s)
{
    Sketch k;
    float turns = lerp(1.2f, 1.55f, s);
    float theta0 = kPi / 2 * static_cast<float>(rng.range(0, 3)) + rng.uniform(-0.2f, 0.2f);
    Poly path = spiral(206, 300, 206 - 58 * turns, 300 - 58 * turns, theta0, turns, rng.chance(0.5f) ? 1 : -1,
        rng.uniform(0.35f, 0.5f));
    k.chains.push_back(path);
    return k;
}

// A heart-shaped loop, lopsided: wide at one end, pointed at the other.
Sketch cardioid(Rng& rng, float s)
{
    Sketch k;
    float a = lerp(108, 118, s);
    float turn = rng.uniform(0, 2 * kPi);
    float from = rng.uniform(0.8f, 1.0f);
    Poly path;
    for (int i = 0; i <= 1600; ++i) {
        float th = lerp(from, 2 * kPi - from, static_cast<float>(i) / 1600);
        float r = a * (1 - std::cos(th)) + 40;
        float x = r * std::cos(th + turn);
        float y = r * std::sin(th + turn) * 1.3f;
        path.emplace_back(kCentreX + x - a * std::cos(turn) * 0.9f, kCentreY + y - a * std::sin(turn) * 1.1f);
    }
    k.chains.push_back(rng.chance(0.5f) ? reversed(path) : path);
    return k;
}

// Columns up and down the field, `count` of them from x = `right` leftwards.
Poly columns(int count, float right, float gap, float bottom, float top, bool fromBottom,
    const std::function<float(float)>& offset)
{
    // Drawn as rows, then turned a quarter: row positions become columns.
    Poly path = rows(count, right, gap, bottom, top, fromBottom, offset);
    for (Point& p : path) {
        p = { p.y, p.x };
    }
    return path;
}

// Each chain winds up and down its own side of the cavern, in gently bent columns.
Sketch sideBySide(Rng& rng, float s, int chains)
{
    Sketch k;
    // Two chains take two or three columns each; three take two.
    std::vector<int> perChain(static_cast<size_t>(chains), 2);
    float gap = rng.uniform(58, 64);
    if (chains == 2) {
        int wide = rng.range(0, 2);
        perChain = { wide == 1 ? 2 : 3, wide == 2 ? 2 : 3 };
    } else if (rng.chance(0.5f)) {
        // The middle chain takes three narrower columns.
        perChain = { 2, 3, 2 };
        gap = rng.uniform(50, 51);
    }
    int totalColumns = 0;
    for (int n : perChain) {
        totalColumns += n;
    }
    float spare = 360 - gap * static_cast<float>(totalColumns);
    // The turns stay inside the playfield, and clear of a sliding shooter at the bottom.
    float top = 720 - gap / 2 - 2;
    float bottom = std::max(240 + gap / 2 + 4, (chains == 3 ? 262 : lerp(300, 262, s)) + rng.uniform(-10, 10));
    float bend = rng.uniform(0, 12);
    int waves = rng.range(1, 2);
    auto offset = [=](float u) { return bend * std::sin(2 * kPi * waves * u); };
    bool mirror = rng.chance(0.5f);
    float left = 60 + gap / 2;
    for (int c = 0; c < chains; ++c) {
        int n = perChain[static_cast<size_t>(c)];
        float right = left + gap * static_cast<float>(n - 1);
        left = right + gap + spare / static_cast<float>(chains - 1);
        // Neighbouring chains enter at opposite ends, so their holes lie apart.
        bool fromBottom = (c % 2 == 1) != mirror;
        Poly path = columns(n, right, gap, bottom, top, !fromBottom, offset);
        k.chains.push_back(fromBottom ? reversed(path) : path);
    }
    k.shooterHint = { kCentreX, 170 };
    return k;
}

// Two whirlpools side by side, each chain spiralling into its own.
Sketch twinVortex(Rng& rng, float s)
{
    Sketch k;
    float turns = lerp(1.25f, 1.5f, s) + rng.uniform(-0.05f, 0.05f);
    float rx = rng.uniform(70, 76);
    float ry = rng.uniform(200, 222);
    float cy = 482 + rng.uniform(-6, 6);
    int direction = rng.chance(0.5f) ? 1 : -1;
    float theta0 = kPi / 2 + rng.uniform(-0.5f, 0.5f);
    for (int c = 0; c < 2; ++c) {
        float cx = c == 0 ? 136 : 344;
        Poly path;
        int n = static_cast<int>(turns * 720);
        // Mirror images, so the two whirls turn against each other.
        int dir = c == 0 ? direction : -direction;
        float th0 = c == 0 ? theta0 : kPi - theta0;
        for (int i = 0; i <= n; ++i) {
            float f = static_cast<float>(i) / n;
            float th = th0 + dir * 2 * kPi * turns * f;
            path.emplace_back(cx + lerp(rx, rx * 0.3f, f) * std::cos(th), cy + lerp(ry, ry * 0.32f, f) * std::sin(th));
        }
        k.chains.push_back(path);
    }
    k.shooterHint = { kCentreX, 170 };
    return k;
}

Sketch twinColumns(Rng& rng, float s)
{
    return sideBySide(rng, s, 2);
}
Sketch tripleColumns(Rng& rng, float s)
{
    return sideBySide(rng, s, 3);
}

// A long hook: down one side, a wide sweep across the bottom, and a spiral to finish.
Sketch hook(Rng& rng, float s)
{
    Sketch k;
    bool left = rng.chance(0.5f);
    float sx = left ? 80 : 400;
    Poly path;
    for (int i = 0; i <= 300; ++i) {
        path.emplace_back(sx, lerp(705, 330, static_cast<float>(i) / 300));
    }
    float r0 = 160;
    float cx = kCentreX;
    float cy = 330;
    float turns = lerp(1.1f, 1.5f, s);
    int dir = left ? 1 : -1;
    float th0 = left ? kPi : 0;
    for (int i = 0; i <= 1500; ++i) {
        float f = static_cast<float>(i) / 1500;
        float th = th0 + dir * 2 * kPi * turns * f;
        float r = lerp(r0, 40, f);
        path.emplace_back(cx + r * std::cos(th), cy + 1.45f * r * std::sin(th) + 60 * f);
    }
    k.chains.push_back(path);
    k.shooterHint = { kCentreX, 620 };
    return k;
}

// Scales a sketch into the field, keeping its aspect within `squash`, and leans it a
// little: the same family never lies twice the same way.
void varyInField(Sketch& k, Rng& rng, float squash)
{
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Poly& poly : k.chains) {
        for (const Point& p : poly) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    float lean = rng.uniform(-0.12f, 0.12f);
    float c = std::cos(lean);
    float sn = std::sin(lean);
    // The widest box a leaned shape can fill while it stays out of the margins.
    float width = rng.uniform(340 * (1 - squash), 340);
    float height = rng.uniform(470 * (1 - squash), 470);
    float sx = width / std::max(1.0f, x1 - x0);
    float sy = height / std::max(1.0f, y1 - y0);
    float cx = kCentreX + rng.uniform(-(360 - width) / 4, (360 - width) / 4);
    float cy = 430 + rng.uniform(-(500 - height) / 4, (500 - height) / 4);
    for (Poly& poly : k.chains) {
        for (Point& p : poly) {
            float x = (p.x - (x0 + x1) / 2) * sx;
            float y = (p.y - (y0 + y1) / 2) * sy;
            p = { cx + x * c - y * sn, cy + x * sn + y * c };
        }
    }
    k.shooterHint = { cx + (k.shooterHint.x - (x0 + x1) / 2) * sx, cy + (k.shooterHint.y - (y0 + y1) / 2) * sy };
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

// How hard level n presses, from 0 (level 1) to 1 (level 100): the one curve every
// lever below reads, so the hundred rise together.
float pressureOf(int n)
{
    return std::pow(static_cast<float>(n - 1) / (kLevelCount - 1), 0.85f);
}

// Seconds the head of a chain needs from the end of the roll-in to the end point: long
// for a beginner, never under the validator's floor. More chains share the player's
// shots, so each gets a little longer.
float playSecondsFor(int n, int chains)
{
    if (chains >= 3) {
        // Three chains fill the cavern; their pressure is in their number.
        return kPlaySeconds + 0.4f;
    }
    return lerp(40, kPlaySeconds + 2.5f, pressureOf(n)) + 0.5f * static_cast<float>(chains - 1);
}

// What one step of a level's ease leaves of its supply and of its goals' amounts (a
// step below zero asks for more).
float easeFactor(int n)
{
    return std::max(0.2f, 1 - 0.125f * static_cast<float>(easeOf(n)));
}

bool isColourJewels(int kind)
{
    return kind >= 4 && kind <= 64;
}

// Balls fed in after the roll-in, per chain. Easing takes some away, except where the
// level asks for jewels of one colour: only the combos of that colour bring them, and
// combos need balls.
int supplyFor(int n, int chains, int jewelKind)
{
    float share = chains == 1 ? 1.0f : chains == 2 ? 0.55f : 0.4f;
    // Where jewels are asked for, easing never takes more than half: a chain of a few
    // lone balls leaves nothing to match, and clears without a combo.
    float ease = isColourJewels(jewelKind) ? 1.0f : std::max(jewelKind ? 0.5f : 0.25f, easeFactor(n));
    float colour = isColourJewels(jewelKind) ? 1.5f : 1.0f;
    return static_cast<int>(std::round(lerp(14, 64, pressureOf(n)) * share * ease * colour));
}

// Sets the level's balls; returns how many balls the shortest path had room to roll
// in for the level's seconds (below 3: the path is short for the level's pressure).
int chooseBalls(Level& level, int n, const std::vector<SampledPath>& paths)
{
    int shortest = 1 << 30;
    for (const SampledPath& p : paths) {
        shortest = std::min(shortest, p.endPointIndex);
    }
    int chains = static_cast<int>(paths.size());
    float seconds = std::max(kPlaySeconds + 0.4f, playSecondsFor(n, chains) + 2.0f * static_cast<float>(easeOf(n)));
    // The head stands one ball length per ball in, plus the last roll-in step.
    int room = static_cast<int>((static_cast<float>(shortest) - 8 - seconds * kFramesPerSecond) / kBallSize);
    level.initBallCount = std::clamp(room, 3, 40);
    level.totalBallCount = supplyFor(n, chains, 0);
    return room;
}

// The amount of one goal. Each chain more shares the player's shots, so the clock asks
// for less; a clock beside jewels is the time to find them in, so those ask for fewer.
int goalAmount(int kind, int other, int n, int chains, int balls)
{
    float p = pressureOf(n);
    float ease = easeFactor(n);
    bool clocked = other == 1;
    switch (kind) {
    case 128:
        // A removed chain ball scores about 30 with the shot balls that go with it;
        // a beginner needs half of what the level holds, an expert most of it.
        // With a clock, only what can be cleared in its time.
        return roundTo(static_cast<float>(balls) * 30 * lerp(0.4f, 0.75f, p) * ease * (clocked ? 0.6f : 1.0f), 100);
    case 1: {
        float seconds = lerp(45, 80, p);
        if (chains > 1) {
            // Holding back two or three chains while working for a second goal is the
            // hardest thing a level asks.
            seconds *= other ? (chains == 2 ? 0.7f : 0.55f) : (chains == 2 ? 0.8f : 0.65f);
        }
        // Beside another goal the clock is also the time to reach it in, so easing
        // shortens it less.
        return roundTo(seconds * (other ? (1 + ease) / 2 : ease), 5);
    }
    case 2: {
        float jewels = lerp(1, 4, p) * (clocked ? 0.6f : 1.0f) * ease;
        return std::max(1, static_cast<int>(std::round(jewels)));
    }
    default: {
        // Only one combo in five or so is of the colour asked for.
        bool room = !clocked && p > 0.5f;
        float jewels = room ? lerp(1, 2, p) * ease : 1;
        return std::max(1, static_cast<int>(std::round(jewels)));
    }
    }
}

void chooseGoals(Level& level, int n, Rng& rng)
{
    std::vector<int> kinds;
    int colour = rng.range(0, 4);
    float p = pressureOf(n);
    // Jewels of one colour hang on the colours of the combos; they come once a player
    // has learnt to make combos at will.
    // Not on a field of several chains, where every shot is needed to hold them back.
    bool oneChain = level.paths.size() == 1;
    const int pool[4] = { 128, n > 30 && oneChain ? 4 << colour : 2, 2, 1 };
    int first;
    if (n == 2) {
        // The second level teaches the clock: survive it (and the pause prop is the
        // play-through's way of doing so).
        first = 1;
    } else if (n <= 5) {
        first = 128;
    } else if (level.paths.size() >= 3) {
        // Three chains fill the cavern: the player holds them off for a time.
        first = 1;
        rng.range(0, 3); // drawn as the pool's pick draws it, so the dice after run on alike
    } else {
        first = pool[(n + rng.range(0, 3)) % 4];
    }
    kinds.push_back(first);
    if (n >= 8 && rng.chance(lerp(0.3f, 0.7f, p))) {
        int second = first;
        for (int tries = 0; second == first && tries < 16; ++tries) {
            second = pool[rng.range(0, 3)];
        }
        if (second != first) {
            kinds.push_back(second);
        }
    }
    int chains = static_cast<int>(level.paths.size());
    int jewels = 0;
    for (int kind : kinds) {
        if (kind >= 2 && kind <= 64) {
            jewels = kind;
        }
    }
    if (jewels) {
        level.totalBallCount = supplyFor(n, chains, jewels);
    }
    int balls = chains * (level.initBallCount + level.totalBallCount);
    std::vector<std::pair<int, int>> goals;
    for (int kind : kinds) {
        int other = 0;
        for (int k : kinds) {
            other = k == kind ? other : k;
        }
        goals.push_back({ kind, goalAmount(kind, other, n, chains, balls) });
    }
    // The game lists goals by the byte-wise order of their names; so does the file.
    std::sort(goals.begin(), goals.end(),
        [](const auto& a, const auto& b) { return std::to_string(a.first) < std::to_string(b.first); });
    level.goals = goals;
}

// ---- The hundred levels ----

struct Plan {
    Family family;
    ShooterKind shooter;
    int plates;
    bool tunnel;
    // Tried when the family's own attempts all fail (none: no second choice).
    Family alternate = nullptr;
};

const char* familyName(Family f)
{
    static const std::pair<Family, const char*> kNames[] = { { firstSerpentine, "first serpentine" },
        { spiralIn, "spiral in" }, { spiralOut, "spiral out" }, { serpentine, "serpentine" },
        { zigzag, "zigzag" }, { loops, "loop" }, { eight, "figure eight" }, { twinRings, "twin rings" },
        { tripleRings, "triple rings" }, { twinSpiral, "twin spiral" }, { tripleSpiral, "triple spiral" },
        { twinSerpents, "twin serpents" }, { twinTerraces, "twin terraces" }, { lissajous, "lissajous" },
        { wanderer, "wanderer" }, { rim, "rim" }, { cardioid, "cardioid" }, { twinColumns, "twin columns" }, { twinVortex, "twin vortex" },
        { hook, "hook" }, { tripleColumns, "triple columns" } };
    for (const auto& [family, name] : kNames) {
        if (family == f) {
            return name;
        }
    }
    return "?";
}

// One chain: the families in an order where neighbours never look alike, shifted each
// round so that a family comes back in a new place of the progression.
Plan singlePlan(int n)
{
    struct Entry {
        Family family;
        ShooterKind shooter;
    };
    static const Entry kSingles[] = {
        { spiralIn, ShooterKind::Fixed },
        { serpentine, ShooterKind::Slider },
        { wanderer, ShooterKind::Fixed },
        { eight, ShooterKind::Plates },
        { spiralOut, ShooterKind::Fixed },
        { zigzag, ShooterKind::Fixed },
        { lissajous, ShooterKind::Fixed },
        { rim, ShooterKind::Fixed },
        { hook, ShooterKind::Fixed },
        { cardioid, ShooterKind::Fixed },
    };
    constexpr int kCount = static_cast<int>(sizeof kSingles / sizeof kSingles[0]);
    int round = (n - 1) / kCount;
    const Entry& e = kSingles[(n - 1 + 4 * round) % kCount];
    ShooterKind shooter = e.shooter;
    // Later rounds move some shooters: plates where the field has room, the slider under
    // row families.
    if (round >= 2 && (e.family == loops || e.family == lissajous) && n % 2 == 0) {
        shooter = ShooterKind::Plates;
    }
    if (round >= 1 && e.family == zigzag && n % 2 == 1) {
        shooter = ShooterKind::Slider;
    }
    if (round >= 3 && e.family == serpentine && n % 2 == 0) {
        shooter = ShooterKind::Fixed;
    }
    int plates = shooter == ShooterKind::Plates ? 2 + n % 3 : 0;
    bool tunnel = n > 8 && (e.family == serpentine || e.family == spiralIn || e.family == wanderer) && n % 3 != 0;
    return { e.family, shooter, plates, tunnel };
}

Plan planFor(int n)
{
    if (n == 1) {
        // The player's first minute: a wide, gentle spiral from the top edge into the
        // middle, the hole far from the entry.
        return { firstSerpentine, ShooterKind::Fixed, 0, false };
    }
    bool three = n == 80 || n == 90 || n == 100;
    if (three) {
        return { tripleColumns, ShooterKind::Slider, 0, false };
    }
    bool two = (n > 20 && n <= 50 && n % 5 == 3) || (n > 50 && n <= 80 && n % 3 == 0)
        || (n > 80 && n % 2 == 0);
    if (n == 23) {
        // The first level of two chains: two spirals, a shooter in the open between them.
        return { twinSpiral, ShooterKind::Fixed, 0, false };
    }
    if (two) {
        switch (n % 6) {
        case 5:
            return { twinVortex, ShooterKind::Slider, 0, false, twinColumns };
        case 0:
            return { twinRings, ShooterKind::Fixed, 0, false };
        case 1:
            return { twinSerpents, n % 2 ? ShooterKind::Slider : ShooterKind::Fixed, 0, false };
        case 2:
            return { twinSpiral, ShooterKind::Fixed, 0, false };
        case 3:
            return { twinColumns, n % 2 ? ShooterKind::Slider : ShooterKind::Fixed, 0, false };
        default:
            return { twinTerraces, ShooterKind::Plates, 3, false, twinVortex };
        }
    }
    return singlePlan(n);
}

} // namespace

const Theme& themeOf(int levelNumber)
{
    int g = std::clamp((levelNumber - 1) / kLevelsPerTheme, 0, 9);
    return kThemes[g];
}

bool designLevel(
    int number, const std::vector<std::vector<SampledPath>>& earlier, Level& out, std::string& error)
{
    Plan plan = planFor(number);
    float progress = static_cast<float>(number - 1) / (kLevelCount - 1);
    // When every attempt of the planned family fails, the level takes another family with
    // as many chains, in a fixed order.
    static const Family kTwins[] = { twinColumns, twinSerpents, twinSpiral, twinRings, twinVortex, twinTerraces };
    static const Family kSingles[] = { spiralIn, wanderer, spiralOut, rim, hook, cardioid, eight, lissajous };
    auto among = [&](const auto& list) {
        return std::find(std::begin(list), std::end(list), plan.family) != std::end(list);
    };
    std::vector<Family> families { plan.family };
    if (plan.alternate) {
        families.push_back(plan.alternate);
    }
    auto addAll = [&](const auto& list) {
        for (Family f : list) {
            if (std::find(families.begin(), families.end(), f) == families.end()) {
                families.push_back(f);
            }
        }
    };
    if (among(kTwins)) {
        addAll(kTwins);
    } else if (plan.family != tripleColumns) {
        addAll(kSingles);
    }
    const Plan planned = plan;
    for (int attempt = 0; attempt < 40 * static_cast<int>(families.size()); ++attempt) {
        Rng rng = Rng::splitmix(
            0x61e7a000ULL + static_cast<uint64_t>(number) * 7919 + static_cast<uint64_t>(attempt) * 104729);
        if (attempt % 40 == 0 && attempt > 0) {
            plan.family = families[static_cast<size_t>(attempt / 40)];
            // A family drawn for another shooter keeps the level's shooter only if it fits.
            plan.shooter = plan.family == twinTerraces ? ShooterKind::Plates
                : plan.family == twinColumns || plan.family == twinSerpents || plan.family == twinVortex
                ? ShooterKind::Slider
                : ShooterKind::Fixed;
            plan.plates = plan.shooter == ShooterKind::Plates ? 3 : 0;
        }
        // Early levels want long tracks, where the chain takes its time; later ones may be
        // short, with the hole never far away.
        Sketch sketch = plan.family(rng, 1 - progress);
        // Free-form families fit the field anew each time; the ones built on the canvas
        // grid lean only on later attempts, when their plain form is taken.
        bool freeForm = plan.family == lissajous || plan.family == cardioid || plan.family == hook
            || plan.family == wanderer || plan.family == loops || plan.family == eight;
        if (freeForm || (sketch.chains.size() == 1 && attempt >= 8)) {
            varyInField(sketch, rng, freeForm ? 0.25f : 0.1f);
        }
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
        // Early attempts of a family look for a path long enough for the level's seconds;
        // the last ones take what the family can give, down to the validator's floor.
        if (chooseBalls(level, number, paths) < 3 && attempt % 40 < 30) {
            error = "its paths are short for its seconds";
            continue;
        }
        chooseGoals(level, number, rng);
        Verdict verdict = validate(level, paths);
        out = level;
        if (!verdict.ok()) {
            error = verdict.violations.front();
            continue;
        }
        // No level may look like one before it.
        auto copied = std::find_if(earlier.begin(), earlier.end(), [&](const std::vector<SampledPath>& other) {
            return shapeDistance(paths, other) < kNearCopyDistance;
        });
        if (copied != earlier.end()) {
            error = "its tracks copy level " + std::to_string(copied - earlier.begin() + 1) + "'s";
            continue;
        }
        out = level;
        return true;
    }
    // `out` keeps the last attempt, for a designer to look at.
    error = std::string(familyName(planned.family)) + ": " + error;
    return false;
}

} // namespace levels
