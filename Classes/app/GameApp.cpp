#include "app/GameApp.h"

#include "progress/DDConfig.h"
#include "common/GameRes.h"
#include "app/Screens.h"
#include "common/DesignCanvas.h"

#include "platform/core/FileUtils.h"
#include "platform/core/Scene.h"
#include "platform/core/TextureCache.h"

#include <string>
#include <vector>

namespace {

// Pictures the screens always show enlarged: made at one pixel per point, or effects
// blown up over the playfield. They keep their full size where other art is halved.
struct Enlarged {
    const char* image;
    float scale;
};
constexpr Enlarged kEnlarged[] = {
    { "level_bg.jpg", 2 },
    { "cloud_bottom.png", 2 },
    { "cloud_top.png", 2 },
    { "shop_bg.png", 2 },
    { "award_star.png", 2 },
    { "table_item_click_animation.png", 2.2f },
    { "lighting_animation.png", 2.5f },
    { "fog_animation.png", 2.5f },
};

} // namespace

void GameApp::applyDesignFit(plat::Director* director)
{
    plat::Size frame = director->getFrameSize();
    float ratio = frame.width / frame.height;
    // The ratio is single precision and the threshold double: a 680 × 1000 window
    // (0.68000001) gets the uniform fit.
    plat::ResolutionPolicy policy
        = static_cast<double>(ratio) > 0.68 ? plat::ResolutionPolicy::ShowAll : plat::ResolutionPolicy::ExactFit;
    director->setDesignResolutionSize(kDesignSize.width, kDesignSize.height, policy);
}

bool GameApp::applicationDidFinishLaunching()
{
    Screens::install();
    plat::Director* director = plat::Director::getInstance();
    applyDesignFit(director);

    plat::FileUtils* files = plat::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.push_back("images");
    files->setSearchPaths(paths);

    GameRes::InitGameRes(director->getDeviceLanguage());
    for (const Enlarged& picture : kEnlarged) {
        plat::TextureCache::getInstance()->setDrawScale(picture.image, picture.scale);
    }

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    director->runWithScene(Screens::router().loading(mAfterLoading));
    return true;
}

void GameApp::applicationDidEnterBackground()
{
    plat::Director::getInstance()->stopAnimation();
    DDConfig::shareConfig()->enterBackground();
}

void GameApp::applicationWillEnterForeground()
{
    plat::Director::getInstance()->startAnimation();
    DDConfig::shareConfig()->enterForeground();
}
