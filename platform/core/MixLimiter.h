#pragma once

#include <cstddef>
#include <vector>

namespace plat {

// The last stage of the mix: when music and effects together would reach full
// scale, the whole mix is turned down just enough, leaning in over ~1.5 ms before
// the peak (the mix is delayed by that much) and letting go over ~50 ms after it.
// Quieter mixes pass untouched. Samples are floats, channels interleaved.
class MixLimiter {
public:
    static constexpr float kCeiling = 0.944f; // -0.5 dBFS
    static constexpr std::size_t kLeanFrames = 64;

    MixLimiter(int channels, int rate);

    void process(float* samples, std::size_t frames);
    std::size_t channels() const { return mChannels; }
    // How far the gain went down since the last reset, in dB (0 when it never acted).
    double deepestCutDb() const;
    void resetDeepestCut() { mDeepest = 1.0f; }

private:
    std::size_t mChannels;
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
