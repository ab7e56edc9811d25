#pragma once

#include "platform/core/ImageDecoder.h"

#include <SDL.h>

namespace plat::sdl {

// PNG and JPEG through SDL_image, converted on the calling (worker) thread to the
// renderer's pixel format so the upload on the main thread is a plain copy. The
// result sits in DecodedImage::native as an SDL_Surface.
class SdlImageDecoder : public ImageDecoder {
public:
    // Loads SDL_image's codecs now, on the main thread, before any worker uses them.
    explicit SdlImageDecoder(Uint32 pixelFormat = SDL_PIXELFORMAT_ARGB8888);
    bool decode(const std::vector<uint8_t>& bytes, const std::string& name, DecodedImage& out,
        std::string& error) override;
    bool halve(DecodedImage& image, std::string& error) override;

private:
    Uint32 mPixelFormat;
};

} // namespace plat::sdl
