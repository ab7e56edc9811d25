/*
 * Paints a coin from back to front: the edge disc, the shaded face over it, an inner ring and a
 * gem. The face hides all of the edge but a crescent at the bottom, 1.2 units deep at radius 10,
 * so the order matters.
 */
#include "tools/art/kit/Coin.h"

#include "tools/art/kit/Colour.h"
#include "tools/art/kit/Shapes.h"

#include <algorithm>

namespace artkit {

void drawCoin(cairo_t* cr, double cx, double cy, double radius)
{
    using namespace palette;
    cairo_save(cr);
    // Edge (thickness shown below the face).
    cairo_arc(cr, cx, cy + radius * 0.12, radius, 0, 2 * kPi);
    setColour(cr, hex(0x8a5a1c));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_pattern_t* face
        = cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4, radius * 0.1, cx, cy, radius);
    addStop(face, 0, hex(0xfff1b8));
    addStop(face, 0.5, hex(0xf2c24e));
    addStop(face, 1, hex(0xc28424));
    cairo_set_source(cr, face);
    // Keeps the circle as the current path, so the rim below strokes the same outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    setColour(cr, hex(0x7a4f1c));
    // The floor keeps the rim visible on small coins: radius 5 would give 0.4 and gets 0.6, while
    // radius 20 gets 1.6.
    cairo_set_line_width(cr, std::max(0.6, radius * 0.08));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, radius * 0.72, 0, 2 * kPi);
    setColour(cr, hex(0xb07a22), 0.8);
    cairo_set_line_width(cr, std::max(0.5, radius * 0.07));
    cairo_stroke(cr);
    // A gem cut in the coin's face: the cavern's mint mark.
    double g = radius * 0.4;
    cairo_move_to(cr, cx, cy - g);
    cairo_line_to(cr, cx + g * 0.8, cy - g * 0.2);
    cairo_line_to(cr, cx, cy + g);
    cairo_line_to(cr, cx - g * 0.8, cy - g * 0.2);
    cairo_close_path(cr);
    setColour(cr, hex(0xfff6d0), 0.9);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xa06a1c));
    cairo_set_line_width(cr, std::max(0.5, radius * 0.06));
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace artkit
