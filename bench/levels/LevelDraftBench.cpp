// A drag in the editor moves a control point once a frame, and every move samples the
// level's paths again and lays its bridges' slabs: on the largest level a player can make
// (eight paths as long as our longest, crossing one another everywhere), that must stay
// inside a frame's 16.7 ms. A step (a tap, a drag's end) checks every rule as well, which
// such a level may take longer over.
#include "level/LevelDraft.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A spiral of about 2500 points with a bridge, as long as the longest shipped path.
std::vector<levels::Control> spiral(float shift)
{
    std::vector<levels::Control> controls;
    for (int i = 0; i <= 75; ++i) {
        const float f = static_cast<float>(i) / 75;
        const float th = 2 * 3.14159265f * 1.6f * f + shift;
        controls.push_back({ 240 + (200 - 100 * f) * std::cos(th), 420 + (288 - 100 * f) * std::sin(th), i == 20 || i == 26 });
    }
    return controls;
}

LevelDraft spirals(int count)
{
    LevelDraft draft;
    for (int p = 0; p < count; ++p) {
        draft.addPath(spiral(0.3f * static_cast<float>(p)));
    }
    return draft;
}

// `dragging`: moves of one drag; otherwise each move a step of its own.
void moves(benchmark::State& state, bool dragging)
{
    LevelDraft draft = spirals(static_cast<int>(state.range(0)));
    if (dragging) {
        draft.beginDrag();
    }
    float x = 100;
    for (auto _ : state) {
        draft.movePoint(0, 40, { x, 300 });
        x = x > 200 ? 100 : x + 1;
        benchmark::DoNotOptimize(draft.paths().data());
    }
    draft.endDrag();
    state.counters["points"] = static_cast<double>(draft.paths().size() * draft.paths().front().points.size());
}

void BM_DragMove(benchmark::State& state)
{
    moves(state, true);
}
BENCHMARK(BM_DragMove)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_Step(benchmark::State& state)
{
    moves(state, false);
}
BENCHMARK(BM_Step)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
