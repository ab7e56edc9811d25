#pragma once

#include "tools/art/kit/Colour.h"

#include <cairo.h>

#include <functional>

// The finish on the cavern's pieces: outlined glyphs and the gloss on round stones.
namespace artkit {

// Flat glyphs read at the small sizes of play; the interface's larger glyphs catch a
// sheen, lighter at the top and warming to pale gold below, with rounded line ends.
enum class GlyphFinish { Flat, Sheen };

// The bevelled gold of rims and trims, bright at the top and dark at the bottom. The play
// art's small rims also catch a lifted band just under the middle.
enum class GoldBevel { Plain, Glint };

// Fills the current path with the gold bevel between y0 and y1, path kept.
void fillGold(cairo_t* cr, double y0, double y1, GoldBevel bevel);

// A path-building glyph filled `fill` with a `line` outline `outline` points wide outside
// it: the outline is stroked first so the fill hides the seams between overlapping parts.
void outlinedGlyph(cairo_t* cr, const std::function<void(cairo_t*)>& path, double outline, Rgb fill, Rgb line,
    GlyphFinish finish);

// The white gloss across the top third of a round stone whose face has radius `inner`:
// an ellipse above the centre fading downwards.
struct GlossLook {
    double width; // half width, times the face radius
    double height; // half height, times the face radius
    double fadeEnd; // where the fade ends, above the centre, times the face radius
    double topAlpha;
    double bottomAlpha;
    bool clipped; // kept inside the face, for glosses wide enough to reach past it
};
void roundGloss(cairo_t* cr, double cx, double cy, double inner, const GlossLook& look);

} // namespace artkit
