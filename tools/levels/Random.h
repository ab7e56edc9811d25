#pragma once

#include <cstdint>

namespace levels {

// splitmix64: the same stream on every machine, unlike the standard distributions, so a
// level and its pictures come out the same wherever they are made.
class Random {
public:
    explicit Random(uint64_t seed)
        : mState(seed)
    {
    }
    uint64_t next()
    {
        uint64_t z = (mState += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    float uniform(float lo, float hi)
    {
        return lo + (hi - lo) * static_cast<float>(next() >> 40) / 16777216.0f;
    }
    double real(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }
    bool chance(float p) { return uniform(0.0f, 1.0f) < p; }

private:
    uint64_t mState;
};

} // namespace levels
