#pragma once

#include "tools/art/kit/Coin.h"
#include "tools/art/kit/Colour.h"
#include "tools/art/kit/Finish.h"
#include "tools/art/kit/Shapes.h"
#include "tools/common/Random.h"

#include <cairo.h>

#include <functional>
#include <string>

// The interface art's pieces on top of the shared art kit: the parts every screen is
// built from (amethyst slabs with a gold trim, gem buttons, cream glyphs, word art).
// All coordinates are design points, y down, on a context already scaled to the 2x
// pixel density.
namespace uiart {

// The shared kit's pieces, named here as the interface art has always called them.
using artkit::addStop;
using artkit::evenGlow;
using artkit::fillSlab;
using artkit::fillVertical;
using artkit::hex;
using artkit::kPi;
using artkit::mix;
using artkit::Rgb;
using artkit::roundedRect;
using artkit::setColour;
using artkit::starPath;
namespace palette = artkit::palette;

// The four gem fills of buttons, light at the top to dark at the bottom.
enum class Gem { Primary, Secondary, Alert, Neutral, Gold, Muted };
Rgb gemLight(Gem gem);
Rgb gemDark(Gem gem);

// The interface's twinkle: finer tips and a flat halo, to sit on panels.
inline constexpr artkit::SparkleLook kSparkleLook { 0.9, 0.55, false, 0.16, 0.4, 0.0 };
inline void sparkle(cairo_t* cr, double cx, double cy, double size, Rgb c, double alpha)
{
    artkit::sparkle(cr, cx, cy, size, c, alpha, kSparkleLook);
}

// Soft box-blurred copy of whatever `shape` draws, composited onto cr. The blur is done
// on a private surface of the whole picture, so it stays inside the image bounds.
void softShadow(cairo_t* cr, double blur, double dx, double dy, double alpha,
    const std::function<void(cairo_t*)>& shape, Rgb colour = { 0, 0, 0 });

// A dark amethyst slab with the gold bevelled trim, inner light line and drop shadow.
// The rectangle is the slab itself; keep room around it for the shadow.
void drawSlab(cairo_t* cr, double x, double y, double w, double h, double radius = 14.0, bool shadow = true);
// A darker recess cut into a slab (for numbers and sockets).
void drawInset(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha = 0.55);
// A light parchment card with the same trim, for shop rows where brown text must read.
void drawParchment(cairo_t* cr, double x, double y, double w, double h, double radius);

// Round gem button with gold rim, gloss on its top third, and a shadow.
void drawRoundGem(cairo_t* cr, double cx, double cy, double radius, Gem gem);
// Rounded-rectangle gem button (pills for wide buttons).
void drawPillGem(
    cairo_t* cr, double x, double y, double w, double h, double radius, Gem gem, bool shadow = true);

// Cream glyph with a dark plum outline: strokes the outline outside, then fills.
inline void drawGlyph(
    cairo_t* cr, const std::function<void(cairo_t*)>& path, double outline = 2.0, Rgb fill = palette::cream)
{
    artkit::outlinedGlyph(cr, path, outline, fill, palette::plum, artkit::GlyphFinish::Sheen);
}

// The game's gold coin, the same in the shop as everywhere else.
using artkit::drawCoin;

// The deep cavern backdrop: rock gradient, veins of teal and magenta, sparkles.
// `seed` makes each backdrop different but fixed from build to build.
void drawCavernBackdrop(cairo_t* cr, double w, double h, unsigned seed, double veinStrength = 1.0);
// A glowing crystal cluster standing on (x, y), `size` tall.
void drawCrystalCluster(
    cairo_t* cr, double x, double y, double size, Rgb tint, unsigned seed, double lean = 0.0);

// The scatter of decoration: the tools' random numbers on the stream the interface art
// was drawn with, from a seed of its own.
using Random = glimtools::Random;
inline Random scatter(unsigned seed)
{
    return Random::lcg(seed * 2654435761u + 12345u);
}

} // namespace uiart
