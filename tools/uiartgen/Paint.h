#pragma once

#include <cairo.h>

#include <functional>
#include <string>

// The interface art's drawing kit: the palette of the gem cavern and the pieces every
// screen is built from (amethyst slabs with a gold trim, gem buttons, cream glyphs,
// word art). All coordinates are design points, y down, on a context already scaled
// to the 2x pixel density.
namespace uiart {

struct Rgb {
    double r, g, b;
};

constexpr Rgb hex(unsigned v)
{
    return { ((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0 };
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
inline constexpr Rgb shopBrown = hex(0x673f25);
} // namespace palette

// The four gem fills of buttons, light at the top to dark at the bottom.
enum class Gem { Primary, Secondary, Alert, Neutral, Gold, Muted };
Rgb gemLight(Gem gem);
Rgb gemDark(Gem gem);

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);
Rgb mix(Rgb a, Rgb b, double t);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0.0);
// A four-point twinkle, the cavern's signature sparkle.
void sparkle(cairo_t* cr, double cx, double cy, double size, Rgb c, double alpha);

// Fills the current path with a vertical gradient between y0 and y1 (keeps the path).
void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha = 1.0);

// Soft box-blurred copy of whatever `shape` draws, composited onto cr. The blur is done
// on a private surface of the whole picture, so it stays inside the image bounds.
void softShadow(cairo_t* cr, double blur, double dx, double dy, double alpha,
    const std::function<void(cairo_t*)>& shape, Rgb colour = { 0, 0, 0 });

// Separable three-pass box blur on an ARGB32 surface, radius in pixels.
void blurSurface(cairo_surface_t* surface, int radius);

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
void drawGlyph(
    cairo_t* cr, const std::function<void(cairo_t*)>& path, double outline = 2.0, Rgb fill = palette::cream);

// A small gold coin, used by the shop pieces.
void drawCoin(cairo_t* cr, double cx, double cy, double radius);

// The deep cavern backdrop: rock gradient, veins of teal and magenta, sparkles.
// `seed` makes each backdrop different but fixed from build to build.
void drawCavernBackdrop(cairo_t* cr, double w, double h, unsigned seed, double veinStrength = 1.0);
// A glowing crystal cluster standing on (x, y), `size` tall.
void drawCrystalCluster(
    cairo_t* cr, double x, double y, double size, Rgb tint, unsigned seed, double lean = 0.0);

// Deterministic small random numbers for scattering decoration.
class Scatter {
public:
    explicit Scatter(unsigned seed)
        : mState(seed * 2654435761u + 12345u)
    {
    }
    double next(); // [0, 1)
    double between(double a, double b) { return a + (b - a) * next(); }

private:
    unsigned long long mState;
};

} // namespace uiart
