/*
 * Provides the fixture for the SDL benchmarks: an offscreen canvas installed as the director's
 * renderer, and a decoder built for that canvas's pixel format. writeBall leaves enciphered PNGs
 * in /tmp and returns their paths for loading through the texture cache. The destructor deletes
 * them once the canvas is gone.
 */
#pragma once

// A 480 × 854 offscreen stage drawn by the SDL renderer, with generated images.
#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/backend/sdl/SdlImageDecoder.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/ImageCipher.h"
#include "platform/core/Log.h"
#include "platform/core/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

struct BenchStage {
    BenchStage()
    {
        plat::setLogToStderr(false);
        canvas.reset(plat::sdl::SdlRenderer::createOffscreen(480, 854));
        // Members are built before this body runs, so this call comes after whatever the harness's
        // constructor sets up.
        plat::Director::getInstance()->setRenderer(canvas.get());
        decoder = std::make_shared<plat::sdl::SdlImageDecoder>(canvas->preferredPixelFormat());
        plat::TextureCache::getInstance()->setImageDecoder(decoder);
    }
    ~BenchStage()
    {
        // The director was given a bare pointer, so the reset runs while the canvas still exists.
        plat::HeadlessHarness::reset();
        canvas.reset();
        for (const std::string& file : files) {
            unlink(file.c_str());
        }
    }

    // A soft disc of `pixels` × `pixels` with a little texture so PNG has work to do,
    // stored enciphered like the game's art.
    std::string writeBall(const std::string& name, int pixels, int seed)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_RGBA32);
        float r = pixels / 2.0f;
        for (int y = 0; y < pixels; ++y) {
            for (int x = 0; x < pixels; ++x) {
                float dx = x - r + 0.5f;
                float dy = y - r + 0.5f;
                float d = dx * dx + dy * dy;
                // For 72 pixels r is 36: the corner gives 2 × 35.5² = 2520.5, beyond 1296, so it
                // is transparent.
                Uint8 a = d < r * r ? 255 : 0;
                Uint8 shade = static_cast<Uint8>((x * 7 + y * 13 + seed * 31) & 0xFF);
                // Pitch counts bytes and may include row padding, hence the division by 4 to step
                // in pixels.
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(
                    s->format, shade, static_cast<Uint8>(255 - shade), static_cast<Uint8>(seed * 9), a);
            }
        }
        // The process id keeps benchmarks running side by side from overwriting each other's
        // images.
        std::string path = "/tmp/glimmora-bench-" + std::to_string(getpid()) + "-" + name;
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        bool ok = false;
        std::vector<uint8_t> plain = plat::FileUtils::readWholeFile(path, &ok);
        // The plain PNG is read back and replaced under the same path.
        std::vector<uint8_t> secret = plat::encipherBytes(plain, plat::cipherKey());
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(secret.data(), 1, secret.size(), f);
        std::fclose(f);
        files.push_back(path);
        return path;
    }

    std::unique_ptr<plat::sdl::SdlRenderer> canvas;
    plat::HeadlessHarness harness;
    std::shared_ptr<plat::sdl::SdlImageDecoder> decoder;
    std::vector<std::string> files;
};
