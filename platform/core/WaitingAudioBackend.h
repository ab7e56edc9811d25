#pragma once

#include "platform/core/AudioBackend.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace plat {

// A sound device whose files may still be on their way (a web page fetches the music
// and the sounds after its menu shows). What asks for a file that is not there yet
// waits for it instead of reading it: a preload happens when it arrives, the music
// and looping sounds start then (unless stopped meanwhile), and a single shot is
// skipped. Everything else goes straight to the real device.
class WaitingAudioBackend : public AudioBackend {
public:
    // `ready(path)` tells whether a file is there to be read.
    WaitingAudioBackend(std::shared_ptr<AudioBackend> device, std::function<bool(const std::string&)> ready);

    // Some files arrived: what waits for them happens now.
    void filesArrived();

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

private:
    void preloadArrived(std::set<std::string>& waiting, void (AudioBackend::*preload)(const std::string&));

    std::shared_ptr<AudioBackend> mDevice;
    std::function<bool(const std::string&)> mReady;
    std::set<std::string> mMusicToPreload;
    std::set<std::string> mEffectsToPreload;
    // The music asked for while its file was not there; it plays as it arrives.
    std::string mWaitingMusic;
    bool mWaitingLoop = false;
    bool mWaitingPaused = false;
    std::map<unsigned, std::string> mWaitingLoops;
};

} // namespace plat
