// The cost of one frame of the platform: timers, actions and the tree walk with its
// draw calls (into the recording renderer), for a busy playfield.
#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/Platform.h"

#include <benchmark/benchmark.h>

using namespace plat;

namespace {

void buildScene(int nodes, int actions)
{
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D(72, 72, nullptr, nullptr));
    // Groups of 100, like the balls of a few chains with their effects.
    Node* group = nullptr;
    for (int i = 0; i < nodes; ++i) {
        if (i % 100 == 0) {
            group = Node::create();
            scene->addChild(group, i % 7);
        }
        Sprite* ball = Sprite::createWithTexture(texture.get());
        ball->setPosition(static_cast<float>(i % 480), static_cast<float>((i * 7) % 854));
        ball->setRotation(static_cast<float>(i % 360));
        group->addChild(ball, i % 5);
        if (i < actions) {
            ball->runAction(RepeatForever::create(Sequence::create({ MoveBy::create(0.5f, { 10, 0 }),
                RotateBy::create(0.25f, 90), MoveBy::create(0.5f, { -10, 0 }) })));
        }
    }
}

void BM_Frame(benchmark::State& state)
{
    HeadlessHarness harness;
    setLogToStderr(false);
    int nodes = static_cast<int>(state.range(0));
    int actions = static_cast<int>(state.range(1));
    buildScene(nodes, actions);
    harness.runFrame();
    for (auto _ : state) {
        Director::getInstance()->mainLoop(HeadlessHarness::kFrame);
    }
    state.counters["nodes"] = nodes;
    state.counters["actions"] = actions;
    state.counters["draws"] = static_cast<double>(harness.renderer().records().size());
}

} // namespace

BENCHMARK(BM_Frame)
    ->Args({ 2000, 1000 })
    ->Args({ 2000, 0 })
    ->Args({ 500, 250 })
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
