#pragma once

#include "platform/core/AudioBackend.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Background music and sound effects by file name (found through FileUtils). Without a
// backend it is silent. Volumes are 0 to 1.
//
// The engine keeps the effects' voices in hand, so that no caller can stack one sound
// on itself: at most kVoicesPerEffect of one effect sound at once (a further start
// stops the oldest, which has faded furthest), and starts of one effect come at least
// kStartSpacing apart — one asked for sooner waits on the engine's clock, which the
// director steps with each frame, and one that would wait longer than kLongestWait is
// dropped, its moment gone. Sounds of different files never wait for each other.
class AudioEngine {
public:
    static constexpr std::size_t kVoicesPerEffect = 2;
    static constexpr double kStartSpacing = 0.04;
    static constexpr double kLongestWait = 0.2;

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
    // Never 0, also when the file is missing (then nothing sounds) and when the start
    // waits or is dropped.
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    float getEffectsVolume() const { return mEffectsVolume; }
    void setEffectsVolume(float volume);

    // Moves the engine's clock on by a frame's time and starts the effects whose wait
    // is over.
    void update(double dt);

private:
    struct Voice {
        unsigned id;
        double end; // on the engine's clock; a loop sounds until stopped
    };
    struct EffectVoices {
        std::deque<Voice> sounding; // oldest first
        double lastStart = -1.0e9;
        double seconds = -1.0; // asked of the backend once; 0 when it cannot tell
    };
    struct WaitingStart {
        unsigned id;
        std::string path;
        bool loop;
        double at;
    };

    AudioEngine();
    std::string resolve(const std::string& file) const;
    void start(unsigned id, const std::string& path, bool loop);
    void forgetVoice(unsigned id);

    std::shared_ptr<AudioBackend> mBackend;
    unsigned mNextEffectId = 1;
    float mMusicVolume = 1;
    float mEffectsVolume = 1;
    double mClock = 0.0;
    std::map<std::string, EffectVoices> mVoices; // by full path
    std::vector<WaitingStart> mWaiting; // in the order they were asked for
};

} // namespace plat
