/*
 * Streams one music track at a time into the device's buffer, scaling each frame by a fade and a
 * volume. The control methods mostly set a state and a fade target under mMutex; the sound thread,
 * in mixSamples(), completes the change once the fade reaches zero. Opened tracks stay in mTracks
 * for the player's life, which keeps the raw pointers mTrack and mNext valid.
 */
#include "platform/backend/sdl/SdlMusicPlayer.h"

#include "platform/backend/sdl/MusicStream.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace plat::sdl {

namespace {
// Frames decoded at a time: about 23 ms, a buffer or two of the device's.
constexpr std::size_t kBufferFrames = 1024;
} // namespace

SdlMusicPlayer::SdlMusicPlayer()
{
    Uint16 format = 0;
    Mix_QuerySpec(&mRate, &format, &mChannels);
    mFloat = format == AUDIO_F32SYS;
    mBuffer.resize(kBufferFrames * static_cast<std::size_t>(mChannels));
    mFade.jumpTo(0.0f);
    // Hooked last, because the sound thread may call mixHook() at once and needs the buffer sized
    // and the fade set.
    if (!mFloat) {
        Mix_HookMusic(&SdlMusicPlayer::mixHook, this);
    }
}

SdlMusicPlayer::~SdlMusicPlayer()
{
    // The hook holds a pointer to this object, so it must go before the members do.
    if (!mFloat) {
        Mix_HookMusic(nullptr, nullptr);
    }
}

bool SdlMusicPlayer::load(const std::string& path)
{
    // Only a track that opened is stored, so a failed path is tried again on the next call.
    if (mTracks.count(path)) {
        return true;
    }
    auto track = std::make_unique<MusicStream>();
    std::string error;
    if (!track->open(path, mRate, mChannels, error)) {
        log(Priority::Error, "Audio: cannot load music %s: %s", path.c_str(), error.c_str());
        return false;
    }
    mTracks[path] = std::move(track);
    return true;
}

void SdlMusicPlayer::play(const std::string& path, bool loop)
{
    // Opening happens before the lock is taken, so the sound thread does not wait for the file. A
    // failure leaves the current music as it was.
    if (!load(path)) {
        return;
    }
    MusicStream* track = mTracks[path].get();
    std::lock_guard lock(mMutex);
    bool audible = mState != State::Stopped && mState != State::Paused && mFade.gain() > 0.0f;
    if (audible) {
        // The tune sounding now fades out first, then the new one fades in.
        mNext = track;
        // Another play() during the fade replaces the waiting track. Asking for the track already
        // sounding fades it out and starts it again from the top.
        mNextLoop = loop;
        mState = State::Stopping;
        mFade.moveTo(0.0f);
        return;
    }
    startTrack(track, loop);
    mFade.jumpTo(0.0f);
    mFade.moveTo(1.0f);
}

// The caller holds mMutex. Equal buffer positions make nextFrame() decode afresh from the rewound
// track.
void SdlMusicPlayer::startTrack(MusicStream* track, bool loop)
{
    mTrack = track;
    mLoop = loop;
    mNext = nullptr;
    mState = State::Playing;
    mBufferAt = 0;
    mBufferFrames = 0;
    mTrack->rewind();
}

void SdlMusicPlayer::stop()
{
    std::lock_guard lock(mMutex);
    // Clearing mNext also cancels a change of track under way: the fade runs on and ends in
    // Stopped.
    mNext = nullptr;
    if (mState == State::Playing || mState == State::Pausing) {
        mState = State::Stopping;
        // A paused track is already silent and its fade no longer advances, so it stops at once.
        mFade.moveTo(0.0f);
    } else if (mState == State::Paused) {
        mState = State::Stopped;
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
    // Resuming before the fade has finished turns it back up without passing through Paused.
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
    // The length is in bytes: 4096 bytes of 16-bit stereo are 4096 / 2 / 2 = 1024 frames.
    auto bytes = static_cast<std::size_t>(length);
    if (mFloat) {
        mixSamples(
            reinterpret_cast<float*>(stream), bytes / sizeof(float) / static_cast<std::size_t>(mChannels));
    } else {
        mixSamples(reinterpret_cast<int16_t*>(stream),
            bytes / sizeof(int16_t) / static_cast<std::size_t>(mChannels));
    }
}

const float* SdlMusicPlayer::nextFrame()
{
    // Refills once the decoded frames are used up. The pointer returned holds only until the next
    // refill, so the caller uses it straight away.
    if (mBufferAt == mBufferFrames) {
        mBufferAt = 0;
        mBufferFrames = mTrack->read(mBuffer.data(), kBufferFrames, mLoop);
        if (mBufferFrames == 0) {
            return nullptr;
        }
    }
    return mBuffer.data() + mBufferAt++ * static_cast<std::size_t>(mChannels);
}

// Runs with mMutex held by render() or mix().
template <class Sample> void SdlMusicPlayer::mixSamples(Sample* out, std::size_t frames)
{
    auto channels = static_cast<std::size_t>(mChannels);
    // The music comes first in the mix: whatever is not written here is silence.
    std::memset(out, 0, frames * channels * sizeof(Sample));
    for (std::size_t f = 0; f < frames; ++f) {
        if (mState == State::Stopped || mState == State::Paused || !mTrack) {
            return;
        }
        const float* in = nextFrame();
        if (!in) {
            mState = State::Stopped;
            return;
        }
        // Both ramps advance once per frame, not per sample, so the channels of a frame share one
        // gain.
        float gain = mFade.next() * mVolume.next();
        for (std::size_t c = 0; c < channels; ++c) {
            // Float samples go out unclamped. For 16 bits the clamp comes before scaling, so 1.2
            // gives 32767 instead of overflowing.
            if constexpr (std::is_floating_point_v<Sample>) {
                out[f * channels + c] = in[c] * gain;
            } else {
                // A 16-bit device takes full scale as the samples' own.
                out[f * channels + c]
                    = static_cast<Sample>(std::lround(std::clamp(in[c] * gain, -1.0f, 1.0f) * 32767.0f));
            }
        }
        // Checked after every frame, so a pause or a change of track takes effect inside a buffer,
        // not at its end.
        if (mFade.gain() == 0.0f && (mState == State::Pausing || mState == State::Stopping)) {
            if (mState == State::Pausing) {
                mState = State::Paused;
            } else if (mNext) {
                // The fade is already at zero here, so the new track only needs the target raised.
                startTrack(mNext, mNextLoop);
                mFade.moveTo(1.0f);
            } else {
                mState = State::Stopped;
            }
        }
    }
}

} // namespace plat::sdl
