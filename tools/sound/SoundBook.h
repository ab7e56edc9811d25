#pragma once

#include "Dsp.h"

#include <functional>
#include <string>
#include <vector>

namespace soundgen {

// What a sound does in play, which sets how loud it is against the music.
enum class SoundRole {
    Music,
    Shot, // the player's own shot
    Insert, // a fired ball joining the chain
    Match, // a run removed, a combo chime
    Prop, // a prop at work
    Reward, // coins, stars, an upgrade
    Interface, // buttons, the ball swap
    Cue, // the level's start, the warning
    Bed, // the chains' rumble under everything
};

// How far above the music's whole-piece loudness a role sits (its loudest 400 ms
// for a one-shot, the whole for a loop), in LU, and the band it must stay in;
// and the highest true peak it may have, dBTP, so that the sounds that come
// together in play still sum under full scale.
struct RoleLevel {
    const char* name;
    double targetLu;
    double lowLu;
    double highLu;
    double ceilingDb;
};
const RoleLevel& roleLevel(SoundRole role);

// The music's loudness over the whole loop, LUFS: low enough that the loudest
// common moments of play, effects summed on top of it, stay under full scale.
inline constexpr double kMusicLufs = -23.0;

// One file of the game's sounds folder and how to make it.
struct SoundRecipe {
    std::string name; // file name in the sounds folder, e.g. "shoot.mp3"
    bool loop = false;
    SoundRole role = SoundRole::Prop;
    std::function<Pcm()> make;
};

// Every sound the game plays (and the two it only preloads), in no particular order.
std::vector<SoundRecipe> soundBook();

// The parts of the book, one per source file.
void addEffectRecipes(std::vector<SoundRecipe>& book);
void addLoopRecipes(std::vector<SoundRecipe>& book);
Pcm makeBackgroundMusic();

// The loudness a recipe is set to, LUFS.
double targetLufs(const SoundRecipe& recipe);

// Renders a recipe and gets it ready to ship: one-shots faded in and out so they
// neither start nor stop with a click (loops are left whole, since any fade would
// dip at the seam), then the level set by loudness to its role's target, and
// peaks over the role's ceiling limited.
Pcm renderSound(const SoundRecipe& recipe);

} // namespace soundgen
