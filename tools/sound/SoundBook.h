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
    Cue, // the level's start, the warning, a prop's symbol
    Interface, // buttons, the ball swap
    Bed, // the chains' rumble under everything
};

// How far above the music's loud passages a role sits: its sounds' loudest 400 ms
// (a loop's whole) against the 90th percentile of the music's 400 ms loudness, in
// LU, the band it must stay in, and how far over the music it must still stand
// through a phone's 500 Hz high-pass (none for a role that may sink there); and the
// highest true peak it may have, dBTP: at most the game's effects ceiling (-4 dBFS),
// so that a sound on its own passes the mix untouched.
struct RoleLevel {
    const char* name;
    double targetLu;
    double lowLu;
    double highLu;
    double phoneLu; // kNoPhoneLevel when the role has none
    double ceilingDb;
};
inline constexpr double kNoPhoneLevel = -100.0;
const RoleLevel& roleLevel(SoundRole role);

// The music's loudness over the whole loop, LUFS: a phone's usual level.
inline constexpr double kMusicLufs = -18.0;

// What the effects are levelled against: the music's loud passages, whole and
// through the phone's high-pass (SoundFigures::loud400msLufs and its high-pass twin).
struct MusicReference {
    double loudLufs = kMusicLufs + 2.0;
    double highpassLoudLufs = kMusicLufs + 2.0;
};

// One file of the game's sounds folder and how to make it.
struct SoundRecipe {
    std::string name; // file name in the sounds folder, e.g. "shoot.mp3"
    bool loop = false;
    SoundRole role = SoundRole::Prop;
    std::function<Pcm()> make;
    // LU added to the role's target: the combo ladder rises, the fire's roar sits
    // under the impacts it carries.
    double liftLu = 0.0;
    // A sound with a pitch, which keeps to the music's key.
    bool tonal = false;
    // How much the limiter may take off its peaks to bring it to its level, dB: a
    // burst of noise stays a burst when its crests are cut deep, a ring or a knock
    // would flatten into a drone, so such a sound stays under its target instead.
    double mostLimitingDb = 8.0;
};

// Every sound the game plays (and the two it only preloads), in no particular order.
std::vector<SoundRecipe> soundBook();

// The parts of the book, one per source file.
void addEffectRecipes(std::vector<SoundRecipe>& book);
void addLoopRecipes(std::vector<SoundRecipe>& book);
Pcm makeBackgroundMusic();

// A part of the background music's form, in bars from its start.
struct MusicSection {
    const char* name;
    int firstBar;
    int bars;
};
std::vector<MusicSection> musicSections();
double musicBarSeconds();

// How far over the music's loud passages a recipe is set, LU.
double targetLu(const SoundRecipe& recipe);

// Renders a recipe and gets it ready to ship: one-shots faded in and out so they
// neither start nor stop with a click (loops are left whole, since any fade would
// dip at the seam), then the level set by loudness — the music to kMusicLufs, an
// effect to its target over `music` and at least its role's phone level through the
// high-pass — and peaks over the role's ceiling limited.
Pcm renderSound(const SoundRecipe& recipe, const MusicReference& music = {});

} // namespace soundgen
