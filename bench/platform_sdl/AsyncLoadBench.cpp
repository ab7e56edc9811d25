// The loading screen's 105 images: asynchronous loading (workers read, decipher and
// decode; the main thread waits for each completion and uploads it) against reading,
// deciphering, decoding and uploading them one after another on the main thread.
// BM_LoadImagesRatio runs the two in turn, 21 times each, and "ratio" is the median of
// the 21 ratios serial time ÷ asynchronous time (wall clock), so that a moment when
// the shared machine is busy moves one pair rather than the figure; "ratio_low" and
// "ratio_high" are the quartiles.
#include "BenchStage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int kImages = 105;

struct ImageSet {
    ImageSet()
    {
        // Sizes like the game's art: many small sprites, some sheets and panels.
        const int sizes[] = { 72, 96, 128, 200, 256, 400 };
        for (int i = 0; i < kImages; ++i) {
            names.push_back(stage.writeBall("load" + std::to_string(i) + ".png", sizes[i % 6], i));
        }
    }
    void serial()
    {
        plat::TextureCache* cache = plat::TextureCache::getInstance();
        for (const std::string& name : names) {
            benchmark::DoNotOptimize(cache->addImage(name));
        }
        cache->removeAllTextures();
    }
    void async()
    {
        plat::TextureCache* cache = plat::TextureCache::getInstance();
        int done = 0;
        for (const std::string& name : names) {
            cache->addImageAsync(name, [&done](plat::Texture2D*) { ++done; });
        }
        while (done < kImages) {
            cache->waitForNextCompletion(std::chrono::milliseconds(100));
            cache->processCompletions();
        }
        cache->removeAllTextures();
    }
    BenchStage stage;
    std::vector<std::string> names;
};

void BM_LoadImagesSerially(benchmark::State& state)
{
    ImageSet set;
    for (auto _ : state) {
        set.serial();
    }
}
BENCHMARK(BM_LoadImagesSerially)->Unit(benchmark::kMillisecond);

void BM_LoadImagesAsync(benchmark::State& state)
{
    ImageSet set;
    for (auto _ : state) {
        set.async();
    }
}
BENCHMARK(BM_LoadImagesAsync)->Unit(benchmark::kMillisecond);

void BM_LoadImagesRatio(benchmark::State& state)
{
    ImageSet set;
    using Clock = std::chrono::steady_clock;
    double serial = 0;
    double async = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        auto a = Clock::now();
        set.serial();
        auto b = Clock::now();
        set.async();
        auto c = Clock::now();
        double serialMs = std::chrono::duration<double, std::milli>(b - a).count();
        double asyncMs = std::chrono::duration<double, std::milli>(c - b).count();
        serial += serialMs;
        async += asyncMs;
        ratios.push_back(asyncMs > 0 ? serialMs / asyncMs : 0);
    }
    std::sort(ratios.begin(), ratios.end());
    double runs = static_cast<double>(state.iterations());
    state.counters["serial_ms"] = serial / runs;
    state.counters["async_ms"] = async / runs;
    state.counters["ratio"] = ratios[ratios.size() / 2];
    state.counters["ratio_low"] = ratios[ratios.size() / 4];
    state.counters["ratio_high"] = ratios[ratios.size() * 3 / 4];
    state.counters["workers"] = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
}
BENCHMARK(BM_LoadImagesRatio)->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace
