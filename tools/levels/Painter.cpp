#include "Painter.h"

#include "Designer.h"
#include "LevelModel.h"
#include "Validator.h"
#include "platform/core/ImageCipher.h"
#include "tools/art/kit/Canvas.h"
#include "tools/art/kit/Colour.h"
#include "tools/art/kit/ImageFile.h"
#include "tools/art/kit/Jpeg.h"
#include "tools/art/kit/Shapes.h"
#include "tools/common/Random.h"

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace levels {

namespace {

// The cavern's colours and the colour helpers, shared with the play and interface art so
// a level sits in the same cave as the balls and the buttons over it.
using artkit::addStop;
using artkit::evenGlow;
using artkit::hex;
using artkit::kPi;
using artkit::lighten;
using artkit::mix;
using artkit::Rgb;
using artkit::setColour;
namespace palette = artkit::palette;

// Pictures are drawn at the art's pixel density; the game shows them at half.
constexpr double kScale = artkit::kDensity;
// Whole pixels, any fraction cut off. paintRock works on a quarter of this size and stretches its
// edge pixels over whatever the division leaves.
constexpr int kBackgroundWidth = static_cast<int>(kCanvasWidth * kScale);
constexpr int kBackgroundHeight = static_cast<int>(kCanvasHeight * kScale);
// The background's JPEG quality: the cavern's grain hides the loss at 80, and a hundred
// levels stay a small part of the game's files.
constexpr int kJpegQuality = 80;
// A cover is this wide across its path: a ball and a margin on each side.
constexpr double kCoverWidth = 64;

// Shade by a plain factor. The kit's darken() mixes towards black, which lands a hair
// away on some channels, and the level pictures are tuned to this.
Rgb scaled(Rgb a, double f)
{
    // The result is not clamped, so a factor above 1 can push a channel past 1. paintRock does
    // this on purpose of its light term and clamps when it packs the pixel.
    return { a.r * f, a.g * f, a.b * f };
}

using Dice = glimtools::Random;

// Value noise on a lattice, smoothly interpolated.
class Noise {
public:
    // Fills the lattice in index order from one seed, so the same seed gives the same noise field
    // for as long as the generator and the fill order stay the same.
    explicit Noise(uint64_t seed)
    {
        Dice dice = Dice::splitmix(seed);
        for (double& v : mLattice) {
            v = dice.unit();
        }
    }
    // Blends the four lattice values around the point, first along x on the two rows, then between
    // the rows along y. The result stays within the range of the lattice values, because smooth()
    // keeps the weights between 0 and 1.
    double at(double x, double y) const
    {
        // Floor rather than a plain cast, which would round negative coordinates towards zero and
        // leave a negative fraction for the blend.
        int x0 = static_cast<int>(std::floor(x));
        int y0 = static_cast<int>(std::floor(y));
        double fx = x - x0;
        double fy = y - y0;
        // The slope is zero at both ends, so neighbouring cells join without a visible crease. A
        // quarter of the way across, t = 0.25 gives 0.0625 * 2.5 = 0.156.
        auto smooth = [](double t) { return t * t * (3 - 2 * t); };
        // The mask wraps the lattice every 64 cells, so any coordinate finds a value: i = 65, j =
        // 2 reads index 1 * 64 + 2 = 66, and i = -1 reads row 63. The lattice side must stay a
        // power of two for this to work.
        auto v = [&](int i, int j) { return mLattice[((i & 63) * 64 + (j & 63))]; };
        double a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * smooth(fx);
        double b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * smooth(fx);
        return a + (b - a) * smooth(fy);
    }
    double fractal(double x, double y) const
    {
        // Three layers of the same lattice, finer and fainter in turn. The weights add up to 1, so
        // the sum keeps the range of at(), and the light and tint formulas in paintRock count on
        // that.
        return 0.55 * at(x, y) + 0.3 * at(x * 2.1, y * 2.1) + 0.15 * at(x * 4.3, y * 4.3);
    }

private:
    // Held inside the object, 4096 doubles or 32 KB, so a Noise on the stack takes that much of a
    // worker thread's stack.
    double mLattice[64 * 64];
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// The deleter travels with the pointer, so a Surface has to be given cairo_surface_destroy even
// when it holds null, as compose does.
Surface makeSurface(int w, int h, cairo_format_t format = CAIRO_FORMAT_ARGB32)
{
    return Surface(cairo_image_surface_create(format, w, h), cairo_surface_destroy);
}

// The context keeps its own reference to the surface. Callers that save or reuse a surface close
// the context's scope first, so the drawing is finished before the pixels are read.
Context makeContext(cairo_surface_t* s)
{
    return Context(cairo_create(s), cairo_destroy);
}

// Design points (y up) to the picture's pixels (y down) for a picture whose lower-left
// corner sits at `origin` in design points.
struct Frame {
    // The defaults cover the whole canvas and suit the background. planCovers sets all three for a
    // cover, whose picture is only a window on the canvas.
    double originX = 0;
    double originY = 0;
    double height = kCanvasHeight;
    double px(double x) const { return (x - originX) * kScale; }
    // Flips y against the top edge of the picture. With originY = 100 and height = 60, y = 160
    // lands on row 0 and y = 100 lands at 60 * kScale, the bottom edge.
    double py(double y) const { return (originY + height - y) * kScale; }
};

// Every third sampled point is plenty for the stroke (a chord three points long strays
// less than a tenth of a point from the curve) and keeps drawing a hundred levels fast.
void tracePath(cairo_t* cr, const Frame& f, const SampledPath& path, int first, int last)
{
    // The ends are inclusive and clamped to the points there are. A path with no points gives last
    // = -1, the loop does not run and the current path is left empty.
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(path.points.size()) - 1);
    cairo_new_path(cr);
    // The last step is shortened so that the stroke ends exactly on `last`. For points 0 to 7 it
    // visits 0, 3, 6 and 7; plain steps of three would stop at 6 and leave the groove short of its
    // end.
    for (int i = first; i <= last; i = (i < last && i + 3 > last) ? last : i + 3) {
        double x = f.px(path.points[i].mX);
        double y = f.py(path.points[i].mY);
        i == first ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        if (i == last) {
            break;
        }
    }
}

void strokeWidth(cairo_t* cr, Rgb c, double width, double alpha = 1)
{
    // The width comes in design points and is scaled here. The path survives the stroke so that
    // callers can lay narrower strokes on the same line, and a caller that has finished must start
    // a new path or its next shape joins this one.
    setColour(cr, c, alpha);
    cairo_set_line_width(cr, width * kScale);
    cairo_stroke_preserve(cr);
}

// The carved groove: bronze outer edge, lit gold rims, a dark channel for the balls.
void paintGroove(
    cairo_t* cr, const Frame& f, const SampledPath& path, int first, int last, Rgb gem, bool shadow)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    tracePath(cr, f, path, first, last);
    if (shadow) {
        strokeWidth(cr, palette::black, kTrackWidth + 10, 0.5);
    }
    strokeWidth(cr, palette::goldShadow, kTrackWidth);
    strokeWidth(cr, palette::goldMid, kTrackWidth - 3);
    strokeWidth(cr, palette::goldHigh, kTrackWidth - 5.5);
    strokeWidth(cr, palette::goldMid, kTrackWidth - 7);
    strokeWidth(cr, scaled(mix(palette::rockDeep, gem, 0.1), 0.55), kBallSize + 2);
    strokeWidth(cr, mix(palette::rockDeep, gem, 0.09), kBallSize - 6);
    strokeWidth(cr, mix(palette::rockLight, gem, 0.22), 3, 0.5);
    cairo_new_path(cr);
}

// Turns a colour's hue by `degrees` about the grey axis, keeping its lightness.
Rgb turnHue(Rgb c, double degrees)
{
    // A rotation of the colour, taken as a point in space, about the line where r = g = b. The
    // factors in each row add up to cs + 3k = 1, so greys do not change. At 120 degrees cs = -0.5,
    // k = 0.5 and q = 0.5, which moves red to green, green to blue and blue to red.
    double a = degrees * kPi / 180;
    double cs = std::cos(a);
    double sn = std::sin(a);
    double k = (1 - cs) / 3;
    double q = std::sqrt(1.0 / 3) * sn;
    // A strong colour can be turned out of the 0 to 1 range. Clamping brings it back, at the price
    // of a small change in lightness for such colours.
    auto ch = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return { ch(c.r * (cs + k) + c.g * (k - q) + c.b * (k + q)), ch(c.r * (k + q) + c.g * (cs + k) + c.b * (k - q)),
        ch(c.r * (k - q) + c.g * (k + q) + c.b * (cs + k)) };
}

// Each level of a chamber leans its colours a little further round the wheel, so that
// neighbours are two places of one cave, not one picture twice.
double hueStepOf(int number)
{
    // The position within the chamber, counted from 0; level numbers start at 1. With ten levels a
    // chamber the steps run from -24.75 to 24.75 degrees, 5.5 apart and centred on the theme's own
    // colour.
    int k = (number - 1) % kLevelsPerTheme;
    return (k - 4.5) * 5.5;
}

Rgb gemOf(int number)
{
    // The theme supplies the base colour and the level's place in its chamber the turn. The
    // background, covers and decks all ask here, so the parts of one level match.
    return turnHue(hex(themeOf(number).gem), hueStepOf(number));
}
Rgb accentOf(int number)
{
    // Turned the opposite way from the gem, so the angle between the two colours also changes
    // along a chamber, by 11 degrees a level.
    return turnHue(hex(themeOf(number).accent), -hueStepOf(number));
}

// Distance in design points from (x, y) to the nearest sampled point on the paths' centre lines,
// not to the groove's edge, so callers add half the track width themselves. It checks one point in
// three, which can read slightly far, and the callers' margins take that up.
double distanceToTracks(const std::vector<SampledPath>& paths, double x, double y)
{
    // With no points at all this large value is returned, so decoration may then go anywhere.
    double best = 1e9;
    for (const SampledPath& p : paths) {
        for (size_t i = 0; i < p.points.size(); i += 3) {
            best = std::min(best, std::hypot(p.points[i].mX - x, p.points[i].mY - y));
        }
    }
    return best;
}

// A disc of light at full strength out to `inner`, fading to nothing at `outer`.
void glowRing(cairo_t* cr, double x, double y, double inner, double outer, Rgb c, double alpha)
{
    // Cairo extends a gradient's end colours by default, which is what fills the disc inside
    // `inner` at full strength.
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, inner, x, y, outer);
    addStop(glow, 0, c, alpha);
    addStop(glow, 1, c, 0);
    cairo_set_source(cr, glow);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, outer, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

void star(cairo_t* cr, double x, double y, double r, Rgb c, double alpha)
{
    // The glow goes down before the points of the star so that the white shape stays crisp on top
    // of it. The radius is in pixels; callers have already scaled it.
    evenGlow(cr, x, y, r * 2.2, c, alpha * 0.6);
    cairo_move_to(cr, x - r, y);
    // The corners between the four points are pulled in to 0.15 of the radius, which makes the
    // arms thin.
    cairo_line_to(cr, x - r * 0.15, y - r * 0.15);
    cairo_line_to(cr, x, y - r);
    cairo_line_to(cr, x + r * 0.15, y - r * 0.15);
    cairo_line_to(cr, x + r, y);
    cairo_line_to(cr, x + r * 0.15, y + r * 0.15);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x - r * 0.15, y + r * 0.15);
    cairo_close_path(cr);
    setColour(cr, palette::white, alpha);
    cairo_fill(cr);
}

// A cluster of crystal shards growing from (x, y) in the picture's pixels.
void crystals(cairo_t* cr, Dice& dice, double x, double y, double size, Rgb gem, Rgb accent)
{
    int shards = 3 + static_cast<int>(dice.between(0, 3));
    // One lean for the whole cluster, with a smaller or larger turn of its own for each shard
    // below, so the shards spread from a common direction.
    double lean = dice.between(-0.5, 0.5);
    for (int s = 0; s < shards; ++s) {
        // Pixels run down the picture, so -kPi / 2 points up. Lean and spread together stay within
        // 1.2 radians, about 69 degrees, of upright, so no shard grows downwards.
        double angle = -kPi / 2 + lean + dice.between(-0.7, 0.7);
        double length = size * dice.between(0.55, 1.0);
        double width = size * dice.between(0.16, 0.26);
        double dx = std::cos(angle);
        double dy = std::sin(angle);
        // The unit vector across the shard. The outline goes `width` to both sides of the axis, so
        // a shard is twice `width` across.
        double nx = -dy;
        double ny = dx;
        double bx = x + nx * dice.between(-width, width);
        double by = y + ny * dice.between(-width, width);
        double tipX = bx + dx * length;
        double tipY = by + dy * length;
        // The sides run parallel up to 78 percent of the length and then close to the tip.
        double shoulder = length * 0.78;
        Rgb body = mix(gem, accent, dice.between(0, 0.5));
        // Dark face, then a lit face on one side, then a bright edge.
        cairo_move_to(cr, bx - nx * width, by - ny * width);
        cairo_line_to(cr, bx - nx * width + dx * shoulder, by - ny * width + dy * shoulder);
        cairo_line_to(cr, tipX, tipY);
        cairo_line_to(cr, bx + nx * width + dx * shoulder, by + ny * width + dy * shoulder);
        cairo_line_to(cr, bx + nx * width, by + ny * width);
        cairo_close_path(cr);
        // The gradient follows the shard's own axis, dark at the foot and full colour at the tip,
        // so the foot sinks into the rock whichever way the shard leans.
        cairo_pattern_t* fill = cairo_pattern_create_linear(bx, by, tipX, tipY);
        Rgb deep = scaled(body, 0.35);
        addStop(fill, 0, deep, 0.95);
        addStop(fill, 1, body, 0.95);
        cairo_set_source(cr, fill);
        cairo_fill(cr);
        cairo_pattern_destroy(fill);
        // The lit face reuses the outline from the axis to one side only. Drawn half transparent,
        // it keeps the gradient below it visible.
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + dx * shoulder, by + dy * shoulder);
        cairo_line_to(cr, tipX, tipY);
        cairo_line_to(cr, bx + nx * width + dx * shoulder, by + ny * width + dy * shoulder);
        cairo_line_to(cr, bx + nx * width, by + ny * width);
        cairo_close_path(cr);
        Rgb lit = lighten(body, 0.35);
        setColour(cr, lit, 0.55);
        cairo_fill(cr);
        cairo_move_to(cr, bx + dx * shoulder, by + dy * shoulder);
        cairo_line_to(cr, tipX, tipY);
        setColour(cr, palette::white, 0.7);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Laid over the finished shards and centred 0.4 of the size above the foot, the same point
    // from which paintRock measures the distance to the tracks.
    evenGlow(cr, x, y - size * 0.4, size * 1.4, accent, 0.22);
}

// ---- Places: what stands in each chamber besides the rock ----

enum class Place { CrystalGarden, LavaVault, FrozenHall, DeepChamber, Waterfall, StarDome };

// Neighbouring levels are always different places; each chamber of ten starts on a new one.
Place placeOf(int number)
{
    if (number == kLevelCount) {
        // The finale opens on the dome of crystal points at the heart of the cavern.
        return Place::StarDome;
    }
    return static_cast<Place>((number + (number - 1) / kLevelsPerTheme * 2) % 6);
}

// A wandering line across the rock, in design points, as picture pixels.
std::vector<std::pair<double, double>> wander(Dice& dice, const Frame& f, double x, double y, int steps, double reach)
{
    // Returns steps + 1 points, the start included. x and y stay in design points during the walk
    // and are converted only as they are stored.
    std::vector<std::pair<double, double>> out { { f.px(x), f.py(y) } };
    double heading = dice.between(0, 2 * kPi);
    for (int s = 0; s < steps; ++s) {
        // The turn is added to the heading rather than replacing it, so the line bends gradually
        // instead of zigzagging.
        heading += dice.between(-0.9, 0.9);
        // A walk that reaches the border is held there and slides along it until its heading turns
        // back in.
        x = std::clamp(x + std::cos(heading) * reach, 0.0, static_cast<double>(kCanvasWidth));
        y = std::clamp(y + std::sin(heading) * reach, 0.0, static_cast<double>(kCanvasHeight));
        out.push_back({ f.px(x), f.py(y) });
    }
    return out;
}

void strokeLine(cairo_t* cr, const std::vector<std::pair<double, double>>& line, Rgb c, double width, double alpha)
{
    // Cairo treats a line_to without a current point as a move_to, so the loop needs no special
    // case for the first point, but only because the path is emptied here.
    cairo_new_path(cr);
    for (const auto& [x, y] : line) {
        cairo_line_to(cr, x, y);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeWidth(cr, c, width, alpha);
}

// A wash of light from one edge, fading out by `reach` (a share of the height).
void edgeLight(cairo_t* cr, bool fromTop, double reach, Rgb c, double alpha)
{
    // Works in background pixels, without a Frame, so it suits only the full-size picture. From
    // below with reach 0.55 the light runs from the bottom edge up to 0.45 of the height counted
    // from the top; past that the gradient stays at alpha 0.
    double y0 = fromTop ? 0 : kBackgroundHeight;
    double y1 = fromTop ? kBackgroundHeight * reach : kBackgroundHeight * (1 - reach);
    cairo_pattern_t* wash = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(wash, 0, c, alpha);
    addStop(wash, 1, c, 0);
    cairo_set_source(cr, wash);
    cairo_rectangle(cr, 0, 0, kBackgroundWidth, kBackgroundHeight);
    cairo_fill(cr);
    cairo_pattern_destroy(wash);
}

// Glowing fissures of molten rock and a warm light from below.
void paintLava(cairo_t* cr, Dice& dice, const Frame& f)
{
    edgeLight(cr, false, 0.55, hex(0xff5a1f), 0.3);
    Rgb ember = hex(0xff7a2a);
    Rgb core = hex(0xffd27a);
    for (int c = 0; c < 8; ++c) {
        // The three strokes share one wandering line, faint and wide, then stronger, then a thin
        // bright core, which reads as light spilling out of a crack.
        auto line = wander(dice, f, dice.between(0, kCanvasWidth), dice.between(40, 760), 16, dice.between(10, 18));
        strokeLine(cr, line, ember, 16 * kScale / 2, 0.12);
        strokeLine(cr, line, ember, 5 * kScale / 2, 0.5);
        strokeLine(cr, line, core, 1.6 * kScale / 2, 0.85);
    }
    for (int e = 0; e < 40; ++e) {
        evenGlow(cr, f.px(dice.between(0, kCanvasWidth)), f.py(dice.between(60, 500)), dice.between(3, 7) * kScale, ember,
            dice.between(0.3, 0.7));
    }
}

// Icicles hang from the roof; frost glitters and a cold light falls from above.
void paintFrost(cairo_t* cr, Dice& dice, const Frame& f, Rgb gem)
{
    edgeLight(cr, true, 0.5, hex(0xcfefff), 0.22);
    Rgb ice = mix(hex(0xe8f8ff), gem, 0.25);
    for (double x = dice.between(0, 20); x < kCanvasWidth; x += dice.between(16, 34)) {
        // They hang from the roof just under the HUD bar, into the field the player watches.
        double length = dice.between(30, 130);
        double width = dice.between(6, 14);
        double top = kHudTop + 12 - dice.between(0, 30);
        cairo_new_path(cr);
        cairo_move_to(cr, f.px(x - width / 2), f.py(top));
        cairo_line_to(cr, f.px(x + width / 2), f.py(top));
        cairo_line_to(cr, f.px(x + dice.between(-2, 2)), f.py(top - length));
        cairo_close_path(cr);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, f.py(top), 0, f.py(top - length));
        addStop(fill, 0, ice, 0.75);
        addStop(fill, 1, lighten(ice, 0.5), 0.25);
        cairo_set_source(cr, fill);
        cairo_fill(cr);
        cairo_pattern_destroy(fill);
    }
    for (int s = 0; s < 90; ++s) {
        star(cr, f.px(dice.between(4, kCanvasWidth - 4)), f.py(dice.between(60, kCanvasHeight - 20)),
            dice.between(1, 2.6) * kScale, palette::white, dice.between(0.35, 0.8));
    }
}

// Great dark stalagmites rise from the floor; the walls close in.
void paintDeep(cairo_t* cr, Dice& dice, const Frame& f, Rgb gem, Rgb lit, double reach)
{
    // Dark against the rock around them; in a lit chamber they stand as shadows, not holes.
    Rgb stone = mix(scaled(mix(palette::rockDeep, gem, 0.12), 0.55), scaled(lit, 0.5), reach * 0.75);
    for (int m = 0; m < 7; ++m) {
        double x = dice.between(0, kCanvasWidth);
        double width = dice.between(40, 90);
        double height = dice.between(110, 260);
        cairo_new_path(cr);
        // Rooted just under the prop bar so the whole spire stands in the field.
        double foot = kHudBottom - 20;
        cairo_move_to(cr, f.px(x - width / 2), f.py(foot));
        cairo_curve_to(cr, f.px(x - width / 3), f.py(foot + height * 0.5), f.px(x - 6), f.py(foot + height * 0.9),
            f.px(x), f.py(foot + height));
        cairo_curve_to(cr, f.px(x + 6), f.py(foot + height * 0.9), f.px(x + width / 3), f.py(foot + height * 0.5),
            f.px(x + width / 2), f.py(foot));
        cairo_line_to(cr, f.px(x + width / 2), f.py(0));
        cairo_line_to(cr, f.px(x - width / 2), f.py(0));
        cairo_close_path(cr);
        setColour(cr, stone, 0.85);
        cairo_fill_preserve(cr);
        setColour(cr, mix(gem, palette::white, 0.3), 0.18);
        cairo_set_line_width(cr, 2 * kScale / 2);
        cairo_stroke(cr);
    }
    double cx = kBackgroundWidth / 2.0;
    double cy = kBackgroundHeight * 0.45;
    cairo_pattern_t* vignette = cairo_pattern_create_radial(cx, cy, kBackgroundWidth * 0.3, cx, cy, kBackgroundHeight * 0.62);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.55 - 0.4 * reach);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
}

// Shafts of light from cracks in the roof, and a glowing pool on the floor.
void paintShafts(cairo_t* cr, Dice& dice, const Frame& f, Rgb accent)
{
    Rgb light = mix(palette::white, accent, 0.35);
    double lean = dice.between(-0.45, 0.45);
    for (int b = 0; b < 4; ++b) {
        double x = dice.between(20, kCanvasWidth - 20);
        double width = dice.between(24, 60);
        double drop = dice.between(420, 700);
        double dx = lean * drop;
        cairo_new_path(cr);
        cairo_move_to(cr, f.px(x - width / 2), f.py(kCanvasHeight));
        cairo_line_to(cr, f.px(x + width / 2), f.py(kCanvasHeight));
        cairo_line_to(cr, f.px(x + dx + width), f.py(kCanvasHeight - drop));
        cairo_line_to(cr, f.px(x + dx - width), f.py(kCanvasHeight - drop));
        cairo_close_path(cr);
        cairo_pattern_t* beam = cairo_pattern_create_linear(0, f.py(kCanvasHeight), 0, f.py(kCanvasHeight - drop));
        addStop(beam, 0, light, 0.2);
        addStop(beam, 1, light, 0);
        cairo_set_source(cr, beam);
        cairo_fill(cr);
        cairo_pattern_destroy(beam);
    }
    double px = f.px(dice.between(120, 360));
    double py = f.py(dice.between(140, 520));
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, 1, 0.28);
    evenGlow(cr, 0, 0, 220 * kScale, mix(accent, palette::teal, 0.5), 0.35);
    for (int r = 1; r <= 3; ++r) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r * 55 * kScale, 0, 2 * kPi);
        setColour(cr, palette::white, 0.12);
        cairo_set_line_width(cr, 2 * kScale);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A dome of the cave open to the glow of a thousand crystal points.
void paintStars(cairo_t* cr, Dice& dice, const Frame& f, Rgb gem, Rgb accent)
{
    for (int g = 0; g < 3; ++g) {
        evenGlow(cr, f.px(dice.between(40, 440)), f.py(dice.between(200, 700)), dice.between(140, 220) * kScale,
            g % 2 ? accent : mix(gem, palette::magenta, 0.4), 0.2);
    }
    // One star in four takes the accent colour, 40 of the 160.
    for (int s = 0; s < 160; ++s) {
        star(cr, f.px(dice.between(2, kCanvasWidth - 2)), f.py(dice.between(40, kCanvasHeight - 10)),
            dice.between(0.8, 3.2) * kScale, s % 4 ? palette::white : accent, dice.between(0.3, 0.85));
    }
}

// How the light falls in each chamber, in the campaign's order: the colour of its rock
// and how far the rock takes it over the cavern's own purple. Grottoes, gardens and
// spires are lit from cracks to the sky; the depths sink below the cavern's dark.
struct ChamberLight {
    unsigned stone;
    double reach;
};
constexpr ChamberLight kChamberLights[] = {
    { 0xd2baf6, 0.95 }, // Amethyst Grotto
    { 0x8fd4b4, 0.85 }, // Emerald Falls
    { 0x7696d2, 0.62 }, // Sapphire Lake
    { 0xcc6e52, 0.62 }, // Ruby Forge
    { 0xf0d296, 0.95 }, // Topaz Dunes
    { 0x0a0614, 0.5 }, // Obsidian Depths
    { 0xd0ecd6, 0.95 }, // Opal Gardens
    { 0xc0e2f6, 0.92 }, // Crystal Spires
    { 0x9a9486, 0.45 }, // Moonstone Caves
    { 0xcc7896, 0.68 }, // Heart of the Cavern
};

const ChamberLight& chamberLightOf(int number)
{
    // The finale is lit gold, as no chamber before it.
    static constexpr ChamberLight kHeart { 0xf4c878, 0.9 };
    if (number == kLevelCount) {
        return kHeart;
    }
    constexpr int kChambers = static_cast<int>(std::size(kChamberLights));
    return kChamberLights[std::clamp((number - 1) / kLevelsPerTheme, 0, kChambers - 1)];
}

// Where the light enters the level's rock, in design points. The levels of a chamber
// walk round its middle so no two neighbours are lit from the same side.
plat::Point lampOf(int number)
{
    if (number == kLevelCount) {
        // The finale's light stands in the middle of the field.
        return { kCanvasWidth / 2.0f, (kHudBottom + kHudTop) / 2.0f };
    }
    int k = (number - 1) % kLevelsPerTheme;
    int chamber = (number - 1) / kLevelsPerTheme;
    double a = k * 2.4 + chamber * 0.9;
    double reach = 0.55 + 0.4 * ((k * 7 + chamber * 3) % 5) / 4.0;
    return { static_cast<float>(kCanvasWidth / 2 + std::cos(a) * 170 * reach),
        static_cast<float>((kHudBottom + kHudTop) / 2 + std::sin(a) * 300 * reach) };
}

// Deep cavern rock: mottled with noise and tinted by the level's gem, lit from the
// level's own lamp as far as its chamber lets the light in, running on under the HUD
// bands.
void paintRock(cairo_t* cr, int number, const std::vector<SampledPath>& paths)
{
    Rgb gem = gemOf(number);
    Rgb accent = accentOf(number);
    const ChamberLight& chamber = chamberLightOf(number);
    const Rgb stone = hex(chamber.stone);
    const plat::Point lamp = lampOf(number);
    Noise noise(static_cast<uint64_t>(number) * 0x51ed27);
    const int w = kBackgroundWidth / 4;
    const int h = kBackgroundHeight / 4;
    Surface low = makeSurface(w, h, CAIRO_FORMAT_RGB24);
    cairo_surface_flush(low.get());
    unsigned char* data = cairo_image_surface_get_data(low.get());
    int stride = cairo_image_surface_get_stride(low.get());
    for (int y = 0; y < h; ++y) {
        double designY = kCanvasHeight - (y + 0.5) * 4 / kScale;
        double up = designY / kCanvasHeight;
        for (int x = 0; x < w; ++x) {
            double n = noise.fractal(x / 14.0, y / 14.0);
            double strata = 0.5 + 0.5 * std::sin(y / 9.0 + noise.at(x / 30.0, y / 30.0) * 5);
            Rgb base = mix(palette::rockDeep, palette::rockLight, 0.25 + 0.6 * up);
            double designX = (x + 0.5) * 4 / kScale;
            double lx = (designX - lamp.x) / kCanvasWidth;
            double ly = (designY - lamp.y) / kCanvasHeight;
            double lamplight = 0.78 + 0.5 * std::exp(-(lx * lx + ly * ly) / 0.09);
            base = mix(base, stone, chamber.reach);
            base = mix(base, gem, 0.13 + 0.1 * n);
            double light = (0.62 + 0.62 * n + 0.08 * strata) * lamplight;
            // Veins of teal and magenta where the noise runs along a ridge.
            double ridge = 1 - std::fabs(noise.at(x / 22.0 + 7, y / 22.0) * 2 - 1);
            double vein = std::pow(std::max(0.0, ridge - 0.9) * 10, 2);
            Rgb c = scaled(base, light);
            c = mix(c, (x + y) % 2 ? palette::teal : palette::magenta, vein * 0.28);
            auto* px = reinterpret_cast<uint32_t*>(data + y * stride) + x;
            auto ch = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
            *px = (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
        }
    }
    cairo_surface_mark_dirty(low.get());
    cairo_save(cr);
    cairo_scale(cr, 4, 4);
    cairo_set_source_surface(cr, low.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);

    // Cracks in the rock.
    Dice dice = Dice::splitmix(static_cast<uint64_t>(number) * 0x9e37 + 11);
    Frame f;
    for (int c = 0; c < 14; ++c) {
        double x = dice.between(0, kCanvasWidth);
        double y = dice.between(kHudBottom, kHudTop);
        cairo_move_to(cr, f.px(x), f.py(y));
        for (int s = 0; s < 5; ++s) {
            x += dice.between(-40, 40);
            y += dice.between(-40, 40);
            cairo_line_to(cr, f.px(x), f.py(y));
        }
        setColour(cr, scaled(palette::rockDeep, 0.5), 0.5);
        cairo_set_line_width(cr, dice.between(1.5, 3.5));
        cairo_stroke(cr);
    }
    // The lamp's own glow: strong in the lit chambers, faint in the depths.
    evenGlow(cr, f.px(lamp.x), f.py(lamp.y), 260 * kScale, mix(accent, palette::white, 0.5), 0.1 + 0.2 * chamber.reach);
    // Soft glow pools and crystal clusters in the open rock, clear of the tracks and
    // of the HUD bands.
    for (int g = 0; g < 5; ++g) {
        double x = dice.between(40, 440);
        double y = dice.between(140, 700);
        evenGlow(cr, f.px(x), f.py(y), 150 * kScale, g % 2 ? accent : gem, 0.13);
    }
    Place place = placeOf(number);
    switch (place) {
    case Place::LavaVault:
        paintLava(cr, dice, f);
        break;
    case Place::FrozenHall:
        paintFrost(cr, dice, f, gem);
        break;
    case Place::DeepChamber:
        paintDeep(cr, dice, f, gem, stone, chamber.reach);
        break;
    case Place::Waterfall:
        paintShafts(cr, dice, f, accent);
        break;
    case Place::StarDome:
        paintStars(cr, dice, f, gem, accent);
        break;
    case Place::CrystalGarden:
        break;
    }
    const int crystalCount = place == Place::CrystalGarden ? 34 : place == Place::StarDome ? 6 : 12;
    const int starCount = place == Place::CrystalGarden ? 46 : place == Place::DeepChamber ? 14 : 30;
    int placed = 0;
    for (int tries = 0; tries < 600 && placed < crystalCount; ++tries) {
        double x = dice.between(14, kCanvasWidth - 14);
        double size = dice.between(14, 30);
        // Shards grow upwards from their foot; the whole cluster stays out of the HUD bands.
        double y = dice.between(kHudBottom + 16, kHudTop - 8 - size * 1.2);
        if (distanceToTracks(paths, x, y + size * 0.4) < size + kTrackWidth / 2 + 6) {
            continue;
        }
        crystals(cr, dice, f.px(x), f.py(y), size * kScale, gem, accent);
        ++placed;
    }
    for (int s = 0; s < starCount; ++s) {
        double x = dice.between(6, kCanvasWidth - 6);
        double y = dice.between(kHudBottom + 6, kHudTop - 6);
        if (distanceToTracks(paths, x, y) < kTrackWidth / 2 + 4) {
            continue;
        }
        star(cr, f.px(x), f.py(y), dice.between(1.5, 4.5) * kScale,
            s % 3 ? palette::teal : mix(palette::magenta, accent, 0.5), dice.between(0.45, 0.9));
    }
    // The HUD bands fade a little darker so the bars above them read clearly.
    for (int band = 0; band < 2; ++band) {
        double y0 = band ? f.py(kHudTop - 20) : f.py(kHudBottom + 14);
        double y1 = band ? 0 : kBackgroundHeight;
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, y0, 0, y1);
        cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0.4);
        cairo_set_source(cr, fade);
        cairo_rectangle(cr, 0, std::min(y0, y1), kBackgroundWidth, std::fabs(y1 - y0));
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
    }
}

// The cave mouth the balls roll out of.
void paintMouth(cairo_t* cr, const Frame& f, const SampledPath& path, Rgb gem)
{
    // The path must have points, as front() on an empty vector is undefined; renderLevel checks
    // that before it calls this or paintHole.
    const NodePoint& p = path.points.front();
    double x = f.px(p.mX);
    double y = f.py(p.mY);
    double r = 27 * kScale;
    cairo_pattern_t* dark = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(dark, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(dark, 0.6, 0.02, 0.01, 0.05, 0.95);
    cairo_pattern_add_color_stop_rgba(dark, 1, 0, 0, 0, 0);
    cairo_set_source(cr, dark);
    // Adds to whatever path is current, so it relies on the painter before it having left none, as
    // paintGroove does.
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(dark);
    // A rocky arch of gold-trimmed stones around the opening.
    for (int s = 0; s < 9; ++s) {
        // Nine stones, 40 degrees apart on a circle of 23 points. Neighbours are about 15.7 points
        // apart and 11 across, so the dark opening shows between them.
        double a = 2 * kPi * s / 9;
        double sx = x + std::cos(a) * 23 * kScale;
        double sy = y + std::sin(a) * 23 * kScale;
        cairo_new_path(cr);
        cairo_arc(cr, sx, sy, 5.5 * kScale, 0, 2 * kPi);
        setColour(cr, mix(palette::rockLight, gem, 0.25));
        cairo_fill_preserve(cr);
        setColour(cr, palette::goldMid, 0.9);
        cairo_set_line_width(cr, 1.4 * kScale);
        cairo_stroke(cr);
    }
}

// The hole at the end: a dark vortex ring.
void paintHole(cairo_t* cr, const Frame& f, const SampledPath& path, Rgb accent)
{
    // The end of the path, drawn from the outside in, since each disc covers the middle of the one
    // below. The gold disc reaches 29 points, the bright ring lies from 26 to 28 and the dark core
    // ends at 25.
    const NodePoint& p = path.points.back();
    double x = f.px(p.mX);
    double y = f.py(p.mY);
    double r = 29 * kScale;
    glowRing(cr, x, y, r * 0.6, r * 1.45, accent, 0.35);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    setColour(cr, palette::goldShadow);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r - 2 * kScale, 0, 2 * kPi);
    setColour(cr, palette::goldHigh);
    cairo_set_line_width(cr, 2 * kScale);
    cairo_stroke(cr);
    cairo_pattern_t* core = cairo_pattern_create_radial(x, y, 0, x, y, r - 4 * kScale);
    cairo_pattern_add_color_stop_rgba(core, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(core, 0.7, 0.05, 0.02, 0.1, 1);
    cairo_pattern_add_color_stop_rgba(core, 1, 0.2, 0.1, 0.3, 1);
    cairo_set_source(cr, core);
    cairo_arc(cr, x, y, r - 4 * kScale, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
    for (int arm = 0; arm < 4; ++arm) {
        cairo_new_path(cr);
        for (int s = 0; s <= 30; ++s) {
            double t = s / 30.0;
            // Four arms start a quarter turn apart. Each winds 2.6 radians, about 149 degrees,
            // while its radius shrinks from 23 points to 15 percent of that, about 3.5.
            double a = arm * kPi / 2 + t * 2.6;
            double rr = (r - 6 * kScale) * (1 - t * 0.85);
            double px = x + std::cos(a) * rr;
            double py = y + std::sin(a) * rr;
            s ? cairo_line_to(cr, px, py) : cairo_move_to(cr, px, py);
        }
        setColour(cr, arm % 2 ? palette::teal : palette::magenta, 0.7);
        cairo_set_line_width(cr, 1.6 * kScale);
        cairo_stroke(cr);
    }
}

// Appends the highest byte first, as PNG stores its numbers: 0x01020304 becomes 1, 2, 3, 4.
void putBigEndian(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}

// A chunk is its data length, four letters of type, the data and a checksum. `type` must hold at
// least four characters, because exactly four are copied.
void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    // Marked after the length has been written, because the checksum covers the type and the data
    // but not the length. An empty chunk such as IEND therefore still gets a checksum over its
    // type.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    putBigEndian(out, static_cast<uint32_t>(crc));
}

// PNG bytes of an image surface. Written here rather than by cairo (as the kit's
// sealedPng does) so that the compression can be light: drawing a hundred levels must
// take seconds, and the files never leave the build.
std::vector<uint8_t> pngBytes(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // One byte more than the pixels need: each row of a PNG begins with the number of its filter.
    const size_t rowBytes = static_cast<size_t>(w) * 4 + 1;
    std::vector<uint8_t> raw(static_cast<size_t>(h) * rowBytes);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
        const auto* px = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        uint8_t* rgba = row.data();
        for (int x = 0; x < w; ++x, rgba += 4) {
            // Cairo's 32-bit pixel with alpha in the top byte, so the surface has to be ARGB32,
            // which is what makeSurface gives by default.
            uint32_t p = px[x];
            uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 255;
            uint32_t g = (p >> 8) & 255;
            uint32_t b = p & 255;
            // Cairo keeps colours multiplied by alpha; PNG wants them straight.
            if (a != 255 && a != 0) {
                // Adding half of alpha rounds to nearest. A red of 64 stored under alpha 128
                // becomes (64 * 255 + 64) / 128 = 128. Fully transparent pixels skip this, as it
                // would divide by zero.
                r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
            }
            rgba[0] = static_cast<uint8_t>(r);
            rgba[1] = static_cast<uint8_t>(g);
            rgba[2] = static_cast<uint8_t>(b);
            rgba[3] = static_cast<uint8_t>(a);
        }
        // Filter "Sub": each byte minus the one a pixel to its left.
        uint8_t* out = raw.data() + static_cast<size_t>(y) * rowBytes;
        out[0] = 1;
        const uint8_t* in = row.data();
        // The first pixel has no left neighbour and is stored as it is.
        for (int i = 0; i < 4; ++i) {
            out[1 + i] = in[i];
        }
        for (int i = 4; i < w * 4; ++i) {
            // Subtracts from the unfiltered row, which is why `row` is kept apart from `raw`. The
            // difference wraps at 256: 10 - 250 is stored as 16, and the reader adds 250 back and
            // gets 10.
            out[1 + i] = static_cast<uint8_t>(in[i] - in[i - 4]);
        }
    }
    // The largest size the packed data can need. compress2 takes packedSize as the room available
    // and overwrites it with the length used, so the buffer is cut to that afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 1);
    packed.resize(packedSize);

    std::vector<uint8_t> out = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(w));
    putBigEndian(header, static_cast<uint32_t>(h));
    // Eight bits a channel, colour with alpha, standard compression and filtering, no interlacing.
    // These must agree with the four-byte pixels and the filter byte written above.
    header.insert(header.end(), { 8, 6, 0, 0, 0 });
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

// The level file names the kind of each picture: the opaque background is a JPEG, a
// fraction of a PNG's size and quicker to decode; covers and decks need their alpha.
bool isJpegName(const std::string& path)
{
    // The match is exact and case-sensitive, so a name ending in .JPG counts as PNG. writeImage
    // and readImage both ask here, which keeps the format written and the format read the same.
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
}

// Enciphered like every image of the game, and put in place whole so the game never
// loads half a picture.
bool writeImage(const std::string& path, cairo_surface_t* surface)
{
    // An empty result stands for a failed encoding; nothing is then written and an older file at
    // that path stays. The JPEG side needs the writer that renderAll starts before any level is
    // drawn.
    std::vector<uint8_t> sealed = isJpegName(path) ? artkit::sealedJpeg(surface, plat::cipherKey(), kJpegQuality)
                                                   : plat::encipherBytes(pngBytes(surface), plat::cipherKey());
    return !sealed.empty() && artkit::writeWholeFile(path, sealed);
}

// Mirrors writeImage, with the same choice by name and the same key. compose takes a null result
// to mean that the picture could not be had.
Surface readImage(const std::string& path)
{
    return Surface(isJpegName(path) ? artkit::loadSealedJpeg(path, plat::cipherKey())
                                    : artkit::loadSealedPng(path, plat::cipherKey()),
        cairo_surface_destroy);
}

// What one cover hides: its path, the points between its segment points, and whether
// it is the tunnel at the entry.
struct CoverPlan {
    // Both pointers lead into the level's own lists, so the Level must outlive the plan and its
    // lists must not change meanwhile. A deck stays null when the level names none for this
    // stretch.
    const Decoration* cover = nullptr;
    const Decoration* deck = nullptr;
    int path = -1;
    // Point indices into the path, both ends included, already trimmed back from the hidden
    // stretch.
    int first = 0;
    int last = 0;
    bool tunnel = false;
    // The frame is in design points, the width and height below in pixels. The cover and its deck
    // use the same three, so the two pictures line up when placed at the same spot.
    Frame frame;
    int width = 0;
    int height = 0;
};

std::vector<CoverPlan> planCovers(const Level& level, const std::vector<SampledPath>& paths)
{
    std::vector<CoverPlan> out;
    for (int p = 0; p < static_cast<int>(paths.size()); ++p) {
        std::vector<Run> hidden = hiddenStretches(paths[p]);
        for (int h = 0; h < static_cast<int>(hidden.size()); ++h) {
            CoverPlan plan;
            plan.path = p;
            // A hidden stretch that starts at the path's first point is the entry tunnel. It keeps
            // that end whole and is trimmed only where the balls come out.
            plan.tunnel = hidden[h].first == 0;
            plan.first = plan.tunnel ? 0 : hidden[h].first + 18;
            // A stretch from 200 to 300 is covered from 218 to 283, and a tunnel from 0 to 120 is
            // covered from 0 to 102. For a very short stretch the maximum keeps last from falling
            // below first, so at least one point remains to measure.
            plan.last = std::max(plan.first, hidden[h].last - (plan.tunnel ? 18 : 17));
            // Pictures are matched to stretches by name, with path and stretch counted from 1.
            // Since h also counts stretches without a picture, skipping one does not shift the
            // names of the rest.
            std::string coverFile = coverName(p + 1, h + 1, plan.tunnel);
            std::string deckFile = deckName(p + 1, h + 1);
            for (const Decoration& d : level.covers) {
                // If the name is listed more than once, the last entry wins.
                if (d.picName == coverFile) {
                    plan.cover = &d;
                }
            }
            for (const Decoration& d : level.cross) {
                if (d.picName == deckFile) {
                    plan.deck = &d;
                }
            }
            if (!plan.cover) {
                continue;
            }
            // Big enough, around the sprite's centre, for the stretch and the cover's width.
            double half = kCoverWidth / 2 + 14;
            double extentX = 0;
            double extentY = 0;
            for (int i = plan.first; i <= plan.last; ++i) {
                // The picture is placed by its centre, so it must reach equally far both ways, as
                // far as the more distant side needs. A stretch from x = 100 to 160 with its cover
                // at 120 needs 40 + 46 = 86 each way, 172 points in all.
                extentX = std::max(extentX, std::fabs(paths[p].points[i].mX - plan.cover->x) + half);
                extentY = std::max(extentY, std::fabs(paths[p].points[i].mY - plan.cover->y) + half);
            }
            extentX = std::ceil(extentX);
            extentY = std::ceil(extentY);
            plan.width = static_cast<int>(extentX * 2 * kScale);
            plan.height = static_cast<int>(extentY * 2 * kScale);
            // Puts the sprite's position in the middle of the picture, so points drawn through
            // this frame land over the same points of the background.
            plan.frame.originX = plan.cover->x - extentX;
            plan.frame.originY = plan.cover->y - extentY;
            plan.frame.height = extentY * 2;
            out.push_back(plan);
        }
    }
    return out;
}

// The slab over a hidden stretch: crystal-studded stone with gold trim along both
// edges; a tunnel is rougher rock with the dark arch the balls come out of.
void paintCover(cairo_t* cr, const CoverPlan& plan, const SampledPath& path, int number)
{
    Rgb gem = gemOf(number);
    Rgb accent = accentOf(number);
    const Frame& f = plan.frame;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Only the shadow stroke uses this choice, so a tunnel's shadow is rounded at its ends. The
    // cap is set to butt again before the trim, which cuts the slab itself off square.
    cairo_set_line_cap(cr, plan.tunnel ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    int first = plan.first;
    int last = plan.last;
    tracePath(cr, f, path, first, last);
    strokeWidth(cr, palette::black, kCoverWidth + 8, 0.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Wide to narrow on the kept path, as in paintGroove: 64, 61.5 and 59.5 for the gold, then 57,
    // 50 and 34 for the stone, lighter towards the middle.
    strokeWidth(cr, palette::goldShadow, kCoverWidth);
    strokeWidth(cr, palette::goldHigh, kCoverWidth - 2.5);
    strokeWidth(cr, palette::goldMid, kCoverWidth - 4.5);
    Rgb stone = mix(palette::rockLight, gem, plan.tunnel ? 0.2 : 0.32);
    strokeWidth(cr, scaled(stone, 0.7), kCoverWidth - 7);
    strokeWidth(cr, stone, kCoverWidth - 14);
    strokeWidth(cr, lighten(stone, 0.12), kCoverWidth - 30);
    cairo_new_path(cr);
    // Joints between the stones, across the slab.
    Dice dice
        = Dice::splitmix(static_cast<uint64_t>(number) * 131 + static_cast<uint64_t>(plan.path) * 17 + first);
    // Joints fall 22 points or more apart, with a random extra, and keep clear of both ends. A
    // stretch of 20 points or fewer gets none.
    for (int i = first + 14; i < last - 6; i += 22 + static_cast<int>(dice.between(0, 10))) {
        const NodePoint& p = path.points[i];
        // A quarter turn from the path's direction, so the line runs across it. The angle is in
        // degrees with y up, and f.py does the flip to pixels.
        double a = (p.mAngle + 90) * kPi / 180;
        double dx = std::cos(a) * (kCoverWidth / 2 - 7);
        double dy = std::sin(a) * (kCoverWidth / 2 - 7);
        cairo_move_to(cr, f.px(p.mX - dx), f.py(p.mY - dy));
        cairo_line_to(cr, f.px(p.mX + dx), f.py(p.mY + dy));
        setColour(cr, scaled(stone, 0.45), 0.9);
        cairo_set_line_width(cr, 1.6 * kScale);
        cairo_stroke(cr);
    }
    // Crystal studs along the trim.
    for (int i = first + 10; i < last - 4; i += 30) {
        const NodePoint& p = path.points[i];
        double a = (p.mAngle + 90) * kPi / 180;
        for (int side = -1; side <= 1; side += 2) {
            double sx = f.px(p.mX + side * std::cos(a) * (kCoverWidth / 2 - 6));
            double sy = f.py(p.mY + side * std::sin(a) * (kCoverWidth / 2 - 6));
            star(cr, sx, sy, 3.5 * kScale, lighten(accent, 0.3), 0.85);
        }
    }
    if (plan.tunnel) {
        // The arch at the tunnel's far end, where the balls come out into the light.
        const NodePoint& p = path.points[last];
        double a = (p.mAngle + 90) * kPi / 180;
        double x = f.px(p.mX);
        double y = f.py(p.mY);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The sign is reversed because pixels run downwards. The local x axis then lies across the
        // path, and the scale flattens the circle to 23 points either way across it and about 10
        // along it.
        cairo_rotate(cr, -a);
        cairo_scale(cr, 1, 0.45);
        cairo_arc(cr, 0, 0, (kBallSize / 2 + 5) * kScale, 0, 2 * kPi);
        // Restoring takes back the transform but not the path, so the ellipse just added is what
        // gets filled.
        cairo_restore(cr);
        setColour(cr, { 0.02, 0.01, 0.04 }, 0.95);
        cairo_fill(cr);
    }
}

// Paints the tracks that pass over a slab, cut to the slab's shape, as a picture of their own to
// lie on top of the cover.
void paintDeck(cairo_t* cr, const CoverPlan& plan, const std::vector<SampledPath>& paths, int number)
{
    const Frame& f = plan.frame;
    // The slab's outline, as a mask for the tracks that run over it.
    Surface mask = makeSurface(plan.width, plan.height, CAIRO_FORMAT_A8);
    {
        // An inner scope, so that the mask is finished before it is used below. Only its alpha
        // counts, and it is a point narrower than the cover so the tracks stay inside the slab's
        // rim.
        Context m = makeContext(mask.get());
        cairo_set_line_join(m.get(), CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(m.get(), CAIRO_LINE_CAP_BUTT);
        tracePath(m.get(), f, paths[plan.path], plan.first, plan.last);
        cairo_set_source_rgba(m.get(), 0, 0, 0, 1);
        cairo_set_line_width(m.get(), (kCoverWidth - 1) * kScale);
        cairo_stroke(m.get());
    }
    // The grooves go into a temporary transparent layer and then through the mask in a single
    // step. Masking them one by one would blend the strokes with each other along the slab's edge.
    cairo_push_group(cr);
    for (const SampledPath& p : paths) {
        for (const Run& run : p.runs) {
            // Runs on this drawing level from every path are tried, the covered path's own
            // included; those that miss the slab are cut away by the mask.
            if (run.level == 4) {
                paintGroove(cr, f, p, run.first, run.last, gemOf(number), false);
            }
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_mask_surface(cr, mask.get(), 0, 0);
}

// A picture the level no longer names (a background that changed its kind) would
// only weigh down the installed game.
void removeStalePictures(const std::string& dir, const Level& level)
{
    // Removal goes by what the level file names, whether or not this run drew it. Other kinds of
    // file in the directory are left alone.
    std::set<std::string> named { level.background };
    for (const Decoration& d : level.covers) {
        named.insert(d.picName);
    }
    for (const Decoration& d : level.cross) {
        named.insert(d.picName);
    }
    // The overloads that take an error code do not throw, so a directory that is not there simply
    // gives nothing to visit.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) {
        std::string name = entry.path().filename().string();
        std::string ext = entry.path().extension().string();
        if ((ext == ".png" || ext == ".jpg") && !named.count(name)) {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

// Draws and saves the pictures of one level. It stops at the first failure with the reason in
// `error`, and files written up to then stay on disk.
bool renderLevel(int number, const std::string& levelsRoot, const std::string& outRoot, std::string& error)
{
    Level level;
    if (!readLevelFile(levelFilePath(levelsRoot, number), level, error)) {
        return false;
    }
    // Sampled once and used for the rock, the grooves and the covers, so they agree on where the
    // tracks run. The rock needs the paths to keep its crystals off them.
    std::vector<SampledPath> paths = samplePaths(level);
    // File names are appended directly, so the directory has to come with its trailing separator.
    std::string dir = levelDirectory(outRoot, number);

    Surface bg = makeSurface(kBackgroundWidth, kBackgroundHeight);
    {
        Context cr = makeContext(bg.get());
        paintRock(cr.get(), number, paths);
        Frame f;
        for (const SampledPath& p : paths) {
            if (!p.points.empty()) {
                paintGroove(cr.get(), f, p, 0, static_cast<int>(p.points.size()) - 1, gemOf(number), true);
            }
        }
        // A second pass, after the grooves of all paths, so that a track crossing near another
        // path's start or end does not run over its mouth or hole.
        for (const SampledPath& p : paths) {
            if (!p.points.empty()) {
                paintMouth(cr.get(), f, p, gemOf(number));
                paintHole(cr.get(), f, p, accentOf(number));
            }
        }
    }
    if (!writeImage(dir + level.background, bg.get())) {
        error = "cannot write " + dir + level.background;
        return false;
    }
    // The plans point into `level`, which lives to the end of this function. A deck is drawn only
    // for a stretch whose cover was found.
    for (const CoverPlan& plan : planCovers(level, paths)) {
        Surface cover = makeSurface(plan.width, plan.height);
        {
            Context cr = makeContext(cover.get());
            paintCover(cr.get(), plan, paths[plan.path], number);
        }
        if (!writeImage(dir + plan.cover->picName, cover.get())) {
            error = "cannot write " + plan.cover->picName;
            return false;
        }
        if (plan.deck) {
            Surface deck = makeSurface(plan.width, plan.height);
            {
                Context cr = makeContext(deck.get());
                paintDeck(cr.get(), plan, paths, number);
            }
            if (!writeImage(dir + plan.deck->picName, deck.get())) {
                error = "cannot write " + plan.deck->picName;
                return false;
            }
        }
    }
    // Only reached once the new pictures are on disk, so a failed run does not take away the old
    // ones.
    removeStalePictures(dir, level);
    return true;
}

// The level as the player sees it before any ball: background, covers and decks.
Surface compose(int number, const std::string& levelsRoot, const std::string& imagesRoot, Level& level,
    std::vector<SampledPath>& paths)
{
    // The reason for a failure goes no further than here; callers see only a null surface. On
    // success they also get the level and its sampled paths for their own marks.
    std::string error;
    if (!readLevelFile(levelFilePath(levelsRoot, number), level, error)) {
        return Surface(nullptr, cairo_surface_destroy);
    }
    paths = samplePaths(level);
    std::string dir = levelDirectory(imagesRoot, number);
    Surface bg = readImage(dir + level.background);
    if (!bg) {
        return bg;
    }
    Context cr = makeContext(bg.get());
    std::vector<const Decoration*> sprites;
    for (const Decoration& d : level.covers) {
        sprites.push_back(&d);
    }
    for (const Decoration& d : level.cross) {
        sprites.push_back(&d);
    }
    // Stable, so pictures with equal zOrder keep their order in the list: covers before the cross
    // pictures, and file order within each.
    std::stable_sort(sprites.begin(), sprites.end(), [](auto* a, auto* b) { return a->zOrder < b->zOrder; });
    for (const Decoration* d : sprites) {
        Surface s = readImage(dir + d->picName);
        // A missing cover or deck is left out and the rest is still shown; only a missing
        // background makes the whole level fail.
        if (!s) {
            continue;
        }
        double w = cairo_image_surface_get_width(s.get());
        double h = cairo_image_surface_get_height(s.get());
        cairo_save(cr.get());
        // Moves to the sprite's position, then turns and scales, and draws the picture shifted by
        // half its size. That order makes it turn and grow about its own centre.
        cairo_translate(cr.get(), d->x * kScale, (kCanvasHeight - d->y) * kScale);
        cairo_rotate(cr.get(), d->rotation * kPi / 180);
        cairo_scale(cr.get(), d->scale, d->scale);
        cairo_set_source_surface(cr.get(), s.get(), -w / 2, -h / 2);
        cairo_paint(cr.get());
        cairo_restore(cr.get());
    }
    return bg;
}

// Levels are numbered from one; each is drawn by whichever worker is free. A level's
// pictures are quick to draw, so more workers than the kit's usual eight still pay.
void onAllCores(const std::function<void(int)>& work)
{
    // The index counts from 0 and levels from 1. Up to 16 calls run at once, so `work` may touch
    // only its own level's data or must guard what it shares.
    artkit::forEachInParallel(
        kLevelCount, [&](size_t i) { work(static_cast<int>(i) + 1); }, 16);
}

} // namespace

// Returns 0 when every level was drawn, otherwise 1. One failing level is reported and the others
// are still drawn.
int renderAll(const std::string& levelsRoot, const std::string& outRoot, const std::string& stamp)
{
    if (!artkit::startJpegWriter()) {
        std::fprintf(stderr, "levelgen: no JPEG writer\n");
        return 1;
    }
    // Counted from several threads, hence atomic. The mutex keeps the messages of two workers from
    // mixing.
    std::atomic<int> failures { 0 };
    std::mutex printing;
    onAllCores([&](int n) {
        std::string error;
        if (!renderLevel(n, levelsRoot, outRoot, error)) {
            std::lock_guard<std::mutex> lock(printing);
            std::fprintf(stderr, "glimlevelgen: level %d: %s\n", n, error.c_str());
            ++failures;
        }
    });
    if (failures) {
        return 1;
    }
    // The stamp is written only after complete success, so a build that watches it runs again
    // after a failure. An empty name means no stamp is wanted.
    if (!stamp.empty()) {
        writeTextFile(stamp, "levels drawn\n");
    }
    return 0;
}

// Builds one sheet with a small captioned picture of each level, ten to a row, from the pictures
// already on disk.
int renderReview(const std::string& levelsRoot, const std::string& imagesRoot, const std::string& png)
{
    artkit::startJpegWriter();
    const int columns = 10;
    const double thumb = 0.1;
    const int tw = static_cast<int>(kBackgroundWidth * thumb);
    const int th = static_cast<int>(kBackgroundHeight * thumb);
    const int label = 18;
    struct Thumbnail {
        Surface picture { nullptr, cairo_surface_destroy };
        std::string caption;
    };
    // Slot 0 stays unused so that the level number is the index. The vector has its full size
    // before the workers start and each writes only its own slot, so no lock is needed.
    std::vector<Thumbnail> thumbnails(kLevelCount + 1);
    onAllCores([&](int n) {
        Level level;
        std::vector<SampledPath> paths;
        Surface full = compose(n, levelsRoot, imagesRoot, level, paths);
        if (!full) {
            return;
        }
        Surface small = makeSurface(tw, th);
        Context cr = makeContext(small.get());
        cairo_scale(cr.get(), thumb, thumb);
        cairo_set_source_surface(cr.get(), full.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
        cairo_paint(cr.get());
        for (const Shooter& s : usedShooters(level)) {
            cairo_new_path(cr.get());
            cairo_arc(cr.get(), s.x * kScale, (kCanvasHeight - s.y) * kScale, 40, 0, 2 * kPi);
            cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.8);
            cairo_set_line_width(cr.get(), 10);
            cairo_stroke(cr.get());
        }
        char text[64];
        // One letter for the game type and one bar for each path: level 12 of type 1 with two
        // paths reads "12  P||". Longer text is cut to fit the buffer.
        std::snprintf(text, sizeof text, "%d  %s%s", n,
            level.gameType == 1       ? "P"
                : level.gameType == 2 ? "S"
                                      : "F",
            std::string(paths.size(), '|').c_str());
        thumbnails[n].caption = text;
        thumbnails[n].picture = std::move(small);
    });

    // Ten columns by ten rows of cells, with 6 pixels between them and around the edge and a strip
    // for the caption above each picture.
    Surface sheet = makeSurface(columns * (tw + 6) + 6, 10 * (th + label + 6) + 6);
    Context cr = makeContext(sheet.get());
    cairo_set_source_rgb(cr.get(), 0.06, 0.05, 0.09);
    cairo_paint(cr.get());
    int missing = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        // Level 12 goes to column 1, row 1, counted from 0, which puts it right below level 2.
        double x = 6 + ((n - 1) % columns) * (tw + 6);
        double y = 6 + ((n - 1) / columns) * (th + label + 6);
        // A level without a picture leaves its cell empty. The sheet is still written, but the
        // result is 1.
        if (!thumbnails[n].picture) {
            ++missing;
            continue;
        }
        cairo_set_source_surface(cr.get(), thumbnails[n].picture.get(), x, y + label);
        cairo_paint(cr.get());
        cairo_set_source_rgb(cr.get(), 0.96, 0.82, 0.48);
        cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr.get(), 13);
        cairo_move_to(cr.get(), x + 2, y + 14);
        cairo_show_text(cr.get(), thumbnails[n].caption.c_str());
        // Showing text leaves a current point behind, which is cleared before the next cell.
        cairo_new_path(cr.get());
    }
    cairo_surface_write_to_png(sheet.get(), png.c_str());
    if (missing) {
        std::fprintf(stderr, "glimlevelgen: %d levels had no pictures in %s\n", missing, imagesRoot.c_str());
        return 1;
    }
    return 0;
}

// Draws the composed level with its geometry marked on top, so points hidden under a cover can be
// seen too. Marks given as plain numbers are in pixels, and the output is an ordinary PNG.
int renderOverlay(
    int number, const std::string& levelsRoot, const std::string& imagesRoot, const std::string& png)
{
    artkit::startJpegWriter();
    Level level;
    std::vector<SampledPath> paths;
    Surface picture = compose(number, levelsRoot, imagesRoot, level, paths);
    if (!picture) {
        std::fprintf(stderr, "glimlevelgen: no pictures for level %d in %s\n", number, imagesRoot.c_str());
        return 1;
    }
    Context cr = makeContext(picture.get());
    Frame f;
    for (const SampledPath& path : paths) {
        for (size_t i = 0; i < path.points.size(); i += 4) {
            const NodePoint& p = path.points[i];
            cairo_arc(cr.get(), f.px(p.mX), f.py(p.mY), 1.6, 0, 2 * kPi);
            // Red marks points on drawing level 1, green those on any other. One point in four is
            // enough to show the line.
            p.mZOrder == 1 ? cairo_set_source_rgb(cr.get(), 1, 0.25, 0.25)
                           : cairo_set_source_rgb(cr.get(), 0.3, 1, 0.4);
            cairo_fill(cr.get());
        }
        for (const plat::Point& s : path.segmentPoints) {
            cairo_arc(cr.get(), f.px(s.x), f.py(s.y), 7, 0, 2 * kPi);
            cairo_set_source_rgb(cr.get(), 1, 1, 0.2);
            cairo_set_line_width(cr.get(), 2.5);
            cairo_stroke(cr.get());
        }
        // A path without an end point has index -1 and gets no magenta ring.
        if (path.endPointIndex >= 0) {
            const NodePoint& e = path.points[path.endPointIndex];
            cairo_arc(cr.get(), f.px(e.mX), f.py(e.mY), 9, 0, 2 * kPi);
            cairo_set_source_rgb(cr.get(), 1, 0.2, 1);
            cairo_set_line_width(cr.get(), 3);
            cairo_stroke(cr.get());
        }
    }
    // Control points come from the level file itself, not from the sampling, so they need not lie
    // on the dotted curve. Those flagged as segment nodes are yellow, the rest faint white.
    for (const auto& controls : level.paths) {
        for (const Control& c : controls) {
            double x = f.px(c.x);
            double y = f.py(c.y);
            cairo_move_to(cr.get(), x - 4, y - 4);
            cairo_line_to(cr.get(), x + 4, y + 4);
            cairo_move_to(cr.get(), x - 4, y + 4);
            cairo_line_to(cr.get(), x + 4, y - 4);
            c.isSegNode ? cairo_set_source_rgb(cr.get(), 1, 1, 0.2)
                        : cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.55);
            cairo_set_line_width(cr.get(), 1.5);
            cairo_stroke(cr.get());
        }
    }
    for (const Shooter& s : usedShooters(level)) {
        // The radius is the clearance in design points, scaled like the picture, so a track inside
        // the ring is closer to the shooter than that distance.
        cairo_arc(cr.get(), f.px(s.x), f.py(s.y), kShooterClearance * kScale, 0, 2 * kPi);
        cairo_set_source_rgba(cr.get(), 0.3, 0.8, 1, 0.9);
        cairo_set_line_width(cr.get(), 3);
        cairo_stroke(cr.get());
    }
    // Lines at 80 and 745 points, the inner edges of the two HUD bands.
    for (double y : { kHudBottom, kHudTop }) {
        cairo_move_to(cr.get(), 0, f.py(y));
        cairo_line_to(cr.get(), kBackgroundWidth, f.py(y));
        cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.5);
        cairo_set_line_width(cr.get(), 2);
        cairo_stroke(cr.get());
    }
    cairo_surface_write_to_png(picture.get(), png.c_str());
    return 0;
}

} // namespace levels
