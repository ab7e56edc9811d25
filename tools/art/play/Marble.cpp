#include "Marble.h"

#include "Kit.h"

#include <cmath>

namespace artgen {
namespace {

struct Vec {
    double x, y, z;
};

double dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec normalised(Vec v)
{
    double l = std::sqrt(dot(v, v));
    return { v.x / l, v.y / l, v.z / l };
}

constexpr int kSamples = 4;

// The glass of each ball colour: the hues of the game's tints, but each a clear step
// lighter than the one before (purple, red, blue, green, yellow: about 25 of 255 apart
// as drawn), so that the balls still differ when their colours cannot be told apart,
// and even the darkest stands well above the dark groove it rolls in.
constexpr Rgb kBodies[5]
    = { rgb8(246, 72, 56), rgb8(255, 255, 104), rgb8(94, 176, 255), rgb8(160, 246, 110), rgb8(128, 46, 182) };

// Light from the upper left, in front: y grows downwards as in the image.
const Vec kLight = normalised({ -0.34, -0.46, 0.82 });
const Vec kHalf = normalised({ kLight.x, kLight.y, kLight.z + 1.0 });

// The body colour of the marble's surface at body point q.
Rgb surface(int colour, Vec q)
{
    Rgb base = marbleBody(colour);
    double phi = std::atan2(q.z, q.y);
    double swirl = std::sin(2 * phi + 3.4 * q.x + 0.9 * std::sin(4 * q.x));
    Rgb c = mix(base, lighten(base, 0.6), 0.55 * smoothstep(0.5, 0.95, swirl));
    c = mix(c, darken(base, 0.4), 0.5 * smoothstep(-0.5, -0.95, swirl));
    return c;
}

Rgb shade(int colour, Vec n, Vec q)
{
    Rgb base = marbleBody(colour);
    Rgb c = surface(colour, q);
    double diffuse = std::max(0.0, dot(n, kLight));
    double light = 0.62 + 0.58 * diffuse;
    Rgb col { c.r * light, c.g * light, c.b * light };
    // Rim darkening and the glow of light passing through the glass to the far side.
    double edge = 1 - n.z;
    col = darken(col, 0.38 * edge * edge);
    double r = std::sqrt(n.x * n.x + n.y * n.y);
    double through = std::max(0.0, -(n.x * kLight.x + n.y * kLight.y) / std::max(r, 1e-6));
    double glow = through * through * smoothstep(0.35, 0.92, r) * (1 - smoothstep(0.92, 1.0, r));
    col = mix(col, lighten(base, 0.55), 0.45 * glow);
    double h = std::max(0.0, dot(n, kHalf));
    double specular = std::pow(h, 90) * 0.95 + std::pow(h, 14) * 0.16;
    col = mix(col, palette::white, clamp01(specular));
    return col;
}

} // namespace

Rgb marbleBody(int colour)
{
    return kBodies[colour];
}

void drawMarble(cairo_t* cr, int colour, double turn, double cx, double cy, double radius)
{
    // Pixel-aligned box around the marble.
    double x0 = std::floor((cx - radius) * kDensity) / kDensity;
    double y0 = std::floor((cy - radius) * kDensity) / kDensity;
    int size = static_cast<int>(std::ceil(2 * radius * kDensity)) + 2;
    PixelCanvas canvas(size, size);
    double ct = std::cos(turn), st = std::sin(turn);
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            Rgb sum { 0, 0, 0 };
            int hits = 0;
            for (int sj = 0; sj < kSamples; ++sj) {
                for (int si = 0; si < kSamples; ++si) {
                    double px = x0 + (i + (si + 0.5) / kSamples) / kDensity;
                    double py = y0 + (j + (sj + 0.5) / kSamples) / kDensity;
                    double nx = (px - cx) / radius, ny = (py - cy) / radius;
                    double d2 = nx * nx + ny * ny;
                    if (d2 >= 1) {
                        continue;
                    }
                    Vec n { nx, ny, std::sqrt(1 - d2) };
                    // The body point now under this view point: turning carries the
                    // front of the marble downwards.
                    Vec q { n.x, n.y * ct - n.z * st, n.y * st + n.z * ct };
                    Rgb c = shade(colour, n, q);
                    sum = { sum.r + c.r, sum.g + c.g, sum.b + c.b };
                    ++hits;
                }
            }
            if (hits > 0) {
                canvas.set(i, j, { sum.r / hits, sum.g / hits, sum.b / hits },
                    static_cast<double>(hits) / (kSamples * kSamples));
            }
        }
    }
    canvas.paint(cr, x0, y0);
}

} // namespace artgen
