#include "SoundBook.h"

#include "Analysis.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {

namespace {

// Shots and inserts happen all the time, so they sit just clearly over the music;
// matches and combos are the play's rewards and stand higher, rising with the
// combo; props and rewards are the big events; a button only has to be heard (and
// one so short cannot fill 400 ms like the others); the
// rumble of the chains is a bed under the music, not over it. Through a phone's
// small speaker every sound of play still stands 5 LU over the music.
constexpr std::array<RoleLevel, 9> kRoleLevels = { {
    { "music", 0.0, 0.0, 0.0, kNoPhoneLevel, -6.0 },
    { "shot", 4.0, 3.0, 5.0, 5.0, -4.0 },
    { "insert", 4.0, 3.0, 5.0, 5.0, -4.0 },
    { "match", 6.0, 5.5, 7.5, 5.0, -4.0 },
    { "prop", 7.5, 7.0, 8.0, 5.0, -4.0 },
    { "reward", 7.5, 7.0, 8.0, 5.0, -4.0 },
    { "cue", 5.0, 4.0, 6.0, 5.0, -5.0 },
    { "interface", -1.5, -4.0, 1.0, kNoPhoneLevel, -4.0 },
    { "bed", -6.0, -9.0, -3.0, kNoPhoneLevel, -14.0 },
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

double targetLu(const SoundRecipe& recipe)
{
    return roleLevel(recipe.role).targetLu + recipe.liftLu;
}

Pcm renderSound(const SoundRecipe& recipe, const MusicReference& music)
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
    const RoleLevel& role = roleLevel(recipe.role);
    // How far the level must move, dB: to the target, or further where the phone's
    // high-pass would leave the sound too low.
    auto levelling = [&]() -> double {
        if (recipe.role == SoundRole::Music) {
            double level = soundLevel(pcm, true);
            return level <= kSilentLufs ? 0.0 : kMusicLufs - level;
        }
        SoundFigures figures = measureSound(pcm, recipe.loop);
        if (figures.level(recipe.loop) <= kSilentLufs) {
            return 0.0;
        }
        double move = music.loudLufs + targetLu(recipe) - figures.level(recipe.loop);
        if (role.phoneLu != kNoPhoneLevel) {
            // A little over the phone level, so the encoder's small losses keep it.
            double phoneMove
                = music.highpassLoudLufs + role.phoneLu + 0.2 - figures.highpassLevel(recipe.loop);
            move = std::max(move, phoneMove);
        }
        return move;
    };
    // Limiting takes a little loudness away, so level and limit settle in turns;
    // should they not, the peak wins over the loudness.
    double ceiling = dbToGain(role.ceilingDb);
    auto truePeakOf = [&] {
        return std::max(
            truePeak(pcm.left, recipe.loop), truePeak(pcm.stereo() ? pcm.right : pcm.left, recipe.loop));
    };
    double limited = 0.0;
    for (int round = 0; round < 40; ++round) {
        double move = levelling();
        if (move == 0.0 && round == 0) {
            return pcm;
        }
        scale(pcm, dbToGain(move));
        double peak = truePeakOf();
        if (peak <= ceiling) {
            return pcm;
        }
        double over = 20.0 * std::log10(peak / ceiling);
        if (limited + over > recipe.mostLimitingDb) {
            break;
        }
        limited += over;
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
