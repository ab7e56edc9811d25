// The main menu: the game's face, a gem cavern under the GLIMMORA title, and its
// buttons and switches.
#include "Catalogue.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace uiart {

namespace {

// Each colour's shape mark, as on the balls in play: red circle, yellow triangle, blue
// square, green diamond, purple star, so colour-blind players can tell them apart here too.
void shapeMark(cairo_t* cr, int colour, double cx, double cy, double s)
{
    // Only builds the path and paints nothing; marble strokes and fills it. Start with an empty
    // path, because cairo_arc in case 0 draws a line from any current point to the start of its
    // arc.
    switch (colour) {
    case 0:
        cairo_arc(cr, cx, cy, s * 0.82, 0, 2 * kPi);
        break;
    case 1:
        // The corners stand at -90, 30 and 150 degrees, and since y grows downwards the first one
        // points up. The 0.12 shift lowers the triangle so that it looks centred: with s = 10 the
        // tip is 10 above cy and the base 6.8 below it.
        for (int i = 0; i < 3; ++i) {
            double a = -kPi / 2 + i * 2 * kPi / 3;
            double x = cx + 1.12 * s * std::cos(a), y = cy + s * (1.12 * std::sin(a) + 0.12);
            i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        break;
    case 2:
        cairo_rectangle(cr, cx - 0.74 * s, cy - 0.74 * s, 1.48 * s, 1.48 * s);
        break;
    case 3:
        cairo_move_to(cr, cx, cy - 1.08 * s);
        cairo_line_to(cr, cx + 0.6 * s, cy);
        cairo_line_to(cr, cx, cy + 1.08 * s);
        cairo_line_to(cr, cx - 0.6 * s, cy);
        cairo_close_path(cr);
        break;
    // Colour 4 lands here, as would any number without a case of its own.
    default:
        starPath(cr, cx, cy + 0.05 * s, 1.12 * s, 0.47 * s, 5);
        break;
    }
}

// Paints one ball from back to front: body, swirl, highlight, then its mark. The colour picks both
// the tint and the shape, so it must be a valid index into kBallColours. The path must be empty on
// entry, or the first arc would be joined to the old point.
void marble(cairo_t* cr, double cx, double cy, double r, int colour)
{
    Rgb tint = artkit::kBallColours[colour];
    // The inner circle sits up and to the left, which makes the light seem to come from there. Its
    // far side is about 0.63 r from the centre, so it stays inside the outer circle and the
    // gradient covers the whole disc.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    addStop(body, 0, mix(tint, { 1, 1, 1 }, 0.55));
    addStop(body, 0.45, tint);
    addStop(body, 1, mix(tint, { 0, 0, 0 }, 0.6));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // An inner swirl and the window highlight.
    cairo_arc(cr, cx + r * 0.1, cy + r * 0.1, r * 0.55, 0.4, 2.6);
    setColour(cr, mix(tint, { 1, 1, 1 }, 0.35), 0.45);
    cairo_set_line_width(cr, r * 0.14);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.38, cy - r * 0.45);
    cairo_rotate(cr, -0.6);
    // A unit circle under this scale becomes a flat ellipse. Cairo keeps the path when the state
    // is restored, so the tilt and the squash stay in the shape while later strokes are measured
    // in plain units again.
    cairo_scale(cr, r * 0.32, r * 0.18);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
    shapeMark(cr, colour, cx + r * 0.05, cy + r * 0.08, r * 0.33);
    setColour(cr, mix(tint, { 0, 0, 0 }, 0.55), 0.9);
    cairo_set_line_width(cr, r * 0.09);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline goes first and the fill then covers its inner half, so only the outer half
    // shows. For r = 16.5 the line is about 1.5 wide and some 0.75 of it remains visible.
    cairo_stroke_preserve(cr);
    setColour(cr, mix(tint, { 1, 1, 1 }, 0.55));
    cairo_fill(cr);
}

// Rock walls closing the scene on both sides, lit at their rims by the crystals.
void rockWall(cairo_t* cr, double w, double h, bool left, unsigned seed)
{
    Random rnd = scatter(seed);
    cairo_save(cr);
    // The outline below is built for the left side only. The right wall uses the same code,
    // mirrored about the canvas's right edge, and differs through its seed.
    if (!left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, -5, -5);
    double x = 40;
    for (double y = 0; y <= h + 20; y += 38) {
        // Each step moves the rim by up to 22 from the last one, so the rock wanders instead of
        // jumping. The clamp keeps the wall from closing to nothing or passing x = 78, which is
        // inside the 80 wide gradient.
        x = std::clamp(x + rnd.between(-22, 22), 14.0, 78.0);
        cairo_line_to(cr, x, y);
    }
    // The left and bottom edges lie outside the canvas, so the teal stroke that follows the whole
    // outline is not seen along them. With h = 854 the last rim point is at y = 874, level with
    // this corner.
    cairo_line_to(cr, -5, h + 20);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 80, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.03, 0.02, 0.07, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.09, 0.05, 0.18, 1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, palette::teal, 0.25);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Turns a cluster upside down about y = 0, so that its base sits on the canvas's top edge and the
// crystals point down. The translation comes before the flip, which leaves x as it was given.
void hangingCrystals(cairo_t* cr, double x, double size, Rgb tint, unsigned seed)
{
    cairo_save(cr);
    cairo_translate(cr, x, 0);
    cairo_scale(cr, 1, -1);
    drawCrystalCluster(cr, 0, 0, size, tint, seed);
    cairo_restore(cr);
}

// Draws the gem, then the title letter by letter. (cx, cy) is the middle of the title at the top
// of its arch; the gem's own centre is 66 above it.
void drawLogo(cairo_t* cr, double cx, double cy)
{
    // The emblem: a great cut gem above the title.
    double g = 26, gy = cy - 66;
    evenGlow(cr, cx, gy, 90, palette::teal, 0.45);
    // The gem's outline in units of g, from the left girdle over the crown to the right girdle,
    // with the culet last. For g = 26 it is 52 wide and reaches from 20.8 above gy to 26 below it.
    const double pts[][2] = { { -1, -0.35 }, { -0.55, -0.8 }, { 0.55, -0.8 }, { 1, -0.35 }, { 0, 1 } };
    const Rgb facets[] = { hex(0x9ff6ff), hex(0x3fd8e6), hex(0x1a8fb0), hex(0x6fe8f2), hex(0x0e5a7a) };
    // Crown facets and pavilion facets meeting at the culet.
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, cx + pts[i][0] * g, gy + pts[i][1] * g);
        cairo_line_to(cr, cx + pts[i + 1 < 4 ? i + 1 : 3][0] * g, gy + pts[i + 1 < 4 ? i + 1 : 3][1] * g);
        cairo_line_to(cr, cx, gy + g);
        cairo_close_path(cr);
        setColour(cr, facets[i]);
        cairo_fill(cr);
    }
    // The light crown is painted after the facets because their triangles reach up to its top
    // edge. It covers that part and leaves the pavilion below visible.
    cairo_move_to(cr, cx - g, gy - 0.35 * g);
    cairo_line_to(cr, cx - 0.55 * g, gy - 0.8 * g);
    cairo_line_to(cr, cx + 0.55 * g, gy - 0.8 * g);
    cairo_line_to(cr, cx + g, gy - 0.35 * g);
    cairo_close_path(cr);
    setColour(cr, hex(0xc8fbff));
    cairo_fill(cr);
    // The outline comes last so that its stroke hides the uneven outer edges of the separately
    // filled facets.
    cairo_move_to(cr, cx - g, gy - 0.35 * g);
    cairo_line_to(cr, cx - 0.55 * g, gy - 0.8 * g);
    cairo_line_to(cr, cx + 0.55 * g, gy - 0.8 * g);
    cairo_line_to(cr, cx + g, gy - 0.35 * g);
    cairo_line_to(cr, cx, gy + g);
    cairo_close_path(cr);
    setColour(cr, palette::plum);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    sparkle(cr, cx - 10, gy - 16, 9, { 1, 1, 1 }, 1.0);
    sparkle(cr, cx + 34, gy - 24, 6, palette::magenta, 0.9);
    sparkle(cr, cx - 40, gy + 4, 5, palette::teal, 0.9);

    // The title as a logo, not a line of type: its letters stand on a gentle arch, each
    // turned to it, the outer ones a little smaller, and its O is one of the game's
    // marbles.
    WordStyle s;
    s.outlineWidth = 4.5;
    s.glow = 0.75;
    s.glowColour = hex(0xd45ad8);
    const std::string title = "GLIMMORA";
    const double size = 80, arch = 700, spacing = 1;
    double wx = 0, wy = 0, ww = 0, wh = 0;
    // The box of the whole word supplies one vertical offset and height for the letters. Measuring
    // each letter's height by itself would centre them one by one and lose the common baseline.
    inkBox(title, Script::Latin, size, wx, wy, ww, wh);
    std::vector<double> inkX, inkW;
    double total = 0;
    // Goes byte by byte, which works because the title is plain ASCII. The ink widths are kept,
    // not the font's advances, so the gaps between neighbours depend on spacing alone.
    for (char c : title) {
        double x = 0, y = 0, w = 0, h = 0;
        inkBox(std::string(1, c), Script::Latin, size, x, y, w, h);
        inkX.push_back(x);
        inkW.push_back(w);
        total += w + spacing;
    }
    // Eight letters have seven gaps, so the one added after the last letter is taken off again.
    // Otherwise the word would sit half a gap left of cx.
    total -= spacing;
    double along = -total / 2;
    for (size_t i = 0; i < title.size(); ++i) {
        const double mid = along + inkW[i] / 2;
        // The distance along the arch divided by its radius is the angle in radians. A letter
        // whose middle is 140 from the centre gets 0.2: it moves about 139 sideways and 14 down,
        // and is turned by the same 0.2. The font size stays the same along the arch.
        const double angle = mid / arch;
        cairo_save(cr);
        cairo_translate(cr, cx + arch * std::sin(angle), cy + arch * (1 - std::cos(angle)));
        cairo_rotate(cr, angle);
        // The marble is as tall as the word's ink but keeps the place measured for the letter O.
        // If the title's text changes, this test decides which letters become balls.
        if (title[i] == 'O') {
            marble(cr, 0, 0, wh * 0.5, 2);
        } else {
            // Moves the middle of the letter's ink onto the origin, so that the rotation turns the
            // letter about its own centre and not about its left edge.
            drawWordAt(cr, std::string(1, title[i]), Script::Latin, size, -inkX[i] - inkW[i] / 2, -wy - wh / 2, s);
        }
        cairo_restore(cr);
        along += inkW[i] + spacing;
    }
    sparkle(cr, cx + 168, cy - 26, 8, { 1, 1, 1 }, 0.95);
    sparkle(cr, cx - 150, cy + 30, 5, palette::cream, 0.8);
}

// Paints the scene from back to front in canvas coordinates, with y growing downwards. The order
// matters: later layers cover or tint the earlier ones, and the logo goes on last so that no light
// pool washes over it.
void drawMenuBackground(cairo_t* cr, const Language&)
{
    using namespace palette;
    const double w = 480, h = 854;
    drawCavernBackdrop(cr, w, h, 7, 1.0);
    // The cavern deepens towards a glowing hollow behind the title and the play button.
    cairo_pattern_t* hollow = cairo_pattern_create_radial(240, 330, 20, 240, 330, 330);
    addStop(hollow, 0, hex(0x6a3ab0), 0.55);
    addStop(hollow, 0.5, hex(0x3a2070), 0.3);
    addStop(hollow, 1, hex(0x140c2a), 0);
    cairo_set_source(cr, hollow);
    cairo_paint(cr);
    cairo_pattern_destroy(hollow);
    // Light shafts falling from cracks in the roof.
    for (int i = 0; i < 3; ++i) {
        // Each shaft widens from 16 at the roof to 70 at y = 620. The term with i changes the
        // lean: the middle of the first goes from 150 to 175, that of the last from 340 to 305.
        double x = 150 + i * 95;
        cairo_move_to(cr, x - 8, 0);
        cairo_line_to(cr, x + 8, 0);
        cairo_line_to(cr, x + 60 - i * 30, 620);
        cairo_line_to(cr, x - 10 - i * 30, 620);
        cairo_close_path(cr);
        cairo_pattern_t* beam = cairo_pattern_create_linear(0, 0, 0, 620);
        addStop(beam, 0, hex(0xbfa8ff), 0.16);
        // The light reaches zero exactly where the shape ends, so the shaft has no visible lower
        // edge.
        addStop(beam, 1, hex(0xbfa8ff), 0);
        cairo_set_source(cr, beam);
        cairo_fill(cr);
        cairo_pattern_destroy(beam);
    }
    // Roof crystals hanging down, clear of the shop button in the top-right corner.
    hangingCrystals(cr, 40, 70, magenta, 11);
    hangingCrystals(cr, 120, 44, teal, 12);
    hangingCrystals(cr, 300, 38, magenta, 13);
    // The walls come after the roof crystals and cover those parts that reach behind the rock.
    rockWall(cr, w, h, true, 3);
    rockWall(cr, w, h, false, 4);
    // A marble run carved in the rock between the play button and the switches.
    auto trackY = [](double x) { return 575 + 38 * std::sin((x - 20) / 480 * 2 * kPi * 0.9); };
    // The run starts and ends 10 outside the canvas, so its round ends are out of view. It is made
    // of short straight pieces, 5 apart in x, which pass for a curve.
    cairo_move_to(cr, -10, trackY(-10));
    for (double x = -10; x <= 490; x += 5)
        cairo_line_to(cr, x, trackY(x));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_set_line_width(cr, 46);
    // One path is stroked four times, from wide to narrow, and each stroke leaves a rim of the one
    // before: 1 of dark gold and 2.5 of lighter gold on each side of the 34 wide groove. The last
    // stroke does not preserve the path, so the marbles begin with an empty one.
    cairo_stroke_preserve(cr);
    setColour(cr, goldShadow);
    cairo_set_line_width(cr, 41);
    cairo_stroke_preserve(cr);
    setColour(cr, goldMid);
    cairo_set_line_width(cr, 39);
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0x120a24));
    cairo_set_line_width(cr, 34);
    cairo_stroke(cr);
    // The balls run from x = 30 to 405. They are 33 across and 37.5 apart, so they do not touch,
    // and they leave 0.5 of the groove free on each side.
    for (int i = 0; i < 11; ++i) {
        double x = 30 + i * 37.5;
        // One colour index for each turn of the loop; change the count and this table together.
        static const int order[11] = { 0, 0, 2, 1, 1, 1, 3, 4, 4, 2, 3 };
        marble(cr, x, trackY(x), 16.5, order[i]);
    }
    // Crystal clusters on the floor and ledges.
    drawCrystalCluster(cr, 55, 780, 120, teal, 21, 0.15);
    drawCrystalCluster(cr, 455, 455, 80, magenta, 22, -0.3);
    drawCrystalCluster(cr, 25, 430, 60, magenta, 23, 0.4);
    drawCrystalCluster(cr, 200, 855, 40, teal, 24, 0.0);
    // The floor, darkening towards the bottom.
    cairo_rectangle(cr, 0, 660, w, h - 660);
    cairo_pattern_t* floor = cairo_pattern_create_linear(0, 660, 0, h);
    // Starts fully transparent, so no seam shows where the floor begins.
    addStop(floor, 0, hex(0x1c1036), 0);
    addStop(floor, 1, hex(0x1c1036), 0.5);
    cairo_set_source(cr, floor);
    cairo_fill(cr);
    cairo_pattern_destroy(floor);
    // The brightest light of the cavern falls where the player should look first: a warm
    // pool behind the play button (240, 490), and only a faint one at the corner where
    // the loading word stands.
    cairo_pattern_t* spot = cairo_pattern_create_radial(240, 364, 10, 240, 364, 190);
    // The button's 490 is measured from the bottom, while this canvas counts from the top: 854 -
    // 490 = 364. If the button moves, this centre has to follow. The light fades to nothing at
    // 190, the radius of the arc that is filled.
    addStop(spot, 0, hex(0xffe9c8), 0.55);
    addStop(spot, 0.4, hex(0xf0b8f0), 0.28);
    addStop(spot, 1, hex(0xd45ad8), 0);
    cairo_set_source(cr, spot);
    cairo_arc(cr, 240, 364, 190, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(spot);
    cairo_save(cr);
    cairo_translate(cr, 420, 808);
    // Stretches the round pool into an ellipse about 180 by 95 in half-widths. Gradient and arc
    // are both made under this scale, so the fade still ends at the rim.
    cairo_scale(cr, 1.9, 1.0);
    cairo_pattern_t* pool = cairo_pattern_create_radial(0, 0, 0, 0, 0, 95);
    addStop(pool, 0, hex(0xf0c8f0), 0.3);
    addStop(pool, 1, hex(0xd45ad8), 0);
    cairo_set_source(cr, pool);
    cairo_arc(cr, 0, 0, 95, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(pool);
    cairo_restore(cr);
    sparkle(cr, 300, 770, 5, cream, 0.8);
    sparkle(cr, 470, 760, 4, teal, 0.8);
    drawLogo(cr, 240, 230);
}

// Returns a drawing function that holds its own copies of the flag and the glyph. They must be
// captured by value, because the function is called after this one has returned.
DrawArt switchFace(bool on, std::function<void(cairo_t*)> glyph)
{
    return [on, glyph](cairo_t* cr, const Language&) {
        drawRoundGem(cr, 40, 38.5, 35, on ? Gem::Neutral : Gem::Muted);
        cairo_save(cr);
        cairo_translate(cr, 40, 38.5);
        drawGlyph(cr, glyph, 2.2, on ? palette::cream : hex(0xb8aed0));
        // The bar is drawn after the glyph, in the same centred frame, and the rotation comes only
        // now so that the glyph stays upright. With y downwards, the negative angle makes the bar
        // rise to the right.
        if (!on) {
            // Crossed out with a ruby bar.
            cairo_rotate(cr, -kPi / 4);
            drawGlyph(
                cr, [](cairo_t* c) { roundedRect(c, -25, -3.5, 50, 7, 3.5); }, 1.8, hex(0xff6a80));
        }
        cairo_restore(cr);
    };
}

// Builds a path round the origin for drawGlyph to paint. The heads are circles stretched by 1.25;
// restoring the state afterwards keeps that stretch out of the later outline.
void musicNote(cairo_t* cr)
{
    // Two beamed quavers.
    cairo_save(cr);
    cairo_translate(cr, -13, 12);
    cairo_scale(cr, 1.25, 1);
    cairo_arc(cr, 0, 0, 7, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 11, 7);
    cairo_scale(cr, 1.25, 1);
    // Without a new sub-path, a line would run from the first head to this one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 7, 0, 2 * kPi);
    cairo_restore(cr);
    // Both stems and the beam are one closed shape. It runs the same way round as the heads, so
    // under cairo's default winding rule the overlaps stay solid.
    cairo_move_to(cr, -7, 12);
    cairo_line_to(cr, -7, -15);
    cairo_line_to(cr, 18, -20);
    cairo_line_to(cr, 18, 7);
    cairo_line_to(cr, 14, 7);
    cairo_line_to(cr, 14, -11);
    cairo_line_to(cr, -3, -7.5);
    cairo_line_to(cr, -3, 12);
    cairo_close_path(cr);
}

void speaker(cairo_t* cr, bool waves)
{
    cairo_move_to(cr, -20, -7);
    cairo_line_to(cr, -11, -7);
    cairo_line_to(cr, 1, -17);
    cairo_line_to(cr, 1, 17);
    cairo_line_to(cr, -11, 7);
    cairo_line_to(cr, -20, 7);
    cairo_close_path(cr);
    if (!waves)
        return;
    // Each wave is a closed band, out along one arc and back along another, since the glyph is
    // painted as a filled shape. The bands cover radii 6.8 to 11.2 and 14.8 to 19.2.
    for (int i = 0; i < 2; ++i) {
        double r = 9 + i * 8, t = 2.2;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 1, 0, r + t, -0.8, 0.8);
        cairo_arc_negative(cr, 1, 0, r - t, 0.8, -0.8);
        cairo_close_path(cr);
    }
}

void aimDots(cairo_t* cr)
{
    // The aim guide: a dotted line running up to a ball it lands on.
    const double dots[][3] = { { -17, 17, 3.2 }, { -10, 10, 3.6 }, { -3, 3, 4.0 } };
    for (const auto& d : dots) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, d[0], d[1], d[2], 0, 2 * kPi);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, 10, -10, 11, 0, 2 * kPi);
    // The inner circle runs against the outer one, so the winding rule leaves the middle open and
    // the ball reads as a ring.
    cairo_arc_negative(cr, 10, -10, 6.5, 2 * kPi, 0);
    cairo_close_path(cr);
}

// Only the handle and the bag are part of this path. The coin has its own colours, so addMenuArt
// paints it afterwards.
void shopBag(cairo_t* cr)
{
    // Handle, then the bag, then the coin on its front.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -10, 9, kPi, 2 * kPi);
    cairo_arc_negative(cr, 0, -10, 5, 2 * kPi, kPi);
    cairo_close_path(cr);
    cairo_move_to(cr, -17, -8);
    cairo_line_to(cr, 17, -8);
    cairo_line_to(cr, 21, 20);
    cairo_curve_to(cr, 21, 23, 19, 24, 16, 24);
    cairo_line_to(cr, -16, 24);
    cairo_curve_to(cr, -19, 24, -21, 23, -21, 20);
    cairo_close_path(cr);
}

} // namespace

// Appends the menu's pieces to the catalogue, each with a file name, group, size in points and
// drawing function. The screen layouts refer to the images by these names, so a rename has to be
// made there too.
void addMenuArt(Catalogue& out)
{
    // Saved as a JPEG, like every .jpg name: the loading screen shows it first.
    out.push_back(piece("menu_bg.jpg", "menu", 480, 854, drawMenuBackground));
    struct Face {
        const char* name;
        bool on;
        std::function<void(cairo_t*)> glyph;
    };
    // The switches come in pairs, on and off. The two faces of a pair share their glyph, except
    // that the silent speaker loses its waves.
    const Face faces[] = {
        { "music_enable.png", true, musicNote },
        { "music_disable.png", false, musicNote },
        { "sound_enable.png", true, [](cairo_t* c) { speaker(c, true); } },
        { "sound_disable.png", false, [](cairo_t* c) { speaker(c, false); } },
        { "aim_enable.png", true, aimDots },
        { "aim_disable.png", false, aimDots },
    };
    for (const Face& f : faces)
        out.push_back(piece(f.name, "menu", 80, 80, switchFace(f.on, f.glyph)));
    out.push_back(piece("shop_btn.png", "menu", 80, 80, [](cairo_t* cr, const Language&) {
        drawRoundGem(cr, 40, 38.5, 35, Gem::Gold);
        cairo_save(cr);
        cairo_translate(cr, 40, 38.5);
        drawGlyph(cr, shopBag, 2.4, hex(0xb86ad8));
        // Drawn after the bag, in the same centred frame, so that it lies on the bag's front.
        drawCoin(cr, 0, 9, 9);
        cairo_restore(cr);
    }));
    out.push_back(piece("level_back.png", "menu", 60, 60, [](cairo_t* cr, const Language&) {
        drawRoundGem(cr, 30, 29, 26, Gem::Secondary);
        // Unlike the other buttons, this one does not move the origin, so the arrow is given
        // canvas coordinates. It sits 1 to the left of the gem's centre.
        drawGlyph(
            cr, [](cairo_t* c) { iconBackArrow(c, 29, 29, 14); }, 2.0);
    }));
}

} // namespace uiart
