// The sound tool's meter against the reference figures of the loudness
// recommendation and of plain signal theory: if the meter is off, every level the
// tool sets is off with it.
#include "Analysis.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using soundgen::kSampleRate;
using soundgen::Pcm;

Pcm tone(double hz, double amplitude, double seconds, double phase = 0.0)
{
    Pcm pcm;
    for (std::size_t i = 0; i < soundgen::framesFor(seconds); ++i) {
        pcm.left.push_back(
            static_cast<float>(amplitude * std::sin(soundgen::kTwoPi * hz * i / kSampleRate + phase)));
    }
    return pcm;
}

TEST(SoundAnalysisTest, ReferenceToneMeasuresAsTheRecommendationSays)
{
    // A 997 Hz sine at -20 dBFS on one of two speakers is -23.01 LUFS; played as
    // mono on both it is 3 LU louder.
    Pcm oneSide = tone(997.0, 0.1, 5.0);
    oneSide.right.assign(oneSide.left.size(), 0.0f);
    soundgen::SoundFigures figures = soundgen::measureSound(oneSide, false);
    EXPECT_NEAR(figures.integratedLufs, -23.01, 0.05);
    EXPECT_NEAR(figures.loudest400msLufs, -23.01, 0.05);
    EXPECT_NEAR(soundgen::measureSound(tone(997.0, 0.1, 5.0), false).integratedLufs, -20.0, 0.05);
    // Above 500 Hz the phone's high-pass takes little; at 100 Hz nearly all.
    EXPECT_NEAR(figures.highpassIntegratedLufs, figures.integratedLufs, 1.0);
    soundgen::SoundFigures bass = soundgen::measureSound(tone(100.0, 0.1, 5.0), false);
    EXPECT_LT(bass.highpassIntegratedLufs, bass.integratedLufs - 40.0);
    EXPECT_NEAR(figures.centroidHz, 997.0, 30.0);
    EXPECT_LT(figures.onsetMs, 0.1);
}

TEST(SoundAnalysisTest, GatingAndTruePeakAndLoops)
{
    // Two seconds of tone and then eight far quieter: the quiet stretch falls
    // under the relative gate, so the whole measures as the tone (less a third of
    // a dB for the blocks that straddle the change), not as the average.
    Pcm fading = tone(997.0, 0.1, 10.0);
    for (std::size_t i = 2 * kSampleRate; i < fading.left.size(); ++i) {
        fading.left[i] *= 0.01f;
    }
    EXPECT_NEAR(soundgen::measureSound(fading, false).integratedLufs, -20.34, 0.1);
    // A quarter of the sample rate, struck half-way between two samples: every
    // sample sits 3 dB under the wave's crest, which only the true peak finds.
    Pcm between = tone(kSampleRate / 4.0, 0.5, 0.5, std::numbers::pi / 4.0);
    soundgen::SoundFigures figures = soundgen::measureSound(between, false);
    EXPECT_NEAR(figures.peakDb, 20.0 * std::log10(0.5) - 3.01, 0.05);
    EXPECT_NEAR(figures.truePeakDb, 20.0 * std::log10(0.5), 0.2);
    // A loop of whole cycles is seamless, and round its seam its loudness is as
    // even as anywhere.
    Pcm loop = tone(100.0, 0.1, 1.0);
    soundgen::SoundFigures looped = soundgen::measureSound(loop, true);
    EXPECT_LT(looped.seamStep, looped.stepsNearSeam * 1.01);
    EXPECT_NEAR(looped.integratedLufs, looped.loudest400msLufs, 0.05);
}

} // namespace

namespace {

Pcm chord(std::initializer_list<double> notes, double seconds)
{
    Pcm pcm;
    pcm.left.assign(soundgen::framesFor(seconds), 0.0f);
    for (double note : notes) {
        double hz = soundgen::midiToHz(note);
        for (std::size_t i = 0; i < pcm.left.size(); ++i) {
            pcm.left[i] += static_cast<float>(0.1 * std::sin(soundgen::kTwoPi * hz * i / kSampleRate));
        }
    }
    return pcm;
}

} // namespace

TEST(SoundAnalysisTest, RangeBandsPitchesAndTheShapeOfAStrike)
{
    // Twenty seconds at one level and twenty 10 dB under it: a range of 10 LU.
    Pcm steps = tone(997.0, 0.1, 40.0);
    for (std::size_t i = 20 * kSampleRate; i < steps.left.size(); ++i) {
        steps.left[i] *= static_cast<float>(std::pow(10.0, -0.5));
    }
    EXPECT_NEAR(soundgen::measureSound(steps, false).loudnessRangeLu, 10.0, 0.5);
    EXPECT_NEAR(soundgen::percentile({ 5.0, 1.0, 3.0, 2.0, 4.0 }, 0.9), 4.6, 1e-9);

    // Where the power lies: a 150 Hz hum is all body, a 2 kHz whistle all crack.
    soundgen::SoundFigures hum = soundgen::measureSound(tone(150.0, 0.1, 1.0), false);
    EXPECT_GT(hum.share80To300Hz, 0.99);
    EXPECT_GT(soundgen::measureSound(tone(2000.0, 0.1, 1.0), false).share1To4kHz, 0.99);

    // A D major chord matches the D major scale's chords and clashes with C major's.
    soundgen::SoundFigures dMajor = soundgen::measureSound(chord({ 62, 66, 69 }, 1.0), false);
    EXPECT_NEAR(dMajor.pitchClasses[2] + dMajor.pitchClasses[6] + dMajor.pitchClasses[9], 1.0, 0.05);
    auto match = [&](std::initializer_list<double> notes) {
        return soundgen::pitchClassMatch(
            dMajor.pitchClasses, soundgen::measureSound(chord(notes, 1.0), false).pitchClasses);
    };
    EXPECT_GT(match({ 69, 73, 76 }), 0.1) << "A major shares its A";
    EXPECT_GT(match({ 74, 78, 81 }), 0.99) << "the same chord an octave up";
    EXPECT_LT(match({ 60, 64, 67 }), -0.2) << "C major";

    // A 5 kHz ping falling with a 10 ms time constant is 20 dB down after 23 ms
    // and 40 dB down after 46 ms.
    Pcm ping = tone(5000.0, 0.8, 0.2);
    for (std::size_t i = 0; i < ping.left.size(); ++i) {
        ping.left[i] *= static_cast<float>(std::exp(-static_cast<double>(i) / kSampleRate / 0.01));
    }
    soundgen::SoundFigures strike = soundgen::measureSound(ping, false);
    EXPECT_NEAR(strike.transientMs, 23.0, 2.0);
    EXPECT_NEAR(strike.ringMs, 46.0, 2.0);
}
