// Plays a level headless far enough to photograph its overlays: the start tips
// dropping in, opening and showing the goals, the HUD in play (score, goal counters, a prop cooling down),
// the pause screen, and the success and failure tips. Writes one PNG of each.
//
//     glimreview hud RESOURCES LEVEL en|zh OUTDIR

#include "progress/DDConfig.h"
#include "play/GameProgress.h"
#include "common/GameRes.h"
#include "play/GameScene.h"
#include "play/InfoLayer.h"
#include "playfield/Map.h"
#include "play/TipsNode.h"

#include "OffscreenStage.h"
#include "Subcommands.h"

#include "platform/core/Director.h"
#include "platform/core/Scene.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Shooter {
    review::OffscreenStage& stage;
    std::string prefix;

    bool shoot(const char* what) { return stage.shoot(prefix + what + ".png"); }
    void frames(int n) { stage.runFrames(n); }
};

bool hasTips(GameScene* scene, TipsNode::ETipType type)
{
    for (plat::Node* child : scene->getChildren()) {
        if (auto* tips = dynamic_cast<TipsNode*>(child); tips && tips->getTipType() == type) {
            return true;
        }
    }
    return false;
}

} // namespace

int reviewHud(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: glimreview hud RESOURCES LEVEL en|zh OUTDIR\n");
        return 2;
    }
    const int level = std::atoi(argv[2]);
    review::OffscreenStage stage(argv[1], std::string(argv[3]));
    if (!stage.isOpen()) {
        return 1;
    }
    stage.cacheLoadingScreenImages();
    plat::HeadlessHarness& harness = stage.harness();
    srand48(level);
    DDConfig* config = DDConfig::shareConfig();
    for (int i = 0; i < InfoLayer::kPropButtonCount; ++i) {
        config->addPropCount(i, 3 + i);
    }
    plat::Director::getInstance()->runWithScene(plat::Scene::create());
    Shooter shot { stage, std::string(argv[4]) + "/hud_" + argv[3] + "_" };

    GameScene* scene = stage.playLevel(level);
    if (!scene) {
        std::fprintf(stderr, "level %d cannot be played\n", level);
        return 1;
    }
    // Dropping in, opening, then open with the goal lines up.
    shot.frames(15);
    bool ok = shot.shoot("tips_drop");
    shot.frames(45);
    ok = shot.shoot("tips_open") && ok;
    shot.frames(50);
    ok = shot.shoot("start_tips") && ok;

    shot.frames(120 + 240);
    scene->addScore(12340);
    for (int colour = 0; colour < 5; ++colour) {
        scene->processJewels(colour, plat::Point(120 + 60.0f * colour, 480));
    }
    scene->getInfoLayer()->getProgress()->updateProgress(0.45f);
    scene->getMap()->setCanUseProp(true);
    harness.tap(kPropInfos[kPropLightning].hudButton);
    shot.frames(40);
    ok = shot.shoot("play") && ok;

    harness.tap(plat::Point(450, 822));
    shot.frames(2);
    ok = shot.shoot("pause") && ok;
    harness.pressBack();
    shot.frames(2);

    scene->getMap()->setSuccess(true);
    scene->showSuccessLayer();
    for (int i = 0; i < 900 && !hasTips(scene, TipsNode::kTipSuccess); ++i) {
        shot.frames(1);
    }
    shot.frames(110);
    ok = shot.shoot("success_tips") && ok;

    scene = stage.playLevel(level);
    shot.frames(170 + 60);
    scene->getMap()->setGameOver(true);
    scene->showFailLayer();
    shot.frames(110);
    ok = shot.shoot("fail_tips") && ok;
    return ok ? 0 : 1;
}
