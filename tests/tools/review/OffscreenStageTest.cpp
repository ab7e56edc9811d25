#include "OffscreenStage.h"

#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Scene.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// A resource folder of its own holding one solid red square, "images/red.png".
std::string redSquareFolder()
{
    const std::string folder = plat::FileUtils::getInstance()->getWritablePath() + "reviewstage-resources/";
    plat::FileUtils::createDirectories(folder + "images");
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(square, nullptr, SDL_MapRGBA(square->format, 255, 0, 0, 255));
    EXPECT_EQ(IMG_SavePNG(square, (folder + "images/red.png").c_str()), 0);
    SDL_FreeSurface(square);
    return folder;
}

// The square, eight times as large, in the middle of a running scene.
void showRedSquare()
{
    plat::Scene* scene = plat::Scene::create();
    plat::Sprite* square = plat::Sprite::create("red.png");
    ASSERT_NE(square, nullptr);
    square->setPosition(240, 427);
    square->setScale(8);
    scene->addChild(square);
    plat::Director::getInstance()->runWithScene(scene);
}

} // namespace

TEST(OffscreenStage, SavesTheFrameAtTheCanvasSizeAndRefusesAPathItCannotWrite)
{
    const std::string folder = redSquareFolder();
    review::OffscreenStage stage(folder, plat::LanguageType::English);
    ASSERT_TRUE(stage.isOpen());
    stage.cacheImages({ "red.png" });
    showRedSquare();
    stage.runFrame();

    const std::string shot = folder + "shot.png";
    ASSERT_TRUE(stage.save(shot));
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(pixels->w, 480);
    EXPECT_EQ(pixels->h, 854);
    auto at = [pixels](int x, int y) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<const Uint32*>(pixels->pixels)[y * (pixels->pitch / 4) + x], pixels->format,
            &r, &g, &b, &a);
        return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
    };
    EXPECT_EQ(at(240, 427), "255,0,0") << "the square is in the middle of the shot";
    EXPECT_NE(at(20, 20), "255,0,0") << "and only there";
    SDL_FreeSurface(pixels);

    EXPECT_FALSE(stage.save(folder + "no-such-folder/shot.png"));
}

// A stage that ends with textures on screen frees them while its canvas is alive: the
// other order leaves the canvas warning of live textures and the cache freeing them on
// a renderer that is gone.
TEST(OffscreenStage, FreesTheSceneTexturesBeforeItsCanvas)
{
    const std::string folder = redSquareFolder();
    testing::internal::CaptureStderr();
    {
        review::OffscreenStage stage(folder, plat::LanguageType::English);
        ASSERT_TRUE(stage.isOpen());
        showRedSquare();
        stage.runFrame();
        ASSERT_GT(stage.canvas().liveTextures(), 0u);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("still alive"), std::string::npos) << said;
}
