#pragma once

#include <cairo.h>

// The game's icon for the desktop's menus and docks: a gem-cavern tile with a gold rim,
// a stretch of the gold track with marbles rolling along it and the menu's diamond above.
namespace iconart {

// The sizes of the desktop's icon theme, in pixels.
inline constexpr int kSizes[] = { 16, 22, 24, 32, 48, 64, 128, 256, 512 };

// The icon `pixels` wide and high. Small sizes keep only what still reads at that
// size: the tile, the rim and three large marbles. The caller owns the surface.
cairo_surface_t* drawIcon(int pixels);

// The icon as shapes alone (the marbles too), `size` units wide and high, on `cr`
// (a vector surface: the scalable icon of the theme).
void drawScalableIcon(cairo_t* cr, double size);

// The size of the scalable icon's page, in its units.
inline constexpr double kScalableSize = 128;

} // namespace iconart
