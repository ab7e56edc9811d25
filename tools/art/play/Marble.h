#pragma once

#include <cairo.h>

namespace artgen {

// A glossy marble of ball colour `colour` (0-4) centred at (cx, cy) with `radius`
// points, its surface turned `turn` radians about the horizontal axis: growing turns
// carry the surface towards the image bottom, the way a ball rolls forward. The
// surface carries a swirl and four of the colour's embossed marks, spaced a quarter
// turn apart, so that half a turn brings the marble back to its starting look.
void drawMarble(cairo_t* cr, int colour, double turn, double cx, double cy, double radius);

} // namespace artgen
