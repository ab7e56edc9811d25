// Every sound the game names must be in the built resources, decode with the mixer
// the game plays it through, last about as long as its moment in play, and start
// and stop without a click; the looping ones must wrap without a gap or a jump.
#include "DecodedSound.h"

#include "platform/backend/sdl/MusicStream.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct SoundCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
    // For a loop, how far apart in level its last and first 10 ms may be; zero for
    // a one-shot. The music may open on a downbeat, the rumbles may not.
    double loopSeamDb = 0.0;
};

// The game's sounds folder, with the length each moment in play calls for.
constexpr SoundCase kSounds[] = {
    { "bgMusic.mp3", 360.0, 400.0, 9.0 },
    { "rolling.mp3", 1.0, 2.0, 3.0 },
    { "fire.mp3", 0.8, 1.5, 3.0 },
    { "shoot.mp3", 0.1, 0.4 },
    { "changeball.mp3", 0.1, 0.4 },
    { "collision.mp3", 0.08, 0.4 },
    { "blast.mp3", 0.2, 0.8 },
    { "combo_1.mp3", 0.4, 1.5 },
    { "combo_2.mp3", 0.4, 1.5 },
    { "combo_3.mp3", 0.4, 1.5 },
    { "combo_4.mp3", 0.4, 1.5 },
    { "combo_5.mp3", 0.4, 1.5 },
    { "pathhint.mp3", 0.8, 1.5 },
    { "prop_appear.mp3", 0.3, 1.2 },
    { "pro_click.mp3", 0.15, 0.8 },
    { "back.mp3", 0.4, 1.2 },
    { "ice.mp3", 0.5, 1.5 },
    { "magic.mp3", 0.6, 1.6 },
    { "lighting.mp3", 0.3, 1.2 },
    { "fog.mp3", 0.4, 1.5 },
    { "bomb.mp3", 0.8, 2.5 },
    { "fire_destory.mp3", 0.3, 1.2 },
    { "suc_boom.mp3", 0.2, 1.0 },
    { "award_coin.mp3", 0.2, 0.8 },
    { "star_bomb.mp3", 0.3, 1.2 },
    { "upgrade.mp3", 0.5, 1.5 },
    { "clicksound.mp3", 0.03, 0.08 },
    { "will_died.mp3", 0.5, 1.5 },
};

using Decoded = DecodedSound;

class SoundFilesTest : public testing::Test {
protected:
    static void SetUpTestSuite() { sDecoder = new SoundDecoder; }
    static void TearDownTestSuite()
    {
        delete sDecoder;
        sDecoder = nullptr;
    }
    static std::filesystem::path soundsFolder() { return SoundDecoder::soundsFolder(); }
    static bool decode(const std::string& name, Decoded& out)
    {
        out = sDecoder->decode(name);
        return out.frames() > 0;
    }
    static SoundDecoder* sDecoder;
};

SoundDecoder* SoundFilesTest::sDecoder = nullptr;

double peakOf(const Decoded& sound)
{
    float peak = 0.0f;
    for (float s : sound.samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// Root-mean-square level of `count` frames from `first` (wrapping), all channels.
double rmsOf(const Decoded& sound, std::size_t first, std::size_t count)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        for (int c = 0; c < sound.channels; ++c) {
            double s = sound.at((first + i) % sound.frames(), c);
            sum += s * s;
        }
    }
    return std::sqrt(sum / static_cast<double>(count * sound.channels));
}

// Largest change from one frame to the next over `count` frames from `first`.
double largestStep(const Decoded& sound, std::size_t first, std::size_t count)
{
    double largest = 0.0;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        for (int c = 0; c < sound.channels; ++c) {
            std::size_t a = (first + i) % sound.frames();
            std::size_t b = (first + i + 1) % sound.frames();
            largest = std::max(largest, static_cast<double>(std::abs(sound.at(b, c) - sound.at(a, c))));
        }
    }
    return largest;
}

TEST_F(SoundFilesTest, EverySoundDecodesWithItsLengthAndLevel)
{
    for (const SoundCase& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        ASSERT_TRUE(std::filesystem::is_regular_file(soundsFolder() / sound.name));
        Decoded decoded;
        ASSERT_TRUE(decode(sound.name, decoded));
        ASSERT_GT(decoded.frames(), 0u);
        EXPECT_GE(decoded.seconds(), sound.minSeconds);
        EXPECT_LE(decoded.seconds(), sound.maxSeconds);
        // Levels are set by loudness (see the levels test); whatever that leaves
        // of a peak stays under full scale.
        EXPECT_LT(peakOf(decoded), 1.0);
        if (sound.loopSeamDb == 0.0) {
            // A one-shot rises from silence and closes into it, or it clicks. The
            // attack may be sharp, so at the start only the first frame is held
            // near zero; the close is a fade, so its whole last millisecond is.
            auto edge = static_cast<std::size_t>(decoded.rate / 1000);
            for (int c = 0; c < decoded.channels; ++c) {
                EXPECT_LT(std::abs(decoded.at(0, c)), 0.05);
            }
            EXPECT_LT(rmsOf(decoded, decoded.frames() - edge, edge), 0.01);
        }
    }
}

TEST_F(SoundFilesTest, LoopsWrapWithoutGapOrClick)
{
    for (const SoundCase& sound : kSounds) {
        if (sound.loopSeamDb == 0.0) {
            continue;
        }
        SCOPED_TRACE(sound.name);
        Decoded decoded;
        ASSERT_TRUE(decode(sound.name, decoded));
        auto window = static_cast<std::size_t>(decoded.rate / 100); // 10 ms
        ASSERT_GT(decoded.frames(), 4 * window);
        std::size_t tail = decoded.frames() - window;
        // Silence at either end would be the encoder's delay or padding left in:
        // a gap on every pass of the loop.
        double head = rmsOf(decoded, 0, window);
        double end = rmsOf(decoded, tail, window);
        EXPECT_GT(head, 0.01);
        EXPECT_GT(end, 0.01);
        EXPECT_LT(std::abs(20.0 * std::log10(head / end)), sound.loopSeamDb);
        // Across the seam the wave moves no more than it does on either side of it.
        double seam = largestStep(decoded, decoded.frames() - 1, 2);
        double around
            = std::max(largestStep(decoded, tail - window, 2 * window), largestStep(decoded, 0, 2 * window));
        EXPECT_LE(seam, 1.5 * around);
    }
}

// The music is streamed, not preloaded: the game's streaming decoder gives the very
// frames of the whole decode, and looped, wraps from the last straight into the first.
TEST_F(SoundFilesTest, MusicStreamsFrameForFrameAndWrapsItsLoop)
{
    Decoded decoded;
    ASSERT_TRUE(decode("bgMusic.mp3", decoded));
    plat::sdl::MusicStream stream;
    std::string error;
    ASSERT_TRUE(stream.open((soundsFolder() / "bgMusic.mp3").string(), decoded.rate, decoded.channels, error))
        << error;
    EXPECT_EQ(stream.sourceFrames(), decoded.frames());
    // A pass and a second over the seam, in the sound thread's pieces.
    auto channels = static_cast<std::size_t>(decoded.channels);
    std::vector<float> piece(1024 * channels);
    std::size_t total = decoded.frames() + static_cast<std::size_t>(decoded.rate);
    double largestDifference = 0.0;
    for (std::size_t at = 0; at < total;) {
        std::size_t got = stream.read(piece.data(), std::min<std::size_t>(1024, total - at), true);
        ASSERT_GT(got, 0u) << "the loop ended at frame " << at;
        for (std::size_t f = 0; f < got; ++f) {
            for (std::size_t c = 0; c < channels; ++c) {
                double was = decoded.at((at + f) % decoded.frames(), static_cast<int>(c));
                largestDifference = std::max(largestDifference, std::abs(piece[f * channels + c] - was));
            }
        }
        at += got;
    }
    EXPECT_LT(largestDifference, 1e-3);
}

} // namespace
