#pragma once

#include <cstdint>

namespace glimtools {

// The tools' random numbers: the same stream on every machine and compiler, unlike the
// standard distributions, so every level, picture and sound comes out the same wherever
// it is made. splitmix64 for the levels and the play art; the sound's noise and the
// interface art's scatter were tuned on streams of their own (xorshift64* and a 64-bit
// LCG), which they keep so that their files stay as they are.
class Random {
public:
    // Each stream by its name, so that no tool takes one for another by accident.
    static Random splitmix(uint64_t state) { return Random(state, Engine::SplitMix); }
    static Random xorshift(uint64_t state) { return Random(state == 0 ? 1 : state, Engine::XorShift); }
    static Random lcg(uint64_t state) { return Random(state, Engine::Lcg); }

    uint64_t next()
    {
        switch (mEngine) {
        case Engine::XorShift:
            mState ^= mState >> 12;
            mState ^= mState << 25;
            mState ^= mState >> 27;
            return mState * 0x2545F4914F6CDD1Dull;
        case Engine::Lcg:
            mState = mState * 6364136223846793005ull + 1442695040888963407ull;
            return mState;
        case Engine::SplitMix:
            break;
        }
        uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1), from the top 53 bits.
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // In [-1, 1).
    double bipolar() { return unit() * 2.0 - 1.0; }
    // In [lo, hi), from the top 24 bits, in single precision.
    float uniform(float lo, float hi)
    {
        return lo + (hi - lo) * static_cast<float>(next() >> 40) / 16777216.0f;
    }
    // In [lo, hi], both included.
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }
    bool chance(float p) { return uniform(0.0f, 1.0f) < p; }

private:
    enum class Engine : uint8_t { SplitMix, XorShift, Lcg };
    Random(uint64_t state, Engine engine)
        : mState(state)
        , mEngine(engine)
    {
    }

    uint64_t mState;
    Engine mEngine;
};

} // namespace glimtools
