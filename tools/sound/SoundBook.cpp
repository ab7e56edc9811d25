#include "SoundBook.h"

#include "Analysis.h"

#include <algorithm>
#include <array>

namespace soundgen {

namespace {

// Shots, inserts and matches carry the play, so they sit clearly over the music;
// props and rewards are events and may stand out more; a button only has to be
// heard; the rumble of the chains is a bed under the music, not over it.
constexpr std::array<RoleLevel, 9> kRoleLevels = { {
    { "music", 0.0, 0.0, 0.0, -13.0 },
    { "shot", 4.0, 3.0, 6.0, -9.0 },
    { "insert", 4.0, 3.0, 6.0, -8.5 },
    { "match", 4.0, 3.0, 6.0, -9.0 },
    { "prop", 5.0, 4.0, 8.0, -4.0 },
    { "reward", 5.0, 4.0, 8.0, -5.0 },
    { "interface", 1.5, 0.0, 3.0, -3.0 },
    { "cue", 3.0, 1.0, 6.0, -6.0 },
    { "bed", -5.0, -8.0, -2.0, -12.0 },
} };

} // namespace

const RoleLevel& roleLevel(SoundRole role)
{
    return kRoleLevels[static_cast<std::size_t>(role)];
}

std::vector<SoundRecipe> soundBook()
{
    std::vector<SoundRecipe> book;
    book.push_back({ "bgMusic.mp3", true, SoundRole::Music, makeBackgroundMusic });
    addLoopRecipes(book);
    addEffectRecipes(book);
    return book;
}

double targetLufs(const SoundRecipe& recipe)
{
    return kMusicLufs + roleLevel(recipe.role).targetLu;
}

Pcm renderSound(const SoundRecipe& recipe)
{
    Pcm pcm = recipe.make();
    if (!recipe.loop) {
        // The fade-out takes the last fifth, so a ring still sounding at the end
        // closes gently instead of being cut.
        double fadeOut = std::clamp(pcm.seconds() * 0.2, 0.012, 0.25);
        for (auto* channel : { &pcm.left, &pcm.right }) {
            fadeEdges(*channel, 0.001, fadeOut);
        }
    }
    // Limiting takes a little loudness away, so level and limit settle in turns;
    // should they not, the peak wins over the loudness.
    const RoleLevel& role = roleLevel(recipe.role);
    double ceiling = dbToGain(role.ceilingDb);
    auto truePeakOf = [&] {
        return std::max(
            truePeak(pcm.left, recipe.loop), truePeak(pcm.stereo() ? pcm.right : pcm.left, recipe.loop));
    };
    for (int round = 0; round < 6; ++round) {
        double level = soundLevel(pcm, recipe.loop);
        if (level <= kSilentLufs) {
            return pcm;
        }
        scale(pcm, dbToGain(targetLufs(recipe) - level));
        double peak = truePeakOf();
        if (peak <= ceiling) {
            return pcm;
        }
        // The wave swings higher between the samples than on them, so the samples
        // are held under the ceiling by that much and a little more.
        double samplePeak = dbToGain(peakDb(pcm));
        limitPeaks(pcm, ceiling * dbToGain(-0.4) * samplePeak / peak, recipe.loop);
    }
    if (double peak = truePeakOf(); peak > ceiling) {
        scale(pcm, ceiling / peak);
    }
    return pcm;
}

} // namespace soundgen
