#pragma once

// The small synthesizer every game sound is built from. Everything here is
// deterministic: noise comes from seeded generators and no state is shared, so
// each sound can be made on its own thread and comes out the same on every build.

#include "tools/common/Random.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One sound's samples, -1..1. Mono sounds leave `right` empty.
struct Pcm {
    std::vector<float> left;
    std::vector<float> right;

    bool stereo() const { return !right.empty(); }
    std::size_t frames() const { return left.size(); }
    double seconds() const { return static_cast<double>(left.size()) / kSampleRate; }
};

inline Pcm mono(std::vector<float> samples)
{
    Pcm pcm;
    pcm.left = std::move(samples);
    return pcm;
}

std::size_t framesFor(double seconds);
double midiToHz(double note);
double dbToGain(double db);

// The noise of one sound: the tools' random numbers on the stream the sounds were made
// with, from a seed of its own.
using Random = glimtools::Random;
inline Random noise(uint64_t seed)
{
    return Random::xorshift(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull);
}

// One cycle of a tone made of harmonics 1, 2, 3, … at the given gains, looked up
// with linear interpolation: the synthesis reads tens of millions of samples and
// must stay quick even in the sanitizer build. `phase` is in cycles.
class Wavetable {
public:
    static constexpr int kSize = 4096;

    explicit Wavetable(const std::vector<double>& harmonicGains);

    float at(double phase) const
    {
        // floor() by hand: the library call is the slowest part of a lookup.
        auto whole = static_cast<double>(static_cast<long long>(phase));
        whole -= whole > phase ? 1.0 : 0.0;
        double position = (phase - whole) * kSize;
        int index = static_cast<int>(position);
        index = index < kSize ? index : kSize - 1;
        float fraction = static_cast<float>(position - index);
        const float* table = mTable.data();
        return table[index] + (table[index + 1] - table[index]) * fraction;
    }

private:
    std::vector<float> mTable;
};

inline const Wavetable kSineTable({ 1.0 });

inline float sine(double phase)
{
    return kSineTable.at(phase);
}

// Cytomic's trapezoidal state-variable filter: stays stable while its cutoff moves
// every sample, which the sweeps and whooshes rely on.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out process(float in, double cutoffHz, double q);
    float lowpass(float in, double cutoffHz, double q = 0.707) { return process(in, cutoffHz, q).low; }
    float bandpass(float in, double cutoffHz, double q) { return process(in, cutoffHz, q).band; }
    float highpass(float in, double cutoffHz, double q = 0.707) { return process(in, cutoffHz, q).high; }

private:
    double mIc1 = 0.0;
    double mIc2 = 0.0;
    // The coefficients of the last cutoff, kept because most calls repeat it.
    double mCutoff = -1.0;
    double mQ = -1.0;
    double mA1 = 0.0;
    double mA2 = 0.0;
    double mA3 = 0.0;
    double mK = 0.0;
};

// A Schroeder-Moorer room (eight combs, four allpasses per side), the cavern's echo.
class Reverb {
public:
    Reverb(double roomSize, double damping);
    void process(float in, float& outLeft, float& outRight);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> buffer;
        std::size_t index = 0;
    };
    static float runComb(Comb& comb, float in, float feedback, float damping);
    static float runAllpass(Allpass& allpass, float in);

    std::vector<Comb> mCombs[2];
    std::vector<Allpass> mAllpasses[2];
    float mFeedback;
    float mDamping;
};

// Quick attack, exponential ring: the envelope of anything struck.
inline double strike(double t, double attack, double decay)
{
    if (t < 0.0) {
        return 0.0;
    }
    double rise = t < attack ? t / attack : 1.0;
    return rise * std::exp(-t / decay);
}

// The same exponential fall, one sample at a time by multiplication: far cheaper
// than an exp() per sample in the long bell tails.
class Decay {
public:
    explicit Decay(double seconds)
        : mFactor(std::exp(-1.0 / (seconds * kSampleRate)))
    {
    }
    double next()
    {
        double value = mLevel;
        mLevel *= mFactor;
        return value;
    }

private:
    double mLevel = 1.0;
    double mFactor;
};

// Rises over `attack`, holds, falls to zero over `release` at the end of `length`;
// S-shaped edges, flat at both ends, so nothing clicks.
inline double swell(double t, double length, double attack, double release)
{
    if (t < 0.0 || t > length) {
        return 0.0;
    }
    if (t >= attack && length - t >= release) {
        return 1.0;
    }
    auto edge = [](double x) {
        x = x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x);
        return x * x * (3.0 - 2.0 * x);
    };
    double rise = attack > 0.0 ? edge(t / attack) : 1.0;
    double fall = release > 0.0 ? edge((length - t) / release) : 1.0;
    return rise * fall;
}

// Adds `voice(t)` over `length` seconds from `start` into `out`, t measured from the
// start. With `wrap` the samples past the end continue at the head, which is how a
// note that rings over a loop's seam lands in the next pass of the loop. A template,
// so that the voice is inlined into the loop that runs it for every sample.
template <class Voice>
void addVoice(std::vector<float>& out, double start, double length, Voice&& voice, bool wrap = false)
{
    if (out.empty()) {
        return;
    }
    auto first = static_cast<long long>(std::ceil(start * kSampleRate));
    auto count = static_cast<long long>(length * kSampleRate);
    auto size = static_cast<long long>(out.size());
    for (long long i = 0; i < count; ++i) {
        long long at = first + i;
        if (wrap) {
            at = ((at % size) + size) % size;
        } else if (at >= size) {
            break;
        }
        if (at < 0) {
            continue;
        }
        double t = static_cast<double>(first + i) / kSampleRate - start;
        out[static_cast<std::size_t>(at)] += static_cast<float>(voice(t));
    }
}

// A struck FM tone: a bell, a chime, a tine. The modulation index decays faster
// than the note, so the bright strike mellows into a pure ring.
struct FmBell {
    double hz = 440.0;
    double ratio = 3.5; // modulator / carrier; non-integer ratios ring like metal
    double index = 2.0; // modulation depth at the strike
    double indexDecay = 0.15; // seconds
    double decay = 0.8; // seconds
    double attack = 0.002;
    double gain = 1.0;
};
void addBell(std::vector<float>& out, double start, const FmBell& bell, bool wrap = false);

// A pitch falling (or rising) exponentially from `fromHz` to `toHz` with time
// constant `glide`, under a struck envelope: kicks, pops, thwips and bloops.
struct Sweep {
    double fromHz = 800.0;
    double toHz = 200.0;
    double glide = 0.03;
    double decay = 0.1;
    double attack = 0.001;
    double gain = 1.0;
    double length = 0.3;
};
void addSweep(std::vector<float>& out, double start, const Sweep& sweep, bool wrap = false);

// Adds `shape(t, white)` over `length` seconds, `white` a fresh noise sample in
// -1..1 each time: the shape filters and envelopes it (hiss, crunch, rumble).
template <class Shape>
void addNoise(
    std::vector<float>& out, double start, double length, Random& random, Shape&& shape, bool wrap = false)
{
    addVoice(
        out, start, length, [&](double t) { return shape(t, static_cast<float>(random.bipolar())); }, wrap);
}

// Scatters `count` tiny struck sines between `start` and `start + spread`, each at a
// random pitch in lowHz..highHz: glints of light with a long decay, crackle with a
// short one.
struct Glints {
    double start = 0.0;
    double spread = 0.5;
    int count = 10;
    double lowHz = 3000.0;
    double highHz = 8000.0;
    double decay = 0.03;
    double gain = 0.2;
};
void addGlints(std::vector<float>& out, Random& random, const Glints& glints, bool wrap = false);

// Scatters `count` clicks too short to have a pitch between `start` and
// `start + spread`: each a burst of noise a few milliseconds long, coloured around
// a random centre in lowHz..highHz. Shards, sparks, debris, frost.
void addCrackle(std::vector<float>& out, Random& random, double start, double spread, int count, double lowHz,
    double highHz, double gain, bool wrap = false);

// Raised-cosine fades at both ends so a one-shot starts and stops without a click.
void fadeEdges(std::vector<float>& samples, double fadeInSeconds, double fadeOutSeconds);

// Rounds the crests of a dense, noisy sound: scaled to full scale, then through a
// tanh curve `drive` steep, so it can be made louder without its peaks. Harsh on a
// tone, kind to a crack or a crackle.
void saturate(std::vector<float>& samples, double drive);

// Multiplies every sample by `gain`.
void scale(Pcm& pcm, double gain);

// Holds every sample at or under `ceiling` (linear) with a smooth gain that
// leans in over a few milliseconds before a peak and lets go over ~20 ms after
// it: the transient is tamed, not clipped. A loop is treated as endless.
void limitPeaks(Pcm& pcm, double ceiling, bool loop);

// Loudest sample and root-mean-square level over both channels, in dBFS.
double peakDb(const Pcm& pcm);
double rmsDb(const Pcm& pcm);

} // namespace soundgen
