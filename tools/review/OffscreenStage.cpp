/*
 * Sets up the process-wide director, texture cache, label rasterizer and file lookup so that game
 * scenes draw into an offscreen SDL canvas. The constructor does this wiring once; callers then
 * cache images, put a scene in place, step frames and save the canvas as a picture. Since that
 * state is shared, the destructor resets it while the canvas still exists.
 */
#include "OffscreenStage.h"

#include "app/LoadingLayer.h"
#include "app/Screens.h"
#include "common/GameRes.h"
#include "play/GameScene.h"

#include "platform/backend/sdl/SdlImageDecoder.h"
#include "platform/backend/sdl/SdlTextRasterizer.h"
#include "platform/core/FileUtils.h"
#include "platform/core/LabelTTF.h"
#include "platform/core/TextureCache.h"

#include <SDL.h>

#include <cstdio>

namespace review {

OffscreenStage::SdlSession::SdlSession()
{
    // Zero flags start no SDL subsystem, neither video nor audio.
    SDL_Init(0);
}

OffscreenStage::SdlSession::~SdlSession()
{
    SDL_Quit();
}

// Scale keeps its default of 1 here, so the canvas is 480 by 854.
OffscreenStage::OffscreenStage(const std::string& resourceRoot, const std::string& languageCode)
    : OffscreenStage(
        resourceRoot, languageCode == "zh" ? plat::LanguageType::Chinese : plat::LanguageType::English)
{
}

OffscreenStage::OffscreenStage(const std::string& resourceRoot, plat::LanguageType language, int scale)
    : mCanvas(plat::sdl::SdlRenderer::createOffscreen(kDesignWidth * scale, kDesignHeight * scale))
{
    // Returning here still leaves a constructed object, whose destructor will run, but with no
    // renderer, decoder or resource root set. Callers must check isOpen() before anything else.
    if (!mCanvas->isValid()) {
        std::fprintf(stderr, "no offscreen canvas\n");
        return;
    }
    plat::Director* director = plat::Director::getInstance();
    director->setRenderer(mCanvas.get());
    if (scale != 1) {
        director->setFrameSize(static_cast<float>(kDesignWidth * scale), static_cast<float>(kDesignHeight * scale));
        director->setDesignResolutionSize(kDesignWidth, kDesignHeight, plat::ResolutionPolicy::ShowAll);
    }
    plat::TextureCache::getInstance()->setImageDecoder(
        std::make_shared<plat::sdl::SdlImageDecoder>(mCanvas->preferredPixelFormat()));
    // Read after the frame and design sizes are set, because the viewport follows from them: at
    // scale 2, 960 by 1708 over 480 by 854 gives 2.
    plat::TextureCache::getInstance()->setPixelDensity(director->getViewport().scaleX);
    // The faces are looked up under the resource root at the first label.
    plat::LabelTTF::setTextRasterizer(std::make_shared<plat::sdl::SdlTextRasterizer>());
    plat::FileUtils* files = plat::FileUtils::getInstance();
    files->setResourceRoot(resourceRoot);
    files->addSearchPath("images");
    GameRes::InitGameRes(language);
    Screens::install();
}

OffscreenStage::~OffscreenStage()
{
    // Also done by the harness's own end, but said here: nothing drawn may outlive the canvas.
    plat::HeadlessHarness::reset();
}

void OffscreenStage::cacheImages(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        plat::TextureCache::getInstance()->addImage(name);
    }
}

void OffscreenStage::cacheLoadingScreenImages()
{
    cacheImages(LoadingLayer::imageNames());
}

GameScene* OffscreenStage::playLevel(int level)
{
    GameScene* scene = GameScene::create(level);
    // On failure the running scene stays in place.
    if (scene) {
        plat::Director::getInstance()->replaceScene(scene);
    }
    return scene;
}

bool OffscreenStage::save(const std::string& path, float scale) const
{
    return mCanvas->saveScreenshot(path, scale);
}

bool OffscreenStage::shoot(const std::string& path) const
{
    // Only pictures that were written get listed on stdout.
    if (!save(path)) {
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

} // namespace review
