#pragma once

#include "Kit.h"

#include <cairo.h>

namespace artgen {

// The nine props in ball-kind order (kind = index + 1), the order of the ball sheet's
// symbol frames and of the flash images.
enum class Prop { Back, Pause, Magic, Lighting, Fog, Colorful, Boom, Arrow, Fire };
inline constexpr int kPropCount = 9;

// Each prop's own gem colour, light and dark, shared by its icon, symbol and flash.
Rgb propLight(Prop p);
Rgb propDark(Prop p);

// The prop's glyph, cream with a plum outline, centred at (cx, cy) and about `size`
// across. The colorful glyph is a ring of the five ball colours.
void drawPropGlyph(cairo_t* cr, Prop p, double cx, double cy, double size, double outline);

// The fog glyph in chosen colours: the fog overlay is tinted by the game, so it is
// drawn in greys.
void drawFogGlyph(cairo_t* cr, double cx, double cy, double size, double outline, Rgb fill, Rgb line);

// The five colour marks of the balls, as outlines of unit size centred at the origin
// (red ring, yellow triangle, blue square, green plus, purple star): they let a player
// who cannot tell the colours apart still tell the balls apart, at any angle the path
// turns a ball to.
void markPath(cairo_t* cr, int colour, double cx, double cy, double radius);

// Mark `colour` as the balls carry it: light, on a dark rim, about `radius` points out.
void drawColourMark(cairo_t* cr, int colour, double cx, double cy, double radius);

} // namespace artgen
