#pragma once

#include <algorithm>
#include <cstdint>

// Coins, scores and counts stop at a ceiling instead of wrapping round. No play comes
// near it; a huge award, an edited settings file or a long run of gifts can, and must
// never turn a balance negative.
inline constexpr int kTallyCeiling = 999999999;

// A value brought into -ceiling … ceiling.
inline int clampTally(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, -kTallyCeiling, kTallyCeiling));
}

// total + amount, saturated at the ceiling (and its negative).
inline int addTally(int total, int amount)
{
    return clampTally(static_cast<int64_t>(total) + amount);
}
