#pragma once

#include "platform/core/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace plat {

// A silent device that lists every call, as "playEffect 3 /res/sounds/a.mp3 loop=0".
class RecordingAudioBackend : public AudioBackend {
public:
    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return mMusicPlaying; }
    void setMusicVolume(float volume) override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void playEffect(unsigned id, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    double effectSeconds(const std::string& path) override;

    const std::vector<std::string>& calls() const { return mCalls; }
    void clear() { mCalls.clear(); }
    // Number of recorded calls that start with `prefix`.
    std::size_t count(const std::string& prefix) const;
    const std::string& currentMusic() const { return mMusic; }
    // The length the device reports for an effect (none, 0, unless given here).
    void setEffectSeconds(const std::string& path, double seconds) { mEffectSeconds[path] = seconds; }

private:
    std::vector<std::string> mCalls;
    std::string mMusic;
    bool mMusicPlaying = false;
    std::map<std::string, double> mEffectSeconds;
};

} // namespace plat
