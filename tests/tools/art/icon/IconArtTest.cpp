// The desktop icon at every size of the icon theme: exactly that many pixels, a tile
// with rounded, see-through corners on which the desktop's own background shows, and
// the five ball colours on it wherever the marbles are large enough to tell apart.
#include "IconArt.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>

namespace {

struct Pixel {
    int r, g, b, a;
};

Pixel at(cairo_surface_t* s, int x, int y)
{
    const uint8_t* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    const uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    return { static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
        static_cast<int>(v & 0xff), static_cast<int>(v >> 24) };
}

TEST(IconArt, EverySizeIsATileWithClearCornersAndTheBallColours)
{
    for (int size : iconart::kSizes) {
        cairo_surface_t* icon = iconart::drawIcon(size);
        ASSERT_EQ(cairo_image_surface_get_width(icon), size);
        ASSERT_EQ(cairo_image_surface_get_height(icon), size);
        for (int corner : { 0, size - 1 }) {
            EXPECT_EQ(at(icon, corner, corner).a, 0) << size;
            EXPECT_EQ(at(icon, corner, size - 1 - corner).a, 0) << size;
        }
        EXPECT_EQ(at(icon, size / 2, size / 2).a, 255) << size;
        // Strong reds, yellows, blues, greens and deep purples (the balls' glass, each a
        // step lighter than the one before), counted over the whole tile.
        int found[5] = {};
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Pixel p = at(icon, x, y);
                if (p.a < 255) {
                    continue;
                }
                found[0] += p.r > 180 && p.g < 80 && p.b < 80;
                found[1] += p.r > 180 && p.g > 180 && p.b * 2 < p.g;
                found[2] += p.b > 180 && p.r < 100 && p.g < 180;
                found[3] += p.g > 150 && p.g > p.r + 50 && p.b < 120;
                found[4] += p.b > 80 && p.r > 50 && p.g < 40 && p.b > p.r;
            }
        }
        const bool allFive = size >= 32;
        for (int colour = 0; colour < 5; ++colour) {
            const bool expected = allFive || colour % 2 == 0;
            EXPECT_EQ(found[colour] > 0, expected) << "size " << size << ", colour " << colour;
        }
        cairo_surface_destroy(icon);
    }
}

} // namespace
