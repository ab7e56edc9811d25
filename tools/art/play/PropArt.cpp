// Prop icons, the flashes of new prop balls, the flying symbols and the prop effects
// (rising glow, explosion, meteors, ice).
#include "Catalogue.h"
#include "Glyphs.h"
#include "Kit.h"

#include <cmath>
#include <string>

namespace artgen {
namespace {

// Both tables are indexed by the Prop value, so their order must follow the enum. Each needs
// kPropCount names, since a missing one would be a null pointer, from which no std::string can be
// built. The spellings go into the file names as they stand.
const char* const kPropNames[kPropCount]
    = { "back", "pause", "magic", "lightning", "fog", "colorful", "boom", "arrow", "fire" };
const char* const kEffectNames[kPropCount] = { "back_prop_effect", "pause_prop_effect", "magic_prop_effect",
    "lighting_prop_effect", "fog_pro_effect", "colorful_prop_effect", "boom_prop_effect", "arrow_prop_effect",
    "fire_prop_effect" };

// Layers from the bottom up: shadow, gem, a blurred dark spot that sets the glyph off from the
// gem, then the glyph. At size 50 the disc has radius 23 and the spot 12.65.
void drawPropIcon(cairo_t* cr, Prop p, double size)
{
    double c = size / 2, r = size / 2 - 2;
    discShadow(cr, c, c, r);
    gemDisc(cr, c, c, r, propLight(p), propDark(p));
    blurred(cr, 2, [&](cairo_t* k) {
        cairo_arc(k, c, c + 1, r * 0.55, 0, 2 * M_PI);
        setColour(k, palette::plum, 0.45);
        cairo_fill(k);
    });
    // Kept inside the middle of the disc: the HUD's stock badge covers its lower right.
    // The fog glyph's streaks hang below its cloud, so it is drawn smaller and higher.
    if (p == Prop::Fog) {
        drawPropGlyph(cr, p, c - 2, c - 3, size * 0.4, 1.3);
    } else {
        drawPropGlyph(cr, p, c - 1.5, c - 1.5, size * 0.46, 1.3);
    }
}

// The flash on a chain ball that has just become a prop ball: a ring of rays in the
// prop's colour around its symbol.
void drawPropFlash(cairo_t* cr, Prop p, double size)
{
    double c = size / 2;
    Rgb tone = propLight(p);
    radialGlow(cr, c, c, c - 1, lighten(tone, 0.3), 0.85);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6 + (i % 2) * 0.08;
        // At size 50 even rays reach 23.5 and odd ones 19; odd rays also sit 0.08 radians off the
        // even spacing of 30 degrees, which makes the ring less regular.
        double inner = 13, outer = (i % 2 == 0) ? c - 1.5 : c - 6;
        cairo_move_to(cr, c + inner * std::cos(a - 0.1), c + inner * std::sin(a - 0.1));
        cairo_line_to(cr, c + outer * std::cos(a), c + outer * std::sin(a));
        cairo_line_to(cr, c + inner * std::cos(a + 0.1), c + inner * std::sin(a + 0.1));
        cairo_close_path(cr);
    }
    setColour(cr, lighten(tone, 0.55), 0.9);
    cairo_fill(cr);
    cairo_arc(cr, c, c, 15, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2.2);
    setColour(cr, palette::white, 0.9);
    cairo_stroke(cr);
    // Stroking clears the path, so the circle is built again. The 1-point line over the 2.2-point
    // one leaves a white border of 0.6 on each side.
    cairo_arc(cr, c, c, 15, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1);
    setColour(cr, tone);
    cairo_stroke(cr);
    drawPropGlyph(cr, p, c, c, 20, 1.1);
}

void drawSymbol(cairo_t* cr, Prop p, double size)
{
    double c = size / 2;
    radialGlow(cr, c, c, c - 0.5, propLight(p), 0.9);
    cairo_arc(cr, c, c, c * 0.62, 0, 2 * M_PI);
    setColour(cr, darken(propDark(p), 0.3), 0.55);
    cairo_fill(cr);
    drawPropGlyph(cr, p, c, c, size * 0.62, 1.2);
}

void drawRise(cairo_t* cr, int frame, double w, double h)
{
    // A beam of light rising from the removed prop ball, with sparkles climbing it;
    // the six frames loop, each sparkle climbing one sixth of its path per frame.
    double t = frame / 6.0;
    // t stops at 5/6, as a seventh frame would equal the first. The pulse goes from 1.0 in frame 0
    // down to 0.6 in frame 3 and back up.
    double pulse = 0.8 + 0.2 * std::cos(t * 2 * M_PI);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h - 16);
    cairo_scale(cr, 1, 2.4);
    radialGlow(cr, 0, -6, 17, palette::paleGold, 0.7 * pulse);
    cairo_restore(cr);
    cairo_pattern_t* beam = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(beam, 0, palette::paleGold, 0);
    addStop(beam, 0.7, palette::paleGold, 0.45 * pulse);
    addStop(beam, 1, palette::white, 0.7 * pulse);
    cairo_move_to(cr, w / 2 - 9, h - 8);
    cairo_curve_to(cr, w / 2 - 6, h * 0.5, w / 2 - 3, h * 0.2, w / 2, 2);
    cairo_curve_to(cr, w / 2 + 3, h * 0.2, w / 2 + 6, h * 0.5, w / 2 + 9, h - 8);
    cairo_close_path(cr);
    cairo_set_source(cr, beam);
    cairo_fill(cr);
    cairo_pattern_destroy(beam);
    // The seed does not depend on the frame, so each sparkle keeps its start and sideways place in
    // all frames and only t moves it.
    Random rand = scatter(55);
    for (int i = 0; i < 7; ++i) {
        // Wraps a sparkle that has reached the top back to the foot: a start of 0.7 in frame 3
        // gives 1.2, so 0.2.
        double phase = std::fmod(rand.unit() + t, 1.0);
        double x = w / 2 + rand.between(-14, 14) * (1 - phase * 0.5);
        double y = h - 8 - phase * (h - 14);
        Rgb tone = i % 2 ? palette::teal : palette::paleGold;
        sparkle(cr, x, y, 4.5 * (1 - phase) + 1.5, tone, 1 - phase * 0.6);
    }
    radialGlow(cr, w / 2, h - 12, 9 * pulse, palette::white, 0.8);
}

// Soft round puffs scattered in a disc, blurred together: fire, smoke and mist.
void puffs(cairo_t* cr, Random& rand, double cx, double cy, double radius, int count, double puffSize, Rgb tone,
    double alpha, double blur)
{
    // rand belongs to the caller and is advanced here, so the order of puffs and embers calls, and
    // their counts, decide the positions of all that follows.
    blurred(cr, blur, [&](cairo_t* c) {
        for (int i = 0; i < count; ++i) {
            // The square root spreads puffs evenly over the area: a draw of 0.25 lands at half the
            // radius, which encloses a quarter of the disc.
            double a = rand.between(0, 2 * M_PI), d = std::sqrt(rand.unit()) * radius;
            double r = puffSize * rand.between(0.6, 1.2) * (1 - 0.4 * d / std::max(radius, 1.0));
            cairo_arc(c, cx + d * std::cos(a), cy + d * std::sin(a), r, 0, 2 * M_PI);
            setColour(c, tone, alpha);
            cairo_fill(c);
        }
    });
}

void embers(cairo_t* cr, Random& rand, double cx, double cy, double from, double to, int count, double alpha)
{
    for (int i = 0; i < count; ++i) {
        double a = rand.between(0, 2 * M_PI), d = rand.between(from, to);
        radialGlow(
            cr, cx + d * std::cos(a), cy + d * std::sin(a), rand.between(1.5, 3.5), hex(0xffc14a), alpha);
    }
}

// Fire comes first with a ring around it, smoke joins beneath it from frame 3, and frame 5 has
// only smoke and embers. size sets the geometry, while scale touches only blur and line widths.
void drawExplosion(cairo_t* cr, int frame, double size, double scale)
{
    double c = size / 2;
    double t = frame / 5.0;
    // A seed for each frame gives every frame a new scatter, unlike the steady sparkles of
    // drawRise.
    Random rand = scatter(9000 + frame);
    // The square root makes the burst fast at first: at size 200 the radius is 32.9 in frame 0,
    // 60.2 in frame 1 and 94 in frame 5.
    double fire = (size / 2 - 6) * (0.35 + 0.65 * std::sqrt(t));
    if (frame >= 3) {
        // Smoke left behind, cavern violet-grey.
        puffs(cr, rand, c, c, fire * 0.9, 26, fire * 0.38, hex(0x5a4a70), 0.75 * (1.25 - t * 0.7), 4 * scale);
    }
    if (frame <= 4) {
        double heat = 1 - t;
        // Red, orange and pale yellow go on in this order, each in a smaller disc, so the hottest
        // tone stays on top in the middle.
        puffs(cr, rand, c, c, fire * 0.75, 30, fire * 0.42, hex(0xe0401a), 0.8 * heat + 0.1, 3 * scale);
        puffs(cr, rand, c, c, fire * 0.55, 24, fire * 0.34, hex(0xff9a2a), 0.85 * heat, 2.5 * scale);
        puffs(cr, rand, c, c, fire * 0.3 * (1 - t * 0.5), 14, fire * 0.28, hex(0xfff0a0), heat, 2 * scale);
    }
    if (frame <= 3) {
        cairo_arc(cr, c, c, std::min(size / 2 - 3, fire * 1.15), 0, 2 * M_PI);
        cairo_set_line_width(cr, (3.5 - frame * 0.8) * scale);
        // Fades to about 0.11 in frame 3; in frame 4 the factor would be negative, so the ring has
        // to end before it.
        setColour(cr, hex(0xffe2a0), 0.7 * (1 - t * 1.4));
        cairo_stroke(cr);
    }
    if (frame == 0) {
        radialGlow(cr, c, c, size * 0.3, palette::white, 1.0);
    }
    embers(cr, rand, c, c, fire * 0.6, std::min(fire * 1.2, size / 2 - 4), 10 + frame * 2, 1 - t * 0.7);
}

// The meteor's head sits 5/28 of the height above the bottom edge; its flames stream
// towards the top.
void drawMeteor(cairo_t* cr, double w, double h)
{
    double hx = w / 2, hy = h - h * 5.0 / 28.0;
    // Traces one closed flame: up the left side to the tip, down the right, and round beneath the
    // head, as an arc from 0 to pi passes through the bottom when y grows downwards.
    auto flame = [&](cairo_t* c, double half, double top) {
        cairo_move_to(c, hx - half, hy);
        cairo_curve_to(c, hx - half, hy - (hy - top) * 0.45, hx - half * 0.25, top + 10, hx, top);
        cairo_curve_to(c, hx + half * 0.25, top + 10, hx + half, hy - (hy - top) * 0.45, hx + half, hy);
        cairo_arc(c, hx, hy, half, 0, M_PI);
        cairo_close_path(c);
    };
    blurred(cr, 3, [&](cairo_t* c) {
        // Each layer is narrower and ends lower than the one before, with tips at 3, 14 and 40, so
        // red shows at the edges and yellow only nearer the head.
        flame(c, 15, 3);
        setColour(c, hex(0xd8301a), 0.85);
        cairo_fill(c);
    });
    blurred(cr, 2, [&](cairo_t* c) {
        flame(c, 11, 14);
        setColour(c, hex(0xff8a2a), 0.95);
        cairo_fill(c);
    });
    blurred(cr, 1.5, [&](cairo_t* c) {
        flame(c, 7, 40);
        setColour(c, hex(0xffe07a), 1.0);
        cairo_fill(c);
    });
    // The rock itself, glowing through its cracks.
    cairo_arc(cr, hx, hy, 8, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(hx - 2, hy + 2, 1, hx, hy, 8);
    addStop(p, 0, hex(0xfff4c0));
    addStop(p, 0.6, hex(0xffb040));
    addStop(p, 1, hex(0xc8401a));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    radialGlow(cr, hx, hy + 1, 6, palette::white, 0.9);
    Random rand = scatter(31);
    for (int i = 0; i < 8; ++i) {
        double y = rand.between(10, hy - 14);
        // Sparks spread wider up the trail: at a height of 112 at most about 5.1 to either side
        // near the head and 10.6 at the top.
        double x = hx + rand.between(-1, 1) * (4 + (hy - y) * 0.08);
        radialGlow(cr, x, y, rand.between(1.2, 2.6), hex(0xffd070), 0.9);
    }
}

void drawImpact(cairo_t* cr, int frame, double size)
{
    double c = size / 2;
    double t = frame / 3.0;
    Random rand = scatter(600 + frame);
    double r = (size / 2 - 4) * (0.4 + 0.6 * std::sqrt(t));
    if (frame >= 2) {
        puffs(cr, rand, c, c, r * 0.8, 14, r * 0.35, hex(0x4a3a5e), 0.55 * (1.3 - t), 3);
    }
    puffs(cr, rand, c, c, r * 0.6, 16, r * 0.4, hex(0xff6a20), 0.9 * (1 - t) + 0.1, 2.5);
    puffs(cr, rand, c, c, r * 0.35 * (1 - 0.5 * t), 10, r * 0.3, hex(0xffe090), 1 - t * 0.8, 2);
    cairo_arc(cr, c, c, std::min(r * 1.05, size / 2 - 2.5), 0, 2 * M_PI);
    cairo_set_line_width(cr, 4 * (1 - t) + 0.8);
    setColour(cr, hex(0xffc060), 0.85 * (1 - t) + 0.1);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        double a = rand.between(0, 2 * M_PI), d = r * rand.between(0.7, 1.0);
        double k = 1 - t;
        cairo_save(cr);
        cairo_translate(cr, c + d * std::cos(a), c + d * std::sin(a));
        cairo_rotate(cr, a);
        // A shard centred on the moved origin, its long side pointing outwards; it shrinks from 7
        // by 2 to 2 by 2 by the last frame.
        cairo_rectangle(cr, -2.5 * k - 1, -1, 5 * k + 2, 2);
        setColour(cr, hex(0x3a2a3a), 0.9);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (frame == 0) {
        radialGlow(cr, c, c, size * 0.32, palette::white, 1.0);
    }
}

void drawIce(cairo_t* cr, double size)
{
    double c = size / 2, r = size / 2 - 1.5;
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(c - r * 0.3, c - r * 0.35, 1, c, c, r);
    addStop(p, 0, hex(0xeafcff), 0.55);
    addStop(p, 0.7, hex(0x9fe4ff), 0.38);
    addStop(p, 1, hex(0x5fb8ff), 0.6);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Facets of the frozen shell.
    cairo_save(cr);
    // Some facet points lie beyond the rim, such as (-1, 0.35), and the clip cuts them to the
    // disc.
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_set_line_width(cr, 0.8);
    // Each row is a line from x, y to x, y in units of r from the centre; repeated points join the
    // lines into facets.
    const double facets[][4] = { { 0.1, -1, -0.25, 0.1 }, { -0.25, 0.1, -1, 0.35 }, { -0.25, 0.1, 0.4, 0.45 },
        { 0.4, 0.45, 1, 0.1 }, { 0.4, 0.45, 0.2, 1 }, { 0.1, -1, 0.65, -0.35 }, { 0.65, -0.35, 0.4, 0.45 } };
    for (const auto& f : facets) {
        cairo_move_to(cr, c + f[0] * r, c + f[1] * r);
        cairo_line_to(cr, c + f[2] * r, c + f[3] * r);
    }
    setColour(cr, palette::white, 0.55);
    cairo_stroke(cr);
    cairo_move_to(cr, c + 0.1 * r, c - r);
    cairo_line_to(cr, c - 0.25 * r, c + 0.1 * r);
    cairo_line_to(cr, c - r, c + 0.35 * r);
    cairo_line_to(cr, c - r, c - r);
    cairo_close_path(cr);
    setColour(cr, palette::white, 0.18);
    cairo_fill(cr);
    cairo_restore(cr);
    // Drawn after the restore, because the clip would cut off the outer half of the line.
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.4);
    setColour(cr, hex(0xdff8ff), 0.85);
    cairo_stroke(cr);
    sparkle(cr, c - r * 0.45, c - r * 0.5, 4.5, palette::white, 0.95);
    sparkle(cr, c + r * 0.55, c + r * 0.45, 2.5, palette::white, 0.7);
}

void drawMagicTwinkle(cairo_t* cr, int frame, double size)
{
    double c = size / 2;
    double t = frame / 6.0;
    radialGlow(cr, c, c, c - 2, propLight(Prop::Magic), 0.5);
    for (int i = 0; i < 4; ++i) {
        // The four sparkles turn 15 degrees a frame. After six frames each stands where the next
        // one began, so the loop has no jump.
        double a = i * M_PI / 2 + t * M_PI / 2;
        sparkle(
            cr, c + 11 * std::cos(a), c + 11 * std::sin(a), 4, lighten(propLight(Prop::Magic), 0.3), 0.95);
    }
    sparkle(cr, c, c, 6 + 2 * std::sin(t * 2 * M_PI), palette::paleGold, 1.0);
}

} // namespace

void addPropArt(Catalogue& art)
{
    for (int i = 0; i < kPropCount; ++i) {
        // The cast relies on Prop values running from 0 to kPropCount - 1 without gaps.
        auto p = static_cast<Prop>(i);
        art.push_back({ std::string(kPropNames[i]) + "_prop.png", 50, 50, 1, 1, 1,
            [p](cairo_t* cr, int, double w, double) { drawPropIcon(cr, p, w); } });
    }
    for (int i = 0; i < kPropCount; ++i) {
        auto p = static_cast<Prop>(i);
        art.push_back({ std::string(kEffectNames[i]) + ".png", 50, 50, 1, 1, 1,
            [p](cairo_t* cr, int, double w, double) { drawPropFlash(cr, p, w); } });
    }
    const std::pair<const char*, Prop> symbols[] = { { "symbol_magic", Prop::Magic },
        { "symbol_lighting", Prop::Lighting }, { "symbol_fog", Prop::Fog },
        { "symbol_color", Prop::Colorful }, { "symbol_boom", Prop::Boom }, { "symbol_arrow", Prop::Arrow } };
    for (auto [name, p] : symbols) {
        art.push_back({ std::string(name) + ".png", 36, 36, 1, 1, 1,
            [p](cairo_t* cr, int, double w, double) { drawSymbol(cr, p, w); } });
    }
    // Frame counts here are tied to the divisors in the drawing functions: six frames need 6.0 in
    // drawRise, which loops, but 5.0 in drawExplosion, which must end at t = 1.
    art.push_back({ "pro_rise_animation.png", 144, 128, 3, 2, 6,
        [](cairo_t* cr, int f, double w, double h) { drawRise(cr, f, w, h); } });
    art.push_back({ "boom_ball_animation.png", 600, 400, 3, 2, 6,
        [](cairo_t* cr, int f, double w, double) { drawExplosion(cr, f, w, 2.0); } });
    art.push_back({ "meteor_move.png", 40, 112, 1, 1, 1,
        [](cairo_t* cr, int, double w, double h) { drawMeteor(cr, w, h); } });
    art.push_back({ "meteor_animation.png", 128, 128, 2, 2, 4,
        [](cairo_t* cr, int f, double w, double) { drawImpact(cr, f, w); } });
    art.push_back({ "pause_animation.png", 40, 40, 1, 1, 1,
        [](cairo_t* cr, int, double w, double) { drawIce(cr, w); } });
    art.push_back({ "magic_animation.png", 108, 72, 3, 2, 6,
        [](cairo_t* cr, int f, double w, double) { drawMagicTwinkle(cr, f, w); } });
}

} // namespace artgen
