#pragma once

#include "level/NodeItem.h"
#include "level/NodePoint.h"
#include "platform/core/Geometry.h"

#include <cstdint>
#include <vector>

// Samples quadratic Bezier segments at equal arc-length steps. The state is static, so
// one segment is in work at a time: init it, then read its samples with getAncPoint.
class BezierUtil {
public:
    static plat::Point p0, p1, p2;
    static float ax, ay, bx, by;
    // The speed along the segment is sqrt(A t^2 + B t + C).
    static float A, B, C;
    static float total_length;
    static int32_t step;
    // Whether the current segment's lengths come from numerical integration: set by init
    // where the closed form cannot be trusted (see BezierUtil.cpp).
    static bool numericLength;

    // Takes the segment from p0 bent towards p1 to p2 and returns how many samples it has,
    // about `spacing` apart.
    static int init(
        const plat::Point& start, const plat::Point& control, const plat::Point& end, float spacing);
    static float getSpeed(float t);
    // Arc length from parameter 0 to t.
    static float getLength(float t);
    // The two ways of finding it: the closed form of the integral of the speed, and
    // Gauss-Legendre quadrature of the speed itself.
    static float closedFormLength(float t);
    static float integratedLength(float t);
    // The parameter whose arc length is l, searched from the first guess t.
    static float invertL(float t, float l);
    // Sample i of the current segment as x, y and direction in degrees; i runs from 0 (the
    // start) to step (the end). Any other i, and a segment too short for one sample,
    // write nothing and give nothing.
    static float* getAncPoint(int i, float* out);

    // A whole path through its control points: one segment per inner control point, each
    // from the midpoint before it to the midpoint after it (the first from the first
    // point, the last to the last point), so the curve is smooth at every joint. Appends
    // samples 1..k of every segment (a joint appears once) to `points`, and the positions
    // of the segment points to `segmentPoints`. Fewer than 3 control points give nothing.
    // Returns the number of points appended.
    static int buildPath(const std::vector<NodeItem>& controls, NodePointList& points,
        std::vector<plat::Point>& segmentPoints);

    // Where a segment's level change falls: about k * d1 / d2 samples in, where d1 and d2
    // are the lengths of the two legs of its control polygon; never past the last sample.
    static int segmentMark(
        const plat::Point& start, const plat::Point& control, const plat::Point& end, int k);
};
