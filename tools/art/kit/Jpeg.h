#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

// The full-screen backgrounds (the menu's and every level's) ship as JPEG: a photo-like
// cavern at 960 x 1708 pixels is a fraction of its PNG's size and decodes several times
// faster.
namespace artkit {

// Must run once, on the main thread, before any worker calls sealedJpeg.
bool startJpegWriter();

// The JPEG bytes of the opaque picture `surface` at `quality` (0-100), enciphered with
// `key`; empty when the JPEG cannot be made. Transparent pixels come out black.
std::vector<uint8_t> sealedJpeg(cairo_surface_t* surface, std::string_view key, int quality = 90);

// A picture sealedJpeg wrote, deciphered and decoded into an opaque ARGB32 surface; null
// when it is missing or cannot be read. The caller owns the surface.
cairo_surface_t* loadSealedJpeg(const std::filesystem::path& path, std::string_view key);

} // namespace artkit
