// The light of play that the game tints and moves itself: the sparks and the flash of
// a removal, the mist of the fog and the bolt of the lightning, the glint that runs
// along an emptied track. All white or nearly so, for the game to colour.
#include "Catalogue.h"
#include "Kit.h"

#include <cmath>

namespace artgen {
namespace {

void drawSpark(cairo_t* cr, double size)
{
    double c = size / 2;
    radialGlow(cr, c, c, c - 0.5, palette::white, 0.35);
    cairo_arc(cr, c, c, c * 0.3, 0, 2 * M_PI);
    setColour(cr, palette::white, 1.0);
    cairo_fill(cr);
    radialGlow(cr, c, c, c * 0.55, palette::white, 0.9);
}

void drawLight(cairo_t* cr, double size)
{
    // A soft round light, brightest in the middle and gone well before the edge.
    double c = size / 2;
    radialGlow(cr, c, c, c - 1, palette::white, 0.8);
    radialGlow(cr, c, c, c * 0.4, palette::white, 0.7);
}

void drawMist(cairo_t* cr, double size)
{
    // A cloud of overlapping puffs: round at a glance, ragged at its edge.
    double c = size / 2;
    Random rand = scatter(417);
    for (int i = 0; i < 9; ++i) {
        double a = rand.between(0, 2 * M_PI);
        double d = rand.between(0, c * 0.38);
        double r = rand.between(c * 0.32, c * 0.5);
        radialGlow(cr, c + d * std::cos(a), c + d * std::sin(a), r, palette::white, 0.42);
    }
}

void drawBolt(cairo_t* cr, double w, double h)
{
    // A jagged bolt from top to bottom with a wide glow round it; the game stretches it
    // down the lightning's column.
    Random rand = scatter(733);
    const int kinks = 14;
    double x = w / 2;
    cairo_move_to(cr, x, 0);
    for (int i = 1; i <= kinks; ++i) {
        x = w / 2 + rand.between(-w * 0.22, w * 0.22);
        cairo_line_to(cr, i == kinks ? w / 2 : x, h * i / kinks);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_path_t* path = cairo_copy_path(cr);
    const double widths[] = { w * 0.55, w * 0.3, w * 0.14, w * 0.06 };
    const double alphas[] = { 0.12, 0.25, 0.6, 1.0 };
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, widths[i]);
        setColour(cr, palette::white, alphas[i]);
        cairo_stroke(cr);
    }
    cairo_path_destroy(path);
}

} // namespace

void addEffectArt(Catalogue& art)
{
    art.push_back({ "hit_spark.png", 16, 16, 1, 1, 1, [](cairo_t* cr, int, double w, double) { drawSpark(cr, w); } });
    art.push_back({ "hit_light.png", 96, 96, 1, 1, 1, [](cairo_t* cr, int, double w, double) { drawLight(cr, w); } });
    art.push_back({ "fog_mist.png", 96, 96, 1, 1, 1, [](cairo_t* cr, int, double w, double) { drawMist(cr, w); } });
    art.push_back(
        { "strike_bolt.png", 48, 256, 1, 1, 1, [](cairo_t* cr, int, double w, double h) { drawBolt(cr, w, h); } });
}

} // namespace artgen
