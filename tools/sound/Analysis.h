#pragma once

// Measuring a sound the way a player hears it: loudness after the ear's
// K-weighting in 400 ms blocks (the broadcast loudness recommendation, written
// here), peaks between the samples, how fast it starts, where its energy sits.
// A mono sound is measured as the game plays it, on both speakers at once.

#include "Dsp.h"

#include <array>
#include <vector>

namespace soundgen {

// Below any level a sound reaches; what silence measures as.
inline constexpr double kSilentLufs = -120.0;

struct SoundFigures {
    double seconds = 0.0;
    double peakDb = -200.0; // loudest sample, dBFS
    double truePeakDb = -200.0; // loudest point between the samples, dBTP
    double integratedLufs = kSilentLufs; // gated over the whole sound
    double loudest400msLufs = kSilentLufs; // the loudest 400 ms window
    // The same two through a 500 Hz high-pass: what a phone's small speaker keeps.
    double highpassIntegratedLufs = kSilentLufs;
    double highpassLoudest400msLufs = kSilentLufs;
    double onsetMs = 0.0; // until the sound first comes within 20 dB of its loudest millisecond
    double centroidHz = 0.0; // the spectrum's centre of power
    double shareBelow200Hz = 0.0; // fractions of the power
    double shareAbove2kHz = 0.0;
    double shareAbove8kHz = 0.0;
    // For a loop: the step from its last sample to its first, and the largest step
    // within 10 ms on either side of the seam, for scale.
    double seamStep = 0.0;
    double stepsNearSeam = 0.0;
    // How loud its loud passages are: the 90th percentile of its 400 ms loudness
    // (silent blocks left out), also through the high-pass; and its loudness range,
    // the spread of its 3 s loudness from the 10th to the 95th percentile, LU.
    double loud400msLufs = kSilentLufs;
    double highpassLoud400msLufs = kSilentLufs;
    double loudnessRangeLu = 0.0;
    // Shares of the power in the bands that give an impact its body, its crack, and
    // the rumble under both.
    double shareBelow80Hz = 0.0;
    double share80To300Hz = 0.0;
    double share1To4kHz = 0.0;
    // The tonal power by pitch class, C first, summing to 1 (all 0 for silence).
    std::array<double, 12> pitchClasses {};
    // A struck sound's shape: how long its part above 4 kHz first stays within 20 dB
    // of its own loudest millisecond (the click of the strike), and how long after
    // the loudest millisecond the whole sound needs to fall 40 dB (its ring), ms.
    double transientMs = 0.0;
    double ringMs = 0.0;
    // How far the spectrum's centre moves over the sound's loud part (within 20 dB
    // of its loudest 46 ms), in octaves: a sweeping band moves, a steady one not.
    double centroidSweepOctaves = 0.0;

    // The level a sound is set by: its loudest 400 ms for a one-shot, the whole
    // for a loop, which plays on and on.
    double level(bool loop) const { return loop ? integratedLufs : loudest400msLufs; }
    double highpassLevel(bool loop) const { return loop ? highpassIntegratedLufs : highpassLoudest400msLufs; }
};

// A loop is measured as it plays, round and round: windows and filters run over
// the seam into its head.
SoundFigures measureSound(const Pcm& pcm, bool loop);

// Just the level a sound is set by (see SoundFigures::level), cheaper than all figures.
double soundLevel(const Pcm& pcm, bool loop);

// Loudness of a power curve (K-weighted, summed over the speakers, one value a
// frame), by the recommendation's gating. Exposed for the tests.
double integratedLoudness(const std::vector<double>& power, bool loop);
double loudestWindow(const std::vector<double>& power, double seconds, bool loop);

// The K-weighted power per frame, optionally through the 500 Hz high-pass first.
std::vector<double> weightedPower(const Pcm& pcm, bool loop, bool highpass500);

// The loudest point between the samples, by 4× oversampling, as a linear level.
double truePeak(const std::vector<float>& samples, bool loop);

// The loudness of every 400 ms block, 100 ms apart (a loop's blocks run over its
// seam), and of every 3 s block, LUFS.
std::vector<double> blockLoudness(const std::vector<double>& power, double seconds, bool loop);
// The value `fraction` of the way up the sorted values (0.9 for the 90th percentile),
// interpolated between neighbours; silence for none.
double percentile(std::vector<double> values, double fraction);
// The spread of the 3 s loudness, the 10th to the 95th percentile, LU, after the
// gates: silence (under -70 LUFS) and anything 20 LU under the whole.
double loudnessRange(const std::vector<double>& power, bool loop);

// How well two pitch-class profiles agree: their correlation, 1 for the same shape,
// about 0 for unrelated ones, negative where one dwells on what the other avoids.
double pitchClassMatch(const std::array<double, 12>& a, const std::array<double, 12>& b);

} // namespace soundgen
