/*
 * Checks that normalize() leaves a zero vector at zero instead of NaN, and turns (3, 4) into (0.6,
 * 0.8).
 */
#include "platform/core/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plat;

TEST(Geometry, NormalizeKeepsZeroVectorZero)
{
    Point zero = Point(0, 0).normalize();
    EXPECT_EQ(zero, Point(0, 0));
    EXPECT_FALSE(std::isnan(zero.x));
    Point unit = Point(3, 4).normalize();
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(unit.y, 0.8f);
}
