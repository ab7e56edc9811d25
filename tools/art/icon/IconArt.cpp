#include "IconArt.h"

#include "Kit.h"
#include "Marble.h"

#include "tools/art/kit/Canvas.h"

#include <cmath>
#include <vector>

namespace iconart {
namespace {

using artgen::Rgb;
namespace palette = artgen::palette;

// The icon is laid out on 128 units; the tile leaves the theme's usual margin.
constexpr double kUnits = 128;
constexpr double kTile = 8;
constexpr double kTileSize = 112;
constexpr double kCorner = 26;

struct Spot {
    double x, y;
};

// The track's centre line: in from the lower left, over a low crest and a dip, out at
// the upper right, as the menu's track winds.
constexpr Spot kTrack[4] = { { 0, 96 }, { 40, 68 }, { 88, 104 }, { 128, 72 } };
constexpr double kGroove = 23;

Spot trackAt(double t)
{
    const Spot* p = kTrack;
    double u = 1 - t;
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return { a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
        a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y };
}

void trackPath(cairo_t* cr)
{
    cairo_move_to(cr, kTrack[0].x, kTrack[0].y);
    cairo_curve_to(cr, kTrack[1].x, kTrack[1].y, kTrack[2].x, kTrack[2].y, kTrack[3].x, kTrack[3].y);
}

// `count` touching marbles of `radius` along the track, the middle one nearest the
// tile's centre line.
std::vector<Spot> marbleSpots(double radius, int count)
{
    std::vector<Spot> all { trackAt(0) };
    for (double t = 0; t <= 1; t += 0.0002) {
        Spot s = trackAt(t);
        if (std::hypot(s.x - all.back().x, s.y - all.back().y) >= 2 * radius) {
            all.push_back(s);
        }
    }
    size_t best = 0;
    for (size_t i = 0; i + count <= all.size(); ++i) {
        if (std::fabs(all[i + count / 2].x - 64) < std::fabs(all[best + count / 2].x - 64)) {
            best = i;
        }
    }
    return std::vector<Spot>(
        all.begin() + static_cast<long>(best), all.begin() + static_cast<long>(best) + count);
}

void tile(cairo_t* cr, bool detailed)
{
    artgen::roundedRect(cr, kTile, kTile, kTileSize, kTileSize, kCorner);
    cairo_pattern_t* rock = cairo_pattern_create_radial(64, 46, 4, 64, 64, 84);
    artgen::addStop(rock, 0, artgen::lighten(palette::rockLight, 0.25));
    artgen::addStop(rock, 0.55, palette::rockLight);
    artgen::addStop(rock, 1, palette::rockDeep);
    cairo_set_source(cr, rock);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(rock);
    cairo_save(cr);
    cairo_clip(cr);
    if (detailed) {
        // The cavern's light from above and a magenta hint of crystal below.
        artgen::radialGlow(cr, 64, 30, 46, palette::teal, 0.35);
        artgen::radialGlow(cr, 26, 112, 34, palette::magenta, 0.3);
        artgen::radialGlow(cr, 108, 20, 26, palette::magenta, 0.2);
    }
    cairo_restore(cr);
    // The gold rim.
    cairo_new_path(cr);
    artgen::roundedRect(cr, kTile + 2, kTile + 2, kTileSize - 4, kTileSize - 4, kCorner - 2);
    cairo_set_line_width(cr, detailed ? 4 : 7);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, kTile, 0, kTile + kTileSize);
    artgen::addStop(gold, 0, palette::goldHigh);
    artgen::addStop(gold, 0.5, palette::goldMid);
    artgen::addStop(gold, 1, palette::goldShadow);
    cairo_set_source(cr, gold);
    cairo_stroke(cr);
    cairo_pattern_destroy(gold);
}

void track(cairo_t* cr)
{
    cairo_save(cr);
    artgen::roundedRect(cr, kTile + 4, kTile + 4, kTileSize - 8, kTileSize - 8, kCorner - 4);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // A dark groove between two gold edges, and its shadow on the rock.
    trackPath(cr);
    cairo_set_line_width(cr, kGroove + 7);
    artgen::setColour(cr, palette::black, 0.35);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, kGroove + 4);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 60, 0, 112);
    artgen::addStop(gold, 0, palette::goldHigh);
    artgen::addStop(gold, 1, palette::goldMid);
    cairo_set_source(cr, gold);
    cairo_stroke_preserve(cr);
    cairo_pattern_destroy(gold);
    cairo_set_line_width(cr, kGroove);
    artgen::setColour(cr, palette::plum);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The menu's diamond: a cut gem in teal with lighter facets.
void diamond(cairo_t* cr, double cx, double cy, double w)
{
    const double h = w * 0.78;
    const double crown = h * 0.32;
    artgen::radialGlow(cr, cx, cy + h * 0.3, w * 1.1, palette::teal, 0.45);
    cairo_move_to(cr, cx - w / 2, cy);
    cairo_line_to(cr, cx - w * 0.3, cy - crown);
    cairo_line_to(cr, cx + w * 0.3, cy - crown);
    cairo_line_to(cr, cx + w / 2, cy);
    cairo_line_to(cr, cx, cy + h - crown);
    cairo_close_path(cr);
    artgen::fillVertical(cr, cy - crown, artgen::hex(0xb8f6ff), cy + h - crown, artgen::hex(0x1b9fb8));
    cairo_set_line_width(cr, 1.2);
    artgen::setColour(cr, artgen::hex(0x0d5566));
    cairo_stroke(cr);
    // The table's facets and the girdle line.
    cairo_move_to(cr, cx - w / 2, cy);
    cairo_line_to(cr, cx + w / 2, cy);
    cairo_move_to(cr, cx - w * 0.15, cy - crown);
    cairo_line_to(cr, cx - w * 0.22, cy);
    cairo_line_to(cr, cx, cy + h - crown);
    cairo_line_to(cr, cx + w * 0.22, cy);
    cairo_line_to(cr, cx + w * 0.15, cy - crown);
    cairo_set_line_width(cr, 0.9);
    artgen::setColour(cr, palette::white, 0.65);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - w * 0.3, cy - crown);
    cairo_line_to(cr, cx - w * 0.15, cy - crown);
    cairo_line_to(cr, cx - w * 0.22, cy);
    cairo_line_to(cr, cx - w / 2, cy);
    cairo_close_path(cr);
    artgen::setColour(cr, palette::white, 0.45);
    cairo_fill(cr);
    artgen::sparkle(cr, cx + w * 0.38, cy - crown, w * 0.18, palette::white, 0.9);
}

// A marble as shapes alone, for the scalable icon: the glass darkening to its rim, the
// light through it on the far side and the window's highlight.
void vectorMarble(cairo_t* cr, int colour, double cx, double cy, double radius)
{
    const Rgb body = artgen::marbleBody(colour);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_pattern_t* glass
        = cairo_pattern_create_radial(cx - radius * 0.3, cy - radius * 0.35, radius * 0.1, cx, cy, radius);
    artgen::addStop(glass, 0, artgen::lighten(body, 0.3));
    artgen::addStop(glass, 0.65, body);
    artgen::addStop(glass, 1, artgen::darken(body, 0.45));
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    artgen::radialGlow(
        cr, cx + radius * 0.35, cy + radius * 0.45, radius * 0.5, artgen::lighten(body, 0.55), 0.5);
    artgen::radialGlow(cr, cx - radius * 0.34, cy - radius * 0.4, radius * 0.34, palette::white, 0.9);
}

void draw(cairo_t* cr, int pixels, bool vector)
{
    const bool detailed = vector || pixels >= 32;
    // Design points of the picture (drawn at the art kit's density) per icon unit.
    const double unit = pixels / artgen::kDensity / kUnits;
    cairo_save(cr);
    cairo_scale(cr, unit, unit);
    tile(cr, detailed);
    if (detailed) {
        track(cr);
        diamond(cr, 64, 36, 40);
    }
    cairo_restore(cr);

    // The marbles are drawn pixel by pixel at the picture's own scale, or as shapes in
    // the scalable icon.
    const double radius = detailed ? kGroove / 2 - 1.5 : 20;
    const std::vector<Spot> spots
        = detailed ? marbleSpots(radius, 5) : std::vector<Spot> { { 30, 80 }, { 64, 56 }, { 98, 80 } };
    for (size_t i = 0; i < spots.size(); ++i) {
        // Small sizes keep red, blue and purple, the colours furthest apart.
        const int colour = detailed ? static_cast<int>(i) : static_cast<int>(i * 2);
        // Marbles lie a little into the groove, their shadow towards the lower right.
        if (detailed) {
            cairo_save(cr);
            cairo_scale(cr, unit, unit);
            artgen::radialGlow(cr, spots[i].x + 1.5, spots[i].y + 2.5, radius * 1.25, palette::black, 0.45);
            cairo_restore(cr);
        }
        if (vector) {
            vectorMarble(cr, colour, spots[i].x * unit, spots[i].y * unit, radius * unit);
        } else {
            artgen::drawMarble(cr, colour, M_PI / 4, spots[i].x * unit, spots[i].y * unit, radius * unit);
        }
    }
}

} // namespace

cairo_surface_t* drawIcon(int pixels)
{
    const double points = pixels / artgen::kDensity;
    return artkit::drawPicture(points, points, [pixels](cairo_t* cr) { draw(cr, pixels, false); });
}

void drawScalableIcon(cairo_t* cr, double size)
{
    cairo_save(cr);
    // The drawing is laid out in design points at the art kit's density.
    cairo_scale(cr, artkit::kDensity, artkit::kDensity);
    draw(cr, static_cast<int>(std::lround(size)), true);
    cairo_restore(cr);
}

} // namespace iconart
