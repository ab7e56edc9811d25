// The loading screen's 105 images: asynchronous loading (workers read, decipher and
// decode; the main thread uploads as completions arrive) against decoding them one
// after another on the main thread. The ratio is serial time ÷ asynchronous time.
#include "BenchStage.h"

#include <benchmark/benchmark.h>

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
            cache->processCompletions();
            std::this_thread::yield();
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
    for (auto _ : state) {
        auto a = Clock::now();
        set.serial();
        auto b = Clock::now();
        set.async();
        auto c = Clock::now();
        serial += std::chrono::duration<double, std::milli>(b - a).count();
        async += std::chrono::duration<double, std::milli>(c - b).count();
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["serial_ms"] = serial / runs;
    state.counters["async_ms"] = async / runs;
    state.counters["ratio"] = async > 0 ? serial / async : 0;
    state.counters["workers"] = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
}
BENCHMARK(BM_LoadImagesRatio)->Unit(benchmark::kMillisecond);

} // namespace
