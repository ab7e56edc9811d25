#include "Analysis.h"

#include <algorithm>
#include <array>
#include <complex>

namespace soundgen {

namespace {

// A second-order section in direct form I, coefficients already divided by a0.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    double run(double x)
    {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The ear's weighting: a shelf lifting everything above ~1.7 kHz by 4 dB (the
// head's own effect on what reaches the ear) and a gentle cut below ~40 Hz. The
// analogue prototypes are mapped to our sample rate through the bilinear
// transform, so that at 48 kHz they give the recommendation's own coefficients.
Biquad presenceShelf()
{
    constexpr double f0 = 1681.974450955533;
    constexpr double gainDb = 3.999843853973347;
    constexpr double q = 0.7071752369554196;
    double k = std::tan(std::numbers::pi * f0 / kSampleRate);
    double vh = std::pow(10.0, gainDb / 20.0);
    double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    return { (vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
        2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0 };
}

Biquad rumbleCut()
{
    constexpr double f0 = 38.13547087602444;
    constexpr double q = 0.5003270373238773;
    double k = std::tan(std::numbers::pi * f0 / kSampleRate);
    double a0 = 1.0 + k / q + k * k;
    return { 1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0 };
}

Biquad butterworthHighpass(double hz, double q)
{
    double k = std::tan(std::numbers::pi * hz / kSampleRate);
    double norm = 1.0 / (1.0 + k / q + k * k);
    return { norm, -2.0 * norm, norm, 2.0 * (k * k - 1.0) * norm, (1.0 - k / q + k * k) * norm };
}

// The small speaker: a fourth-order Butterworth high-pass at 500 Hz, nearly
// nothing of the bass left.
constexpr double kPhoneCutHz = 500.0;
constexpr double kButterworthQ4[2] = { 0.5411961001461969, 1.3065629648763766 };

const std::vector<float>& rightOrLeft(const Pcm& pcm)
{
    return pcm.stereo() ? pcm.right : pcm.left;
}

constexpr std::size_t kWindowHop = kSampleRate / 100; // 10 ms
constexpr std::size_t kBlockFrames = kSampleRate * 4 / 10; // 400 ms
constexpr std::size_t kBlockHop = kSampleRate / 10; // 100 ms, 75% overlap

double toLufs(double meanPower)
{
    return meanPower > 0.0 ? -0.691 + 10.0 * std::log10(meanPower) : kSilentLufs;
}

double toDb(double level)
{
    return level > 0.0 ? 20.0 * std::log10(level) : -200.0;
}

// Running sums of the power, so any window's energy is one subtraction.
std::vector<double> prefixSums(const std::vector<double>& power)
{
    std::vector<double> sums(power.size() + 1, 0.0);
    for (std::size_t i = 0; i < power.size(); ++i) {
        sums[i + 1] = sums[i] + power[i];
    }
    return sums;
}

// Energy of `length` frames from `start`: outside the sound is silence, unless
// it loops, when the window runs on round the loop.
double windowEnergy(const std::vector<double>& sums, long long start, std::size_t length, bool loop)
{
    auto size = static_cast<long long>(sums.size() - 1);
    if (size == 0) {
        return 0.0;
    }
    auto end = start + static_cast<long long>(length);
    if (!loop) {
        long long from = std::clamp(start, 0LL, size);
        long long to = std::clamp(end, 0LL, size);
        return sums[static_cast<std::size_t>(to)] - sums[static_cast<std::size_t>(from)];
    }
    // Whole turns first, then the remainder from where the window starts.
    double total = sums.back();
    long long turns = static_cast<long long>(length) / size;
    long long rest = static_cast<long long>(length) % size;
    long long from = ((start % size) + size) % size;
    double energy = total * static_cast<double>(turns);
    if (from + rest <= size) {
        energy += sums[static_cast<std::size_t>(from + rest)] - sums[static_cast<std::size_t>(from)];
    } else {
        energy += total - sums[static_cast<std::size_t>(from)]
            + sums[static_cast<std::size_t>(from + rest - size)];
    }
    return energy;
}

// Radix-2 transform in place; `data.size()` is a power of two.
void fft(std::vector<std::complex<double>>& data)
{
    std::size_t n = data.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(data[i], data[j]);
        }
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        std::complex<double> turn = std::polar(1.0, -kTwoPi / static_cast<double>(length));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < length / 2; ++k) {
                std::complex<double> even = data[i + k];
                std::complex<double> odd = data[i + k + length / 2] * w;
                data[i + k] = even + odd;
                data[i + k + length / 2] = even - odd;
                w *= turn;
            }
        }
    }
}

struct Spectrum {
    double centroid = 0.0;
    double below200 = 0.0;
    double above2k = 0.0;
    double above8k = 0.0;
    double below80 = 0.0;
    double from80To300 = 0.0;
    double from1kTo4k = 0.0;
    std::array<double, 12> pitchClasses {};
};

constexpr std::size_t kSpectrumSize = 4096;

double binHz(std::size_t bin, std::size_t size)
{
    return static_cast<double>(bin) * kSampleRate / static_cast<double>(size);
}

std::vector<double> hannWindow(std::size_t size)
{
    std::vector<double> window(size);
    for (std::size_t i = 0; i < size; ++i) {
        window[i] = 0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / static_cast<double>(size));
    }
    return window;
}

// The power spectrum of `size` frames from `start` (both speakers mixed, Hann-windowed,
// silence past the end), added into `power`.
void addFramePower(const Pcm& pcm, std::size_t start, const std::vector<double>& window,
    std::vector<std::complex<double>>& frame, std::vector<double>& power)
{
    const std::vector<float>& right = rightOrLeft(pcm);
    std::size_t frames = pcm.frames();
    std::size_t size = window.size();
    for (std::size_t i = 0; i < size; ++i) {
        std::size_t at = start + i;
        double s = at < frames ? 0.5 * (pcm.left[at] + right[at]) : 0.0;
        frame[i] = s * window[i];
    }
    fft(frame);
    for (std::size_t k = 0; k <= size / 2; ++k) {
        power[k] += std::norm(frame[k]);
    }
}

// The average power spectrum of the sound in frames of ~93 ms overlapping by half,
// and what it says of bands and pitches.
Spectrum spectrumOf(const Pcm& pcm)
{
    std::vector<double> power(kSpectrumSize / 2 + 1, 0.0);
    std::vector<double> window = hannWindow(kSpectrumSize);
    std::vector<std::complex<double>> frame(kSpectrumSize);
    std::size_t frames = pcm.frames();
    for (std::size_t start = 0; start < std::max<std::size_t>(frames, 1); start += kSpectrumSize / 2) {
        addFramePower(pcm, start, window, frame, power);
        if (start + kSpectrumSize >= frames) {
            break;
        }
    }
    Spectrum spectrum;
    double total = 0.0;
    double weighted = 0.0;
    double tonal = 0.0;
    for (std::size_t k = 1; k <= kSpectrumSize / 2; ++k) {
        double hz = binHz(k, kSpectrumSize);
        total += power[k];
        weighted += hz * power[k];
        spectrum.below200 += hz < 200.0 ? power[k] : 0.0;
        spectrum.above2k += hz >= 2000.0 ? power[k] : 0.0;
        spectrum.above8k += hz >= 8000.0 ? power[k] : 0.0;
        spectrum.below80 += hz < 80.0 ? power[k] : 0.0;
        spectrum.from80To300 += hz >= 80.0 && hz < 300.0 ? power[k] : 0.0;
        spectrum.from1kTo4k += hz >= 1000.0 && hz < 4000.0 ? power[k] : 0.0;
        // Pitches from the bass's upper octave to the top of a melody's partials;
        // lower bins are too wide for a semitone.
        if (hz >= 110.0 && hz <= 5000.0) {
            double note = 69.0 + 12.0 * std::log2(hz / 440.0);
            auto pitchClass = static_cast<std::size_t>(((std::lround(note) % 12) + 12) % 12);
            spectrum.pitchClasses[pitchClass] += power[k];
            tonal += power[k];
        }
    }
    if (total > 0.0) {
        spectrum.centroid = weighted / total;
        for (double* share : { &spectrum.below200, &spectrum.above2k, &spectrum.above8k, &spectrum.below80,
                 &spectrum.from80To300, &spectrum.from1kTo4k }) {
            *share /= total;
        }
    }
    if (tonal > 0.0) {
        for (double& share : spectrum.pitchClasses) {
            share /= tonal;
        }
    }
    return spectrum;
}

// The centre of power of each ~46 ms frame within 20 dB of the loudest one, and
// how far it travels: log2 of the highest over the lowest.
double centroidSweep(const Pcm& pcm)
{
    constexpr std::size_t kSize = 2048;
    std::vector<double> window = hannWindow(kSize);
    std::vector<std::complex<double>> frame(kSize);
    std::vector<std::pair<double, double>> frames; // power, centroid
    for (std::size_t start = 0; start + kSize / 2 < pcm.frames(); start += kSize / 2) {
        std::vector<double> power(kSize / 2 + 1, 0.0);
        addFramePower(pcm, start, window, frame, power);
        double total = 0.0;
        double weighted = 0.0;
        for (std::size_t k = 1; k <= kSize / 2; ++k) {
            total += power[k];
            weighted += binHz(k, kSize) * power[k];
        }
        frames.emplace_back(total, total > 0.0 ? weighted / total : 0.0);
    }
    double loudest = 0.0;
    for (const auto& [power, centroid] : frames) {
        loudest = std::max(loudest, power);
    }
    double low = 1.0e9;
    double high = 0.0;
    for (const auto& [power, centroid] : frames) {
        if (power >= 0.01 * loudest && centroid > 0.0) {
            low = std::min(low, centroid);
            high = std::max(high, centroid);
        }
    }
    return high > 0.0 ? std::log2(high / low) : 0.0;
}

// The power of each millisecond, both speakers, optionally above 4 kHz only: where
// a strike's click lives and a ring seldom reaches.
std::vector<double> millisecondPower(const Pcm& pcm, bool above4k)
{
    constexpr std::size_t kMillisecond = kSampleRate / 1000;
    const std::vector<float>& right = rightOrLeft(pcm);
    std::vector<double> out((pcm.frames() + kMillisecond - 1) / kMillisecond, 0.0);
    const std::vector<float>* channels[2] = { &pcm.left, &right };
    for (const std::vector<float>* channel : channels) {
        Biquad high[2] = { butterworthHighpass(4000.0, kButterworthQ4[0]),
            butterworthHighpass(4000.0, kButterworthQ4[1]) };
        for (std::size_t i = 0; i < pcm.frames(); ++i) {
            double x = (*channel)[i];
            if (above4k) {
                x = high[1].run(high[0].run(x));
            }
            out[i / kMillisecond] += x * x;
        }
    }
    return out;
}

// How long the sound first stays within `db` of its loudest millisecond: from the
// first millisecond that comes that close until it first falls away, in ms.
double spanWithin(const std::vector<double>& power, double db)
{
    double loudest = power.empty() ? 0.0 : *std::max_element(power.begin(), power.end());
    if (loudest <= 0.0) {
        return 0.0;
    }
    double floor = loudest * std::pow(10.0, -db / 10.0);
    auto first = std::find_if(power.begin(), power.end(), [&](double p) { return p >= floor; });
    auto after = std::find_if(first, power.end(), [&](double p) { return p < floor; });
    return static_cast<double>(after - first);
}

// From the loudest millisecond to the last one within 40 dB of it, in ms.
double ringOf(const std::vector<double>& power)
{
    if (power.empty()) {
        return 0.0;
    }
    auto loudest = std::max_element(power.begin(), power.end());
    double floor = *loudest * 1.0e-4;
    auto peak = static_cast<std::size_t>(loudest - power.begin());
    std::size_t last = peak;
    for (std::size_t i = peak; i < power.size(); ++i) {
        last = power[i] >= floor ? i : last;
    }
    return static_cast<double>(last - peak);
}

// How many milliseconds pass before the sound first comes within 20 dB of its
// loudest millisecond: what the player waits for after the cause.
double onsetMs(const Pcm& pcm)
{
    const std::vector<float>& right = rightOrLeft(pcm);
    std::vector<double> power(pcm.frames());
    for (std::size_t i = 0; i < power.size(); ++i) {
        power[i] = static_cast<double>(pcm.left[i]) * pcm.left[i] + static_cast<double>(right[i]) * right[i];
    }
    std::vector<double> sums = prefixSums(power);
    constexpr std::size_t kMillisecond = kSampleRate / 1000;
    double loudest = 0.0;
    for (std::size_t s = 0; s < power.size(); ++s) {
        loudest = std::max(loudest, windowEnergy(sums, static_cast<long long>(s), kMillisecond, false));
    }
    for (std::size_t s = 0; s < power.size(); ++s) {
        if (windowEnergy(sums, static_cast<long long>(s), kMillisecond, false) >= 0.01 * loudest) {
            return 1000.0 * static_cast<double>(s) / kSampleRate;
        }
    }
    return 0.0;
}

} // namespace

std::vector<double> weightedPower(const Pcm& pcm, bool loop, bool highpass500)
{
    std::size_t frames = pcm.frames();
    std::vector<double> power(frames, 0.0);
    // A mono sound sounds from both speakers: its power counts twice.
    const std::vector<float>* channels[2] = { &pcm.left, &rightOrLeft(pcm) };
    for (const std::vector<float>* channel : channels) {
        Biquad shelf = presenceShelf();
        Biquad cut = rumbleCut();
        Biquad phone[2] = { butterworthHighpass(kPhoneCutHz, kButterworthQ4[0]),
            butterworthHighpass(kPhoneCutHz, kButterworthQ4[1]) };
        // A loop runs through once to settle the filters as the tail leaves them.
        std::size_t passes = loop ? 2 : 1;
        for (std::size_t i = 0; i < passes * frames; ++i) {
            std::size_t at = i % frames;
            double x = (*channel)[at];
            if (highpass500) {
                x = phone[1].run(phone[0].run(x));
            }
            double y = cut.run(shelf.run(x));
            if (i + frames >= passes * frames) {
                power[at] += y * y;
            }
        }
    }
    return power;
}

double loudestWindow(const std::vector<double>& power, double seconds, bool loop)
{
    auto length = static_cast<std::size_t>(std::llround(seconds * kSampleRate));
    std::vector<double> sums = prefixSums(power);
    auto size = static_cast<long long>(power.size());
    // A one-shot's windows slide in from before its start to past its end.
    long long first = loop ? 0 : -static_cast<long long>(length) + static_cast<long long>(kWindowHop);
    double loudest = 0.0;
    for (long long start = first; start < size; start += static_cast<long long>(kWindowHop)) {
        loudest = std::max(loudest, windowEnergy(sums, start, length, loop));
    }
    return toLufs(loudest / static_cast<double>(length));
}

double integratedLoudness(const std::vector<double>& power, bool loop)
{
    std::vector<double> sums = prefixSums(power);
    auto size = static_cast<long long>(power.size());
    std::vector<double> blocks;
    for (long long start = 0; start < size; start += static_cast<long long>(kBlockHop)) {
        // Only whole blocks count, unless the sound is shorter than one.
        if (!loop && start + static_cast<long long>(kBlockFrames) > size && start > 0) {
            break;
        }
        blocks.push_back(windowEnergy(sums, start, kBlockFrames, loop) / kBlockFrames);
    }
    auto gatedMean = [&](double gateLufs) {
        double sum = 0.0;
        std::size_t count = 0;
        for (double block : blocks) {
            if (toLufs(block) > gateLufs) {
                sum += block;
                ++count;
            }
        }
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    // Silence is gated out absolutely, then the quiet stretches relative to the rest.
    double ungated = gatedMean(-70.0);
    if (ungated <= 0.0) {
        return kSilentLufs;
    }
    return toLufs(gatedMean(toLufs(ungated) - 10.0));
}

double truePeak(const std::vector<float>& samples, bool loop)
{
    // Windowed-sinc interpolation at three points between each pair of samples.
    constexpr int kFactor = 4;
    constexpr int kReach = 12; // samples on either side
    constexpr int kTaps = 2 * kReach;
    std::array<std::array<float, kTaps>, kFactor> taps {};
    for (int phase = 1; phase < kFactor; ++phase) {
        double fraction = static_cast<double>(phase) / kFactor;
        for (int j = -kReach + 1; j <= kReach; ++j) {
            double t = fraction - j;
            double sinc = std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
            double window = 0.5 + 0.5 * std::cos(std::numbers::pi * t / kReach);
            taps[phase][static_cast<std::size_t>(j + kReach - 1)] = static_cast<float>(sinc * window);
        }
    }
    // The samples with what lies beyond either end: silence, or the loop's other end.
    std::size_t size = samples.size();
    std::vector<float> padded(size + 2 * kReach, 0.0f);
    std::copy(samples.begin(), samples.end(), padded.begin() + kReach);
    if (loop && size > 0) {
        for (std::size_t i = 0; i < kReach; ++i) {
            padded[kReach - 1 - i] = samples[(size - 1 - i % size) % size];
            padded[kReach + size + i] = samples[i % size];
        }
    }
    float loudest = 0.0f;
    for (std::size_t n = 0; n < size; ++n) {
        // padded[n + 1 .. n + kTaps] are the samples n - kReach + 1 .. n + kReach.
        const float* window = padded.data() + n + 1;
        loudest = std::max(loudest, std::abs(window[kReach - 1]));
        for (int phase = 1; phase < kFactor; ++phase) {
            const float* tap = taps[static_cast<std::size_t>(phase)].data();
            float sum = 0.0f;
            for (int j = 0; j < kTaps; ++j) {
                sum += window[j] * tap[j];
            }
            loudest = std::max(loudest, std::abs(sum));
        }
    }
    return loudest;
}

std::vector<double> blockLoudness(const std::vector<double>& power, double seconds, bool loop)
{
    std::vector<double> sums = prefixSums(power);
    auto size = static_cast<long long>(power.size());
    auto length = static_cast<std::size_t>(std::llround(seconds * kSampleRate));
    std::vector<double> blocks;
    for (long long start = 0; start < size; start += static_cast<long long>(kBlockHop)) {
        if (!loop && start + static_cast<long long>(length) > size && start > 0) {
            break;
        }
        blocks.push_back(toLufs(windowEnergy(sums, start, length, loop) / static_cast<double>(length)));
    }
    return blocks;
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) {
        return kSilentLufs;
    }
    std::sort(values.begin(), values.end());
    double at = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    auto below = static_cast<std::size_t>(at);
    std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

double loudnessRange(const std::vector<double>& power, bool loop)
{
    std::vector<double> blocks = blockLoudness(power, 3.0, loop);
    std::erase_if(blocks, [](double lufs) { return lufs <= -70.0; });
    if (blocks.empty()) {
        return 0.0;
    }
    double mean = 0.0;
    for (double lufs : blocks) {
        mean += std::pow(10.0, (lufs + 0.691) / 10.0);
    }
    double whole = toLufs(mean / static_cast<double>(blocks.size()));
    std::erase_if(blocks, [&](double lufs) { return lufs <= whole - 20.0; });
    return percentile(blocks, 0.95) - percentile(blocks, 0.10);
}

double pitchClassMatch(const std::array<double, 12>& a, const std::array<double, 12>& b)
{
    double meanA = 0.0;
    double meanB = 0.0;
    for (std::size_t i = 0; i < 12; ++i) {
        meanA += a[i] / 12.0;
        meanB += b[i] / 12.0;
    }
    double cross = 0.0;
    double squaresA = 0.0;
    double squaresB = 0.0;
    for (std::size_t i = 0; i < 12; ++i) {
        cross += (a[i] - meanA) * (b[i] - meanB);
        squaresA += (a[i] - meanA) * (a[i] - meanA);
        squaresB += (b[i] - meanB) * (b[i] - meanB);
    }
    return squaresA > 0.0 && squaresB > 0.0 ? cross / std::sqrt(squaresA * squaresB) : 0.0;
}

double soundLevel(const Pcm& pcm, bool loop)
{
    std::vector<double> power = weightedPower(pcm, loop, false);
    return loop ? integratedLoudness(power, true) : loudestWindow(power, 0.4, false);
}

SoundFigures measureSound(const Pcm& pcm, bool loop)
{
    SoundFigures figures;
    figures.seconds = pcm.seconds();
    if (pcm.frames() == 0) {
        return figures;
    }
    figures.peakDb = peakDb(pcm);
    figures.truePeakDb = toDb(std::max(truePeak(pcm.left, loop), truePeak(rightOrLeft(pcm), loop)));
    std::vector<double> power = weightedPower(pcm, loop, false);
    figures.integratedLufs = integratedLoudness(power, loop);
    figures.loudest400msLufs = loudestWindow(power, 0.4, loop);
    std::vector<double> phone = weightedPower(pcm, loop, true);
    figures.highpassIntegratedLufs = integratedLoudness(phone, loop);
    figures.highpassLoudest400msLufs = loudestWindow(phone, 0.4, loop);
    auto loudBlocks = [](const std::vector<double>& weighted, bool looped) {
        std::vector<double> blocks = blockLoudness(weighted, 0.4, looped);
        std::erase_if(blocks, [](double lufs) { return lufs <= -70.0; });
        return percentile(blocks, 0.9);
    };
    figures.loud400msLufs = loudBlocks(power, loop);
    figures.highpassLoud400msLufs = loudBlocks(phone, loop);
    figures.loudnessRangeLu = loudnessRange(power, loop);
    figures.onsetMs = onsetMs(pcm);
    Spectrum spectrum = spectrumOf(pcm);
    figures.centroidHz = spectrum.centroid;
    figures.shareBelow200Hz = spectrum.below200;
    figures.shareAbove2kHz = spectrum.above2k;
    figures.shareAbove8kHz = spectrum.above8k;
    figures.shareBelow80Hz = spectrum.below80;
    figures.share80To300Hz = spectrum.from80To300;
    figures.share1To4kHz = spectrum.from1kTo4k;
    figures.pitchClasses = spectrum.pitchClasses;
    if (!loop) {
        figures.transientMs = spanWithin(millisecondPower(pcm, true), 20.0);
        figures.ringMs = ringOf(millisecondPower(pcm, false));
        figures.centroidSweepOctaves = centroidSweep(pcm);
    }
    if (loop && pcm.frames() > 2 * kWindowHop) {
        std::size_t last = pcm.frames() - 1;
        for (const std::vector<float>* channel : { &pcm.left, &rightOrLeft(pcm) }) {
            const std::vector<float>& s = *channel;
            figures.seamStep = std::max(figures.seamStep, static_cast<double>(std::abs(s[0] - s[last])));
            for (std::size_t i = 0; i + 1 < kWindowHop; ++i) {
                figures.stepsNearSeam
                    = std::max({ figures.stepsNearSeam, static_cast<double>(std::abs(s[i + 1] - s[i])),
                        static_cast<double>(std::abs(s[last - i] - s[last - i - 1])) });
            }
        }
    }
    return figures;
}

} // namespace soundgen
