// Path pieces (start star, eddy), the jewels won by combos, and the award coin.
#include "Catalogue.h"
#include "Glyphs.h"
#include "Kit.h"

#include "tools/art/kit/Coin.h"

#include <cmath>
#include <vector>

namespace artgen {
namespace {

void drawBeginStar(cairo_t* cr, double size)
{
    // Symmetric under quarter turns: the back run does not turn the stars.
    double c = size / 2;
    radialGlow(cr, c, c, c - 0.5, palette::paleGold, 0.6);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    // The calls nearest the drawing act first: the centre moves to the origin, turns an eighth and
    // moves back, so the teal sparkle turns in place.
    cairo_rotate(cr, M_PI / 4);
    cairo_translate(cr, -c, -c);
    sparkle(cr, c, c, c * 0.55, palette::teal, 0.8);
    cairo_restore(cr);
    sparkle(cr, c, c, c - 1, palette::paleGold, 1.0);
    radialGlow(cr, c, c, 4, palette::white, 1.0);
}

void drawEddy(cairo_t* cr, double size)
{
    double c = size / 2, r = size / 2 - 1;
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, r);
    addStop(p, 0, palette::black, 1);
    addStop(p, 0.35, hex(0x0a0618), 0.95);
    addStop(p, 0.8, palette::rockLight, 0.7);
    addStop(p, 1, palette::rockLight, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Spiral arms drawn into the hole; the game spins the whole picture.
    for (int arm = 0; arm < 6; ++arm) {
        Rgb tone = arm % 2 ? palette::magenta : palette::teal;
        double base = arm * M_PI / 3;
        blurred(cr, 0.8, [&](cairo_t* k) {
            for (int i = 0; i <= 40; ++i) {
                double t = i / 40.0;
                // From t = 0 to 1 the dots move from 0.95 r in to 0.15 r while turning 2.4
                // radians, about 137 degrees; blurred together they form one tapering stroke.
                double rad = r * (0.95 - 0.8 * t);
                double a = base + t * 2.4;
                double x = c + rad * std::cos(a), y = c + rad * std::sin(a);
                // The dot radius is 0.6 at both ends and 2.25 halfway, where the sine is 1 and the
                // last factor 0.75.
                cairo_arc(k, x, y, 0.6 + 2.2 * std::sin(t * M_PI) * (1 - 0.5 * t), 0, 2 * M_PI);
                setColour(k, lighten(tone, 0.2), 0.75 * (1 - t * 0.6));
                cairo_fill(k);
            }
        });
    }
    // Painted after the arms, whose inner ends at 0.15 r it sinks into the dark centre.
    radialGlow(cr, c, c, r * 0.3, palette::black, 1.0);
    Random rand = scatter(12);
    for (int i = 0; i < 6; ++i) {
        double a = rand.between(0, 2 * M_PI), d = rand.between(0.45, 0.85) * r;
        sparkle(cr, c + d * std::cos(a), c + d * std::sin(a), rand.between(1.5, 3), palette::teal, 0.9);
    }
}

struct P2 {
    double x, y;
};

// The outline of each jewel follows its colour's ball mark, so a goal icon reads the
// same way as the balls that win it.
std::vector<P2> jewelOutline(int kind)
{
    // Points are in units of the jewel's half size with y down, so angles starting at -pi / 2 put
    // the first corner on top.
    std::vector<P2> v;
    auto ring = [&](int n, double r, double turn, double squash) {
        for (int i = 0; i < n; ++i) {
            double a = -M_PI / 2 + turn + i * 2 * M_PI / n;
            v.push_back({ r * std::cos(a) * squash, r * std::sin(a) });
        }
    };
    switch (kind) {
    case 0: // red: round brilliant
    case 5: // mix: round with five colours
        ring(10, 1.0, 0, 1.0);
        break;
    case 1: // yellow: trillion
        for (int i = 0; i < 3; ++i) {
            // Side points at 0.62 lie beyond the 0.54 of a straight edge, which makes the sides
            // bulge. Adding 0.14 balances the height: it runs from -0.94 to 0.76 and not from
            // -1.08 to 0.62.
            double a = -M_PI / 2 + i * 2 * M_PI / 3;
            double b = a + M_PI / 3;
            v.push_back({ 1.08 * std::cos(a), 1.08 * std::sin(a) + 0.14 });
            v.push_back({ 0.62 * std::cos(b), 0.62 * std::sin(b) + 0.14 });
        }
        break;
    case 2: // blue: princess square
        v = { { -0.84, -0.84 }, { 0.84, -0.84 }, { 0.84, 0.84 }, { -0.84, 0.84 } };
        break;
    case 3: // green: long diamond
        v = { { 0, -1.05 }, { 0.42, -0.5 }, { 0.64, 0 }, { 0.42, 0.5 }, { 0, 1.05 }, { -0.42, 0.5 },
            { -0.64, 0 }, { -0.42, -0.5 } };
        break;
    default: // purple: star
        // Even points are tips at 1.1, odd ones notches at 0.52; the 0.06 shift balances the top
        // tip at -1.04 against the lower ones at 0.95.
        for (int i = 0; i < 10; ++i) {
            double a = -M_PI / 2 + i * M_PI / 5;
            double r = (i % 2 == 0) ? 1.1 : 0.52;
            v.push_back({ r * std::cos(a), r * std::sin(a) + 0.06 });
        }
        break;
    }
    return v;
}

// Draws shadow, facets, table, edges, outline and sparkle in that order, each over the last. kind
// is 0 to 4 for a ball colour or 5 for the mix, the one value that skips the kBallColours[kind]
// lookup.
void drawJewel(cairo_t* cr, int kind, double size)
{
    double c = size / 2, s = size / 2 - 2.5;
    std::vector<P2> outer = jewelOutline(kind);
    // The mean of the corners, not the origin, is the point the outline shrinks to: the trillion's
    // mean is at y = 0.14.
    P2 centre { 0, 0 };
    for (const P2& p : outer) {
        centre.x += p.x / outer.size();
        centre.y += p.y / outer.size();
    }
    // k scales a corner about that centre: 1 is the rim, 0.52 the edge of the table.
    auto at = [&](P2 p, double k) {
        return P2 { c + (centre.x + (p.x - centre.x) * k) * s, c + (centre.y + (p.y - centre.y) * k) * s };
    };
    blurred(cr, 1.6, [&](cairo_t* k) {
        for (const P2& p : outer) {
            P2 q = at(p, 1.0);
            // The first cairo_line_to on an empty path acts as a move, so no separate start is
            // needed.
            cairo_line_to(k, q.x, q.y + 1.2);
        }
        cairo_close_path(k);
        setColour(k, palette::black, 0.6);
        cairo_fill(k);
    });
    const double lightAngle = -2.3; // upper left
    size_t n = outer.size();
    for (size_t i = 0; i < n; ++i) {
        P2 a = outer[i], b = outer[(i + 1) % n];
        double mid = std::atan2((a.y + b.y) / 2 - centre.y, (a.x + b.x) / 2 - centre.x);
        // 1 for a facet facing the light, 0.5 side-on and 0 on the far side.
        double lit = 0.5 + 0.5 * std::cos(mid - lightAngle);
        // Ten facets and five colours give each colour two facets, opposite each other, since i
        // and i + 5 are half a turn apart.
        Rgb tone = kind == 5 ? kBallColours[i % 5] : kBallColours[kind];
        P2 p0 = at(a, 1), p1 = at(b, 1), p2 = at(b, 0.52), p3 = at(a, 0.52);
        cairo_move_to(cr, p0.x, p0.y);
        cairo_line_to(cr, p1.x, p1.y);
        cairo_line_to(cr, p2.x, p2.y);
        cairo_line_to(cr, p3.x, p3.y);
        cairo_close_path(cr);
        // Odd facets get 0.85 of their light so that neighbours differ even where they face the
        // light almost equally.
        setColour(cr, mix(darken(tone, 0.5), lighten(tone, 0.45), lit * (i % 2 ? 0.85 : 1.0)));
        cairo_fill(cr);
    }
    // The table: a lighter face with a gradient from the upper left.
    for (size_t i = 0; i < n; ++i) {
        P2 q = at(outer[i], 0.52);
        cairo_line_to(cr, q.x, q.y);
    }
    cairo_close_path(cr);
    Rgb face = kind == 5 ? palette::white : kBallColours[kind];
    cairo_pattern_t* p = cairo_pattern_create_linear(c - s * 0.5, c - s * 0.5, c + s * 0.5, c + s * 0.5);
    addStop(p, 0, lighten(face, 0.6));
    addStop(p, 0.5, lighten(face, 0.15));
    addStop(p, 1, kind == 5 ? hex(0xc8b8e8) : darken(face, 0.15));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    if (kind == 5) {
        for (int i = 0; i < 5; ++i) {
            radialGlow(
                cr, c + 3.5 * std::cos(i * 1.2566), c + 3.5 * std::sin(i * 1.2566), 4, kBallColours[i], 0.7);
        }
    }
    // Facet edges and the outline.
    cairo_set_line_width(cr, 0.6);
    for (size_t i = 0; i < n; ++i) {
        P2 a = at(outer[i], 1), b = at(outer[i], 0.52);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
    }
    setColour(cr, palette::white, 0.35);
    cairo_stroke(cr);
    for (const P2& q0 : outer) {
        P2 q = at(q0, 1);
        cairo_line_to(cr, q.x, q.y);
    }
    cairo_close_path(cr);
    cairo_set_line_width(cr, 1.3);
    // Round joins keep sharp tips, such as the star's, from growing long mitres towards the image
    // edge.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, palette::plum);
    cairo_stroke(cr);
    sparkle(cr, c - s * 0.3, c - s * 0.32, 5, palette::white, 0.95);
}

void drawJewelSparkle(cairo_t* cr, int frame, double size)
{
    double c = size / 2;
    // Frames 0 to 3 take t from 0 to 1: the ring grows from radius 10 to 22 and thins from 3.1 to
    // 0.6.
    double t = frame / 3.0;
    double r = 10 + 12 * t;
    radialGlow(cr, c, c, r + 6, palette::paleGold, 0.55 * (1 - t) + 0.1);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2.5 * (1 - t) + 0.6);
    setColour(cr, palette::paleGold, 0.9 * (1 - t) + 0.1);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3 + t * 0.6;
        Rgb tone = i % 2 ? palette::teal : palette::paleGold;
        sparkle(cr, c + r * std::cos(a), c + r * std::sin(a), 5.5 * (1 - t * 0.6), tone, 1 - t * 0.6);
    }
}

// The award coin is the shop's gold coin, so a coin won in play reads as the money the
// shop takes; its edge hangs below the face, so the face sits a little high.
void drawCoinTag(cairo_t* cr, double size)
{
    // At size 40 the face has radius 16.5 and its centre is lifted to 19, while the shadow lies at
    // 21.2 after discShadow's own drop.
    double c = size / 2, r = size / 2 - 3.5;
    discShadow(cr, c, c, r);
    artkit::drawCoin(cr, c, c - 1, r);
}

void drawAwardSparkle(cairo_t* cr, int frame, double size)
{
    double c = size / 2;
    double t = frame / 4.0;
    radialGlow(cr, c, c, 8 + 14 * t, palette::paleGold, 0.8 * (1 - t) + 0.1);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        // Both ends move outwards, the outer one faster: rays run from 4 to 9 in frame 0 and from
        // 14 to 22 in frame 4.
        double r0 = 4 + 10 * t, r1 = 9 + 13 * t;
        cairo_move_to(cr, c + r0 * std::cos(a), c + r0 * std::sin(a));
        cairo_line_to(cr, c + r1 * std::cos(a), c + r1 * std::sin(a));
    }
    cairo_set_line_width(cr, 1.8 * (1 - t) + 0.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, palette::goldHigh, 1 - t * 0.7);
    cairo_stroke(cr);
    sparkle(cr, c, c, 9 * (1 - t) + 3, palette::paleGold, 1 - t * 0.5);
}

// The glow along the track by a hole while a chain is about to fall in: red light with a
// hot heart, soft to its edge, so that overlapping glows run together along the track.
void drawHoleWarning(cairo_t* cr, double size)
{
    double c = size / 2;
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, c - 1);
    addStop(glow, 0, hex(0xffd0b0), 0.95);
    addStop(glow, 0.25, hex(0xff4030), 0.85);
    addStop(glow, 0.65, hex(0xd01020), 0.45);
    addStop(glow, 1, hex(0x900010), 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, c, c, c - 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

} // namespace

void addPathArt(Catalogue& art)
{
    art.push_back({ "begin_star.png", 28, 28, 1, 1, 1,
        [](cairo_t* cr, int, double w, double) { drawBeginStar(cr, w); } });
    art.push_back(
        { "eddy.png", 64, 64, 1, 1, 1, [](cairo_t* cr, int, double w, double) { drawEddy(cr, w); } });
    art.push_back({ "hole_warning.png", 64, 64, 1, 1, 1,
        [](cairo_t* cr, int, double w, double) { drawHoleWarning(cr, w); } });
    // The order must match the kinds of drawJewel: index 0 is red and 5 the mix.
    const char* const jewels[]
        = { "red_jewels", "yellow_jewels", "blue_jewels", "green_jewels", "purple_jewels", "mix_jewels" };
    for (int k = 0; k < 6; ++k) {
        // k is captured by value because the stored function must not depend on the loop variable
        // once the loop has moved on.
        art.push_back({ std::string(jewels[k]) + ".png", 40, 40, 1, 1, 1,
            [k](cairo_t* cr, int, double w, double) { drawJewel(cr, k, w); } });
    }
    // Four frames on a 2 by 2 sheet of 48-point cells; the count is tied to the divisor 3 in
    // drawJewelSparkle, so that the last frame gets t = 1.
    art.push_back({ "jewels_bottom_effect.png", 96, 96, 2, 2, 4,
        [](cairo_t* cr, int f, double w, double) { drawJewelSparkle(cr, f, w); } });
    art.push_back(
        { "coin_tag.png", 40, 40, 1, 1, 1, [](cairo_t* cr, int, double w, double) { drawCoinTag(cr, w); } });
    // Five frames, matching the divisor 4 in drawAwardSparkle.
    art.push_back({ "suc_effect.png", 240, 48, 5, 1, 5,
        [](cairo_t* cr, int f, double w, double) { drawAwardSparkle(cr, f, w); } });
}

} // namespace artgen
