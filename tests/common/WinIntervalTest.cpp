// Wilson's 90 % interval of a share of runs won, against figures worked by hand.
#include "common/WinInterval.h"

#include <gtest/gtest.h>

TEST(WinInterval, WilsonsNinetyPercentRange)
{
    struct Case {
        int won;
        int runs;
        double low;
        double high;
    };
    const Case cases[] = {
        // Half of twenty: 0.5 ± 0.173.
        { 10, 20, 0.3274, 0.6726 },
        // All of five: the range stays under 1 and reaches well below it.
        { 5, 5, 0.6489, 1.0 },
        // None of five: it starts at 0.
        { 0, 5, 0.0, 0.3511 },
        // 90 of 100.
        { 90, 100, 0.8396, 0.9393 },
        // No runs: nothing known.
        { 0, 0, 0.0, 1.0 },
    };
    for (const Case& c : cases) {
        const WinInterval w = WinInterval::of(c.won, c.runs);
        EXPECT_NEAR(w.low, c.low, 5e-4) << c.won << " of " << c.runs;
        EXPECT_NEAR(w.high, c.high, 5e-4) << c.won << " of " << c.runs;
        EXPECT_LE(w.low, w.rate);
        EXPECT_GE(w.high, w.rate);
    }
}
