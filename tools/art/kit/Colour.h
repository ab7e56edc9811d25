#pragma once

#include <cairo.h>

// The gem cavern's colours, shared by every drawn image so that the play art and the
// interface read as one game.
namespace artkit {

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
// The shop's lettering on parchment.
inline constexpr Rgb shopBrown = hex(0x673f25);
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

} // namespace artkit
