/*
 * Computes a win rate with its Wilson score interval and writes both as JSON.
 */
#include "common/WinInterval.h"

#include <algorithm>
#include <cmath>

WinInterval WinInterval::of(int won, int runs)
{
    WinInterval out;
    out.runs = std::max(runs, 0);
    // runs is made non-negative first, since clamp needs its upper bound no lower than 0.
    out.won = std::clamp(won, 0, out.runs);
    if (out.runs == 0) {
        out.high = 1;
        return out;
    }
    const double n = out.runs;
    const double p = out.won / n;
    const double z2 = kZ90 * kZ90;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ90 / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    out.rate = p;
    // With no wins centre equals half, and rounding could push low just below 0.
    out.low = std::max(0.0, centre - half);
    out.high = std::min(1.0, centre + half);
    return out;
}

Json::Value WinInterval::toJson() const
{
    Json::Value v(Json::objectValue);
    v["runs"] = runs;
    v["won"] = won;
    v["winRate"] = rate;
    v["low"] = low;
    v["high"] = high;
    return v;
}
