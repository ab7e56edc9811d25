#pragma once

// The game's sound files decoded through SDL_mixer, opened the way the game's
// audio backend opens the device (44.1 kHz, stereo, float samples).

#include "Dsp.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

struct DecodedSound {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved

    std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double seconds() const { return rate ? static_cast<double>(frames()) / rate : 0.0; }
    float at(std::size_t frame, int channel) const { return samples[frame * channels + channel]; }
    // As the sound tool's measuring takes it: one buffer a speaker.
    soundgen::Pcm pcm() const;
};

// Opens the mixer for the life of the object.
class SoundDecoder {
public:
    SoundDecoder();
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    bool open() const { return mOpen; }
    static std::filesystem::path soundsFolder();
    // Loads through Mix_LoadWAV, the way the game preloads its effects; an empty
    // sound (and a test failure) when it cannot.
    DecodedSound decode(const std::string& name) const;

private:
    bool mOpen = false;
};
