// A busy frame: 300 ball sprites, rotated, tinted and half see-through, drawn through
// the node tree and the platform's renderer, against the same quads issued straight
// to SDL one call per sprite. The ratio (straight time ÷ tree time) should stay at or
// above 0.9: the tree may not cost much over hand-written SDL.
#include "BenchStage.h"

#include "platform/core/Scene.h"
#include "platform/core/Sprite.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kSprites = 300;

struct BusyScene {
    BusyScene()
    {
        texture = plat::TextureCache::getInstance()->addImage(stage.writeBall("ball.png", 72, 1));
        scene = plat::Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            plat::Sprite* ball = plat::Sprite::createWithTexture(texture);
            ball->setPosition(
                20.0f + static_cast<float>((i * 37) % 440), 20.0f + static_cast<float>((i * 53) % 814));
            ball->setRotation(static_cast<float>(i * 17 % 360));
            ball->setColor({ static_cast<uint8_t>(100 + i % 155), 200, static_cast<uint8_t>(255 - i % 200) });
            ball->setOpacity(static_cast<uint8_t>(128 + i % 100));
            scene->addChild(ball);
            sprites.push_back(ball);
        }
        plat::Director::getInstance()->runWithScene(scene);
    }

    void treeFrame()
    {
        for (plat::Sprite* s : sprites) {
            s->setRotation(s->getRotation() + 1);
        }
        plat::Director::getInstance()->mainLoop(1.0f / 60);
    }

    // What a hand-written SDL loop would do for the same sprites.
    void straightFrame()
    {
        SDL_Renderer* r = stage.canvas->sdlRenderer();
        SDL_Texture* sdlTexture = plat::sdl::SdlRenderer::sdlTexture(texture);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
        const int indices[6] = { 0, 1, 2, 2, 1, 3 };
        for (plat::Sprite* s : sprites) {
            s->setRotation(s->getRotation() + 1);
            float radians = -s->getRotation() * 3.14159265f / 180;
            float c = std::cos(radians) * 18;
            float n = std::sin(radians) * 18;
            float x = s->getPositionX();
            float y = 854 - s->getPositionY();
            plat::Color4B k = s->displayColour();
            SDL_Color colour { k.r, k.g, k.b, k.a };
            // Corners of the 36-point ball about its centre, y down.
            SDL_Vertex v[4] = {
                { { x + (-c + n), y - (-n - c) }, colour, { 0, 1 } },
                { { x + (c + n), y - (n - c) }, colour, { 1, 1 } },
                { { x + (-c - n), y - (-n + c) }, colour, { 0, 0 } },
                { { x + (c - n), y - (n + c) }, colour, { 1, 0 } },
            };
            SDL_RenderGeometry(r, sdlTexture, v, 4, indices, 6);
        }
        SDL_RenderFlush(r);
    }

    BenchStage stage;
    plat::Texture2D* texture = nullptr;
    plat::Scene* scene = nullptr;
    std::vector<plat::Sprite*> sprites;
};

void BM_BusyFrameThroughTheTree(benchmark::State& state)
{
    BusyScene busy;
    for (auto _ : state) {
        busy.treeFrame();
    }
}
BENCHMARK(BM_BusyFrameThroughTheTree)->Unit(benchmark::kMillisecond);

void BM_BusyFrameStraightToSdl(benchmark::State& state)
{
    BusyScene busy;
    for (auto _ : state) {
        busy.straightFrame();
    }
}
BENCHMARK(BM_BusyFrameStraightToSdl)->Unit(benchmark::kMillisecond);

// Both kinds of frame in turns, so that the ratio is measured under the same load.
void BM_BusyFrameRatio(benchmark::State& state)
{
    BusyScene busy;
    using Clock = std::chrono::steady_clock;
    double tree = 0;
    double straight = 0;
    for (auto _ : state) {
        auto a = Clock::now();
        busy.treeFrame();
        auto b = Clock::now();
        busy.straightFrame();
        auto c = Clock::now();
        tree += std::chrono::duration<double, std::milli>(b - a).count();
        straight += std::chrono::duration<double, std::milli>(c - b).count();
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["tree_ms"] = tree / frames;
    state.counters["sdl_ms"] = straight / frames;
    state.counters["ratio"] = tree > 0 ? straight / tree : 0;
}
BENCHMARK(BM_BusyFrameRatio)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
