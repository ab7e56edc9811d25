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
    float turns = (arms == 2 ? lerp(0.8f, 0.9f, s) : 0.85f);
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

namespace levels::sketches {

// A spiral whose turns swell into lobes, like a clover leaf, winding into a hole in its
// middle.
Sketch clover(Rng& rng, float s)
{
    Sketch k;
    int lobes = rng.range(3, 5);
    float swell = rng.uniform(0.14f, 0.2f);
    float turns = lerp(1.05f, 1.4f, s) + rng.uniform(-0.05f, 0.05f);
    float cx = kCentreX + rng.uniform(-14, 14);
    float cy = 418 + rng.uniform(-20, 20);
    float rx0 = 200 / (1 + swell);
    float ry0 = std::min(cy - 112, 712 - cy) / (1 + swell);
    float gap = 70 / (1 - swell);
    float theta0 = rng.uniform(0, 2 * kPi);
    float phase = rng.uniform(0, 2 * kPi);
    int direction = rng.chance(0.5f) ? 1 : -1;
    int n = static_cast<int>(turns * 900);
    Poly path;
    for (int i = 0; i <= n; ++i) {
        float f = static_cast<float>(i) / n;
        float th = theta0 + direction * 2 * kPi * turns * f;
        float lobe = 1 + swell * std::cos(lobes * th + phase);
        float rx = (rx0 - gap * turns * f * rx0 / ry0 * 0.75f) * lobe;
        float ry = (ry0 - gap * turns * f) * lobe;
        path.emplace_back(cx + rx * std::cos(th), cy + ry * std::sin(th));
    }
    k.chains.push_back(path);
    k.shooterHint = { cx, cy };
    return k;
}

// Enters straight from a side of the screen along the top or the bottom of a wide
// whirl, and winds into a hole away from the middle.
Sketch sideEntry(Rng& rng, float s)
{
    Sketch k;
    float cx = kCentreX + rng.uniform(-50, 50);
    float cy = 420 + rng.uniform(-70, 70);
    float rx0 = std::min(cx, kCanvasWidth - cx) - rng.uniform(58, 80);
    float ry0 = std::min(cy - 112, 712 - cy) - rng.uniform(0, 30);
    bool top = rng.chance(0.5f);
    bool fromLeft = rng.chance(0.5f);
    float turns = lerp(0.95f, 1.3f, s) + rng.uniform(-0.05f, 0.05f);
    float gap = 66;
    // Along the top moving right the whirl turns clockwise; every other entry follows by
    // symmetry.
    int direction = (top == fromLeft) ? -1 : 1;
    float theta0 = top ? kPi / 2 : -kPi / 2;
    float y = cy + (top ? ry0 : -ry0);
    Poly path;
    float x0 = fromLeft ? 26.0f : kCanvasWidth - 26;
    for (int i = 0; i <= 200; ++i) {
        path.emplace_back(lerp(x0, cx, static_cast<float>(i) / 200), y);
    }
    int n = static_cast<int>(turns * 900);
    Poly whirl;
    for (int i = 0; i <= n; ++i) {
        float f = static_cast<float>(i) / n;
        float th = theta0 + direction * 2 * kPi * turns * f;
        whirl.emplace_back(cx + (rx0 - gap * 0.8f * turns * f) * std::cos(th),
            cy + (ry0 - gap * turns * f) * std::sin(th));
    }
    append(path, whirl);
    k.chains.push_back(path);
    k.shooterHint = { cx, cy };
    return k;
}

// Rows across the field, slanted, joined by half turns: a zigzag from corner to corner.
Sketch diagonalZigzag(Rng& rng, float s)
{
    Sketch k;
    int count = std::min(6, 4 + static_cast<int>(std::round(s * 2)));
    auto flat = [](float) { return 0.0f; };
    // Wide gaps: the slanted shape is scaled down into the field.
    Poly path = rows(count, 900, 92, 60, 420, rng.chance(0.5f), flat);
    float slant = rng.uniform(0.35f, 0.55f) * (rng.chance(0.5f) ? 1 : -1);
    float c = std::cos(slant);
    float sn = std::sin(slant);
    for (Point& p : path) {
        float x = p.x - kCentreX;
        float y = p.y - 600;
        p = { kCentreX + x * c - y * sn, 600 + x * sn + y * c };
    }
    k.chains.push_back(rng.chance(0.5f) ? path : reversed(path));
    k.shooterHint = { kCentreX + rng.uniform(-60, 60), 200 };
    return k;
}

// A coiled spring down the field: the track loops over itself at a bridge on every
// turn.
Sketch coil(Rng& rng, float s)
{
    Sketch k;
    // From the top of its first loop to the bottom of its last, where no other turn
    // passes.
    float loops = (s > 0.5f ? 4.0f : 3.0f) - 0.5f;
    float rx = rng.uniform(120, 160);
    float ry = rng.uniform(62, 72);
    float yTop = 712 - ry;
    float yBottom = rng.uniform(250, 300) + ry;
    float cx = kCentreX + rng.uniform(-30, 30);
    float drift = rng.uniform(-40, 40);
    float phase = kPi / 2;
    Poly path;
    int n = static_cast<int>(loops * 500);
    for (int i = 0; i <= n; ++i) {
        float u = static_cast<float>(i) / n;
        float t = 2 * kPi * loops * u + phase;
        path.emplace_back(cx + drift * (u - 0.5f) + rx * std::cos(t), lerp(yTop, yBottom, u) + ry * std::sin(t));
    }
    k.chains.push_back(rng.chance(0.5f) ? path : reversed(path));
    k.shooterHint = { kCentreX, 170 };
    return k;
}

// Arches one inside the other, joined by half turns at their feet: a horseshoe standing
// on the bottom of the field or hanging from its top.
Sketch horseshoe(Rng& rng, float s)
{
    Sketch k;
    int count = s > 0.5f ? 3 : 2 + rng.range(0, 1);
    float gap = rng.uniform(62, 68);
    float rx0 = rng.uniform(196, 204);
    float height = rng.uniform(430, 500);
    bool standing = rng.chance(0.5f);
    float foot = standing ? rng.uniform(250, 290) : rng.uniform(560, 600);
    float reach = standing ? std::min(height, 712 - foot) : std::min(height, foot - 112);
    Poly path;
    for (int a = 0; a < count; ++a) {
        float rx = rx0 - gap * static_cast<float>(a);
        float ry = reach - gap * static_cast<float>(a);
        bool leftToRight = a % 2 == 0;
        Poly arch;
        for (int i = 0; i <= 700; ++i) {
            float u = static_cast<float>(i) / 700;
            float th = leftToRight ? lerp(kPi, 0, u) : lerp(0, kPi, u);
            float y = standing ? foot + ry * std::sin(th) : foot - ry * std::sin(th);
            arch.emplace_back(kCentreX + rx * std::cos(th), y);
        }
        if (!path.empty()) {
            // A half turn at the foot, inwards by one gap.
            Point from = path.back();
            float r = gap / 2;
            float cxTurn = from.x + (leftToRight ? r : -r);
            Poly turn;
            for (int i = 1; i < 40; ++i) {
                float th = kPi * static_cast<float>(i) / 40;
                float dy = r * std::sin(th) * (standing ? -1 : 1) * 0.8f;
                turn.emplace_back(cxTurn + (leftToRight ? -r : r) * std::cos(th), from.y + dy);
            }
            append(path, turn);
        }
        append(path, arch);
    }
    k.chains.push_back(rng.chance(0.5f) ? path : reversed(path));
    k.shooterHint = { kCentreX, standing ? foot + 40 : foot - 40 };
    return k;
}

// Two whirlpools one above the other, each chain winding into its own.
Sketch stackedVortex(Rng& rng, float s)
{
    Sketch k;
    float turns = lerp(1.15f, 1.4f, s) + rng.uniform(-0.05f, 0.05f);
    float rx = rng.uniform(190, 202);
    float ry = rng.uniform(128, 140);
    int direction = rng.chance(0.5f) ? 1 : -1;
    float theta0 = rng.uniform(-0.5f, 0.5f);
    const float centres[2] = { 712 - ry, 112 + ry };
    for (int c = 0; c < 2; ++c) {
        int dir = c == 0 ? direction : -direction;
        float th0 = c == 0 ? theta0 : -theta0;
        int n = static_cast<int>(turns * 720);
        Poly path;
        for (int i = 0; i <= n; ++i) {
            float f = static_cast<float>(i) / n;
            float th = th0 + dir * 2 * kPi * turns * f;
            path.emplace_back(kCentreX + lerp(rx, rx * 0.3f, f) * std::cos(th),
                centres[c] + lerp(ry, ry * 0.3f, f) * std::sin(th));
        }
        k.chains.push_back(path);
    }
    k.shooterHint = { 60, kCentreY };
    return k;
}

} // namespace levels::sketches

namespace levels::sketches {

// Three arches one inside the other, each a chain from one foot to the other, the
// neighbours running opposite ways so that their holes lie apart.
Sketch tripleArches(Rng& rng, float)
{
    Sketch k;
    float gap = rng.uniform(55, 57);
    float rx0 = rng.uniform(208, 212);
    float foot = rng.uniform(300, 330);
    float leg = foot - 116;
    float reach = 712 - foot;
    bool flip = rng.chance(0.5f);
    for (int a = 0; a < 3; ++a) {
        float rx = rx0 - gap * static_cast<float>(a);
        float ry = reach - gap * static_cast<float>(a);
        bool leftToRight = (a % 2 == 0) != flip;
        // Up one leg, over the top and down the other.
        Poly arch;
        float xStart = kCentreX + (leftToRight ? -rx : rx);
        for (int i = 0; i < 100; ++i) {
            arch.emplace_back(xStart, foot - leg + leg * static_cast<float>(i) / 100);
        }
        for (int i = 0; i <= 700; ++i) {
            float u = static_cast<float>(i) / 700;
            float th = leftToRight ? lerp(kPi, 0, u) : lerp(0, kPi, u);
            arch.emplace_back(kCentreX + rx * std::cos(th), foot + ry * std::sin(th));
        }
        for (int i = 1; i <= 100; ++i) {
            arch.emplace_back(2 * kCentreX - xStart, foot - leg * static_cast<float>(i) / 100);
        }
        k.chains.push_back(arch);
    }
    k.shooterHint = { kCentreX, foot };
    return k;
}

} // namespace levels::sketches
