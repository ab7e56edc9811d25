/*
 * Makes sounds by adding short voices (bells, sweeps, glints, crackles) into a sample buffer, and
 * gives the tools that then shape or measure the result. The voice makers hand a per-frame
 * callback to addVoice or addNoise, and that callback carries running phases and decays, so it
 * must run once a frame, in order. Makers that take a Random draw from it as they go, so the order
 * of draws is part of how a sound comes out. The reverb works one sample at a time and keeps its
 * echoes between calls. Saturation, fades, scaling and limiting change whole buffers in place, and
 * the limiter needs the entire sound because it looks ahead.
 */
#include "Dsp.h"

#include <algorithm>
#include <array>
#include <deque>

namespace soundgen {

// Rounds to the nearest frame. Seconds must not be negative: the unsigned result would become a
// huge count.
std::size_t framesFor(double seconds)
{
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

// Equal temperament around note 69 at 440 Hz: twelve notes up doubles it, so 81 gives 880 Hz and
// 60 about 261.6 Hz.
double midiToHz(double note)
{
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

// Amplitude, not power, hence the 20: -6 dB gives about 0.5.
double dbToGain(double db)
{
    return std::pow(10.0, db / 20.0);
}

// The first gain belongs to the fundamental, the next to twice its frequency, and so on. The extra
// last entry repeats the start of the cycle, so interpolating from the last step needs no wrap.
// The sum is not normalised, so several strong harmonics can exceed 1.
Wavetable::Wavetable(const std::vector<double>& harmonicGains)
    : mTable(kSize + 1, 0.0f)
{
    for (int i = 0; i <= kSize; ++i) {
        double sum = 0.0;
        for (std::size_t h = 0; h < harmonicGains.size(); ++h) {
            sum += harmonicGains[h] * std::sin(kTwoPi * static_cast<double>(h + 1) * i / kSize);
        }
        mTable[i] = static_cast<float>(sum);
    }
}

Svf::Out Svf::process(float in, double cutoffHz, double q)
{
    // The tangent is costly, so the coefficients are worked out again only when a setting changes.
    // The cutoff is remembered unclamped, so that a value out of range still matches on the next
    // call.
    if (cutoffHz != mCutoff || q != mQ) {
        mCutoff = cutoffHz;
        mQ = q;
        // The tangent runs to infinity at half the sample rate, so the cutoff stops at 0.45 of it.
        double g = std::tan(std::numbers::pi * std::clamp(cutoffHz, 10.0, kSampleRate * 0.45) / kSampleRate);
        mK = 1.0 / q;
        mA1 = 1.0 / (1.0 + g * (g + mK));
        mA2 = g * mA1;
        mA3 = g * mA2;
    }
    // Two integrators, whose states carry over to the next sample: v1 is the band output and v2
    // the low one. The high output is what remains, so low + mK × band + high gives back the
    // input.
    double v3 = in - mIc2;
    double v1 = mA1 * mIc1 + mA2 * v3;
    double v2 = mIc2 + mA2 * mIc1 + mA3 * v3;
    mIc1 = 2.0 * v1 - mIc1;
    mIc2 = 2.0 * v2 - mIc2;
    return { static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(in - mK * v1 - v2) };
}

namespace {

// Delay lengths in samples, all prime so their echoes never line up into a pitch.
constexpr std::array<int, 8> kCombLengths = { 1123, 1201, 1283, 1361, 1429, 1493, 1559, 1621 };
constexpr std::array<int, 4> kAllpassLengths = { 557, 443, 347, 227 };
// The right side's delays are this many samples longer (1152 against 1123 for the first comb), so
// one mono input comes out different on each side.
constexpr int kRightSpread = 29;

} // namespace

// The room size is used directly as the combs' feedback, so it must stay below 1 for the echoes to
// die away. Damping is the share of the previous filtered value kept, from 0 for none to below 1.
Reverb::Reverb(double roomSize, double damping)
    : mFeedback(static_cast<float>(roomSize))
    , mDamping(static_cast<float>(damping))
{
    for (int side = 0; side < 2; ++side) {
        int spread = side * kRightSpread;
        for (int length : kCombLengths) {
            Comb comb;
            comb.buffer.assign(static_cast<std::size_t>(length + spread), 0.0f);
            mCombs[side].push_back(std::move(comb));
        }
        for (int length : kAllpassLengths) {
            Allpass allpass;
            allpass.buffer.assign(static_cast<std::size_t>(length + spread), 0.0f);
            mAllpasses[side].push_back(std::move(allpass));
        }
    }
}

// The buffer holds one delay's worth of samples, and the slot read is the oldest. A one-pole
// low-pass sits inside the loop, so highs fade faster with each round. With feedback 0.8 and
// damping 0.2, an impulse of 1 returns as 1 after one delay, and its first sample as 0.64 after
// two.
float Reverb::runComb(Comb& comb, float in, float feedback, float damping)
{
    float out = comb.buffer[comb.index];
    comb.store = out * (1.0f - damping) + comb.store * damping;
    comb.buffer[comb.index] = in + comb.store * feedback;
    if (++comb.index == comb.buffer.size()) {
        comb.index = 0;
    }
    return out;
}

// Thickens the echoes: an impulse of 1 leaves as -1 at once, then as 1, 0.5, 0.25 and so on, one
// buffer length apart.
float Reverb::runAllpass(Allpass& allpass, float in)
{
    float delayed = allpass.buffer[allpass.index];
    allpass.buffer[allpass.index] = in + delayed * 0.5f;
    if (++allpass.index == allpass.buffer.size()) {
        allpass.index = 0;
    }
    return delayed - in;
}

void Reverb::process(float in, float& outLeft, float& outRight)
{
    float* outs[2] = { &outLeft, &outRight };
    // Eight combs are summed and each builds up through its feedback, so the input is scaled well
    // down first. The combs run side by side, the allpasses one after another, and the outputs are
    // overwritten with the echoes alone, without the dry input.
    float scaled = in * 0.015f;
    for (int side = 0; side < 2; ++side) {
        float sum = 0.0f;
        for (Comb& comb : mCombs[side]) {
            sum += runComb(comb, scaled, mFeedback, mDamping);
        }
        for (Allpass& allpass : mAllpasses[side]) {
            sum = runAllpass(allpass, sum);
        }
        *outs[side] = sum;
    }
}

void addBell(std::vector<float>& out, double start, const FmBell& bell, bool wrap)
{
    // Ring until the note has fallen about 50 dB, easing out over the last stretch.
    double length = bell.attack + bell.decay * 6.0;
    // Phases count in cycles, not radians, so a step is frequency over sample rate.
    double carrier = 0.0;
    double modulator = 0.0;
    double carrierStep = bell.hz / kSampleRate;
    double modulatorStep = bell.hz * bell.ratio / kSampleRate;
    Decay level(bell.decay);
    Decay index(bell.indexDecay);
    addVoice(
        out, start, length,
        [&](double t) {
            // The modulation index is a swing in radians, so it is divided by two pi to match
            // phases in cycles. Its own decay lets the overtones fade at a different pace from the
            // note.
            double value = sine(carrier + bell.index * index.next() * sine(modulator) / kTwoPi);
            carrier += carrierStep;
            modulator += modulatorStep;
            double rise = t < bell.attack ? t / bell.attack : 1.0;
            double ease = swell(t, length, 0.0, bell.decay);
            return static_cast<float>(value * rise * level.next() * ease * bell.gain);
        },
        wrap);
}

void addSweep(std::vector<float>& out, double start, const Sweep& sweep, bool wrap)
{
    // The phase is summed step by step because the pitch keeps moving; multiplying the current
    // frequency by time would bend the pitch wrongly. From 800 to 200 Hz with a glide of 0.1 s,
    // the pitch is about 421 Hz after 0.1 s.
    double phase = 0.0;
    addVoice(
        out, start, sweep.length,
        [&](double t) {
            double hz = sweep.toHz + (sweep.fromHz - sweep.toHz) * std::exp(-t / sweep.glide);
            phase += hz / kSampleRate;
            // The closing fade takes 10 ms, or half the sound if that is shorter.
            double tail = swell(t, sweep.length, 0.0, std::min(0.01, sweep.length * 0.5));
            return static_cast<float>(sine(phase) * strike(t, sweep.attack, sweep.decay) * tail * sweep.gain);
        },
        wrap);
}

void addGlints(std::vector<float>& out, Random& random, const Glints& glints, bool wrap)
{
    for (int i = 0; i < glints.count; ++i) {
        double at = glints.start + glints.spread * random.unit();
        // Spread evenly in pitch, not in hertz, so high glints do not crowd out low ones.
        double hz = glints.lowHz * std::pow(glints.highHz / glints.lowHz, random.unit());
        double gain = glints.gain * random.between(0.3, 1.0);
        double decay = glints.decay * random.between(0.6, 1.4);
        double phase = random.unit();
        double step = hz / kSampleRate;
        Decay level(decay);
        addVoice(
            out, at, decay * 7.0,
            [&](double t) {
                phase += step;
                // A glint starts at a random phase, so its first value is rarely zero; the
                // half-millisecond rise keeps that from clicking.
                double rise = t < 0.0005 ? t / 0.0005 : 1.0;
                return static_cast<float>(sine(phase) * rise * level.next() * gain);
            },
            wrap);
    }
}

// The same Random supplies each burst's settings and then its noise, so changing one burst's
// length shifts the draws of those after it. Both frequencies must be above zero, since the pitch
// is spread by their ratio.
void addCrackle(std::vector<float>& out, Random& random, double start, double spread, int count, double lowHz,
    double highHz, double gain, bool wrap)
{
    for (int i = 0; i < count; ++i) {
        double at = start + spread * random.unit();
        double hz = lowHz * std::pow(highHz / lowHz, random.unit());
        double level = gain * random.between(0.3, 1.0);
        double decay = random.between(0.0006, 0.002);
        // A fresh filter for each burst, so no ringing carries over from the one before.
        Svf colour;
        Decay fall(decay);
        // A band-passed burst is quieter than the noise it came from; the factor
        // brings it back to about the level asked for.
        addNoise(
            out, at, decay * 6.0, random,
            [&](double, float white) { return colour.bandpass(white, hz, 0.8) * fall.next() * level * 2.5; },
            wrap);
    }
}

// Raised-cosine fades that bring the very first and last samples to zero. On a sound shorter than
// both together they overlap and multiply; a fade of no frames skips its loop, so nothing divides
// by zero.
void fadeEdges(std::vector<float>& samples, double fadeInSeconds, double fadeOutSeconds)
{
    std::size_t size = samples.size();
    std::size_t fadeIn = std::min(size, framesFor(fadeInSeconds));
    std::size_t fadeOut = std::min(size, framesFor(fadeOutSeconds));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeIn));
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        samples[size - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeOut));
    }
}

namespace {

float loudestSample(const Pcm& pcm)
{
    float loudest = 0.0f;
    for (const auto* channel : { &pcm.left, &pcm.right }) {
        for (float s : *channel) {
            loudest = std::max(loudest, std::abs(s));
        }
    }
    return loudest;
}

// Zero has no logarithm, so silence reads as -200.
double toDb(double level)
{
    return level > 0.0 ? 20.0 * std::log10(level) : -200.0;
}

} // namespace

// Measured against the loudest sample, so a given drive bends quiet and loud sounds alike, and the
// loudest always ends at 1 or -1. With drive 2, a sample at half the peak rises to about 0.79.
// Drive must not be zero; silence is left untouched.
void saturate(std::vector<float>& samples, double drive)
{
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    if (loudest <= 0.0f) {
        return;
    }
    double norm = std::tanh(drive);
    for (float& s : samples) {
        s = static_cast<float>(std::tanh(drive * s / loudest) / norm);
    }
}

void scale(Pcm& pcm, double gain)
{
    for (auto* channel : { &pcm.left, &pcm.right }) {
        for (float& s : *channel) {
            s = static_cast<float>(s * gain);
        }
    }
}

// Works in four steps: the gain each frame allows, its minimum over the frames ahead, a slow
// recovery, and an average that smooths the steps. It judges the samples themselves, not the peaks
// between them.
void limitPeaks(Pcm& pcm, double ceiling, bool loop)
{
    std::size_t frames = pcm.frames();
    if (frames == 0) {
        return;
    }
    const std::vector<float>& right = pcm.stereo() ? pcm.right : pcm.left;
    // The gain each frame may have at most.
    std::vector<double> allowed(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // The louder side decides for both, so the balance between the speakers holds. With a
        // ceiling of 0.8, a level of 1.0 allows a gain of 0.8.
        double level = std::max(std::abs(pcm.left[i]), std::abs(right[i]));
        allowed[i] = level > ceiling ? ceiling / level : 1.0;
    }
    std::size_t lean = framesFor(0.003);
    auto wrapped = [&](long long i) -> std::size_t {
        auto size = static_cast<long long>(frames);
        // The remainder keeps the sign of a negative index, so the size is added and the remainder
        // taken again: -1 of 100 frames becomes 99.
        return static_cast<std::size_t>(((i % size) + size) % size);
    };
    auto allowedAt = [&](long long i) {
        if (loop) {
            return allowed[wrapped(i)];
        }
        return i >= 0 && i < static_cast<long long>(frames) ? allowed[static_cast<std::size_t>(i)] : 1.0;
    };
    // Looking ahead: the lowest allowed gain within the next `lean` frames, by a
    // running minimum (a queue of ever larger values) over the frames in order.
    std::vector<double> ahead(frames);
    std::deque<long long> rising;
    for (long long i = static_cast<long long>(frames + lean) - 1; i >= 0; --i) {
        // Walking backwards, the window of frame i is i .. i + lean - 1.
        double value = allowedAt(i);
        // An older entry that is no lower can never be the minimum again, because the new frame
        // stays in the window longer. The front is therefore always the lowest, and each frame
        // enters and leaves at most once.
        while (!rising.empty() && allowedAt(rising.back()) >= value) {
            rising.pop_back();
        }
        rising.push_back(i);
        if (rising.front() >= i + static_cast<long long>(lean)) {
            rising.pop_front();
        }
        if (i < static_cast<long long>(frames)) {
            ahead[static_cast<std::size_t>(i)] = allowedAt(rising.front());
        }
    }
    // Letting go slowly; a loop runs twice so its head recovers as its tail leaves it.
    double recover = 1.0 - std::exp(-1.0 / (0.02 * kSampleRate));
    std::vector<double> held(frames);
    double gain = 1.0;
    for (std::size_t pass = 0; pass < (loop ? 2u : 1u); ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            // The gain drops at once but climbs back gradually, covering about 63% of the gap to 1
            // in 20 ms: from 0.5 to about 0.82. It carries over between a loop's two passes, and
            // the second overwrites the first.
            gain = std::min(ahead[i], gain + (1.0 - gain) * recover);
            held[i] = gain;
        }
    }
    // Averaged over the same `lean` frames: smooth, and never above what any frame
    // inside the window allows, since each held value already looked that far ahead.
    // Before a one-shot's start the gain already leans towards its first peaks, or
    // the average over the lean would let a peak in its first milliseconds through.
    double leadIn = *std::min_element(
        ahead.begin(), ahead.begin() + static_cast<std::ptrdiff_t>(std::min(lean, frames)));
    auto heldAt = [&](long long i) {
        if (loop) {
            return held[wrapped(i)];
        }
        return i >= 0 ? held[static_cast<std::size_t>(i)] : leadIn;
    };
    double sum = 0.0;
    // Fills the window with the frames before the start, all but one, so the loop below can add
    // the newest, average, and drop the oldest. With a lean of 4, frame 10 averages held gains 7
    // to 10, each of which already allowed for frame 10.
    for (std::size_t j = 1; j < lean; ++j) {
        sum += heldAt(-static_cast<long long>(j));
    }
    std::vector<double> smooth(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        sum += heldAt(static_cast<long long>(i));
        smooth[i] = sum / static_cast<double>(lean);
        sum -= heldAt(static_cast<long long>(i) - static_cast<long long>(lean) + 1);
    }
    for (auto* channel : { &pcm.left, &pcm.right }) {
        for (std::size_t i = 0; i < channel->size(); ++i) {
            (*channel)[i] = static_cast<float>((*channel)[i] * smooth[i]);
        }
    }
}

double peakDb(const Pcm& pcm)
{
    return toDb(loudestSample(pcm));
}

// Averages over the samples of both channels together, so a mono sound and the same sound on two
// channels read alike.
double rmsDb(const Pcm& pcm)
{
    double sum = 0.0;
    std::size_t count = 0;
    for (const auto* channel : { &pcm.left, &pcm.right }) {
        for (float s : *channel) {
            sum += static_cast<double>(s) * s;
        }
        count += channel->size();
    }
    return count ? toDb(std::sqrt(sum / count)) : -200.0;
}

} // namespace soundgen
