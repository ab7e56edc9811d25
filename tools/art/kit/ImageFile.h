#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

// The image files of the resource folder: PNG, enciphered with the game's image key.
namespace artkit {

// The PNG bytes of `surface` enciphered with `key`; empty when the PNG cannot be made.
std::vector<uint8_t> sealedPng(cairo_surface_t* surface, std::string_view key);

// Writes `bytes` beside `path` and renames the file into place, so a reader never sees
// half an image. Makes the folder when it is missing.
bool writeWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// An image an art tool has already written, deciphered; null when it is missing or
// cannot be read. The caller owns the surface.
cairo_surface_t* loadSealedPng(const std::filesystem::path& path, std::string_view key);

} // namespace artkit
