// Tips banner, the round buttons of the pause and result screens, their stars and the
// goal marks; plus the glyphs that the other screens' buttons share.
#include "Catalogue.h"

#include <cmath>

namespace uiart {

// Like the other icons here, it only adds a path around (cx, cy) and leaves the painting to the
// caller. The corners lie at -0.55 s and 0.95 s because a triangle looks centred by its mass:
// their mean is -0.05 s.
void iconPlay(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx - s * 0.55, cy - s);
    cairo_line_to(cr, cx + s * 0.95, cy);
    cairo_line_to(cr, cx - s * 0.55, cy + s);
    cairo_close_path(cr);
}

// Traces the ring as one closed outline: along the outer arc, round the arrow head, and back along
// the inner arc. With y down, growing angles run clockwise.
void iconReplay(cairo_t* cr, double cx, double cy, double s)
{
    double R = s * 0.72, t = s * 0.3;
    // The ring starts 0.75 radians right of the top and leaves a gap of 1.35 radians there, a
    // sweep of about 283 degrees. The arrow tip takes 0.62 of the gap, so 0.73 stays open.
    double a0 = -kPi / 2 + 0.75, a1 = a0 + 2 * kPi - 1.35;
    // Without a new sub-path cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, R + t / 2, a0, a1);
    // Arrow head at the end of the ring, pointing on round (clockwise).
    cairo_line_to(cr, cx + (R + t * 1.25) * std::cos(a1), cy + (R + t * 1.25) * std::sin(a1));
    double tip = a1 + 0.62;
    cairo_line_to(cr, cx + R * std::cos(tip), cy + R * std::sin(tip));
    cairo_line_to(cr, cx + (R - t * 1.25) * std::cos(a1), cy + (R - t * 1.25) * std::sin(a1));
    cairo_arc_negative(cr, cx, cy, R - t / 2, a1, a0);
    cairo_close_path(cr);
}

void iconLevels(cairo_t* cr, double cx, double cy, double s)
{
    // Two cells and a gap make 1.8 s in all, centred on (cx, cy). For s = 22 that is cells of 17.6
    // with 4.4 between them, 39.6 across.
    double cell = s * 0.8, gap = s * 0.2;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            roundedRect(cr, cx - cell - gap / 2 + c * (cell + gap), cy - cell - gap / 2 + r * (cell + gap),
                cell, cell, cell * 0.25);
}

void iconNext(cairo_t* cr, double cx, double cy, double s)
{
    // The smaller triangle ends at 0.605 s, just past the bar's left edge at 0.55 s, so the two
    // parts read as one sign.
    iconPlay(cr, cx - s * 0.25, cy, s * 0.9);
    roundedRect(cr, cx + s * 0.55, cy - s * 0.9, s * 0.3, s * 1.8, s * 0.1);
}

void iconTrophy(cairo_t* cr, double cx, double cy, double s)
{
    // Leaderboard podium with a star over the winner's block.
    double u = s / 5;
    roundedRect(cr, cx - 1.5 * u, cy - 0.6 * u, 3 * u, 5.4 * u, 0.4 * u);
    roundedRect(cr, cx - 4.8 * u, cy + 1.4 * u, 3.1 * u, 3.4 * u, 0.4 * u);
    roundedRect(cr, cx + 1.7 * u, cy + 2.2 * u, 3.1 * u, 2.6 * u, 0.4 * u);
    starPath(cr, cx, cy - 3.2 * u, 2.2 * u, 0.95 * u, 5);
}

// The head is 0.9 s to each side and the shaft 0.38 s, with the full height running from -s to s.
void iconUpArrow(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx, cy - s);
    cairo_line_to(cr, cx + s * 0.9, cy - s * 0.05);
    cairo_line_to(cr, cx + s * 0.38, cy - s * 0.05);
    cairo_line_to(cr, cx + s * 0.38, cy + s);
    cairo_line_to(cr, cx - s * 0.38, cy + s);
    cairo_line_to(cr, cx - s * 0.38, cy - s * 0.05);
    cairo_line_to(cr, cx - s * 0.9, cy - s * 0.05);
    cairo_close_path(cr);
}

void iconBackArrow(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx - s, cy);
    cairo_line_to(cr, cx - s * 0.05, cy - s * 0.85);
    cairo_line_to(cr, cx - s * 0.05, cy - s * 0.36);
    cairo_line_to(cr, cx + s, cy - s * 0.36);
    cairo_line_to(cr, cx + s, cy + s * 0.36);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.36);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.85);
    cairo_close_path(cr);
}

void iconPlus(cairo_t* cr, double cx, double cy, double s)
{
    // Half the thickness of a bar. The whole plus is one twelve-point outline around its centre,
    // so a caller can turn it: the failed-goal mark uses it at 45 degrees as a cross.
    double t = s * 0.36;
    cairo_move_to(cr, cx - t, cy - s);
    cairo_line_to(cr, cx + t, cy - s);
    cairo_line_to(cr, cx + t, cy - t);
    cairo_line_to(cr, cx + s, cy - t);
    cairo_line_to(cr, cx + s, cy + t);
    cairo_line_to(cr, cx + t, cy + t);
    cairo_line_to(cr, cx + t, cy + s);
    cairo_line_to(cr, cx - t, cy + s);
    cairo_line_to(cr, cx - t, cy + t);
    cairo_line_to(cr, cx - s, cy + t);
    cairo_line_to(cr, cx - s, cy - t);
    cairo_line_to(cr, cx - t, cy - t);
    cairo_close_path(cr);
}

namespace {

// The banner body between x0 and x1. Every part of it depends on y only, so the middle
// strip can be stretched a hundred and sixty times and still meet the ends seamlessly.
void drawBannerBody(cairo_t* cr, double x0, double x1)
{
    using namespace palette;
    double w = x1 - x0;
    // Paints one strip across the full width. It clears the path afterwards, because the next
    // rectangle would otherwise be added to the strip just filled.
    auto band = [&](double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0) {
        cairo_rectangle(cr, x0, y0, w, y1 - y0);
        fillVertical(cr, y0, top, y1, bottom, alpha);
        cairo_new_path(cr);
    };
    // Drop shadow under the lower trim.
    cairo_rectangle(cr, x0, 162, w, 10);
    cairo_pattern_t* sh = cairo_pattern_create_linear(0, 162, 0, 172);
    cairo_pattern_add_color_stop_rgba(sh, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(sh, 1, 0, 0, 0, 0);
    cairo_set_source(cr, sh);
    cairo_fill(cr);
    cairo_pattern_destroy(sh);
    // From here the bands run down the banner without gaps: upper trim 17 to 25, cloth 25 to 155,
    // lower trim 155 to 163. Moving one edge means moving its neighbour too.
    band(17, 18, goldShadow, goldShadow);
    band(18, 24, goldHigh, goldMid);
    band(24, 25, goldShadow, goldShadow);
    band(25, 155, slabTop, slabBottom);
    // Sheen over the upper part of the cloth and a faint magenta glow along the middle.
    cairo_rectangle(cr, x0, 25, w, 45);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 25, 0, 70);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    band(27, 28, { 1, 1, 1 }, { 1, 1, 1 }, 0.15);
    band(152, 153, { 1, 1, 1 }, { 1, 1, 1 }, 0.15);
    band(155, 156, goldShadow, goldShadow);
    band(156, 162, goldMid, goldShadow);
    band(162, 163, hex(0x4a2e10), hex(0x4a2e10));
}

// The left end: the banner rolled round a gold rod with gem knobs.
void drawBannerEnd(cairo_t* cr)
{
    using namespace palette;
    // The body begins at 22, beneath the rod that covers 9 to 27, which hides its cut edge. It
    // runs to the tile's edge at 147, where the middle strip joins on.
    drawBannerBody(cr, 22, 147);
    // Crystal dust on the cloth near the rod.
    sparkle(cr, 48, 46, 6, teal, 0.55);
    sparkle(cr, 60, 136, 4.5, magenta, 0.55);
    sparkle(cr, 40, 96, 3.5, cream, 0.5);
    // The rod's shadow on the cloth.
    cairo_rectangle(cr, 26, 25, 10, 130);
    cairo_pattern_t* rs = cairo_pattern_create_linear(26, 0, 36, 0);
    cairo_pattern_add_color_stop_rgba(rs, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(rs, 1, 0, 0, 0, 0);
    cairo_set_source(cr, rs);
    cairo_fill(cr);
    cairo_pattern_destroy(rs);
    // The rod: a gold cylinder lit from the left.
    roundedRect(cr, 9, 8, 18, 164, 8);
    cairo_pattern_t* rod = cairo_pattern_create_linear(9, 0, 27, 0);
    addStop(rod, 0, goldMid);
    addStop(rod, 0.3, goldHigh);
    addStop(rod, 0.55, hex(0xfff0c0));
    addStop(rod, 1, goldShadow);
    cairo_set_source(cr, rod);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(rod);
    setColour(cr, hex(0x4a2e10));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    for (double ry : { 30.0, 150.0 }) {
        cairo_rectangle(cr, 9.5, ry - 1.5, 17, 3);
        setColour(cr, goldShadow, 0.8);
        cairo_fill(cr);
    }
    // Gem knobs on both ends of the rod.
    for (double ky : { 10.0, 170.0 }) {
        softShadow(cr, 2, 0, 1.5, 0.45, [&](cairo_t* c) {
            cairo_arc(c, 18, ky, 9, 0, 2 * kPi);
            cairo_fill(c);
        });
        cairo_arc(cr, 18, ky, 9, 0, 2 * kPi);
        fillVertical(cr, ky - 9, goldHigh, ky + 9, goldShadow);
        // Removes the rim circle first; cairo_arc would otherwise connect to it, and the gem
        // colour would fill the gold rim as well.
        cairo_new_path(cr);
        cairo_arc(cr, 18, ky, 6.5, 0, 2 * kPi);
        cairo_pattern_t* gem = cairo_pattern_create_radial(16, ky - 2.5, 0.5, 18, ky, 6.5);
        addStop(gem, 0, hex(0xffd0ff));
        addStop(gem, 0.45, magenta);
        addStop(gem, 1, hex(0x5a1a6a));
        cairo_set_source(cr, gem);
        cairo_fill(cr);
        cairo_pattern_destroy(gem);
        sparkle(cr, 15.5, ky - 2.5, 2.5, { 1, 1, 1 }, 0.9);
    }
}

// The returned function holds its own copies of the gem, glyph and size, so it does not depend on
// the local table it was built from. Glyphs are drawn for a button of 100 around the origin and
// scaled: at size 80 an arrow of 24 becomes 19.2.
DrawArt roundButton(Gem gem, std::function<void(cairo_t*)> glyph, double size)
{
    return [gem, glyph, size](cairo_t* cr, const Language&) {
        // For size 100 the gem has radius 44 around y = 48.5, from 4.5 to 92.5. The lift of 1.5
        // leaves more room below, where the shadow falls.
        double r = size * 0.44;
        drawRoundGem(cr, size / 2, size / 2 - 1.5, r, gem);
        cairo_save(cr);
        cairo_translate(cr, size / 2, size / 2 - 1.5);
        cairo_scale(cr, size / 100, size / 100);
        drawGlyph(cr, glyph, 2.6);
        cairo_restore(cr);
    };
}

// A star cut like a gem: ten triangular facets, lit from the top left.
void facetedStar(cairo_t* cr, double cx, double cy, double outer, double inner, Rgb light, Rgb dark, Rgb rim)
{
    for (int i = 0; i < 10; ++i) {
        double a0 = -kPi / 2 + i * kPi / 5, a1 = -kPi / 2 + (i + 1) * kPi / 5;
        // Points and notches alternate, so each facet spans half an arm: even ones go from a point
        // to a notch, odd ones from a notch to a point.
        double r0 = i % 2 == 0 ? outer : inner, r1 = i % 2 == 0 ? inner : outer;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r0 * std::cos(a0), cy + r0 * std::sin(a0));
        cairo_line_to(cr, cx + r1 * std::cos(a1), cy + r1 * std::sin(a1));
        cairo_close_path(cr);
        double mid = (a0 + a1) / 2;
        // Facets facing the light (upper left) are bright, the far ones deep.
        double lit = 0.5 + 0.5 * std::cos(mid - (-kPi * 0.75));
        // The share of light stays between 0 and 1. The extra 0.15 for odd facets separates the
        // two halves of an arm: on the top arm the left half gets about 0.95 and the right about
        // 0.62.
        Rgb c = mix(dark, light, lit * 0.85 + (i % 2) * 0.15);
        setColour(cr, c);
        cairo_fill(cr);
    }
    starPath(cr, cx, cy, outer, inner, 5);
    setColour(cr, rim);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawStarSocket(cairo_t* cr, const Language&)
{
    softShadow(cr, 3, 0, 2, 0.5, [](cairo_t* c) {
        starPath(c, 45, 45, 41, 18.5, 5);
        cairo_fill(c);
    });
    starPath(cr, 45, 45, 41, 18.5, 5);
    fillVertical(cr, 4, palette::goldMid, 86, palette::goldShadow);
    cairo_new_path(cr);
    // The dark star is smaller than the gold one, 36 against 41, which leaves a gold border; its
    // centre is half a point lower. The gold outline has the same centre and radii as
    // drawAwardStar, so the two pictures line up when laid over each other.
    facetedStar(cr, 45, 45.5, 36, 15.5, hex(0x5a4a78), hex(0x1c1036), hex(0x120a24));
}

void drawAwardStar(cairo_t* cr, const Language&)
{
    // The glow fades to nothing at radius 44, so the paint over the whole tile shows no edge at
    // its sides. The star covers its bright middle.
    cairo_pattern_t* glow = cairo_pattern_create_radial(45, 45, 10, 45, 45, 44);
    addStop(glow, 0, palette::goldHigh, 0.5);
    addStop(glow, 1, palette::goldHigh, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    softShadow(cr, 2.5, 0, 2, 0.45, [](cairo_t* c) {
        starPath(c, 45, 45, 41, 18.5, 5);
        cairo_fill(c);
    });
    facetedStar(cr, 45, 45, 41, 18.5, hex(0xfff4c0), hex(0xd08a1c), hex(0x7a4f1c));
    sparkle(cr, 33, 30, 6, { 1, 1, 1 }, 0.95);
    sparkle(cr, 62, 58, 3.5, { 1, 1, 1 }, 0.7);
}

} // namespace

// Appends the pieces to the catalogue, each with file name, group, size in points and a drawing
// function. The functions are handed over to `piece`, not called here, and paint in a space that
// starts at the tile's top left.
void addResultArt(Catalogue& out)
{
    const char* g = "screens";
    out.push_back(
        piece("tip_left.png", g, 147, 180, [](cairo_t* cr, const Language&) { drawBannerEnd(cr); }));
    out.push_back(piece("tip_right.png", g, 147, 180, [](cairo_t* cr, const Language&) {
        // Translate, then flip: x becomes 147 - x, so the rod at 9 to 27 lands at 120 to 138 and
        // the cut edge of the cloth at 0, ready to meet the middle strip.
        cairo_translate(cr, 147, 0);
        cairo_scale(cr, -1, 1);
        drawBannerEnd(cr);
    }));
    out.push_back(
        piece("tips_mid.png", g, 3, 180, [](cairo_t* cr, const Language&) { drawBannerBody(cr, 0, 3); }));
    struct Round {
        const char* name;
        Gem gem;
        std::function<void(cairo_t*)> glyph;
        double size;
    };
    // Glyph offsets and sizes are in the 100-unit space of roundButton, also for the buttons of
    // 80. The play sign is moved 4 to the right and the podium 2 down to sit better in the circle.
    const Round rounds[] = {
        { "btn_resume.png", Gem::Primary, [](cairo_t* c) { iconPlay(c, 4, 0, 22); }, 100 },
        { "btn_replay.png", Gem::Neutral, [](cairo_t* c) { iconReplay(c, 0, 0, 28); }, 100 },
        { "btn_level.png", Gem::Secondary, [](cairo_t* c) { iconLevels(c, 0, 0, 22); }, 100 },
        { "btn_next.png", Gem::Primary, [](cairo_t* c) { iconNext(c, 0, 0, 22); }, 100 },
        { "upgrade_btn.png", Gem::Primary, [](cairo_t* c) { iconUpArrow(c, 0, 0, 24); }, 80 },
        { "rank_btn.png", Gem::Alert, [](cairo_t* c) { iconTrophy(c, 0, 2, 25); }, 80 },
    };
    for (const Round& r : rounds)
        out.push_back(piece(r.name, g, r.size, r.size, roundButton(r.gem, r.glyph, r.size)));
    out.push_back(piece("task_complete.png", g, 36, 36, [](cairo_t* cr, const Language&) {
        drawRoundGem(cr, 18, 17, 15, Gem::Primary);
        drawGlyph(
            cr,
            [](cairo_t* c) {
                // Tile coordinates, not centred on the origin as for the round buttons. All six
                // edges run at 45 degrees, which keeps both arms of the tick equally thick.
                cairo_move_to(c, 10, 17.5);
                cairo_line_to(c, 13.5, 14);
                cairo_line_to(c, 16.5, 17);
                cairo_line_to(c, 23.5, 10);
                cairo_line_to(c, 27, 13.5);
                cairo_line_to(c, 16.5, 24);
                cairo_close_path(c);
            },
            1.2);
    }));
    out.push_back(piece("task_fail.png", g, 36, 36, [](cairo_t* cr, const Language&) {
        drawRoundGem(cr, 18, 17, 15, Gem::Alert);
        drawGlyph(
            cr,
            [](cairo_t* c) {
                cairo_save(c);
                cairo_translate(c, 18, 17);
                cairo_rotate(c, kPi / 4);
                iconPlus(c, 0, 0, 8);
                // Cairo stores path points already transformed, so undoing the rotation leaves the
                // cross in place for drawGlyph to outline and fill.
                cairo_restore(c);
            },
            1.2);
    }));
    out.push_back(piece("gray_star.png", g, 90, 86, drawStarSocket));
    out.push_back(piece("award_star.png", g, 90, 86, drawAwardStar));
}

} // namespace uiart
