// The level editor's pieces: the stone slab a player's track passes under, the groove a
// player's track is laid in (stamped along it, so it looks carved like ours), and the
// handle of a control point.
#include "Catalogue.h"
#include "Kit.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace artgen {
namespace {

void drawSlab(cairo_t* cr, double w, double h)
{
    blurred(cr, 2.5, [&](cairo_t* k) {
        roundedRect(k, 4, 6, w - 8, h - 9, 12);
        setColour(k, palette::black, 0.55);
        cairo_fill(k);
    });
    roundedRect(cr, 4, 3, w - 8, h - 9, 11);
    fillSlab(cr, 3, h - 6);
    roundedRect(cr, 4, 3, w - 8, h - 9, 11);
    fillGold(cr, 3, h - 6);
    roundedRect(cr, 7, 6, w - 14, h - 15, 8);
    fillSlab(cr, 6, h - 9);
    // Seams between the stones, across the track.
    Random rand = scatter(38);
    for (double x = 22; x < w - 14; x += 22) {
        const double lean = rand.between(-2, 2);
        cairo_move_to(cr, x + lean, 8);
        cairo_line_to(cr, x - lean, h - 11);
        setColour(cr, palette::rockDeep, 0.7);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_move_to(cr, x + lean + 1.2, 8);
        cairo_line_to(cr, x - lean + 1.2, h - 11);
        setColour(cr, palette::magenta, 0.18);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

// Stamped a few points apart, rims first and hollows over them, the discs make one
// groove: a bright rim, a dark hollow the balls roll in.
void drawDisc(cairo_t* cr, double size, double from, std::initializer_list<std::pair<double, Rgb>> stops,
    double edgeAlpha)
{
    const double c = size / 2;
    cairo_arc(cr, c, c, c - 0.5, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, c * from, c, c, c);
    for (const auto& [at, colour] : stops) {
        addStop(p, at, colour, at < 1 ? 1 : edgeAlpha);
    }
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void drawHandle(cairo_t* cr, double size)
{
    const double c = size / 2;
    cairo_arc(cr, c, c, c - 2, 0, 2 * M_PI);
    setColour(cr, palette::white, 0.35);
    cairo_fill_preserve(cr);
    setColour(cr, palette::cream, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, c - 4.5, 0, 2 * M_PI);
    setColour(cr, palette::plum, 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, 2.5, 0, 2 * M_PI);
    setColour(cr, palette::teal, 1);
    cairo_fill(cr);
}

// The editor's buttons: a stone pill with a gold rim, its words laid on by the game.
void drawPill(cairo_t* cr, double w, double h)
{
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2);
    fillGold(cr, 1.5, h - 1.5);
    roundedRect(cr, 3.5, 3.5, w - 7, h - 7, (h - 7) / 2);
    fillSlab(cr, 3.5, h - 3.5);
}

} // namespace

void addEditorArt(Catalogue& art)
{
    art.push_back({ "editor_cover.png", 100, 64, 1, 1, 1,
        [](cairo_t* cr, int, double w, double h) { drawSlab(cr, w, h); } });
    art.push_back({ "editor_groove_rim.png", 46, 46, 1, 1, 1,
        [](cairo_t* cr, int, double w, double) {
            drawDisc(cr, w, 0.6, { { 0, palette::goldMid }, { 0.55, palette::goldShadow }, { 1, palette::plum } }, 0.8);
        } });
    art.push_back({ "editor_groove.png", 38, 38, 1, 1, 1,
        [](cairo_t* cr, int, double w, double) {
            drawDisc(cr, w, 0, { { 0, palette::rockDeep }, { 0.8, hex(0x1a0f33) }, { 1, palette::rockLight } }, 1);
        } });
    for (const auto& [name, width] : { std::pair { "editor_button_small.png", 40.0 },
             std::pair { "editor_button.png", 64.0 }, std::pair { "editor_button_wide.png", 104.0 } }) {
        art.push_back({ name, width, 40, 1, 1, 1, [](cairo_t* cr, int, double w, double h) { drawPill(cr, w, h); } });
    }
    art.push_back({ "editor_handle.png", 24, 24, 1, 1, 1,
        [](cairo_t* cr, int, double w, double) { drawHandle(cr, w); } });
}

} // namespace artgen
