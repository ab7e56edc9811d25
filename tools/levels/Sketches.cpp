#include "Sketches.h"

#include <algorithm>
#include <cmath>

namespace levels::sketches {

using plat::Point;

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
    Poly path = columns(count, left + gap * (count - 1), gap, bottom, 688, rng.chance(0.5f), offset);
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

namespace {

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

} // namespace

Sketch twinRings(Rng& rng, float s)
{
    return rings(rng, s, 2);
}
Sketch tripleRings(Rng& rng, float s)
{
    return rings(rng, s, 3);
}

namespace {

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

} // namespace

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
        path.emplace_back(
            kCentreX + ax * std::sin(ratio[0] * t + phase), kCentreY + ay * std::sin(ratio[1] * t));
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
                return 0.5f
                    * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2
                        + (-a + 3 * b - 3 * c + d) * t3);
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

namespace {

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
    float bottom
        = std::max(240 + gap / 2 + 4, (chains == 3 ? 262 : lerp(300, 262, s)) + rng.uniform(-10, 10));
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

} // namespace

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
            path.emplace_back(
                cx + lerp(rx, rx * 0.3f, f) * std::cos(th), cy + lerp(ry, ry * 0.32f, f) * std::sin(th));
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

} // namespace levels::sketches
