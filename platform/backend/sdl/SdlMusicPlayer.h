#pragma once

#include "platform/backend/sdl/GainRamp.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace plat::sdl {

class MusicStream;

// The background music, streamed: decoded a little ahead of the sound thread as it
// plays (see MusicStream; a six-minute piece decoded whole would take 130 MB) and
// rendered a buffer at a time for the master bus (or, on a device without float samples, by the mixer's music hook),
// so that every start, stop, pause, resume and change of volume is a smooth ramp
// on each sample (the mixer's own music fades move once a buffer, in steps) and a
// loop wraps sample-exactly. Needs an open mixer.
class SdlMusicPlayer {
public:
    SdlMusicPlayer();
    ~SdlMusicPlayer();
    SdlMusicPlayer(const SdlMusicPlayer&) = delete;
    SdlMusicPlayer& operator=(const SdlMusicPlayer&) = delete;

    // Opens `path` for streaming if it is not yet; false (and logged) when it cannot be.
    bool load(const std::string& path);
    void play(const std::string& path, bool loop);
    void stop();
    void pause();
    void resume();
    // Playing and neither paused nor stopping.
    bool isPlaying() const;
    void setVolume(float volume);
    // The next `frames` frames of music into `out` (silence when none plays), for a
    // float device; called on the sound thread.
    void render(float* out, std::size_t frames);

private:
    enum class State { Stopped, Playing, Pausing, Paused, Stopping };

    static void mixHook(void* self, uint8_t* stream, int length);
    void mix(uint8_t* stream, int length);
    template <class Sample> void mixSamples(Sample* out, std::size_t frames);

    // From the top of `track`, with nothing of another piece left in the buffer.
    void startTrack(MusicStream* track, bool loop);
    // The next frame of music (the device's channels), or null at the end of a piece.
    const float* nextFrame();

    std::map<std::string, std::unique_ptr<MusicStream>> mTracks;
    int mRate = 44100;
    int mChannels = 2;
    bool mFloat = true;

    // Shared with the sound thread.
    mutable std::mutex mMutex;
    MusicStream* mTrack = nullptr;
    MusicStream* mNext = nullptr; // waits for the one sounding to fade out
    bool mNextLoop = false;
    bool mLoop = false;
    std::vector<float> mBuffer; // decoded, not yet played: the frames from mBufferAt on
    std::size_t mBufferAt = 0;
    std::size_t mBufferFrames = 0;
    State mState = State::Stopped;
    GainRamp mFade;
    GainRamp mVolume;
};

} // namespace plat::sdl
