#pragma once

#include "platform/core/AudioBackend.h"

#include <memory>
#include <string>

namespace plat {

// Background music and sound effects by file name (found through FileUtils). Without a
// backend it is silent. Volumes are 0 to 1.
class AudioEngine {
public:
    static AudioEngine* getInstance();
    static void destroyInstance();

    void setBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return mBackend.get(); }
    // For a backend that wraps the one in use.
    std::shared_ptr<AudioBackend> sharedBackend() const { return mBackend; }

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return mMusicVolume; }
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // Never 0, also when the file is missing (then nothing sounds).
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    float getEffectsVolume() const { return mEffectsVolume; }
    void setEffectsVolume(float volume);

private:
    AudioEngine();
    std::string resolve(const std::string& file) const;

    std::shared_ptr<AudioBackend> mBackend;
    unsigned mNextEffectId = 1;
    float mMusicVolume = 1;
    float mEffectsVolume = 1;
};

} // namespace plat
