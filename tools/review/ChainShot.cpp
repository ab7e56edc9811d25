// Draws one level's playfield with its chains rolling in, then a removal burst, score
// numbers and a combo banner over it, and writes the frame as a PNG.
//
//     glimreview chain RESOURCES LEVEL FRAMES OUT.png [EFFECT_FRAMES] [SCALE]

#include "chain/AnimManager.h"
#include "chain/Chain.h"
#include "chain/ChainListener.h"
#include "common/GameRes.h"
#include "playfield/Map.h"
#include "common/Util.h"

#include "OffscreenStage.h"
#include "Subcommands.h"

#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/core/TextureCache.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

class ShotListener : public ChainListener {
public:
    int levelNumber() override { return level; }
    plat::Node* effectLayer() override { return scene; }
    void addScore(int points) override { score += points; }

    int level = 1;
    int score = 0;
    plat::Node* scene = nullptr;
};

// The listener the chains report to, for as long as it is in scope: cleared before the
// stage frees the chains, whichever way the shot ends.
class CurrentListener {
public:
    explicit CurrentListener(ChainListener* listener) { ChainListener::setCurrent(listener); }
    ~CurrentListener() { ChainListener::setCurrent(nullptr); }
    CurrentListener(const CurrentListener&) = delete;
    CurrentListener& operator=(const CurrentListener&) = delete;
};

const std::vector<std::string> kImages
    = { "ball_1.png", "ball_2.png", "ball_3.png", "ball_4.png", "ball_5.png", "ball_1_animation.png",
          "ball_2_animation.png", "ball_3_animation.png", "ball_4_animation.png", "ball_5_animation.png",
          "begin_star.png", "eddy.png", "pause_animation.png", "add_score_number.png", "coin_tag.png",
          "suc_effect.png", "back_prop_effect.png", "pause_prop_effect.png" };

// A path of lanes joined by half turns, for when the level has no chain of its own.
Chain* demoChain(Map* map)
{
    Chain* chain = Chain::create();
    chain->setStartZOrder(4);
    chain->setOppositeZOrder(1);
    const float radius = 60;
    float x = -10;
    float y = 720;
    float heading = 0; // radians, 0 = right
    auto step = [&](float turn) {
        heading += turn;
        const float dx = std::cos(heading);
        const float dy = std::sin(heading);
        x += dx;
        y += dy;
        // Running right is 180 degrees, up 90, left 0.
        chain->mNodePoints.push_back(
            std::make_unique<NodePoint>(x, y, std::atan2(dy, -dx) * 180.0f / 3.14159265f));
    };
    for (int lane = 0; lane < 4; ++lane) {
        for (int i = 0; i < 360; ++i) {
            step(0);
        }
        const float turn = (lane % 2 == 0 ? -1.0f : 1.0f) / radius;
        for (int i = 0; i < static_cast<int>(3.14159265f * radius); ++i) {
            step(turn);
        }
        heading = lane % 2 == 0 ? 3.14159265f : 0.0f;
    }
    chain->setTotalPointsCount(static_cast<int>(chain->mNodePoints.size()));
    chain->setEndPointIndex(chain->getTotalPointsCount() - 37);
    chain->markPath();
    map->addChain(chain);
    return chain;
}

} // namespace

int reviewChain(int argc, char** argv)
{
    if (argc < 5 || argc > 7) {
        std::fprintf(
            stderr, "usage: glimreview chain RESOURCES LEVEL FRAMES OUT.png [EFFECT_FRAMES] [SCALE]\n");
        return 2;
    }
    const int level = std::atoi(argv[2]);
    const int frames = std::atoi(argv[3]);
    const int effectFrames = argc > 5 ? std::atoi(argv[5]) : 20;
    const float scale = argc > 6 ? static_cast<float>(std::atof(argv[6])) : 1.0f;
    // The stage frees the scene's textures before its canvas, on every way out.
    review::OffscreenStage stage(argv[1], plat::LanguageType::English);
    if (!stage.isOpen()) {
        return 1;
    }
    stage.cacheImages(kImages);
    plat::TextureCache::getInstance()->addImage(IMG_combo);
    srand48(level);

    ShotListener listener;
    listener.level = level;
    CurrentListener current(&listener);
    plat::Scene* scene = plat::Scene::create();
    listener.scene = scene;
    plat::Director::getInstance()->runWithScene(scene);
    Map* map = Map::create(level);
    if (!map) {
        std::fprintf(stderr, "level %d did not load\n", level);
        return 1;
    }
    scene->addChild(map);
    if (map->getChains().empty()) {
        demoChain(map)->setInitRollInBallCount(30);
    }
    for (Chain* chain : map->getChains()) {
        chain->initEddy();
        chain->beginStar();
        if (chain->mBeginStars.empty()) {
            chain->setCurState(chain->getRollInState());
        }
    }
    map->schedule(
        [map](float dt) {
            for (Chain* chain : map->getChains()) {
                chain->updateChain(dt);
            }
        },
        "frame");
    stage.runFrames(frames);

    // A removal in the middle of the first chain: bursts and numbers, then a combo big
    // enough to light the playfield up.
    if (!map->getChains().empty() && map->getChains()[0]->mBalls.size() > 8) {
        Chain* chain = map->getChains()[0];
        const std::size_t middle = chain->mBalls.size() / 2;
        for (int place = 0; place < 3; ++place) {
            Ball* ball = chain->mBalls[middle + static_cast<std::size_t>(place)].get();
            AnimManager::playDismissBallAnimation(ball);
            AnimManager::playScoreAnimation(place, ball);
        }
        AnimManager::showComboAnimation(AnimManager::kBigCombo, chain->mBalls[middle + 1]->getPosition());
    }
    stage.runFrames(effectFrames);
    return stage.save(argv[4], scale) ? 0 : 1;
}
