// How long the build spends drawing the game-play art. The ball sheets (forty marbles
// each, shaded point by point) and the big explosion sheet are the long poles; the
// tool draws them on separate threads, so the art step takes about as long as the
// slowest of them plus its share of the rest.
#include "Catalogue.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace artgen;

const Piece& piece(const Catalogue& art, const std::string& name)
{
    for (const Piece& p : art) {
        if (p.name == name) {
            return p;
        }
    }
    return art.front();
}

void drawOne(benchmark::State& state, const std::string& name)
{
    const Catalogue art = playArt();
    const Piece& p = piece(art, name);
    for (auto _ : state) {
        cairo_surface_t* s = renderPiece(p);
        benchmark::DoNotOptimize(s);
        cairo_surface_destroy(s);
    }
}

void BM_DrawBallSheet(benchmark::State& state)
{
    drawOne(state, "ball_1.png");
}
void BM_DrawExplosionSheet(benchmark::State& state)
{
    drawOne(state, "boom_ball_animation.png");
}

// Everything on one thread: the tool's total work, before it is shared out.
void BM_DrawAllPlayArt(benchmark::State& state)
{
    const Catalogue art = playArt();
    for (auto _ : state) {
        for (const Piece& p : art) {
            cairo_surface_t* s = renderPiece(p);
            benchmark::DoNotOptimize(s);
            cairo_surface_destroy(s);
        }
    }
    state.counters["images"] = static_cast<double>(art.size());
}

BENCHMARK(BM_DrawBallSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawExplosionSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAllPlayArt)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
