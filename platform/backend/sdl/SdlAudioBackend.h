#pragma once

#include "platform/backend/sdl/GainRamp.h"
#include "platform/core/AudioBackend.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace plat {
class MasterBus;
}

namespace plat::sdl {

class SdlMusicPlayer;

// Music and effects through SDL_mixer (MP3 included). Without a sound device it says
// so once and then answers every call like a device that plays in silence.
//
// The mix is made in float samples so that nothing clips on the way: the effects
// are summed by the mixer, then meet the music on the master bus (see MasterBus),
// which keeps a crowd of effects from pumping the music. Looping effects
// fade in, and every effect stopped fades out, over 30 ms on each sample, so no
// start or stop clicks; the music does the same (see SdlMusicPlayer).
class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // False when no device opened and the backend is silent.
    bool hasDevice() const { return mOpen; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void playEffect(unsigned id, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    double effectSeconds(const std::string& path) override;

    // Tests: whether effect `id` still sounds.
    bool isEffectPlaying(unsigned id) const;

    static constexpr int kChannels = 32;

private:
    // The fade of one mixer channel, run on its samples before they are mixed.
    struct ChannelFade {
        GainRamp ramp;
        bool floatSamples = true;
        int channels = 2;
    };
    static void fadeChannel(int channel, void* stream, int length, void* fade);
    static void masterMix(void* backend, uint8_t* stream, int length);
    void fadeOut(int channel);

    Mix_Chunk* chunk(const std::string& path);

    bool mOpen = false;
    bool mStartedAudio = false;
    std::unique_ptr<SdlMusicPlayer> mMusicPlayer;
    std::unique_ptr<MasterBus> mMaster;
    std::vector<float> mMusicBuffer; // the sound thread's, for one buffer of music
    std::array<ChannelFade, kChannels> mFades;
    std::map<std::string, Mix_Chunk*> mChunks;
    std::map<unsigned, std::pair<int, Mix_Chunk*>> mEffects; // id → channel and what it plays
    bool mMusicPaused = false;
    bool mSilentMusic = false; // what a silent device answers
    int mEffectsVolume = 128;
};

} // namespace plat::sdl
