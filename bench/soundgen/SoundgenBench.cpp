// How long the build spends making the game's sounds. The music is the long pole:
// the tool makes it on one thread while the effects share the others, so the
// sounds step of the build takes about as long as the music, its measuring for
// the report and its encoding.
#include "Analysis.h"
#include "Mp3Encoder.h"
#include "SoundBook.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace soundgen;

const SoundRecipe& musicRecipe(const std::vector<SoundRecipe>& book)
{
    for (const SoundRecipe& recipe : book) {
        if (recipe.name == "bgMusic.mp3") {
            return recipe;
        }
    }
    return book.front();
}

void BM_RenderMusic(benchmark::State& state)
{
    const std::vector<SoundRecipe> book = soundBook();
    const SoundRecipe& music = musicRecipe(book);
    for (auto _ : state) {
        Pcm pcm = renderSound(music);
        benchmark::DoNotOptimize(pcm.left.data());
    }
}
BENCHMARK(BM_RenderMusic)->Unit(benchmark::kMillisecond);

void BM_EncodeMusic(benchmark::State& state)
{
    const std::vector<SoundRecipe> book = soundBook();
    Pcm pcm = renderSound(musicRecipe(book));
    std::vector<uint8_t> mp3;
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(encodeMp3(pcm, 64, mp3, error));
    }
}
BENCHMARK(BM_EncodeMusic)->Unit(benchmark::kMillisecond);

void BM_MeasureMusic(benchmark::State& state)
{
    const std::vector<SoundRecipe> book = soundBook();
    Pcm pcm = renderSound(musicRecipe(book));
    for (auto _ : state) {
        SoundFigures figures = measureSound(pcm, true);
        benchmark::DoNotOptimize(figures.integratedLufs);
    }
}
BENCHMARK(BM_MeasureMusic)->Unit(benchmark::kMillisecond);

void BM_RenderAllEffects(benchmark::State& state)
{
    const std::vector<SoundRecipe> book = soundBook();
    for (auto _ : state) {
        for (const SoundRecipe& recipe : book) {
            if (recipe.name != "bgMusic.mp3") {
                Pcm pcm = renderSound(recipe);
                benchmark::DoNotOptimize(pcm.left.data());
            }
        }
    }
}
BENCHMARK(BM_RenderAllEffects)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
