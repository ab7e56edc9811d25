// The shooter: the battery, its plate, the flying ball's tail, the overlays of prop
// balls in the shooter and the lightning and fog shots.
#include "Catalogue.h"
#include "Glyphs.h"
#include "Kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace artgen {
namespace {

// The battery's barrel is the image bottom: the current ball sits in the notch there,
// the next ball shows through the window 40 points above the bottom edge.
constexpr double kBatteryW = 80, kBatteryH = 100;
constexpr double kWindowY = kBatteryH - 40, kWindowR = 14.5;

// Appends a disc and a tapering barrel to the current path, moved up by `lift`; the caller fills
// or clips the result. Both shapes run clockwise, so the default winding rule fills their overlap
// (y 58 to 77 at rest); reversing one of them would open a hole there.
void batteryBody(cairo_t* c, double lift)
{
    cairo_new_sub_path(c);
    cairo_arc(c, 40, 44 - lift, 33, 0, 2 * M_PI);
    cairo_new_sub_path(c);
    cairo_move_to(c, 19, 58 - lift);
    cairo_line_to(c, 61, 58 - lift);
    cairo_line_to(c, 58, 99 - lift);
    cairo_line_to(c, 22, 99 - lift);
    cairo_close_path(c);
}

// Frame 0 is the turret at rest; frames 1 to 3 start from a kick of 3 points and settle back by
// one point each. Everything that belongs to the body subtracts the same `up`, so a new detail has
// to do so too or it will slide against the rest.
void drawBattery(cairo_t* cr, int frame)
{
    const double lift[] = { 0, 3, 2, 1 };
    double up = lift[frame];
    double wy = kWindowY - up;
    // The turret is built in a group because the window and the notch are later erased with the
    // CLEAR operator. Inside the group that removes only the turret's own pixels; straight on `cr`
    // it would also wipe what was drawn there before.
    cairo_push_group(cr);
    // The soft shadow the turret throws on the playfield; the window is cut through it too.
    blurred(cr, 3, [&](cairo_t* c) {
        cairo_translate(c, 0, 2.5);
        batteryBody(c, up);
        setColour(c, palette::black, 0.5);
        cairo_fill(c);
    });
    // Gold trim first, the slab inside it.
    batteryBody(cr, up);
    fillGold(cr, 11 - up, 99 - up);
    // Shrinks the outline to 0.9 about (40, 50), which leaves the gold showing as a rim: the top
    // edge moves from 11 to 14.9. The lift is already in the translation, so the body is asked for
    // with 0. Cairo keeps the path through the restore, so the slab is then filled in unscaled
    // coordinates.
    cairo_save(cr);
    cairo_translate(cr, 40, 50 - up);
    cairo_scale(cr, 0.9, 0.9);
    cairo_translate(cr, -40, -50);
    batteryBody(cr, 0);
    cairo_restore(cr);
    fillSlab(cr, 14 - up, 96 - up);
    // Empties the path, so that the clip below is made from the inner outline alone.
    cairo_new_path(cr);
    // Facets: light planes on the upper left, crystal veins.
    cairo_save(cr);
    cairo_translate(cr, 40, 50 - up);
    cairo_scale(cr, 0.9, 0.9);
    cairo_translate(cr, -40, -50);
    batteryBody(cr, 0);
    cairo_restore(cr);
    cairo_clip(cr);
    cairo_move_to(cr, 40, 12 - up);
    cairo_line_to(cr, 12, 40 - up);
    cairo_line_to(cr, 27, 58 - up);
    cairo_close_path(cr);
    setColour(cr, palette::white, 0.12);
    cairo_fill(cr);
    cairo_move_to(cr, 40, 12 - up);
    cairo_line_to(cr, 68, 40 - up);
    cairo_line_to(cr, 53, 58 - up);
    cairo_close_path(cr);
    setColour(cr, palette::black, 0.15);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.1);
    cairo_move_to(cr, 18, 30 - up);
    cairo_curve_to(cr, 24, 34 - up, 22, 44 - up, 28, 50 - up);
    setColour(cr, palette::teal, 0.7);
    cairo_stroke(cr);
    cairo_move_to(cr, 62, 28 - up);
    cairo_curve_to(cr, 57, 36 - up, 60, 42 - up, 54, 50 - up);
    setColour(cr, palette::magenta, 0.7);
    cairo_stroke(cr);
    // This drops the whole clip, not just the facets' one, so the crown can reach past the slab.
    // The state saved by cairo_push_group comes back when the group is popped, so a clip set by
    // the caller is not lost.
    cairo_reset_clip(cr);
    // The crown of three crystals at the back.
    const double crystals[][4] = { { 40, 16, 7, 15 }, { 28, 21, 5, 10 }, { 52, 21, 5, 10 } };
    // A row holds the centre x, a reference y, the half width and a height. The tip lies one
    // height above y and the base a quarter below it: the middle crystal spans 1 to 19.75 at rest.
    for (int i = 0; i < 3; ++i) {
        double x = crystals[i][0], y = crystals[i][1] - up, w = crystals[i][2], h = crystals[i][3];
        Rgb tone = i == 0 ? palette::teal : palette::magenta;
        cairo_move_to(cr, x, y - h);
        cairo_line_to(cr, x + w, y - h * 0.35);
        cairo_line_to(cr, x + w * 0.7, y + h * 0.25);
        cairo_line_to(cr, x - w * 0.7, y + h * 0.25);
        cairo_line_to(cr, x - w, y - h * 0.35);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(x - w, y - h, x + w, y);
        addStop(p, 0, lighten(tone, 0.6));
        addStop(p, 0.5, tone);
        addStop(p, 1, darken(tone, 0.45));
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        cairo_set_line_width(cr, 0.9);
        setColour(cr, palette::plum, 0.9);
        cairo_stroke(cr);
        cairo_move_to(cr, x, y - h);
        cairo_line_to(cr, x, y + h * 0.25);
        setColour(cr, palette::white, 0.45);
        cairo_stroke(cr);
    }
    // Side studs.
    for (double x : { 11.0, 69.0 }) {
        gemDisc(cr, x, 50 - up, 5, lighten(palette::teal, 0.1), darken(palette::teal, 0.5));
    }
    // Cut the window and the barrel's notch, then rim them in gold.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, 40, wy, kWindowR, 0, 2 * M_PI);
    cairo_fill(cr);
    // The notch's centre is 5 points below the image at rest, so only the cap of the circle bites
    // into the barrel. It reaches up to y = 86.4 and is about 35 points wide at the barrel's end,
    // just short of the barrel's 36.
    cairo_arc(cr, 40, kBatteryH + 5 - up, 18.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    goldRing(cr, 40, wy, kWindowR + 3, kWindowR);
    cairo_save(cr);
    batteryBody(cr, up);
    cairo_clip(cr);
    cairo_arc(cr, 40, kBatteryH + 5 - up, 21.6, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 40, kBatteryH + 5 - up, 18.6, 0, 2 * M_PI);
    // Both circles run the same way, so the default winding rule would gild the whole disc and
    // fill the notch again. Even-odd leaves just the 3 point band between them, the clip trims it
    // to the body, and the restore puts both settings back.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillGold(cr, 84 - up, 100 - up);
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // The muzzle flash of a shot.
    if (frame > 0) {
        // Falls from 1 to 2/3 to 1/3 over frames 1 to 3, shrinking the teal glow from 26 to about
        // 15 points. The flash is painted after the group, so the notch does not cut it, and it
        // stays at the barrel's end instead of rising with the body.
        double k = (4 - frame) / 3.0;
        radialGlow(cr, 40, kBatteryH - 4, 10 + 16 * k, palette::teal, 0.9 * k);
        radialGlow(cr, 40, kBatteryH - 3, 5 + 8 * k, palette::white, k);
    }
}

void drawPlate(cairo_t* cr)
{
    blurred(cr, 3, [](cairo_t* c) {
        cairo_arc(c, 50, 52, 45, 0, 2 * M_PI);
        setColour(c, palette::black, 0.55);
        cairo_fill(c);
    });
    cairo_arc(cr, 50, 50, 44, 0, 2 * M_PI);
    // The inner circle sits 10 points above the plate's centre, so the light seems to come from
    // above.
    cairo_pattern_t* p = cairo_pattern_create_radial(50, 40, 4, 50, 50, 44);
    addStop(p, 0, palette::slabTop);
    addStop(p, 1, palette::slabBottom);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    goldRing(cr, 50, 50, 47, 43);
    // A ring of runes and the two swap arrows that circle it.
    cairo_arc(cr, 50, 50, 36, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.2);
    setColour(cr, palette::teal, 0.45);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        // Twelve dots 30 degrees apart, starting at 15 degrees.
        double a = i * M_PI / 6 + M_PI / 12;
        radialGlow(cr, 50 + 36 * std::cos(a), 50 + 36 * std::sin(a), 2.5, palette::teal, 0.9);
    }
    for (int k = 0; k < 2; ++k) {
        // Angles grow clockwise here because y points down. The first arrow's band runs from
        // -147.6 to -48.6 degrees and its head ends about 16 degrees further on; the second is the
        // same turned by half a circle, which leaves a gap of some 65 degrees after each head.
        double a0 = -M_PI * 0.82 + k * M_PI, a1 = a0 + M_PI * 0.55;
        // Only builds the path and leaves the painting to outlinedGlyph. The band spans radii 35.5
        // to 40.5 and the head 32 to 44, both centred on 38.
        auto arrow = [&](cairo_t* c) {
            cairo_arc(c, 50, 50, 40.5, a0, a1);
            cairo_arc_negative(c, 50, 50, 35.5, a1, a0);
            cairo_close_path(c);
            double tip = a1 + 0.28;
            cairo_new_sub_path(c);
            cairo_move_to(c, 50 + 44 * std::cos(a1), 50 + 44 * std::sin(a1));
            cairo_line_to(c, 50 + 38 * std::cos(tip), 50 + 38 * std::sin(tip));
            cairo_line_to(c, 50 + 32 * std::cos(a1), 50 + 32 * std::sin(a1));
            cairo_close_path(c);
        };
        outlinedGlyph(cr, arrow, 0.9, lighten(palette::teal, 0.55));
    }
    cairo_arc(cr, 50, 50, 30, 0, 2 * M_PI);
    setColour(cr, palette::black, 0.25);
    cairo_fill(cr);
    sparkle(cr, 28, 26, 4, palette::teal, 0.8);
    sparkle(cr, 74, 73, 3, palette::magenta, 0.8);
}

void drawTail(cairo_t* cr, double w, double h)
{
    // A streak tapers to a point at y = 1 and is widest and most opaque at y = h, so the ball's
    // end of the tail is the bottom. `half` is half the width at that end.
    auto streak = [&](cairo_t* c, double half, double alpha) {
        cairo_move_to(c, w / 2 - half, h);
        cairo_curve_to(c, w / 2 - half, h * 0.55, w / 2 - half * 0.25, h * 0.2, w / 2, 1);
        cairo_curve_to(c, w / 2 + half * 0.25, h * 0.2, w / 2 + half, h * 0.55, w / 2 + half, h);
        cairo_close_path(c);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        addStop(p, 0, palette::white, 0);
        addStop(p, 0.55, palette::white, alpha * 0.45);
        addStop(p, 1, palette::white, alpha);
        cairo_set_source(c, p);
        cairo_fill(c);
        cairo_pattern_destroy(p);
    };
    // The wide blurred streak stops 2 points short of either side to give the blur some room; the
    // narrower sharp one on top forms the core.
    blurred(cr, 2.5, [&](cairo_t* c) { streak(c, w / 2 - 2, 0.8); });
    streak(cr, w / 4, 0.95);
}

// Sparkles orbit the ball; three of them a third of a turn apart make the six-frame
// loop seamless.
void drawMagicOverlay(cairo_t* cr, int frame)
{
    cairo_arc(cr, 18, 18, 16, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.6);
    setColour(cr, propLight(Prop::Magic), 0.55);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // A frame turns the sparkles by 20 degrees, so six frames make 120 and bring each one to
        // where the next one started.
        double a = -M_PI / 2 + i * 2 * M_PI / 3 + frame * (2 * M_PI / 3) / 6;
        // Counts down so that the full-size sparkle is painted last, over its own trail. The
        // ghosts lag behind the turn by 0.16 radians a step, down to size 1.5 and opacity 0.34.
        for (int trail = 3; trail >= 0; --trail) {
            double b = a - trail * 0.16;
            sparkle(cr, 18 + 14.5 * std::cos(b), 18 + 14.5 * std::sin(b), 4.5 - trail,
                lighten(propLight(Prop::Magic), 0.3), 1.0 - trail * 0.22);
        }
    }
    drawPropGlyph(cr, Prop::Magic, 18, 18, 14, 0.9);
}

// A jagged bolt by repeated midpoint displacement; `limit` keeps it inside a strip
// around the straight line's x (0 for no limit).
void boltPath(cairo_t* cr, Random& rand, double x0, double y0, double x1, double y1, double spread, int depth,
    double limit = 0)
{
    std::vector<std::pair<double, double>> pts { { x0, y0 }, { x1, y1 } };
    for (int d = 0; d < depth; ++d) {
        std::vector<std::pair<double, double>> next;
        // Each pass splits every segment in two, so `depth` passes give 2^depth segments: 8 for a
        // depth of 3, 128 for 7.
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            auto [ax, ay] = pts[i];
            auto [bx, by] = pts[i + 1];
            double len = std::hypot(bx - ax, by - ay);
            // Unit normal of the segment. The two endpoints passed in must differ, since this
            // divides by their distance.
            double nx = -(by - ay) / len, ny = (bx - ax) / len;
            // The offset is proportional to the segment's own length, so early passes bend the
            // whole bolt and later ones only roughen it. With a spread of 0.35 a 20 point segment
            // moves its middle by up to 7 points.
            double off = rand.between(-1, 1) * spread * len;
            next.push_back(pts[i]);
            double mx = (ax + bx) / 2 + nx * off;
            if (limit > 0) {
                // Only x is held back, so the limit suits bolts that run roughly upright.
                mx = std::clamp(mx, x0 - limit, x0 + limit);
            }
            next.push_back({ mx, (ay + by) / 2 + ny * off });
        }
        next.push_back(pts.back());
        pts = next;
    }
    cairo_move_to(cr, pts[0].first, pts[0].second);
    for (auto [x, y] : pts) {
        cairo_line_to(cr, x, y);
    }
}

// Runs `path` once for each of three strokes, a wide blurred glow, a pale body and a white core.
// They line up only if the callback builds the same shape each time, so drawLightingOverlay
// creates its generator inside the callback, with a fixed seed, rather than sharing one that moves
// on between the strokes.
void strokeBolt(cairo_t* cr, const std::function<void(cairo_t*)>& path, double width, double alpha)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    blurred(cr, width * 1.6, [&](cairo_t* c) {
        path(c);
        cairo_set_line_width(c, width * 2.6);
        setColour(c, hex(0x7fe8ff), alpha);
        cairo_stroke(c);
    });
    path(cr);
    cairo_set_line_width(cr, width * 1.4);
    setColour(cr, hex(0xb9f3ff), alpha);
    cairo_stroke(cr);
    path(cr);
    cairo_set_line_width(cr, width * 0.6);
    setColour(cr, palette::white, alpha);
    cairo_stroke(cr);
}

void drawLightingOverlay(cairo_t* cr, int frame)
{
    Random rand = scatter(700 + frame);
    cairo_arc(cr, 18, 18, 16, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.4);
    setColour(cr, hex(0x9fefff), 0.5);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // The bolt jumps between two points on the rim, 0.8 to 1.6 radians apart. At radius 15.5
        // that is a chord of about 12 to 22 points, so the ends never coincide, as boltPath
        // requires.
        double a = rand.between(0, 2 * M_PI), b = a + rand.between(0.8, 1.6);
        strokeBolt(
            cr,
            [&, a, b](cairo_t* c) {
                // The step of 7 per frame is larger than the three values of `i`, so no two bolts
                // share a seed: frame 0 uses 900 to 902, frame 1 uses 907 to 909.
                Random shape = scatter(900 + frame * 7 + i);
                boltPath(c, shape, 18 + 15.5 * std::cos(a), 18 + 15.5 * std::sin(a), 18 + 15.5 * std::cos(b),
                    18 + 15.5 * std::sin(b), 0.35, 3);
            },
            0.7, 0.95);
    }
    drawPropGlyph(cr, Prop::Lighting, 18, 18, 14, 0.9);
}

void drawFogOverlay(cairo_t* cr, int frame)
{
    // White wisps swirling round the ball; the game tints them with the ball's colour.
    blurred(cr, 1.5, [&](cairo_t* c) {
        for (int i = 0; i < 5; ++i) {
            // The wisps are 72 degrees apart and a frame turns them by a fifth of that, 14.4
            // degrees, so five frames carry a wisp to the angle where its neighbour began.
            double a = i * 2 * M_PI / 5 + frame * (2 * M_PI / 5) / 5;
            double r = 13.5 + 1.5 * std::sin(i * 2.0);
            cairo_arc(c, 18, 18, r, a, a + 0.9);
            cairo_set_line_width(c, 3.5);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            setColour(c, palette::white, 0.85);
            cairo_stroke(c);
            // A round puff on the leading end of the wisp; it is filled with the white set for the
            // stroke above.
            cairo_arc(c, 18 + r * std::cos(a + 0.9), 18 + r * std::sin(a + 0.9), 3, 0, 2 * M_PI);
            cairo_fill(c);
        }
    });
    radialGlow(cr, 18, 18, 16, palette::white, 0.35);
    drawFogGlyph(cr, 18, 18, 15, 0.9, palette::white, { 0.12, 0.12, 0.12 });
}

void drawColorfulOverlay(cairo_t* cr)
{
    for (int i = 0; i < 10; ++i) {
        // Ten pieces of 36 degrees share five colours, so each colour appears twice, on opposite
        // sides of the ring. Running the inner arc backwards closes a piece without crossing
        // itself.
        double a0 = i * M_PI / 5, a1 = a0 + M_PI / 5;
        cairo_arc(cr, 18, 18, 17, a0, a1);
        cairo_arc_negative(cr, 18, 18, 12.5, a1, a0);
        cairo_close_path(cr);
        setColour(cr, lighten(kBallColours[i % 5], 0.2), 0.95);
        cairo_fill(cr);
    }
    // Swirl arms in the ring's colours sweep over the ball.
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 18, 18);
        // The arm is drawn once along the x axis and turned in steps of 72 degrees. It ends about
        // 12.5 points out, at the ring's inner edge.
        cairo_rotate(cr, i * 2 * M_PI / 5);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 4, -3, 9, -4, 12.5, -1);
        cairo_curve_to(cr, 8, -7, 3, -6, 0, 0);
        setColour(cr, lighten(kBallColours[i], 0.35), 0.6);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_arc(cr, 18, 18, 17, 0, 2 * M_PI);
    cairo_set_line_width(cr, 0.8);
    setColour(cr, palette::white, 0.7);
    cairo_stroke(cr);
    sparkle(cr, 10, 9, 3.5, palette::white, 0.9);
}

void drawBombOverlay(cairo_t* cr, int frame)
{
    // The fuse is at the top: the overlay is turned half round, so the top leads.
    // An iron shell darkens the ball towards its rim, leaving its colour in the middle.
    cairo_arc(cr, 18, 18, 17.2, 0, 2 * M_PI);
    // The gradient starts at radius 7 with no opacity, and cairo extends that inwards, so the
    // middle of the ball is left untouched.
    cairo_pattern_t* shell = cairo_pattern_create_radial(18, 18, 7, 18, 18, 17.2);
    addStop(shell, 0, hex(0x1a1420), 0);
    addStop(shell, 0.75, hex(0x1a1420), 0.35);
    addStop(shell, 1, hex(0x1a1420), 0.75);
    cairo_set_source(cr, shell);
    cairo_fill(cr);
    cairo_pattern_destroy(shell);
    for (int i = 0; i < 6; ++i) {
        // The angles come out as multiples of 60 degrees, so the top, at 270, falls midway between
        // two rivets and leaves room for the cap.
        double a = M_PI / 2 + i * M_PI / 3 + M_PI / 6;
        radialGlow(cr, 18 + 14.5 * std::cos(a), 18 + 14.5 * std::sin(a), 1.6, hex(0xb8b2c8), 0.9);
    }
    // A highlight along the lower rim, from 27 to 153 degrees; the half turn of the overlay brings
    // it to the upper side.
    cairo_arc(cr, 18, 18, 12, M_PI * 0.15, M_PI * 0.85);
    cairo_set_line_width(cr, 1.2);
    setColour(cr, palette::white, 0.25);
    cairo_stroke(cr);
    roundedRect(cr, 12.5, 2.5, 11, 6, 1.5);
    cairo_pattern_t* cap = cairo_pattern_create_linear(12.5, 0, 23.5, 0);
    addStop(cap, 0, hex(0x6a6478));
    addStop(cap, 0.4, hex(0xb8b2c8));
    addStop(cap, 1, hex(0x3a3444));
    cairo_set_source(cr, cap);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(cap);
    cairo_set_line_width(cr, 0.8);
    setColour(cr, palette::plum);
    cairo_stroke(cr);
    cairo_move_to(cr, 18, 2.6);
    cairo_curve_to(cr, 18.5, 0.8, 20.5, 1.8, 21.5, 1.0);
    cairo_set_line_width(cr, 1.1);
    setColour(cr, palette::goldMid);
    cairo_stroke(cr);
    const double flare[] = { 1.0, 0.6, 0.85, 0.45 };
    // The uneven values make the spark flicker: the glow's radius goes 9, 7, 8.25, 6.25 over the
    // four frames.
    double k = flare[frame];
    radialGlow(cr, 21.5, 1.5, 4 + 5 * k, hex(0xffb43a), 1.0);
    starPath(cr, 21.5, 1.5, 2 + 3 * k, 0.9, 6, frame * 0.5);
    setColour(cr, hex(0xfff0a0));
    cairo_fill(cr);
}

void drawArrowOverlay(cairo_t* cr, int frame)
{
    // Chevrons stream down, the way the ball flies; five frames carry them one
    // spacing, so the loop is seamless.
    cairo_save(cr);
    cairo_arc(cr, 18, 18, 16.5, 0, 2 * M_PI);
    cairo_clip(cr);
    double spacing = 10;
    for (int i = -1; i < 4; ++i) {
        // Starts one chevron above the ball so that a new one slides in as the lowest leaves. A
        // frame moves them 2 points: the one at y = -6 would reach 4 on a sixth frame, which is
        // where the next one stands in frame 0.
        double y = 4 + i * spacing + frame * spacing / 5;
        // Opacity depends on the position and not on the index, so a chevron that takes over its
        // neighbour's place also has its brightness and the loop shows no jump. It rises from 0.35
        // at y = 2 to full at y = 28.
        double fade = 0.35 + 0.65 * clamp01((y - 2) / 26);
        cairo_move_to(cr, 8, y);
        cairo_line_to(cr, 18, y + 7);
        cairo_line_to(cr, 28, y);
        cairo_set_line_width(cr, 4.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColour(cr, palette::plum, 0.8 * fade);
        // Keeps the path for the cream stroke; the difference in widths leaves a dark outline of
        // 0.9 points on each side.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 2.4);
        setColour(cr, palette::cream, fade);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawLightningShot(cairo_t* cr, int frame, double w, double h)
{
    // The bolt starts at the bottom centre (the barrel) and runs up the strip.
    const double reach[] = { 0.4, 0.8, 1.0, 1.0, 1.0, 1.0 };
    const double glow[] = { 1.0, 1.0, 1.0, 0.9, 0.6, 0.3 };
    // The bolt is revealed by moving the clip's top edge. For h = 400 it stands at 242.4 in frame
    // 0, at 84.8 in frame 1 and at 6, the bolt's upper end, from frame 2 on.
    double top = h - reach[frame] * (h - 6);
    Random shape = scatter(77);
    // The seed does not depend on the frame, so the same bolt grows and then fades instead of
    // changing shape. For w = 40 the limit is 11, which holds the line between x = 9 and 31 and
    // leaves the glow 9 points on either side.
    auto main = [&](cairo_t* c) {
        Random r = scatter(77);
        boltPath(c, r, w / 2, h - 1, w / 2, 6, 0.06, 7, w / 2 - 9);
    };
    cairo_save(cr);
    cairo_rectangle(cr, 0, top, w, h - top);
    cairo_clip(cr);
    strokeBolt(cr, main, frame == 2 ? 2.6 : 2.0, glow[frame]);
    // Side branches wait for the frame in which the bolt reaches its full height, the same one
    // that draws it thicker.
    if (frame >= 2) {
        for (int b = 0; b < 5; ++b) {
            double y0 = h - shape.between(0.15, 0.9) * h;
            double dx = shape.between(-1, 1) * w * 0.42;
            strokeBolt(
                cr,
                [&, y0, dx, b](cairo_t* c) {
                    Random r = scatter(300 + b + frame * 10);
                    boltPath(c, r, w / 2, y0, w / 2 + dx, y0 - shape.between(30, 60), 0.2, 3);
                },
                0.9, glow[frame] * 0.9);
        }
    }
    cairo_restore(cr);
    // Drawn after the restore, so the clip does not cut the glow at the barrel.
    radialGlow(cr, w / 2, h - 4, 14, hex(0x9fefff), 0.8 * glow[frame]);
}

// Smooth value noise on a lattice, for the mist's wisps.
double latticeNoise(double x, double y, uint32_t seed)
{
    auto hash = [seed](int i, int j) {
        // The arithmetic is unsigned on purpose: it wraps on overflow, and negative lattice
        // indices convert to well-defined values.
        uint32_t h = static_cast<uint32_t>(i) * 374761393u + static_cast<uint32_t>(j) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return ((h ^ (h >> 16)) & 0xffffff) / double(0xffffff);
    };
    // Floor, not a plain cast, which would round negative coordinates towards zero: -0.25 has to
    // fall in cell -1 with a fraction of 0.75.
    int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
    double fx = x - i, fy = y - j;
    // Eased weights have no slope at the cell borders, so the lattice lines do not show as
    // creases.
    double u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
    double top = hash(i, j) + (hash(i + 1, j) - hash(i, j)) * u;
    double bottom = hash(i, j + 1) + (hash(i + 1, j + 1) - hash(i, j + 1)) * u;
    return top + (bottom - top) * v;
}

double mistNoise(double x, double y)
{
    double sum = 0, amplitude = 0.55, total = 0;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * latticeNoise(x, y, 17 + octave);
        // Adds up to 1.03125 over the four octaves; dividing by it keeps the result between 0 and
        // 1, which the thresholds in drawFogShot count on.
        total += amplitude;
        // Slightly more than double, so the octaves' lattices do not line up on top of each other.
        x *= 2.03;
        y *= 2.03;
        amplitude *= 0.5;
    }
    return sum / total;
}

void drawFogShot(cairo_t* cr, int frame, double w, double h)
{
    // Mist sprays from 1/15 of the height below the top, down the barrel's way, in a cone
    // about 28 degrees either side. It is thin and torn into wisps, so the balls stay in
    // sight through it, and from frame to frame it rolls outward and thins as it drifts.
    // Drawn in light greys: the game tints it with the ball's colour.
    const double ox = w / 2, oy = h / 15;
    const double reach[] = { 0.5, 0.8, 1.0 };
    const double strength[] = { 0.62, 0.55, 0.4 };
    const double length = (h - oy - 6) * reach[frame];
    const double drift = frame * 2.2;
    PixelCanvas canvas(static_cast<int>(w * kDensity), static_cast<int>(h * kDensity));
    for (int j = 0; j < canvas.height(); ++j) {
        for (int i = 0; i < canvas.width(); ++i) {
            // Samples at the pixel's centre, converted from pixels to points, so the shape does
            // not depend on the density.
            double x = (i + 0.5) / kDensity, y = (j + 0.5) / kDensity;
            double dx = x - ox, dy = y - oy;
            double r = std::hypot(dx, dy);
            if (dy <= 0 || r < 1) {
                continue;
            }
            // The arguments are swapped so that 0 means straight down and the sign tells left from
            // right. The cone is full up to 0.3 radians and gone at 0.5.
            double angle = std::atan2(dx, dy);
            double cone = 1 - smoothstep(0.3, 0.5, std::abs(angle));
            // Fades in over the first 8 points and out over the last 30 percent of the reach. For
            // h = 120 the reach is 53, 84.8 and 106 points.
            double along = smoothstep(0, 8, r) * (1 - smoothstep(length * 0.7, length, r));
            // Brings the mist to nothing near the sides and the bottom, so the cell's border never
            // cuts it off sharply.
            double edge = smoothstep(1, 5, std::min(x, w - x)) * smoothstep(1, 5, h - y);
            double mask = cone * along * edge;
            if (mask <= 0) {
                continue;
            }
            // Noise in the mist's own frame: it swells with the distance and moves out.
            double n = mistNoise(dx * 0.09 + 3, (r - drift * 6) * 0.075 + 7);
            // Noise below 0.3 becomes fully clear, which tears the holes between the wisps.
            double wisp = smoothstep(0.3, 0.68, n);
            double a = mask * wisp * strength[frame];
            // About one step of 8-bit opacity; anything fainter would hardly register.
            if (a <= 0.004) {
                continue;
            }
            double grey = 0.78 + 0.22 * smoothstep(0.5, 0.85, n);
            canvas.set(i, j, { grey, grey, grey }, a);
        }
    }
    canvas.paint(cr, 0, 0);
    radialGlow(cr, ox, oy + 4, 8, palette::white, 0.5 * strength[frame]);
}

} // namespace

// An entry gives the sheet's size, its columns and rows, and the number of frames: the battery's
// 160 by 200 in a 2 by 2 grid makes cells of 80 by 100. The fog overlay has five frames in a grid
// of six. The battery, bomb, lightning and fog shot functions index tables by frame without a
// check, so a higher count here needs longer tables there.
void addShooterArt(Catalogue& art)
{
    art.push_back(
        { "battery.png", 160, 200, 2, 2, 4, [](cairo_t* cr, int f, double, double) { drawBattery(cr, f); } });
    art.push_back(
        { "battery_plate.png", 100, 100, 1, 1, 1, [](cairo_t* cr, int, double, double) { drawPlate(cr); } });
    art.push_back(
        { "tail.png", 24, 80, 1, 1, 1, [](cairo_t* cr, int, double w, double h) { drawTail(cr, w, h); } });
    art.push_back({ "shootable_magic.png", 108, 72, 3, 2, 6,
        [](cairo_t* cr, int f, double, double) { drawMagicOverlay(cr, f); } });
    art.push_back({ "shootable_lighting.png", 108, 72, 3, 2, 6,
        [](cairo_t* cr, int f, double, double) { drawLightingOverlay(cr, f); } });
    art.push_back({ "shootable_fog.png", 108, 72, 3, 2, 5,
        [](cairo_t* cr, int f, double, double) { drawFogOverlay(cr, f); } });
    art.push_back({ "shootable_colorful.png", 36, 36, 1, 1, 1,
        [](cairo_t* cr, int, double, double) { drawColorfulOverlay(cr); } });
    art.push_back({ "shootable_bomb.png", 72, 72, 2, 2, 4,
        [](cairo_t* cr, int f, double, double) { drawBombOverlay(cr, f); } });
    art.push_back({ "shootable_arrow.png", 180, 36, 5, 1, 5,
        [](cairo_t* cr, int f, double, double) { drawArrowOverlay(cr, f); } });
    art.push_back({ "lighting_animation.png", 240, 400, 6, 1, 6,
        [](cairo_t* cr, int f, double w, double h) { drawLightningShot(cr, f, w, h); } });
    art.push_back({ "fog_animation.png", 288, 120, 3, 1, 3,
        [](cairo_t* cr, int f, double w, double h) { drawFogShot(cr, f, w, h); } });
}

} // namespace artgen
