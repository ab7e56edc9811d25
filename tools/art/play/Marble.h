#pragma once

#include "Kit.h"

#include <cairo.h>

namespace artgen {

// The glass colour of ball colour `colour` (0-4).
Rgb marbleBody(int colour);

// A glossy marble of ball colour `colour` (0-4) centred at (cx, cy) with `radius`
// points, its surface turned `turn` radians about the horizontal axis: growing turns
// carry the surface towards the image bottom, the way a ball rolls forward. The
// surface carries a swirl that repeats every half turn, so that half a turn brings the
// marble back to its starting look.
void drawMarble(cairo_t* cr, int colour, double turn, double cx, double cy, double radius);

} // namespace artgen
