// The background music: a calm piece for the gem cavern in D major at 75 beats a
// minute, a little over six minutes long so that an hour of play hears it about
// ten times, not seventy. Glassy FM bells carry the tunes over a soft pad, a round
// bass, a kick and shaker, with water dripping somewhere in the dark.
//
// It has a form, section by section (see kSections): the pad wakes alone, the first
// tune enters, comes again fuller and ornamented, the second tune climbs higher over
// new chords, everything falls away into a breakdown of pad and distant bells, the
// second tune rebuilds on a breathy voice, the first tune returns at its fullest,
// and the band thins out into the opening pad, which is where the loop closes.
//
// The piece is one exact loop. Notes are laid into it by sample and wrap past its
// end into its head, so a bell struck in the last bar rings on over the seam; the
// pad's filter follows the bar it sounds in wherever it lands, and the cavern's echo
// runs over the end of the loop before the pass that is kept, so it too enters the
// head in the state the tail left.
#include "SoundBook.h"

#include <algorithm>
#include <array>
#include <map>

namespace soundgen {

namespace {

using Samples = std::vector<float>;

constexpr int kEighthsPerBar = 8;
// 75 beats a minute puts every sixteenth on a whole sample (8820).
constexpr std::size_t kEighthFrames = kSampleRate * 60 / 75 / 2;
constexpr std::size_t kSixteenthFrames = kEighthFrames / 2;
constexpr std::size_t kBarFrames = kEighthFrames * kEighthsPerBar;
constexpr double kEighthSeconds = static_cast<double>(kEighthFrames) / kSampleRate;
constexpr double kBarSeconds = kEighthSeconds * kEighthsPerBar;
constexpr std::size_t kRunInFrames = kBarFrames * 2;
// How much of the mix above 2.5 kHz is added once more: about +5 dB up there.
constexpr float kPresenceLift = 0.8f;

struct Harmony {
    int bass;
    std::array<int, 4> pad;
};

constexpr Harmony kDmaj9 = { 38, { 54, 57, 61, 64 } };
constexpr Harmony kBm9 = { 35, { 54, 57, 61, 62 } };
constexpr Harmony kGmaj9 = { 43, { 54, 57, 59, 62 } };
constexpr Harmony kAsus = { 45, { 52, 57, 62, 64 } };
constexpr Harmony kA = { 45, { 52, 57, 61, 64 } };
constexpr Harmony kFsm7 = { 42, { 52, 57, 61, 66 } };
constexpr Harmony kEm9 = { 40, { 54, 55, 59, 62 } };
constexpr Harmony kGmaj7 = { 43, { 54, 59, 62, 67 } };
constexpr Harmony kBm7 = { 35, { 54, 57, 62, 66 } };
constexpr Harmony kA7 = { 45, { 55, 57, 61, 64 } };

using Bar = std::array<Harmony, 2>; // two chords a bar, the second often the first

// The first tune's sixteen bars.
constexpr std::array<Bar, 16> kFirstChords = { {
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

// The second tune's: it starts away from home and reaches it only in its seventh bar.
constexpr std::array<Bar, 16> kSecondChords = { {
    { kGmaj7, kGmaj7 },
    { kA, kA },
    { kFsm7, kFsm7 },
    { kBm7, kBm7 },
    { kEm9, kEm9 },
    { kA, kA7 },
    { kDmaj9, kDmaj9 },
    { kDmaj9, kDmaj9 },
    { kGmaj9, kGmaj9 },
    { kA, kA },
    { kBm9, kBm9 },
    { kFsm7, kFsm7 },
    { kEm9, kEm9 },
    { kGmaj7, kGmaj7 },
    { kAsus, kA },
    { kA, kA7 },
} };

// The breakdown's slow round, a chord a bar.
constexpr std::array<Bar, 4> kBreakdownChords = { {
    { kBm9, kBm9 },
    { kGmaj9, kGmaj9 },
    { kDmaj9, kDmaj9 },
    { kAsus, kAsus },
} };

struct Note {
    int bar;
    int eighth;
    int note;
    int eighths;
};

// Call, answer, a climb into the high register and a falling close that leads
// back to the first bar.
constexpr Note kFirstTune[] = {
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
};

// Long notes reaching up over the second tune's chords and settling back down.
constexpr Note kSecondTune[] = {
    { 0, 0, 83, 4 },
    { 0, 4, 86, 2 },
    { 0, 6, 85, 2 },
    { 1, 0, 88, 6 },
    { 1, 6, 86, 2 },
    { 2, 0, 85, 3 },
    { 2, 3, 81, 1 },
    { 2, 4, 78, 4 },
    { 3, 0, 83, 8 },
    { 4, 0, 79, 2 },
    { 4, 2, 83, 2 },
    { 4, 4, 86, 4 },
    { 5, 0, 85, 2 },
    { 5, 2, 83, 2 },
    { 5, 4, 81, 4 },
    { 6, 0, 78, 3 },
    { 6, 3, 81, 1 },
    { 6, 4, 86, 4 },
    { 7, 0, 85, 6 },
    { 7, 6, 81, 2 },
    { 8, 0, 83, 4 },
    { 8, 4, 86, 2 },
    { 8, 6, 88, 2 },
    { 9, 0, 90, 6 },
    { 9, 6, 88, 2 },
    { 10, 0, 86, 3 },
    { 10, 3, 85, 1 },
    { 10, 4, 83, 4 },
    { 11, 0, 81, 4 },
    { 11, 4, 85, 4 },
    { 12, 0, 83, 2 },
    { 12, 2, 81, 2 },
    { 12, 4, 79, 2 },
    { 12, 6, 78, 2 },
    { 13, 0, 79, 4 },
    { 13, 4, 83, 4 },
    { 14, 0, 81, 8 },
    { 15, 0, 76, 4 },
    { 15, 4, 78, 2 },
    { 15, 6, 81, 2 },
};

// A fragment of the first tune for the breakdown's distant bells.
constexpr Note kEcho[] = {
    { 0, 0, 78, 3 },
    { 0, 3, 81, 1 },
    { 0, 4, 83, 4 },
    { 1, 0, 78, 8 },
};

// A low line under the tune in the fuller passes: a chord tone a half-bar, held.
constexpr std::array<int, 4> kCounterVoice = { 1, 2, 1, 3 };

// How a bar is played: its chords, which parts play and how strongly (0 silent,
// 1 the full band), where the pad's filter stands, and the tune over it.
struct BarPlan {
    Bar chords;
    double pad = 1.0;
    double padCutoffHz = 2000.0;
    double bass = 0.0;
    bool bassHeld = false; // one long root instead of the plucked pattern
    double kick = 0.0;
    bool kickTwice = false;
    double tick = 0.0;
    double shaker = 0.0;
    bool shakerSixteenths = false;
    double arpeggio = 0.0;
    bool arpeggioSixteenths = false;
    double counter = 0.0;
    double drips = 1.0;
};

enum class Voice { Bell, Breath, Distant };

struct Melody {
    int bar; // absolute
    Note note;
    Voice voice;
    double gain;
};

struct Score {
    std::vector<BarPlan> bars;
    std::vector<Melody> tune;
    std::vector<MusicSection> sections;

    void addSection(const char* name, int bars)
    {
        int start = sections.empty() ? 0 : sections.back().firstBar + sections.back().bars;
        sections.push_back({ name, start, bars });
    }
    int nextBar() const { return static_cast<int>(bars.size()); }
};

// The tune `notes` from bar `at`, with a passing note filling the last eighth of a
// long note before every leap of a third or more: the ornamented second pass.
void addTune(Score& score, int at, const Note* notes, std::size_t count, Voice voice, double gain,
    bool ornamented = false, int transpose = 0)
{
    // The D major scale, to find the passing notes on.
    constexpr std::array<int, 7> scale = { 2, 4, 6, 7, 9, 11, 1 };
    auto onScale = [&](int note) {
        return std::find(scale.begin(), scale.end(), ((note % 12) + 12) % 12) != scale.end();
    };
    for (std::size_t i = 0; i < count; ++i) {
        Note note = notes[i];
        note.note += transpose;
        const Note* next = i + 1 < count ? &notes[i + 1] : nullptr;
        if (ornamented && next && note.eighths >= 2 && std::abs(next->note - notes[i].note) >= 3) {
            int step = next->note > notes[i].note ? -1 : 1;
            int passing = next->note + transpose + step;
            while (!onScale(passing)) {
                passing += step;
            }
            score.tune.push_back({ at, { note.bar, note.eighth, note.note, note.eighths - 1 }, voice, gain });
            score.tune.push_back(
                { at, { note.bar, note.eighth + note.eighths - 1, passing, 1 }, voice, gain * 0.8 });
            continue;
        }
        score.tune.push_back({ at, note, voice, gain });
    }
}

template <std::size_t N>
void addTune(Score& score, int at, const Note (&notes)[N], Voice voice, double gain, bool ornamented = false,
    int transpose = 0)
{
    addTune(score, at, notes, N, voice, gain, ornamented, transpose);
}

template <std::size_t N> std::size_t notesBefore(const Note (&notes)[N], int bar)
{
    return static_cast<std::size_t>(
        std::count_if(notes, notes + N, [&](const Note& note) { return note.bar < bar; }));
}

// Bars of `chords` from the section's start, `shape` setting each bar's parts from
// its place in the section (0 to 1).
template <std::size_t N, class Shape>
void addBars(Score& score, const std::array<Bar, N>& chords, int bars, Shape&& shape)
{
    for (int bar = 0; bar < bars; ++bar) {
        BarPlan plan;
        plan.chords = chords[static_cast<std::size_t>(bar) % N];
        shape(plan, bar, static_cast<double>(bar) / bars);
        score.bars.push_back(plan);
    }
}

Score compose()
{
    Score score;
    // The pad wakes alone in the dark: where the loop closes, too.
    score.addSection("opening", 4);
    addBars(score, kFirstChords, 4, [](BarPlan& p, int, double through) {
        p.pad = 0.75;
        p.padCutoffHz = 700.0 + 500.0 * through;
        p.bass = 0.5;
        p.bassHeld = true;
        p.drips = 1.6;
    });

    score.addSection("first tune", 16);
    addTune(score, score.nextBar(), kFirstTune, Voice::Bell, 0.85);
    addBars(score, kFirstChords, 16, [](BarPlan& p, int bar, double) {
        p.padCutoffHz = 1600.0;
        p.bass = 0.8;
        p.kick = 0.7;
        p.shaker = 0.6;
        p.arpeggio = bar >= 4 ? 0.7 : 0.0;
    });

    score.addSection("first tune again", 16);
    addTune(score, score.nextBar(), kFirstTune, Voice::Bell, 1.0, true);
    addBars(score, kFirstChords, 16, [](BarPlan& p, int, double) {
        p.padCutoffHz = 2400.0;
        p.bass = 1.0;
        p.kick = 1.0;
        p.kickTwice = true;
        p.tick = 0.7;
        p.shaker = 1.0;
        p.shakerSixteenths = true;
        p.arpeggio = 1.0;
        p.counter = 0.8;
    });

    score.addSection("second tune", 16);
    addTune(score, score.nextBar(), kSecondTune, Voice::Bell, 1.05);
    addBars(score, kSecondChords, 16, [](BarPlan& p, int, double) {
        p.pad = 1.15;
        p.padCutoffHz = 3000.0;
        p.bass = 1.0;
        p.kick = 1.0;
        p.kickTwice = true;
        p.tick = 1.0;
        p.shaker = 1.0;
        p.shakerSixteenths = true;
        p.arpeggio = 1.1;
        p.arpeggioSixteenths = true;
    });

    // Everything falls away: the pad closes, the bells answer from far off.
    score.addSection("breakdown", 16);
    for (int echo = 0; echo < 16; echo += 4) {
        addTune(score, score.nextBar() + echo, kEcho, Voice::Distant, echo % 8 == 0 ? 0.7 : 0.55, false,
            echo % 8 == 0 ? 0 : 5);
    }
    addBars(score, kBreakdownChords, 16, [](BarPlan& p, int, double through) {
        p.pad = 0.8;
        p.padCutoffHz = 650.0 + 600.0 * through;
        p.bass = 0.55;
        p.bassHeld = true;
        p.drips = 2.0;
    });

    // The second tune rebuilds on a breathy voice; the beat comes back half-way.
    score.addSection("second tune rebuilt", 16);
    addTune(score, score.nextBar(), kSecondTune, Voice::Breath, 0.9, false, -12);
    addBars(score, kSecondChords, 16, [](BarPlan& p, int bar, double through) {
        p.padCutoffHz = 1300.0 + 1500.0 * through;
        p.bass = bar >= 8 ? 0.9 : 0.6;
        p.bassHeld = bar < 8;
        p.kick = bar >= 8 ? 0.9 : 0.0;
        p.shaker = bar >= 4 ? 0.8 : 0.0;
        p.shakerSixteenths = bar >= 12;
        p.arpeggio = 0.5 + 0.5 * through;
        p.arpeggioSixteenths = true;
    });

    score.addSection("first tune returns", 16);
    addTune(score, score.nextBar(), kFirstTune, Voice::Bell, 1.0, true);
    addTune(score, score.nextBar(), kFirstTune, Voice::Bell, 0.35, false, 12);
    addBars(score, kFirstChords, 16, [](BarPlan& p, int, double) {
        p.pad = 1.15;
        p.padCutoffHz = 3200.0;
        p.bass = 1.0;
        p.kick = 1.05;
        p.kickTwice = true;
        p.tick = 1.0;
        p.shaker = 1.05;
        p.shakerSixteenths = true;
        p.arpeggio = 1.0;
        p.counter = 1.0;
    });

    // The band leaves one by one and the pad closes into the opening.
    score.addSection("closing", 16);
    addTune(score, score.nextBar(), kFirstTune, notesBefore(kFirstTune, 8), Voice::Bell, 0.7);
    addTune(score, score.nextBar() + 8, kEcho, Voice::Distant, 0.6);
    addTune(score, score.nextBar() + 12, kEcho, Voice::Distant, 0.45, false, 5);
    addBars(score, kFirstChords, 16, [](BarPlan& p, int bar, double through) {
        p.pad = 1.0 - 0.25 * through;
        p.padCutoffHz = 2200.0 - 1500.0 * through;
        p.bass = bar < 8 ? 0.8 : 0.5;
        p.bassHeld = bar >= 8;
        p.kick = bar < 8 ? 0.6 : 0.0;
        p.shaker = bar < 12 ? 0.6 - 0.04 * bar : 0.0;
        p.arpeggio = bar < 12 ? 0.7 - 0.05 * bar : 0.0;
        p.drips = 1.0 + 0.6 * through;
    });
    return score;
}

std::size_t frameAt(int bar, int eighth)
{
    return static_cast<std::size_t>(bar) * kBarFrames + static_cast<std::size_t>(eighth) * kEighthFrames;
}

// The loop's buses: the dry mix and the echo send.
class Stage {
public:
    explicit Stage(std::size_t frames)
        : mFrames(frames)
        , mDryLeft(frames, 0.0f)
        , mDryRight(frames, 0.0f)
        , mSend(frames, 0.0f)
    {
    }

    std::size_t frames() const { return mFrames; }

    // Lays a note rendered from its own first sample at `frame`, wrapping over the
    // seam. `pan` runs from -1 (left) to 1 (right).
    void place(const Samples& note, std::size_t frame, double gain, double pan, double send)
    {
        double angle = (pan + 1.0) * std::numbers::pi / 4.0;
        auto left = static_cast<float>(gain * std::cos(angle) * std::numbers::sqrt2);
        auto right = static_cast<float>(gain * std::sin(angle) * std::numbers::sqrt2);
        auto toSend = static_cast<float>(gain * send);
        // A note is never longer than the loop, so it wraps at most once.
        frame %= mFrames;
        std::size_t beforeSeam = std::min(note.size(), mFrames - frame);
        auto lay = [&](std::size_t from, std::size_t count, std::size_t at) {
            for (std::size_t i = 0; i < count; ++i) {
                float s = note[from + i];
                mDryLeft[at + i] += s * left;
                mDryRight[at + i] += s * right;
                mSend[at + i] += s * toSend;
            }
        };
        lay(0, beforeSeam, frame);
        lay(beforeSeam, note.size() - beforeSeam, 0);
    }

    Pcm mixDown()
    {
        Svf presence[2];
        Reverb cavern(0.86, 0.35);
        Pcm pcm;
        pcm.left.assign(mFrames, 0.0f);
        pcm.right.assign(mFrames, 0.0f);
        // The echo of anything older than a few seconds has died away long before
        // the seam, so a short run-in over the end of the loop settles it.
        for (std::size_t i = mFrames - kRunInFrames; i < 2 * mFrames; ++i) {
            std::size_t at = i % mFrames;
            float wetLeft = 0.0f;
            float wetRight = 0.0f;
            cavern.process(mSend[at], wetLeft, wetRight);
            // A lift of the top end over the whole mix: the glass and the shaker
            // carry over the effects while the bass stays out of their way.
            float left = mDryLeft[at] + wetLeft;
            float right = mDryRight[at] + wetRight;
            left += kPresenceLift * presence[0].highpass(left, 2500.0);
            right += kPresenceLift * presence[1].highpass(right, 2500.0);
            if (i >= mFrames) {
                pcm.left[at] = left;
                pcm.right[at] = right;
            }
        }
        return pcm;
    }

private:
    std::size_t mFrames;
    Samples mDryLeft;
    Samples mDryRight;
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

// A breathy voice, like air across a bottle: a soft swell with a slow vibrato and
// a little noise on the breath.
Samples breathNote(int midi, int eighths, Random& random)
{
    static const Wavetable hollow({ 1.0, 0.12, 0.18, 0.04, 0.05 });
    double hz = midiToHz(midi);
    double held = eighths * kEighthSeconds + 0.35;
    double phase = 0.0;
    Svf air;
    return render(held, [&](double t) {
        double vibrato = 1.0 + 0.004 * std::min(t / 0.4, 1.0) * std::sin(kTwoPi * 5.0 * t);
        phase += hz * vibrato / kSampleRate;
        double breath = air.bandpass(static_cast<float>(random.bipolar()), hz * 2.0, 2.0);
        double level = swell(t, held, 0.09, 0.3);
        return static_cast<float>((hollow.at(phase) + 0.25 * breath) * level * 0.8);
    });
}

void addMelody(Stage& stage, const Score& score, Random& random)
{
    // The tunes repeat themselves, so each pitch and length is rendered once.
    std::map<std::tuple<int, int, int>, Samples> notes;
    for (const Melody& m : score.tune) {
        auto key = std::make_tuple(static_cast<int>(m.voice), m.note.note, m.note.eighths);
        Samples& note = notes[key];
        if (note.empty()) {
            note = m.voice == Voice::Breath ? breathNote(m.note.note, m.note.eighths, random)
                                            : melodyBell(m.note.note, m.note.eighths);
        }
        double velocity = random.between(0.85, 1.0) * m.gain;
        std::size_t at = frameAt(m.bar + m.note.bar, m.note.eighth);
        switch (m.voice) {
        case Voice::Bell:
            stage.place(note, at, 0.3 * velocity, -0.15, 0.45);
            // A dotted-eighth echo off the far wall.
            stage.place(note, at + kEighthFrames * 3 / 2, 0.09 * velocity, 0.6, 0.5);
            break;
        case Voice::Breath:
            stage.place(note, at, 0.2 * velocity, 0.1, 0.5);
            break;
        case Voice::Distant:
            // Mostly echo: far off across the cavern.
            stage.place(note, at, 0.12 * velocity, -0.5, 1.6);
            stage.place(note, at + kEighthFrames * 3, 0.05 * velocity, 0.7, 1.2);
            break;
        }
    }
}

// Chord tones in the high octave, an eighth (or a sixteenth) apart.
void addArpeggio(Stage& stage, const Score& score, Random& random)
{
    constexpr std::array<int, 8> pattern = { 0, 2, 1, 3, 2, 1, 3, 2 };
    constexpr std::array<int, 16> fast = { 0, 1, 2, 3, 2, 1, 3, 2, 0, 2, 1, 3, 2, 3, 1, 2 };
    std::map<int, Samples> bells;
    auto bell = [&](int midi) -> const Samples& {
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
        return note;
    };
    for (int bar = 0; bar < static_cast<int>(score.bars.size()); ++bar) {
        const BarPlan& plan = score.bars[static_cast<std::size_t>(bar)];
        if (plan.arpeggio <= 0.0) {
            continue;
        }
        int steps = plan.arpeggioSixteenths ? 16 : 8;
        for (int step = 0; step < steps; ++step) {
            int eighth = plan.arpeggioSixteenths ? step / 2 : step;
            // The last bar of each phrase thins out to let the tune breathe.
            if (bar % 4 == 3 && eighth % 2 == 1) {
                continue;
            }
            int voice = plan.arpeggioSixteenths ? fast[static_cast<std::size_t>(step)]
                                                : pattern[static_cast<std::size_t>(step)];
            int midi
                = plan.chords[static_cast<std::size_t>(eighth / 4)].pad[static_cast<std::size_t>(voice)] + 24;
            double pan = step % 2 == 0 ? -0.55 : 0.55;
            double gain
                = 0.14 * plan.arpeggio * random.between(0.7, 1.0) * (plan.arpeggioSixteenths ? 0.7 : 1.0);
            stage.place(bell(midi),
                frameAt(bar, 0)
                    + static_cast<std::size_t>(step) * (kBarFrames / static_cast<std::size_t>(steps)),
                gain, pan, 0.6);
        }
    }
}

// The pad's filter follows the bar it sounds in and breathes, opening and closing
// once every four bars; it moves every 64 samples, smooth to the ear.
double padCutoffAt(const Score& score, std::size_t frame)
{
    auto bars = static_cast<double>(score.bars.size());
    double bar = std::fmod(static_cast<double>(frame / 64 * 64) / kBarFrames, bars);
    // Between the middles of two bars the cutoff glides from one to the next.
    double from = std::floor(bar - 0.5);
    double fraction = bar - 0.5 - from;
    auto at = [&](double index) {
        auto wrapped = static_cast<std::size_t>(std::fmod(index + bars, bars));
        return score.bars[wrapped].padCutoffHz;
    };
    double base = at(from) * std::pow(at(from + 1.0) / at(from), fraction);
    return base * std::exp2(0.6 * std::sin(kTwoPi * bar / 4.0));
}

void addPad(Stage& stage, const Score& score)
{
    static const Wavetable warm({ 1.0, 0.38, 0.2, 0.12, 0.07, 0.04 });
    // The filter's cutoff for every 64 frames of the loop, worked out once.
    std::vector<double> cutoffs((stage.frames() + 63) / 64);
    for (std::size_t step = 0; step < cutoffs.size(); ++step) {
        cutoffs[step] = padCutoffAt(score, step * 64);
    }
    // Half-bars in a row with the same chord are held as one.
    auto slots = static_cast<int>(score.bars.size() * 2);
    auto chordAt = [&](int slot) -> const Harmony& {
        return score.bars[static_cast<std::size_t>(slot / 2)].chords[static_cast<std::size_t>(slot % 2)];
    };
    int slot = 0;
    while (slot < slots) {
        const Harmony& chord = chordAt(slot);
        double level = score.bars[static_cast<std::size_t>(slot / 2)].pad;
        int length = 1;
        while (slot + length < slots && chordAt(slot + length).pad == chord.pad && length < 8) {
            ++length;
        }
        double held = length * 4 * kEighthSeconds + 0.6;
        std::size_t start = static_cast<std::size_t>(slot) * kBarFrames / 2;
        for (std::size_t n = 0; n < chord.pad.size(); ++n) {
            double hz = midiToHz(chord.pad[n]);
            for (int side = 0; side < 2; ++side) {
                double detune = side == 0 ? 0.997 : 1.003;
                double phase = 0.17 * static_cast<double>(n) + 0.5 * side;
                Svf filter;
                std::size_t i = 0;
                Samples note = render(held, [&](double t) {
                    phase += hz * detune / kSampleRate;
                    double cutoff = cutoffs[(start + i++) / 64 % cutoffs.size()];
                    return filter.lowpass(
                        static_cast<float>(warm.at(phase) * swell(t, held, 0.5, 0.9)), cutoff, 0.8);
                });
                stage.place(note, start, 0.042 * level, side == 0 ? -0.7 : 0.7, 0.3);
            }
        }
        slot += length;
    }
}

void addBass(Stage& stage, const Score& score)
{
    static const Wavetable round({ 1.0, 0.45, 0.15, 0.05 });
    std::map<std::pair<int, int>, Samples> plucks;
    auto pluck = [&](int midi, int eighths) -> const Samples& {
        Samples& note = plucks[{ midi, eighths }];
        if (note.empty()) {
            double hz = midiToHz(midi);
            double seconds = eighths * kEighthSeconds;
            double phase = 0.0;
            bool held = eighths >= 8;
            note = render(seconds, [&](double t) {
                phase += hz / kSampleRate;
                double level = held ? swell(t, seconds, 0.25, 0.6)
                                    : (0.55 + 0.45 * std::exp(-t / 0.18)) * swell(t, seconds, 0.01, 0.12);
                return static_cast<float>(round.at(phase) * level);
            });
        }
        return note;
    };
    for (int bar = 0; bar < static_cast<int>(score.bars.size()); ++bar) {
        const BarPlan& plan = score.bars[static_cast<std::size_t>(bar)];
        if (plan.bass <= 0.0) {
            continue;
        }
        int first = plan.chords[0].bass;
        int second = plan.chords[1].bass;
        if (plan.bassHeld) {
            stage.place(pluck(first, 8), frameAt(bar, 0), 0.17 * plan.bass, 0.0, 0.05);
            continue;
        }
        stage.place(pluck(first, 3), frameAt(bar, 0), 0.2 * plan.bass, 0.0, 0.03);
        stage.place(pluck(first + 12, 1), frameAt(bar, 3), 0.11 * plan.bass, 0.0, 0.03);
        stage.place(pluck(second + 7, 4), frameAt(bar, 4), 0.16 * plan.bass, 0.0, 0.03);
    }
}

// A low held line in the fuller passes, a chord tone each half-bar.
void addCounter(Stage& stage, const Score& score)
{
    static const Wavetable soft({ 1.0, 0.25, 0.1 });
    std::map<int, Samples> notes;
    for (int bar = 0; bar < static_cast<int>(score.bars.size()); ++bar) {
        const BarPlan& plan = score.bars[static_cast<std::size_t>(bar)];
        if (plan.counter <= 0.0) {
            continue;
        }
        for (int half = 0; half < 2; ++half) {
            int midi = plan.chords[static_cast<std::size_t>(half)].pad[static_cast<std::size_t>(
                           kCounterVoice[static_cast<std::size_t>((bar * 2 + half) % 4)])]
                + 12;
            Samples& note = notes[midi];
            if (note.empty()) {
                double hz = midiToHz(midi);
                double held = 4 * kEighthSeconds + 0.3;
                double phase = 0.0;
                note = render(held, [&](double t) {
                    phase += hz / kSampleRate;
                    return static_cast<float>(soft.at(phase) * swell(t, held, 0.12, 0.4));
                });
            }
            stage.place(note, frameAt(bar, 4 * half), 0.05 * plan.counter, 0.45, 0.4);
        }
    }
}

void addPercussion(Stage& stage, const Score& score, Random& random)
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
    // A handful of shakes, each a little different, played round in turn.
    std::vector<Samples> shakes;
    for (int i = 0; i < 24; ++i) {
        double duration = i % 2 == 0 ? 0.06 : 0.035;
        Svf high;
        Svf low;
        shakes.push_back(render(duration * 4.0, [&](double t) {
            auto white = static_cast<float>(random.bipolar());
            return static_cast<float>(
                low.lowpass(high.highpass(white, 6000.0), 11000.0) * strike(t, 0.004, duration));
        }));
    }
    constexpr std::array<double, 4> shakerAccents = { 0.45, 0.25, 1.0, 0.35 };
    for (int bar = 0; bar < static_cast<int>(score.bars.size()); ++bar) {
        const BarPlan& plan = score.bars[static_cast<std::size_t>(bar)];
        if (plan.kick > 0.0) {
            stage.place(kick, frameAt(bar, 0), 0.26 * plan.kick, 0.0, 0.04);
            if (plan.kickTwice) {
                stage.place(kick, frameAt(bar, 4), 0.22 * plan.kick, 0.0, 0.04);
            }
        }
        if (plan.tick > 0.0) {
            stage.place(tick, frameAt(bar, 2), 0.2 * plan.tick, 0.3, 0.3);
            stage.place(tick, frameAt(bar, 6), 0.2 * plan.tick, 0.3, 0.3);
        }
        if (plan.shaker <= 0.0) {
            continue;
        }
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
            if (!plan.shakerSixteenths && sixteenth % 2 == 1) {
                continue;
            }
            // The long shakes fall on the accented second sixteenth of each beat.
            std::size_t pick
                = static_cast<std::size_t>(random.range(0, 11)) * 2 + (sixteenth % 4 == 2 ? 0 : 1);
            double gain = 0.45 * shakerAccents[static_cast<std::size_t>(sixteenth % 4)]
                * random.between(0.8, 1.0) * plan.shaker * (plan.shakerSixteenths ? 1.0 : 0.7);
            stage.place(shakes[pick],
                frameAt(bar, 0) + static_cast<std::size_t>(sixteenth) * kSixteenthFrames, gain, 0.35, 0.12);
        }
    }
}

// Drops falling into a pool somewhere in the cavern, and stray glints of light.
void addCavern(Stage& stage, const Score& score, Random& random)
{
    std::vector<Samples> drops;
    for (int i = 0; i < 7; ++i) {
        double hz = random.between(900.0, 1500.0);
        double phase = 0.0;
        drops.push_back(render(0.25, [&](double t) {
            phase += hz * (1.0 + 1.2 * (1.0 - std::exp(-t / 0.025))) / kSampleRate;
            return static_cast<float>(sine(phase) * strike(t, 0.001, 0.035));
        }));
    }
    for (int bar = 0; bar < static_cast<int>(score.bars.size()); ++bar) {
        const BarPlan& plan = score.bars[static_cast<std::size_t>(bar)];
        // About one drop every two bars in the full band, more where it is quiet.
        if (random.unit() < 0.45 * plan.drips) {
            auto at = frameAt(bar, 0) + static_cast<std::size_t>(random.unit() * kBarFrames);
            stage.place(drops[static_cast<std::size_t>(random.range(0, 6))], at, 0.07,
                random.between(-0.8, 0.8), 1.0);
        }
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

std::vector<MusicSection> musicSections()
{
    return compose().sections;
}

Pcm makeBackgroundMusic()
{
    Random random = noise(41);
    Score score = compose();
    Stage stage(score.bars.size() * kBarFrames);
    addPad(stage, score);
    addBass(stage, score);
    addCounter(stage, score);
    addMelody(stage, score, random);
    addArpeggio(stage, score, random);
    addPercussion(stage, score, random);
    addCavern(stage, score, random);
    return stage.mixDown();
}

double musicBarSeconds()
{
    return kBarSeconds;
}

} // namespace soundgen
