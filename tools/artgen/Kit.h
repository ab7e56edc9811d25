#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

// The play art's drawing kit: the cavern palette, the ball tints, and the small
// pieces (gold rims, gem discs, sparkles, glows) every game-play image is built from.
// Coordinates are design points, y down, on a context scaled to the 2x pixel density.
namespace artgen {

inline constexpr double kDensity = 2.0;

struct Rgb {
    double r, g, b;
};

constexpr Rgb hex(unsigned v)
{
    return { ((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0 };
}

constexpr Rgb rgb8(int r, int g, int b)
{
    return { r / 255.0, g / 255.0, b / 255.0 };
}

namespace palette {
inline constexpr Rgb rockDeep = hex(0x140c2a);
inline constexpr Rgb rockLight = hex(0x2b1a4f);
inline constexpr Rgb teal = hex(0x3fd8e6);
inline constexpr Rgb magenta = hex(0xd45ad8);
inline constexpr Rgb slabTop = hex(0x3a2466);
inline constexpr Rgb slabBottom = hex(0x1c1036);
inline constexpr Rgb goldHigh = hex(0xf6d27a);
inline constexpr Rgb goldMid = hex(0xc8913a);
inline constexpr Rgb goldShadow = hex(0x7a4f1c);
inline constexpr Rgb cream = hex(0xfff3d6);
inline constexpr Rgb paleGold = hex(0xffe08a);
inline constexpr Rgb plum = hex(0x2a1440);
inline constexpr Rgb white = { 1, 1, 1 };
inline constexpr Rgb black = { 0, 0, 0 };
} // namespace palette

// The five ball colours in the game's colour order; the run-time tints are these values.
inline constexpr Rgb kBallColours[5]
    = { rgb8(254, 16, 16), rgb8(255, 227, 38), rgb8(43, 122, 240), rgb8(14, 191, 1), rgb8(192, 0, 187) };

Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t);
Rgb darken(Rgb c, double t);
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

double clamp01(double v);
double smoothstep(double e0, double e1, double x);

// Deterministic random numbers, so every build draws the same scatter.
class Rand {
public:
    explicit Rand(uint64_t seed)
        : mState(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull)
    {
    }
    double next(); // [0, 1)
    double between(double a, double b) { return a + (b - a) * next(); }

private:
    uint64_t mState;
};

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0.0);
// A four-point twinkle with a soft halo, the cavern's signature sparkle.
void sparkle(cairo_t* cr, double cx, double cy, double size, Rgb c, double alpha);
void radialGlow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);
// The soft shadow a round button or coin throws just below itself.
void discShadow(cairo_t* cr, double cx, double cy, double radius);

// A bevelled gold ring between two radii: highlight at the top-left, shadow bottom-right.
void goldRing(cairo_t* cr, double cx, double cy, double outer, double inner);
// Fills the current path with the bevelled gold look (keeps nothing).
void fillGold(cairo_t* cr, double y0, double y1);
// A round glossy gem of two tones with the gold rim and the gloss across its top third.
void gemDisc(cairo_t* cr, double cx, double cy, double radius, Rgb light, Rgb dark);
// Slab fill between y0 and y1 (amethyst gradient) of the current path, path kept.
void fillSlab(cairo_t* cr, double y0, double y1);

// A path-building glyph drawn cream with a dark plum outline: the outline is stroked
// first so the fill hides the seams between overlapping parts.
void outlinedGlyph(cairo_t* cr, const std::function<void(cairo_t*)>& path, double outline,
    Rgb fill = palette::cream, Rgb line = palette::plum);

// Draws `shape` onto a private surface the size of the image, blurs it and paints it
// onto cr: glows and soft shadows that stay inside the image.
void blurred(cairo_t* cr, double radiusPt, const std::function<void(cairo_t*)>& shape, double alpha = 1.0);
void blurSurface(cairo_surface_t* surface, int radius);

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
