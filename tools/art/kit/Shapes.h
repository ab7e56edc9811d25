#pragma once

#include "tools/art/kit/Colour.h"

#include <cairo.h>

// Paths and lights every image is built from. Coordinates are design points, y down,
// on a context already scaled to the pixel density.
namespace artkit {

inline constexpr double kPi = 3.14159265358979323846;

// A rounded rectangle as a new sub-path; the radius shrinks to fit small boxes.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// A star of `points` tips as a new sub-path, its first tip straight up and then the
// whole star turned by `turn` radians.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0.0);

// Fills the current path with a vertical gradient between y0 and y1, path kept.
void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha = 1.0);

// The amethyst slab's gradient over the current path between y0 and y1, path kept.
void fillSlab(cairo_t* cr, double y0, double y1);

// A round light from `alpha` at the centre to nothing at `radius`, holding its light
// near the centre.
void radialGlow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);
// The same light fading evenly all the way out: pools and halos behind things.
void evenGlow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);

// How a four-point twinkle looks. The play art's sparkles carry a bright heart inside a
// wide soft halo; the interface's are finer-tipped and flatter, to sit on panels.
struct SparkleLook {
    double haloReach; // times the size
    double haloAlpha; // times the alpha
    bool haloShoulder; // the halo holds its light longer near the centre
    double pinch; // how far the rays' sides bow in towards the centre, times the size
    double tipTaper; // 1 bows a ray's sides evenly; lower draws finer tips
    double heart; // radius of the white heart, times the size; 0 for none
};

// The cavern's signature sparkle: a halo with four thin concave rays over it.
void sparkle(cairo_t* cr, double cx, double cy, double size, Rgb c, double alpha, const SparkleLook& look);

} // namespace artkit
