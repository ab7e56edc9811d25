// The desktop icon at every size of the icon theme: exactly that many pixels, a tile
// with rounded, see-through corners on which the desktop's own background shows, and
// the five ball colours on it wherever the marbles are large enough to tell apart.
#include "IconArt.h"

#include <gtest/gtest.h>

#include <cairo-svg.h>
#include <cairo.h>

#include <cstdint>
#include <string>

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

// A tile with clear corners and an opaque middle, and which of the five ball colours
// show on it.
void expectTile(cairo_surface_t* icon, int size, bool allFive)
{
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
    for (int colour = 0; colour < 5; ++colour) {
        const bool expected = allFive || colour % 2 == 0;
        EXPECT_EQ(found[colour] > 0, expected) << "size " << size << ", colour " << colour;
    }
}

TEST(IconArt, EverySizeIsATileWithClearCornersAndTheBallColours)
{
    for (int size : iconart::kSizes) {
        cairo_surface_t* icon = iconart::drawIcon(size);
        ASSERT_EQ(cairo_image_surface_get_width(icon), size);
        ASSERT_EQ(cairo_image_surface_get_height(icon), size);
        expectTile(icon, size, size >= 32);
        cairo_surface_destroy(icon);
    }
}

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The scalable icon is the same picture, made of shapes alone: drawn into pixels it is
// the tile with all five colours, and as SVG it holds no picture of pixels.
TEST(IconArt, TheScalableIconIsTheTileInShapesAlone)
{
    const int size = static_cast<int>(iconart::kScalableSize);
    cairo_surface_t* pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(pixels);
    iconart::drawScalableIcon(cr, iconart::kScalableSize);
    cairo_destroy(cr);
    cairo_surface_flush(pixels);
    expectTile(pixels, size, true);
    cairo_surface_destroy(pixels);

    std::string svg;
    cairo_surface_t* vector = cairo_svg_surface_create_for_stream(appendTo, &svg, size, size);
    cr = cairo_create(vector);
    iconart::drawScalableIcon(cr, iconart::kScalableSize);
    cairo_destroy(cr);
    cairo_surface_finish(vector);
    cairo_surface_destroy(vector);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("Gradient"), std::string::npos);
    EXPECT_EQ(svg.find("<image"), std::string::npos) << "a picture of pixels in the scalable icon";
}

} // namespace
