#pragma once

#include "platform/core/AudioBackend.h"

#include <map>
#include <string>

struct _Mix_Music;
struct Mix_Chunk;

namespace plat::sdl {

// Music and effects through SDL_mixer (MP3 included). Without a sound device it says
// so once and then answers every call like a device that plays in silence.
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

    // Tests: whether effect `id` still sounds.
    bool isEffectPlaying(unsigned id) const;

private:
    _Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);

    bool mOpen = false;
    bool mStartedAudio = false;
    std::map<std::string, _Mix_Music*> mMusic;
    std::map<std::string, Mix_Chunk*> mChunks;
    std::map<unsigned, std::pair<int, Mix_Chunk*>> mEffects; // id → channel and what it plays
    std::string mMusicPath;
    bool mMusicPaused = false;
    bool mSilentMusic = false; // what a silent device answers
    int mEffectsVolume = 128;
};

} // namespace plat::sdl
