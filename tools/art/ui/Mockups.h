#pragma once

#include <cairo.h>

#include <map>
#include <string>

// Review mock-ups: the menu, result, pause/tips, level table and shop screens put
// together from the drawn images at the positions, anchors and scales the screens use,
// with sample numbers from the atlases, so the layout can be judged as a player sees it.
namespace uiart {

// `images` maps a path under images/ to its 2x picture. Writes
// "<dir>/ui-mock-<screen>-<lang>.png" for each screen and language.
bool writeMockups(const std::string& dir, const std::map<std::string, cairo_surface_t*>& images);

} // namespace uiart
