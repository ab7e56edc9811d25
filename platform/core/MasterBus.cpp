/*
 * Mixes the music into the effects' buffer in two passes. The first reads the effects' level,
 * works out the music's gain for each frame and delays the effects; once their limiter has run,
 * the second adds the music, and the sum is limited again. The gain, the hold count and the delay
 * ring carry over between calls, so buffers must come in playing order.
 */
#include "platform/core/MasterBus.h"

#include <algorithm>
#include <cmath>

namespace plat {

MasterBus::MasterBus(int channels, int rate)
    : mChannels(static_cast<std::size_t>(std::max(channels, 1)))
    , mEffects(channels, rate, kEffectsCeiling)
    , mMix(channels, rate)
    , mDuckStep((1.0f - kDuckGain) / static_cast<float>(kEffectsDelaySeconds * std::max(rate, 1)))
    , mHoldFrames(static_cast<std::size_t>(kDuckHoldSeconds * std::max(rate, 1)))
    , mDelay(static_cast<std::size_t>(kEffectsDelaySeconds * std::max(rate, 1)) * mChannels, 0.0f)
{
}

void MasterBus::resetDeepestCuts()
{
    mEffects.resetDeepestCut();
    mMix.resetDeepestCut();
}

void MasterBus::process(float* effects, const float* music, std::size_t frames)
{
    // Whether the music gives way is read from the effects as they arrive; they
    // sound 10 ms later, when it has.
    if (mGains.size() < frames) {
        mGains.resize(frames);
    }
    for (std::size_t f = 0; f < frames; ++f) {
        float level = 0.0f;
        for (std::size_t c = 0; c < mChannels; ++c) {
            level = std::max(level, std::abs(effects[f * mChannels + c]));
        }
        // Each loud frame restarts the hold: at 48000 Hz the target stays down for about 14400
        // frames after the last one.
        mHeld = level > kDuckAbove ? mHoldFrames : (mHeld > 0 ? mHeld - 1 : 0);
        float target = mHeld > 0 ? kDuckGain : 1.0f;
        // Down in 10 ms, back up in 80.
        mMusicGain = mMusicGain > target ? std::max(target, mMusicGain - mDuckStep)
                                         : std::min(target, mMusicGain + mDuckStep / 8.0f);
        mGains[f] = mMusicGain;
        float* delayed = mDelay.data() + mDelayAt * mChannels;
        for (std::size_t c = 0; c < mChannels; ++c) {
            // The slot holds the frame from one ring length ago. It goes out and the new one, its
            // level already read, takes its place.
            std::swap(delayed[c], effects[f * mChannels + c]);
        }
        mDelayAt = (mDelayAt + 1) % (mDelay.size() / mChannels);
    }
    mEffects.process(effects, frames);
    for (std::size_t f = 0; f < frames; ++f) {
        for (std::size_t c = 0; c < mChannels; ++c) {
            effects[f * mChannels + c] += music[f * mChannels + c] * mGains[f];
        }
    }
    mMix.process(effects, frames);
}

} // namespace plat
