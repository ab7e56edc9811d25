#include "platform/core/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace plat {

MixLimiter::MixLimiter(int channels, int rate, float ceiling)
    : mChannels(static_cast<std::size_t>(std::max(channels, 1)))
    , mCeiling(ceiling)
    , mRecover(static_cast<float>(1.0 - std::exp(-1.0 / (0.05 * std::max(rate, 1)))))
    , mDelay((kLeanFrames - 1) * mChannels, 0.0f)
    , mAllowed(kLeanFrames, 1.0f)
    , mHeld(kLeanFrames, 1.0f)
{
}

void MixLimiter::process(float* samples, std::size_t frames)
{
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * mChannels;
        float level = 0.0f;
        for (std::size_t c = 0; c < mChannels; ++c) {
            level = std::max(level, std::abs(frame[c]));
        }
        mAllowed[mAt] = level > mCeiling ? mCeiling / level : 1.0f;
        // The lowest gain any frame still waiting allows, the newest included...
        float lowest = *std::min_element(mAllowed.begin(), mAllowed.end());
        // ...held, and released slowly...
        mGain = std::min(lowest, mGain + (1.0f - mGain) * mRecover);
        mHeldSum += mGain - mHeld[mAt];
        mHeld[mAt] = mGain;
        // ...and averaged over the lean: smooth, and never above what the frame
        // leaving now allows, since every held value in the average looked at it.
        float gain = std::min(static_cast<float>(mHeldSum / kLeanFrames), 1.0f);
        mDeepest = std::min(mDeepest, gain);
        // The frame going out is the oldest whose allowance every held value in
        // the average has seen: kLeanFrames - 1 frames back.
        float* delayed = mDelay.data() + mDelayAt * mChannels;
        for (std::size_t c = 0; c < mChannels; ++c) {
            float in = frame[c];
            frame[c] = std::clamp(delayed[c] * gain, -1.0f, 1.0f);
            delayed[c] = in;
        }
        mDelayAt = (mDelayAt + 1) % (kLeanFrames - 1);
        mAt = (mAt + 1) % kLeanFrames;
    }
}

double MixLimiter::deepestCutDb() const
{
    return -20.0 * std::log10(static_cast<double>(mDeepest));
}

} // namespace plat
