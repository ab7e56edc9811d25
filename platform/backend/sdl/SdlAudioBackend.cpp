#include "platform/backend/sdl/SdlAudioBackend.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace plat::sdl {

namespace {
constexpr int kChannels = 32;

int toMixVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

SdlAudioBackend::SdlAudioBackend()
{
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log(Priority::Warn, "Audio: no sound device (%s); the game plays silently", SDL_GetError());
            return;
        }
        mStartedAudio = true;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log(Priority::Warn, "Audio: no sound device (%s); the game plays silently", Mix_GetError());
        return;
    }
    Mix_AllocateChannels(kChannels);
    mOpen = true;
}

SdlAudioBackend::~SdlAudioBackend()
{
    if (mOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, m] : mMusic) {
            Mix_FreeMusic(m);
        }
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

_Mix_Music* SdlAudioBackend::music(const std::string& path)
{
    auto it = mMusic.find(path);
    if (it != mMusic.end()) {
        return it->second;
    }
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
    if (!loaded) {
        log(Priority::Error, "Audio: cannot load music %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    mMusic[path] = loaded;
    return loaded;
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& path)
{
    auto it = mChunks.find(path);
    if (it != mChunks.end()) {
        return it->second;
    }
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
        music(path);
    }
}

void SdlAudioBackend::playMusic(const std::string& path, bool loop)
{
    mMusicPath = path;
    mMusicPaused = false;
    mSilentMusic = true;
    if (!mOpen) {
        return;
    }
    if (Mix_Music* m = music(path)) {
        Mix_PlayMusic(m, loop ? -1 : 1);
    }
}

void SdlAudioBackend::stopMusic()
{
    mSilentMusic = false;
    mMusicPaused = false;
    if (mOpen) {
        Mix_HaltMusic();
    }
}

void SdlAudioBackend::pauseMusic()
{
    mMusicPaused = true;
    if (mOpen) {
        Mix_PauseMusic();
    }
}

void SdlAudioBackend::resumeMusic()
{
    mMusicPaused = false;
    if (mOpen) {
        Mix_ResumeMusic();
    }
}

bool SdlAudioBackend::isMusicPlaying() const
{
    if (!mOpen) {
        return mSilentMusic && !mMusicPaused;
    }
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudioBackend::setMusicVolume(float volume)
{
    if (mOpen) {
        Mix_VolumeMusic(toMixVolume(volume));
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
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: the newest sound is the one dropped.
        return;
    }
    Mix_Volume(channel, mEffectsVolume);
    // A channel reused by a new sound no longer belongs to an older id.
    for (auto e = mEffects.begin(); e != mEffects.end();) {
        e = e->second.first == channel ? mEffects.erase(e) : std::next(e);
    }
    mEffects[id] = { channel, c };
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) const
{
    auto it = mEffects.find(id);
    return mOpen && it != mEffects.end() && Mix_Playing(it->second.first)
        && Mix_GetChunk(it->second.first) == it->second.second;
}

void SdlAudioBackend::stopEffect(unsigned id)
{
    if (isEffectPlaying(id)) {
        Mix_HaltChannel(mEffects[id].first);
    }
    mEffects.erase(id);
}

void SdlAudioBackend::stopAllEffects()
{
    if (mOpen) {
        Mix_HaltChannel(-1);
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
