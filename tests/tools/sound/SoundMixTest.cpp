// The loudest common moments of play, summed as the mixer sums them (float
// samples added at unity volume, each sound starting on a mixer buffer), must
// stay under full scale over any moment of the music.
#include "DecodedSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The mixer starts a sound at the head of its next buffer, so sounds asked for
// in the same frame start together and others a whole number of buffers apart.
constexpr std::size_t kBufferFrames = 1024;

std::size_t onBuffer(double seconds, int rate)
{
    return static_cast<std::size_t>(std::lround(seconds * rate / kBufferFrames)) * kBufferFrames;
}

// A bus of effects, stereo interleaved.
class Bus {
public:
    explicit Bus(int channels)
        : mChannels(static_cast<std::size_t>(channels))
    {
    }

    // Adds `sound` from frame `at` for at most `frames` frames, faded out over
    // the last `fadeFrames` of them when it is cut (a looping sound stopped).
    void add(const DecodedSound& sound, std::size_t at, std::size_t frames, std::size_t fadeFrames = 0)
    {
        std::size_t length = std::min(frames, sound.frames());
        if (mSamples.size() < (at + length) * mChannels) {
            mSamples.resize((at + length) * mChannels, 0.0f);
        }
        for (std::size_t i = 0; i < length; ++i) {
            double gain = 1.0;
            if (fadeFrames > 0 && i + fadeFrames >= length) {
                gain = static_cast<double>(length - i) / static_cast<double>(fadeFrames);
            }
            for (std::size_t c = 0; c < mChannels; ++c) {
                mSamples[(at + i) * mChannels + c]
                    += static_cast<float>(sound.at(i, static_cast<int>(c)) * gain);
            }
        }
    }

    // Loops `sound` from frame `at` for `frames` frames.
    void addLooped(const DecodedSound& sound, std::size_t at, std::size_t frames, std::size_t fadeFrames)
    {
        DecodedSound repeated = sound;
        while (repeated.frames() < frames) {
            repeated.samples.insert(repeated.samples.end(), sound.samples.begin(), sound.samples.end());
        }
        add(repeated, at, frames, fadeFrames);
    }

    float highest() const
    {
        return mSamples.empty() ? 0.0f : *std::max_element(mSamples.begin(), mSamples.end());
    }
    float lowest() const
    {
        return mSamples.empty() ? 0.0f : *std::min_element(mSamples.begin(), mSamples.end());
    }

private:
    std::size_t mChannels;
    std::vector<float> mSamples;
};

class SoundMixTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(decoder.open());
        music = decoder.decode("bgMusic.mp3");
        ASSERT_GT(music.frames(), 0u);
        musicHigh = *std::max_element(music.samples.begin(), music.samples.end());
        musicLow = *std::min_element(music.samples.begin(), music.samples.end());
    }

    // The music loops on under the effects, so somewhere its highest sample meets
    // the effects' highest: the worst moment of the music is its own extreme. The
    // headroom left at that moment, in dB (negative: clipped).
    double headroomDb(const Bus& effects) const
    {
        double worst = std::max(effects.highest() + musicHigh, -(effects.lowest() + musicLow));
        return -20.0 * std::log10(worst);
    }

    SoundDecoder decoder;
    DecodedSound music;
    float musicHigh = 0.0f;
    float musicLow = 0.0f;
};

// A closing gap removes a run and chimes its combo in the same frame, and the
// player may have fired a moment before or after.
TEST_F(SoundMixTest, MatchWithComboChimeAndShotDoesNotClip)
{
    DecodedSound blast = decoder.decode("blast.mp3");
    DecodedSound shoot = decoder.decode("shoot.mp3");
    for (int combo = 1; combo <= 5; ++combo) {
        DecodedSound chime = decoder.decode("combo_" + std::to_string(combo) + ".mp3");
        const std::size_t lead = 12 * kBufferFrames;
        double least = 100.0;
        std::size_t worstShot = 0;
        for (std::size_t shot = 0; shot <= 2 * lead; shot += kBufferFrames) {
            Bus bus(music.channels);
            bus.add(blast, lead, blast.frames());
            bus.add(chime, lead, chime.frames());
            bus.add(shoot, shot, shoot.frames());
            if (double headroom = headroomDb(bus); headroom < least) {
                least = headroom;
                worstShot = shot;
            }
        }
        EXPECT_GT(least, 0.0) << "combo_" << combo << ", the shot "
                              << (static_cast<double>(worstShot) - lead) / music.rate << " s from the match";
    }
}

// The fire roars while the meteors fall and stops (fading) as the first lands;
// then they land one by one, 0.15 s apart, thirteen at the fire prop's top level.
TEST_F(SoundMixTest, MeteorRainDoesNotClip)
{
    DecodedSound fire = decoder.decode("fire.mp3");
    DecodedSound impact = decoder.decode("fire_destory.mp3");
    const int rate = music.rate;
    Bus bus(music.channels);
    const std::size_t firstLanding = onBuffer(0.8, rate);
    const auto fade = static_cast<std::size_t>(0.03 * rate);
    bus.addLooped(fire, 0, firstLanding + fade, fade);
    for (int meteor = 0; meteor < 13; ++meteor) {
        bus.add(impact, onBuffer(0.8 + 0.15 * meteor, rate), impact.frames());
    }
    EXPECT_GT(headroomDb(bus), 0.0);
}

} // namespace
