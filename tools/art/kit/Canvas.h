#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>

// Where pictures are drawn: every image is made at twice its design size, and the
// catalogues are drawn on all cores at once.
namespace artkit {

inline constexpr double kDensity = 2.0;

// A transparent picture `widthPt` x `heightPt` design points large at the pixel density,
// drawn by `draw` on a context scaled to points. The caller owns the surface.
cairo_surface_t* drawPicture(double widthPt, double heightPt, const std::function<void(cairo_t*)>& draw);

// Runs job(0) ... job(count - 1) on up to `maxWorkers` workers, never more than the
// machine has cores. A picture's bytes never depend on which worker drew it or in what
// order, so the output is the same on every build.
void forEachInParallel(size_t count, const std::function<void(size_t)>& job, unsigned maxWorkers = 8);

} // namespace artkit
