// Music and effects through SDL_mixer on SDL's dummy sound device, and the silent
// fallback when there is no device at all.
#include "platform/backend/sdl/SdlAudioBackend.h"
#include "platform/core/AudioEngine.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <lame/lame.h>

#include <cmath>
#include <cstdlib>
#include <unistd.h>

namespace {

// A second of a 440 Hz tone as a real MP3, so the test proves the MP3 path.
std::string writeTone(const std::string& path)
{
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, 44100);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    // The settings above take effect here, so this has to come after them and before any encoding.
    // It is an EXPECT because an ASSERT does not compile in a function that returns a value.
    EXPECT_EQ(lame_init_params(lame), 0);
    std::vector<short> samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i]
            = static_cast<short>(8000 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / 44100));
    }
    // LAME's worst case for one call: a quarter more bytes than samples plus 7200, here 55125 +
    // 7200 = 62325.
    std::vector<unsigned char> mp3(samples.size() * 5 / 4 + 7200);
    int n = lame_encode_buffer(lame, samples.data(), samples.data(), static_cast<int>(samples.size()),
        mp3.data(), static_cast<int>(mp3.size()));
    // The encoder holds back its last frames until it is flushed. They go after the n bytes
    // already written, and the sum is the length of the file.
    n += lame_encode_flush(lame, mp3.data() + n, static_cast<int>(mp3.size()) - n);
    lame_close(lame);
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(mp3.data(), 1, static_cast<std::size_t>(n), f);
    std::fclose(f);
    return path;
}

class AudioTest : public testing::Test {
protected:
    void SetUp() override
    {
        plat::resetLog();
        plat::setLogToStderr(false);
        plat::setLogCapture(true);
        const char* dir = std::getenv("GLIMMORA_DATA_DIR");
        // The process id keeps test processes that run side by side from writing and deleting each
        // other's tone.
        tone = writeTone(std::string(dir ? dir : "/tmp") + "/tone-" + std::to_string(getpid()) + ".mp3");
    }
    void TearDown() override
    {
        // The engine is shared by the whole process; left alive, it would carry this test's
        // backend into the next one.
        plat::AudioEngine::destroyInstance();
        unlink(tone.c_str());
        plat::resetLog();
    }
    std::string tone;
};

TEST_F(AudioTest, MusicAndEffectsAnswerLikeAPlayer)
{
    // The test keeps its own pointer to the backend, so it can ask what really sounds while it
    // gives orders through the engine.
    auto backend = std::make_shared<plat::sdl::SdlAudioBackend>();
    ASSERT_TRUE(backend->hasDevice()) << "SDL's dummy driver counts as a device";
    plat::AudioEngine* audio = plat::AudioEngine::getInstance();
    audio->setBackend(backend);

    audio->playBackgroundMusic(tone, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->preloadEffect(tone);
    unsigned once = audio->playEffect(tone, false);
    unsigned looped = audio->playEffect(tone, true);
    EXPECT_NE(once, 0u);
    EXPECT_NE(looped, 0u);
    EXPECT_NE(once, looped);
    // The second start of the same sound waits its turn.
    EXPECT_FALSE(backend->isEffectPlaying(looped));
    // The looped start was held back because the same file had started just before. Moving the
    // engine's clock on by the full spacing releases it.
    audio->update(plat::AudioEngine::kStartSpacing);
    EXPECT_TRUE(backend->isEffectPlaying(looped));
    audio->stopEffect(looped);
    EXPECT_FALSE(backend->isEffectPlaying(looped));
    audio->stopAllEffects();
    EXPECT_FALSE(backend->isEffectPlaying(once));
    EXPECT_FALSE(plat::logCaptured("cannot load")) << "the MP3 decodes";

    // A file that cannot be loaded still gets an id other than 0; the failure shows only in the
    // log and in nothing sounding.
    unsigned missing = audio->playEffect("/nowhere/sounds/shoot.mp3");
    EXPECT_NE(missing, 0u);
    EXPECT_FALSE(backend->isEffectPlaying(missing));
    EXPECT_TRUE(plat::logCaptured("/nowhere/sounds/shoot.mp3"));
    // Freeing an effect that is sounding stops it first.
    unsigned again = audio->playEffect(tone, true);
    // The same tone was started earlier, so this start may have to wait for its spacing too;
    // without the update the assertion below could fail.
    audio->update(plat::AudioEngine::kStartSpacing);
    ASSERT_TRUE(backend->isEffectPlaying(again));
    audio->unloadEffect(tone);
    EXPECT_FALSE(backend->isEffectPlaying(again));
}

TEST_F(AudioTest, WithoutADeviceItSaysSoOnceAndStaysSilent)
{
    const char* before = std::getenv("SDL_AUDIODRIVER");
    std::string saved = before ? before : "";
    // SDL reads the variable when its audio is opened, so it is set before the backend is built
    // and put back after the block for the tests that follow.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        auto backend = std::make_shared<plat::sdl::SdlAudioBackend>();
        EXPECT_FALSE(backend->hasDevice());
        plat::AudioEngine* audio = plat::AudioEngine::getInstance();
        audio->setBackend(backend);
        audio->playBackgroundMusic(tone, true);
        // With no device the music state is still kept: play, pause and resume answer as they do
        // with sound, so a game needs no special case.
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        audio->pauseBackgroundMusic();
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        audio->resumeBackgroundMusic();
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        EXPECT_NE(audio->playEffect(tone, true), 0u);
        audio->stopAllEffects();
        plat::AudioEngine::destroyInstance();
    }
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    // Counted over everything captured since SetUp: the music calls and the effect above must not
    // each add a line of their own.
    int lines = 0;
    for (const plat::LogLine& line : plat::capturedLogLines()) {
        lines += line.text.find("no sound device") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

} // namespace
