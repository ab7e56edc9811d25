/*
 * Sorts the rendered pieces by group, lays each group out on one wide sheet and writes it as PNG
 * twice, in colour and then in grey. Sizes are settled before any drawing: the layout pass yields
 * both the tile positions and the sheet height that the surface is created with. The tiles hold
 * plain pointers into the caller's image list, so that list must stay unchanged until writing
 * ends.
 */
#include "ContactSheet.h"

#include "WordArt.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace uiart {

namespace {

constexpr int kSheetWidth = 1500;
constexpr int kGap = 14;
constexpr int kLabel = 16;

void label(cairo_t* cr, const std::string& text, double x, double y)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 8");
    pango_layout_set_font_description(layout, font);
    // The layout keeps its own copy of the description, so this one can be freed at once.
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), -1);
    cairo_move_to(cr, x, y);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.95);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

void checker(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // The squares may overhang the right and bottom edges (a width of 20 draws three, 24 pixels);
    // the clip trims them.
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            double v = ((i + j) % 2) ? 0.30 : 0.36;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// Position and size are in sheet pixels after scaling; w is the picture's own width, not the wider
// slot a narrow tile occupies.
struct Placement {
    const Rendered* image;
    double x, y, w, h;
};

// Lays tiles out in rows across the sheet; returns the sheet height.
int flow(const std::vector<const Rendered*>& items, double scale, std::vector<Placement>& out)
{
    double x = kGap, y = kGap, rowH = 0;
    for (const Rendered* r : items) {
        double w = cairo_image_surface_get_width(r->surface) * scale;
        double h = cairo_image_surface_get_height(r->surface) * scale;
        // Narrow pictures still take a 90-pixel slot, leaving room for the caption.
        double tileW = std::max(w, 90.0);
        // Tiles 400 wide start at 14, 428 and 842; a fourth at 1256 would end at 1656, past 1486,
        // so it wraps. The second test keeps an oversized tile from leaving an empty row before
        // it.
        if (x + tileW > kSheetWidth - kGap && x > kGap) {
            x = kGap;
            y += rowH + kLabel + kGap;
            rowH = 0;
        }
        out.push_back({ r, x, y, w, h });
        x += tileW + kGap;
        rowH = std::max(rowH, h);
    }
    return static_cast<int>(y + rowH + kLabel + kGap);
}

cairo_surface_t* compose(const std::vector<const Rendered*>& items, double scale)
{
    std::vector<Placement> tiles;
    int height = flow(items, scale, tiles);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSheetWidth, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.13, 0.13, 0.16);
    cairo_paint(cr);
    for (const Placement& t : tiles) {
        checker(cr, t.x, t.y, t.w, t.h);
        cairo_save(cr);
        cairo_translate(cr, t.x, t.y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, t.image->surface, 0, 0);
        // The filter belongs to the current source pattern, so it has to follow the call that sets
        // the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        // Frame sheets show their cells.
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgba(cr, 1, 0.2, 0.3, 0.8);
        for (int c = 1; c < t.image->columns; ++c) {
            // The half pixel centres the 1-pixel line on a pixel column, keeping it sharp.
            double gx = std::round(t.x + t.w * c / t.image->columns) + 0.5;
            cairo_move_to(cr, gx, t.y);
            cairo_line_to(cr, gx, t.y + t.h);
        }
        for (int r = 1; r < t.image->rows; ++r) {
            double gy = std::round(t.y + t.h * r / t.image->rows) + 0.5;
            cairo_move_to(cr, t.x, gy);
            cairo_line_to(cr, t.x + t.w, gy);
        }
        cairo_stroke(cr);
        cairo_rectangle(cr, t.x - 0.5, t.y - 0.5, t.w + 1, t.h + 1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_stroke(cr);
        label(cr, t.image->path, t.x, t.y + t.h + 2);
    }
    cairo_destroy(cr);
    return sheet;
}

// Works in place on 32-bit pixels and keeps alpha. The weights add up to 1000, so white stays 255,
// while pure red becomes 255 * 299 / 1000 = 76.
void toGrey(cairo_surface_t* s)
{
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = px[y * stride + x];
            uint32_t r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
            uint32_t l = (r * 299 + g * 587 + b * 114) / 1000;
            px[y * stride + x] = (v & 0xff000000u) | (l << 16) | (l << 8) | l;
        }
    // Tells cairo that the pixels changed behind its back, as the flush above readied them for
    // direct access.
    cairo_surface_mark_dirty(s);
}

} // namespace

bool writeContactSheets(
    const std::string& dir, const std::vector<Rendered>& images, const std::vector<std::string>& detailPaths)
{
    std::map<std::string, std::vector<const Rendered*>> groups;
    for (const Rendered& r : images)
        groups[r.group].push_back(&r);
    bool ok = true;
    for (auto& [group, items] : groups) {
        cairo_surface_t* sheet = compose(items, 0.5);
        // The &= still runs every later write after a failure, and one failure makes the result
        // false.
        ok &= cairo_surface_write_to_png(sheet, (dir + "/ui-" + group + ".png").c_str())
            == CAIRO_STATUS_SUCCESS;
        // Overwrites the sheet's colours, so the colour PNG must already be written.
        toGrey(sheet);
        ok &= cairo_surface_write_to_png(sheet, (dir + "/ui-" + group + "-grey.png").c_str())
            == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(sheet);
    }
    // Follows the order of detailPaths: a repeated path appears twice, and an unmatched one is
    // skipped without affecting the result.
    std::vector<const Rendered*> detail;
    for (const std::string& path : detailPaths)
        for (const Rendered& r : images)
            if (r.path == path)
                detail.push_back(&r);
    if (!detail.empty()) {
        cairo_surface_t* sheet = compose(detail, 1.0);
        ok &= cairo_surface_write_to_png(sheet, (dir + "/ui-detail-2x.png").c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(sheet);
    }
    return ok;
}

} // namespace uiart
