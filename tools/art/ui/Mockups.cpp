/*
 * Composes the drawn images into previews of whole game screens and saves them as PNG files. For
 * each language and screen, writeMockups makes a fresh Screen, registers the cell widths of the
 * number atlases, runs one builder and writes the result. The builders paint back to front; a
 * panel's returned frame turns positions inside the panel into design coordinates for its
 * children. The images belong to the caller and are only read. One that is absent from the map is
 * left out of the picture without making the result false.
 */
#include "Mockups.h"

#include "Paint.h"
#include "WordArt.h"

#include <cmath>
#include <map>
#include <string>

namespace uiart {

namespace {

// The design size in points. The surface has one pixel for each point.
constexpr double kCanvasW = 480, kCanvasH = 854;

// A 1x screen in design coordinates (origin bottom-left, y up), placing the 2x images
// the way the game's sprites do: by anchor, position and scale.
class Screen {
public:
    // Keeps a reference to the map, not a copy, so the map and its surfaces must outlive the
    // Screen.
    Screen(const std::map<std::string, cairo_surface_t*>& images)
        : mImages(images)
    {
        mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kCanvasW), int(kCanvasH));
        mCr = cairo_create(mSurface);
        // A new ARGB surface is transparent; this opaque ground shows wherever a builder paints
        // nothing.
        cairo_set_source_rgb(mCr, 0.08, 0.05, 0.15);
        cairo_paint(mCr);
    }
    ~Screen()
    {
        cairo_destroy(mCr);
        cairo_surface_destroy(mSurface);
    }
    // A copy would hold the same context and surface, and both destructors would release them.
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    cairo_t* cr() { return mCr; }
    // The surface still belongs to the Screen, so use it before the Screen goes out of scope.
    cairo_surface_t* surface() { return mSurface; }

    struct Frame {
        // The size is the one after scaling, but children add plain design offsets to left and
        // bottom, so those offsets do not grow with the parent's scale.
        double left, bottom, width, height; // design points, for children
    };

    // Places images/<path>; returns its frame so children can be put in its coordinates.
    Frame sprite(const std::string& path, double x, double y, double ax = 0.5, double ay = 0.5,
        double sx = 1.0, double sy = -1.0)
    {
        // A negative sy, the default, means "the same as sx". A caller who wants to stretch one
        // direction only must pass both.
        if (sy < 0)
            sy = sx;
        auto it = mImages.find(path);
        // Without the image, the frame is an empty one at the given point. Children are then still
        // placed, but measured from the anchor point and not from the panel's corner.
        if (it == mImages.end())
            return { x, y, 0, 0 };
        double w = cairo_image_surface_get_width(it->second) / 2.0;
        double h = cairo_image_surface_get_height(it->second) / 2.0;
        // A locked row of 880 x 180 pixels is 440 x 90 points. Placed by its centre at (240, 718),
        // it gets left = 20 and bottom = 673.
        double left = x - ax * w * sx, bottom = y - ay * h * sy;
        cairo_save(mCr);
        // Cairo counts y from the top, so the image's top edge is needed: for that row 854 - 673 -
        // 90 = 91.
        cairo_translate(mCr, left, kCanvasH - bottom - h * sy);
        cairo_scale(mCr, sx * 0.5, sy * 0.5);
        cairo_set_source_surface(mCr, it->second, 0, 0);
        // The filter belongs to the source pattern, so it can only be set once the surface has
        // become the source.
        cairo_pattern_set_filter(cairo_get_source(mCr), CAIRO_FILTER_GOOD);
        cairo_paint(mCr);
        cairo_restore(mCr);
        return { left, bottom, w * sx, h * sy };
    }

    // One frame of a sheet, centred at (x, y).
    void frame(const std::string& path, int index, int columns, int rows, double x, double y, double scale)
    {
        auto it = mImages.find(path);
        if (it == mImages.end())
            return;
        // Assumes equal cells that fill the sheet. The counts must not be zero, since both sizes
        // and the index are divided by them.
        double fw = cairo_image_surface_get_width(it->second) / 2.0 / columns;
        double fh = cairo_image_surface_get_height(it->second) / 2.0 / rows;
        double left = x - fw * scale / 2, top = kCanvasH - y - fh * scale / 2;
        cairo_save(mCr);
        cairo_rectangle(mCr, left, top, fw * scale, fh * scale);
        cairo_clip(mCr);
        // Frames are numbered along each row, from the top left. The whole sheet is shifted until
        // the wanted cell lies under the clip: with one column, cells 48 high and a scale of 2.2,
        // frame 2 moves the sheet up by 211.2.
        cairo_translate(mCr, left - (index % columns) * fw * scale, top - (index / columns) * fh * scale);
        cairo_scale(mCr, scale * 0.5, scale * 0.5);
        cairo_set_source_surface(mCr, it->second, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(mCr), CAIRO_FILTER_GOOD);
        cairo_paint(mCr);
        cairo_restore(mCr);
    }

    // A label from a number atlas, cut into equal cells from its first character.
    void atlasText(const std::string& atlas, char first, const std::string& text, double x, double y,
        double ax, double ay, double scale)
    {
        auto it = mImages.find(atlas);
        if (it == mImages.end())
            return;
        cairo_surface_t* s = it->second;
        double cellH = cairo_image_surface_get_height(s) / 2.0;
        // An atlas without a registered width is taken to have square cells.
        double cellW = mCellWidths.count(atlas) ? mCellWidths[atlas] : cellH;
        double w = text.size() * cellW * scale, h = cellH * scale;
        double left = x - ax * w, top = kCanvasH - (y - ay * h) - h;
        for (size_t i = 0; i < text.size(); ++i) {
            // The atlas follows the character codes from its first one. In an atlas that starts at
            // '/', the digit 5 is cell 6 and ':' is cell 11. A character outside the atlas leaves
            // a blank cell, and the text still advances.
            int cell = text[i] - first;
            cairo_save(mCr);
            cairo_rectangle(mCr, left + i * cellW * scale, top, cellW * scale, h);
            cairo_clip(mCr);
            // Shifts the sheet so that the wanted cell falls into place i. The cast matters: i is
            // unsigned, and 0 - 6 in whole numbers would wrap round to a huge value.
            cairo_translate(mCr, left + (i - double(cell)) * cellW * scale, top);
            cairo_scale(mCr, scale * 0.5, scale * 0.5);
            cairo_set_source_surface(mCr, s, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(mCr), CAIRO_FILTER_GOOD);
            cairo_paint(mCr);
            cairo_restore(mCr);
        }
    }
    // The width is in points, half the pixels in the image. Set it before the first atlasText call
    // for that atlas.
    void setCellWidth(const std::string& atlas, double w) { mCellWidths[atlas] = w; }

    // Darkens only what has been painted so far, so call it after the backdrop and before the
    // panel.
    void dim(double alpha)
    {
        cairo_set_source_rgba(mCr, 0, 0, 0, alpha);
        cairo_paint(mCr);
    }

    // The run-time label font, as the platform maps it.
    void text(const std::string& s, double x, double y, double ax, double size, Rgb colour,
        Script script = Script::Latin)
    {
        double w, h;
        measureWord(s, script, size, w, h);
        double left = x - ax * w;
        // The box is 1.4 times the font size high and centred on y: for size 20 it reaches 14
        // above and 14 below. The width has 4 points to spare.
        drawPlainText(mCr, s, script, { left - 2, kCanvasH - y - size * 0.7, w + 4, size * 1.4 }, Align::Left,
            size, colour);
    }

private:
    const std::map<std::string, cairo_surface_t*>& mImages;
    std::map<std::string, double> mCellWidths;
    cairo_surface_t* mSurface;
    cairo_t* mCr;
};

// These widths must agree with the drawn atlases, or the labels would show slices of neighbouring
// characters.
void atlasCells(Screen& s)
{
    s.setCellWidth("info_number.png", 26);
    s.setCellWidth("level_info_number.png", 38);
    s.setCellWidth("success_number.png", 34);
    s.setCellWidth("add_score_number.png", 22);
}

// Fills the whole canvas, so it has to be a builder's first step.
void playfieldBehind(Screen& s)
{
    drawCavernBackdrop(s.cr(), kCanvasW, kCanvasH, 99, 0.8);
}

void menuScreen(Screen& s, const std::string& lang)
{
    // Anchored by its lower left corner, the 480 x 854 picture covers the canvas exactly.
    s.sprite("menu_bg.jpg", 0, 0, 0, 0);
    s.sprite(lang + "/play_btn.png", 240, 490);
    s.sprite("rank_btn.png", 120, 130);
    s.sprite("music_enable.png", 240, 130);
    s.sprite("sound_disable.png", 360, 130);
    s.sprite("shop_btn.png", 420, 784);
    // Anchored by its right edge, so a longer word in another language grows to the left and stays
    // on the screen.
    s.sprite(lang + "/word_loading.png", 470, 50, 1.0, 0.5);
}

void successScreen(Screen& s, const std::string& lang)
{
    playfieldBehind(s);
    s.dim(160 / 255.0);
    Screen::Frame p = s.sprite(lang + "/success_bg.png", 240, 427);
    // Turns a point measured from the panel's lower left corner into design coordinates.
    auto at = [&](double x, double y) { return std::pair { p.left + x, p.bottom + y }; };
    for (int i = 0; i < 3; ++i)
        s.sprite("gray_star.png", 130 + 110 * i, 660);
    // Two won stars cover the first two grey ones, which shows a result of two out of three.
    s.sprite("award_star.png", 130, 660);
    s.sprite("award_star.png", 240, 660);
    auto [lx, ly] = at(224, 386);
    s.atlasText("success_number.png", '0', "12", lx, ly, 0, 0.5, 1);
    auto [sx, sy] = at(111, 300);
    s.atlasText("success_number.png", '0', "8450", sx, sy, 0.5, 0.5, 0.6);
    auto [bx, by] = at(273, 300);
    s.atlasText("success_number.png", '0', "9120", bx, by, 0.5, 0.5, 0.6);
    // The column centres, matched by index with the counts below. The samples mix one and two
    // digits to show how both sit in a column.
    const double jx[5] = { 93, 141, 192, 242, 294 };
    const char* counts[5] = { "3", "0", "12", "1", "5" };
    for (int i = 0; i < 5; ++i) {
        auto [x, y] = at(jx[i], 103);
        s.atlasText("success_number.png", '0', counts[i], x, y, 0.5, 0.5, 0.4);
    }
    auto [tx, ty] = at(143, 235);
    s.sprite("coin_tag.png", tx, ty);
    auto [cx, cy] = at(180, 235);
    s.atlasText("success_number.png", '0', "36", cx, cy, 0, 0.5, 0.7);
    auto [b1x, b1y] = at(62, 27);
    s.sprite("btn_level.png", b1x, b1y, 0.5, 0.5, 0.8);
    // The centre is only 7 above the panel's lower edge, so the button hangs out below it.
    auto [b2x, b2y] = at(150, 7);
    s.sprite("btn_replay.png", b2x, b2y, 0.5, 0.5, 0.8);
    auto [b3x, b3y] = at(337, 27);
    s.sprite("btn_next.png", b3x, b3y, 0.5, 0.5, 0.8);
    auto [b4x, b4y] = at(247, 7);
    s.sprite("rank_btn.png", b4x, b4y);
}

void failScreen(Screen& s, const std::string& lang)
{
    playfieldBehind(s);
    s.dim(160 / 255.0);
    // Anchored by the bottom edge, so a change in the panel's height moves its top while the
    // children, measured from the bottom, keep their places.
    Screen::Frame p = s.sprite(lang + "/fail_bg.png", 240, 204, 0.5, 0);
    auto at = [&](double x, double y) { return std::pair { p.left + x, p.bottom + y }; };
    auto [lx, ly] = at(224, 410);
    s.atlasText("success_number.png", '0', "12", lx, ly, 0, 0.5, 1);
    auto [sx, sy] = at(114, 196);
    s.atlasText("success_number.png", '0', "3150", sx, sy, 0.5, 0.5, 0.6);
    auto [bx, by] = at(278, 196);
    s.atlasText("success_number.png", '0', "9120", bx, by, 0.5, 0.5, 0.6);
    // Two sample goals, one met and one missed. Each row has a mark, an icon and the progress at
    // the same three x positions.
    auto [m1x, m1y] = at(114, 138);
    s.sprite("task_complete.png", m1x, m1y);
    auto [i1x, i1y] = at(174, 138);
    s.sprite("red_jewels.png", i1x, i1y);
    auto [p1x, p1y] = at(280, 138);
    s.atlasText("info_number.png", '.', "30/30", p1x, p1y, 0.5, 0.5, 0.6);
    auto [m2x, m2y] = at(114, 90);
    s.sprite("task_fail.png", m2x, m2y);
    auto [i2x, i2y] = at(174, 90);
    s.sprite("score_icon.png", i2x, i2y);
    auto [p2x, p2y] = at(280, 90);
    // Nine characters at this scale take 9 x 26 x 0.5 = 117 points, which is why it is smaller
    // than the five-character label above.
    s.atlasText("info_number.png", '.', "3150/5000", p2x, p2y, 0.5, 0.5, 0.5);
    auto [b1x, b1y] = at(62, 27);
    s.sprite("btn_level.png", b1x, b1y, 0.5, 0.5, 0.8);
    auto [b2x, b2y] = at(150, 7);
    s.sprite("btn_replay.png", b2x, b2y, 0.5, 0.5, 0.8);
    auto [b3x, b3y] = at(337, 27);
    s.sprite("upgrade_btn.png", b3x, b3y);
    auto [b4x, b4y] = at(247, 7);
    s.sprite("rank_btn.png", b4x, b4y);
}

void pauseScreen(Screen& s, const std::string& lang)
{
    playfieldBehind(s);
    s.dim(0.5);
    Screen::Frame p = s.sprite(lang + "/pausebg.png", 240, 427);
    auto at = [&](double x, double y) { return std::pair { p.left + x, p.bottom + y }; };
    auto [rx, ry] = at(214, 176);
    s.sprite("btn_resume.png", rx, ry, 0.5, 0.5, 1.1);
    auto [px, py] = at(330, 110);
    s.sprite("btn_replay.png", px, py, 0.5, 0.5, 0.8);
    auto [lx, ly] = at(98, 109);
    s.sprite("btn_level.png", lx, ly, 0.5, 0.5, 0.8);
    auto [kx, ky] = at(214, 70);
    s.sprite("rank_btn.png", kx, ky);
    // The tips banner, open, below the panel with a goal line; closed above it.
    double tipsY = 60;
    // Stretched 160 times across but kept at its own height, so the vertical scale has to be given
    // here.
    s.sprite("tips_mid.png", 240, tipsY, 0.5, 0, 160, 1);
    // The open halves stand 240 further out than the closed pair drawn at the end: 93 becomes
    // -147, and 240 becomes 480, which is the canvas's right edge.
    s.sprite("tip_left.png", 93 - 240, tipsY, 0, 0);
    s.sprite("tip_right.png", 240 + 240, tipsY, 0, 0);
    // Two digits at the info_number width set in atlasCells; change both together.
    double numberW = 2 * 26;
    // Centres a row of 52 + 357 = 409 points, which gives x = 35.5. From here on the pieces are
    // anchored by their left edges and x moves along.
    double x = (480 - (numberW + 357)) * 0.5;
    s.sprite("blue_jewels.png", x, tipsY + 90, 0, 0.5);
    x += 40 + 20;
    Screen::Frame w1 = s.sprite(lang + "/word_collect.png", x, tipsY + 90, 0, 0.5);
    // Uses the word's real width, since it differs between languages.
    x += w1.width + 20;
    s.atlasText("info_number.png", '.', "30", x, tipsY + 90, 0, 0.5, 1);
    x += numberW + 20;
    s.sprite(lang + "/word_jewels.png", x, tipsY + 90, 0, 0.5);
    s.sprite("tip_left.png", 93, 660, 0, 0);
    s.sprite("tip_right.png", 240, 660, 0, 0);
}

void levelScreen(Screen& s, const std::string& lang)
{
    // The table's backdrop and mist are drawn at half size, hence the scale of 2.
    s.sprite("level_bg.jpg", 0, 0, 0, 0, 2);
    s.sprite("cloud_bottom.png", 0, 0, 0, 0, 2);
    for (int i = 0; i < 7; ++i) {
        // The rows go down from 784 in steps of 111, so the first has its bottom at 673 and the
        // seventh at 7. A row is 90 high and is placed by its centre, 45 further up.
        double cellBottom = 784 - 111 * (i + 1);
        bool open = i < 4;
        // The glow has to come before the row's plate, which then hides all but the rim: 462 x
        // 105.6 behind 440 x 90.
        if (i == 1)
            s.frame("table_item_click_animation.png", 2, 1, 5, 240, cellBottom + 45, 2.2);
        Screen::Frame bg = s.sprite(
            open ? lang + "/level_unlock_item_bg.png" : "level_locked_item_bg.png", 240, cellBottom + 45);
        if (!open)
            continue;
        auto at = [&](double x, double y) { return std::pair { bg.left + x, bg.bottom + y }; };
        auto [nx, ny] = at(15, 45);
        s.atlasText("level_info_number.png", '/', std::to_string(i + 1), nx, ny, 0, 0.5, 0.75);
        auto [g1x, g1y] = at(93, 45);
        s.sprite(i % 2 ? "green_jewels.png" : "mix_jewels.png", g1x, g1y);
        auto [g2x, g2y] = at(217, 45);
        s.sprite(i % 2 ? "time_icon.png" : "score_icon.png", g2x, g2y);
        auto [a1x, a1y] = at(154, 45);
        s.atlasText("level_info_number.png", '/', "/20", a1x, a1y, 0.5, 0.5, 0.38);
        auto [a2x, a2y] = at(278, 45);
        s.atlasText("level_info_number.png", '/', i % 2 ? "01:30" : "5000", a2x, a2y, 0.5, 0.5, 0.38);
        auto [tx, ty] = at(366, 82);
        // The four open rows give 3, 2, 1 and 0, so each star strip appears once.
        s.sprite("level_progress_star_" + std::to_string(3 - i % 4) + ".png", tx, ty);
        auto [bx, by] = at(367, 21);
        s.atlasText("level_info_number.png", '/', std::to_string(12000 - 1300 * i), bx, by, 0.5, 0.5, 0.45);
    }
    // Painted after the rows so that it veils them, while the lower mist was painted before them
    // and lies behind.
    s.sprite("cloud_top.png", 0, 0, 0, 0, 2);
    cairo_set_source_rgba(s.cr(), 0, 0, 0, 100 / 255.0);
    // This goes straight to cairo, where y = 0 is the top. The dark bar therefore covers design y
    // 784 to 854, just above the first row.
    cairo_rectangle(s.cr(), 0, 0, 480, 70);
    cairo_fill(s.cr());
    s.sprite("level_back.png", 38, 819);
    s.sprite("shop_btn.png", 438, 819, 0.5, 0.5, 0.6);
    s.sprite("coin_tag.png", 210, 819, 1, 0.5);
    s.atlasText("level_info_number.png", '/', "1250", 215, 819, 0, 0.5, 0.5);
    s.sprite("scoreball_bg.png", 470, 777, 0.5, 1);
    // Has the same top anchor as the track, which is the position of a list that has not been
    // scrolled.
    s.sprite("scorebar.png", 470, 777, 0.5, 1);
}

void shopScreen(Screen& s, const std::string& lang)
{
    s.sprite("shop_bg.png", 0, 0, 0, 0, 2);
    s.sprite(lang + "/update_tab.png", 28.5, 693, 0, 0);
    const char* titles[2] = { "Back Prop", "Pause Prop" };
    for (int k = 0; k < 4; ++k) {
        // Rows are 128 apart, with bottoms at 552, 424, 296 and 168. The first two offer props and
        // the last two upgrades.
        double rowBottom = 680 - 128 * (k + 1);
        bool upgrade = k >= 2;
        Screen::Frame bg
            = s.sprite(upgrade ? "update_item_bg.png" : "shop_itembg.png", 50, rowBottom + 5, 0, 0);
        auto at = [&](double x, double y) { return std::pair { bg.left + x, bg.bottom + y }; };
        auto [ix, iy] = at(58, 61);
        // For the upgrade rows, k * 2 - 1 picks pictures 3 and 5.
        if (k < 2)
            s.sprite(k == 0 ? "back_prop.png" : "pause_prop.png", ix, iy, 0.5, 0.5, 1.2);
        else
            s.sprite("someCoins" + std::to_string(k * 2 - 1) + ".png", ix, iy);
        auto [bx, by] = at(325, 30);
        Screen::Frame b = s.sprite(k == 1 ? "buy_coin.png" : "buy.png", bx, by);
        // The price is placed from the button's own corner, and starts 4 points further left on
        // the coin button.
        s.atlasText("info_number.png", '.', k == 1 ? "0.99" : "120", b.left + (k == 1 ? 25 : 29),
            b.bottom + 15, 0, 0.5, 0.4);
        if (upgrade) {
            for (int m = 0; m < 3; ++m) {
                auto [mx, my] = at(128 + 47 * m, 66);
                s.sprite("update_percent.png", mx, my, 0, 0);
            }
            auto [tx, ty] = at(130, 40);
            s.text("Increase 16.67%", tx, ty, 0, 16, palette::shopBrown);
        } else {
            auto [tx, ty] = at(110, 80);
            // Only reached for k below 2, which keeps the index inside the two titles. These
            // sample texts stay English in both languages.
            s.text(titles[k], tx, ty, 0, 20, palette::shopBrown);
            auto [dx, dy] = at(110, 45);
            s.text("Rolls the chains back", dx, dy, 0, 15, palette::shopBrown);
            auto [ox, oy] = at(330, 96);
            // The word ends at ox and the number starts 3 points after it, so the gap is the same
            // whatever the word's width.
            s.sprite(lang + "/shop_own.png", ox, oy, 1, 0.5);
            s.atlasText("info_number.png", '.', "3", ox + 3, oy, 0, 0.5, 0.5);
        }
    }
    s.sprite("level_back.png", 50, 812);
    s.sprite("shop_coin_btn.png", 445, 810);
    s.atlasText("info_number.png", '.', "1250", 381, 810, 0.5, 0.5, 0.5);
}

} // namespace

// Writes twelve files, such as ui-mock-menu-en.png, into a directory that must already exist.
// Returns true only if each one was saved.
bool writeMockups(const std::string& dir, const std::map<std::string, cairo_surface_t*>& images)
{
    struct Builder {
        const char* name;
        void (*build)(Screen&, const std::string&);
    };
    const Builder builders[] = { { "menu", menuScreen }, { "success", successScreen }, { "fail", failScreen },
        { "pause-tips", pauseScreen }, { "levels", levelScreen }, { "shop", shopScreen } };
    bool ok = true;
    // The code serves both as the folder of the translated images and as the end of the file name.
    for (const char* lang : { "en", "zh" })
        for (const Builder& b : builders) {
            Screen screen(images);
            atlasCells(screen);
            b.build(screen, lang);
            std::string path = dir + "/ui-mock-" + b.name + "-" + lang + ".png";
            // The result is gathered with &=, so after a failed write the remaining screens are
            // still made.
            ok &= cairo_surface_write_to_png(screen.surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
        }
    return ok;
}

} // namespace uiart
