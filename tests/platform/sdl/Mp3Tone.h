#pragma once

// A sine tone of whole cycles a second (so it loops without a seam of its own),
// encoded by the sound tool's MP3 encoder with its Info tag, written to `path`.

#include "Mp3Encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

inline soundgen::Pcm sineTone(double hz, double amplitude, double seconds, bool stereo)
{
    auto frames = static_cast<std::size_t>(std::lround(seconds * soundgen::kSampleRate));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = static_cast<float>(
            amplitude * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / soundgen::kSampleRate));
    }
    soundgen::Pcm pcm;
    pcm.left = samples;
    if (stereo) {
        pcm.right = samples;
    }
    return pcm;
}

inline void writeMp3(const soundgen::Pcm& pcm, int kbps, const std::string& path)
{
    std::vector<uint8_t> mp3;
    std::string error;
    ASSERT_TRUE(soundgen::encodeMp3(pcm, kbps, mp3, error)) << error;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
    ASSERT_TRUE(out.good()) << path;
}
