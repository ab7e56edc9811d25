#pragma once

#include "tools/art/kit/Canvas.h"
#include "tools/art/kit/Colour.h"
#include "tools/art/kit/Finish.h"
#include "tools/art/kit/Shapes.h"
#include "tools/common/Random.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

// The play art's own pieces on top of the shared art kit: the small pieces (gold rims,
// gem discs, sparkles, glows) every game-play image is built from.
// Coordinates are design points, y down, on a context scaled to the 2x pixel density.
namespace artgen {

// The shared kit's pieces, named here as the play art has always called them.
using artkit::addStop;
using artkit::clamp01;
using artkit::darken;
using artkit::fillSlab;
using artkit::fillVertical;
using artkit::hex;
using artkit::kBallColours;
using artkit::kDensity;
using artkit::lighten;
using artkit::mix;
using artkit::radialGlow;
using artkit::Rgb;
using artkit::rgb8;
using artkit::roundedRect;
using artkit::setColour;
using artkit::smoothstep;
using artkit::starPath;
namespace palette = artkit::palette;

// The scatter of one piece of art: the tools' random numbers from a seed of its own,
// so every build draws the same.
using Random = glimtools::Random;
inline Random scatter(uint64_t seed)
{
    return Random::splitmix(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull);
}

// The play art's twinkle: a bright heart in a wide soft halo.
inline constexpr artkit::SparkleLook kSparkleLook { 0.75, 0.6, true, 0.12, 1.0, 0.22 };
inline void sparkle(cairo_t* cr, double cx, double cy, double size, Rgb c, double alpha)
{
    artkit::sparkle(cr, cx, cy, size, c, alpha, kSparkleLook);
}

// The soft shadow a round button or coin throws just below itself.
void discShadow(cairo_t* cr, double cx, double cy, double radius);

// A bevelled gold ring between two radii: highlight at the top-left, shadow bottom-right.
void goldRing(cairo_t* cr, double cx, double cy, double outer, double inner);
// Fills the current path with the bevelled gold look (keeps nothing).
inline void fillGold(cairo_t* cr, double y0, double y1)
{
    artkit::fillGold(cr, y0, y1, artkit::GoldBevel::Glint);
    cairo_new_path(cr);
}
// A round glossy gem of two tones with the gold rim and the gloss across its top third.
void gemDisc(cairo_t* cr, double cx, double cy, double radius, Rgb light, Rgb dark);

// A path-building glyph drawn cream with a dark plum outline: the outline is stroked
// first so the fill hides the seams between overlapping parts.
inline void outlinedGlyph(cairo_t* cr, const std::function<void(cairo_t*)>& path, double outline,
    Rgb fill = palette::cream, Rgb line = palette::plum)
{
    artkit::outlinedGlyph(cr, path, outline, fill, line, artkit::GlyphFinish::Flat);
}

// Draws `shape` onto a private surface the size of the image, blurs it and paints it
// onto cr: glows and soft shadows that stay inside the image.
void blurred(cairo_t* cr, double radiusPt, const std::function<void(cairo_t*)>& shape, double alpha = 1.0);

// A pixel buffer for drawings computed point by point (marbles, fire, smoke), in
// straight-alpha floats. paint() puts it onto cr with its top-left at (x, y) points.
class PixelCanvas {
public:
    PixelCanvas(int widthPx, int heightPx);
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    void set(int x, int y, Rgb c, double a);
    void paint(cairo_t* cr, double x, double y) const;

private:
    int mWidth;
    int mHeight;
    std::vector<float> mData;
};

} // namespace artgen
