/*
 * Lists the sounds, music first, and renders one by running its maker, fading one-shots and
 * setting the peak.
 */
#include "SoundBook.h"

namespace soundgen {

std::vector<SoundRecipe> soundBook()
{
    std::vector<SoundRecipe> book;
    book.push_back({ "bgMusic.mp3", true, -1.0, makeBackgroundMusic });
    addLoopRecipes(book);
    addEffectRecipes(book);
    return book;
}

Pcm renderSound(const SoundRecipe& recipe)
{
    Pcm pcm = recipe.make();
    if (!recipe.loop) {
        for (auto* channel : { &pcm.left, &pcm.right }) {
            fadeEdges(*channel, 0.001, 0.012);
        }
    }
    // Follows the fades, which could otherwise lower the peak again.
    normalizePeak(pcm, recipe.peakDb);
    return pcm;
}

} // namespace soundgen
