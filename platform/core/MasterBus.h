#pragma once

#include "platform/core/MixLimiter.h"

#include <cstddef>
#include <vector>

namespace plat {

// The last stages of the mix, where the effects meet the music. The effects are
// first held under their own ceiling, so that however many come together (a combo
// chain, a rain of meteors, the coins of three chains) they are turned down among
// themselves and the music never pumps with them; while the effects are loud the
// music gives way a little (3 dB, held for 300 ms), so the big events stand out
// without being louder; then the whole is held under -1 dBFS. The effects wait
// 10 ms on their way, so the music has given way before a loud one sounds: with
// the music's peaks under -6 dBTP, the last limiter never has to take more than
// about 0.8 dB. Samples are floats, channels interleaved.
class MasterBus {
public:
    static constexpr float kEffectsCeiling = 0.631f; // -4 dBFS
    // The effects' peak above which the music gives way, and how far it goes.
    static constexpr float kDuckAbove = 0.35f; // about -9 dBFS
    static constexpr float kDuckGain = 0.708f; // -3 dB
    static constexpr double kDuckHoldSeconds = 0.3;
    static constexpr double kEffectsDelaySeconds = 0.01;

    MasterBus(int channels, int rate);

    // `effects` holds the summed effects of `frames` frames and receives the mix;
    // `music` the music of the same frames.
    void process(float* effects, const float* music, std::size_t frames);

    // How far each limiter turned its sound down since the last reset, in dB.
    double deepestEffectsCutDb() const { return mEffects.deepestCutDb(); }
    double deepestCutDb() const { return mMix.deepestCutDb(); }
    void resetDeepestCuts();
    // The music's present gain, 1 unless it gives way.
    float musicGain() const { return mMusicGain; }

private:
    std::size_t mChannels;
    MixLimiter mEffects;
    MixLimiter mMix;
    float mMusicGain = 1.0f;
    float mDuckStep; // per frame, a whole duck in the effects' delay
    std::size_t mHoldFrames;
    std::size_t mHeld = 0;
    std::vector<float> mGains; // the music's gain for each frame of the buffer
    std::vector<float> mDelay; // the effects' last 10 ms, a ring
    std::size_t mDelayAt = 0;
};

} // namespace plat
