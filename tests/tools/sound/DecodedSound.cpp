/*
 * Turns sound files into float samples that tests can measure. A SoundDecoder must open the mixer
 * first, because loading converts each file to the opened device's format; decode then copies the
 * samples out, and pcm splits them by speaker. Problems are recorded as test failures rather than
 * thrown.
 */
#include "DecodedSound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

soundgen::Pcm DecodedSound::pcm() const
{
    soundgen::Pcm out;
    out.left.resize(frames());
    // A mono sound leaves the right side empty instead of copying the left.
    out.right.resize(channels > 1 ? frames() : 0);
    for (std::size_t i = 0; i < frames(); ++i) {
        out.left[i] = at(i, 0);
        if (channels > 1) {
            out.right[i] = at(i, 1);
        }
    }
    return out;
}

SoundDecoder::SoundDecoder()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ADD_FAILURE() << SDL_GetError();
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        ADD_FAILURE() << Mix_GetError();
        return;
    }
    mOpen = true;
}

SoundDecoder::~SoundDecoder()
{
    if (mOpen) {
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::filesystem::path SoundDecoder::soundsFolder()
{
    const char* resources = std::getenv("GLIMMORA_RESOURCES");
    return std::filesystem::path(resources ? resources : "Resources") / "sounds";
}

DecodedSound SoundDecoder::decode(const std::string& name) const
{
    DecodedSound out;
    Mix_Chunk* chunk = Mix_LoadWAV((soundsFolder() / name).string().c_str());
    if (!chunk) {
        ADD_FAILURE() << name << ": " << Mix_GetError();
        return out;
    }
    Uint16 format = 0;
    // These are the device's figures, which the loaded chunk now shares, not the file's own.
    Mix_QuerySpec(&out.rate, &format, &out.channels);
    EXPECT_EQ(format, AUDIO_F32SYS);
    const auto* samples = reinterpret_cast<const float*>(chunk->abuf);
    out.samples.assign(samples, samples + chunk->alen / sizeof(float));
    Mix_FreeChunk(chunk);
    return out;
}
