#include "Jpeg.h"

#include "platform/core/ImageCipher.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace artkit {

namespace {

// A write-only stream that appends to a byte vector, so the file never touches the disk
// half written.
size_t SDLCALL appendBytes(SDL_RWops* stream, const void* data, size_t size, size_t count)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
    const auto* from = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size * count);
    return count;
}

Sint64 SDLCALL byteCount(SDL_RWops* stream)
{
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1)->size());
}

Sint64 SDLCALL seekNowhere(SDL_RWops* stream, Sint64 offset, int whence)
{
    // The encoder only asks where it is; the stream is always at its end.
    return offset == 0 && whence != RW_SEEK_SET ? byteCount(stream) : -1;
}

size_t SDLCALL readNothing(SDL_RWops*, void*, size_t, size_t)
{
    return 0;
}

int SDLCALL closeStream(SDL_RWops* stream)
{
    SDL_FreeRW(stream);
    return 0;
}

} // namespace

bool startJpegWriter()
{
    return (IMG_Init(IMG_INIT_JPG) & IMG_INIT_JPG) != 0;
}

std::vector<uint8_t> sealedJpeg(cairo_surface_t* surface, std::string_view key, int quality)
{
    cairo_surface_flush(surface);
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return {};
    // Cairo's ARGB32 is one native-endian word per pixel with the colour premultiplied,
    // which is SDL's ARGB8888; dropping the alpha of a premultiplied pixel is the picture
    // laid over black.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface),
        cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), 32,
        cairo_image_surface_get_stride(surface), SDL_PIXELFORMAT_ARGB8888);
    if (!pixels)
        return {};
    std::vector<uint8_t> jpeg;
    SDL_RWops* stream = SDL_AllocRW();
    bool written = false;
    if (stream) {
        stream->type = SDL_RWOPS_UNKNOWN;
        stream->size = byteCount;
        stream->seek = seekNowhere;
        stream->read = readNothing;
        stream->write = appendBytes;
        stream->close = closeStream;
        stream->hidden.unknown.data1 = &jpeg;
        written = IMG_SaveJPG_RW(pixels, stream, 1, quality) == 0;
    }
    SDL_FreeSurface(pixels);
    if (!written || jpeg.empty())
        return {};
    return plat::encipherBytes(jpeg, key);
}

cairo_surface_t* loadSealedJpeg(const std::filesystem::path& path, std::string_view key)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::vector<uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> plain;
    if (!plat::decipherBytes(stored.data(), stored.size(), key, plain, nullptr))
        return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(plain.data(), static_cast<int>(plain.size()));
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!argb)
        return nullptr;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb->w, argb->h);
    if (cairo_surface_status(out) == CAIRO_STATUS_SUCCESS) {
        // A JPEG is opaque, so its straight colours are already premultiplied.
        unsigned char* to = cairo_image_surface_get_data(out);
        const int stride = cairo_image_surface_get_stride(out);
        for (int y = 0; y < argb->h; ++y)
            std::memcpy(to + static_cast<std::ptrdiff_t>(y) * stride,
                static_cast<const uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                static_cast<size_t>(argb->w) * 4);
        cairo_surface_mark_dirty(out);
    }
    SDL_FreeSurface(argb);
    return out;
}

} // namespace artkit
