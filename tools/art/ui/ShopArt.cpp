// The shop: backdrop, parchment rows, level marks, buy buttons and the coin piles.
#include "Catalogue.h"

#include <cmath>

namespace uiart {

namespace {

void drawShopBackground(cairo_t* cr, const Language&)
{
    using namespace palette;
    // Half size, shown at scale 2. Design areas halved: top bar 390-427 (y up), tabs
    // 346-377, table 57-340.
    drawCavernBackdrop(cr, 240, 427, 51, 0.7);
    drawCrystalCluster(cr, 12, 428, 46, magenta, 52, 0.35);
    drawCrystalCluster(cr, 230, 428, 38, teal, 53, -0.35);
    // A dark glass behind the list.
    roundedRect(cr, 18, 427 - 342, 204, 287, 8);
    cairo_set_source_rgba(cr, 0.03, 0.02, 0.07, 0.45);
    cairo_fill_preserve(cr);
    setColour(cr, goldMid, 0.55);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // The top bar.
    cairo_rectangle(cr, 0, 0, 240, 37);
    fillVertical(cr, 0, hex(0x1c1036), 37, hex(0x2b1a4f), 0.9);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 36, 240, 1.5);
    fillVertical(cr, 36, goldHigh, 37.5, goldShadow);
    cairo_new_path(cr);
    // Coin plate for the balance at design (381, 810): coin on the left, digits after.
    drawInset(cr, 158, 11.5, 52, 18, 9, 0.8);
    drawCoin(cr, 167, 20.5, 7.5);
    sparkle(cr, 30, 18, 4, teal, 0.7);
}

void flatCoin(cairo_t* cr, double cx, double cy, double rx)
{
    double ry = rx * 0.42, edge = rx * 0.28;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, ry / rx);
    cairo_arc(cr, 0, edge * rx / ry, rx, 0, kPi);
    cairo_arc_negative(cr, 0, 0, rx, kPi, 0);
    cairo_restore(cr);
    cairo_close_path(cr);
    fillVertical(cr, cy, hex(0xc28424), cy + edge + ry, hex(0x7a4f1c));
    setColour(cr, hex(0x5a3810));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, ry / rx);
    cairo_arc(cr, 0, 0, rx, 0, 2 * kPi);
    cairo_restore(cr);
    fillVertical(cr, cy - ry, hex(0xfff1b8), cy + ry, hex(0xe0a838));
    setColour(cr, hex(0x7a4f1c));
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, ry / rx);
    cairo_arc(cr, 0, 0, rx * 0.68, 0, 2 * kPi);
    cairo_restore(cr);
    setColour(cr, hex(0xb07a22), 0.7);
    cairo_stroke(cr);
}

void stack(cairo_t* cr, double x, double baseY, int coins, double rx)
{
    for (int i = 0; i < coins; ++i)
        flatCoin(cr, x, baseY - i * rx * 0.36, rx);
}

void gemStone(cairo_t* cr, double cx, double cy, double s, Rgb tint)
{
    cairo_move_to(cr, cx - s, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.5, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.8);
    cairo_line_to(cr, cx + s, cy - s * 0.3);
    cairo_line_to(cr, cx, cy + s);
    cairo_close_path(cr);
    fillVertical(cr, cy - s, mix(tint, { 1, 1, 1 }, 0.5), cy + s, mix(tint, { 0, 0, 0 }, 0.4));
    setColour(cr, palette::plum);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    sparkle(cr, cx - s * 0.3, cy - s * 0.45, s * 0.35, { 1, 1, 1 }, 0.9);
}

void drawCoinPile(cairo_t* cr, int size)
{
    // Piles grow with the pack: one coin, a pair, a stack, two stacks, a heap, a hoard.
    cairo_pattern_t* glow = cairo_pattern_create_radial(35, 38, 4, 35, 38, 34);
    addStop(glow, 0, palette::goldHigh, 0.15 + 0.07 * size);
    addStop(glow, 1, palette::goldHigh, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    switch (size) {
    case 1:
        drawCoin(cr, 35, 35, 17);
        break;
    case 2:
        drawCoin(cr, 27, 39, 15);
        drawCoin(cr, 43, 31, 15);
        break;
    case 3:
        stack(cr, 35, 54, 6, 17);
        break;
    case 4:
        stack(cr, 24, 56, 5, 14);
        stack(cr, 45, 58, 7, 14);
        break;
    case 5:
        stack(cr, 18, 58, 3, 13);
        stack(cr, 52, 58, 4, 13);
        stack(cr, 35, 60, 6, 14);
        drawCoin(cr, 22, 34, 9);
        break;
    default:
        stack(cr, 15, 60, 3, 12);
        stack(cr, 55, 60, 4, 12);
        stack(cr, 35, 62, 7, 14);
        gemStone(cr, 18, 36, 8, palette::teal);
        gemStone(cr, 53, 30, 7, palette::magenta);
        drawCoin(cr, 35, 22, 9);
        break;
    }
    sparkle(cr, 52, 16, 4, { 1, 1, 1 }, 0.85);
}

void drawUpgradeEffect(cairo_t* cr, const Language&)
{
    // Five frames of a golden ring bursting outward with rising sparks; the sixth cell
    // stays empty.
    for (int f = 0; f < 5; ++f) {
        double ox = (f % 3) * 80, oy = (f / 3) * 80;
        double t = (f + 1) / 5.0;
        cairo_save(cr);
        cairo_rectangle(cr, ox + 1, oy + 1, 78, 78);
        cairo_clip(cr);
        double cx = ox + 40, cy = oy + 40;
        double r = 10 + 26 * t;
        cairo_pattern_t* core = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        addStop(core, 0, { 1, 1, 1 }, 0.7 * (1 - t));
        addStop(core, 1, palette::goldHigh, 0);
        cairo_set_source(cr, core);
        cairo_paint(cr);
        cairo_pattern_destroy(core);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        setColour(cr, palette::goldHigh, 1.0 - 0.75 * t);
        cairo_set_line_width(cr, 5 * (1 - t) + 1);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * kPi);
        setColour(cr, palette::teal, 0.6 * (1 - t));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int i = 0; i < 8; ++i) {
            double a = i * kPi / 4 + 0.3;
            double d = r * (0.7 + 0.25 * (i % 2));
            sparkle(cr, cx + d * std::cos(a), cy + d * std::sin(a) - 8 * t, 4 * (1.1 - t) + 1,
                i % 2 ? palette::cream : palette::teal, 1.0 - 0.6 * t);
        }
        cairo_restore(cr);
    }
}

// Slots cut in the upgrade row for the five level marks (marks at x 128 + 47k, y 66).
void markSlots(cairo_t* cr, double h)
{
    for (int k = 0; k < 5; ++k) {
        double x = 128 + 47 * k, y = h - 80;
        roundedRect(cr, x - 1.5, y - 1.5, 40, 17, 5);
        cairo_set_source_rgba(cr, 0.35, 0.2, 0.08, 0.35);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.45, 0.28, 0.1, 0.6);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

void iconWell(cairo_t* cr, double cx, double cy, double r)
{
    cairo_arc(cr, cx, cy, r + 2, 0, 2 * kPi);
    fillVertical(cr, cy - r, palette::goldHigh, cy + r, palette::goldShadow);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy - r * 0.3, 2, cx, cy, r);
    addStop(p, 0, hex(0x4a2e7a));
    addStop(p, 1, hex(0x1c1036));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void shopRow(cairo_t* cr, double h, bool upgrade)
{
    drawParchment(cr, 2, 2, 376, h - 6, 12);
    // The icon sits at (58, 61) of the row.
    iconWell(cr, 58, h - 61, 33);
    if (!upgrade) {
        // No rule on the buy and coin-pack card: a coin pack's text wraps over two or
        // three lines, and a rule would underline the first.
        return;
    }
    // A faint rule between the level marks and the increase.
    double y = h - 58;
    cairo_pattern_t* rule = cairo_pattern_create_linear(105, 0, 280, 0);
    cairo_pattern_add_color_stop_rgba(rule, 0, 0.45, 0.28, 0.1, 0.5);
    cairo_pattern_add_color_stop_rgba(rule, 1, 0.45, 0.28, 0.1, 0);
    cairo_set_source(cr, rule);
    cairo_rectangle(cr, 105, y, 175, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(rule);
    markSlots(cr, h);
}

void drawLevelMark(cairo_t* cr, const Language&)
{
    roundedRect(cr, 0.5, 0.5, 36, 13, 5);
    setColour(cr, palette::plum);
    cairo_fill(cr);
    roundedRect(cr, 1.5, 1.5, 34, 11, 4);
    fillVertical(cr, 1.5, hex(0x6ff0c8), 12.5, hex(0x0e7a6a));
    cairo_new_path(cr);
    roundedRect(cr, 3, 2.2, 31, 4, 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
}

} // namespace

void addShopArt(Catalogue& out)
{
    const char* g = "shop";
    out.push_back(piece("shop_bg.png", g, 240, 427, drawShopBackground));
    out.push_back(piece("shop_coin_btn.png", g, 50, 50, [](cairo_t* cr, const Language&) {
        drawRoundGem(cr, 25, 24, 21, Gem::Primary);
        drawCoin(cr, 22, 25, 11);
        drawGlyph(
            cr, [](cairo_t* c) { iconPlus(c, 34, 14, 6.5); }, 1.4);
    }));
    // Only a touch box: the tab strips above it carry the look.
    out.push_back(piece("tab_place_holder.png", g, 141, 60, [](cairo_t*, const Language&) {}));
    out.push_back(
        piece("shop_itembg.png", g, 380, 117, [](cairo_t* cr, const Language&) { shopRow(cr, 117, false); }));
    out.push_back(piece(
        "update_item_bg.png", g, 380, 118, [](cairo_t* cr, const Language&) { shopRow(cr, 118, true); }));
    out.push_back(piece("update_percent.png", g, 37, 14, drawLevelMark));
    // No words on the buy button: digits go from x 29, so only a coin on the left.
    out.push_back(piece("buy.png", g, 80, 30, [](cairo_t* cr, const Language&) {
        drawPillGem(cr, 1, 1, 78, 26, 13, Gem::Primary);
        drawCoin(cr, 14, 13.5, 9);
    }));
    // The price label starts at x 25 and the atlas has no currency sign: the dollar is here.
    out.push_back(piece("buy_coin.png", g, 84, 30, [](cairo_t* cr, const Language&) {
        drawPillGem(cr, 1, 1, 82, 26, 13, Gem::Neutral);
        WordStyle s;
        s.outlineWidth = 1.6;
        s.glow = 0;
        drawWord(cr, "$", Script::Latin, { 3, 2, 19, 23 }, Align::Centre, 22, s);
    }));
    for (int i = 1; i <= 6; ++i)
        out.push_back(piece("someCoins" + std::to_string(i) + ".png", g, 70, 70,
            [i](cairo_t* cr, const Language&) { drawCoinPile(cr, i); }));
    out.push_back(piece("upgrade_effect.png", g, 240, 160, drawUpgradeEffect, 3, 2));
}

} // namespace uiart
