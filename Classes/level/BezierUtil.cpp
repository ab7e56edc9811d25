#include "level/BezierUtil.h"

#include <cmath>
#include <limits>

// The arithmetic below mixes single and double precision on purpose: the sampled points
// are part of every level's layout (the art is drawn along them), so they must come out
// the same, bit for bit, wherever a level is sampled.

plat::Point BezierUtil::p0;
plat::Point BezierUtil::p1;
plat::Point BezierUtil::p2;
float BezierUtil::ax = 0;
float BezierUtil::ay = 0;
float BezierUtil::bx = 0;
float BezierUtil::by = 0;
float BezierUtil::A = 0;
float BezierUtil::B = 0;
float BezierUtil::C = 0;
float BezierUtil::total_length = 0;
int32_t BezierUtil::step = 0;

namespace {

constexpr double kPi = 3.141592653589793;
// Newton's search converges in a handful of steps on any sensible segment; where the
// speed vanishes (a path that stops and turns back on itself) it may not, and the
// search falls back to halving the interval.
constexpr int kNewtonSteps = 32;
constexpr int kBisectionSteps = 64;

float speedSquared(float t)
{
    float s2 = t * (t * BezierUtil::A + BezierUtil::B) + BezierUtil::C;
    // Rounding can take a vanishing speed a hair below zero.
    return s2 > 0 ? s2 : 0;
}

float bisect(float l)
{
    float lo = 0;
    float hi = 1;
    for (int n = 0; n < kBisectionSteps && hi - lo >= 1e-6f; ++n) {
        float mid = (lo + hi) * 0.5f;
        if (BezierUtil::getLength(mid) < l) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return (lo + hi) * 0.5f;
}

} // namespace

int BezierUtil::init(
    const plat::Point& start, const plat::Point& control, const plat::Point& end, float spacing)
{
    p0 = start;
    p1 = control;
    p2 = end;
    ax = p0.x - (p1.x + p1.x) + p2.x;
    ay = p0.y - (p1.y + p1.y) + p2.y;
    bx = (p1.x + p1.x) - (p0.x + p0.x);
    by = (p1.y + p1.y) - (p0.y + p0.y);
    A = (ax * ax + ay * ay) * 4;
    B = (ax * bx + ay * by) * 4;
    C = bx * bx + by * by;
    total_length = getLength(1);

    step = 0;
    if (!(spacing > 0) || !std::isfinite(total_length) || total_length < 0) {
        return step;
    }
    double samples = std::floor(static_cast<double>(total_length) / spacing);
    if (samples > static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return step;
    }
    step = static_cast<int32_t>(samples);
    // A spacing below one point has no whole-point remainder to round up with.
    auto wholeSpacing = static_cast<int32_t>(spacing);
    if (wholeSpacing > 0) {
        int32_t r = static_cast<int32_t>(total_length) % wholeSpacing;
        if (static_cast<float>(r) > spacing * 0.5f) {
            ++step;
        }
    }
    return step;
}

float BezierUtil::getSpeed(float t)
{
    return static_cast<float>(std::sqrt(static_cast<double>(speedSquared(t))));
}

float BezierUtil::getLength(float t)
{
    // A straight segment with its control point midway moves at constant speed; the
    // closed form below would divide by zero.
    if (A == 0) {
        return static_cast<float>(t * std::sqrt(static_cast<double>(C)));
    }
    double s = std::sqrt(static_cast<double>(speedSquared(t)));
    float twoAt = 2 * A * t;
    float twoAtB = twoAt + B;
    float discriminant = B * B - A * 4 * C;
    double rootA = std::sqrt(static_cast<double>(A));
    double rootC = std::sqrt(static_cast<double>(C));
    double numerator = 2 * rootA * (twoAt * s + B * (s - rootC));
    // The logarithms run off to infinity exactly when their factor is zero (the curve
    // stops dead on a straight line); the term then adds nothing.
    if (discriminant != 0) {
        numerator += discriminant * (std::log(B + 2 * rootA * rootC) - std::log(twoAtB + 2 * rootA * s));
    }
    return static_cast<float>(numerator / (8 * std::pow(static_cast<double>(A), 1.5)));
}

float BezierUtil::invertL(float t, float l)
{
    for (int n = 0; n < kNewtonSteps; ++n) {
        float speed = getSpeed(t);
        if (!(speed > 0)) {
            break;
        }
        float next = t - (getLength(t) - l) / speed;
        if (!std::isfinite(next)) {
            break;
        }
        if (std::fabs(t - next) < 1e-6f) {
            return next;
        }
        t = next;
    }
    return bisect(l);
}

float* BezierUtil::getAncPoint(int i, float* out)
{
    if (i < 0 || i > step || step == 0) {
        return nullptr;
    }
    float s = static_cast<float>(i) / static_cast<float>(step);
    float t = invertL(s, s * total_length);
    float u = 1 - t;
    float x = u * u * p0.x + (u + u) * t * p1.x + t * t * p2.x;
    float y = u * u * p0.y + (u + u) * t * p1.y + t * t * p2.y;
    float q0x = u * p0.x + t * p1.x;
    float q0y = u * p0.y + t * p1.y;
    float q1x = u * p1.x + t * p2.x;
    float q1y = u * p1.y + t * p2.y;
    auto radians = static_cast<float>(std::atan2(q1y - q0y, q0x - q1x));
    auto degrees = static_cast<float>(radians * 180 / kPi);
    out[0] = x;
    out[1] = y;
    out[2] = degrees;
    return out;
}

int BezierUtil::segmentMark(
    const plat::Point& start, const plat::Point& control, const plat::Point& end, int k)
{
    float dx1 = control.x - start.x;
    float dy1 = control.y - start.y;
    float dx2 = end.x - control.x;
    float dy2 = end.y - control.y;
    double d1 = std::sqrt(static_cast<double>(dx1 * dx1 + dy1 * dy1));
    double d2 = std::sqrt(static_cast<double>(dx2 * dx2 + dy2 * dy2));
    // A control point sitting on the segment's end has no second leg: the mark goes last.
    if (!(d2 > 0)) {
        return k;
    }
    double m = static_cast<double>(k) * d1 / d2 + 0.5 + 1.0;
    if (!(m < static_cast<double>(k))) {
        return k;
    }
    return static_cast<int>(m);
}

int BezierUtil::buildPath(
    const std::vector<NodeItem>& controls, NodePointList& points, std::vector<plat::Point>& segmentPoints)
{
    const auto n = static_cast<int>(controls.size());
    if (n < 3) {
        return 0;
    }
    auto at = [&](int w) { return plat::Point(controls[w].x, controls[w].y); };
    auto midpoint = [&](int w) {
        return plat::Point(
            (controls[w].x + controls[w + 1].x) * 0.5f, (controls[w].y + controls[w + 1].y) * 0.5f);
    };
    int appended = 0;
    for (int w = 0; w <= n - 3; ++w) {
        plat::Point start = w == 0 ? at(0) : midpoint(w);
        plat::Point control = at(w + 1);
        plat::Point end = w < n - 3 ? midpoint(w + 1) : at(w + 2);
        int k = init(start, control, end, 1);
        int mark = controls[w + 1].isSegNode ? segmentMark(start, control, end, k) : -1;
        float sample[3];
        for (int i = 1; i <= k; ++i) {
            if (!getAncPoint(i, sample)) {
                continue;
            }
            auto point = std::make_unique<NodePoint>(sample[0], sample[1], sample[2]);
            if (i == mark) {
                point->setSegPoint(true);
                segmentPoints.emplace_back(sample[0], sample[1]);
            }
            points.push_back(std::move(point));
            ++appended;
        }
    }
    return appended;
}
