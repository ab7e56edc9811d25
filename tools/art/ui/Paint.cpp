/*
 * Paints the interface pieces as stacked cairo layers: shadow, gold rim, coloured body, then light
 * effects on top. Slab, parchment and gem buttons get their shadow from softShadow, and both
 * buttons share gemBody, handing it a callback that builds their outline at a given inset. The
 * crystal cluster and the cavern backdrop take their shapes from a seeded random stream, so a seed
 * repeats its picture only while the draws keep their order. The cairo context is the state passed
 * between steps: its current path, line width and clip carry over until something replaces them.
 */
#include "Paint.h"

#include "tools/art/kit/Blur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace uiart {

Rgb gemLight(Gem gem)
{
    switch (gem) {
    case Gem::Primary:
        return hex(0x27c7a6);
    case Gem::Secondary:
        return hex(0x8a5ad6);
    case Gem::Alert:
        return hex(0xee4d66);
    case Gem::Neutral:
        return hex(0x3b8bea);
    case Gem::Gold:
        return hex(0xf6d27a);
    case Gem::Muted:
        return hex(0x6a5a88);
    }
    // Reached only by a value with no case above. With no default label, a compiler's switch
    // warning can point out an enumerator added later without a colour.
    return hex(0xffffff);
}

Rgb gemDark(Gem gem)
{
    switch (gem) {
    case Gem::Primary:
        return hex(0x0e7a6a);
    case Gem::Secondary:
        return hex(0x4a2785);
    case Gem::Alert:
        return hex(0x8e1f33);
    case Gem::Neutral:
        return hex(0x1c4b9a);
    case Gem::Gold:
        return hex(0xa8681f);
    case Gem::Muted:
        return hex(0x2e2448);
    }
    return hex(0x000000);
}

// Draws the shape in solid colour on a side surface, blurs that and lays it on the target at
// `alpha`. The target has to be an image surface: cairo reports width and height 0 for other
// kinds, and the clamping below would then leave nothing to paint.
void softShadow(cairo_t* cr, double blur, double dx, double dy, double alpha,
    const std::function<void(cairo_t*)>& shape, Rgb colour)
{
    cairo_surface_t* target = cairo_get_target(cr);
    int targetW = cairo_image_surface_get_width(target);
    int targetH = cairo_image_surface_get_height(target);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Record the shape first so that only the pixels around it are blurred.
    cairo_surface_t* record = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(record);
    // The recorder takes over the caller's matrix, so the ink extents below come out in target
    // pixels, while dx and dy, applied after it, are still in design points.
    cairo_set_matrix(rc, &m);
    cairo_translate(rc, dx, dy);
    cairo_set_source_rgba(rc, colour.r, colour.g, colour.b, 1);
    shape(rc);
    cairo_destroy(rc);
    // Three box passes of radius r approximate a gaussian of about r pixels.
    int radius = std::max(1, static_cast<int>(std::lround(blur * m.xx / 1.7)));
    double ix, iy, iw, ih;
    cairo_recording_surface_ink_extents(record, &ix, &iy, &iw, &ih);
    // Three passes can each spread the ink by one radius, so the layer needs that much margin or
    // the shadow would end in a straight edge. Radius 5 gives a pad of 17 pixels.
    int pad = 3 * radius + 2;
    int x0 = std::max(0, static_cast<int>(std::floor(ix)) - pad);
    int y0 = std::max(0, static_cast<int>(std::floor(iy)) - pad);
    int x1 = std::min(targetW, static_cast<int>(std::ceil(ix + iw)) + pad);
    int y1 = std::min(targetH, static_cast<int>(std::ceil(iy + ih)) + pad);
    // The box was clamped to the picture, so a shape lying wholly outside it gives an empty or
    // negative size, which must not reach the surface constructor.
    if (x1 > x0 && y1 > y0) {
        cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
        cairo_t* lc = cairo_create(layer);
        // Shifts the recording so that pixel (x0, y0) of the target lands on the layer's corner;
        // the same pair is passed on below to put the result back in place.
        cairo_set_source_surface(lc, record, -x0, -y0);
        cairo_paint(lc);
        cairo_destroy(lc);
        artkit::paintBlurred(cr, layer, x0, y0, radius, artkit::BlurRounding::Nearest, alpha);
        cairo_surface_destroy(layer);
    }
    cairo_surface_destroy(record);
}

// Each layer is a rounded rectangle inset further than the last, with its corner radius cut by the
// same amount so the curves stay concentric. The default radius 14 becomes 12.8 for the bevel, 11
// for the fill and 9.5 for the inner line, so a radius of 4.5 or less leaves nothing for the last.
void drawSlab(cairo_t* cr, double x, double y, double w, double h, double radius, bool shadow)
{
    using namespace palette;
    if (shadow)
        softShadow(cr, 4, 0, 3, 0.45, [&](cairo_t* c) {
            roundedRect(c, x, y, w, h, radius);
            cairo_fill(c);
        });
    // Gold trim: bright on the top edge, dark on the bottom, with a crisp dark border.
    roundedRect(cr, x, y, w, h, radius);
    cairo_pattern_t* trim = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(trim, 0, goldHigh);
    // Keeps the bright and dark ends of the trim 24 points long whatever the height. At h = 100
    // the middle gold runs from 0.24 to 0.76; at 48 or less both stops meet at 0.5 and the order
    // of stops still holds.
    addStop(trim, std::min(0.5, 24 / h), goldMid);
    addStop(trim, std::max(0.5, 1 - 24 / h), goldMid);
    addStop(trim, 1, goldShadow);
    cairo_set_source(cr, trim);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(trim);
    setColour(cr, goldShadow);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Bevel: a light line on the upper inner edge of the trim.
    roundedRect(cr, x + 1.2, y + 1.2, w - 2.4, h - 2.4, radius - 1.2);
    cairo_pattern_t* bevel = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(bevel, 0, { 1, 0.97, 0.85 }, 0.85);
    addStop(bevel, 0.5, { 1, 0.97, 0.85 }, 0.15);
    addStop(bevel, 1, { 1, 0.97, 0.85 }, 0.0);
    cairo_set_source(cr, bevel);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // The amethyst fill inside the 3-point trim.
    double t = 3.0;
    roundedRect(cr, x + t, y + t, w - 2 * t, h - 2 * t, radius - t);
    fillSlab(cr, y + t, y + h - t);
    setColour(cr, goldShadow, 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // A soft violet glow under the top edge, so the slab does not look flat.
    cairo_save(cr);
    roundedRect(cr, x + t, y + t, w - 2 * t, h - 2 * t, radius - t);
    cairo_clip(cr);
    // The glow's centre sits above the slab, so only its lower part shows. For a slab of 200 by
    // 100 the radius is 140 and the centre 49 above the top edge, which lets the violet reach 91
    // points down.
    double glowR = std::max(w, h) * 0.7;
    cairo_pattern_t* glow
        = cairo_pattern_create_radial(x + w / 2, y - glowR * 0.35, 0, x + w / 2, y - glowR * 0.35, glowR);
    addStop(glow, 0, magenta, 0.22);
    addStop(glow, 1, magenta, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
    // Inner light line.
    roundedRect(cr, x + t + 1.5, y + t + 1.5, w - 2 * t - 3, h - 2 * t - 3, radius - t - 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.15);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// The recess is translucent, so the slab shows through it. The default alpha 0.55 gives 0.66 at
// the top and 0.44 at the bottom, which reads as shade falling from the upper edge.
void drawInset(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha)
{
    roundedRect(cr, x, y, w, h, radius);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.04, 0.02, 0.09, alpha * 1.2);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.10, 0.05, 0.20, alpha * 0.8);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Lit lower lip and shaded upper lip make it read as cut in.
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius - 0.5);
    cairo_pattern_t* lip = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(lip, 0, 0, 0, 0, 0.5);
    cairo_pattern_add_color_stop_rgba(lip, 0.6, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(lip, 1, 0.96, 0.82, 0.48, 0.45);
    cairo_set_source(cr, lip);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_pattern_destroy(lip);
}

void drawParchment(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    using namespace palette;
    softShadow(cr, 3, 0, 2.5, 0.4, [&](cairo_t* c) {
        roundedRect(c, x, y, w, h, radius);
        cairo_fill(c);
    });
    roundedRect(cr, x, y, w, h, radius);
    fillVertical(cr, y, goldHigh, y + h, goldShadow);
    setColour(cr, goldShadow);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    double t = 3.0;
    roundedRect(cr, x + t, y + t, w - 2 * t, h - 2 * t, radius - t);
    fillVertical(cr, y + t, hex(0xfbf0d6), y + h - t, hex(0xe8d2a4));
    // Drops the outline that the fill leaves behind; roundedRect adds to the current path, as
    // iconLevels relies on, so the old one would otherwise join the next shape.
    cairo_new_path(cr);
    // Warm vignette at the edges, like an old sheet of vellum.
    cairo_save(cr);
    roundedRect(cr, x + t, y + t, w - 2 * t, h - 2 * t, radius - t);
    // The clip cuts away the outer half of the 5-point stroke, so 2.5 points of brown show inside
    // the sheet and none spills onto the gold trim. Preserving the path lets the stroke use the
    // same outline.
    cairo_clip_preserve(cr);
    cairo_set_source_rgba(cr, 0.55, 0.35, 0.12, 0.35);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
    roundedRect(cr, x + t + 1.5, y + t + 1.5, w - 2 * t - 3, h - 2 * t - 3, radius - t - 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

namespace {

// `shape` has to replace the current path with the outline shrunk by the given inset: 0 for the
// gold rim, then the gem's own inset. `top` and `bottom` are the outer edges and fix where the
// gradients run.
void gemBody(
    cairo_t* cr, const std::function<void(cairo_t*, double)>& shape, double top, double bottom, Gem gem)
{
    using namespace palette;
    double h = bottom - top;
    // Rim.
    shape(cr, 0);
    artkit::fillGold(cr, top, bottom, artkit::GoldBevel::Plain);
    setColour(cr, hex(0x4a2e10));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Gem fill.
    double inset = std::max(2.5, h * 0.06);
    shape(cr, inset);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top + inset, 0, bottom - inset);
    addStop(fill, 0, mix(gemLight(gem), { 1, 1, 1 }, 0.12));
    addStop(fill, 0.55, gemLight(gem));
    addStop(fill, 1, gemDark(gem));
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    setColour(cr, gemDark(gem), 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Light pooling at the bottom, as in a cut stone.
    cairo_save(cr);
    shape(cr, inset);
    cairo_clip(cr);
    // Starts 45% of the height above the bottom with alpha 0. Cairo extends a gradient's end
    // colours, so the paint over the whole clip leaves the upper part unchanged.
    cairo_pattern_t* pool = cairo_pattern_create_linear(0, bottom - h * 0.45, 0, bottom);
    addStop(pool, 0, gemLight(gem), 0);
    addStop(pool, 1, mix(gemLight(gem), { 1, 1, 1 }, 0.4), 0.45);
    cairo_set_source(cr, pool);
    cairo_paint(cr);
    cairo_pattern_destroy(pool);
    cairo_restore(cr);
}

} // namespace

void drawRoundGem(cairo_t* cr, double cx, double cy, double radius, Gem gem)
{
    softShadow(cr, 3.5, 0, 3, 0.45, [&](cairo_t* c) {
        cairo_arc(c, cx, cy, radius, 0, 2 * kPi);
        cairo_fill(c);
    });
    auto shape = [&](cairo_t* c, double inset) {
        cairo_new_path(c);
        cairo_arc(c, cx, cy, radius - inset, 0, 2 * kPi);
    };
    gemBody(cr, shape, cy - radius, cy + radius, gem);
    // Gloss across the top third.
    double inner = radius - std::max(2.5, radius * 0.12);
    artkit::roundGloss(cr, cx, cy, inner, { 0.82, 0.46, 0.05, 0.62, 0.0, true });
}

void drawPillGem(cairo_t* cr, double x, double y, double w, double h, double radius, Gem gem, bool shadow)
{
    if (shadow)
        softShadow(cr, 3, 0, 2.5, 0.45, [&](cairo_t* c) {
            roundedRect(c, x, y, w, h, radius);
            cairo_fill(c);
        });
    auto shape = [&](cairo_t* c, double inset) {
        cairo_new_path(c);
        roundedRect(c, x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius - inset);
    };
    gemBody(cr, shape, y, y + h, gem);
    // Must match the inset computed in gemBody, as the clip below follows the gem's inner edge.
    double inset = std::max(2.5, h * 0.06);
    cairo_save(cr);
    roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius - inset);
    cairo_clip(cr);
    cairo_new_path(cr);
    double gy = y + inset + 1;
    // The gloss covers 42% of the inner height. For h = 50 the inset is 3 and the gloss 18.48
    // high, with its corner radius capped at half of that, 9.24, so the corners cannot overlap.
    double gh = (h - 2 * inset) * 0.42;
    roundedRect(cr, x + inset + 3, gy, w - 2 * inset - 6, gh, std::min(radius, gh / 2));
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, gy, 0, gy + gh);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.04);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
}

void drawCrystalCluster(cairo_t* cr, double x, double y, double size, Rgb tint, unsigned seed, double lean)
{
    Random rnd = scatter(seed);
    cairo_save(cr);
    // Glow on the rock behind the cluster.
    evenGlow(cr, x, y - size * 0.4, size * 1.3, tint, 0.35);
    // Four to six crystals for draws from 0 up to 1. The count also decides how many draws the
    // loop makes.
    int count = 4 + static_cast<int>(rnd.unit() * 3);
    for (int i = 0; i < count; ++i) {
        // Runs from -1 at the left crystal to 1 at the right: five crystals get -1, -0.5, 0, 0.5
        // and 1. It drives both the offset and the tilt, so the cluster fans outwards.
        double spread = (i - (count - 1) / 2.0) / std::max(1.0, (count - 1) / 2.0);
        // The crystal at count / 2 takes the full size and makes no draw for its length. Giving it
        // one would shift every later number and change the clusters already drawn.
        double len = size * (i == count / 2 ? 1.0 : rnd.between(0.45, 0.8));
        double width = size * rnd.between(0.13, 0.2);
        double angle = spread * 0.5 + lean + rnd.between(-0.12, 0.12);
        cairo_save(cr);
        cairo_translate(cr, x + spread * size * 0.25, y);
        cairo_rotate(cr, angle);
        // A hexagonal prism seen from the side: two faces and a pointed tip.
        cairo_move_to(cr, -width / 2, 0);
        cairo_line_to(cr, -width / 2, -len * 0.78);
        cairo_line_to(cr, 0, -len);
        cairo_line_to(cr, width / 2, -len * 0.78);
        cairo_line_to(cr, width / 2, 0);
        cairo_close_path(cr);
        cairo_pattern_t* body = cairo_pattern_create_linear(-width / 2, 0, width / 2, 0);
        addStop(body, 0, mix(tint, { 1, 1, 1 }, 0.45), 0.95);
        addStop(body, 0.5, tint, 0.85);
        // A stop only 0.01 after the tint makes a hard edge along the middle, which separates the
        // lit left face from the dark right one.
        addStop(body, 0.51, mix(tint, { 0, 0, 0.1 }, 0.45), 0.9);
        addStop(body, 1, mix(tint, { 0, 0, 0.1 }, 0.6), 0.9);
        cairo_set_source(cr, body);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(body);
        setColour(cr, mix(tint, { 1, 1, 1 }, 0.7), 0.7);
        cairo_set_line_width(cr, std::max(0.4, size * 0.012));
        cairo_stroke(cr);
        // Bright edge along the ridge.
        cairo_move_to(cr, 0, -len);
        cairo_line_to(cr, 0, -len * 0.1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void drawCavernBackdrop(cairo_t* cr, double w, double h, unsigned seed, double veinStrength)
{
    using namespace palette;
    Random rnd = scatter(seed);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* base = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(base, 0, rockDeep);
    addStop(base, 0.55, rockLight);
    addStop(base, 1, mix(rockLight, rockDeep, 0.5));
    cairo_set_source(cr, base);
    cairo_fill(cr);
    cairo_pattern_destroy(base);
    // Sizes below are meant for a longer side of 854 and grow with the canvas, so a larger
    // backdrop keeps the same look with the same number of shapes.
    double unit = std::max(w, h) / 854.0;
    // Broad rock masses: soft darker and lighter blotches give the walls depth.
    for (int i = 0; i < 26; ++i) {
        // Centres may fall 10% outside the canvas, so blotches also run over its edges.
        double cx = rnd.between(-0.1, 1.1) * w;
        double cy = rnd.between(-0.1, 1.1) * h;
        double r = rnd.between(60, 190) * unit;
        bool light = rnd.unit() < 0.45;
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        if (light)
            addStop(p, 0, hex(0x3a2466), 0.35);
        else
            addStop(p, 0, hex(0x0a0618), 0.45);
        addStop(p, 1, rockDeep, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // Facet lines of the rock.
    cairo_set_line_width(cr, 1.0 * unit);
    for (int i = 0; i < 40; ++i) {
        // Separate initialisers fix the order of the two draws. As arguments of one call their
        // order would be up to the compiler, and the picture could differ between builds.
        double x0 = rnd.unit() * w, y0 = rnd.unit() * h;
        double len = rnd.between(30, 90) * unit;
        double a = rnd.between(0, kPi);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x0 + std::cos(a) * len, y0 + std::sin(a) * len);
        cairo_line_to(cr, x0 + std::cos(a + 0.9) * len * 0.6, y0 + std::sin(a + 0.9) * len * 0.6 + len * 0.3);
        cairo_set_source_rgba(cr, 0.55, 0.4, 0.85, 0.08);
        cairo_stroke(cr);
    }
    // Crystal veins: wandering lines of teal and magenta with a glow.
    for (int i = 0; i < 9; ++i) {
        Rgb c = (i % 2 == 0) ? teal : magenta;
        double x = rnd.unit() * w, y = rnd.unit() * h;
        double a = rnd.between(0, 2 * kPi);
        cairo_move_to(cr, x, y);
        int steps = 5 + static_cast<int>(rnd.unit() * 5);
        for (int s = 0; s < steps; ++s) {
            // Gentle bends: a vein wanders through the rock, it does not zigzag.
            a += rnd.between(-0.35, 0.35);
            double len = rnd.between(20, 48) * unit;
            double nx = x + std::cos(a) * len, ny = y + std::sin(a) * len;
            // The first control point swings 0.4 radians off the heading and the second lies
            // behind the end point on it, so each piece bends and then arrives along its own
            // direction.
            cairo_curve_to(cr, x + std::cos(a + 0.4) * len * 0.5, y + std::sin(a + 0.4) * len * 0.5,
                nx - std::cos(a) * len * 0.3, ny - std::sin(a) * len * 0.3, nx, ny);
            x = nx;
            y = ny;
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // One path is stroked three times, from wide and faint to narrow and bright, to give the
        // glow. A veinStrength of 0 hides the veins but still uses their draws, so the glints stay
        // where they were.
        setColour(cr, c, 0.10 * veinStrength);
        cairo_set_line_width(cr, 6 * unit);
        cairo_stroke_preserve(cr);
        setColour(cr, c, 0.22 * veinStrength);
        cairo_set_line_width(cr, 2.2 * unit);
        cairo_stroke_preserve(cr);
        setColour(cr, mix(c, { 1, 1, 1 }, 0.5), 0.45 * veinStrength);
        cairo_set_line_width(cr, 0.7 * unit);
        cairo_stroke(cr);
    }
    // Glints.
    for (int i = 0; i < 34; ++i) {
        double x = rnd.unit() * w, y = rnd.unit() * h;
        double s = rnd.between(1.5, 5.5) * unit;
        // Half the glints are teal and a quarter each magenta and cream, given even draws. The
        // second draw happens only when the first is not teal.
        Rgb c = rnd.unit() < 0.5 ? teal : (rnd.unit() < 0.5 ? magenta : cream);
        sparkle(cr, x, y, s, c, rnd.between(0.35, 0.8));
    }
}

} // namespace uiart
