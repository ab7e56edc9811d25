/*
 * Turns text into letter outlines and paints them as decorated words or flat captions. Fitted
 * drawing first measures the ink at the largest size allowed, works out a scale and a layout
 * origin, and then builds the outlines again at that size. Decorated words, fitted or placed by
 * the caller, go through one painting routine that works from back to front. Measuring and drawing
 * share one layout builder, so sizes taken in one step hold in the next. Nothing here is kept
 * between calls.
 */
#include "WordArt.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace uiart {

namespace {

// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, Script script, double size)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Hinting off and fixed metrics: the same outlines at every size and on every run.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(
        font, script == Script::Chinese ? "WenQuanYi Micro Hei,DejaVu Sans" : "DejaVu Sans");
    pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    // Pango counts in units of 1/PANGO_SCALE, and an absolute size bypasses the font map's
    // resolution, so the same number gives the same letters whatever the DPI setting.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_cairo_update_layout(cr, layout);
    return layout;
}

// The origin is the layout's corner, not the ink's, so placing ink at a given point means
// subtracting its offset. drawWordAt leaves inkW and inkH at zero because painting never reads
// them.
struct Placed {
    double size;
    double x, y; // layout origin
    double inkW, inkH;
};

// Measures once at maxSize and scales the result. With a 100 by 30 box, margin 3 and ink of 188 by
// 20, k is min(1, 94/188, 24/20) = 0.5, so a maxSize of 40 becomes 20 and the ink 94 by 10.
Placed fit(
    cairo_t* cr, const std::string& text, Script script, Box box, Align align, double maxSize, double margin)
{
    PangoLayout* layout = makeLayout(cr, text, script, maxSize);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    g_object_unref(layout);
    double inkW = ink.width / double(PANGO_SCALE), inkH = ink.height / double(PANGO_SCALE);
    // The floor of 1.0 keeps empty or blank text, which has no ink, from dividing by zero; the
    // leading 1.0 stops small text from growing past maxSize.
    double k = std::min(
        { 1.0, (box.w - 2 * margin) / std::max(1.0, inkW), (box.h - 2 * margin) / std::max(1.0, inkH) });
    Placed p;
    p.size = maxSize * k;
    p.inkW = inkW * k;
    p.inkH = inkH * k;
    double inkX = ink.x / double(PANGO_SCALE) * k, inkY = ink.y / double(PANGO_SCALE) * k;
    switch (align) {
    case Align::Left:
        p.x = box.x + margin - inkX;
        break;
    case Align::Centre:
        p.x = box.x + (box.w - p.inkW) / 2 - inkX;
        break;
    case Align::Right:
        p.x = box.x + box.w - margin - p.inkW - inkX;
        break;
    }
    p.y = box.y + (box.h - p.inkH) / 2 - inkY;
    if (script == Script::Latin) {
        // Latin words sit on a common baseline: their capitals are centred, so "jewels"
        // lines up with "Collect" and with the digits between them; descenders hang
        // below, as long as they stay inside the box.
        PangoLayout* ref = makeLayout(cr, "H", script, p.size);
        PangoRectangle refInk;
        pango_layout_get_extents(ref, &refInk, nullptr);
        g_object_unref(ref);
        double refY = refInk.y / double(PANGO_SCALE), refH = refInk.height / double(PANGO_SCALE);
        p.y = box.y + (box.h - refH) / 2 - refY;
        // The bottom is corrected first and the top last, so the top edge wins if rounding leaves
        // both tight. With a box 30 high at y 0, margin 3 and ink from 8 to 29, the word moves up
        // by 2.
        double top = p.y + inkY, bottom = top + p.inkH;
        if (bottom > box.y + box.h - margin)
            p.y -= bottom - (box.y + box.h - margin);
        if (p.y + inkY < box.y + margin)
            p.y += box.y + margin - (p.y + inkY);
    }
    return p;
}

// Adds the letters to the current path without painting them, so the caller has to stroke, fill or
// clip afterwards.
void wordPath(cairo_t* cr, const std::string& text, Script script, const Placed& p)
{
    PangoLayout* layout = makeLayout(cr, text, script, p.size);
    cairo_move_to(cr, p.x, p.y);
    pango_cairo_layout_path(cr, layout);
    g_object_unref(layout);
}

} // namespace

bool fontFamilyAvailable(const char* family)
{
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), family) == 0;
    // Only the array is ours to free; the families in it belong to the font map.
    g_free(families);
    return found;
}

void measureWord(const std::string& text, Script script, double size, double& width, double& height)
{
    double x, y;
    inkBox(text, script, size, x, y, width, height);
}

namespace {

// Each stroke is centred on the letter's edge, hence the doubled outline width: the inner half is
// covered by the fill that follows, leaving outlineWidth visible outside.
void renderPlaced(
    cairo_t* cr, const std::string& text, Script script, const Placed& p, const WordStyle& style)
{
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.glow > 0)
        softShadow(
            cr, 2.5, 0, 0, style.glow,
            [&](cairo_t* c) {
                wordPath(c, text, script, p);
                cairo_set_line_width(c, style.outlineWidth * 2 + 2);
                cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke_preserve(c);
                cairo_fill(c);
            },
            style.glowColour);
    if (style.shadow) {
        cairo_save(cr);
        // The drop grows with the letters: 1.8 at size 40, and never under 0.8, which takes over
        // below about size 18.
        cairo_translate(cr, 0, std::max(0.8, p.size * 0.045));
        wordPath(cr, text, script, p);
        setColour(cr, hex(0x0c0616), 0.55);
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    wordPath(cr, text, script, p);
    setColour(cr, style.outline);
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_stroke_preserve(cr);
    double x1, top, x2, bottom;
    // The stroke kept the path, so these extents are those of the bare letters and the gradient
    // runs exactly from their top to their bottom.
    cairo_path_extents(cr, &x1, &top, &x2, &bottom);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, bottom);
    addStop(fill, 0, style.top);
    addStop(fill, 0.5, mix(style.top, style.bottom, 0.5));
    addStop(fill, 1, style.bottom);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    // A thin sheen on the upper half of the letters.
    cairo_save(cr);
    // The fill consumed the path, so it is built again as a clip that holds the sheen inside the
    // letters until the restore.
    wordPath(cr, text, script, p);
    cairo_clip(cr);
    cairo_rectangle(cr, x1, top, x2 - x1, (bottom - top) * 0.42);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

} // namespace

double drawWord(cairo_t* cr, const std::string& text, Script script, Box box, Align align, double maxSize,
    const WordStyle& style)
{
    double glowWidth = style.glow > 0 ? 2.0 : 0.0;
    // Keeps the outline and part of the glow inside the box. The default style gives 2.5 + 1 + 0.5
    // = 4 on each side.
    double margin = style.outlineWidth + glowWidth * 0.5 + 0.5;
    Placed p = fit(cr, text, script, box, align, maxSize, margin);
    renderPlaced(cr, text, script, p, style);
    return p.size;
}

void inkBox(const std::string& text, Script script, double size, double& x, double& y, double& w, double& h)
{
    // Pango needs a Cairo context to lay out text, so a one-pixel surface serves; nothing is drawn
    // on it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    PangoLayout* layout = makeLayout(cr, text, script, size);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    x = ink.x / double(PANGO_SCALE);
    y = ink.y / double(PANGO_SCALE);
    w = ink.width / double(PANGO_SCALE);
    h = ink.height / double(PANGO_SCALE);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

void drawWordAt(cairo_t* cr, const std::string& text, Script script, double size, double x, double y,
    const WordStyle& style)
{
    Placed p { size, x, y, 0, 0 };
    renderPlaced(cr, text, script, p, style);
}

double drawPlainText(cairo_t* cr, const std::string& text, Script script, Box box, Align align,
    double maxSize, Rgb colour, double outlineWidth, Rgb outline)
{
    Placed p = fit(cr, text, script, box, align, maxSize, outlineWidth + 0.5);
    cairo_save(cr);
    wordPath(cr, text, script, p);
    if (outlineWidth > 0) {
        setColour(cr, outline);
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
    return p.size;
}

} // namespace uiart
