/*
 * Draws the round gold, gem and shadow pieces with cairo and offers two ways to put blurred or
 * computed pictures onto a context. gemDisc lays gradients and gloss, then finishes with goldRing,
 * while discShadow hands its disc to blurred, which renders a callback into a temporary image and
 * blurs that onto the target. PixelCanvas works by pixels: a caller fills it with set and then
 * calls paint.
 */
#include "Kit.h"

#include "tools/art/kit/Blur.h"

#include <algorithm>
#include <cmath>

namespace artgen {

void goldRing(cairo_t* cr, double cx, double cy, double outer, double inner)
{
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, cx, cy, outer, 0, 2 * M_PI);
    // Without a new sub-path cairo would join the two circles with a line; the even-odd rule then
    // leaves the inner circle as a hole.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, inner, 0, 2 * M_PI);
    cairo_pattern_t* p
        = cairo_pattern_create_linear(cx - outer * 0.6, cy - outer, cx + outer * 0.6, cy + outer);
    addStop(p, 0, palette::goldHigh);
    addStop(p, 0.5, palette::goldMid);
    addStop(p, 1, palette::goldShadow);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A bright bevel line on the upper half and a dark groove on the inner edge.
    double mid = (outer + inner) / 2;
    // For radii 10 and 8 the line is 0.44 wide at radius 9.36, so it covers 9.14 to 9.58 and stays
    // on the band.
    cairo_set_line_width(cr, (outer - inner) * 0.22);
    cairo_arc(cr, cx, cy, mid + (outer - inner) * 0.18, M_PI * 1.05, M_PI * 1.85);
    setColour(cr, lighten(palette::goldHigh, 0.5), 0.8);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.6);
    cairo_arc(cr, cx, cy, inner + 0.3, 0, 2 * M_PI);
    setColour(cr, palette::goldShadow, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void gemDisc(cairo_t* cr, double cx, double cy, double radius, Rgb light, Rgb dark)
{
    // The rim is at least 2 points: radius 10 gives 2 and not 1.3, leaving 8 for the gem. The
    // radius must exceed 2 or nothing remains inside.
    double rim = std::max(2.0, radius * 0.13);
    double inner = radius - rim;
    cairo_pattern_t* p
        = cairo_pattern_create_radial(cx - inner * 0.3, cy - inner * 0.4, inner * 0.1, cx, cy, inner);
    addStop(p, 0, lighten(light, 0.15));
    addStop(p, 0.55, light);
    addStop(p, 1, dark);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, inner + 0.2, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Light caught in the lower rim of the gem.
    cairo_pattern_t* bounce
        = cairo_pattern_create_radial(cx, cy + inner * 0.9, 0, cx, cy + inner * 0.9, inner * 0.7);
    addStop(bounce, 0, lighten(light, 0.3), 0.45);
    addStop(bounce, 1, light, 0);
    cairo_set_source(cr, bounce);
    cairo_arc(cr, cx, cy, inner, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(bounce);
    // Gloss across the top third.
    artkit::roundGloss(cr, cx, cy, inner, { 0.78, 0.42, 0.1, 0.55, 0.04, false });
    goldRing(cr, cx, cy, radius, inner);
}

void blurred(cairo_t* cr, double radiusPt, const std::function<void(cairo_t*)>& shape, double alpha)
{
    // Work only on the device rectangle under the current clip (one frame of a sheet),
    // with room for the blur to spread into.
    cairo_surface_t* target = cairo_get_target(cr);
    int w = cairo_image_surface_get_width(target);
    int h = cairo_image_surface_get_height(target);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_user_to_device(cr, &x1, &y1);
    cairo_user_to_device(cr, &x2, &y2);
    // At a density of 2, 1.5 points give 3 / 1.7, rounded to 2 pixels, and a margin of 6.
    int radius = static_cast<int>(std::lround(radiusPt * kDensity / 1.7));
    int pad = radius * 3;
    int left = std::max(0, static_cast<int>(std::floor(std::min(x1, x2))) - pad);
    int top = std::max(0, static_cast<int>(std::floor(std::min(y1, y2))) - pad);
    int right = std::min(w, static_cast<int>(std::ceil(std::max(x1, x2))) + pad);
    int bottom = std::min(h, static_cast<int>(std::ceil(std::max(y1, y2))) + pad);
    if (right <= left || bottom <= top) {
        return;
    }
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, right - left, bottom - top);
    // With this offset and cr's matrix the shape uses cr's own coordinates. Colour, line width and
    // clip are not copied, so the shape must set what it needs.
    cairo_surface_set_device_offset(layer, -left, -top);
    cairo_t* lc = cairo_create(layer);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_matrix(lc, &m);
    shape(lc);
    cairo_destroy(lc);
    // The position now travels as left and top, so the layer itself goes back to plain pixel
    // coordinates.
    cairo_surface_set_device_offset(layer, 0, 0);
    artkit::paintBlurred(cr, layer, left, top, radius, artkit::BlurRounding::Down, alpha);
    cairo_surface_destroy(layer);
}

void discShadow(cairo_t* cr, double cx, double cy, double radius)
{
    blurred(cr, 1.5, [&](cairo_t* k) {
        cairo_arc(k, cx, cy + 1.2, radius, 0, 2 * M_PI);
        setColour(k, palette::black, 0.55);
        cairo_fill(k);
    });
}

PixelCanvas::PixelCanvas(int widthPx, int heightPx)
    : mWidth(widthPx)
    , mHeight(heightPx)
    , mData(static_cast<size_t>(widthPx) * heightPx * 4, 0.0f)
{
}

void PixelCanvas::set(int x, int y, Rgb c, double a)
{
    // Four floats a pixel, row by row, with no range check: x and y must lie inside the canvas.
    float* p = &mData[(static_cast<size_t>(y) * mWidth + x) * 4];
    p[0] = static_cast<float>(clamp01(c.r));
    p[1] = static_cast<float>(clamp01(c.g));
    p[2] = static_cast<float>(clamp01(c.b));
    p[3] = static_cast<float>(clamp01(a));
}

void PixelCanvas::paint(cairo_t* cr, double x, double y) const
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mWidth, mHeight);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int j = 0; j < mHeight; ++j) {
        auto* row = reinterpret_cast<uint32_t*>(data + j * stride);
        for (int i = 0; i < mWidth; ++i) {
            const float* p = &mData[(static_cast<size_t>(j) * mWidth + i) * 4];
            double a = p[3];
            // ARGB32 wants colour multiplied by alpha: 1.0 at alpha 0.5 is stored as 128, equal to
            // the alpha byte and never above it.
            auto ch = [a](float v) { return static_cast<uint32_t>(std::lround(v * a * 255.0)); };
            row[i] = (static_cast<uint32_t>(std::lround(a * 255.0)) << 24) | (ch(p[0]) << 16)
                | (ch(p[1]) << 8) | ch(p[2]);
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Undoes the context's density so that one canvas pixel covers one device pixel; x and y
    // should fall on whole pixels or cairo resamples.
    cairo_scale(cr, 1 / kDensity, 1 / kDensity);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

} // namespace artgen
