// Sampling a level's paths happens once while the game scene is built; it must stay far
// below a frame even for the longest paths of the last caverns.
#include "level/BezierUtil.h"
#include "level/NodePoint.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A spiral of about 2500 points, as long as the longest shipped path, with two bridges.
std::vector<NodeItem> longSpiral()
{
    std::vector<NodeItem> controls;
    const float turns = 1.6f;
    for (int i = 0; i <= 75; ++i) {
        float f = static_cast<float>(i) / 75;
        float th = 2 * 3.14159265f * turns * f;
        controls.push_back({ 240 + (200 - 100 * f) * std::cos(th), 420 + (288 - 100 * f) * std::sin(th),
            i == 20 || i == 26 || i == 50 || i == 56 });
    }
    return controls;
}

int swapLevel(int z)
{
    return z == 1 ? 4 : 1;
}

void BM_BuildPath(benchmark::State& state)
{
    const std::vector<NodeItem> controls = longSpiral();
    for (auto _ : state) {
        NodePointList points;
        std::vector<plat::Point> segmentPoints;
        BezierUtil::buildPath(controls, points, segmentPoints);
        markPathLevels(points, static_cast<int>(points.size()), 4, swapLevel);
        benchmark::DoNotOptimize(points.data());
        state.counters["points"] = static_cast<double>(points.size());
    }
}
BENCHMARK(BM_BuildPath)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
