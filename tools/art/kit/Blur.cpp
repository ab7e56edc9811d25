/*
 * Blurs an ARGB32 image in place by averaging along its rows and then its columns, three times
 * over, and can lay the result onto another picture. Each line costs the same per pixel whatever
 * the radius, because a running sum slides along it.
 */
#include "tools/art/kit/Blur.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace artkit {

void blurSurface(cairo_surface_t* surface, int radius, BlurRounding rounding)
{
    if (radius < 1) {
        return;
    }
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    std::vector<uint32_t> line(std::max(w, h));
    const uint32_t window = 2 * radius + 1;
    // With radius 1 the window is 3 and the bias 1, so a sum of 5 gives 1 rounded down and 2
    // rounded to nearest. The bias stays below the window, so no channel can exceed 255.
    const uint32_t bias = rounding == BlurRounding::Nearest ? window / 2 : 0;
    // One channel per byte of a pixel; each is averaged on its own.
    auto channel = [](uint32_t v, int c) { return (v >> (c * 8)) & 0xffu; };
    auto pass = [&](uint32_t* start, int count, int step) {
        for (int i = 0; i < count; ++i) {
            // Works from a copy, since the window still needs pixels that the output has already
            // overwritten.
            line[i] = start[i * step];
        }
        uint32_t sum[4] = { 0, 0, 0, 0 };
        for (int i = -radius; i <= radius; ++i) {
            uint32_t v = line[std::clamp(i, 0, count - 1)];
            for (int c = 0; c < 4; ++c) {
                sum[c] += channel(v, c);
            }
        }
        for (int i = 0; i < count; ++i) {
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                out |= ((sum[c] + bias) / window) << (c * 8);
            }
            start[i * step] = out;
            uint32_t gone = line[std::clamp(i - radius, 0, count - 1)];
            uint32_t come = line[std::clamp(i + radius + 1, 0, count - 1)];
            for (int c = 0; c < 4; ++c) {
                // Adds before subtracting, so the unsigned sum never drops below zero.
                sum[c] = sum[c] + channel(come, c) - channel(gone, c);
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < h; ++y) {
            pass(px + y * stride, w, 1);
        }
        for (int x = 0; x < w; ++x) {
            pass(px + x, h, stride);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void paintBlurred(
    cairo_t* cr, cairo_surface_t* layer, int left, int top, int radius, BlurRounding rounding, double alpha)
{
    // Changes the layer itself, so painting the same layer again would blur it further.
    blurSurface(layer, radius, rounding);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer, left, top);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

} // namespace artkit
