// The ball sheets and the removal bursts.
#include "Catalogue.h"
#include "Glyphs.h"
#include "Kit.h"
#include "Marble.h"

#include <cmath>
#include <string>

namespace artgen {
namespace {

constexpr int kRollingFrames = 30;
constexpr double kBallRadius = 17.25;

// The colour mark stays upright on the front of the ball while the glass rolls under
// it: a mark that rolled with the surface would shrink to a sliver at the edge.
constexpr double kMarkRadius = 8.2;

void drawBallFrame(cairo_t* cr, int colour, int frame)
{
    if (frame < kRollingFrames) {
        // Half a turn per loop: the surface repeats every half turn, so frame 29 runs
        // straight back into frame 0.
        drawMarble(cr, colour, frame * M_PI / kRollingFrames, 18, 18, kBallRadius);
        drawColourMark(cr, colour, 18, 18, kMarkRadius);
        return;
    }
    drawMarble(cr, colour, M_PI / 4, 18, 18, kBallRadius);
    if (frame == kRollingFrames + kPropCount) {
        // The plain ball under a shooter overlay.
        drawColourMark(cr, colour, 18, 18, kMarkRadius);
        return;
    }
    // Prop balls: the symbol in the middle, the colour mark beside it at the lower right.
    auto prop = static_cast<Prop>(frame - kRollingFrames);
    blurred(cr, 2.5, [&](cairo_t* c) {
        cairo_arc(c, 16, 16, 10, 0, 2 * M_PI);
        setColour(c, palette::plum, 0.75);
        cairo_fill(c);
    });
    drawPropGlyph(cr, prop, 16, 16, 17, 1.1);
    drawColourMark(cr, colour, 26.5, 26.5, 5.2);
}

void drawBurst(cairo_t* cr, int colour, int frame, double size)
{
    Rgb base = marbleBody(colour);
    double c = size / 2;
    double t = frame / 5.0;
    Random rand = scatter(101 + colour);
    // A puff of coloured light where the ball was, white-hot at first.
    radialGlow(cr, c, c, 18 + 16 * t, lighten(base, 0.35), 0.6 * (1 - t));
    if (frame < 3) {
        radialGlow(cr, c, c, 20 - frame * 4, lighten(base, 0.75), 1.0 - 0.3 * frame);
    }
    // The shock ring of the breaking glass.
    double ring = 10 + 19 * std::sqrt(t);
    cairo_arc(cr, c, c, ring, 0, 2 * M_PI);
    cairo_set_line_width(cr, 7 * (1 - t) + 1.5);
    setColour(cr, base, 0.95 * (1 - t) + 0.1);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, ring, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2 * (1 - t) + 0.5);
    setColour(cr, palette::white, 0.8 * (1 - t));
    cairo_stroke(cr);
    // Shards fly out, spinning and fading.
    for (int i = 0; i < 12; ++i) {
        double a = i * 2 * M_PI / 12 + rand.between(-0.2, 0.2);
        double speed = rand.between(0.75, 1.0);
        double spin = rand.between(-3, 3);
        double len = rand.between(5.5, 9.5);
        double d = 8 + 27 * speed * std::pow(t, 0.6);
        cairo_save(cr);
        cairo_translate(cr, c + d * std::cos(a), c + d * std::sin(a));
        cairo_rotate(cr, a + spin * t);
        double k = 1 - 0.6 * t;
        cairo_move_to(cr, len * k, 0);
        cairo_line_to(cr, 0, len * 0.4 * k);
        cairo_line_to(cr, -len * 0.6 * k, 0);
        cairo_line_to(cr, 0, -len * 0.4 * k);
        cairo_close_path(cr);
        setColour(cr, i % 3 == 0 ? lighten(base, 0.55) : lighten(base, 0.1), 1 - t * 0.8);
        cairo_fill_preserve(cr);
        setColour(cr, darken(base, 0.4), 0.6 * (1 - t));
        cairo_set_line_width(cr, 0.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    for (int i = 0; i < 5; ++i) {
        double a = rand.between(0, 2 * M_PI);
        double d = rand.between(10, 26) + 6 * t;
        double born = rand.between(0.1, 0.5);
        if (t >= born) {
            double life = (t - born) / (1.05 - born);
            sparkle(cr, c + d * std::cos(a), c + d * std::sin(a), 5.5 * (1 - life) + 1.5, lighten(base, 0.4),
                1 - life * 0.7);
        }
    }
}

} // namespace

void addBallArt(Catalogue& art)
{
    for (int colour = 0; colour < 5; ++colour) {
        art.push_back({ "ball_" + std::to_string(colour + 1) + ".png", 180, 288, 5, 8, 40,
            [colour](cairo_t* cr, int f, double, double) { drawBallFrame(cr, colour, f); } });
    }
    for (int colour = 0; colour < 5; ++colour) {
        art.push_back({ "ball_" + std::to_string(colour + 1) + "_animation.png", 216, 144, 3, 2, 6,
            [colour](cairo_t* cr, int f, double w, double) { drawBurst(cr, colour, f, w); } });
    }
}

} // namespace artgen
