#include "platform/backend/sdl/SdlMusicPlayer.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace plat::sdl {

SdlMusicPlayer::SdlMusicPlayer()
{
    int rate = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &mChannels);
    mFloat = format == AUDIO_F32SYS;
    mFade.jumpTo(0.0f);
    if (!mFloat) {
        Mix_HookMusic(&SdlMusicPlayer::mixHook, this);
    }
}

SdlMusicPlayer::~SdlMusicPlayer()
{
    if (!mFloat) {
        Mix_HookMusic(nullptr, nullptr);
    }
}

bool SdlMusicPlayer::load(const std::string& path)
{
    if (mTracks.count(path)) {
        return true;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log(Priority::Error, "Audio: cannot load music %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    Track track;
    if (mFloat) {
        const auto* samples = reinterpret_cast<const float*>(chunk->abuf);
        track.resize(chunk->alen / sizeof(float));
        for (std::size_t i = 0; i < track.size(); ++i) {
            track[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
        }
    } else {
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        track.assign(samples, samples + chunk->alen / sizeof(int16_t));
    }
    Mix_FreeChunk(chunk);
    mTracks[path] = std::move(track);
    return true;
}

void SdlMusicPlayer::play(const std::string& path, bool loop)
{
    if (!load(path)) {
        return;
    }
    const Track* track = &mTracks[path];
    std::lock_guard lock(mMutex);
    bool audible = mState != State::Stopped && mState != State::Paused && mFade.gain() > 0.0f;
    if (audible) {
        // The tune sounding now fades out first, then the new one fades in.
        mNext = track;
        mNextLoop = loop;
        mState = State::Stopping;
        mFade.moveTo(0.0f);
        return;
    }
    mTrack = track;
    mLoop = loop;
    mFrame = 0;
    mNext = nullptr;
    mState = State::Playing;
    mFade.jumpTo(0.0f);
    mFade.moveTo(1.0f);
}

void SdlMusicPlayer::stop()
{
    std::lock_guard lock(mMutex);
    mNext = nullptr;
    if (mState == State::Playing || mState == State::Pausing) {
        mState = State::Stopping;
        mFade.moveTo(0.0f);
    } else if (mState == State::Paused) {
        mState = State::Stopped;
        mFrame = 0;
    }
}

void SdlMusicPlayer::pause()
{
    std::lock_guard lock(mMutex);
    if (mState == State::Playing) {
        mState = State::Pausing;
        mFade.moveTo(0.0f);
    }
}

void SdlMusicPlayer::resume()
{
    std::lock_guard lock(mMutex);
    if (mState == State::Pausing || mState == State::Paused) {
        mState = State::Playing;
        mFade.moveTo(1.0f);
    }
}

bool SdlMusicPlayer::isPlaying() const
{
    std::lock_guard lock(mMutex);
    return mState == State::Playing;
}

void SdlMusicPlayer::setVolume(float volume)
{
    mVolume.moveTo(std::clamp(volume, 0.0f, 1.0f));
}

void SdlMusicPlayer::render(float* out, std::size_t frames)
{
    std::lock_guard lock(mMutex);
    mixSamples(out, frames);
}

void SdlMusicPlayer::mixHook(void* self, uint8_t* stream, int length)
{
    static_cast<SdlMusicPlayer*>(self)->mix(stream, length);
}

void SdlMusicPlayer::mix(uint8_t* stream, int length)
{
    std::lock_guard lock(mMutex);
    auto bytes = static_cast<std::size_t>(length);
    if (mFloat) {
        mixSamples(
            reinterpret_cast<float*>(stream), bytes / sizeof(float) / static_cast<std::size_t>(mChannels));
    } else {
        mixSamples(reinterpret_cast<int16_t*>(stream),
            bytes / sizeof(int16_t) / static_cast<std::size_t>(mChannels));
    }
}

template <class Sample> void SdlMusicPlayer::mixSamples(Sample* out, std::size_t frames)
{
    auto channels = static_cast<std::size_t>(mChannels);
    // The music comes first in the mix: whatever is not written here is silence.
    std::memset(out, 0, frames * channels * sizeof(Sample));
    for (std::size_t f = 0; f < frames; ++f) {
        if (mState == State::Stopped || mState == State::Paused || !mTrack) {
            return;
        }
        std::size_t trackFrames = mTrack->size() / channels;
        if (trackFrames == 0) {
            mState = State::Stopped;
            return;
        }
        const int16_t* in = mTrack->data() + mFrame * channels;
        // A float device takes full scale as 1, a 16-bit one as the samples are.
        float gain
            = mFade.next() * mVolume.next() * (std::is_floating_point_v<Sample> ? 1.0f / 32768.0f : 1.0f);
        for (std::size_t c = 0; c < channels; ++c) {
            out[f * channels + c] = static_cast<Sample>(in[c] * gain);
        }
        if (++mFrame >= trackFrames) {
            mFrame = 0;
            if (!mLoop) {
                mState = State::Stopped;
            }
        }
        if (mFade.gain() == 0.0f && (mState == State::Pausing || mState == State::Stopping)) {
            if (mState == State::Pausing) {
                mState = State::Paused;
            } else if (mNext) {
                mTrack = mNext;
                mLoop = mNextLoop;
                mNext = nullptr;
                mFrame = 0;
                mState = State::Playing;
                mFade.moveTo(1.0f);
            } else {
                mState = State::Stopped;
                mFrame = 0;
            }
        }
    }
}

} // namespace plat::sdl
