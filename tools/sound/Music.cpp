// The background music: a calm tune for the gem cavern, sixteen bars at 75 beats
// a minute in D major. Glassy FM bells carry a pentatonic melody over a soft pad,
// a round bass, a kick and shaker, with water dripping somewhere in the dark.
//
// The piece is one exact loop. Notes are laid into the loop by sample and wrap
// past its end into its head, so a bell struck in the last bar rings on over the
// seam; the pad filter and the cavern's echo run over the end of the loop before
// the pass that is kept, so they too enter the head in the state the tail left.
#include "SoundBook.h"

#include <algorithm>
#include <array>
#include <map>

namespace soundgen {

namespace {

using Samples = std::vector<float>;

constexpr int kBars = 16;
constexpr int kEighthsPerBar = 8;
// 75 beats a minute puts every sixteenth on a whole sample (8820).
constexpr std::size_t kEighthFrames = kSampleRate * 60 / 75 / 2;
constexpr std::size_t kBarFrames = kEighthFrames * kEighthsPerBar;
constexpr std::size_t kLoopFrames = kBarFrames * kBars;
constexpr double kEighthSeconds = static_cast<double>(kEighthFrames) / kSampleRate;
constexpr std::size_t kRunInFrames = kBarFrames * 2;
// How much of the mix above 2.5 kHz is added once more: about +5 dB up there.
constexpr float kPresenceLift = 0.8f;

struct Harmony {
    int bass;
    std::array<int, 4> pad;
};

// Two chords a bar, the second half often the same as the first.
constexpr Harmony kDmaj9 = { 38, { 54, 57, 61, 64 } };
constexpr Harmony kBm9 = { 35, { 54, 57, 61, 62 } };
constexpr Harmony kGmaj9 = { 43, { 54, 57, 59, 62 } };
constexpr Harmony kAsus = { 45, { 52, 57, 62, 64 } };
constexpr Harmony kA = { 45, { 52, 57, 61, 64 } };
constexpr Harmony kFsm7 = { 42, { 52, 57, 61, 66 } };
constexpr Harmony kEm9 = { 40, { 54, 55, 59, 62 } };
constexpr Harmony kGmaj7 = { 43, { 54, 59, 62, 67 } };
constexpr Harmony kBm7 = { 35, { 54, 57, 62, 66 } };

constexpr std::array<std::array<Harmony, 2>, kBars> kChords = { {
    { kDmaj9, kDmaj9 },
    { kBm9, kBm9 },
    { kGmaj9, kGmaj9 },
    { kAsus, kA },
    { kDmaj9, kDmaj9 },
    { kFsm7, kFsm7 },
    { kGmaj9, kGmaj9 },
    { kAsus, kA },
    { kEm9, kEm9 },
    { kGmaj7, kGmaj7 },
    { kBm9, kBm9 },
    { kAsus, kA },
    { kGmaj9, kGmaj9 },
    { kA, kA },
    { kBm7, kBm7 },
    { kAsus, kA },
} };

struct MelodyNote {
    int bar;
    int eighth;
    int note;
    int eighths;
};

// Call, answer, a climb into the high register and a falling close that leads
// back to the first bar.
constexpr MelodyNote kMelody[] = {
    { 0, 0, 78, 3 },
    { 0, 3, 81, 1 },
    { 0, 4, 83, 2 },
    { 0, 6, 81, 2 },
    { 1, 0, 78, 6 },
    { 1, 6, 76, 2 },
    { 2, 0, 74, 2 },
    { 2, 2, 76, 1 },
    { 2, 3, 78, 1 },
    { 2, 4, 81, 4 },
    { 3, 0, 76, 8 },
    { 4, 0, 78, 3 },
    { 4, 3, 81, 1 },
    { 4, 4, 83, 2 },
    { 4, 6, 86, 2 },
    { 5, 0, 85, 6 },
    { 5, 6, 81, 2 },
    { 6, 0, 83, 2 },
    { 6, 2, 81, 1 },
    { 6, 3, 78, 1 },
    { 6, 4, 76, 2 },
    { 6, 6, 74, 2 },
    { 7, 0, 76, 6 },
    { 7, 6, 78, 1 },
    { 7, 7, 81, 1 },
    { 8, 0, 83, 2 },
    { 8, 2, 86, 2 },
    { 8, 4, 88, 4 },
    { 9, 0, 86, 3 },
    { 9, 3, 83, 1 },
    { 9, 4, 81, 4 },
    { 10, 0, 78, 2 },
    { 10, 2, 81, 2 },
    { 10, 4, 83, 2 },
    { 10, 6, 85, 2 },
    { 11, 0, 81, 4 },
    { 11, 4, 88, 2 },
    { 11, 6, 85, 2 },
    { 12, 0, 83, 3 },
    { 12, 3, 81, 1 },
    { 12, 4, 78, 4 },
    { 13, 0, 76, 2 },
    { 13, 2, 78, 1 },
    { 13, 3, 81, 1 },
    { 13, 4, 85, 4 },
    { 14, 0, 86, 2 },
    { 14, 2, 85, 1 },
    { 14, 3, 83, 1 },
    { 14, 4, 78, 4 },
    { 15, 0, 76, 4 },
    { 15, 4, 73, 2 },
    { 15, 6, 76, 1 },
    { 15, 7, 74, 1 },
    { 15, 7, 69, 1 },
};

std::size_t frameAt(int bar, int eighth)
{
    return static_cast<std::size_t>(bar) * kBarFrames + static_cast<std::size_t>(eighth) * kEighthFrames;
}

// The loop's buses: the dry mix, the pad (filtered later) and the echo send.
class Stage {
public:
    Stage()
        : mDryLeft(kLoopFrames, 0.0f)
        , mDryRight(kLoopFrames, 0.0f)
        , mPadLeft(kLoopFrames, 0.0f)
        , mPadRight(kLoopFrames, 0.0f)
        , mSend(kLoopFrames, 0.0f)
    {
    }

    // Lays a note rendered from its own first sample at `frame`, wrapping over the
    // seam. `pan` runs from -1 (left) to 1 (right).
    void place(const Samples& note, std::size_t frame, double gain, double pan, double send, bool pad = false)
    {
        double angle = (pan + 1.0) * std::numbers::pi / 4.0;
        auto left = static_cast<float>(gain * std::cos(angle) * std::numbers::sqrt2);
        auto right = static_cast<float>(gain * std::sin(angle) * std::numbers::sqrt2);
        auto toSend = static_cast<float>(gain * send);
        Samples& outLeft = pad ? mPadLeft : mDryLeft;
        Samples& outRight = pad ? mPadRight : mDryRight;
        // A note is never longer than the loop, so it wraps at most once.
        frame %= kLoopFrames;
        std::size_t beforeSeam = std::min(note.size(), kLoopFrames - frame);
        auto lay = [&](std::size_t from, std::size_t count, std::size_t at) {
            for (std::size_t i = 0; i < count; ++i) {
                float s = note[from + i];
                outLeft[at + i] += s * left;
                outRight[at + i] += s * right;
                mSend[at + i] += s * toSend;
            }
        };
        lay(0, beforeSeam, frame);
        lay(beforeSeam, note.size() - beforeSeam, 0);
    }

    Pcm mixDown()
    {
        // The pad breathes: its filter opens and closes once every four bars.
        Svf padFilter[2];
        Svf presence[2];
        Reverb cavern(0.86, 0.35);
        Pcm pcm;
        pcm.left.assign(kLoopFrames, 0.0f);
        pcm.right.assign(kLoopFrames, 0.0f);
        // The echo of anything older than a few seconds has died away long before
        // the seam, so a short run-in over the end of the loop settles it.
        for (std::size_t i = kLoopFrames - kRunInFrames; i < 2 * kLoopFrames; ++i) {
            std::size_t at = i % kLoopFrames;
            // Moved every 64 samples: smooth to the ear, and the filter keeps its
            // coefficients in between.
            double stepped = static_cast<double>(at / 64 * 64) / kLoopFrames;
            double cutoff = 2600.0 * std::exp2(0.8 * std::sin(kTwoPi * 4.0 * stepped));
            float padLeft = padFilter[0].lowpass(mPadLeft[at], cutoff, 0.8);
            float padRight = padFilter[1].lowpass(mPadRight[at], cutoff, 0.8);
            float wetLeft = 0.0f;
            float wetRight = 0.0f;
            cavern.process(mSend[at] + 0.3f * (padLeft + padRight), wetLeft, wetRight);
            // A lift of the top end over the whole mix: the glass and the shaker
            // carry over the effects while the bass stays out of their way.
            float left = mDryLeft[at] + padLeft + wetLeft;
            float right = mDryRight[at] + padRight + wetRight;
            left += kPresenceLift * presence[0].highpass(left, 2500.0);
            right += kPresenceLift * presence[1].highpass(right, 2500.0);
            if (i >= kLoopFrames) {
                pcm.left[at] = left;
                pcm.right[at] = right;
            }
        }
        return pcm;
    }

private:
    Samples mDryLeft;
    Samples mDryRight;
    Samples mPadLeft;
    Samples mPadRight;
    Samples mSend;
};

template <class Voice> Samples render(double seconds, Voice&& voice)
{
    Samples out(framesFor(seconds), 0.0f);
    addVoice(out, 0.0, seconds, voice);
    return out;
}

// A glass bell held for `eighths`: longer notes ring longer.
Samples melodyBell(int midi, int eighths)
{
    double hz = midiToHz(midi);
    double decay = 0.45 + 0.25 * eighths * kEighthSeconds;
    Samples note(framesFor(0.002 + decay * 6.0), 0.0f);
    addBell(
        note, 0.0, { .hz = hz, .ratio = 1.0, .index = 2.2, .indexDecay = 0.16, .decay = decay, .gain = 1.0 });
    addBell(
        note, 0.0, { .hz = hz, .ratio = 3.5, .index = 1.0, .indexDecay = 0.04, .decay = 0.15, .gain = 0.25 });
    addBell(note, 0.0,
        { .hz = hz * 2.0, .ratio = 1.0, .index = 0.3, .indexDecay = 0.1, .decay = decay * 0.4, .gain = 0.2 });
    // The glassy edge on top, where the tune sings out over the effects.
    addBell(note, 0.0,
        { .hz = hz * 4.0, .ratio = 1.41, .index = 0.8, .indexDecay = 0.05, .decay = 0.15, .gain = 0.16 });
    return note;
}

void addMelody(Stage& stage, Random& random)
{
    // The tune repeats itself, so each pitch and length is rendered once.
    std::map<std::pair<int, int>, Samples> bells;
    for (const MelodyNote& m : kMelody) {
        Samples& note = bells[{ m.note, m.eighths }];
        if (note.empty()) {
            note = melodyBell(m.note, m.eighths);
        }
        double velocity = random.between(0.85, 1.0);
        std::size_t at = frameAt(m.bar, m.eighth);
        stage.place(note, at, 0.3 * velocity, -0.15, 0.45);
        // A dotted-eighth echo off the far wall.
        stage.place(note, at + kEighthFrames * 3 / 2, 0.09 * velocity, 0.6, 0.5);
    }
}

// Chord tones in the high octave, an eighth apart, from the fifth bar on.
void addArpeggio(Stage& stage, Random& random)
{
    constexpr std::array<int, 8> pattern = { 0, 2, 1, 3, 2, 1, 3, 2 };
    std::map<int, Samples> bells;
    for (int bar = 4; bar < kBars; ++bar) {
        for (int eighth = 0; eighth < kEighthsPerBar; ++eighth) {
            // The last bar of each phrase thins out to let the melody breathe.
            if (bar % 4 == 3 && eighth % 2 == 1) {
                continue;
            }
            int midi = kChords[bar][eighth / 4].pad[pattern[eighth]] + 24;
            Samples& note = bells[midi];
            if (note.empty()) {
                note.assign(framesFor(0.002 + 0.35 * 6.0), 0.0f);
                addBell(note, 0.0,
                    { .hz = midiToHz(midi),
                        .ratio = 1.0,
                        .index = 1.6,
                        .indexDecay = 0.06,
                        .decay = 0.35,
                        .gain = 1.0 });
            }
            double pan = eighth % 2 == 0 ? -0.55 : 0.55;
            stage.place(note, frameAt(bar, eighth), 0.14 * random.between(0.7, 1.0), pan, 0.6);
        }
    }
}

void addPad(Stage& stage)
{
    static const Wavetable warm({ 1.0, 0.38, 0.2, 0.12, 0.07, 0.04 });
    // Half-bars in a row with the same chord are held as one.
    int slot = 0;
    constexpr int slots = kBars * 2;
    while (slot < slots) {
        const Harmony& chord = kChords[slot / 2][slot % 2];
        int length = 1;
        while (slot + length < slots && kChords[(slot + length) / 2][(slot + length) % 2].pad == chord.pad) {
            ++length;
        }
        double held = length * 4 * kEighthSeconds + 0.6;
        for (std::size_t n = 0; n < chord.pad.size(); ++n) {
            double hz = midiToHz(chord.pad[n]);
            for (int side = 0; side < 2; ++side) {
                double detune = side == 0 ? 0.997 : 1.003;
                double phase = 0.17 * n + 0.5 * side;
                Samples note = render(held, [&](double t) {
                    phase += hz * detune / kSampleRate;
                    return static_cast<float>(warm.at(phase) * swell(t, held, 0.5, 0.9));
                });
                stage.place(note, static_cast<std::size_t>(slot) * kBarFrames / 2, 0.042,
                    side == 0 ? -0.7 : 0.7, 0.0, true);
            }
        }
        slot += length;
    }
}

void addBass(Stage& stage)
{
    static const Wavetable round({ 1.0, 0.45, 0.15, 0.05 });
    auto pluck = [&](int midi, double seconds) {
        double hz = midiToHz(midi);
        double phase = 0.0;
        return render(seconds, [&](double t) {
            phase += hz / kSampleRate;
            double level = (0.55 + 0.45 * std::exp(-t / 0.18)) * swell(t, seconds, 0.01, 0.12);
            return static_cast<float>(round.at(phase) * level);
        });
    };
    for (int bar = 0; bar < kBars; ++bar) {
        int first = kChords[bar][0].bass;
        int second = kChords[bar][1].bass;
        stage.place(pluck(first, 3 * kEighthSeconds), frameAt(bar, 0), 0.2, 0.0, 0.03);
        stage.place(pluck(first + 12, kEighthSeconds), frameAt(bar, 3), 0.11, 0.0, 0.03);
        stage.place(pluck(second + 7, 4 * kEighthSeconds), frameAt(bar, 4), 0.16, 0.0, 0.03);
    }
}

void addPercussion(Stage& stage, Random& random)
{
    Samples kick(framesFor(0.45), 0.0f);
    addSweep(
        kick, 0.0, { .fromHz = 105, .toHz = 44, .glide = 0.03, .decay = 0.16, .gain = 1.0, .length = 0.45 });
    Samples tick(framesFor(0.08), 0.0f);
    {
        Svf body;
        addNoise(tick, 0.0, 0.08, random, [&](double t, float white) {
            return static_cast<float>(body.bandpass(white, 2600.0, 3.0) * strike(t, 0.001, 0.02));
        });
    }
    constexpr std::array<double, 4> shakerAccents = { 0.45, 0.25, 1.0, 0.35 };
    for (int bar = 0; bar < kBars; ++bar) {
        bool full = bar >= 4;
        stage.place(kick, frameAt(bar, 0), full ? 0.26 : 0.18, 0.0, 0.04);
        if (full) {
            stage.place(kick, frameAt(bar, 4), 0.22, 0.0, 0.04);
        }
        if (bar >= 4) {
            double tickGain = bar >= 8 ? 0.2 : 0.13;
            stage.place(tick, frameAt(bar, 2), tickGain, 0.3, 0.3);
            stage.place(tick, frameAt(bar, 6), tickGain, 0.3, 0.3);
        }
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
            if (!full && sixteenth % 2 == 1) {
                continue;
            }
            double duration = sixteenth % 4 == 2 ? 0.06 : 0.035;
            Svf high;
            Svf low;
            Samples shake = render(duration * 4.0, [&](double t) {
                auto white = static_cast<float>(random.bipolar());
                return static_cast<float>(
                    low.lowpass(high.highpass(white, 6000.0), 11000.0) * strike(t, 0.004, duration));
            });
            double gain = 0.45 * shakerAccents[sixteenth % 4] * random.between(0.8, 1.0) * (full ? 1.0 : 0.7);
            stage.place(shake, frameAt(bar, 0) + static_cast<std::size_t>(sixteenth) * kEighthFrames / 2,
                gain, 0.35, 0.12);
        }
    }
}

// Drops falling into a pool somewhere in the cavern, and stray glints of light.
void addCavern(Stage& stage, Random& random)
{
    for (int i = 0; i < 7; ++i) {
        double hz = random.between(900.0, 1500.0);
        double phase = 0.0;
        Samples drop = render(0.25, [&](double t) {
            phase += hz * (1.0 + 1.2 * (1.0 - std::exp(-t / 0.025))) / kSampleRate;
            return static_cast<float>(sine(phase) * strike(t, 0.001, 0.035));
        });
        auto at = static_cast<std::size_t>(random.unit() * kLoopFrames);
        stage.place(drop, at, 0.07, random.between(-0.8, 0.8), 1.0);
    }
    for (int bar = 0; bar < kBars; ++bar) {
        Samples glints(framesFor(3.0), 0.0f);
        addGlints(glints, random,
            { .start = 0.0,
                .spread = 2.8,
                .count = 3,
                .lowHz = 3500,
                .highHz = 7000,
                .decay = 0.08,
                .gain = 1.0 });
        stage.place(glints, frameAt(bar, 0), 0.07, random.between(-0.9, 0.9), 0.8);
    }
}

} // namespace

Pcm makeBackgroundMusic()
{
    Random random = noise(41);
    Stage stage;
    addPad(stage);
    addBass(stage);
    addMelody(stage, random);
    addArpeggio(stage, random);
    addPercussion(stage, random);
    addCavern(stage, random);
    return stage.mixDown();
}

} // namespace soundgen
