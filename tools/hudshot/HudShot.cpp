// Plays a level headless far enough to photograph its overlays: the start tips
// dropping in, opening and showing the goals, the HUD in play (score, goal counters, a prop cooling down),
// the pause screen, and the success and failure tips. Writes one PNG of each.
//
//     glimhudshot RESOURCES LEVEL en|zh OUTDIR

#include "DDConfig.h"
#include "GameProgress.h"
#include "GameRes.h"
#include "GameScene.h"
#include "InfoLayer.h"
#include "LoadingLayer.h"
#include "Map.h"
#include "TipsNode.h"

#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/backend/sdl/SdlImageDecoder.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/TextureCache.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Holds references to main's harness and canvas, so it must not outlive them. With OUTDIR shots
// and language en, the prefix is shots/hud_en_ and the pause picture becomes
// shots/hud_en_pause.png.
struct Shooter {
    plat::HeadlessHarness& harness;
    plat::sdl::SdlRenderer& canvas;
    std::string prefix;

    bool shoot(const char* what)
    {
        const std::string path = prefix + what + ".png";
        if (!canvas.saveScreenshot(path)) {
            return false;
        }
        std::printf("%s\n", path.c_str());
        return true;
    }
    void frames(int n) { harness.runFrames(n); }
};

// Looks only at the scene's direct children; tips nested deeper would not be found.
bool hasTips(GameScene* scene, TipsNode::ETipType type)
{
    for (plat::Node* child : scene->getChildren()) {
        if (auto* tips = dynamic_cast<TipsNode*>(child); tips && tips->getTipType() == type) {
            return true;
        }
    }
    return false;
}

// Gives null when the level cannot be created, and then the running scene stays in place.
GameScene* play(int level)
{
    GameScene* scene = GameScene::create(level);
    if (scene) {
        plat::Director::getInstance()->replaceScene(scene);
    }
    return scene;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: glimhudshot RESOURCES LEVEL en|zh OUTDIR\n");
        return 2;
    }
    const int level = std::atoi(argv[2]);
    // Anything but zh selects English, yet the file names carry the argument as typed.
    const bool chinese = std::string(argv[3]) == "zh";
    SDL_Init(0);
    // The block below closes before SDL_Quit, so the canvas and the harness are destroyed while
    // SDL is still up.
    int status = 0;
    {
        // The canvas outlives the harness, which frees the scene and its textures.
        std::unique_ptr<plat::sdl::SdlRenderer> canvas(plat::sdl::SdlRenderer::createOffscreen(480, 854));
        plat::HeadlessHarness harness;
        if (!canvas->isValid()) {
            std::fprintf(stderr, "no offscreen canvas\n");
            return 1;
        }
        plat::Director* director = plat::Director::getInstance();
        director->setRenderer(canvas.get());
        plat::TextureCache* cache = plat::TextureCache::getInstance();
        // The decoder takes its pixel format from the canvas, and it must be in place before the
        // addImage calls below.
        cache->setImageDecoder(std::make_shared<plat::sdl::SdlImageDecoder>(canvas->preferredPixelFormat()));
        plat::FileUtils::getInstance()->setResourceRoot(argv[1]);
        plat::FileUtils::getInstance()->addSearchPath("images");
        GameRes::InitGameRes(chinese ? plat::LanguageType::Chinese : plat::LanguageType::English);
        // What the loading screen leaves in the cache.
        for (const std::string& name : LoadingLayer::imageNames()) {
            cache->addImage(name);
        }
        // Seeds the C library's generator by level, so code drawing from it gets the same numbers
        // on each run.
        srand48(level);
        DDConfig* config = DDConfig::shareConfig();
        // Prop 0 gains 3, prop 1 gains 4 and so on.
        for (int i = 0; i < InfoLayer::kPropButtonCount; ++i) {
            config->addPropCount(i, 3 + i);
        }
        // play() replaces the running scene, so an empty one is started first to be replaced.
        director->runWithScene(plat::Scene::create());
        Shooter shot { harness, *canvas, std::string(argv[4]) + "/hud_" + argv[3] + "_" };

        GameScene* scene = play(level);
        if (!scene) {
            std::fprintf(stderr, "level %d cannot be played\n", level);
            return 1;
        }
        // Dropping in, opening, then open with the goal lines up.
        shot.frames(15);
        bool ok = shot.shoot("tips_drop");
        shot.frames(45);
        // shoot() stands before ok in the condition, so an earlier failure does not skip this
        // picture. The same order is kept in the later shots.
        ok = shot.shoot("tips_open") && ok;
        shot.frames(50);
        // The three tips pictures fall 15, 60 and 110 frames after the scene is made.
        ok = shot.shoot("start_tips") && ok;

        shot.frames(120 + 240);
        scene->addScore(12340);
        // The five colours start at x 120, 180, 240, 300 and 360, all at y 480.
        for (int colour = 0; colour < 5; ++colour) {
            scene->processJewels(colour, plat::Point(120 + 60.0f * colour, 480));
        }
        scene->getInfoLayer()->getProgress()->updateProgress(0.45f);
        // Props are allowed before the tap, so that the prop is cooling down in the picture.
        scene->getMap()->setCanUseProp(true);
        harness.tap(plat::Point(277.5f, 34));
        shot.frames(40);
        ok = shot.shoot("play") && ok;

        harness.tap(plat::Point(450, 822));
        shot.frames(2);
        ok = shot.shoot("pause") && ok;
        harness.pressBack();
        shot.frames(2);

        scene->getMap()->setSuccess(true);
        scene->showSuccessLayer();
        // Checks before each frame and stops once the success tips are there. If they have not
        // come after 900 frames, the run goes on and takes the picture anyway.
        for (int i = 0; i < 900 && !hasTips(scene, TipsNode::kTipSuccess); ++i) {
            shot.frames(1);
        }
        shot.frames(110);
        ok = shot.shoot("success_tips") && ok;

        // The first scene has been won by now, so the failure tips get a fresh one.
        scene = play(level);
        shot.frames(170 + 60);
        scene->getMap()->setGameOver(true);
        scene->showFailLayer();
        shot.frames(110);
        ok = shot.shoot("fail_tips") && ok;
        status = ok ? 0 : 1;
    }
    SDL_Quit();
    return status;
}
