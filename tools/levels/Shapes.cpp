/*
 * Samples curves into dense polylines and thins a finished one out into the control points a level
 * keeps. Longer tracks are assembled from pieces with append, and the transforms work on their own
 * copy, so a source polyline can be reused. The order of points is the direction of travel, and
 * larger y lies higher on the field.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace levels {

using plat::Point;

// Takes 720 steps a turn while the radii change evenly with the angle. `turns` must be at least
// 1/720, or n is zero and f has no value.
Poly spiral(
    float rx0, float ry0, float rx1, float ry1, float theta0, float turns, int direction, float roundness)
{
    Poly out;
    int n = static_cast<int>(turns * 720);
    // pow gives NaN for a negative base with a fractional exponent, so the magnitude is raised and
    // the sign put back. With roundness 0.5, 0.707 becomes 0.84, which pushes the corner outwards.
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
            // The bend is looked up by place on the field, not by progress f, or rows running
            // leftwards would carry it mirrored.
            line.emplace_back(x, y + offset((x - xLeft) / (xRight - xLeft)));
        }
        append(out, line);
        if (row + 1 < count) {
            float cx = rightwards ? xRight : xLeft;
            // Both arcs start where this row ended and finish one gap lower, reaching gap / 2 past
            // xLeft or xRight.
            append(out,
                rightwards ? arc(cx, y - r, r, kPi / 2, -kPi / 2) : arc(cx, y - r, r, kPi / 2, 3 * kPi / 2));
        }
    }
    return out;
}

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

// sin t * cos t peaks at one half, so a width of 370 reaches 185 to either side. `cut` trims both
// ends at the bottom of the figure, where they would otherwise meet.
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

float triangleWave(float u, int teeth, float amplitude)
{
    float phase = u * static_cast<float>(teeth);
    float f = phase - std::floor(phase);
    // With 4 teeth, u = 0.3 gives phase 1.2, so f = 0.2 and the result is 0.8 of the amplitude.
    return amplitude * (f < 0.25f ? 4 * f : f < 0.75f ? 2 - 4 * f : 4 * f - 4);
}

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
        // The length since the last control point goes into the next segment: with spacing 34, a
        // segment of 50 places one at 34 and carries 16, so the next comes 18 further on.
        carried = len - (at - spacing);
    }
    const Point& last = poly.back();
    // Avoids a stub at the end: on a straight 350 with spacing 34, the point at 340 is dropped and
    // the end follows 44 after the one at 306.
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

} // namespace levels
