// The HUD: score plate and icon, goal badges, the progress bar and its frame, the
// pause button, the prop bar cap with its windows, and the prop cool-down disc.
#include "Catalogue.h"
#include "Glyphs.h"
#include "Kit.h"

#include <cmath>

namespace artgen {
namespace {

// A slab with the gold trim, the kit's panel look at HUD size.
void trimmedSlab(cairo_t* cr, double x, double y, double w, double h, double radius, double trim)
{
    blurred(cr, 1.5, [&](cairo_t* k) {
        roundedRect(k, x, y + 1, w, h, radius);
        setColour(k, palette::black, 0.45);
        cairo_fill(k);
    });
    roundedRect(cr, x, y, w, h, radius);
    fillGold(cr, y, y + h);
    roundedRect(cr, x + trim, y + trim, w - 2 * trim, h - 2 * trim, radius - trim);
    fillSlab(cr, y + trim, y + h - trim);
    cairo_new_path(cr);
    roundedRect(cr, x + trim + 0.5, y + trim + 0.5, w - 2 * trim - 1, h - 2 * trim - 1, radius - trim - 0.5);
    cairo_set_line_width(cr, 0.5);
    setColour(cr, palette::white, 0.15);
    cairo_stroke(cr);
}

void inset(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    roundedRect(cr, x, y, w, h, radius);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(p, 0, hex(0x0a0616), 0.9);
    addStop(p, 1, hex(0x1c1036), 0.8);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    roundedRect(cr, x, y, w, h, radius);
    cairo_set_line_width(cr, 0.6);
    setColour(cr, palette::white, 0.18);
    cairo_stroke(cr);
}

void drawScoreBack(cairo_t* cr, double w, double h)
{
    trimmedSlab(cr, 1, 1, w - 2, h - 3, (h - 3) / 2, 2.2);
    inset(cr, 5, 4.5, w - 10, h - 10, (h - 10) / 2);
}

// Points, not stars: a gold medallion stamped with a plus, so a score goal never reads
// as one of the stars a level awards.
void drawScoreIcon(cairo_t* cr, double size)
{
    double c = size / 2;
    blurred(cr, 1.5, [&](cairo_t* k) {
        cairo_arc(k, c, c + 1.5, c - 2, 0, 2 * M_PI);
        setColour(k, palette::black, 0.55);
        cairo_fill(k);
    });
    cairo_arc(cr, c, c, c - 2.5, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2);
    setColour(cr, palette::plum);
    cairo_stroke_preserve(cr);
    fillGold(cr, 2, size - 2);
    cairo_arc(cr, c, c, c * 0.66, 0, 2 * M_PI);
    setColour(cr, palette::plum);
    cairo_fill(cr);
    const double arm = c * 0.42, half = c * 0.13;
    cairo_rectangle(cr, c - arm, c - half, 2 * arm, 2 * half);
    cairo_rectangle(cr, c - half, c - arm, 2 * half, 2 * arm);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, c - arm, 0, c + arm);
    addStop(p, 0, palette::cream);
    addStop(p, 1, palette::paleGold);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    sparkle(cr, c - 7, c - 7, 4, palette::white, 0.9);
}

// The goal badge: a gem-cut shield with the goal icon centred at (23, 25).
void badgePath(cairo_t* cr, double w, double h, double inset)
{
    double cx = w / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, 1 + inset);
    cairo_line_to(cr, w - 2 - inset, 11 + inset * 0.4);
    cairo_line_to(cr, w - 2 - inset, h - 13 - inset * 0.4);
    cairo_line_to(cr, cx, h - 2 - inset);
    cairo_line_to(cr, 2 + inset, h - 13 - inset * 0.4);
    cairo_line_to(cr, 2 + inset, 11 + inset * 0.4);
    cairo_close_path(cr);
}

void drawBadge(cairo_t* cr, double w, double h)
{
    blurred(cr, 1.2, [&](cairo_t* k) {
        cairo_translate(k, 0, 1);
        badgePath(k, w, h, 0);
        setColour(k, palette::black, 0.5);
        cairo_fill(k);
    });
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    badgePath(cr, w, h, 0);
    fillGold(cr, 1, h - 2);
    badgePath(cr, w, h, 2.6);
    fillSlab(cr, 3, h - 4);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, 25, 15.5, 0, 2 * M_PI);
    setColour(cr, hex(0x0a0616), 0.45);
    cairo_fill(cr);
    badgePath(cr, w, h, 3.1);
    cairo_set_line_width(cr, 0.5);
    setColour(cr, palette::white, 0.15);
    cairo_stroke(cr);
}

void drawTimeIcon(cairo_t* cr, double w, double h)
{
    drawBadge(cr, w, h);
    double cx = 23, cy = 25, r = 13;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - 3, cy - 4, 1, cx, cy, r);
    addStop(p, 0, palette::white);
    addStop(p, 1, palette::cream);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    goldRing(cr, cx, cy, r + 2.2, r);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        double r0 = i % 3 == 0 ? r - 3.6 : r - 2.2;
        cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, cx + (r - 1) * std::cos(a), cy + (r - 1) * std::sin(a));
    }
    cairo_set_line_width(cr, 1.1);
    setColour(cr, palette::plum);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r + 3.5);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.5, cy + r * 0.22);
    cairo_set_line_width(cr, 2);
    setColour(cr, palette::plum);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 1.8, 0, 2 * M_PI);
    setColour(cr, hex(0xee4d66));
    cairo_fill(cr);
}

// The progress bar's frame: its groove lies exactly under the bar's full rectangle,
// local x 11 to 154, 25 tall, centred on the frame's height.
constexpr double kGrooveX = 11, kGrooveW = 143, kGrooveH = 25, kBarRadius = 4.5;

void drawProgressFrame(cairo_t* cr, double w, double h)
{
    trimmedSlab(cr, 4.5, 1.5, w - 9, h - 3.5, (h - 3.5) / 2, 2.2);
    double gy = (h - kGrooveH) / 2;
    inset(cr, kGrooveX - 0.5, gy - 0.5, kGrooveW + 1, kGrooveH + 1, kBarRadius + 0.5);
    for (double x : { 6.5, w - 6.5 }) {
        gemDisc(cr, x, h / 2, 4.5, palette::teal, darken(palette::teal, 0.55));
    }
}

// The bar's 9-slice source: the caps are the outer 6 and 5 points, everything between
// is a plain vertical gradient so that any column repeats cleanly.
void drawProgressBar(cairo_t* cr, double w, double h)
{
    roundedRect(cr, 0, 0, w, h, kBarRadius);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(p, 0, lighten(hex(0x27c7a6), 0.35));
    addStop(p, 0.45, hex(0x27c7a6));
    addStop(p, 1, hex(0x0e7a6a));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    roundedRect(cr, 1.5, 2, w - 3, h * 0.34, 3);
    setColour(cr, palette::white, 0.35);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h - 3, w, 1);
    setColour(cr, darken(hex(0x0e7a6a), 0.3), 0.6);
    cairo_fill(cr);
}

void drawPauseButton(cairo_t* cr, double size)
{
    double c = size / 2, r = size / 2 - 2;
    discShadow(cr, c, c, r);
    gemDisc(cr, c, c, r, hex(0x8a5ad6), hex(0x4a2785));
    drawPropGlyph(cr, Prop::Pause, c, c, size * 0.46, 1.3);
}

// The buttons are 60 across on screen; the gold ring round each window stays above the
// bar's bottom edge.
constexpr double kWindowR = 29.5;
constexpr double kRingWidth = 2.5;
double windowX(int k)
{
    return 52.5 + 75 * k;
}

void barSlab(cairo_t* cr, double w, double h, double windowY, bool windows)
{
    cairo_rectangle(cr, 0, 4, w, h - 4);
    fillSlab(cr, 4, h);
    cairo_new_path(cr);
    // Faint veins and sparkles of the cavern rock.
    Random rand = scatter(2024);
    cairo_set_line_width(cr, 0.8);
    for (int i = 0; i < 7; ++i) {
        double x = rand.between(0, w);
        cairo_move_to(cr, x, 8);
        cairo_curve_to(
            cr, x + rand.between(-20, 20), 30, x + rand.between(-20, 20), 50, x + rand.between(-30, 30), h);
        setColour(cr, i % 2 ? palette::teal : palette::magenta, 0.22);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0, 0, w, 5);
    fillGold(cr, 0, 5);
    cairo_rectangle(cr, 0, 5, w, 0.6);
    setColour(cr, palette::white, 0.15);
    cairo_fill(cr);
    if (!windows) {
        for (int k = 0; k < 6; ++k) {
            cairo_arc(cr, windowX(k), windowY, kWindowR - 2, 0, 2 * M_PI);
            setColour(cr, hex(0x0a0616), 0.5);
            cairo_fill(cr);
            goldRing(cr, windowX(k), windowY, kWindowR + kRingWidth, kWindowR - 2);
        }
    }
    for (int i = 0; i < 6; ++i) {
        sparkle(cr, windowX(i) + 37.5, rand.between(16, h - 12), rand.between(2, 3.5), palette::teal, 0.75);
    }
}

// Where each button's stock number goes, from the image top: its label places.
constexpr double kStockX[6] = { 75, 147, 221, 297, 372, 445 };
constexpr double kStockY = 72 - 17;
constexpr double kBadgeW = 26, kBadgeH = 19;

// A stock badge: a dark enamel pill in a gold rim, room for two digits.
void stockBadge(cairo_t* cr, double cx, double cy)
{
    double x = cx - kBadgeW / 2, y = cy - kBadgeH / 2;
    roundedRect(cr, x - 0.3, y + 0.8, kBadgeW + 0.6, kBadgeH + 0.6, kBadgeH / 2);
    setColour(cr, palette::black, 0.5);
    cairo_fill(cr);
    roundedRect(cr, x, y, kBadgeW, kBadgeH, kBadgeH / 2);
    fillGold(cr, y, y + kBadgeH);
    roundedRect(cr, x + 1.6, y + 1.6, kBadgeW - 3.2, kBadgeH - 3.2, kBadgeH / 2 - 1.6);
    cairo_pattern_t* enamel = cairo_pattern_create_linear(0, y, 0, y + kBadgeH);
    addStop(enamel, 0, hex(0x3c1e5c));
    addStop(enamel, 1, hex(0x160a26));
    cairo_set_source(cr, enamel);
    cairo_fill(cr);
    cairo_pattern_destroy(enamel);
}

// Drawn over the six prop buttons: the windows must be clear, or the buttons vanish.
// Each stock number has a badge of its own at the window's lower right, over the rim,
// clear of the symbol in the middle of the button.
void drawPropCap(cairo_t* cr, double w, double h)
{
    double wy = h - 34;
    cairo_push_group(cr);
    barSlab(cr, w, h, wy, true);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int k = 0; k < 6; ++k) {
        cairo_arc(cr, windowX(k), wy, kWindowR, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (int k = 0; k < 6; ++k) {
        goldRing(cr, windowX(k), wy, kWindowR + kRingWidth, kWindowR);
    }
    for (double x : kStockX) {
        stockBadge(cr, x, kStockY);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// One dot of the aim guide: a soft pearl of light with a dark edge, so it reads over the
// cavern's sparkles and over the balls alike.
void drawAimDot(cairo_t* cr, double size)
{
    // White under a dark rim: the game tints it with the loaded ball's colour, so the
    // fill takes the colour and the rim keeps it apart from light and dark ground alike.
    double c = size / 2;
    cairo_arc(cr, c, c, 5.3, 0, 2 * M_PI);
    setColour(cr, hex(0x0a0616), 0.85);
    cairo_fill(cr);
    cairo_arc(cr, c, c, 3.9, 0, 2 * M_PI);
    cairo_pattern_t* pearl = cairo_pattern_create_radial(c - 1, c - 1, 0.3, c, c, 3.9);
    addStop(pearl, 0, palette::white);
    addStop(pearl, 1, hex(0xe8e8e8));
    cairo_set_source(cr, pearl);
    cairo_fill(cr);
    cairo_pattern_destroy(pearl);
}

void drawCooldown(cairo_t* cr, double size)
{
    // The prop icon's disc, darkened: the game sweeps it away as the prop recharges.
    cairo_arc(cr, size / 2, size / 2, size / 2 - 2, 0, 2 * M_PI);
    setColour(cr, hex(0x0a0616), 0.62);
    cairo_fill(cr);
}

} // namespace

void addHudArt(Catalogue& art)
{
    art.push_back({ "score_back.png", 90, 32, 1, 1, 1,
        [](cairo_t* cr, int, double w, double h) { drawScoreBack(cr, w, h); } });
    art.push_back({ "score_icon.png", 40, 40, 1, 1, 1,
        [](cairo_t* cr, int, double w, double) { drawScoreIcon(cr, w); } });
    art.push_back({ "info_level_cap.png", 46, 50, 1, 1, 1,
        [](cairo_t* cr, int, double w, double h) { drawBadge(cr, w, h); } });
    art.push_back({ "time_icon.png", 46, 50, 1, 1, 1,
        [](cairo_t* cr, int, double w, double h) { drawTimeIcon(cr, w, h); } });
    art.push_back({ "info_level.png", 160, 36, 1, 1, 1,
        [](cairo_t* cr, int, double w, double h) { drawProgressFrame(cr, w, h); } });
    art.push_back({ "game_progress.png", 12, 25, 1, 1, 1,
        [](cairo_t* cr, int, double w, double h) { drawProgressBar(cr, w, h); } });
    art.push_back(
        { "pause.png", 50, 50, 1, 1, 1, [](cairo_t* cr, int, double w, double) { drawPauseButton(cr, w); } });
    art.push_back({ "prop_cap.png", 480, 72, 1, 1, 1,
        [](cairo_t* cr, int, double w, double h) { drawPropCap(cr, w, h); } });
    art.push_back(
        { "cd.png", 50, 50, 1, 1, 1, [](cairo_t* cr, int, double w, double) { drawCooldown(cr, w); } });
    art.push_back({ "aim_dot.png", 12, 12, 1, 1, 1,
        [](cairo_t* cr, int, double w, double) { drawAimDot(cr, w); } });
    art.push_back({ "propbar_bg.png", 480, 72, 1, 1, 1,
        [](cairo_t* cr, int, double w, double h) { barSlab(cr, w, h, h - 34, false); } });
}

} // namespace artgen
