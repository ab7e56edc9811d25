/*
 * Builds Cairo vector shapes for the prop glyphs and for the marks that tell ball colours apart.
 * Shapes are written in fractions of half the glyph size, or of the mark radius, and scaled as the
 * path is laid down, so one set of numbers serves different sizes. drawPropGlyph picks a shape by
 * prop and hands simple ones to outlinedGlyph as a path callback, while layered ones have helpers
 * here. drawColourMark paints what markPath lays down, and markPath takes its straight-edged
 * shapes from markPolygon. Offsets assume y grows downwards, so negative y is up.
 */
#include "Glyphs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {
namespace {

// A polygon corner in unit coordinates; the caller multiplies by its scale and adds the centre.
struct Pt {
    double x, y;
};

// Returns a reference to a polygon built on first use and kept for the program's life, so callers
// need not copy it. Colour 0 must be handled beforehand, as markPath does: here it would fall to
// the default and give the star.
const std::vector<Pt>& markPolygon(int colour)
{
    static const std::vector<Pt> triangle = [] {
        std::vector<Pt> v;
        for (int i = 0; i < 3; ++i) {
            double a = -M_PI / 2 + i * 2 * M_PI / 3;
            // The 0.12 shift balances the triangle by eye line: the apex lands at -1.12 + 0.12 =
            // -1.0 and the base at 0.56 + 0.12 = 0.68, instead of the base sitting much nearer the
            // centre than the apex.
            v.push_back({ 1.12 * std::cos(a), 1.12 * std::sin(a) + 0.12 });
        }
        return v;
    }();
    static const std::vector<Pt> square
        = { { -0.74, -0.74 }, { 0.74, -0.74 }, { 0.74, 0.74 }, { -0.74, 0.74 } };
    // A plus, not a diamond: a square turned by the path would read as a diamond.
    static const std::vector<Pt> plus = [] {
        constexpr double t = 0.36, e = 1.0;
        return std::vector<Pt> { { -t, -e }, { t, -e }, { t, -t }, { e, -t }, { e, t }, { t, t }, { t, e },
            { -t, e }, { -t, t }, { -e, t }, { -e, -t }, { -t, -t } };
    }();
    static const std::vector<Pt> star = [] {
        std::vector<Pt> v;
        for (int i = 0; i < 10; ++i) {
            double a = -M_PI / 2 + i * M_PI / 5;
            // Even steps are tips and odd steps are notches, 36 degrees apart, starting with a tip
            // straight up.
            double r = (i % 2 == 0) ? 1.12 : 0.47;
            v.push_back({ r * std::cos(a), r * std::sin(a) + 0.05 });
        }
        return v;
    }();
    switch (colour) {
    case 1:
        return triangle;
    case 2:
        return square;
    case 3:
        return plus;
    default:
        return star;
    }
}

constexpr double kCircleRadius = 0.86;
constexpr double kRingHole = 0.42;

void polygonPath(cairo_t* cr, const std::vector<Pt>& poly, double cx, double cy, double s)
{
    // Drops the current point, so the first cairo_line_to starts the polygon instead of drawing a
    // line from whatever was added before it.
    cairo_new_sub_path(cr);
    for (const Pt& p : poly) {
        cairo_line_to(cr, cx + p.x * s, cy + p.y * s);
    }
    cairo_close_path(cr);
}

// Strokes both edges in plum first, at twice the outline width, then lays the coloured sectors on
// top. They hide the half of each stroke that falls inside the band, leaving `outline` visible on
// either side.
void colorfulRing(cairo_t* cr, double cx, double cy, double s, double outline)
{
    double outer = 0.92 * s, inner = 0.42 * s;
    cairo_save(cr);
    cairo_arc(cr, cx, cy, outer, 0, 2 * M_PI);
    // Without this a stroked line would join the outer circle's end to the inner circle's start.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, inner, 0, 2 * M_PI);
    cairo_set_line_width(cr, outline * 2);
    setColour(cr, palette::plum);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // Five sectors of 72 degrees, clockwise from the top: the first runs from -90 to -18
        // degrees. The inner arc goes back from a1 to a0 so the outline closes as a band.
        double a0 = -M_PI / 2 + i * 2 * M_PI / 5, a1 = a0 + 2 * M_PI / 5;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, outer, a0, a1);
        cairo_arc_negative(cr, cx, cy, inner, a1, a0);
        cairo_close_path(cr);
        setColour(cr, lighten(kBallColours[i], 0.15));
        cairo_fill(cr);
    }
    // A glassy sheen over the upper half.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, outer - 0.5, M_PI, 2 * M_PI);
    cairo_arc_negative(cr, cx, cy, inner + 0.5, 2 * M_PI, M_PI);
    cairo_close_path(cr);
    setColour(cr, palette::white, 0.28);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Paints back to front: fuse, body with its neck, shading, then spark. The fuse starts inside the
// neck, so the body covers its lower end.
void bombGlyph(cairo_t* cr, double cx, double cy, double s, double outline)
{
    auto fuse = [&](cairo_t* c) {
        cairo_move_to(c, cx + 0.32 * s, cy - 0.42 * s);
        cairo_curve_to(
            c, cx + 0.45 * s, cy - 0.75 * s, cx + 0.62 * s, cy - 0.72 * s, cx + 0.7 * s, cy - 0.88 * s);
    };
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    fuse(cr);
    // The extra width leaves `outline` of plum on each side once the narrower gold stroke is
    // painted over it.
    cairo_set_line_width(cr, 0.16 * s + outline * 2);
    setColour(cr, palette::plum);
    cairo_stroke(cr);
    fuse(cr);
    cairo_set_line_width(cr, 0.16 * s);
    setColour(cr, palette::goldHigh);
    cairo_stroke(cr);
    cairo_restore(cr);
    outlinedGlyph(
        cr,
        [&](cairo_t* c) {
            cairo_arc(c, cx - 0.1 * s, cy + 0.2 * s, 0.66 * s, 0, 2 * M_PI);
            // Points are transformed as they are added, so the restore undoes the tilt for later
            // drawing but the neck stays tilted in the path.
            cairo_save(c);
            cairo_translate(c, cx + 0.26 * s, cy - 0.34 * s);
            cairo_rotate(c, M_PI / 4);
            cairo_rectangle(c, -0.2 * s, -0.16 * s, 0.4 * s, 0.3 * s);
            cairo_restore(c);
        },
        outline);
    // Shade the lower-right of the body so the sphere reads.
    cairo_save(cr);
    cairo_arc(cr, cx - 0.1 * s, cy + 0.2 * s, 0.66 * s, 0, 2 * M_PI);
    // Keeps the shading within the body. A clip can only shrink, so the surrounding save and
    // restore are what lift it again for the spark.
    cairo_clip(cr);
    cairo_arc(cr, cx - 0.32 * s, cy - 0.02 * s, 0.62 * s, 0, 2 * M_PI);
    cairo_rectangle(cr, cx - 2 * s, cy - 2 * s, 4 * s, 4 * s);
    // With even-odd, the area inside both rectangle and circle is left out, so only what lies
    // outside the circle is painted. Since that circle sits up and left of the body, a crescent
    // remains at the lower right, about 0.35 * s at its thickest.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, palette::goldMid, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    starPath(cr, cx + 0.72 * s, cy - 0.9 * s, 0.34 * s, 0.13 * s, 6, 0.2);
    setColour(cr, hex(0xffb43a));
    cairo_fill(cr);
    starPath(cr, cx + 0.72 * s, cy - 0.9 * s, 0.18 * s, 0.07 * s, 6, 0.0);
    setColour(cr, palette::white);
    cairo_fill(cr);
}

void fireGlyph(cairo_t* cr, double cx, double cy, double s, double outline)
{
    // Adds one closed flame, scaled by k about the centre and then moved down by dy * s. P maps
    // the unit points, and the last curve ends where the first began.
    auto flame = [&](cairo_t* c, double k, double dy) {
        auto P = [&](double x, double y) { return std::pair { cx + x * s * k, cy + dy * s + y * s * k }; };
        auto [x0, y0] = P(0, 0.95);
        cairo_move_to(c, x0, y0);
        auto curve = [&](double a, double b, double d, double e, double f, double g) {
            auto [p1x, p1y] = P(a, b);
            auto [p2x, p2y] = P(d, e);
            auto [p3x, p3y] = P(f, g);
            cairo_curve_to(c, p1x, p1y, p2x, p2y, p3x, p3y);
        };
        curve(-0.72, 0.95, -0.82, 0.25, -0.46, -0.2);
        curve(-0.42, 0.05, -0.3, 0.15, -0.18, 0.18);
        curve(-0.32, -0.32, -0.05, -0.72, 0.18, -1.0);
        curve(0.32, -0.58, 0.82, -0.3, 0.72, 0.3);
        curve(0.66, 0.76, 0.36, 0.95, 0, 0.95);
        cairo_close_path(c);
    };
    outlinedGlyph(
        cr, [&](cairo_t* c) { flame(c, 1.0, 0); }, outline);
    cairo_new_path(cr);
    // The half-size flame has its base at 0.42 + 0.5 * 0.95 = 0.895, just above the outer base at
    // 0.95, so it sits low inside the outer one.
    flame(cr, 0.5, 0.42);
    setColour(cr, hex(0xffc04a));
    cairo_fill(cr);
}

} // namespace

Rgb propLight(Prop p)
{
    switch (p) {
    case Prop::Back:
        return hex(0x27c7a6);
    case Prop::Pause:
        return hex(0x7fdcff);
    case Prop::Magic:
        return hex(0xb774ff);
    case Prop::Lighting:
        return hex(0xffd23a);
    case Prop::Fog:
        return hex(0xa8b4d8);
    case Prop::Colorful:
        return hex(0xff7ad0);
    case Prop::Boom:
        return hex(0xff8a3a);
    case Prop::Arrow:
        return hex(0x3b8bea);
    case Prop::Fire:
        return hex(0xff5a2e);
    }
    // Reached only by a value that is no enumerator. Leaving out a default lets compilers warn
    // when a new prop has no case here.
    return palette::white;
}

// Follows the same cases as propLight, so a new prop needs an entry in both; the fallback here is
// black, not white.
Rgb propDark(Prop p)
{
    switch (p) {
    case Prop::Back:
        return hex(0x0e7a6a);
    case Prop::Pause:
        return hex(0x1f6fb0);
    case Prop::Magic:
        return hex(0x5a2a9e);
    case Prop::Lighting:
        return hex(0xb86a08);
    case Prop::Fog:
        return hex(0x4a4f7a);
    case Prop::Colorful:
        return hex(0x7a2aa0);
    case Prop::Boom:
        return hex(0x9a2a10);
    case Prop::Arrow:
        return hex(0x1c4b9a);
    case Prop::Fire:
        return hex(0x8e1f10);
    }
    return palette::black;
}

// Works in s, half the size, so offsets near 1 reach the glyph's edge. A value outside the enum
// draws nothing.
void drawPropGlyph(cairo_t* cr, Prop p, double cx, double cy, double size, double outline)
{
    double s = size / 2;
    switch (p) {
    case Prop::Back:
        outlinedGlyph(
            cr,
            [&](cairo_t* c) {
                // The triangles span -0.95 to 0.05 and -0.09 to 0.91, so the second tip overlaps
                // the first base.
                for (double off : { 0.0, 0.86 }) {
                    cairo_new_sub_path(c);
                    cairo_move_to(c, cx + (-0.95 + off) * s, cy);
                    cairo_line_to(c, cx + (0.05 + off) * s, cy - 0.72 * s);
                    cairo_line_to(c, cx + (0.05 + off) * s, cy + 0.72 * s);
                    cairo_close_path(c);
                }
            },
            outline);
        break;
    case Prop::Pause:
        outlinedGlyph(
            cr,
            [&](cairo_t* c) {
                roundedRect(c, cx - 0.68 * s, cy - 0.78 * s, 0.46 * s, 1.56 * s, 0.12 * s);
                roundedRect(c, cx + 0.22 * s, cy - 0.78 * s, 0.46 * s, 1.56 * s, 0.12 * s);
            },
            outline);
        break;
    case Prop::Magic:
        outlinedGlyph(
            cr, [&](cairo_t* c) { starPath(c, cx - 0.1 * s, cy + 0.12 * s, 0.86 * s, 0.38 * s, 5); },
            outline);
        sparkle(cr, cx + 0.66 * s, cy - 0.66 * s, 0.38 * s, palette::paleGold, 1.0);
        sparkle(cr, cx - 0.78 * s, cy - 0.72 * s, 0.24 * s, palette::paleGold, 0.9);
        break;
    case Prop::Lighting:
        outlinedGlyph(
            cr,
            [&](cairo_t* c) {
                const Pt bolt[] = { { 0.1, -1.0 }, { 0.66, -1.0 }, { 0.24, -0.2 }, { 0.62, -0.2 },
                    { -0.34, 1.0 }, { -0.06, 0.14 }, { -0.5, 0.14 } };
                for (const Pt& b : bolt) {
                    // The first call starts the shape only if there is no current point, so this
                    // callback relies on an empty path.
                    cairo_line_to(c, cx + b.x * s, cy + b.y * s);
                }
                cairo_close_path(c);
            },
            outline);
        break;
    case Prop::Fog:
        drawFogGlyph(cr, cx, cy, size, outline, palette::cream, palette::plum);
        break;
    case Prop::Colorful:
        colorfulRing(cr, cx, cy, s, outline);
        break;
    case Prop::Boom:
        bombGlyph(cr, cx, cy, s, outline);
        break;
    case Prop::Arrow:
        outlinedGlyph(
            cr,
            [&](cairo_t* c) {
                // The shaft ends at 0.15, below the head's top edge at 0.02, so the two overlap
                // without a gap. The arrow points down.
                roundedRect(c, cx - 0.24 * s, cy - 0.95 * s, 0.48 * s, 1.1 * s, 0.1 * s);
                cairo_new_sub_path(c);
                cairo_move_to(c, cx - 0.75 * s, cy + 0.02 * s);
                cairo_line_to(c, cx + 0.75 * s, cy + 0.02 * s);
                cairo_line_to(c, cx, cy + 0.98 * s);
                cairo_close_path(c);
            },
            outline);
        break;
    case Prop::Fire:
        fireGlyph(cr, cx, cy, s, outline);
        break;
    }
}

void drawFogGlyph(cairo_t* cr, double cx, double cy, double size, double outline, Rgb fill, Rgb line)
{
    double s = size / 2;
    outlinedGlyph(
        cr,
        [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_arc(c, cx - 0.46 * s, cy + 0.02 * s, 0.38 * s, 0, 2 * M_PI);
            cairo_new_sub_path(c);
            cairo_arc(c, cx + 0.02 * s, cy - 0.26 * s, 0.5 * s, 0, 2 * M_PI);
            cairo_new_sub_path(c);
            cairo_arc(c, cx + 0.48 * s, cy + 0.0 * s, 0.38 * s, 0, 2 * M_PI);
            // Flattens the cloud's underside: it spans -0.84 to 0.86, exactly the outer edges of
            // the left and right circles. The two bars after it are separate wisps below.
            roundedRect(c, cx - 0.84 * s, cy - 0.05 * s, 1.7 * s, 0.44 * s, 0.22 * s);
            roundedRect(c, cx - 0.7 * s, cy + 0.56 * s, 0.8 * s, 0.22 * s, 0.11 * s);
            roundedRect(c, cx - 0.1 * s, cy + 0.84 * s, 0.8 * s, 0.2 * s, 0.1 * s);
        },
        outline, fill, line);
}

// Only appends to the current path; painting, and clearing anything already there, is left to the
// caller. Colours other than 0 to 3 give the star.
void markPath(cairo_t* cr, int colour, double cx, double cy, double radius)
{
    if (colour == 0) {
        // A ring: nothing else on the balls has a hole, so it cannot pass for the square.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, kCircleRadius * radius, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        // Runs against the outer circle, so under the winding rule the two cancel (1 - 1 = 0) and
        // the hole stays open. In the same direction it would be filled.
        cairo_arc_negative(cr, cx, cy, kRingHole * radius, 2 * M_PI, 0);
        return;
    }
    polygonPath(cr, markPolygon(colour), cx, cy, radius);
}

void drawColourMark(cairo_t* cr, int colour, double cx, double cy, double radius)
{
    // Light on a dark rim reads on the darkest ball and on the lightest alike.
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The shadow is wider than the rim and 0.06 lower, so under a flat lower edge it shows 0.17 +
    // 0.06 - 0.13 = 0.10 of the radius, while above a flat top edge the rim hides it.
    markPath(cr, colour, cx, cy + 0.06 * radius, radius);
    setColour(cr, palette::black, 0.35);
    cairo_set_line_width(cr, 0.34 * radius);
    cairo_stroke(cr);
    // Laid down again because cairo_stroke cleared the path, this time without the shadow's
    // offset.
    markPath(cr, colour, cx, cy, radius);
    setColour(cr, hex(0x1a0c28));
    cairo_set_line_width(cr, 0.26 * radius);
    // Keeps the path for the fill, which then covers the stroke's inner half and leaves a rim of
    // 0.13 * radius outside the shape, and inside the ring's hole.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, cy - radius, 0, cy + radius);
    addStop(fill, 0, palette::white);
    addStop(fill, 1, hex(0xf2e6cc));
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    // Drops only this function's reference; the context holds its own while the pattern is its
    // source.
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
}

} // namespace artgen
