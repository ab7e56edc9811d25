// Level 100 drawn by SDL's software renderer into an offscreen canvas, the way a machine
// without a GPU draws it. Two kinds of frame alternate in one run, so their ratio is
// measured under one load:
//   cached: what a window's software renderer does: the last frame is kept and only the
//     regions around what changed since are drawn again (over the cached layer of what
//     stands still from the start of the frame), or, when that does not pay or would not
//     give the very same pixels, the layer is copied and the rest drawn over it; small
//     turned pictures (the rolling balls, the eddies) are plain copies of ready-turned
//     ones;
//   everything: every call drawn each frame the plain way, turns by SDL's own triangles.
// "ratio" is cached ÷ everything; "region_frames" the share of cached frames that drew
// only changed regions.
//   BM_BusyLevelFrame: three chains rolling, the shooter and the HUD.
//   BM_PauseScreenFrame: the pause screen's dim and panel over the paused level.
//   BM_FailScreenFrame: the failure screen's dim and panel over the stopped level,
//   whose eddies still turn under it (drawn right after the background, they keep
//   the cached layer to the background alone).
//   BM_BusyLevelFeelFrame: the same busy frames with what a player's hits add: the aim
//   guide held on the field, every 20 frames four balls' sparks and lights and a combo's
//   spray, every 60 frames the shake of a big combo; against BM_BusyLevelFrame of the
//   same run it is what the feel of play costs. (A big combo's flash over the whole
//   field is older than these and costs what it always did.)
// Each runs on a 480 × 854 canvas (one pixel per point) and on 517 × 921 (the window
// xvfb-run's screen gives, where every sprite is scaled).
//   BM_BusyLevelLogic: the logic of level 100's frames (input, chains, shots flying and
//   landing, removals, timers, actions) while the player fires every few frames; "ratio"
//   is the 99th percentile against the 16.67 ms of a frame, "worst_ratio" the slowest.
//
// Needs the built resources (GLIMMORA_RESOURCES, else the build's own folder).
#include "app/LoadingLayer.h"
#include "chain/Ball.h"
#include "chain/Chain.h"
#include "chain/HitEffects.h"
#include "playfield/AimGuide.h"
#include "playfield/Map.h"
#include "app/Screens.h"
#include "common/GameRes.h"
#include "play/GameScene.h"

#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/backend/sdl/SdlImageDecoder.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/TextureCache.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The start tips are over and the chains have rolled in; the level is lost at about
// frame 600 when nobody shoots.
constexpr int kBusyFrom = 300;
constexpr int kFailScreenFrom = 1600;

struct LevelOnCanvas {
    LevelOnCanvas(int width, int height, int frames)
    {
        plat::setLogToStderr(false);
        canvas.reset(plat::sdl::SdlRenderer::createOffscreen(width, height));
        plat::Director* director = plat::Director::getInstance();
        director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        director->setDesignResolutionSize(480, 854, plat::ResolutionPolicy::ShowAll);
        director->setRenderer(canvas.get());
        plat::TextureCache* cache = plat::TextureCache::getInstance();
        cache->setImageDecoder(std::make_shared<plat::sdl::SdlImageDecoder>(canvas->preferredPixelFormat()));
        cache->setPixelDensity(director->getViewport().scaleX);
        const char* resources = std::getenv("GLIMMORA_RESOURCES");
        plat::FileUtils* files = plat::FileUtils::getInstance();
        files->setResourceRoot(resources ? resources : GLIMMORA_BENCH_RESOURCES);
        files->addSearchPath("images");
        GameRes::InitGameRes(plat::LanguageType::English);
        Screens::install();
        for (const std::string& name : LoadingLayer::imageNames()) {
            cache->addImage(name);
        }
        srand48(5);
        // Drawn from its start as a window's software renderer draws it.
        canvas->setTurnedCopies(true);
        director->runWithScene(GameScene::create(100));
        for (int i = 0; i < frames; ++i) {
            cache->waitForWorkers();
            harness.runFrame();
        }
    }
    ~LevelOnCanvas()
    {
        plat::HeadlessHarness::reset();
        canvas.reset();
    }
    double frame(bool cached)
    {
        canvas->setLayerCaching(cached);
        canvas->setTurnedCopies(cached);
        harness.runFrame();
        return canvas->lastFrameMs();
    }

    std::unique_ptr<plat::sdl::SdlRenderer> canvas;
    plat::HeadlessHarness harness;
};

// `ready` brings the level to the screen to measure after its first `from` frames;
// `eachFrame` runs before every frame measured.
void compare(benchmark::State& state, int from, const std::function<void(LevelOnCanvas&)>& ready = {},
    const std::function<void(int)>& eachFrame = {})
{
    LevelOnCanvas level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), from);
    if (ready) {
        ready(level);
    }
    double cached = 0;
    double everything = 0;
    double regionFrames = 0;
    int frame = 0;
    for (auto _ : state) {
        if (eachFrame) {
            eachFrame(frame++);
            eachFrame(frame++);
        }
        cached += level.frame(true);
        regionFrames += level.canvas->regionsDrawn() > 0 ? 1 : 0;
        everything += level.frame(false);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["cached_ms"] = cached / n;
    state.counters["everything_ms"] = everything / n;
    state.counters["ratio"] = everything > 0 ? cached / everything : 0;
    state.counters["region_frames"] = regionFrames / n;
    state.counters["layer_redraws"] = static_cast<double>(level.canvas->layerRedraws());
    state.counters["turned_held"] = static_cast<double>(level.canvas->turnedCopies().copies());
    state.counters["turned_made"] = static_cast<double>(level.canvas->turnedCopies().made());
}

void BM_BusyLevelFrame(benchmark::State& state)
{
    compare(state, kBusyFrom);
}
// 2 × 120 frames: the chains still roll when the run ends.
BENCHMARK(BM_BusyLevelFrame)->Args({ 480, 854 })->Args({ 517, 921 })->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_BusyLevelFeelFrame(benchmark::State& state)
{
    AimGuide::setEnabled(true);
    compare(
        state, kBusyFrom, [](LevelOnCanvas& level) { level.harness.touchBegin({ 240, 620 }); },
        [](int frame) {
            if (frame % 20 != 0) {
                return;
            }
            const Map* map = GameScene::mGameScene ? GameScene::mGameScene->getMap() : nullptr;
            if (!map || map->getChains().empty()) {
                return;
            }
            const auto& balls = map->getChains().front()->mBalls;
            for (std::size_t i = 0; i < 4 && !balls.empty(); ++i) {
                HitEffects::ballRemoved(balls[(balls.size() / 2 + i) % balls.size()].get());
            }
            HitEffects::comboReached(2, plat::Point(240, 500));
            if (frame % 60 == 0) {
                HitEffects::shake(GameScene::mGameScene->getMap(), HitEffects::shakeAmplitude(4));
            }
        });
    AimGuide::setEnabled(false);
}
BENCHMARK(BM_BusyLevelFeelFrame)->Args({ 480, 854 })->Args({ 517, 921 })->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_PauseScreenFrame(benchmark::State& state)
{
    compare(state, kBusyFrom, [](LevelOnCanvas& level) {
        GameScene::mGameScene->showPauseLayer();
        level.harness.runFrames(2);
    });
}
BENCHMARK(BM_PauseScreenFrame)->Args({ 480, 854 })->Args({ 517, 921 })->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_FailScreenFrame(benchmark::State& state)
{
    compare(state, kFailScreenFrom);
}
BENCHMARK(BM_FailScreenFrame)->Args({ 480, 854 })->Args({ 517, 921 })->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_BusyLevelLogic(benchmark::State& state)
{
    LevelOnCanvas level(480, 854, kBusyFrom);
    plat::Director::getInstance()->setRenderer(nullptr); // the logic alone
    using Clock = std::chrono::steady_clock;
    std::vector<double> frames;
    int frame = 0;
    for (auto _ : state) {
        // A shot every 12 frames, aimed across the field.
        int phase = frame % 12;
        float x = 60.0f + static_cast<float>((frame * 37) % 360);
        if (phase == 0) {
            level.harness.touchBegin({ x, 620 });
        } else if (phase == 2) {
            level.harness.touchEnd({ x, 620 });
        }
        auto start = Clock::now();
        level.harness.runFrame();
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ++frame;
    }
    plat::Director::getInstance()->setRenderer(level.canvas.get());
    std::sort(frames.begin(), frames.end());
    double p99 = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    constexpr double kFrameMs = 1000.0 / 60;
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = p99;
    state.counters["worst_ms"] = frames.back();
    state.counters["ratio"] = p99 / kFrameMs;
    state.counters["worst_ratio"] = frames.back() / kFrameMs;
}
// The level is lost at about frame 600 if the shots miss; 240 frames stay in play.
BENCHMARK(BM_BusyLevelLogic)->Iterations(240)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
