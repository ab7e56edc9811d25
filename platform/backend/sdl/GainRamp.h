#pragma once

#include <atomic>

namespace plat::sdl {

// A gain the game sets and the sound thread follows in a straight line, a step
// each frame of sound, so a sound starts, stops, pauses or changes volume without
// the jump a click is made of. The target may be set from any thread; the gain
// itself moves only on the sound thread.
class GainRamp {
public:
    // A whole swing, 0 to 1, takes 30 ms at 44.1 kHz.
    static constexpr float kStep = 1.0f / 1323.0f;
    static constexpr int kFadeMs = 30;

    void jumpTo(float gain)
    {
        mGain = gain;
        mTarget.store(gain);
    }
    void moveTo(float target) { mTarget.store(target); }
    float target() const { return mTarget.load(); }

    // The gain for the next frame of sound.
    float next()
    {
        float target = mTarget.load(std::memory_order_relaxed);
        if (mGain < target) {
            mGain = mGain + kStep < target ? mGain + kStep : target;
        } else if (mGain > target) {
            mGain = mGain - kStep > target ? mGain - kStep : target;
        }
        return mGain;
    }
    float gain() const { return mGain; }
    bool settled() const { return mGain == mTarget.load(std::memory_order_relaxed); }

private:
    float mGain = 1.0f;
    std::atomic<float> mTarget = 1.0f;
};

} // namespace plat::sdl
