#pragma once

#include <string>

namespace plat {

// The sound device. Paths are full paths; effect ids are chosen by the AudioEngine
// and are never 0. Calls come from the main thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void playEffect(unsigned id, const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // How long a loaded effect sounds once, in seconds; 0 when the device cannot tell.
    virtual double effectSeconds(const std::string&) { return 0.0; }
};

// Plays nothing but answers like a real device would (music "plays" until stopped).
class SilentAudioBackend : public AudioBackend {
public:
    void preloadMusic(const std::string&) override { }
    void playMusic(const std::string&, bool) override { mPlaying = true; }
    void stopMusic() override { mPlaying = false; }
    void pauseMusic() override { mPlaying = false; }
    void resumeMusic() override { mPlaying = true; }
    bool isMusicPlaying() const override { return mPlaying; }
    void setMusicVolume(float) override { }
    void preloadEffect(const std::string&) override { }
    void unloadEffect(const std::string&) override { }
    void playEffect(unsigned, const std::string&, bool) override { }
    void stopEffect(unsigned) override { }
    void stopAllEffects() override { }
    void setEffectsVolume(float) override { }

private:
    bool mPlaying = false;
};

} // namespace plat
