/*
 * Turns the bytes of an image file into an SDL surface in the renderer's pixel format, and can
 * shrink such a surface to half its size. decode loads the picture, changes its pixels in place or
 * converts them into a new surface, then checks whether any transparency is really used. The
 * surface leaves in DecodedImage::native with a deleter that frees all it depends on, and halve
 * later swaps in a smaller one. Between calls the object keeps only the pixel format.
 */
#include "platform/backend/sdl/SdlImageDecoder.h"

#include <SDL_image.h>

#include <memory>

namespace plat::sdl {

SdlImageDecoder::SdlImageDecoder(Uint32 pixelFormat)
    : mPixelFormat(pixelFormat)
{
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

bool SdlImageDecoder::decode(
    const std::vector<uint8_t>& bytes, const std::string&, DecodedImage& out, std::string& error)
{
    if (bytes.empty()) {
        error = "empty file";
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream whether or not the load succeeds; the stream reads
    // straight from `bytes`, without a copy.
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) {
        error = std::string("not a PNG or JPEG image: ") + IMG_GetError();
        return false;
    }
    // Noted before the conversion, which gives even a JPEG an alpha channel when the target format
    // has one.
    bool alpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || loaded->format->palette != nullptr;
    if (loaded->format->palette) {
        // A palette image has alpha only when it names a transparent colour.
        alpha = SDL_HasColorKey(loaded) == SDL_TRUE;
        // Without a colour key, one palette entry that is not fully opaque is enough.
        for (int i = 0; !alpha && i < loaded->format->palette->ncolors; ++i) {
            alpha = loaded->format->palette->colors[i].a != 255;
        }
    }
    SDL_Surface* converted = nullptr;
    std::shared_ptr<void> owner;
    if (loaded->format->format == SDL_PIXELFORMAT_ABGR8888 && mPixelFormat == SDL_PIXELFORMAT_ARGB8888
        && !SDL_MUSTLOCK(loaded)) {
        // A PNG with alpha: red and blue change places where they are, rather than in a
        // second picture-sized buffer, which costs the workers fresh memory from the
        // system for every image.
        converted = SDL_CreateRGBSurfaceWithFormatFrom(
            loaded->pixels, loaded->w, loaded->h, 32, loaded->pitch, SDL_PIXELFORMAT_ARGB8888);
        // If the wrapper cannot be made the pixels are still untouched, and the ordinary
        // conversion below takes over.
        if (converted) {
            for (int y = 0; y < loaded->h; ++y) {
                // Rows are found by the pitch, in bytes, since a row may be padded beyond its
                // pixels.
                auto* row = reinterpret_cast<Uint32*>(
                    static_cast<Uint8*>(loaded->pixels) + static_cast<std::ptrdiff_t>(y) * loaded->pitch);
                for (int x = 0; x < loaded->w; ++x) {
                    Uint32 v = row[x];
                    // Alpha and green stay and the outer two colours swap: 0x80112233 becomes
                    // 0x80332211.
                    row[x] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
                }
            }
            // The new surface only borrows the pixels of `loaded`, so both must live equally long
            // and are freed together.
            owner = std::shared_ptr<void>(converted, [loaded](void* s) {
                SDL_FreeSurface(static_cast<SDL_Surface*>(s));
                SDL_FreeSurface(loaded);
            });
        }
    }
    if (!converted) {
        converted = SDL_ConvertSurfaceFormat(loaded, mPixelFormat, 0);
        SDL_FreeSurface(loaded);
        if (!converted) {
            error = std::string("cannot convert the pixels: ") + SDL_GetError();
            return false;
        }
        owner = std::shared_ptr<void>(converted, [](void* s) { SDL_FreeSurface(static_cast<SDL_Surface*>(s)); });
    }
    if (alpha && SDL_ISPIXELFORMAT_ALPHA(mPixelFormat) && converted->format->BytesPerPixel == 4) {
        // Many PNGs carry an alpha channel they never use (full-canvas backgrounds);
        // such an image is drawn without blending, which is far cheaper.
        alpha = false;
        Uint32 mask = converted->format->Amask;
        for (int y = 0; y < converted->h && !alpha; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(converted->pixels)
                + static_cast<std::ptrdiff_t>(y) * converted->pitch);
            for (int x = 0; x < converted->w; ++x) {
                // The first pixel that is not fully opaque settles it; only an opaque picture is
                // read to its end.
                if ((row[x] & mask) != mask) {
                    alpha = true;
                    break;
                }
            }
        }
    }
    out.width = converted->w;
    out.height = converted->h;
    out.hasAlpha = alpha;
    out.native = std::move(owner);
    return true;
}

bool SdlImageDecoder::halve(DecodedImage& image, std::string& error)
{
    // The cast is unchecked, so a native image passed here must hold an SDL_Surface, as decode
    // leaves it.
    auto* surface = static_cast<SDL_Surface*>(image.native.get());
    if (!surface) {
        return ImageDecoder::halve(image, error);
    }
    const SDL_PixelFormat* format = surface->format;
    if (format->BytesPerPixel != 4 || format->Amask == 0) {
        error = "cannot halve pixels without alpha";
        return false;
    }
    // Odd sizes round up, so 5 pixels become 3 and a side of 1 stays 1 rather than vanishing.
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(
        0, (surface->w + 1) / 2, (surface->h + 1) / 2, 32, format->format);
    if (!half) {
        error = std::string("cannot halve the image: ") + SDL_GetError();
        return false;
    }
    // Bytes of a pixel in memory order: on a little-endian machine the lowest byte first.
    int alphaByte = format->Ashift / 8;
    if (SDL_BYTEORDER == SDL_BIG_ENDIAN) {
        alphaByte = 3 - alphaByte;
    }
    halvePixels(static_cast<const uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch, alphaByte,
        static_cast<uint8_t*>(half->pixels), half->pitch);
    // The image changes only after everything has succeeded. Replacing native gives up the old
    // surface, so it comes after the pixels have been read.
    image.width = half->w;
    image.height = half->h;
    image.native = std::shared_ptr<void>(half, [](void* s) { SDL_FreeSurface(static_cast<SDL_Surface*>(s)); });
    return true;
}

} // namespace plat::sdl
