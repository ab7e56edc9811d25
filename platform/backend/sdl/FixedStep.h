#pragma once

#include <algorithm>

namespace plat::sdl {

// The game moves in whole 1/60 s steps whatever the display does: chains advance in
// path points per step, so a 144 Hz screen must not make them faster and a 30 Hz one
// must not make them slower. Real time gathers here; each pass of the loop runs the
// steps it has paid for, at most `maxCatchUp` of them, and a longer stall (a dragged
// window, a breakpoint) is dropped rather than played back in a rush.
class FixedStep {
public:
    static constexpr double kStep = 1.0 / 60.0;

    explicit FixedStep(int maxCatchUp = 4)
        : mMaxCatchUp(std::max(1, maxCatchUp))
    {
    }

    // Adds `elapsed` seconds and returns how many steps to run now.
    int advance(double elapsed)
    {
        // A quarter of a second at most: beyond that it is a stall, not a slow frame.
        mPending += std::clamp(elapsed, 0.0, 0.25);
        // A hair of slack so that float noise does not skip a step that is due.
        int steps = static_cast<int>((mPending + 1e-9) / kStep);
        if (steps > mMaxCatchUp) {
            steps = mMaxCatchUp;
            mPending = 0;
        } else {
            mPending = std::max(0.0, mPending - steps * kStep);
        }
        return steps;
    }
    // Seconds until the next step is due.
    double untilNextStep() const { return std::max(0.0, kStep - mPending); }

private:
    int mMaxCatchUp;
    double mPending = 0;
};

} // namespace plat::sdl
