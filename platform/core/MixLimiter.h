#pragma once

#include <cstddef>
#include <vector>

namespace plat {

// A stage of the mix: when what passes would reach the ceiling, it is turned down
// just enough, leaning in over ~1.5 ms before the peak (it is delayed by that much)
// and letting go over ~50 ms after it. Quieter sound passes untouched. Samples are
// floats, channels interleaved.
class MixLimiter {
public:
    static constexpr float kCeiling = 0.891f; // -1 dBFS, under the converters' overshoot
    static constexpr std::size_t kLeanFrames = 64;

    MixLimiter(int channels, int rate, float ceiling = kCeiling);

    void process(float* samples, std::size_t frames);
    std::size_t channels() const { return mChannels; }
    // How far the gain went down since the last reset, in dB (0 when it never acted).
    double deepestCutDb() const;
    void resetDeepestCut() { mDeepest = 1.0f; }

private:
    std::size_t mChannels;
    float mCeiling;
    float mRecover;
    // Rings of the last kLeanFrames frames: the samples waiting to go out, the gain
    // each frame allows and the held gain curve being averaged.
    std::vector<float> mDelay;
    std::vector<float> mAllowed;
    std::vector<float> mHeld;
    std::size_t mAt = 0;
    std::size_t mDelayAt = 0;
    float mGain = 1.0f;
    double mHeldSum = static_cast<double>(kLeanFrames);
    float mDeepest = 1.0f;
};

} // namespace plat
