/*
 * Blends colours linearly, passes them to cairo, and offers a clamp and an eased ramp.
 */
#include "tools/art/kit/Colour.h"

#include <algorithm>

namespace artkit {

// Gives a at 0 and b at 1; t is not clamped, so values outside that range overshoot.
Rgb mix(Rgb a, Rgb b, double t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t };
}

Rgb lighten(Rgb c, double t)
{
    return mix(c, palette::white, t);
}

Rgb darken(Rgb c, double t)
{
    return mix(c, palette::black, t);
}

void setColour(cairo_t* cr, Rgb c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha)
{
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

double smoothstep(double e0, double e1, double x)
{
    // The edges must differ, as their distance is the divisor. A quarter of the way along gives
    // about 0.16, halfway 0.5.
    double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

} // namespace artkit
