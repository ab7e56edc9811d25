#pragma once

#include <cairo.h>

// Soft shadows and glows: a shape drawn onto a private layer, box-blurred and laid back
// onto the picture.
namespace artkit {

// How a blurred pixel's average is rounded. The play art truncates, which leaves its
// glows a shade darker at the fringe; the interface rounds to the nearest value.
enum class BlurRounding { Down, Nearest };

// Three box passes each way on an ARGB32 surface, close to a gaussian of about
// `radius` pixels. Edge pixels repeat outwards, so leave a clear margin round the ink.
void blurSurface(cairo_surface_t* surface, int radius, BlurRounding rounding);

// Blurs `layer` (no device offset) and paints it onto cr with its top-left at device
// pixel (left, top), whatever cr's own transformation.
void paintBlurred(
    cairo_t* cr, cairo_surface_t* layer, int left, int top, int radius, BlurRounding rounding, double alpha);

} // namespace artkit
