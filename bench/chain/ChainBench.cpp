// The cost of a chain's frame: the forward step of a long touching chain, the push-back
// prop over it, and the search for closing gaps in a chain cut into many segments.
#include "chain/Ball.h"
#include "chain/Chain.h"

#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/Platform.h"

#include <benchmark/benchmark.h>

namespace {

struct Playfield {
    plat::HeadlessHarness harness;
    plat::RefPtr<plat::Texture2D> sheet
        = plat::RefPtr<plat::Texture2D>::adopt(new plat::Texture2D(360, 576, nullptr, nullptr));
    plat::Node* layer = nullptr;
    Chain* chain = nullptr;

    // `balls` balls spaced `spacing` apart on a straight path long enough for them.
    Playfield(int balls, int spacing)
    {
        plat::setLogToStderr(false);
        plat::Scene* scene = plat::Scene::create();
        plat::Director::getInstance()->runWithScene(scene);
        layer = plat::Node::create();
        scene->addChild(layer);
        chain = Chain::create();
        const int points = balls * spacing + 4000;
        for (int i = 0; i < points; ++i) {
            chain->mNodePoints.push_back(
                std::make_unique<NodePoint>(static_cast<float>(i % 480), static_cast<float>(i / 480), 180));
        }
        chain->setStartZOrder(4);
        chain->setTotalPointsCount(points);
        chain->setEndPointIndex(points - 37);
        chain->markPath();
        layer->addChild(chain, 100);
        for (int i = 0; i < balls; ++i) {
            Ball* ball = Ball::createBall(i % 5, sheet.get(), Ball::kColumns, Ball::kRows, Ball::kFrames);
            layer->addChild(ball, 4);
            chain->mBalls.emplace_back(ball);
        }
        reset(spacing);
        chain->setCurSpeed(1);
    }

    void reset(int spacing)
    {
        for (std::size_t i = 0; i < chain->mBalls.size(); ++i) {
            chain->placeBall(chain->mBalls[i].get(), 2000 + static_cast<int>(i) * spacing);
        }
    }
};

void BM_ForwardStep(benchmark::State& state)
{
    Playfield field(static_cast<int>(state.range(0)), 36);
    int steps = 0;
    for (auto _ : state) {
        field.chain->pushBallForward(0, 1);
        if (++steps == 1000) {
            state.PauseTiming();
            field.reset(36);
            steps = 0;
            state.ResumeTiming();
        }
    }
    state.counters["balls"] = static_cast<double>(state.range(0));
}

void BM_BackStep(benchmark::State& state)
{
    Playfield field(static_cast<int>(state.range(0)), 36);
    field.chain->setNeedBack(true);
    int steps = 0;
    for (auto _ : state) {
        field.chain->backUpdate();
        if (++steps == 1000) {
            state.PauseTiming();
            field.reset(36);
            field.chain->setNeedBack(true);
            steps = 0;
            state.ResumeTiming();
        }
    }
    state.counters["balls"] = static_cast<double>(state.range(0));
}

// Every ball stands apart from the next: the most segments there can be to walk when
// the gaps are found again after a removal.
void BM_CheckJointBack(benchmark::State& state)
{
    Playfield field(static_cast<int>(state.range(0)), 60);
    for (auto _ : state) {
        field.chain->checkJointBack();
        benchmark::DoNotOptimize(field.chain->mBackArray.size());
    }
    state.counters["entries"] = static_cast<double>(field.chain->mBackArray.size());
}

} // namespace

BENCHMARK(BM_ForwardStep)->Arg(30)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackStep)->Arg(30)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckJointBack)->Arg(30)->Arg(150)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
