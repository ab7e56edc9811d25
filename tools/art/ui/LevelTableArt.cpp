// The level table: its half-size backdrop and mist (drawn at scale 2), the locked row,
// the star strips, the scroll bar and the glow behind a touched row.
#include "Catalogue.h"

#include <algorithm>
#include <cmath>

namespace uiart {

namespace {

void drawLevelBackground(cairo_t* cr, const Language&)
{
    // 240 x 427 points, shown at scale 2: every size here is half of what the player sees.
    drawCavernBackdrop(cr, 240, 427, 31, 0.8);
    cairo_pattern_t* centre = cairo_pattern_create_radial(120, 210, 10, 120, 210, 190);
    addStop(centre, 0, hex(0x4a2a88), 0.45);
    addStop(centre, 1, hex(0x140c2a), 0);
    cairo_set_source(cr, centre);
    cairo_paint(cr);
    cairo_pattern_destroy(centre);
    drawCrystalCluster(cr, 14, 430, 50, palette::teal, 32, 0.3);
    drawCrystalCluster(cr, 228, 430, 42, palette::magenta, 33, -0.3);
    // Darker edges keep the eye on the rows.
    cairo_pattern_t* vignette = cairo_pattern_create_radial(120, 213, 120, 120, 213, 300);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
}

// Glowing cavern mist: two layers of soft puffs, the far one dark and blurred, the near
// one lit along its rim. `fromBottom` mist rises from the lower edge; otherwise it
// hangs from the band's top. The band's far side is filled solid.
void mistBand(cairo_t* cr, double w, double yTop, double yBottom, unsigned seed, bool fromBottom)
{
    const double edge = fromBottom ? yTop : yBottom; // where the puffs' round side faces
    const double solid = fromBottom ? yBottom : yTop; // the filled side
    const double inward = fromBottom ? 1.0 : -1.0; // from the edge towards the solid side
    auto puffs = [&](cairo_t* c, unsigned layerSeed, double rMin, double rMax, double lift) {
        Random rnd = scatter(layerSeed);
        for (double x = -12; x < w + 24; x += rnd.between(rMin * 0.9, rMax * 1.1)) {
            double r = rnd.between(rMin, rMax);
            double y = edge + inward * (r * 0.75 + lift + rnd.between(0, 5));
            cairo_new_sub_path(c);
            cairo_arc(c, x, y, r, 0, 2 * kPi);
        }
        double y0 = std::min(edge + inward * (rMax + lift), solid),
               y1 = std::max(edge + inward * (rMax + lift), solid);
        cairo_rectangle(c, 0, y0, w, y1 - y0);
    };
    // Far layer.
    softShadow(
        cr, 3, 0, 0, 0.85,
        [&](cairo_t* c) {
            puffs(c, seed, 10, 17, -4);
            cairo_fill(c);
        },
        hex(0x3a2466));
    // Near layer: a soft halo, then the puffs lit on the side that faces the cavern.
    softShadow(
        cr, 2, 0, 0, 0.6,
        [&](cairo_t* c) {
            puffs(c, seed + 7, 8, 13, 4);
            cairo_fill(c);
        },
        hex(0x8a6ac8));
    cairo_save(cr);
    puffs(cr, seed + 7, 8, 13, 4);
    cairo_clip(cr);
    cairo_pattern_t* lit = cairo_pattern_create_linear(0, edge, 0, edge + inward * 30);
    addStop(lit, 0, hex(0xb8a0f0), 0.75);
    addStop(lit, 0.35, hex(0x6a4aa8), 0.85);
    addStop(lit, 1, hex(0x2b1a4f), 0.9);
    cairo_set_source(cr, lit);
    cairo_paint(cr);
    cairo_pattern_destroy(lit);
    cairo_restore(cr);
    // Crystal light caught in the mist.
    Random tint = scatter(seed + 1);
    for (int i = 0; i < 7; ++i) {
        double x = tint.between(0, w), y = edge + inward * tint.between(6, 18);
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, 20);
        addStop(p, 0, i % 2 ? palette::teal : palette::magenta, 0.3);
        addStop(p, 1, palette::teal, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, x, y, 20, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    for (int i = 0; i < 6; ++i)
        sparkle(cr, tint.between(5, w - 5), edge + inward * tint.between(4, 16), tint.between(1.5, 3),
            palette::cream, 0.75);
}

void drawLockedRow(cairo_t* cr, const Language&)
{
    using namespace palette;
    softShadow(cr, 4, 0, 3, 0.45, [](cairo_t* c) {
        roundedRect(c, 3, 3, 434, 82, 14);
        cairo_fill(c);
    });
    // A dull stone slab: the same shape as an open row, but greyed and unlit.
    roundedRect(cr, 3, 3, 434, 82, 14);
    fillVertical(cr, 3, hex(0x7a6a8a), 85, hex(0x3a3048));
    cairo_new_path(cr);
    roundedRect(cr, 6, 6, 428, 76, 11);
    fillVertical(cr, 6, hex(0x2e2644), 82, hex(0x17122a));
    cairo_new_path(cr);
    // Cracks in the stone.
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_move_to(cr, 60, 6);
    cairo_line_to(cr, 72, 30);
    cairo_line_to(cr, 66, 52);
    cairo_move_to(cr, 380, 82);
    cairo_line_to(cr, 366, 60);
    cairo_line_to(cr, 372, 40);
    cairo_stroke(cr);
    // Chains across the row and the padlock at its centre.
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 9; ++i) {
            double x = 220 + side * (34 + i * 17);
            cairo_save(cr);
            cairo_translate(cr, x, 45);
            cairo_scale(cr, 1, i % 2 ? 0.45 : 1.0);
            cairo_arc(cr, 0, 0, 6, 0, 2 * kPi);
            cairo_restore(cr);
            setColour(cr, hex(0x8a7e9c), 0.8);
            cairo_set_line_width(cr, 2.4);
            cairo_stroke(cr);
        }
    cairo_new_sub_path(cr);
    cairo_arc(cr, 220, 38, 11, kPi, 2 * kPi);
    cairo_line_to(cr, 231, 44);
    cairo_line_to(cr, 226, 44);
    cairo_line_to(cr, 226, 38);
    cairo_arc_negative(cr, 220, 38, 6, 2 * kPi, kPi);
    cairo_line_to(cr, 214, 44);
    cairo_line_to(cr, 209, 44);
    cairo_close_path(cr);
    setColour(cr, plum);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    fillVertical(cr, 27, hex(0xe8e0f0), 44, hex(0x8a80a0));
    cairo_new_path(cr);
    roundedRect(cr, 205, 42, 30, 25, 5);
    setColour(cr, plum);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    fillVertical(cr, 42, goldHigh, 67, goldShadow);
    cairo_new_path(cr);
    cairo_arc(cr, 220, 51.5, 3.2, 0, 2 * kPi);
    cairo_move_to(cr, 218.5, 53);
    cairo_line_to(cr, 221.5, 53);
    cairo_line_to(cr, 222.5, 61);
    cairo_line_to(cr, 217.5, 61);
    cairo_close_path(cr);
    setColour(cr, plum);
    cairo_fill(cr);
}

void drawStarStrip(cairo_t* cr, int lit)
{
    // The strip is centred 8 below the row's top edge: the stars sit low in it, inside
    // the row's rim.
    for (int i = 0; i < 3; ++i) {
        double cx = 18 + i * 36, cy = 21.5;
        double r = 8.2;
        bool on = i < lit;
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        if (!on) {
            // A star still to win: an empty outline, light on the dark plate, so a
            // player sees how many there are to chase.
            starPath(cr, cx, cy, r, r * 0.45, 5);
            cairo_set_source_rgba(cr, 0.05, 0.02, 0.12, 0.45);
            cairo_fill_preserve(cr);
            setColour(cr, hex(0xd9c9ff));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            continue;
        }
        starPath(cr, cx, cy, r, r * 0.45, 5);
        setColour(cr, palette::plum);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke_preserve(cr);
        fillVertical(cr, cy - r, hex(0xfff4c0), cy + r, hex(0xe09a22));
        cairo_new_path(cr);
        starPath(cr, cx, cy, r * 0.64, r * 0.29, 5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
        cairo_fill(cr);
        sparkle(cr, cx - 3, cy - 3, 2.2, { 1, 1, 1 }, 0.9);
    }
}

void drawClickGlow(cairo_t* cr, const Language&)
{
    // Five frames, one under the other, of a pulse round the touched row. Drawn at x2.2
    // behind the 440 x 90 row, a 210 x 48 cell shows only a thin rim outside the row's
    // outline (5..205 x 3.6..44.4 here), so the light must fade out within that rim.
    for (int f = 0; f < 5; ++f) {
        double top = f * 48;
        double phase = std::sin(f / 5.0 * kPi); // 0 .. 1 .. 0, repeating smoothly
        cairo_save(cr);
        cairo_rectangle(cr, 1, top + 1, 208, 46);
        cairo_clip(cr);
        softShadow(
            cr, 1.0, 0, 0, 0.7 + 0.3 * phase,
            [&](cairo_t* c) {
                roundedRect(c, 5, top + 3.6, 200, 40.8, 6.4);
                cairo_set_line_width(c, 1.4 + 1.2 * phase);
                cairo_stroke(c);
            },
            mix(palette::teal, palette::goldHigh, 0.35));
        roundedRect(cr, 5, top + 3.6, 200, 40.8, 6.4);
        setColour(cr, mix(palette::goldHigh, { 1, 1, 1 }, 0.4), 0.55 + 0.45 * phase);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void drawScrollTrack(cairo_t* cr, const Language&)
{
    roundedRect(cr, 1.5, 0.5, 7, 662, 3.5);
    fillVertical(cr, 0, palette::goldMid, 663, palette::goldShadow);
    cairo_new_path(cr);
    roundedRect(cr, 2.7, 1.7, 4.6, 659.6, 2.3);
    cairo_pattern_t* g = cairo_pattern_create_linear(2.7, 0, 7.3, 0);
    addStop(g, 0, hex(0x0a0618));
    addStop(g, 1, hex(0x2b1a4f));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void drawScrollThumb(cairo_t* cr, const Language&)
{
    roundedRect(cr, 1, 0.5, 8, 49, 4);
    setColour(cr, palette::plum);
    cairo_fill(cr);
    roundedRect(cr, 1.8, 1.3, 6.4, 47.4, 3.2);
    cairo_pattern_t* g = cairo_pattern_create_linear(1.8, 0, 8.2, 0);
    addStop(g, 0, hex(0x9ff6ff));
    addStop(g, 0.5, palette::teal);
    addStop(g, 1, hex(0x0e7a6a));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    roundedRect(cr, 3, 3, 1.6, 44, 0.8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
}

} // namespace

void addLevelTableArt(Catalogue& out)
{
    const char* g = "levels";
    out.push_back(piece("level_bg.jpg", g, 240, 427, drawLevelBackground));
    out.push_back(piece("cloud_bottom.png", g, 240, 80,
        [](cairo_t* cr, const Language&) { mistBand(cr, 240, 34, 80, 41, true); }));
    // Anchored at the bottom-left and full height. The mist hangs behind the top bar and
    // fades out just under it (design y 770), above the first row's stars: the rows slide
    // into it as they scroll, but at rest the best results are not veiled.
    out.push_back(piece("cloud_top.png", g, 240, 427,
        [](cairo_t* cr, const Language&) { mistBand(cr, 240, -4, 30, 42, false); }));
    out.push_back(piece("level_locked_item_bg.png", g, 440, 90, drawLockedRow));
    for (int n = 0; n <= 3; ++n)
        out.push_back(piece("level_progress_star_" + std::to_string(n) + ".png", g, 108, 30,
            [n](cairo_t* cr, const Language&) { drawStarStrip(cr, n); }));
    // A dot of a level's track in its row's picture: soft, so a line of them reads as a path.
    out.push_back(piece("track_dot.png", g, 4, 4, [](cairo_t* cr, const Language&) {
        cairo_pattern_t* p = cairo_pattern_create_radial(2, 2, 0, 2, 2, 2);
        addStop(p, 0, hex(0xfff0c8), 0.95);
        addStop(p, 0.6, hex(0xf0c070), 0.7);
        addStop(p, 1, hex(0xf0c070), 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }));
    out.push_back(piece("scoreball_bg.png", g, 10, 663, drawScrollTrack));
    out.push_back(piece("scorebar.png", g, 10, 50, drawScrollThumb));
    out.push_back(piece("table_item_click_animation.png", g, 210, 240, drawClickGlow, 1, 5));
}

} // namespace uiart
