/*
 * Creates the surfaces that pictures are drawn on and spreads a batch of jobs over threads.
 */
#include "tools/art/kit/Canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace artkit {

cairo_surface_t* drawPicture(double widthPt, double heightPt, const std::function<void(cairo_t*)>& draw)
{
    // Rounds to whole pixels: 10.3 points become 20.6, so 21.
    int w = static_cast<int>(std::lround(widthPt * kDensity));
    int h = static_cast<int>(std::lround(heightPt * kDensity));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, kDensity, kDensity);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

void forEachInParallel(size_t count, const std::function<void(size_t)>& job, unsigned maxWorkers)
{
    std::atomic<size_t> next { 0 };
    // The core count may be reported as 0, and a limit of 0 is raised too, so at least one worker
    // runs.
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, std::max(maxWorkers, 1u));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < workers; ++t) {
        pool.emplace_back([&] {
            // The atomic counter gives each index to one worker only.
            for (size_t i = next++; i < count; i = next++) {
                job(i);
            }
        });
    }
    for (std::thread& t : pool) {
        t.join();
    }
}

} // namespace artkit
