#pragma once

// A small headless stage drawn by the real SDL renderer into an offscreen canvas, and
// images written on the fly (plain or enciphered) for it to load.
#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/backend/sdl/SdlImageDecoder.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/ImageCipher.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};

inline bool near(const Rgba& got, const Rgba& want, int tolerance = 3)
{
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance
        && std::abs(got.b - want.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

class SdlSceneFixture : public testing::Test {
protected:
    // A design canvas of `width` × `height` points on a frame of the same pixel size.
    void openStage(int width = 100, int height = 100, int frameWidth = 0, int frameHeight = 0,
        plat::ResolutionPolicy policy = plat::ResolutionPolicy::ShowAll)
    {
        frameWidth = frameWidth ? frameWidth : width;
        frameHeight = frameHeight ? frameHeight : height;
        mCanvas.reset(plat::sdl::SdlRenderer::createOffscreen(frameWidth, frameHeight));
        ASSERT_TRUE(mCanvas->isValid());
        plat::Director* d = plat::Director::getInstance();
        d->setFrameSize(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
        d->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height), policy);
        d->setRenderer(mCanvas.get());
        plat::TextureCache::getInstance()->setImageDecoder(
            std::make_shared<plat::sdl::SdlImageDecoder>(mCanvas->preferredPixelFormat()));
        mScene = plat::Scene::create();
        d->runWithScene(mScene);
        plat::setLogToStderr(false);
    }

    void TearDown() override
    {
        // The tree and the cache let go of their textures before the canvas closes.
        plat::HeadlessHarness::reset();
        mCanvas.reset();
        for (const std::string& file : mFiles) {
            unlink(file.c_str());
        }
    }

    void drawFrame() { mHarness.runFrame(); }
    // With GLIMMORA_REVIEW_SHOTS set to a folder, keeps the frame there to look at.
    void review(const std::string& name) const
    {
        if (const char* dir = std::getenv("GLIMMORA_REVIEW_SHOTS")) {
            mCanvas->saveScreenshot(std::string(dir) + "/" + name + ".png", 4);
        }
    }

    // Window pixel (x right, y down).
    Rgba pixel(int x, int y) const
    {
        SDL_Surface* s = mCanvas->surface();
        Uint32 value = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
        return { r, g, b, a };
    }
    // Every pixel of the canvas, rows top down.
    std::vector<Rgba> allPixels() const
    {
        SDL_Surface* s = mCanvas->surface();
        std::vector<Rgba> out;
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                out.push_back(pixel(x, y));
            }
        }
        return out;
    }
    // The pixel under design point (x, y) on a 1:1 canvas.
    Rgba at(float x, float y) const
    {
        plat::Point frame = plat::Director::getInstance()->convertToFrame({ x, y });
        return pixel(static_cast<int>(frame.x), static_cast<int>(frame.y));
    }

    // Writes a PNG of `w` × `h` pixels painted by `paint(x, y)` (pixel rows top down).
    std::string writeImage(const std::string& name, int w, int h, const std::function<Rgba(int, int)>& paint,
        bool encipher = true)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Rgba c = paint(x, y);
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]
                    = SDL_MapRGBA(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                        static_cast<Uint8>(c.b), static_cast<Uint8>(c.a));
            }
        }
        std::string path = folder() + name;
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        if (encipher) {
            bool ok = false;
            std::vector<uint8_t> plain = plat::FileUtils::readWholeFile(path, &ok);
            EXPECT_TRUE(ok);
            writeBytes(path, plat::encipherBytes(plain, plat::cipherKey()));
        }
        mFiles.push_back(path);
        return path;
    }
    std::string solidImage(const std::string& name, int w, int h, Rgba colour)
    {
        return writeImage(name, w, h, [colour](int, int) { return colour; });
    }

    static void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!bytes.empty()) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        }
        std::fclose(f);
    }

    static std::string folder()
    {
        const char* dir = std::getenv("GLIMMORA_DATA_DIR");
        std::string out = dir ? dir : "/tmp";
        return out + "/sdl-test-" + std::to_string(getpid()) + "-";
    }

    plat::Texture2D* load(const std::string& path)
    {
        return plat::TextureCache::getInstance()->addImage(path);
    }

    std::unique_ptr<plat::sdl::SdlRenderer> mCanvas; // outlives the harness
    plat::HeadlessHarness mHarness;
    plat::Scene* mScene = nullptr;
    std::vector<std::string> mFiles;
};
