// The mix's last stages: a quiet mix passes untouched (only delayed), and a mix
// that would go over full scale is held under it smoothly, however the sound
// thread slices it into buffers.
#include "platform/core/MixLimiter.h"
#include "platform/core/MasterBus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 44100;

// Stereo, interleaved: a 200 Hz tone at `quiet`, rising to `loud` from 0.2 s to
// 0.5 s with no ramp at all (two sounds meeting), then quiet again.
std::vector<float> mix(float quiet, float loud)
{
    std::vector<float> out;
    for (int i = 0; i < kRate; ++i) {
        float level = i >= kRate / 5 && i < kRate / 2 ? loud : quiet;
        float s = level * static_cast<float>(std::sin(2.0 * M_PI * 200.0 * i / kRate));
        out.push_back(s);
        out.push_back(s);
    }
    return out;
}

std::vector<float> limited(std::vector<float> samples, plat::MixLimiter& limiter)
{
    // Buffers of uneven sizes, as a sound thread may hand them over.
    std::size_t frames = samples.size() / 2;
    std::size_t sizes[] = { 1024, 37, 512, 1, 2048 };
    for (std::size_t at = 0, n = 0; at < frames; ++n) {
        std::size_t count = std::min(sizes[n % 5], frames - at);
        limiter.process(samples.data() + at * 2, count);
        at += count;
    }
    return samples;
}

TEST(MixLimiterTest, QuietMixPassesAndLoudMixStaysUnderFullScaleSmoothly)
{
    {
        plat::MixLimiter limiter(2, kRate);
        std::vector<float> in = mix(0.3f, 0.6f);
        std::vector<float> out = limited(in, limiter);
        constexpr std::size_t delay = 2 * (plat::MixLimiter::kLeanFrames - 1);
        for (std::size_t i = 0; i + delay < in.size(); ++i) {
            ASSERT_EQ(out[i + delay], in[i]) << "sample " << i;
        }
        EXPECT_EQ(limiter.deepestCutDb(), 0.0);
    }
    {
        plat::MixLimiter limiter(2, kRate);
        std::vector<float> in = mix(0.3f, 1.6f);
        std::vector<float> out = limited(in, limiter);
        float loudest = 0.0f;
        float largestStep = 0.0f;
        for (std::size_t i = 2; i < out.size(); ++i) {
            loudest = std::max(loudest, std::abs(out[i]));
            largestStep = std::max(largestStep, std::abs(out[i] - out[i - 2]));
        }
        EXPECT_LE(loudest, plat::MixLimiter::kCeiling + 1e-6f);
        // The burst starts where the tone crosses zero, so the input has no jump;
        // the limited output must not make one either: no step beyond the loud
        // tone's own, 1.6 · 2π · 200 / 44100.
        EXPECT_LT(largestStep, static_cast<float>(1.6 * 2.0 * M_PI * 200.0 / kRate));
        EXPECT_NEAR(limiter.deepestCutDb(), 20.0 * std::log10(1.6 / plat::MixLimiter::kCeiling), 0.3);
        // Half a second after the burst the gain is back to whole.
        std::size_t late = out.size() - 2 * kRate / 10;
        float tail = 0.0f;
        for (std::size_t i = late; i < out.size(); ++i) {
            tail = std::max(tail, std::abs(out[i]));
        }
        EXPECT_NEAR(tail, 0.3f, 0.005f);
    }
}

} // namespace

// The master bus over music peaking at -6 dBFS, as the game's music does: quiet
// effects pass and leave the music alone; a crowd of loud ones is turned down among
// themselves, the music gives way 3 dB while they sound and 300 ms after, and the
// last limiter never has to pull the mix down by more than about 0.8 dB.
TEST(MasterBusTest, LoudEffectsAreHeldAmongThemselvesAndTheMusicGivesWay)
{
    struct Case {
        float effects;
        bool ducks;
    };
    for (const Case& c : { Case { 0.2f, false }, Case { 0.6f, true }, Case { 3.0f, true } }) {
        SCOPED_TRACE(c.effects);
        plat::MasterBus bus(2, kRate);
        std::vector<float> music;
        std::vector<float> effects;
        const int frames = kRate * 6 / 5;
        for (int i = 0; i < frames; ++i) {
            float m = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 200.0 * i / kRate));
            float e = i >= kRate * 3 / 10 && i < kRate * 6 / 10
                ? c.effects * static_cast<float>(std::sin(2.0 * M_PI * 1000.0 * i / kRate))
                : 0.0f;
            music.insert(music.end(), { m, m });
            effects.insert(effects.end(), { e, e });
        }
        float loudest = 0.0f;
        float gainInside = 1.0f;
        float gainAfter = 0.0f;
        const auto half = static_cast<std::size_t>(kRate / 2);
        for (std::size_t at = 0; at < static_cast<std::size_t>(frames); at += 512) {
            std::size_t count = std::min<std::size_t>(512, static_cast<std::size_t>(frames) - at);
            bus.process(effects.data() + at * 2, music.data() + at * 2, count);
            if (at <= half && half < at + count) {
                gainInside = bus.musicGain();
            }
            gainAfter = bus.musicGain();
        }
        for (float s : effects) {
            loudest = std::max(loudest, std::abs(s));
        }
        EXPECT_LE(loudest, plat::MixLimiter::kCeiling + 1e-6f);
        EXPECT_LE(bus.deepestCutDb(), 0.85);
        EXPECT_NEAR(gainInside, c.ducks ? plat::MasterBus::kDuckGain : 1.0f, 1e-4f);
        EXPECT_EQ(gainAfter, 1.0f) << "back 0.6 s after the effects";
        if (c.effects > plat::MasterBus::kEffectsCeiling) {
            EXPECT_NEAR(bus.deepestEffectsCutDb(),
                20.0 * std::log10(c.effects / plat::MasterBus::kEffectsCeiling), 0.3);
        } else {
            EXPECT_EQ(bus.deepestEffectsCutDb(), 0.0);
        }
    }
}
