#pragma once

#include <cairo.h>

#include <cstdint>
#include <string_view>
#include <vector>

// The full-screen backgrounds ship as JPEG: a photo-like cavern at 960 x 1708 pixels is a
// fraction of its PNG's size, and it is decoded at launch before the first frame.
namespace uiart {

// Must run once, on the main thread, before any worker calls sealedJpeg.
bool startJpegWriter();

// The JPEG bytes of the opaque picture `surface` at `quality` (0-100), enciphered with
// `key`; empty when the JPEG cannot be made. Transparent pixels come out black.
std::vector<uint8_t> sealedJpeg(cairo_surface_t* surface, std::string_view key, int quality = 90);

} // namespace uiart
