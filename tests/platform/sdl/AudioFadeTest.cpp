// What the mixer sends to the speakers when a looping effect or the music starts,
// stops, pauses and resumes: recorded through SDL's disk sound driver, the output
// may never step further from one sample to the next than the sound itself does,
// or the player hears a click.
#include "platform/backend/sdl/SdlAudioBackend.h"

#include "Mp3Tone.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kHz = 100.0; // a whole number of cycles a second: the loop wraps smoothly
constexpr double kAmplitude = 0.5;

// One second of a low, loud sine as a 16-bit stereo WAV: the hardest case, since
// its own steps are small and any jump of the gain shows.
void writeTone(const std::string& path)
{
    std::vector<int16_t> samples;
    for (int i = 0; i < kRate; ++i) {
        auto s = static_cast<int16_t>(
            std::lround(32767.0 * kAmplitude * std::sin(2.0 * M_PI * kHz * i / kRate)));
        samples.push_back(s);
        samples.push_back(s);
    }
    auto bytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    put32(36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(2);
    put32(kRate);
    put32(kRate * 4);
    put16(4);
    put16(16);
    out.write("data", 4);
    put32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class AudioFadeTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* dir = std::getenv("GLIMMORA_DATA_DIR");
        std::string base = std::string(dir ? dir : "/tmp") + "/fade-" + std::to_string(getpid());
        tone = base + ".wav";
        music = base + ".mp3";
        recording = base + ".raw";
        writeTone(tone);
        // The music streams from MP3 only; its loop wraps on the Info tag's length.
        writeMp3(sineTone(kHz, kAmplitude, 1.0, true), 320, music);
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        savedDriver = driver ? driver : "";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    }
    void TearDown() override
    {
        setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
        unlink(tone.c_str());
        unlink(music.c_str());
        unlink(recording.c_str());
    }

    // The device's output, float stereo as the backend opens it.
    std::vector<float> recorded() const
    {
        std::ifstream in(recording, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::copy(bytes.data(), bytes.data() + samples.size() * sizeof(float),
            reinterpret_cast<char*>(samples.data()));
        return samples;
    }

    static void wait(int ms) { SDL_Delay(static_cast<Uint32>(ms)); }

    // Checks the recording of one run: it sounded, it fell silent where it was
    // stopped or paused, and nowhere did it step further than the tone's own
    // steps plus what a fade of 20 ms or longer adds from one sample to the next.
    void expectNoClick(const std::vector<float>& samples, int silences) const
    {
        ASSERT_GT(samples.size(), 4u * kRate / 10);
        double largest = 0.0;
        double loudest = 0.0;
        int silentRuns = 0;
        std::size_t silentFrames = 0;
        bool started = false;
        for (std::size_t i = 2; i < samples.size(); i += 2) {
            for (std::size_t c = 0; c < 2; ++c) {
                largest
                    = std::max(largest, static_cast<double>(std::abs(samples[i + c] - samples[i + c - 2])));
            }
            loudest = std::max(loudest, static_cast<double>(std::abs(samples[i])));
            started = started || samples[i] != 0.0f;
            silentFrames = samples[i] == 0.0f && samples[i + 1] == 0.0f ? silentFrames + 1 : 0;
            silentRuns += started && silentFrames == 2048 ? 1 : 0;
        }
        double ownStep = 2.0 * M_PI * kHz / kRate * kAmplitude;
        // A fade of at least 20 ms, from full to nothing, adds this much at most.
        double fadeStep = kAmplitude / (0.020 * kRate);
        EXPECT_NEAR(loudest, kAmplitude, 0.01) << "the tone sounded at its own level";
        EXPECT_LE(largest, ownStep + fadeStep + 1e-4) << "tone's own step " << ownStep;
        EXPECT_GE(silentRuns, silences) << "it fell silent when stopped or paused";
    }

    std::string tone;
    std::string music;
    std::string recording;
    std::string savedDriver;
};

TEST_F(AudioFadeTest, LoopingEffectStartsAndStopsWithoutAClick)
{
    {
        plat::sdl::SdlAudioBackend backend;
        ASSERT_TRUE(backend.hasDevice());
        backend.preloadEffect(tone);
        wait(100);
        for (unsigned id = 1; id <= 2; ++id) {
            backend.playEffect(id, tone, true);
            wait(250);
            backend.stopEffect(id);
            wait(250);
        }
    }
    expectNoClick(recorded(), 2);
}

TEST_F(AudioFadeTest, MusicStartsPausesResumesAndStopsWithoutAClick)
{
    {
        plat::sdl::SdlAudioBackend backend;
        ASSERT_TRUE(backend.hasDevice());
        backend.preloadMusic(music);
        wait(100);
        backend.playMusic(music, true);
        wait(250);
        backend.pauseMusic();
        wait(250);
        backend.resumeMusic();
        // Over a second, so the loop wraps once in between.
        wait(1100);
        backend.stopMusic();
        wait(250);
    }
    expectNoClick(recorded(), 2);
}

} // namespace
