#pragma once

#include "LevelModel.h"

#include <functional>
#include <numbers>
#include <vector>

// The designer's drawing kit: dense polylines in design points that the path families
// bend into tracks, and the control points a level file keeps of one.
namespace levels {

using Poly = std::vector<plat::Point>;

inline constexpr float kPi = std::numbers::pi_v<float>;
// The middle of the field the tracks are drawn around.
inline constexpr float kCentreX = 240;
inline constexpr float kCentreY = 420;

inline float lerp(float a, float b, float f)
{
    return a + (b - a) * f;
}

// Around the field's middle from radii (rx0, ry0) to (rx1, ry1). `roundness` 1 draws
// ellipses; below 1 the turns square off towards rounded boxes.
Poly spiral(float rx0, float ry0, float rx1, float ry1, float theta0, float turns, int direction,
    float roundness = 1);
Poly arc(float cx, float cy, float r, float from, float to);
// Adds `from` to `to`, leaving out a first point that repeats `to`'s last.
void append(Poly& to, const Poly& from);
// Rows across the field joined by half turns. `offset` bends each row (same bend for
// every row, so neighbouring rows stay parallel) and is zero at both ends.
Poly rows(int count, float yTop, float gap, float xLeft, float xRight, bool fromLeft,
    const std::function<float(float)>& offset);
// Columns up and down the field, `count` of them from x = `right` leftwards.
Poly columns(int count, float right, float gap, float bottom, float top, bool fromBottom,
    const std::function<float(float)>& offset);
Poly figureEight(float width, float height, float cut);
Poly mirrored(Poly poly, bool x, bool y);
Poly reversed(Poly poly);
// Sharp teeth along u in [0, 1]: `teeth` of them, `amplitude` high, zero at both ends.
float triangleWave(float u, int teeth, float amplitude);
// Control points every `spacing` points along the polyline, its two ends kept exactly.
std::vector<Control> controlsAlong(const Poly& poly, float spacing);

} // namespace levels
