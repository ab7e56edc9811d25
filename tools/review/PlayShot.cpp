// Plays the opening of one level with its shooter, then fires a shot and each prop in
// turn, writing a PNG of every moment into a folder:
//
//     glimreview play RESOURCES LEVEL OUTDIR [SCALE]
//
// shot.png (a ball in flight with its tail), loaded.png and loaded_close.png (a boom
// ball on the battery), flying_close.png (a colorful ball in flight),
// lightning.png, fog.png, symbol.png (a prop flying to the battery), fire.png.

#include "chain/Ball.h"
#include "playfield/Battery.h"
#include "chain/Chain.h"
#include "progress/DDConfig.h"
#include "playfield/FireLayer.h"
#include "common/GameRes.h"
#include "playfield/Map.h"
#include "common/Util.h"

#include "OffscreenStage.h"
#include "Subcommands.h"

#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Scene.h"

#include <json/json.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kImages = { "ball_1.png", "ball_2.png", "ball_3.png", "ball_4.png",
    "ball_5.png", "ball_1_animation.png", "ball_2_animation.png", "ball_3_animation.png",
    "ball_4_animation.png", "ball_5_animation.png", "begin_star.png", "eddy.png", "pause_animation.png",
    "add_score_number.png", "coin_tag.png", "suc_effect.png", "back_prop_effect.png", "pause_prop_effect.png",
    "magic_prop_effect.png", "lighting_prop_effect.png", "fog_pro_effect.png", "colorful_prop_effect.png",
    "boom_prop_effect.png", "arrow_prop_effect.png", "fire_prop_effect.png", "battery.png",
    "battery_plate.png", "tail.png", "shootable_magic.png", "shootable_lighting.png", "shootable_fog.png",
    "shootable_colorful.png", "shootable_bomb.png", "shootable_arrow.png", "lighting_animation.png",
    "fog_animation.png", "boom_ball_animation.png", "meteor_move.png", "meteor_animation.png",
    "pro_rise_animation.png", "symbol_magic.png", "symbol_lighting.png", "symbol_fog.png", "symbol_color.png",
    "symbol_boom.png", "symbol_arrow.png" };

// The middle ball of the first chain, or the middle of the canvas.
plat::Point target(const Map* map)
{
    for (const Chain* chain : map->getChains()) {
        if (!chain->mBalls.empty()) {
            return chain->mBalls[chain->mBalls.size() / 2]->getPosition();
        }
    }
    return plat::Point(240, 600);
}

// Runs until the shooter may fire again, at most `limit` frames.
void untilReady(plat::HeadlessHarness& harness, const Map* map, const FireLayer* fire, int limit)
{
    for (int i = 0; i < limit && !(map->shootAble() && fire->getCanShoot() && map->getPropCanShoot()); ++i) {
        harness.runFrame();
    }
}

} // namespace

int reviewPlay(int argc, char** argv)
{
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: glimreview play RESOURCES LEVEL OUTDIR [SCALE]\n");
        return 2;
    }
    const int level = std::atoi(argv[2]);
    const std::string out = std::string(argv[3]) + "/";
    const float scale = argc > 4 ? static_cast<float>(std::atof(argv[4])) : 1.0f;
    review::OffscreenStage stage(argv[1], plat::LanguageType::English);
    if (!stage.isOpen()) {
        return 1;
    }
    plat::FileUtils::createDirectories(out);
    stage.cacheImages(kImages);
    plat::HeadlessHarness& harness = stage.harness();
    int status = 0;
    DDConfig::shareConfig()->setSound(false);
    srand48(level);

    plat::Scene* scene = plat::Scene::create();
    plat::Director::getInstance()->runWithScene(scene);
    Map* map = Map::create(level);
    FireLayer* fire = map ? FireLayer::create(map) : nullptr;
    if (!fire) {
        std::fprintf(stderr, "level %d has no playable shooter\n", level);
        return 1;
    }
    scene->addChild(map, 1);
    scene->addChild(fire, 3);
    map->begin();
    harness.runFrames(240);
    untilReady(harness, map, fire, 600);

    auto save = [&](const char* name) {
        Json::Value state = fire->dump();
        state["playfield"] = map->dump();
        std::printf("%s %s\n", name, Json::FastWriter().write(state).c_str());
        if (!stage.save(out + name, scale)) {
            std::fprintf(stderr, "cannot write %s%s\n", out.c_str(), name);
            status = 1;
        }
    };
    auto shootAt = [&](const plat::Point& at) {
        harness.touchBegin(at);
        harness.touchEnd(at);
    };

    // Past the chain's end, so the ball flies the whole way with its tail.
    shootAt(plat::Point(60, 800));
    harness.runFrames(8);
    save("shot.png");
    untilReady(harness, map, fire, 600);

    fire->changeCurBallBoom();
    harness.touchBegin(target(map));
    harness.runFrames(3);
    save("loaded.png");
    // Four times as large around `at`.
    auto closeUp = [&](const plat::Point& at, const char* name) {
        const plat::Point centre(240, 427);
        for (plat::Node* layer : { static_cast<plat::Node*>(map), static_cast<plat::Node*>(fire) }) {
            layer->setScale(4);
            layer->setPosition((centre - at) * 4);
        }
        harness.runFrames(1);
        save(name);
        for (plat::Node* layer : { static_cast<plat::Node*>(map), static_cast<plat::Node*>(fire) }) {
            layer->setScale(1);
            layer->setPosition(plat::PointZero);
        }
    };
    closeUp(fire->getBattery()->getPosition(), "loaded_close.png");
    harness.touchCancel(target(map));

    // A colorful ball in flight, spinning its rainbow.
    untilReady(harness, map, fire, 600);
    fire->changeCurBallColorFul();
    shootAt(plat::Point(60, 800));
    harness.runFrames(6);
    for (const plat::Node* child : map->getChildren()) {
        if (child->getChildByTag(FireLayer::kHandlerTag)) {
            closeUp(child->getPosition(), "flying_close.png");
            break;
        }
    }
    untilReady(harness, map, fire, 600);

    fire->changeCurBallLighting();
    shootAt(target(map));
    harness.runFrames(15);
    save("lightning.png");
    untilReady(harness, map, fire, 600);

    fire->changeCurBallType(2);
    fire->changeCurBallFog();
    shootAt(target(map));
    harness.runFrames(10);
    save("fog.png");
    untilReady(harness, map, fire, 600);

    map->useProp(kPropMagic);
    harness.runFrames(36);
    save("symbol.png");
    untilReady(harness, map, fire, 600);

    map->useProp(kPropFire);
    harness.runFrames(62);
    save("fire.png");
    harness.runFrames(120);
    return status;
}
