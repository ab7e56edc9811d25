/*
 * Plays effects on SDL_mixer channels and lays the music over them in a post-mix hook. The public
 * calls start and stop channels and set their ramps; fadeChannel and masterMix then run inside the
 * mixer's audio callback, first on single channels, then on their sum. Loaded chunks are cached by
 * path in mChunks, and mEffects ties an id to its channel and chunk until the effect is stopped or
 * unloaded or its channel is reused. Without a device mOpen stays false, no chunk is loaded, and
 * only a few flags and the volume are kept.
 */
#include "platform/backend/sdl/SdlAudioBackend.h"

#include "platform/backend/sdl/SdlMusicPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/MasterBus.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace plat::sdl {

namespace {
// A stopped effect fades out, then its channel is halted this much later, when
// the fade is surely over (the mixer halts only between its buffers).
constexpr int kHaltAfterMs = GainRamp::kFadeMs + 70;

int toMixVolume(float volume)
{
    // 1.0 gives MIX_MAX_VOLUME, which is 128, and 0.5 gives 64; input outside 0 to 1 is clamped,
    // so 1.7 also gives 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

SdlAudioBackend::SdlAudioBackend()
{
    // Audio already running belongs to someone else: the destructor shuts the subsystem down only
    // if it was started here.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log(Priority::Warn, "Audio: no sound device (%s); the game plays silently", SDL_GetError());
            return;
        }
        mStartedAudio = true;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        log(Priority::Warn, "Audio: no sound device (%s); the game plays silently", Mix_GetError());
        return;
    }
    Mix_AllocateChannels(kChannels);
    mOpen = true;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may differ from what was asked for, and fadeChannel must know the real sample
    // type and channel count to step through a buffer.
    Mix_QuerySpec(&rate, &format, &channels);
    for (ChannelFade& fade : mFades) {
        fade.floatSamples = format == AUDIO_F32SYS;
        fade.channels = channels;
    }
    mMusicPlayer = std::make_unique<SdlMusicPlayer>();
    if (format == AUDIO_F32SYS) {
        mMaster = std::make_unique<MasterBus>(channels, rate);
        mMusicBuffer.resize(4096 * static_cast<std::size_t>(channels));
        // From here on the sound thread may call masterMix, which uses the player, the bus and the
        // buffer, so all three are made first. It reads the stream as floats, hence the format
        // check.
        Mix_SetPostMix(&SdlAudioBackend::masterMix, this);
    }
}

void SdlAudioBackend::fadeChannel(int, void* stream, int length, void* data)
{
    auto* fade = static_cast<ChannelFade*>(data);
    // A ramp resting at full gain would change nothing. One resting at zero must go on, to keep
    // the channel silent until it is halted.
    if (fade->ramp.settled() && fade->ramp.gain() == 1.0f) {
        return;
    }
    auto channels = static_cast<std::size_t>(fade->channels);
    auto bytes = static_cast<std::size_t>(length);
    if (fade->floatSamples) {
        auto* samples = static_cast<float*>(stream);
        for (std::size_t f = 0; f < bytes / sizeof(float) / channels; ++f) {
            // One gain per frame, shared by its channels: 8192 bytes of stereo floats make 1024
            // frames, so the ramp advances 1024 steps.
            float gain = fade->ramp.next();
            for (std::size_t c = 0; c < channels; ++c) {
                samples[f * channels + c] *= gain;
            }
        }
    } else {
        auto* samples = static_cast<int16_t*>(stream);
        for (std::size_t f = 0; f < bytes / sizeof(int16_t) / channels; ++f) {
            float gain = fade->ramp.next();
            for (std::size_t c = 0; c < channels; ++c) {
                samples[f * channels + c] = static_cast<int16_t>(samples[f * channels + c] * gain);
            }
        }
    }
}

void SdlAudioBackend::masterMix(void* backend, uint8_t* stream, int length)
{
    // The mixer has summed the effects into `stream`; the music joins them here.
    auto* self = static_cast<SdlAudioBackend*>(backend);
    auto channels = static_cast<std::size_t>(self->mFades[0].channels);
    std::size_t frames = static_cast<std::size_t>(length) / sizeof(float) / channels;
    if (self->mMusicBuffer.size() < frames * channels) {
        self->mMusicBuffer.resize(frames * channels);
    }
    self->mMusicPlayer->render(self->mMusicBuffer.data(), frames);
    self->mMaster->process(reinterpret_cast<float*>(stream), self->mMusicBuffer.data(), frames);
}

void SdlAudioBackend::fadeOut(int channel)
{
    mFades[static_cast<std::size_t>(channel)].ramp.moveTo(0.0f);
    // At 44100 Hz a buffer of 1024 frames lasts about 23 ms, so the 70 ms margin spans roughly
    // three of them.
    Mix_ExpireChannel(channel, kHaltAfterMs);
}

SdlAudioBackend::~SdlAudioBackend()
{
    if (mOpen) {
        // Channels are halted before their chunks are freed, and the hook is removed before the
        // player it renders from is destroyed.
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
        mMusicPlayer.reset();
        for (auto& [path, c] : mChunks) {
            Mix_FreeChunk(c);
        }
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (mStartedAudio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& path)
{
    auto it = mChunks.find(path);
    if (it != mChunks.end()) {
        return it->second;
    }
    // The mixer converts to the device's format while loading, which effectSeconds counts on. A
    // failed load is not cached, so the next call tries again.
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) {
        log(Priority::Error, "Audio: cannot load effect %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    mChunks[path] = loaded;
    return loaded;
}

void SdlAudioBackend::preloadMusic(const std::string& path)
{
    if (mOpen) {
        mMusicPlayer->load(path);
    }
}

void SdlAudioBackend::playMusic(const std::string& path, bool loop)
{
    mMusicPaused = false;
    // Set even with a device, but read only without one: music then counts as playing from here
    // until stopMusic, except while paused.
    mSilentMusic = true;
    if (mOpen) {
        mMusicPlayer->play(path, loop);
    }
}

void SdlAudioBackend::stopMusic()
{
    mSilentMusic = false;
    mMusicPaused = false;
    if (mOpen) {
        mMusicPlayer->stop();
    }
}

void SdlAudioBackend::pauseMusic()
{
    mMusicPaused = true;
    if (mOpen) {
        mMusicPlayer->pause();
    }
}

void SdlAudioBackend::resumeMusic()
{
    mMusicPaused = false;
    if (mOpen) {
        mMusicPlayer->resume();
    }
}

bool SdlAudioBackend::isMusicPlaying() const
{
    if (!mOpen) {
        return mSilentMusic && !mMusicPaused;
    }
    return mMusicPlayer->isPlaying();
}

void SdlAudioBackend::setMusicVolume(float volume)
{
    if (mOpen) {
        mMusicPlayer->setVolume(volume);
    }
}

void SdlAudioBackend::preloadEffect(const std::string& path)
{
    if (mOpen) {
        chunk(path);
    }
}

void SdlAudioBackend::unloadEffect(const std::string& path)
{
    auto it = mChunks.find(path);
    if (it == mChunks.end()) {
        return;
    }
    // A chunk must not be freed while a channel still plays it.
    for (auto e = mEffects.begin(); e != mEffects.end();) {
        if (e->second.second == it->second) {
            Mix_HaltChannel(e->second.first);
            e = mEffects.erase(e);
        } else {
            ++e;
        }
    }
    // A stopped effect has left mEffects while its channel may still be fading out, so the
    // channels themselves are checked as well.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_GetChunk(channel) == it->second) {
            Mix_HaltChannel(channel);
        }
    }
    Mix_FreeChunk(it->second);
    mChunks.erase(it);
}

void SdlAudioBackend::playEffect(unsigned id, const std::string& path, bool loop)
{
    if (!mOpen) {
        return;
    }
    Mix_Chunk* c = chunk(path);
    if (!c) {
        return;
    }
    int channel = 0;
    while (channel < kChannels && Mix_Playing(channel)) {
        ++channel;
    }
    if (channel == kChannels) {
        // Every channel busy: the newest sound is the one dropped.
        return;
    }
    // The fade is in place before the channel starts: a loop rises from silence,
    // a one-shot (which has its own sharp attack) starts at full gain.
    ChannelFade& fade = mFades[static_cast<std::size_t>(channel)];
    // Two copies of fadeChannel on one channel would advance the same ramp twice per frame and
    // apply it twice.
    Mix_UnregisterAllEffects(channel);
    fade.ramp.jumpTo(loop ? 0.0f : 1.0f);
    fade.ramp.moveTo(1.0f);
    Mix_RegisterEffect(channel, &SdlAudioBackend::fadeChannel, nullptr, &fade);
    Mix_Volume(channel, mEffectsVolume);
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) {
        return;
    }
    // A channel reused by a new sound no longer belongs to an older id.
    for (auto e = mEffects.begin(); e != mEffects.end();) {
        e = e->second.first == channel ? mEffects.erase(e) : std::next(e);
    }
    mEffects[id] = { channel, c };
}

double SdlAudioBackend::effectSeconds(const std::string& path)
{
    Mix_Chunk* c = mOpen ? chunk(path) : nullptr;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!c || Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0 || channels <= 0) {
        return 0.0;
    }
    // For example, 352800 bytes of stereo floats at 44100 Hz: 8 bytes a frame, so 44100 frames, or
    // 1 second.
    auto bytesPerFrame = static_cast<double>(channels * (SDL_AUDIO_BITSIZE(format) / 8));
    return static_cast<double>(c->alen) / bytesPerFrame / rate;
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) const
{
    auto it = mEffects.find(id);
    // A one-shot that ran to its end leaves its entry in mEffects, so finding the id is not
    // enough: the channel must still be playing the recorded chunk.
    return mOpen && it != mEffects.end() && Mix_Playing(it->second.first)
        && Mix_GetChunk(it->second.first) == it->second.second;
}

void SdlAudioBackend::stopEffect(unsigned id)
{
    if (isEffectPlaying(id)) {
        fadeOut(mEffects[id].first);
    }
    // The id is forgotten at once, so isEffectPlaying turns false while the channel is still
    // fading out.
    mEffects.erase(id);
}

void SdlAudioBackend::stopAllEffects()
{
    if (mOpen) {
        for (int channel = 0; channel < kChannels; ++channel) {
            if (Mix_Playing(channel)) {
                fadeOut(channel);
            }
        }
    }
    mEffects.clear();
}

void SdlAudioBackend::setEffectsVolume(float volume)
{
    mEffectsVolume = toMixVolume(volume);
    if (mOpen) {
        Mix_Volume(-1, mEffectsVolume);
    }
}

} // namespace plat::sdl
