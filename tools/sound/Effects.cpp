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
    // A crisp tick: a breath of bright noise and a small hard body under it, like a
    // glass button pressed home.
    addNoiseSweep(out, random,
        { .length = 0.02,
            .fromHz = 6500,
            .toHz = 3500,
            .glide = 0.003,
            .q = 0.7,
            .attack = 0.0002,
            .decay = 0.004,
            .gain = 0.9 });
    addPartials(out, 0.0, 1760.0, { { 1.0, 0.5, 0.009 }, { 2.0, 0.2, 0.004 } }, 1.0);
    addKnock(out, random, 0.0, 700.0, 0.008, 0.5);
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
    Samples out = silence(0.12);
    // Marble on marble: a hard click across the whole range, a few milliseconds
    // long, and the glass ringing on the music's A for a moment, until the ball
    // settles into the chain and the ring is stopped.
    Svf bright;
    addNoise(out, 0.0, 0.012, random, [&](double t, float white) {
        return static_cast<float>(bright.highpass(white, 700.0) * strike(t, 0.0002, 0.0022) * 0.7);
    });
    double phase = 0.0;
    double step = midiToHz(93) / kSampleRate;
    addVoice(out, 0.0, 0.1, [&](double t) {
        phase += step;
        double rise = t < 0.0005 ? t / 0.0005 : 1.0;
        double held = t < 0.055 ? std::exp(-t / 0.3) : std::exp(-0.055 / 0.3 - (t - 0.055) / 0.009);
        return static_cast<float>(sine(phase) * rise * held * 0.5);
    });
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

// Combo chimes climb the music's scale a step with each gap closed, A B C# D E
// high above its bells, each struck over a chord of the music it belongs to, and
// grow brighter. Harmonic partials only, and glints above the music's pitches, so the
// chime sounds in the music's key.
Pcm comboChime(int level)
{
    struct Chord {
        int top;
        std::array<int, 2> under;
    };
    constexpr std::array<Chord, 5> ladder = { {
        { 93, { 86, 90 } }, // A over D and F#
        { 95, { 90, 93 } }, // B over F# and A
        { 97, { 90, 93 } }, // C# over F# and A
        { 98, { 90, 93 } }, // D over F# and A
        { 100, { 90, 93 } }, // E over F# and A
    } };
    const Chord& chord = ladder[static_cast<std::size_t>(level)];
    Random random = noise(100 + static_cast<uint64_t>(level));
    Samples out = silence(1.0);
    // The chord rolled upwards, the step on top last and strongest.
    for (std::size_t i = 0; i < chord.under.size(); ++i) {
        addChime(out, 0.012 * static_cast<double>(i), midiToHz(chord.under[i]), 0.36, 0.3);
    }
    double hz = midiToHz(chord.top);
    addChime(out, 0.03, hz, 0.42, 0.3);
    addPartials(out, 0.03, hz, { { 2.0, 0.25, 0.18 }, { 3.0, 0.12, 0.1 } }, 0.3);
    addTransient(out, random, 0.0, 6000.0, 0.3);
    addGlints(out, random,
        { .start = 0.04,
            .spread = 0.35,
            .count = 3 + 3 * level,
            .lowHz = 5500.0,
            .highHz = 11000.0,
            .decay = 0.05,
            .gain = 0.07 });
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
    // A prop forms in the chain: three chimes up the music's D chord, a glint of FM
    // metal on the last, and a shimmer rising through them.
    Svf rise;
    addNoise(out, 0.0, 0.16, random, [&](double t, float white) {
        return static_cast<float>(
            rise.bandpass(white, 2000.0 * std::pow(3.0, t / 0.16), 4.0) * swell(t, 0.16, 0.12, 0.03) * 0.5);
    });
    addChime(out, 0.0, midiToHz(86), 0.3, 0.5);
    addChime(out, 0.04, midiToHz(90), 0.26, 0.3);
    addChime(out, 0.08, midiToHz(93), 0.26, 0.35);
    addBell(out, 0.08,
        { .hz = midiToHz(93), .ratio = 2.0, .index = 3.0, .indexDecay = 0.03, .decay = 0.12, .gain = 0.12 });
    addGlints(out, random,
        { .start = 0.08,
            .spread = 0.3,
            .count = 10,
            .lowHz = 5500,
            .highHz = 10000,
            .decay = 0.04,
            .gain = 0.1 });
    return mono(std::move(out));
}

Pcm proClick()
{
    Samples out = silence(0.45);
    // A bloop: a round tone that leaps an octave up to the music's A and settles
    // there, with a bubble of vibrato.
    double phase = 0.0;
    addVoice(out, 0.0, 0.45, [&](double t) {
        double hz = 880.0 - 440.0 * std::exp(-t / 0.005) + 12.0 * std::sin(kTwoPi * 14.0 * t);
        phase += hz / kSampleRate;
        double body = sine(phase) + 0.3 * sine(2.0 * phase) + 0.12 * sine(3.0 * phase);
        return static_cast<float>(body * strike(t, 0.004, 0.1) * 0.6);
    });
    addBell(out, 0.07,
        { .hz = midiToHz(86), .ratio = 1.0, .index = 0.6, .indexDecay = 0.05, .decay = 0.1, .gain = 0.3 });
    addBell(out, 0.1,
        { .hz = midiToHz(90), .ratio = 1.0, .index = 0.5, .indexDecay = 0.05, .decay = 0.08, .gain = 0.2 });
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
    // Dmaj9 spread upwards, each note twinkling as it rings.
    constexpr std::array<int, 5> chord = { 86, 90, 93, 97, 100 };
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
        constexpr double notes[3] = { 62, 66, 69 };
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
        return static_cast<float>(buzz * (open ? 1.0 : 0.15) * strike(t, 0.005, 0.35) * 0.9);
    });
    // The air sizzles along the arc while it holds.
    Svf sizzle;
    addNoise(out, 0.005, 0.6, random, [&](double t, float white) {
        return static_cast<float>(sizzle.bandpass(white, 2800.0, 1.2) * swell(t, 0.6, 0.004, 0.25) * 0.6);
    });
    addCrackle(out, random, 0.0, 0.55, 140, 1500, 7000, 0.5);
    saturate(out, 9.0);
    return mono(std::move(out));
}

Pcm fog()
{
    Random random = noise(22);
    Samples out = silence(0.95);
    // A cloud rolling in: soft noise through a band that drifts down and back up as
    // the fog spreads, under a low-pass that keeps the hiss out.
    Svf band;
    Svf dark;
    Svf breath;
    addNoise(out, 0.0, 0.92, random, [&](double t, float white) {
        double centre = 450.0 + 1500.0 * std::exp(-t / 0.18) + 500.0 * std::max(0.0, (t - 0.45) / 0.47);
        double swirl = band.bandpass(white, centre, 2.2);
        double under = breath.lowpass(white, 380.0, 0.7) * 0.35;
        double level = swell(t, 0.92, 0.004, 0.4) * (0.75 + 0.25 * std::exp(-t / 0.2));
        return dark.lowpass(static_cast<float>((swirl + under) * level), 2600.0, 0.7);
    });
    return mono(std::move(out));
}

// An impact with weight: a body falling through 80-300 Hz, where even a small
// speaker gives some of it back, and a crack at 1-4 kHz, where it is heard.
void addImpact(Samples& out, Random& random, double bodyFromHz, double bodyToHz, double bodyDecay,
    double crackHz, double crackDecay, double gain)
{
    addSweep(out, 0.0,
        { .fromHz = bodyFromHz,
            .toHz = bodyToHz,
            .glide = bodyDecay * 0.3,
            .decay = bodyDecay,
            .attack = 0.002,
            .gain = 0.35 * gain,
            .length = bodyDecay * 5.0 });
    Svf body;
    Svf rumbleCut;
    addNoise(out, 0.0, bodyDecay * 5.0, random, [&](double t, float white) {
        double shaped = body.lowpass(white, 320.0, 0.9);
        return static_cast<float>(rumbleCut.highpass(static_cast<float>(shaped), 85.0)
            * strike(t, 0.002, bodyDecay * 0.8) * 0.7 * gain);
    });
    addNoiseSweep(out, random,
        { .length = crackDecay * 6.0,
            .fromHz = crackHz * 1.8,
            .toHz = crackHz,
            .glide = crackDecay * 0.5,
            .q = 0.8,
            .attack = 0.0005,
            .decay = crackDecay,
            .gain = 4.0 * gain });
    addKnock(out, random, 0.0, crackHz * 0.6, crackDecay * 0.6, 2.0 * gain);
}

Pcm bomb()
{
    Random random = noise(23);
    Samples out = silence(1.4);
    addImpact(out, random, 240.0, 95.0, 0.22, 2000.0, 0.11, 1.0);
    // Debris pattering down.
    addCrackle(out, random, 0.05, 0.9, 45, 900, 3500, 0.3);
    saturate(out, 2.0);
    return mono(std::move(out));
}

Pcm fireDestroy()
{
    Random random = noise(24);
    Samples out = silence(0.8);
    addImpact(out, random, 200.0, 90.0, 0.15, 1600.0, 0.05, 1.0);
    // The flames flicker out.
    Svf flame;
    double flicker = 1.0;
    double nextFlicker = 0.0;
    addNoise(out, 0.02, 0.75, random, [&](double t, float white) {
        if (t >= nextFlicker) {
            flicker = random.between(0.3, 1.0);
            nextFlicker = t + random.between(0.01, 0.04);
        }
        return static_cast<float>(flame.bandpass(white, 2200.0, 0.8) * flicker * strike(t, 0.01, 0.25) * 1.0);
    });
    addCrackle(out, random, 0.02, 0.4, 30, 1500, 4000, 0.3);
    saturate(out, 2.5);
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
    addCrackle(out, random, 0.04, 0.4, 110, 1500, 7000, 0.3);
    // The sparks fizz as they fall.
    Svf fizz;
    addNoise(out, 0.02, 0.5, random, [&](double t, float white) {
        return static_cast<float>(
            fizz.bandpass(white, 3200.0 - 1200.0 * t, 1.4) * swell(t, 0.5, 0.02, 0.3) * 0.35);
    });
    addSparkle(out, random, 0.05, 0.3, 8, 0.1);
    return mono(std::move(out));
}

Pcm awardCoin()
{
    Random random = noise(28);
    Samples out = silence(0.75);
    // A coin: a thin metal disc rings at partials far from whole ratios, the
    // high ones dying first. A small tap, then the full ring.
    // Its partials stand near the notes of the music's home chord, so the coin
    // rings in the music's key: a tap on D, then the full ring on A.
    auto ching
        = [&](double start, double hz, std::initializer_list<double> ratios, double ring, double gain) {
              double partialGain = 1.0;
              double partialRing = ring;
              for (double ratio : ratios) {
                  addPartials(out, start, hz, { { ratio, partialGain, partialRing } }, gain);
                  partialGain *= 0.65;
                  partialRing *= 0.75;
              }
              addTransient(out, random, start, 6000.0, gain * 0.8);
          };
    ching(0.0, midiToHz(98), { 1.0, 1.503, 2.006, 2.525 }, 0.05, 0.22);
    ching(0.065, midiToHz(93), { 1.0, 1.336, 1.684, 2.004, 2.67 }, 0.22, 0.28);
    return mono(std::move(out));
}

Pcm starBomb()
{
    Random random = noise(26);
    Samples out = silence(0.85);
    addSweep(
        out, 0.0, { .fromHz = 320, .toHz = 95, .glide = 0.02, .decay = 0.05, .gain = 0.6, .length = 0.25 });
    addChime(out, 0.005, midiToHz(93), 0.28, 0.35);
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
    constexpr std::array<int, 6> notes = { 74, 78, 81, 86, 90, 93 };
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
    pulse(0.5, 66);
    return mono(std::move(out));
}

} // namespace

void addEffectRecipes(std::vector<SoundRecipe>& book)
{
    auto add
        = [&](const char* name, SoundRole role, Pcm (*make)(), bool tonal = false, double limiting = 8.0) {
              book.push_back({ name, false, role, make, 0.0, tonal, limiting });
          };
    // Bursts of noise may lose their crests; clicks and knocks a little less.
    constexpr double kNoise = 30.0;
    constexpr double kClick = 12.0;
    add("clicksound.mp3", SoundRole::Interface, clickSound, false, kNoise);
    add("shoot.mp3", SoundRole::Shot, shoot, false, kClick);
    add("changeball.mp3", SoundRole::Interface, changeBall);
    add("collision.mp3", SoundRole::Insert, collision, true, kNoise);
    add("blast.mp3", SoundRole::Match, blast, false, kNoise);
    // Each closed gap chimes a step higher on the music's scale, and a little louder.
    for (int i = 0; i < 5; ++i) {
        book.push_back({ "combo_" + std::to_string(i + 1) + ".mp3", false, SoundRole::Match,
            [i] { return comboChime(i); }, 0.25 * i, true });
    }
    add("pathhint.mp3", SoundRole::Cue, pathHint, true);
    add("prop_appear.mp3", SoundRole::Cue, propAppear, true);
    add("pro_click.mp3", SoundRole::Cue, proClick, true);
    add("back.mp3", SoundRole::Prop, back);
    add("ice.mp3", SoundRole::Prop, ice, true);
    add("magic.mp3", SoundRole::Prop, magic, true);
    add("lighting.mp3", SoundRole::Prop, lighting, false, kNoise);
    add("fog.mp3", SoundRole::Prop, fog);
    add("bomb.mp3", SoundRole::Prop, bomb, false, kNoise);
    add("fire_destory.mp3", SoundRole::Prop, fireDestroy, false, kNoise);
    add("suc_boom.mp3", SoundRole::Reward, successBoom, false, kNoise);
    add("award_coin.mp3", SoundRole::Reward, awardCoin, true);
    add("star_bomb.mp3", SoundRole::Reward, starBomb, true, kClick);
    add("upgrade.mp3", SoundRole::Reward, upgrade, true);
    add("will_died.mp3", SoundRole::Cue, willDie, true);
}

} // namespace soundgen
