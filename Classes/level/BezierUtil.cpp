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
bool BezierUtil::numericLength = false;

namespace {

constexpr double kPi = 3.141592653589793;
// Newton's search converges in a handful of steps on any sensible segment; where the
// speed vanishes (a path that stops and turns back on itself) it may not, and the
// search falls back to halving the interval.
constexpr int kNewtonSteps = 32;
constexpr int kBisectionSteps = 64;

// Eight-point Gauss-Legendre on [-1, 1], the nodes on one side of the middle; the speed
// is a square root of a quadratic, so a few panels of it are exact to far below a
// thousandth of a point.
constexpr double kGaussNodes[4] = { 0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
    0.9602898564975363 };
constexpr double kGaussWeights[4] = { 0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
    0.1012285362903763 };
constexpr int kGaussPanels = 8;
// The closed form is trusted where it agrees with the quadrature this closely (in
// points) at every sixteenth of the segment and at every sample.
constexpr int kTrustChecks = 16;
constexpr double kTrustedError = 0.01;

double exactSpeed(double t)
{
    double s2 = (BezierUtil::A * t + BezierUtil::B) * t + BezierUtil::C;
    return s2 > 0 ? std::sqrt(s2) : 0;
}

double integrateSpeed(double from, double to)
{
    double width = (to - from) / kGaussPanels;
    double sum = 0;
    for (int p = 0; p < kGaussPanels; ++p) {
        double middle = from + (p + 0.5) * width;
        double half = width * 0.5;
        for (int k = 0; k < 4; ++k) {
            sum += kGaussWeights[k]
                * (exactSpeed(middle - half * kGaussNodes[k]) + exactSpeed(middle + half * kGaussNodes[k])) * half;
        }
    }
    return sum;
}

float speedSquared(float t)
{
    float s2 = t * (t * BezierUtil::A + BezierUtil::B) + BezierUtil::C;
    // Rounding can take a vanishing speed a hair below zero.
    return s2 > 0 ? s2 : 0;
}

// Newton's search on L(t) - l from the guess t; false when it does not settle.
bool newton(float& t, float l)
{
    for (int n = 0; n < kNewtonSteps; ++n) {
        float speed = BezierUtil::getSpeed(t);
        if (!(speed > 0)) {
            return false;
        }
        float next = t - (BezierUtil::getLength(t) - l) / speed;
        if (!std::isfinite(next)) {
            return false;
        }
        if (std::fabs(t - next) < 1e-6f) {
            t = next;
            return true;
        }
        t = next;
    }
    return false;
}

bool agrees(float t, float length)
{
    return std::isfinite(length)
        && std::fabs(static_cast<double>(length) - static_cast<double>(BezierUtil::integratedLength(t)))
        <= kTrustedError;
}

// A nearly straight segment has a tiny A, or its speed and its bend point along one
// line: the closed form then takes differences of nearly equal terms in single
// precision, and its logarithms may even be taken of numbers a rounding below zero.
// Its lengths wobble, run backwards or are no number at all, and the samples searched on
// them bunch up and jump. The closed form is kept only where it agrees with the
// quadrature all along the segment and at every sample its search lands on.
bool closedFormHolds()
{
    float previous = 0;
    for (int j = 1; j <= kTrustChecks; ++j) {
        float t = static_cast<float>(j) / kTrustChecks;
        float closed = BezierUtil::closedFormLength(t);
        if (!agrees(t, closed) || closed < previous) {
            return false;
        }
        previous = closed;
    }
    return true;
}

bool samplesHold()
{
    float previous = 0;
    for (int i = 1; i <= BezierUtil::step; ++i) {
        float s = static_cast<float>(i) / static_cast<float>(BezierUtil::step);
        float l = s * BezierUtil::total_length;
        float t = BezierUtil::invertL(s, l);
        if (t < previous || !agrees(t, l)) {
            return false;
        }
        previous = t;
    }
    return true;
}

int32_t samplesFor(float length, float spacing)
{
    if (!(spacing > 0) || !std::isfinite(length) || length < 0) {
        return 0;
    }
    double samples = std::floor(static_cast<double>(length) / spacing);
    if (samples > static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return 0;
    }
    auto step = static_cast<int32_t>(samples);
    // A spacing below one point has no whole-point remainder to round up with.
    auto wholeSpacing = static_cast<int32_t>(spacing);
    if (wholeSpacing > 0) {
        int32_t r = static_cast<int32_t>(length) % wholeSpacing;
        if (static_cast<float>(r) > spacing * 0.5f) {
            ++step;
        }
    }
    return step;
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
    // Where the closed form holds it gives the points every level was drawn along, bit
    // for bit; elsewhere the quadrature gives the true length.
    numericLength = !closedFormHolds();
    total_length = getLength(1);
    step = samplesFor(total_length, spacing);
    if (!numericLength && !samplesHold()) {
        numericLength = true;
        total_length = getLength(1);
        step = samplesFor(total_length, spacing);
    }
    return step;
}

float BezierUtil::getSpeed(float t)
{
    return static_cast<float>(std::sqrt(static_cast<double>(speedSquared(t))));
}

float BezierUtil::getLength(float t)
{
    return numericLength ? integratedLength(t) : closedFormLength(t);
}

float BezierUtil::integratedLength(float t)
{
    // The speed is smallest where the curve turns hardest; a panel edge there keeps the
    // quadrature exact even when the curve stops dead and turns back.
    double end = t;
    double turn = A > 0 ? -static_cast<double>(B) / (2 * static_cast<double>(A)) : -1;
    if (turn > 0 && turn < end) {
        return static_cast<float>(integrateSpeed(0, turn) + integrateSpeed(turn, end));
    }
    return static_cast<float>(integrateSpeed(0, end));
}

float BezierUtil::closedFormLength(float t)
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
    if (newton(t, l)) {
        return t;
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
