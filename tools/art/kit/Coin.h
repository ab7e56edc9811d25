#pragma once

#include <cairo.h>

// The game's one coin: a gold piece with its edge showing below the face and the
// cavern's gem struck in the middle. The shop, the level table, the result screen and
// the coins won in play all draw this same coin, so the player knows it as money.
namespace artkit {

// The coin's face is a circle of `radius` at (cx, cy); its edge adds 0.12 radius below.
void drawCoin(cairo_t* cr, double cx, double cy, double radius);

} // namespace artkit
