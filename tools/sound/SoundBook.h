#pragma once

#include "Dsp.h"

#include <functional>
#include <string>
#include <vector>

namespace soundgen {

// One file of the game's sounds folder and how to make it.
struct SoundRecipe {
    std::string name; // file name in the sounds folder, e.g. "shoot.mp3"
    bool loop = false;
    double peakDb = -1.0;
    std::function<Pcm()> make;
};

// Every sound the game plays (and the two it only preloads), in no particular order.
std::vector<SoundRecipe> soundBook();

// The parts of the book, one per source file.
void addEffectRecipes(std::vector<SoundRecipe>& book);
void addLoopRecipes(std::vector<SoundRecipe>& book);
Pcm makeBackgroundMusic();

// Renders a recipe and gets it ready to ship: peak set, and one-shots faded in and
// out so they neither start nor stop with a click. Loops are left whole, since any
// fade would dip at the seam.
Pcm renderSound(const SoundRecipe& recipe);

} // namespace soundgen
