// The one-shot effects. Everything in the cavern is glass, gems and light, so most
// effects are built from struck bells and glints over a little filtered noise.
#include "SoundBook.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace soundgen {

namespace {

using Samples = std::vector<float>;

Samples silence(double seconds)
{
    return Samples(framesFor(seconds), 0.0f);
}

// A short band of noise whose centre glides from `fromHz` to `toHz`: whooshes,
// sprays and the crunch of breaking gems.
struct NoiseSweep {
    double start = 0.0;
    double length = 0.2;
    double fromHz = 4000.0;
    double toHz = 800.0;
    double glide = 0.05;
    double q = 1.0;
    double attack = 0.001;
    double decay = 0.05;
    double gain = 0.5;
};

void addNoiseSweep(Samples& out, Random& random, const NoiseSweep& sweep)
{
    Svf filter;
    addNoise(out, sweep.start, sweep.length, random, [&](double t, float white) {
        double hz = sweep.toHz + (sweep.fromHz - sweep.toHz) * std::exp(-t / sweep.glide);
        double tail = swell(t, sweep.length, 0.0, std::min(0.02, sweep.length * 0.5));
        return static_cast<float>(
            filter.bandpass(white, hz, sweep.q) * strike(t, sweep.attack, sweep.decay) * tail * sweep.gain);
    });
}

// Glints of light off the gems: the sparkle on top of most rewards.
void addSparkle(Samples& out, Random& random, double start, double spread, int count, double gain)
{
    addGlints(out, random,
        { .start = start,
            .spread = spread,
            .count = count,
            .lowHz = 3500,
            .highHz = 9000,
            .decay = 0.04,
            .gain = gain });
}

// The tick every button makes, also the front of the ball swap.
void addClick(Samples& out, Random& random, double start, double gain)
{
    addSweep(out, start,
        { .fromHz = 2400,
            .toHz = 1100,
            .glide = 0.006,
            .decay = 0.022,
            .gain = 0.6 * gain,
            .length = 0.045 });
    addSweep(out, start,
        { .fromHz = 900, .toHz = 620, .glide = 0.01, .decay = 0.018, .gain = 0.35 * gain, .length = 0.045 });
    addNoiseSweep(out, random,
        { .start = start,
            .length = 0.02,
            .fromHz = 7000,
            .toHz = 4000,
            .glide = 0.005,
            .q = 0.8,
            .decay = 0.003,
            .gain = 0.5 * gain });
}

// A struck solid: partials at `ratios` of `hz`, each with its own level and
// ring. Metal and glass ring at ratios that are not whole numbers, and their
// high partials die first.
struct Partial {
    double ratio;
    double gain;
    double decay;
};

void addPartials(Samples& out, double start, double hz, std::initializer_list<Partial> partials, double gain)
{
    for (const Partial& partial : partials) {
        double partialHz = hz * partial.ratio;
        if (partialHz > kSampleRate * 0.45) {
            continue;
        }
        double phase = 0.0;
        double step = partialHz / kSampleRate;
        Decay level(partial.decay);
        addVoice(out, start, partial.decay * 7.0, [&](double t) {
            phase += step;
            double rise = t < 0.0005 ? t / 0.0005 : 1.0;
            return static_cast<float>(sine(phase) * rise * level.next() * partial.gain * gain);
        });
    }
}

// The tick of a hard thing meeting another: a few milliseconds of bright noise.
void addTransient(Samples& out, Random& random, double start, double hz, double gain)
{
    addNoiseSweep(out, random,
        { .start = start,
            .length = 0.012,
            .fromHz = hz * 1.6,
            .toHz = hz,
            .glide = 0.003,
            .q = 0.9,
            .attack = 0.0002,
            .decay = 0.0025,
            .gain = gain });
}

// The body of an impact where a small speaker still plays it: a knock falling
// through the middle of the range and a burst of noise around `hz`.
void addKnock(Samples& out, Random& random, double start, double hz, double decay, double gain)
{
    addSweep(out, start,
        { .fromHz = hz * 1.2,
            .toHz = hz * 0.45,
            .glide = decay * 0.4,
            .decay = decay,
            .attack = 0.0005,
            .gain = 0.8 * gain,
            .length = decay * 6.0 });
    Svf body;
    addNoise(out, start, decay * 6.0, random, [&](double t, float white) {
        return static_cast<float>(
            body.bandpass(white, hz, 0.9) * strike(t, 0.0005, decay * 0.8) * 1.8 * gain);
    });
}

// A struck glass chime: a warm FM body, a metallic strike that fades fast and a
// quiet octave above.
void addChime(Samples& out, double start, double hz, double decay, double gain)
{
    addBell(out, start,
        { .hz = hz, .ratio = 1.0, .index = 1.3, .indexDecay = 0.08, .decay = decay, .gain = gain });
    addBell(out, start,
        { .hz = hz,
            .ratio = 3.5,
            .index = 1.2,
            .indexDecay = 0.03,
            .decay = decay * 0.25,
            .gain = gain * 0.35 });
    addBell(out, start,
        { .hz = hz * 2.0,
            .ratio = 1.0,
            .index = 0.4,
            .indexDecay = 0.05,
            .decay = decay * 0.5,
            .gain = gain * 0.2 });
}

Pcm clickSound()
{
    Random random = noise(11);
    Samples out = silence(0.05);
    addClick(out, random, 0.0, 1.0);
    return mono(std::move(out));
}

Pcm shoot()
{
    Random random = noise(12);
    Samples out = silence(0.2);
    // A thwip that falls through the middle and pops.
    addSweep(
        out, 0.0, { .fromHz = 1900, .toHz = 520, .glide = 0.035, .decay = 0.13, .gain = 0.7, .length = 0.2 });
    addSweep(
        out, 0.0, { .fromHz = 320, .toHz = 150, .glide = 0.02, .decay = 0.045, .gain = 0.3, .length = 0.15 });
    addNoiseSweep(out, random,
        { .length = 0.15,
            .fromHz = 5000,
            .toHz = 1200,
            .glide = 0.04,
            .q = 1.5,
            .decay = 0.07,
            .gain = 0.45 });
    addKnock(out, random, 0.0, 1200.0, 0.02, 0.35);
    return mono(std::move(out));
}

Pcm changeBall()
{
    Random random = noise(13);
    Samples out = silence(0.24);
    addClick(out, random, 0.0, 0.8);
    // A whoosh that climbs as the ball slides over.
    Svf filter;
    addNoise(out, 0.015, 0.22, random, [&](double t, float white) {
        double hz = 600.0 * std::pow(5.0, t / 0.2);
        return static_cast<float>(filter.bandpass(white, hz, 1.8) * swell(t, 0.22, 0.07, 0.13) * 0.9);
    });
    return mono(std::move(out));
}

Pcm collision()
{
    Random random = noise(14);
    Samples out = silence(0.2);
    // Glass on glass: the ball rings at the ratios of a small glass bar, over a
    // soft knock and the tick of the touch.
    addPartials(out, 0.0, 1250.0,
        { { 1.0, 0.5, 0.11 }, { 2.32, 0.3, 0.08 }, { 3.95, 0.18, 0.05 }, { 5.8, 0.1, 0.035 } }, 1.0);
    addKnock(out, random, 0.0, 650.0, 0.045, 0.6);
    addTransient(out, random, 0.0, 3200.0, 0.5);
    return mono(std::move(out));
}

Pcm blast()
{
    Random random = noise(15);
    Samples out = silence(0.45);
    addSweep(
        out, 0.0, { .fromHz = 760, .toHz = 260, .glide = 0.025, .decay = 0.08, .gain = 0.5, .length = 0.3 });
    addKnock(out, random, 0.0, 1000.0, 0.09, 0.7);
    addNoiseSweep(out, random,
        { .length = 0.3, .fromHz = 6000, .toHz = 1400, .glide = 0.05, .q = 0.9, .decay = 0.09, .gain = 0.5 });
    // The gems shatter: a crackle of shards, then a few glints as they scatter.
    addCrackle(out, random, 0.0, 0.22, 70, 900, 5000, 0.35);
    addSparkle(out, random, 0.03, 0.25, 9, 0.12);
    return mono(std::move(out));
}

// Combo chimes climb the scale with each gap closed, and grow brighter.
Pcm comboChime(double note, int level, uint64_t seed)
{
    Random random = noise(seed);
    Samples out = silence(1.0);
    double hz = midiToHz(note);
    // A struck chime bar: the note, its octave and the bar's own out-of-tune
    // partials, the high ones fading first; then a lighter strike a fifth up.
    addPartials(out, 0.0, hz,
        { { 1.0, 1.0, 0.4 }, { 2.0, 0.35, 0.25 }, { 2.76, 0.3, 0.12 }, { 5.4, 0.16, 0.06 },
            { 8.93, 0.07, 0.03 } },
        0.5);
    addPartials(out, 0.045, hz * 1.5, { { 1.0, 1.0, 0.3 }, { 2.76, 0.3, 0.1 }, { 5.4, 0.12, 0.05 } }, 0.25);
    addTransient(out, random, 0.0, 5000.0, 0.25);
    addGlints(out, random,
        { .start = 0.02,
            .spread = 0.35,
            .count = 3 + 3 * level,
            .lowHz = hz * 3.0,
            .highHz = hz * 8.0,
            .decay = 0.05,
            .gain = 0.08 });
    return mono(std::move(out));
}

Pcm pathHint()
{
    Random random = noise(16);
    Samples out = silence(1.4);
    // A run up the D major pentatonic, two octaves, like light racing along the path.
    constexpr std::array<int, 5> steps = { 0, 2, 4, 7, 9 };
    constexpr int notes = 12;
    for (int i = 0; i < notes; ++i) {
        double note = 74.0 + 12.0 * (i / 5) + steps[i % 5];
        double gain = 0.32 * (0.7 + 0.3 * i / notes);
        addChime(out, 0.06 * i, midiToHz(note), 0.28, gain);
    }
    Svf filter;
    addNoise(out, 0.0, 1.0, random, [&](double t, float white) {
        return static_cast<float>(filter.highpass(white, 7000.0) * swell(t, 1.0, 0.5, 0.5) * 0.06);
    });
    addSparkle(out, random, 0.2, 0.6, 14, 0.1);
    return mono(std::move(out));
}

Pcm propAppear()
{
    Random random = noise(17);
    Samples out = silence(0.9);
    addChime(out, 0.0, midiToHz(88), 0.3, 0.6);
    addChime(out, 0.06, midiToHz(95), 0.24, 0.3);
    addSparkle(out, random, 0.0, 0.3, 10, 0.12);
    return mono(std::move(out));
}

Pcm proClick()
{
    Samples out = silence(0.45);
    // A bloop: a round tone that jumps up and settles, with a bubble of vibrato.
    double phase = 0.0;
    addVoice(out, 0.0, 0.45, [&](double t) {
        double hz = 880.0 - 640.0 * std::exp(-t / 0.04) + 25.0 * std::sin(kTwoPi * 14.0 * t);
        phase += hz / kSampleRate;
        double body = sine(phase) + 0.3 * sine(2.0 * phase) + 0.12 * sine(3.0 * phase);
        return static_cast<float>(body * strike(t, 0.004, 0.1) * 0.6);
    });
    addBell(out, 0.07,
        { .hz = 1760, .ratio = 1.0, .index = 0.6, .indexDecay = 0.05, .decay = 0.08, .gain = 0.15 });
    return mono(std::move(out));
}

Pcm back()
{
    Random random = noise(18);
    Samples out = silence(0.8);
    // A tape spinning backwards: a buzzy tone sliding down while a whirr chops it.
    double phase = 0.0;
    double modulator = 0.0;
    double whirr = 0.0;
    addVoice(out, 0.0, 0.78, [&](double t) {
        double hz = 170.0 + 1250.0 * std::exp(-t / 0.22);
        phase += hz / kSampleRate;
        modulator += hz * 0.5 / kSampleRate;
        whirr += (12.0 + 26.0 * std::exp(-t / 0.3)) / kSampleRate;
        double tone = sine(phase + 0.25 * sine(modulator));
        double chop = 0.55 + 0.45 * sine(whirr);
        return static_cast<float>(tone * chop * swell(t, 0.78, 0.006, 0.25) * 0.55);
    });
    Svf filter;
    addNoise(out, 0.0, 0.78, random, [&](double t, float white) {
        double hz = 400.0 + 3000.0 * std::exp(-t / 0.22);
        return static_cast<float>(filter.bandpass(white, hz, 2.0) * swell(t, 0.78, 0.006, 0.3) * 0.35);
    });
    return mono(std::move(out));
}

Pcm ice()
{
    Random random = noise(19);
    Samples out = silence(1.4);
    addChime(out, 0.0, midiToHz(93), 0.4, 0.35);
    addChime(out, 0.08, midiToHz(100), 0.3, 0.2);
    // Frost spreading: a rising field of high crystal partials and crackle.
    addGlints(out, random,
        { .start = 0.0,
            .spread = 0.7,
            .count = 36,
            .lowHz = 2500,
            .highHz = 9000,
            .decay = 0.12,
            .gain = 0.14 });
    addCrackle(out, random, 0.0, 0.5, 70, 3000, 10000, 0.25);
    Svf filter;
    addNoise(out, 0.0, 1.0, random, [&](double t, float white) {
        return static_cast<float>(filter.highpass(white, 5500.0) * swell(t, 1.0, 0.06, 0.6) * 0.12);
    });
    return mono(std::move(out));
}

Pcm magic()
{
    Random random = noise(20);
    Samples out = silence(1.5);
    // Cmaj9 spread upwards, each note twinkling as it rings.
    constexpr std::array<int, 5> chord = { 84, 88, 91, 95, 98 };
    for (std::size_t i = 0; i < chord.size(); ++i) {
        double start = 0.045 * i;
        Samples note = silence(1.5);
        addChime(note, start, midiToHz(chord[i]), 0.5, 0.3);
        double rate = 7.0 + i;
        for (std::size_t s = 0; s < note.size(); ++s) {
            double t = static_cast<double>(s) / kSampleRate;
            out[s] += note[s] * static_cast<float>(0.75 + 0.25 * std::sin(kTwoPi * rate * t));
        }
    }
    double pad[3] = { 0.0, 0.0, 0.0 };
    addVoice(out, 0.0, 1.2, [&](double t) {
        constexpr double notes[3] = { 60, 64, 67 };
        double sum = 0.0;
        for (int i = 0; i < 3; ++i) {
            pad[i] += midiToHz(notes[i]) / kSampleRate;
            sum += sine(pad[i]);
        }
        return static_cast<float>(sum * swell(t, 1.2, 0.1, 0.8) * 0.035);
    });
    addSparkle(out, random, 0.05, 0.9, 22, 0.12);
    return mono(std::move(out));
}

// A sawtooth made of its first 28 harmonics only: at the arc's highest pitch the
// last one is still under 8 kHz, so nothing folds back from above the top.
const Wavetable& buzzTable()
{
    static const Wavetable table([] {
        std::vector<double> gains;
        for (int n = 1; n <= 28; ++n) {
            gains.push_back((n % 2 ? 2.0 : -2.0) / (std::numbers::pi * n));
        }
        return gains;
    }());
    return table;
}

Pcm lighting()
{
    Random random = noise(21);
    Samples out = silence(0.7);
    // The crack of the bolt.
    addNoiseSweep(out, random,
        { .length = 0.12,
            .fromHz = 7000,
            .toHz = 1500,
            .glide = 0.015,
            .q = 0.6,
            .decay = 0.02,
            .gain = 1.0 });
    addSweep(
        out, 0.0, { .fromHz = 3200, .toHz = 180, .glide = 0.01, .decay = 0.04, .gain = 0.5, .length = 0.12 });
    // Then the buzz of the arc: a sawtooth hopping between pitches, gated on and off.
    double phase = 0.0;
    double hz = 120.0;
    double nextHop = 0.0;
    bool open = true;
    Svf filter;
    addVoice(out, 0.01, 0.68, [&](double t) {
        if (t >= nextHop) {
            hz = random.between(70.0, 260.0);
            open = random.unit() < 0.75;
            nextHop = t + random.between(0.012, 0.035);
        }
        phase += hz / kSampleRate;
        double buzz = filter.highpass(buzzTable().at(phase), 300.0);
        return static_cast<float>(buzz * (open ? 1.0 : 0.15) * strike(t, 0.005, 0.2) * 0.55);
    });
    addCrackle(out, random, 0.0, 0.45, 90, 1500, 7000, 0.5);
    return mono(std::move(out));
}

Pcm fog()
{
    Random random = noise(22);
    Samples out = silence(0.95);
    Svf high;
    Svf low;
    addNoise(out, 0.0, 0.92, random, [&](double t, float white) {
        double top = 5000.0 + 5000.0 * std::exp(-t / 0.25);
        double hiss = low.lowpass(high.highpass(white, 1400.0), top);
        return static_cast<float>(hiss * swell(t, 0.92, 0.006, 0.55) * (0.7 + 0.3 * std::exp(-t / 0.15)));
    });
    Svf breath;
    addNoise(out, 0.0, 0.8, random, [&](double t, float white) {
        return static_cast<float>(breath.bandpass(white, 650.0, 1.2) * swell(t, 0.8, 0.08, 0.5) * 0.4);
    });
    return mono(std::move(out));
}

Pcm bomb()
{
    Random random = noise(23);
    Samples out = silence(1.7);
    addSweep(
        out, 0.0, { .fromHz = 120, .toHz = 36, .glide = 0.07, .decay = 0.35, .gain = 0.6, .length = 1.6 });
    Svf body;
    addNoise(out, 0.0, 1.65, random, [&](double t, float white) {
        double hz = 300.0 + 3200.0 * std::exp(-t / 0.12);
        return static_cast<float>(body.lowpass(white, hz) * strike(t, 0.002, 0.35) * 0.9);
    });
    // The crack a phone speaker still plays.
    addKnock(out, random, 0.0, 800.0, 0.09, 0.8);
    addNoiseSweep(out, random,
        { .length = 0.4, .fromHz = 2500, .toHz = 700, .glide = 0.08, .q = 0.8, .decay = 0.12, .gain = 0.7 });
    // Debris pattering down.
    addCrackle(out, random, 0.05, 0.9, 45, 700, 2600, 0.3);
    return mono(std::move(out));
}

Pcm fireDestroy()
{
    Random random = noise(24);
    Samples out = silence(0.8);
    addSweep(
        out, 0.0, { .fromHz = 150, .toHz = 48, .glide = 0.035, .decay = 0.1, .gain = 0.4, .length = 0.6 });
    // The thud where a small speaker still plays it.
    addKnock(out, random, 0.0, 700.0, 0.05, 1.1);
    // The flames flicker out.
    Svf flame;
    double flicker = 1.0;
    double nextFlicker = 0.0;
    addNoise(out, 0.02, 0.75, random, [&](double t, float white) {
        if (t >= nextFlicker) {
            flicker = random.between(0.3, 1.0);
            nextFlicker = t + random.between(0.01, 0.04);
        }
        return static_cast<float>(
            flame.bandpass(white, 2200.0, 0.8) * flicker * strike(t, 0.01, 0.16) * 0.35);
    });
    addCrackle(out, random, 0.02, 0.4, 30, 1500, 5000, 0.3);
    return mono(std::move(out));
}

Pcm successBoom()
{
    Random random = noise(25);
    Samples out = silence(0.6);
    // The pop of a small firework, then its sparks, a few catching the light.
    addSweep(
        out, 0.0, { .fromHz = 1300, .toHz = 300, .glide = 0.012, .decay = 0.04, .gain = 0.8, .length = 0.2 });
    addKnock(out, random, 0.0, 1400.0, 0.03, 0.6);
    addNoiseSweep(out, random,
        { .length = 0.1,
            .fromHz = 7000,
            .toHz = 2000,
            .glide = 0.01,
            .q = 0.7,
            .decay = 0.018,
            .gain = 0.35 });
    addCrackle(out, random, 0.04, 0.4, 60, 1500, 7000, 0.25);
    addSparkle(out, random, 0.05, 0.3, 8, 0.1);
    return mono(std::move(out));
}

Pcm awardCoin()
{
    Random random = noise(28);
    Samples out = silence(0.75);
    // A coin: a thin metal disc rings at partials far from whole ratios, the
    // high ones dying first. A small tap, then the full ring.
    auto ching = [&](double start, double hz, double ring, double gain) {
        addPartials(out, start, hz,
            { { 1.0, 1.0, ring }, { 1.48, 0.6, ring * 0.8 }, { 2.06, 0.45, ring * 0.6 },
                { 2.63, 0.35, ring * 0.45 }, { 3.32, 0.2, ring * 0.3 }, { 4.18, 0.12, ring * 0.2 } },
            gain);
        addTransient(out, random, start, 6000.0, gain * 0.8);
    };
    ching(0.0, 1980.0, 0.05, 0.22);
    ching(0.065, 2640.0, 0.22, 0.28);
    return mono(std::move(out));
}

Pcm starBomb()
{
    Random random = noise(26);
    Samples out = silence(0.85);
    addSweep(
        out, 0.0, { .fromHz = 320, .toHz = 95, .glide = 0.02, .decay = 0.05, .gain = 0.6, .length = 0.25 });
    addChime(out, 0.005, midiToHz(91), 0.28, 0.35);
    addChime(out, 0.02, midiToHz(98), 0.22, 0.25);
    Svf filter;
    addNoise(out, 0.0, 0.3, random, [&](double t, float white) {
        return static_cast<float>(filter.highpass(white, 6000.0) * strike(t, 0.001, 0.06) * 0.3);
    });
    addSparkle(out, random, 0.01, 0.45, 24, 0.12);
    return mono(std::move(out));
}

Pcm upgrade()
{
    Random random = noise(27);
    Samples out = silence(1.3);
    constexpr std::array<int, 6> notes = { 72, 76, 79, 84, 88, 91 };
    for (std::size_t i = 0; i < notes.size(); ++i) {
        bool last = i + 1 == notes.size();
        double hz = midiToHz(notes[i]);
        addBell(out, 0.07 * i,
            { .hz = hz,
                .ratio = 1.0,
                .index = 2.2,
                .indexDecay = 0.06,
                .decay = last ? 0.35 : 0.16,
                .gain = 0.4 });
        addBell(out, 0.07 * i,
            { .hz = hz * 2.0, .ratio = 1.0, .index = 0.5, .indexDecay = 0.04, .decay = 0.1, .gain = 0.12 });
    }
    addSparkle(out, random, 0.35, 0.4, 14, 0.1);
    return mono(std::move(out));
}

Pcm willDie()
{
    Samples out = silence(1.1);
    // Two falling pulses, the chain almost at the hole.
    auto pulse = [&](double start, double note) {
        double hz = midiToHz(note);
        double phase = 0.0;
        addVoice(out, start, 0.38, [&](double t) {
            phase += hz / kSampleRate;
            double tone = sine(phase + 0.35 * sine(phase)) + 0.5 * sine(0.5 * phase);
            return static_cast<float>(tone * swell(t, 0.38, 0.004, 0.2) * 0.5);
        });
    };
    pulse(0.0, 69);
    pulse(0.5, 65);
    return mono(std::move(out));
}

} // namespace

void addEffectRecipes(std::vector<SoundRecipe>& book)
{
    book.push_back({ "clicksound.mp3", false, SoundRole::Interface, clickSound });
    book.push_back({ "shoot.mp3", false, SoundRole::Shot, shoot });
    book.push_back({ "changeball.mp3", false, SoundRole::Interface, changeBall });
    book.push_back({ "collision.mp3", false, SoundRole::Insert, collision });
    book.push_back({ "blast.mp3", false, SoundRole::Match, blast });
    constexpr std::array<double, 5> comboNotes = { 72, 76, 79, 81, 84 };
    for (int i = 0; i < 5; ++i) {
        book.push_back({ "combo_" + std::to_string(i + 1) + ".mp3", false, SoundRole::Match,
            [i, note = comboNotes[i]] { return comboChime(note, i, 100 + i); } });
    }
    book.push_back({ "pathhint.mp3", false, SoundRole::Cue, pathHint });
    book.push_back({ "prop_appear.mp3", false, SoundRole::Prop, propAppear });
    book.push_back({ "pro_click.mp3", false, SoundRole::Prop, proClick });
    book.push_back({ "back.mp3", false, SoundRole::Prop, back });
    book.push_back({ "ice.mp3", false, SoundRole::Prop, ice });
    book.push_back({ "magic.mp3", false, SoundRole::Prop, magic });
    book.push_back({ "lighting.mp3", false, SoundRole::Prop, lighting });
    book.push_back({ "fog.mp3", false, SoundRole::Prop, fog });
    book.push_back({ "bomb.mp3", false, SoundRole::Prop, bomb });
    book.push_back({ "fire_destory.mp3", false, SoundRole::Prop, fireDestroy });
    book.push_back({ "suc_boom.mp3", false, SoundRole::Reward, successBoom });
    book.push_back({ "award_coin.mp3", false, SoundRole::Reward, awardCoin });
    book.push_back({ "star_bomb.mp3", false, SoundRole::Reward, starBomb });
    book.push_back({ "upgrade.mp3", false, SoundRole::Reward, upgrade });
    book.push_back({ "will_died.mp3", false, SoundRole::Cue, willDie });
}

} // namespace soundgen
