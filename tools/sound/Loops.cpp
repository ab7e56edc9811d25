// The two looping effects. A loop must wrap with no seam, so everything in it is
// periodic in the loop's length: the noise is a fixed table read round and round,
// every wobble makes a whole number of cycles per pass, and the filters are run
// over two passes so that the kept second pass starts in the state the first one
// ended in.
#include "SoundBook.h"

namespace soundgen {

namespace {

using Samples = std::vector<float>;

Samples noiseTable(Random& random, std::size_t frames)
{
    Samples table(frames);
    for (float& s : table) {
        s = static_cast<float>(random.bipolar());
    }
    return table;
}

// Runs `sample(i, phase)` for two passes of the loop, phase being 0..1 through the
// pass, and keeps the second pass.
template <class Sample> Samples settleLoop(std::size_t frames, Sample&& sample)
{
    Samples out(frames);
    for (std::size_t i = 0; i < 2 * frames; ++i) {
        std::size_t at = i % frames;
        float value = sample(at, static_cast<double>(at) / frames);
        if (i >= frames) {
            out[at] = value;
        }
    }
    return out;
}

// A wobble of `cycles` whole periods per pass, -1..1.
double wobble(double phase, int cycles, double offset = 0.0)
{
    return std::sin(kTwoPi * (cycles * phase + offset));
}

Pcm rolling()
{
    constexpr double seconds = 1.5;
    std::size_t frames = framesFor(seconds);
    Random random = noise(31);
    Samples white = noiseTable(random, frames);
    Svf rumble1;
    Svf rumble2;
    Svf grit;
    Svf clack;
    Samples out = settleLoop(frames, [&](std::size_t i, double phase) {
        float low = rumble2.lowpass(rumble1.lowpass(white[i], 150.0, 0.8), 150.0, 0.8);
        // The marbles roll over each other about twelve times a second.
        double roll = 0.65 + 0.35 * wobble(phase, 18);
        float mid = grit.bandpass(white[i], 380.0, 1.4);
        // The clatter of glass on the track, where a phone's speaker still plays it.
        float clatter = clack.bandpass(white[i], 1100.0, 1.2);
        double swayLevel = 0.85 + 0.1 * wobble(phase, 3) + 0.05 * wobble(phase, 5, 0.3);
        return static_cast<float>((low * 1.6 + mid * 0.6 * roll + clatter * 0.45 * roll) * swayLevel);
    });
    // Glass marbles touching now and then, landing anywhere in the pass and
    // carrying their ring over the seam.
    addGlints(out, random,
        { .start = 0.0,
            .spread = seconds,
            .count = 60,
            .lowHz = 1700,
            .highHz = 4200,
            .decay = 0.005,
            .gain = 0.12 },
        true);
    addGlints(out, random,
        { .start = 0.0,
            .spread = seconds,
            .count = 30,
            .lowHz = 450,
            .highHz = 900,
            .decay = 0.008,
            .gain = 0.1 },
        true);
    return mono(std::move(out));
}

Pcm fire()
{
    constexpr double seconds = 1.0;
    std::size_t frames = framesFor(seconds);
    Random random = noise(32);
    Samples white = noiseTable(random, frames);
    Svf roar;
    Svf whoosh;
    Svf hiss;
    Samples out = settleLoop(frames, [&](std::size_t i, double phase) {
        float body = roar.lowpass(white[i], 520.0, 0.9);
        // The rush of air swings up and down twice a pass, like flames tearing past.
        double centre = 1000.0 * std::exp2(0.9 * wobble(phase, 2));
        float air = whoosh.bandpass(white[i], centre, 1.1);
        float top = hiss.highpass(white[i], 4500.0);
        double flicker
            = 0.8 + 0.1 * wobble(phase, 5) + 0.06 * wobble(phase, 7, 0.2) + 0.04 * wobble(phase, 11, 0.6);
        return static_cast<float>((body * 1.6 + air * 0.9 + top * 0.08) * flicker);
    });
    // Embers spitting, anywhere in the pass.
    addCrackle(out, random, 0.0, seconds, 70, 1500, 5500, 0.25, true);
    return mono(std::move(out));
}

} // namespace

void addLoopRecipes(std::vector<SoundRecipe>& book)
{
    book.push_back({ "rolling.mp3", true, SoundRole::Bed, rolling });
    // The fire roars under the meteors it brings down, not over them.
    book.push_back({ "fire.mp3", true, SoundRole::Prop, fire, -2.0 });
}

} // namespace soundgen
