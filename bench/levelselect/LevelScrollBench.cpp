// A finger scrolling the level table from level 1 to level 100 with every level open,
// frame by frame, drawn by the SDL renderer into an offscreen canvas of the window's
// size. Each benchmark iteration is one frame: the finger moves, rows are refilled as
// they come into view, the whole screen is drawn. A frame must stay inside 1/60 s;
// "worst_ms" is the slowest frame seen and "over_budget" how many went past it;
// "through_all" counts the runs from the first row to the last.
//
// Needs the built resources (GLIMMORA_RESOURCES, else the build's own folder).
#include "records/DBUtil.h"
#include "common/GameRes.h"
#include "records/LevelItem.h"
#include "app/LevelLayer.h"
#include "app/LoadingLayer.h"
#include "app/Screens.h"

#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/backend/sdl/SdlImageDecoder.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TextureCache.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60;
// A quick swipe: the finger travels this far each frame.
constexpr float kFingerStep = 24;

bool writeRecords(const std::string& path)
{
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK
        && sqlite3_exec(db, LevelItem::kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK;
    for (int level = 1; level <= 100 && ok; ++level) {
        LevelItem item;
        // Two goals on every row: the most a row draws.
        ok = LevelItem::fromGoals(level, { { 1, 60 + level }, { 4 << (level % 5), 10 + level } }, item)
            && sqlite3_exec(db, item.insertStatement().c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return ok;
}

void BM_LevelTableScroll(benchmark::State& state)
{
    plat::setLogToStderr(false);
    std::unique_ptr<plat::sdl::SdlRenderer> canvas(plat::sdl::SdlRenderer::createOffscreen(480, 854));
    if (!canvas || !canvas->isValid()) {
        state.SkipWithError("no offscreen canvas");
        return;
    }
    double worst = 0;
    int overBudget = 0;
    long frames = 0;
    int throughAll = 0;
    {
        plat::HeadlessHarness harness;
        plat::Director* director = plat::Director::getInstance();
        director->setRenderer(canvas.get());
        plat::TextureCache* cache = plat::TextureCache::getInstance();
        cache->setImageDecoder(std::make_shared<plat::sdl::SdlImageDecoder>(canvas->preferredPixelFormat()));
        const char* resources = std::getenv("GLIMMORA_RESOURCES");
        plat::FileUtils* files = plat::FileUtils::getInstance();
        files->setResourceRoot(resources ? resources : GLIMMORA_BENCH_RESOURCES);
        files->addSearchPath("images");
        GameRes::InitGameRes(plat::LanguageType::English);
        for (const std::string& name : LoadingLayer::imageNames()) {
            cache->addImage(name);
        }
        std::string records = "/tmp/glimmora-bench-" + std::to_string(getpid()) + "-records.sqlite";
        if (!writeRecords(records)) {
            state.SkipWithError("the records could not be written");
            return;
        }
        DBUtil::setSqliteFullPath(records);

        Screens::install();
        LevelLayer* table = LevelLayer::create();
        plat::Scene* scene = plat::Scene::create();
        scene->addChild(table);
        director->runWithScene(scene);
        plat::TableView* view = table->getTableView();
        view->setContentOffset(view->minContainerOffset());
        harness.runFrame();

        // Swipes upwards from near the bottom of the table to near its top, again and
        // again; at the end of the list it starts over from level 1.
        float finger = 120;
        harness.touchBegin({ 240, finger });
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            finger += kFingerStep;
            harness.touchMove({ 240, finger });
            harness.runFrame();
            double ms
                = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, ms);
            overBudget += ms > kFrameBudgetMs ? 1 : 0;
            ++frames;

            state.PauseTiming();
            if (finger > 760) {
                harness.touchEnd({ 240, finger });
                harness.runFrames(2);
                finger = 120;
                if (view->getContentOffset().y >= 0) {
                    ++throughAll;
                    view->setContentOffset(view->minContainerOffset());
                }
                harness.touchBegin({ 240, finger });
            }
            state.ResumeTiming();
        }
        harness.touchEnd({ 240, finger });
        std::remove(records.c_str());
    }
    state.counters["worst_ms"] = worst;
    state.counters["over_budget"] = overBudget;
    state.counters["frames"] = static_cast<double>(frames);
    // Times the list was scrolled from level 1 to level 100.
    state.counters["through_all"] = throughAll;
}

// Scrolling all hundred rows at this pace takes about 470 frames.
BENCHMARK(BM_LevelTableScroll)->Iterations(1500)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
