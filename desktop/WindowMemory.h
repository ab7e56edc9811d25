#pragma once

#include "platform/backend/sdl/DesktopApp.h"

#include <string>

// The window's size, place and fullscreen choice, kept between launches in a small
// JSON file of the player's data folder. A missing or damaged file gives nothing (the
// window then opens centred at its default size); damage is logged.
bool loadWindowPlace(const std::string& path, plat::sdl::WindowPlace& place);
bool saveWindowPlace(const std::string& path, const plat::sdl::WindowPlace& place);
