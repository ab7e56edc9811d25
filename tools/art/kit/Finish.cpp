/*
 * Paints finishes on shapes: a gold gradient, a stroked and filled glyph, and a white highlight on
 * round faces. fillGold works on the caller's path, keeps it and leaves its gradient as the
 * source; the other two restore the graphics state and use up the path they make.
 */
#include "tools/art/kit/Finish.h"

#include "tools/art/kit/Shapes.h"

namespace artkit {

void fillGold(cairo_t* cr, double y0, double y1, GoldBevel bevel)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(p, 0, palette::goldHigh);
    addStop(p, 0.45, palette::goldMid);
    if (bevel == GoldBevel::Glint) {
        addStop(p, 0.55, mix(palette::goldMid, palette::goldHigh, 0.35));
    }
    addStop(p, 1, palette::goldShadow);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void outlinedGlyph(cairo_t* cr, const std::function<void(cairo_t*)>& path, double outline, Rgb fill, Rgb line,
    GlyphFinish finish)
{
    bool sheen = finish == GlyphFinish::Sheen;
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (sheen) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    }
    // The stroke is centred on the path, so its inner half is covered by the fill: an outline of
    // 1.1 needs a stroke 2.2 wide.
    cairo_set_line_width(cr, outline * 2);
    setColour(cr, line);
    cairo_stroke_preserve(cr);
    // Winding keeps overlapping parts drawn in the same direction solid, where even-odd would
    // leave holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (sheen) {
        double x1, y1, x2, y2;
        cairo_path_extents(cr, &x1, &y1, &x2, &y2);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y1, 0, y2);
        addStop(p, 0, lighten(fill, 0.3));
        addStop(p, 1, mix(fill, palette::paleGold, 0.45));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else {
        setColour(cr, fill);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void roundGloss(cairo_t* cr, double cx, double cy, double inner, const GlossLook& look)
{
    cairo_save(cr);
    if (look.clipped) {
        cairo_arc(cr, cx, cy, inner, 0, 2 * kPi);
        cairo_clip(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy - inner * 0.52);
    cairo_scale(cr, inner * look.width, inner * look.height);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restoring drops the squash but keeps the path, so the ellipse stays while the gradient below
    // is measured in the caller's units.
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - inner, 0, cy - inner * look.fadeEnd);
    addStop(g, 0, palette::white, look.topAlpha);
    addStop(g, 1, palette::white, look.bottomAlpha);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

} // namespace artkit
