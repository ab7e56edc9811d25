#include "SoundBook.h"

#include <algorithm>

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
        // The fade-out takes the last fifth, so a ring still sounding at the end
        // closes gently instead of being cut.
        double fadeOut = std::clamp(pcm.seconds() * 0.2, 0.012, 0.25);
        for (auto* channel : { &pcm.left, &pcm.right }) {
            fadeEdges(*channel, 0.001, fadeOut);
        }
    }
    normalizePeak(pcm, recipe.peakDb);
    return pcm;
}

} // namespace soundgen
