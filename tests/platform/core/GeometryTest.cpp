/*
 * Checks the value maths of points, rectangles and affine transforms on hand-worked numbers,
 * without a harness or a scene. Tolerances appear where rounding builds up, as in the transform
 * round trip.
 */
#include "platform/core/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plat;

TEST(Geometry, PointMath)
{
    Point a(3, 4);
    Point b(-1, 2);
    EXPECT_EQ(a + b, Point(2, 6));
    EXPECT_EQ(a - b, Point(4, 2));
    EXPECT_EQ(a * 2, Point(6, 8));
    EXPECT_FLOAT_EQ(a.length(), 5);
    EXPECT_FLOAT_EQ(a.dot(b), 5);
    EXPECT_FLOAT_EQ(a.distance(b), std::sqrt(20.0f));
    EXPECT_FLOAT_EQ(radiansToDegrees(kPi / 2), 90);
    EXPECT_FLOAT_EQ(degreesToRadians(180), kPi);
}

TEST(Geometry, NormalizeKeepsZeroVectorZero)
{
    Point zero = Point(0, 0).normalize();
    // Dividing by the zero length would give NaN in both coordinates.
    EXPECT_EQ(zero, Point(0, 0));
    EXPECT_FALSE(std::isnan(zero.x));
    Point unit = Point(3, 4).normalize();
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(unit.y, 0.8f);
    // Far beyond float range squared: no infinity sneaks in.
    Point huge = Point(3e30f, 4e30f).normalize();
    // 3e30 squared is 9e60, past the float limit of about 3.4e38; an infinite length would turn
    // this 0.6 into 0.
    EXPECT_FLOAT_EQ(huge.x, 0.6f);
}

TEST(Geometry, RectEdgesCountAsInside)
{
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({ 10, 20 }));
    // The far corner is origin plus size: 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_TRUE(r.containsPoint({ 40, 60 }));
    EXPECT_FALSE(r.containsPoint({ 40.01f, 60 }));
    EXPECT_TRUE(r.intersects(Rect(40, 60, 5, 5)));
    // The first rectangle ends at x = 40 and this one starts at 41, so they share no edge.
    EXPECT_FALSE(r.intersects(Rect(41, 20, 5, 5)));
}

TEST(Geometry, TransformConcatAndInverseRoundTrip)
{
    // With concat the left transform is applied first: scale, then rotate, then move.
    AffineTransform t = AffineTransform::scaling(2, 3)
                            .concat(AffineTransform::rotation(0.7f))
                            .concat(AffineTransform::translation(5, -4));
    Point p(7, 11);
    Point back = t.invert().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    // Scale first, then move: (1, 1) → (2, 3) → (7, -1).
    Point moved = AffineTransform::scaling(2, 3).concat(AffineTransform::translation(5, -4)).apply({ 1, 1 });
    EXPECT_EQ(moved, Point(7, -1));
    // A node scaled to nothing has no inverse; the result is finite.
    Point flat = AffineTransform::scaling(0, 0).invert().apply({ 3, 3 });
    EXPECT_FALSE(std::isnan(flat.x));
}
