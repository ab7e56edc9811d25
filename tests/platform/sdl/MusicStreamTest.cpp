// The streaming music decoder on MP3 files made by the sound tool's encoder: it
// gives back exactly the frames that went in, wraps a loop without a gap or a
// jump, follows a device of another rate or speaker count, and refuses what is
// not MP3 with a reason.
#include "platform/backend/sdl/MusicStream.h"

#include "Mp3Tone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unistd.h>

namespace {

using plat::sdl::MusicStream;

constexpr double kHz = 100.0;
constexpr double kAmplitude = 0.5;
constexpr std::size_t kToneFrames = 44100; // a second

class MusicStreamTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* dir = std::getenv("GLIMMORA_DATA_DIR");
        base = std::string(dir ? dir : "/tmp") + "/stream-" + std::to_string(getpid());
    }
    void TearDown() override
    {
        for (const std::string& path : written) {
            unlink(path.c_str());
        }
    }
    std::string file(const std::string& name)
    {
        written.push_back(base + "-" + name);
        return written.back();
    }

    // Everything the stream gives, read in uneven pieces as a sound thread would.
    static std::vector<float> readAll(MusicStream& stream, int channels, std::size_t limit, bool loop)
    {
        std::vector<float> out;
        std::vector<float> piece(997 * static_cast<std::size_t>(channels));
        auto frames = [&] { return out.size() / static_cast<std::size_t>(channels); };
        while (frames() < limit) {
            std::size_t want = std::min<std::size_t>(frames() % 2 ? 997 : 331, limit - frames());
            std::size_t got = stream.read(piece.data(), want, loop);
            out.insert(out.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got * channels));
            if (got < want) {
                break;
            }
        }
        return out;
    }

    // The largest step from one frame to the next on the first channel, over
    // [from, from + count).
    static double largestStep(const std::vector<float>& s, int channels, std::size_t from, std::size_t count)
    {
        double largest = 0.0;
        auto ch = static_cast<std::size_t>(channels);
        for (std::size_t f = from + 1; f < from + count; ++f) {
            largest = std::max(largest, static_cast<double>(std::abs(s[f * ch] - s[(f - 1) * ch])));
        }
        return largest;
    }

    std::string base;
    std::vector<std::string> written;
};

TEST_F(MusicStreamTest, GivesBackTheFramesThatWentInAndLoopsSampleExactly)
{
    soundgen::Pcm tone = sineTone(kHz, kAmplitude, 1.0, true);
    std::string path = file("tone.mp3");
    writeMp3(tone, 128, path);

    MusicStream stream;
    std::string error;
    ASSERT_TRUE(stream.open(path, 44100, 2, error)) << error;
    EXPECT_EQ(stream.sourceRate(), 44100);
    EXPECT_EQ(stream.sourceFrames(), kToneFrames);
    EXPECT_LT(stream.encodedBytes(), kToneFrames) << "held compressed, not decoded";

    // Once through: the same count, and in step with the tone (the encoder's delay
    // is taken out, or the two would be out of phase).
    std::vector<float> once = readAll(stream, 2, 10 * kToneFrames, false);
    ASSERT_EQ(once.size(), 2 * kToneFrames);
    auto mismatch = [&](int lag) {
        double sum = 0.0;
        for (std::size_t f = 100; f < kToneFrames - 100; ++f) {
            sum += std::pow(once[2 * (f + static_cast<std::size_t>(lag))] - tone.left[f], 2);
        }
        return std::sqrt(sum / static_cast<double>(kToneFrames - 200));
    };
    EXPECT_LT(mismatch(0), 0.05 * kAmplitude);
    EXPECT_LT(mismatch(0), mismatch(-1)) << "decoded late";
    EXPECT_LT(mismatch(0), mismatch(1)) << "decoded early";
    EXPECT_EQ(stream.read(once.data(), 10, false), 0u) << "the end stays the end";

    // Looped: every pass is the first one again, frame for frame, and the seam moves
    // no further than the wave does around it.
    stream.rewind();
    std::vector<float> looped = readAll(stream, 2, 5 * kToneFrames / 2, true);
    ASSERT_EQ(looped.size(), 5 * kToneFrames);
    for (std::size_t i = 0; i < 2 * kToneFrames; ++i) {
        ASSERT_EQ(looped[i], once[i]) << "first pass, sample " << i;
        ASSERT_EQ(looped[2 * kToneFrames + i], once[i]) << "second pass, sample " << i;
    }
    std::size_t window = 441;
    double seam = largestStep(looped, 2, kToneFrames - 1, 2);
    double around = largestStep(looped, 2, kToneFrames - window, 2 * window);
    EXPECT_LE(seam, 1.01 * around);
}

TEST_F(MusicStreamTest, FollowsADeviceOfAnotherRateAndMoreSpeakers)
{
    std::string path = file("mono.mp3");
    writeMp3(sineTone(kHz, kAmplitude, 1.0, false), 96, path);
    struct Device {
        int rate;
        int channels;
    };
    for (Device device : { Device { 48000, 2 }, Device { 22050, 2 }, Device { 44100, 4 }, Device { 44100, 1 } }) {
        SCOPED_TRACE(testing::Message() << device.rate << " Hz, " << device.channels << " speakers");
        MusicStream stream;
        std::string error;
        ASSERT_TRUE(stream.open(path, device.rate, device.channels, error)) << error;
        EXPECT_EQ(stream.sourceFrames(), kToneFrames);
        auto expected = static_cast<double>(device.rate);
        std::vector<float> once = readAll(stream, device.channels, 10 * kToneFrames, false);
        std::size_t frames = once.size() / static_cast<std::size_t>(device.channels);
        EXPECT_NEAR(static_cast<double>(frames), expected, expected * 0.002);

        stream.rewind();
        std::vector<float> looped = readAll(stream, device.channels, 3 * frames, true);
        ASSERT_EQ(looped.size(), 3 * once.size());
        auto window = static_cast<std::size_t>(device.rate / 100);
        double seam = largestStep(looped, device.channels, frames - 2, 4);
        double around = largestStep(looped, device.channels, frames - window, 2 * window);
        EXPECT_LE(seam, 1.05 * around) << "the resampler carries the wave over the seam";
        double loudest = 0.0;
        for (std::size_t f = frames / 4; f < frames; ++f) {
            loudest = std::max(loudest, static_cast<double>(std::abs(looped[f * device.channels])));
            // Both front speakers sound the one mono channel.
            if (device.channels > 1) {
                ASSERT_NEAR(looped[f * device.channels + 1], looped[f * device.channels], 1e-4) << f;
            }
        }
        EXPECT_NEAR(loudest, kAmplitude, 0.05);
    }
}

TEST_F(MusicStreamTest, RefusesWhatItCannotPlayWithAReason)
{
    std::string text = file("notes.mp3");
    {
        std::ofstream out(text);
        for (int i = 0; i < 200; ++i) {
            out << "no music here, only words\n";
        }
    }
    std::string empty = file("empty.mp3");
    std::ofstream { empty };
    for (const std::string& path : { base + "-missing.mp3", text, empty }) {
        SCOPED_TRACE(path);
        MusicStream stream;
        std::string error;
        EXPECT_FALSE(stream.open(path, 44100, 2, error));
        EXPECT_FALSE(error.empty());
        float out[8] = {};
        EXPECT_EQ(stream.read(out, 4, true), 0u) << "an unopened stream stays silent";
    }
}

} // namespace
