// Path sampling: segment lengths and sample spacing, directions, segment-point marks,
// whole paths through their control points, and the drawing-level walk.
#include "level/BezierUtil.h"
#include "level/NodePoint.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using plat::Point;

// Receives both outputs of BezierUtil::buildPath. The list owns its points, so a raw NodePoint
// pointer taken from it is good only while this object lives.
struct OwnedPath {
    NodePointList points;
    std::vector<Point> segmentPoints;
};

std::vector<NodeItem> controls(std::initializer_list<NodeItem> items)
{
    return items;
}

float distance(float x0, float y0, float x1, float y1)
{
    return std::hypot(x1 - x0, y1 - y0);
}

// BezierUtil keeps the current segment in shared state: init sets it, and getAncPoint,
// total_length and the length functions then refer to the segment of the last init. Each check
// must therefore follow its own init, with no other in between.
TEST(BezierSegment, SampleCountAndSpacingFollowArcLength)
{
    struct Case {
        Point p0, p1, p2;
        float length;
        int samples;
    };
    // Straight segments with the control point off-centre use the closed form; the
    // midway control point is the straight-line special case.
    const Case cases[] = {
        { { 0, 0 }, { 4, 0 }, { 10.7f, 0 }, 10.7f, 10 },
        { { 0, 0 }, { 5.35f, 0 }, { 10.7f, 0 }, 10.7f, 10 },
        { { 0, 0 }, { 30, 40 }, { 60, 80 }, 100, 100 },
        { { 3, 3 }, { 3.1f, 3.1f }, { 3.4f, 3.4f }, 0.5657f, 0 },
        { { 7, 7 }, { 7, 7 }, { 7, 7 }, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "segment to (" << c.p2.x << ", " << c.p2.y << ")");
        // The count is the length rounded down, so 10.7 gives 10 samples and 0.5657 gives none.
        int k = BezierUtil::init(c.p0, c.p1, c.p2, 1);
        EXPECT_EQ(k, c.samples);
        EXPECT_NEAR(BezierUtil::total_length, c.length, 1e-3f);
        float out[3] = { -1, -1, -1 };
        float previous[3];
        // A count of k means k steps, so indexes 0 to k are valid. For k = 0 the loop is skipped,
        // since not even sample 0 exists then.
        for (int i = 0; k > 0 && i <= k; ++i) {
            ASSERT_NE(BezierUtil::getAncPoint(i, out), nullptr) << i;
            if (i > 0) {
                // The steps stretch to fill the length exactly: 10.7 / 10 = 1.07, not 1.
                EXPECT_NEAR(distance(previous[0], previous[1], out[0], out[1]), c.length / k, 2e-3f) << i;
            }
            std::copy(out, out + 3, previous);
        }
        if (k == 0) {
            EXPECT_EQ(BezierUtil::getAncPoint(0, out), nullptr);
        }
    }
}

// Length by a fine polyline in double precision, as a measure independent of the sampler.
double polylineLength(Point p0, Point p1, Point p2)
{
    constexpr int kPieces = 20000;
    double length = 0;
    double x = p0.x;
    double y = p0.y;
    for (int i = 1; i <= kPieces; ++i) {
        // t is computed afresh from i, so no rounding error builds up over the 20000 steps.
        double t = static_cast<double>(i) / kPieces;
        double u = 1 - t;
        double nx = u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x;
        double ny = u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y;
        length += std::hypot(nx - x, ny - y);
        x = nx;
        y = ny;
    }
    return length;
}

// Nearly straight segments, evenly spaced or slowing along one line, are where the
// closed-form length loses itself in rounding; their samples must still stand evenly.
// The first four are joints of the committed tracks where samples once repeated, ran
// backwards and jumped.
TEST(BezierSegment, NearlyStraightSegmentsSampleEvenly)
{
    struct Case {
        Point p0, p1, p2;
    };
    const Case cases[] = {
        { { 212.8f, 656.5f }, { 229.8f, 657.3f }, { 246.8f, 658.1f } },
        { { 254.7f, 719.55f }, { 237.7f, 719.5f }, { 220.7f, 719.45f } },
        { { 257.9f, 488.8f }, { 241.6f, 484.0f }, { 225.3f, 479.2f } },
        { { 96.55f, 582.3f }, { 103.2f, 592.3f }, { 109.85f, 602.3f } },
        { { 94.0f, 650.9f }, { 127.9f, 652.5f }, { 144.9f, 653.3f } },
        { { 0, 0 }, { 50, 0.001f }, { 100, 0 } },
        { { 0, 0 }, { 70, 0 }, { 100, 0 } },
        { { 10, 10 }, { 210, 10.5f }, { 410, 10 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "segment (" << c.p0.x << ", " << c.p0.y << ") to (" << c.p2.x << ", "
                                        << c.p2.y << ")");
        int k = BezierUtil::init(c.p0, c.p1, c.p2, 1);
        double length = polylineLength(c.p0, c.p1, c.p2);
        EXPECT_NEAR(BezierUtil::total_length, length, 1e-3);
        // The expected count comes from the independent length, so an error in the sampler's own
        // length cannot hide itself.
        EXPECT_EQ(k, static_cast<int>(std::floor(length)));
        float previous[3];
        ASSERT_NE(BezierUtil::getAncPoint(0, previous), nullptr);
        for (int i = 1; i <= k; ++i) {
            float out[3];
            ASSERT_NE(BezierUtil::getAncPoint(i, out), nullptr);
            // A repeated sample would show as a distance near 0, and a jump as one well above the
            // step.
            EXPECT_NEAR(distance(previous[0], previous[1], out[0], out[1]), length / k, 5e-3) << "sample " << i;
            std::copy(out, out + 3, previous);
        }
        // previous now holds sample k, which must lie on the segment's end. A run that stepped
        // backwards with even spacing would miss it.
        EXPECT_NEAR(previous[0], c.p2.x, 1e-3f);
        EXPECT_NEAR(previous[1], c.p2.y, 1e-3f);
    }
}

// A segment the closed form measures well keeps it, so the tracks drawn along its
// samples stay where they were, to the bit.
TEST(BezierSegment, BentSegmentsKeepTheClosedForm)
{
    // An arch, a path that turns back on itself, a bend, and a straight line with its control
    // point exactly midway.
    const Point cases[][3] = {
        { { 0, 0 }, { 100, 100 }, { 200, 0 } },
        { { 0, 0 }, { 100, 0 }, { 50, 0 } },
        { { 150, 100 }, { 200, 200 }, { 300, 200 } },
        { { 0, 0 }, { 30, 40 }, { 60, 80 } },
    };
    for (const auto& c : cases) {
        BezierUtil::init(c[0], c[1], c[2], 1);
        EXPECT_FALSE(BezierUtil::numericLength) << "segment to (" << c[2].x << ", " << c[2].y << ")";
        // Compared for exact equality on purpose: a length that is merely close could shift
        // samples.
        EXPECT_EQ(BezierUtil::total_length, BezierUtil::closedFormLength(1));
    }
}

TEST(BezierSegment, OutOfRangeSamplesWriteNothing)
{
    int k = BezierUtil::init({ 0, 0 }, { 100, 100 }, { 200, 0 }, 1);
    // Recognisable values, so that a write by a refused call would show.
    float out[3] = { 11, 22, 33 };
    EXPECT_EQ(BezierUtil::getAncPoint(-1, out), nullptr);
    // Sample k is the last valid one, so k + 1 is the first index past the end.
    EXPECT_EQ(BezierUtil::getAncPoint(k + 1, out), nullptr);
    EXPECT_EQ(out[0], 11);
    EXPECT_EQ(out[1], 22);
    EXPECT_EQ(out[2], 33);
}

TEST(BezierSegment, AngleFollowsTheDirectionOfTravel)
{
    struct Case {
        Point p0, p1, p2;
        float angle;
    };
    // Moving towards larger x is 180, towards smaller x 0, towards larger y 90 and towards smaller
    // y -90. These four fit atan2(dy, -dx) in degrees.
    const Case cases[] = {
        { { 0, 0 }, { 20, 0 }, { 50, 0 }, 180 },
        { { 50, 0 }, { 30, 0 }, { 0, 0 }, 0 },
        { { 0, 0 }, { 0, 20 }, { 0, 50 }, 90 },
        { { 0, 50 }, { 0, 30 }, { 0, 0 }, -90 },
    };
    for (const Case& c : cases) {
        int k = BezierUtil::init(c.p0, c.p1, c.p2, 1);
        ASSERT_EQ(k, 50);
        float out[3];
        for (int i = 1; i <= k; ++i) {
            BezierUtil::getAncPoint(i, out);
            EXPECT_NEAR(out[2], c.angle, 1e-4f) << "sample " << i << " towards angle " << c.angle;
        }
    }
}

TEST(BezierSegment, LengthInvertsAndSurvivesATurnBack)
{
    // The path runs out to x = 100 and back to 50: the speed is zero at the turn, where
    // Newton's step would divide by zero.
    int k = BezierUtil::init({ 0, 0 }, { 100, 0 }, { 50, 0 }, 1);
    EXPECT_GE(k, 0);
    float out[3];
    for (int i = 0; i <= k; ++i) {
        ASSERT_NE(BezierUtil::getAncPoint(i, out), nullptr);
        EXPECT_TRUE(std::isfinite(out[0]) && std::isfinite(out[1]) && std::isfinite(out[2])) << i;
    }
    BezierUtil::init({ 0, 0 }, { 100, 100 }, { 200, 0 }, 1);
    for (float t : { 0.1f, 0.5f, 0.9f }) {
        // The first argument is the same 0.5 for each t, so 0.1 and 0.9 must be found from the
        // length alone.
        EXPECT_NEAR(BezierUtil::invertL(0.5f, BezierUtil::getLength(t)), t, 1e-4f);
    }
}

TEST(SegmentMark, FallsAtTheLegRatioAndNeverPastTheEnd)
{
    struct Case {
        float d1, d2;
        int k;
        int mark;
    };
    // The results fit k * d1 / d2 + 1.5, rounded down and held to k: 90 * 30 / 60 + 1.5 = 46.5
    // gives 46, and equal legs give 91.5, cut to 90. A second leg of length 0 has no ratio and
    // gives k.
    const Case cases[] = {
        { 30, 60, 90, 46 },
        { 40, 40, 90, 90 },
        { 80, 40, 90, 90 },
        { 30, 0, 90, 90 },
        { 0, 60, 90, 1 },
    };
    for (const Case& c : cases) {
        Point start { 0, 0 };
        // The legs meet at a right angle, so their lengths are exactly d1 and d2.
        Point control { c.d1, 0 };
        Point end { c.d1, c.d2 };
        EXPECT_EQ(BezierUtil::segmentMark(start, control, end, c.k), c.mark) << c.d1 << " / " << c.d2;
    }
}

TEST(PathBuilding, OneSegmentFromThreeControlPoints)
{
    OwnedPath path;
    int count = BezierUtil::buildPath(
        controls({ { 0, 0 }, { 100, 100 }, { 200, 0 } }), path.points, path.segmentPoints);
    // Run after buildPath has finished, to get the length of the same segment for comparison.
    BezierUtil::init({ 0, 0 }, { 100, 100 }, { 200, 0 }, 1);
    ASSERT_EQ(count, static_cast<int>(std::floor(BezierUtil::total_length)));
    ASSERT_EQ(path.points.size(), static_cast<size_t>(count));
    EXPECT_NEAR(path.points.back()->mX, 200, 1e-3f);
    EXPECT_NEAR(path.points.back()->mY, 0, 1e-3f);
    // The start point itself is not stored: the first entry is already one step along the path.
    EXPECT_NEAR(distance(0, 0, path.points[0]->mX, path.points[0]->mY), 1, 0.05f);
    EXPECT_TRUE(path.segmentPoints.empty());
    for (const auto& p : path.points) {
        EXPECT_EQ(p->mZOrder, 0);
        EXPECT_FALSE(p->getSegPoint());
    }
}

TEST(PathBuilding, SegmentsJoinOnceAtMidpointsAndMarkSegmentPoints)
{
    OwnedPath path;
    // Four points, the second marked: two segments joined at (150, 100).
    BezierUtil::buildPath(controls({ { 0, 0 }, { 100, 0, true }, { 200, 200 }, { 300, 200 } }), path.points,
        path.segmentPoints);
    // Both segments are sampled again by hand. The second init replaces the first segment, so its
    // count has to be kept here.
    int first = BezierUtil::init({ 0, 0 }, { 100, 0 }, { 150, 100 }, 1);
    int second = BezierUtil::init({ 150, 100 }, { 200, 200 }, { 300, 200 }, 1);
    // A joint stored twice would make the sum one larger.
    ASSERT_EQ(path.points.size(), static_cast<size_t>(first + second));
    const NodePoint* joint = path.points[first - 1].get();
    EXPECT_NEAR(joint->mX, 150, 1e-3f);
    EXPECT_NEAR(joint->mY, 100, 1e-3f);
    // The next point is already a step further on, not the joint again.
    EXPECT_GT(distance(joint->mX, joint->mY, path.points[first]->mX, path.points[first]->mY), 0.5f);
    // d1 = 100 and d2 = |(150,100) - (100,0)| = 111.8: the mark sits at k * 0.894 + 1.5.
    int mark = BezierUtil::segmentMark({ 0, 0 }, { 100, 0 }, { 150, 100 }, first);
    int marked = 0;
    for (size_t i = 0; i < path.points.size(); ++i) {
        if (path.points[i]->getSegPoint()) {
            // Marks count samples from 1, while the list starts at 0 with sample 1.
            EXPECT_EQ(i + 1, static_cast<size_t>(mark));
            ++marked;
        }
    }
    EXPECT_EQ(marked, 1);
    ASSERT_EQ(path.segmentPoints.size(), 1u);
    // The separate list holds the position of the very sample that was flagged.
    EXPECT_EQ(path.segmentPoints[0].x, path.points[mark - 1]->mX);
}

TEST(PathBuilding, TooFewControlPointsGiveNoPath)
{
    OwnedPath path;
    EXPECT_EQ(BezierUtil::buildPath(controls({ { 0, 0 }, { 100, 0 } }), path.points, path.segmentPoints), 0);
    EXPECT_TRUE(path.points.empty());
}

int swapLevel(int z)
{
    // Levels 1 and 4 swap, and anything else gives 0. markPathLevels takes this as its rule for
    // the opposite level.
    return z == 1 ? 4 : z == 4 ? 1 : 0;
}

// Levels of a straight path of `count` points with segment points at `marks`.
std::vector<int> markedLevels(
    int count, std::initializer_list<int> marks, int startZOrder, bool* finished = nullptr)
{
    NodePointList points;
    for (int i = 0; i < count; ++i) {
        // x equals the index, so positions and indexes can be read as one.
        points.push_back(std::make_unique<NodePoint>(static_cast<float>(i), 0.f, 180.f));
    }
    for (int m : marks) {
        points[m]->setSegPoint(true);
    }
    // The result is false when a run would go past the last point; callers that do not care pass
    // no pointer.
    bool done = markPathLevels(points, count, startZOrder, swapLevel);
    if (finished) {
        *finished = done;
    }
    std::vector<int> levels;
    for (const auto& p : points) {
        levels.push_back(p->mZOrder);
    }
    return levels;
}

// The level of every point, as runs: {level, first index, last index}.
std::vector<std::vector<int>> runs(const std::vector<int>& levels)
{
    std::vector<std::vector<int>> out;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        // A new run starts when the level changes; otherwise the last run is extended. Levels 4,
        // 4, 1 give {4, 0, 1} and {1, 2, 2}.
        if (out.empty() || out.back()[0] != levels[i]) {
            out.push_back({ levels[i], i, i });
        } else {
            out.back()[2] = i;
        }
    }
    return out;
}

TEST(MarkPath, HiddenStretchesWidenAroundSegmentPoints)
{
    struct Case {
        const char* name;
        int start;
        std::initializer_list<int> marks;
        std::vector<std::vector<int>> runs;
    };
    // A hidden stretch starts 18 points before its opening mark and ends 17 after its closing one:
    // marks 60 and 120 give 42 to 137. A path that starts hidden stays so until 17 past its first
    // mark, 50 + 17 = 67, and a later cover there ends just before its closing mark, at 149. Mark
    // 10 would start at -8, so it is held at 0.
    const Case cases[] = {
        { "no segment points", 4, {}, { { 4, 0, 199 } } },
        { "bridge on top", 4, { 60, 120 }, { { 4, 0, 41 }, { 1, 42, 137 }, { 4, 138, 199 } } },
        { "tunnel at the entry", 1, { 50 }, { { 1, 0, 67 }, { 4, 68, 199 } } },
        { "tunnel then a cover", 1, { 50, 100, 150 },
            { { 1, 0, 67 }, { 4, 68, 81 }, { 1, 82, 149 }, { 4, 150, 199 } } },
        { "back-fill stops at the entry", 4, { 10 }, { { 1, 0, 199 } } },
        // A mark inside a run is passed over without being counted.
        { "mark inside a run", 4, { 60, 120, 130 }, { { 4, 0, 41 }, { 1, 42, 137 }, { 4, 138, 199 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runs(markedLevels(200, c.marks, c.start)), c.runs);
    }
}

TEST(MarkPath, RunPastTheLastPointEndsTheMarking)
{
    plat::setLogToStderr(false);
    plat::setLogCapture(true);
    // The checks below look for one particular line, so nothing logged earlier may remain.
    plat::clearCapturedLogLines();
    bool finished = true;
    // The closing mark at 90 asks for points up to 107, but the path ends at 99.
    auto levels = markedLevels(100, { 20, 90 }, 4, &finished);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(plat::logCaptured("3.从这里退出"));
    // The points that do exist are still marked, from 20 - 18 = 2 to the last one.
    EXPECT_EQ(levels[2], 1);
    EXPECT_EQ(levels[99], 1);
    plat::clearCapturedLogLines();
    // The same for a path that starts hidden: 50 + 17 = 67 lies past index 59. The number at the
    // start of the log line tells the two exits apart.
    markedLevels(60, { 50 }, 1, &finished);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(plat::logCaptured("1.从这里退出"));
    // Undoes the log settings made above, which are global and would reach later tests.
    plat::resetLog();
}

} // namespace
