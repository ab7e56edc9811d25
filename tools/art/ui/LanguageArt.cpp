// The word images and panels that carry text, one of each per language. Both languages
// share the layout, so a pair always has the same size and the same empty places where
// the screens put numbers and buttons.
#include "Catalogue.h"

#include <algorithm>
#include <cmath>

namespace uiart {

namespace {

WordStyle captionStyle()
{
    WordStyle s;
    s.outlineWidth = 1.6;
    s.glow = 0;
    s.shadow = true;
    return s;
}

// A ribbon banner across a panel, the place of every panel title.
void drawTitleRibbon(cairo_t* cr, double cx, double cy, double w, double h, Gem gem, double drop = 0.22)
{
    double x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2;
    double tail = h * 0.55;
    // Tails folded behind the band.
    for (int side = -1; side <= 1; side += 2) {
        double ex = side < 0 ? x0 : x1;
        cairo_move_to(cr, ex, y0 + h * drop);
        cairo_line_to(cr, ex - side * tail * 1.3, y0 + h * drop);
        cairo_line_to(cr, ex - side * tail * 0.85, y0 + h * drop + (h * 0.9) / 2);
        cairo_line_to(cr, ex - side * tail * 1.3, y1 + h * drop);
        cairo_line_to(cr, ex, y1 + h * drop);
        cairo_close_path(cr);
        fillVertical(cr, y0, gemDark(gem), y1 + h * drop, mix(gemDark(gem), { 0, 0, 0 }, 0.35));
        setColour(cr, palette::goldShadow);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    softShadow(cr, 2.5, 0, 2, 0.4, [&](cairo_t* c) {
        roundedRect(c, x0, y0, w, h, 4);
        cairo_fill(c);
    });
    roundedRect(cr, x0, y0, w, h, 4);
    fillVertical(cr, y0, palette::goldHigh, y1, palette::goldShadow);
    cairo_new_path(cr);
    roundedRect(cr, x0 + 2, y0 + 2, w - 4, h - 4, 3);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(p, 0, mix(gemLight(gem), { 1, 1, 1 }, 0.15));
    addStop(p, 0.5, gemLight(gem));
    addStop(p, 1, gemDark(gem));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, x0 + 3, y0 + 3, w - 6, (h - 6) * 0.4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill(cr);
}

// A round socket cut into a panel, rimmed in the colour of the jewel it receives.
void drawSocket(cairo_t* cr, double cx, double cy, double r, Rgb tint)
{
    cairo_arc(cr, cx, cy, r + 1.8, 0, 2 * kPi);
    fillVertical(cr, cy - r, palette::goldShadow, cy + r, palette::goldHigh);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy - r * 0.3, r * 0.1, cx, cy, r);
    addStop(p, 0, mix(tint, palette::slabBottom, 0.55));
    addStop(p, 1, mix(tint, { 0, 0, 0 }, 0.75));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, cx, cy, r - 1.2, 0, 2 * kPi);
    setColour(cr, tint, 0.85);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    sparkle(cr, cx + r * 0.45, cy - r * 0.45, r * 0.28, mix(tint, { 1, 1, 1 }, 0.5), 0.6);
}

// Small gems set into the trim at the panel's corners.
void cornerGems(cairo_t* cr, double x, double y, double w, double h)
{
    const double pts[4][2]
        = { { x + 12, y + 12 }, { x + w - 12, y + 12 }, { x + 12, y + h - 12 }, { x + w - 12, y + h - 12 } };
    for (const auto& p : pts) {
        cairo_save(cr);
        cairo_translate(cr, p[0], p[1]);
        cairo_move_to(cr, 0, -4.5);
        cairo_line_to(cr, 4.5, 0);
        cairo_line_to(cr, 0, 4.5);
        cairo_line_to(cr, -4.5, 0);
        cairo_close_path(cr);
        fillVertical(cr, -4.5, hex(0xf9a8ff), 4.5, hex(0x8a2c9a));
        setColour(cr, palette::goldShadow);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void drawDivider(cairo_t* cr, double cx, double y, double halfWidth)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - halfWidth, 0, cx + halfWidth, 0);
    addStop(p, 0, palette::goldMid, 0);
    addStop(p, 0.5, palette::goldHigh, 0.8);
    addStop(p, 1, palette::goldMid, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, cx - halfWidth, y - 0.6, 2 * halfWidth, 1.2);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_move_to(cr, 0, -3.5);
    cairo_line_to(cr, 3.5, 0);
    cairo_line_to(cr, 0, 3.5);
    cairo_line_to(cr, -3.5, 0);
    cairo_close_path(cr);
    setColour(cr, palette::goldHigh);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A "Level N" line: the caption ends left of x, and the number stands free after it
// (one to three digits, so no box could fit them all).
void levelLine(cairo_t* cr, const Language& lang, double numberX, double iy)
{
    drawCaption(cr, lang, "Level", "关卡", { numberX - 130, iy - 18, 122, 36 }, Align::Right, 30);
}

// Score and best: each number centred in a recess that holds six digits with room
// above and below, its caption just over it.
void scoreBest(cairo_t* cr, const Language& lang, double scoreX, double bestX, double numberY)
{
    for (int i = 0; i < 2; ++i) {
        double x = i == 0 ? scoreX : bestX;
        drawInset(cr, x - 66, numberY - 17, 132, 34, 11);
        if (i == 0)
            drawCaption(cr, lang, "Score", "得分", { x - 60, numberY - 35, 120, 17 }, Align::Centre, 15);
        else
            drawCaption(cr, lang, "Best", "最高分", { x - 60, numberY - 35, 120, 17 }, Align::Centre, 15);
    }
}

// The result panels' lower edge, cut along the curve that runs through the centres of
// their four buttons ((62, 27), (150, 7), (247, 7), (337, 27), panel y up): every button
// sits on the gold rail of the rim at the same depth.
double footY(double x)
{
    constexpr double a = 20.0 / (136.5 * 136.5 - 48.5 * 48.5), b = 7 - a * 48.5 * 48.5;
    return a * (x - 198.5) * (x - 198.5) + b;
}

void cutFoot(cairo_t* cr, double w, double h)
{
    auto curve = [&](cairo_t* c) {
        for (double x = 0; x <= w; x += 2)
            cairo_line_to(c, x, h - footY(x));
    };
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, 0, h);
    curve(cr);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    softShadow(cr, 2.5, 0, 2, 0.45, [&](cairo_t* c) {
        cairo_new_path(c);
        curve(c);
        cairo_set_line_width(c, 6);
        cairo_stroke(c);
    });
    cairo_new_path(cr);
    curve(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, hex(0x4a2e10));
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, h - 52, 0, h);
    addStop(gold, 0, palette::goldHigh);
    addStop(gold, 1, palette::goldMid);
    cairo_set_source(cr, gold);
    cairo_set_line_width(cr, 4.6);
    cairo_stroke_preserve(cr);
    cairo_pattern_destroy(gold);
    setColour(cr, { 1, 0.97, 0.85 }, 0.55);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void drawPausePanel(cairo_t* cr, const Language& lang)
{
    const double w = 428, h = 300;
    drawSlab(cr, 4, 4, w - 8, h - 12);
    cornerGems(cr, 4, 4, w - 8, h - 12);
    // A pool of teal light behind the resume button (panel (214, 176)).
    evenGlow(cr, 214, 124, 95, palette::teal, 0.22);
    drawTitleRibbon(cr, 214, 36, 210, 40, Gem::Secondary);
    drawWord(cr, lang.pick("Paused", "暂停"), lang.script, { 119, 16, 190, 40 }, Align::Centre, 30);
    drawDivider(cr, 214, 272, 150);
}

void drawSuccessPanel(cairo_t* cr, const Language& lang)
{
    const double w = 400, h = 446;
    auto iy = [&](double py) { return h - py; };
    drawSlab(cr, 4, 4, w - 8, h - 12);
    cornerGems(cr, 4, 4, w - 8, h - 12);
    // The stars land on the top rim: a gold glow there gives them a place to sit.
    cairo_pattern_t* crown = cairo_pattern_create_radial(200, 0, 0, 200, 0, 190);
    addStop(crown, 0, palette::goldHigh, 0.28);
    addStop(crown, 1, palette::goldHigh, 0);
    cairo_set_source(cr, crown);
    cairo_rectangle(cr, 7, 7, w - 14, 60);
    cairo_fill(cr);
    cairo_pattern_destroy(crown);
    levelLine(cr, lang, 224, iy(386));
    // The title between the level line and the score captions, its words well inside
    // the ribbon's ends.
    drawTitleRibbon(cr, 200, iy(350), 276, 24, Gem::Primary, 0);
    drawWord(cr, lang.pick("Level Complete!", "过关成功"), lang.script, { 96, iy(350) - 11, 208, 22 },
        Align::Centre, 19);
    scoreBest(cr, lang, 111, 273, iy(300));
    // Coin tag (143, 235) and its counter from x 180.
    drawInset(cr, 118, iy(235) - 17, 180, 34, 17);
    drawDivider(cr, 200, iy(190), 150);
    // Five jewel sockets, red to purple, with room for their counts at y 103.
    drawInset(cr, 62, iy(139) - 29, 264, 78, 14, 0.45);
    const double sx[5] = { 93, 141, 192, 242, 294 };
    const Rgb tints[5] = { hex(0xfe1010), hex(0xffe326), hex(0x2b7af0), hex(0x0ebf01), hex(0xc000bb) };
    for (int i = 0; i < 5; ++i)
        drawSocket(cr, sx[i], iy(139), 20, tints[i]);
    cutFoot(cr, w, h);
}

// A cut ruby split by a crack: the emblem of a lost level, in the panel's empty middle.
void drawCrackedGem(cairo_t* cr, double cx, double cy, double s)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    evenGlow(cr, 0, 0, s * 1.7, hex(0xee4d66), 0.28);
    // The crack, top to bottom, and the outline of the stone (crown over pavilion).
    const double crack[][2]
        = { { 0.05, -0.8 }, { -0.12, -0.45 }, { 0.1, -0.15 }, { -0.08, 0.2 }, { 0.06, 0.55 }, { 0, 1 } };
    const double crown[][2] = { { -1, -0.35 }, { -0.55, -0.8 }, { 0.55, -0.8 }, { 1, -0.35 } };
    const Rgb facets[] = { hex(0xff9aaa), hex(0xee4d66), hex(0xb0263e), hex(0xf26a80) };
    for (int half = -1; half <= 1; half += 2) {
        cairo_save(cr);
        cairo_translate(cr, half * s * 0.08, half * s * 0.02);
        cairo_rotate(cr, half * 0.07);
        // Clip to this side of the crack.
        cairo_move_to(cr, half * s * 1.3, -s * 1.2);
        for (const auto& p : crack)
            cairo_line_to(cr, p[0] * s, p[1] * s + (&p == &crack[0] ? -0.4 * s : 0));
        cairo_line_to(cr, half * s * 1.3, s * 1.2);
        cairo_close_path(cr);
        cairo_clip(cr);
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, crown[k][0] * s, crown[k][1] * s);
            cairo_line_to(cr, crown[k + 1][0] * s, crown[k + 1][1] * s);
            cairo_line_to(cr, 0, s);
            cairo_close_path(cr);
            setColour(cr, facets[(k + (half > 0)) % 4]);
            cairo_fill(cr);
        }
        cairo_move_to(cr, crown[0][0] * s, crown[0][1] * s);
        for (int k = 1; k < 4; ++k)
            cairo_line_to(cr, crown[k][0] * s, crown[k][1] * s);
        cairo_close_path(cr);
        setColour(cr, hex(0xffc8d0));
        cairo_fill(cr);
        cairo_move_to(cr, crown[0][0] * s, crown[0][1] * s);
        for (int k = 1; k < 4; ++k)
            cairo_line_to(cr, crown[k][0] * s, crown[k][1] * s);
        cairo_line_to(cr, 0, s);
        cairo_close_path(cr);
        setColour(cr, palette::plum);
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Dark edges along the crack on both halves.
    cairo_move_to(cr, crack[0][0] * s, crack[0][1] * s);
    for (const auto& p : crack)
        cairo_line_to(cr, p[0] * s, p[1] * s);
    setColour(cr, palette::plum, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Two chips falling away.
    for (int k = 0; k < 2; ++k) {
        double x = (k ? 0.55 : -0.7) * s, y = (k ? 1.15 : 1.0) * s;
        cairo_move_to(cr, x, y - 3);
        cairo_line_to(cr, x + 3, y);
        cairo_line_to(cr, x, y + 3.5);
        cairo_line_to(cr, x - 2.5, y);
        cairo_close_path(cr);
        setColour(cr, hex(0xf26a80), 0.8);
        cairo_fill(cr);
    }
    sparkle(cr, -s * 0.45, -s * 0.55, s * 0.18, { 1, 1, 1 }, 0.8);
    cairo_restore(cr);
}

void drawFailPanel(cairo_t* cr, const Language& lang)
{
    const double w = 400, h = 500;
    auto iy = [&](double py) { return h - py; };
    drawSlab(cr, 4, 4, w - 8, h - 12);
    cornerGems(cr, 4, 4, w - 8, h - 12);
    drawTitleRibbon(cr, 200, 36, 284, 38, Gem::Alert);
    drawWord(cr, lang.pick("Level Failed", "闯关失败"), lang.script, { 104, 20, 192, 32 }, Align::Centre, 26);
    levelLine(cr, lang, 224, iy(410));
    drawCrackedGem(cr, 200, iy(290), 40);
    scoreBest(cr, lang, 114, 278, iy(196));
    drawDivider(cr, 200, iy(174), 150);
    // The goal rows (y 138 and 90) bring a plate each: a level with one goal shows one.
    cutFoot(cr, w, h);
}

void drawTabStrip(cairo_t* cr, const Language& lang, int current)
{
    const char* en[3] = { "Buy", "Upgrade", "More" };
    const char* zh[3] = { "购买", "升级", "更多" };
    // The quiet tabs first, so the current one overlaps its neighbours.
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < 3; ++k) {
            bool on = k == current;
            if (on != (pass == 1))
                continue;
            double x = 141.0 * k + (on ? 1 : 4), w = on ? 139 : 133;
            double top = on ? 2 : 10, bottom = 60;
            auto shape = [&](cairo_t* c) {
                // Rounded top corners, square foot that stands on the table.
                double r = 12;
                cairo_new_sub_path(c);
                cairo_move_to(c, x, bottom);
                cairo_line_to(c, x, top + r);
                cairo_arc(c, x + r, top + r, r, kPi, 1.5 * kPi);
                cairo_arc(c, x + w - r, top + r, r, 1.5 * kPi, 2 * kPi);
                cairo_line_to(c, x + w, bottom);
                cairo_close_path(c);
            };
            if (on)
                softShadow(cr, 3, 0, 0, 0.5, [&](cairo_t* c) {
                    shape(c);
                    cairo_fill(c);
                });
            shape(cr);
            fillVertical(cr, top, on ? palette::goldHigh : hex(0x8a6a3a), bottom,
                on ? palette::goldMid : hex(0x4a3420));
            cairo_new_path(cr);
            double t = 2.5;
            cairo_new_sub_path(cr);
            double r = 10;
            cairo_move_to(cr, x + t, bottom);
            cairo_line_to(cr, x + t, top + t + r);
            cairo_arc(cr, x + t + r, top + t + r, r, kPi, 1.5 * kPi);
            cairo_arc(cr, x + w - t - r, top + t + r, r, 1.5 * kPi, 2 * kPi);
            cairo_line_to(cr, x + w - t, bottom);
            cairo_close_path(cr);
            if (on)
                fillVertical(cr, top, hex(0x9a6ae0), bottom, hex(0x3a2466));
            else
                fillVertical(cr, top, hex(0x2e1d50), bottom, hex(0x1a0f30));
            cairo_new_path(cr);
            if (on) {
                cairo_rectangle(cr, x + 6, top + 4, w - 12, 14);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
                cairo_fill(cr);
                WordStyle s;
                s.outlineWidth = 2.2;
                s.glow = 0.3;
                drawWord(cr, lang.pick(en[k], zh[k]), lang.script,
                    { x + 6, top + 6, w - 12, bottom - top - 10 }, Align::Centre, 26, s);
            } else {
                WordStyle s = captionStyle();
                s.top = hex(0xb8a8d0);
                s.bottom = hex(0x8a7aa8);
                s.outlineWidth = 1.6;
                drawWord(cr, lang.pick(en[k], zh[k]), lang.script,
                    { x + 8, top + 6, w - 16, bottom - top - 12 }, Align::Centre, 22, s);
            }
        }
    }
    // A gold base line joins the tabs into one bar.
    cairo_rectangle(cr, 0, 57, 423, 3);
    fillVertical(cr, 57, palette::goldHigh, 60, palette::goldShadow);
}

void drawUnlockedRow(cairo_t* cr, const Language& lang)
{
    drawSlab(cr, 3, 3, 434, 82, 14);
    // The stars (centred at x 330 / 366 / 402, 14.5 below the row's top) lie in a plate of
    // their own inside the rim.
    drawInset(cr, 313, 6, 106, 18, 9, 0.5);
    // Level number well on the left (number at (15, 45), up to 60 wide).
    drawInset(cr, 8, 14, 62, 58, 12, 0.6);
    // The goals (icons at 93 / 217, amounts at 154 / 278) stand on the slab itself, so a
    // level with one goal shows no empty place for a second.
    // Best score at (367, 21) in row coordinates (y up): a recess and its caption.
    double by = 90 - 21;
    drawInset(cr, 321, by - 13, 92, 26, 13, 0.6);
    WordStyle s = captionStyle();
    s.outlineWidth = 1.3;
    drawWord(cr, lang.pick("Best", "最高分"), lang.script, { 248, by - 10, 68, 20 }, Align::Right, 15, s);
    sparkle(cr, 423, 14, 5, palette::teal, 0.7);
}

} // namespace

void drawCaption(cairo_t* cr, const Language& lang, const char* english, const char* chinese, Box box,
    Align align, double size)
{
    drawWord(cr, lang.pick(english, chinese), lang.script, box, align, size, captionStyle());
}

void addWordArt(Catalogue& out)
{
    auto word = [&](std::string name, double w, double h, DrawArt draw, int columns = 1) {
        ArtPiece p = piece(std::move(name), "words", w, h, std::move(draw), columns);
        p.perLanguage = true;
        out.push_back(std::move(p));
    };
    // Combo banners: the count goes at x 187 (up to two digits), so the words end before it.
    word("combo.png", 235, 35, [](cairo_t* cr, const Language& l) {
        drawWord(cr, l.pick("Combo \u00d7", "连击 \u00d7"), l.script, { 0, 0, 184, 35 }, Align::Right, 27);
    });
    word("cel.png", 235, 35, [](cairo_t* cr, const Language& l) {
        drawWord(
            cr, l.pick("Streak \u00d7", "连消 \u00d7"), l.script, { 0, 0, 184, 35 }, Align::Right, 27);
    });
    // Tips words: a goal line reads icon, first word, number, second word, evenly apart,
    // so a Latin first word hugs its right edge and a second word its left edge. Chinese
    // words get pictures as wide as their ink, and the game sets the line from the real
    // widths: "坚持 45 秒" reads as one phrase, with no English-wide gaps in it.
    struct TipWord {
        const char* name;
        double width;
        const char* en;
        const char* zh;
        Align align;
        double zhWidth;
    };
    const TipWord tips[] = {
        { "word_survive.png", 140, "Survive", "坚持", Align::Right, 72 },
        { "word_second.png", 124, "seconds", "秒", Align::Left, 40 },
        { "word_get.png", 70, "Get", "获得", Align::Right, 72 },
        { "word_points.png", 108, "points", "分", Align::Left, 40 },
        { "word_collect.png", 135, "Collect", "收集", Align::Right, 72 },
        { "word_jewels.png", 122, "jewels", "宝石", Align::Left, 72 },
        { "word_jewel.png", 122, "jewel", "宝石", Align::Left, 72 },
    };
    constexpr double kTipSize = 32;
    for (const TipWord& t : tips) {
        word(t.name, t.width, 44, [t](cairo_t* cr, const Language& l) {
            if (l.script != Script::Chinese) {
                drawWord(cr, t.en, l.script, { 0, 0, t.width, 44 }, t.align, kTipSize);
                return;
            }
            drawWord(cr, t.zh, l.script, { 0, 0, t.zhWidth, 44 }, Align::Centre, kTipSize);
        });
        out.back().chineseWidth = t.zhWidth;
    }
    // The loading screen's word, right-aligned at its corner of the menu picture.
    word("word_loading.png", 220, 44, [](cairo_t* cr, const Language& l) {
        WordStyle s;
        s.outlineWidth = 2.4;
        s.glow = 0.35;
        drawWord(cr, l.pick("Loading\u2026", "加载中\u2026"), l.script, { 0, 0, 220, 44 }, Align::Right, 28, s);
    });
    word("word_well_done.png", 261, 50, [](cairo_t* cr, const Language& l) {
        WordStyle s;
        s.outlineWidth = 3;
        s.glow = 0.55;
        drawWord(cr, l.pick("Well done!", "太棒了!"), l.script, { 0, 0, 261, 50 }, Align::Centre, 42, s);
    });
    word("word_level_fail.png", 248, 50, [](cairo_t* cr, const Language& l) {
        WordStyle s;
        s.outlineWidth = 3;
        s.glow = 0.5;
        s.top = hex(0xffe6e6);
        s.bottom = hex(0xff9aa8);
        s.glowColour = hex(0xee4d66);
        drawWord(cr, l.pick("Level failed", "闯关失败"), l.script, { 0, 0, 248, 50 }, Align::Centre, 42, s);
    });
    word("pausebg.png", 428, 300, drawPausePanel);
    // The game's own panels (leaderboard, offers, a prop's offer): the slab and its trim
    // in every language alike, the title a band left clear for the words laid on it.
    out.push_back(piece("panel_bg.png", "words", 440, 600, [](cairo_t* cr, const Language&) {
        const double w = 440, h = 600;
        drawSlab(cr, 4, 4, w - 8, h - 12);
        cornerGems(cr, 4, 4, w - 8, h - 12);
        drawTitleRibbon(cr, 220, 44, 270, 46, Gem::Secondary);
        drawDivider(cr, 220, 86, 170);
        drawInset(cr, 24, 96, w - 48, h - 136, 12, 0.35);
    }));
    out.push_back(piece("panel_close.png", "words", 52, 52, [](cairo_t* cr, const Language&) {
        drawRoundGem(cr, 26, 25, 21, Gem::Alert);
        cairo_save(cr);
        cairo_translate(cr, 26, 25);
        cairo_rotate(cr, kPi / 4);
        drawGlyph(cr, [](cairo_t* c) { iconPlus(c, 0, 0, 10); }, 1.4);
        cairo_restore(cr);
    }));
    word("success_bg.png", 400, 446, drawSuccessPanel);
    word("fail_bg.png", 400, 500, drawFailPanel);
    word("pause_resume.png", 200, 70, [](cairo_t* cr, const Language& l) {
        drawPillGem(cr, 5, 5, 190, 58, 24, Gem::Primary);
        drawGlyph(
            cr, [](cairo_t* c) { iconPlay(c, 34, 34, 13); }, 1.8);
        drawWord(cr, l.pick("Resume", "继续游戏"), l.script, { 52, 10, 136, 48 }, Align::Centre, 30);
    });
    word("play_btn.png", 240, 96, [](cairo_t* cr, const Language& l) {
        drawPillGem(cr, 6, 6, 228, 80, 38, Gem::Primary);
        drawGlyph(
            cr, [](cairo_t* c) { iconPlay(c, 50, 46, 19); }, 2.2);
        WordStyle s;
        s.outlineWidth = 3;
        s.glow = 0.4;
        drawWord(cr, l.pick("Play", "开始游戏"), l.script, { 76, 14, 148, 64 }, Align::Centre, 46, s);
    });
    word("level_unlock_item_bg.png", 440, 90, drawUnlockedRow);
    const char* tabs[3] = { "buy_tab.png", "update_tab.png", "more_tab.png" };
    for (int k = 0; k < 3; ++k)
        word(tabs[k], 423, 60, [k](cairo_t* cr, const Language& l) { drawTabStrip(cr, l, k); });
    // Right-aligned at the stock number, on the parchment rows: shop brown, ink to the edge.
    word("shop_own.png", 60, 22, [](cairo_t* cr, const Language& l) {
        drawPlainText(
            cr, l.pick("Own:", "拥有:"), l.script, { 0, 0, 60, 22 }, Align::Right, 17, palette::shopBrown);
    });
}

} // namespace uiart
