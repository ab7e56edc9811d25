/*
 * Builds outlines and soft lights on a cairo context. The path functions only add a sub-path, the
 * gradient fills keep the path they paint, and the glows and the sparkle use theirs up. A glow
 * adds its circle to the current path, so it expects to start with none.
 */
#include "tools/art/kit/Shapes.h"

#include <algorithm>
#include <cmath>

namespace artkit {

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // A radius above half the shorter side would make the corner arcs overlap: a 10 by 4 box asked
    // for radius 5 gets 2.
    double r = std::min({ radius, w / 2, h / 2 });
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at half the tip spacing: five points give ten corners 36
        // degrees apart.
        double a = -kPi / 2 + turn + i * kPi / points;
        double r = (i % 2 == 0) ? outer : inner;
        // The first point of a new sub-path starts it.
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(p, 0, top, alpha);
    addStop(p, 1, bottom, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void fillSlab(cairo_t* cr, double y0, double y1)
{
    fillVertical(cr, y0, palette::slabTop, y1, palette::slabBottom);
}

namespace {

void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha, bool shoulder)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    addStop(p, 0, c, alpha);
    if (shoulder) {
        // An even fade would still have 65 % of the alpha here; this stop brings it to 45 %, so
        // the light drops quickly and then trails off.
        addStop(p, 0.35, c, alpha * 0.45);
    }
    addStop(p, 1, c, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

} // namespace

void radialGlow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha)
{
    glow(cr, cx, cy, radius, c, alpha, true);
}

void evenGlow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha)
{
    glow(cr, cx, cy, radius, c, alpha, false);
}

void sparkle(cairo_t* cr, double cx, double cy, double size, Rgb c, double alpha, const SparkleLook& look)
{
    cairo_save(cr);
    glow(cr, cx, cy, size * look.haloReach, c, alpha * look.haloAlpha, look.haloShoulder);
    // With size 10, pinch 0.2 and taper 0.5, k is 2 and tip is 1: the first side runs from (0,
    // -10) to (10, 0) around the centre with control points (1, -2) and (2, -1), which bows it
    // inwards.
    double k = size * look.pinch;
    double tip = k * look.tipTaper;
    cairo_move_to(cr, cx, cy - size);
    cairo_curve_to(cr, cx + tip, cy - k, cx + k, cy - tip, cx + size, cy);
    cairo_curve_to(cr, cx + k, cy + tip, cx + tip, cy + k, cx, cy + size);
    cairo_curve_to(cr, cx - tip, cy + k, cx - k, cy + tip, cx - size, cy);
    cairo_curve_to(cr, cx - k, cy - tip, cx - tip, cy - k, cx, cy - size);
    cairo_close_path(cr);
    setColour(cr, lighten(c, 0.6), alpha);
    cairo_fill(cr);
    if (look.heart > 0) {
        radialGlow(cr, cx, cy, size * look.heart, palette::white, alpha);
    }
    cairo_restore(cr);
}

} // namespace artkit
