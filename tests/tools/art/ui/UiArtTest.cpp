// The interface art in the built resources: every image the screens name exists,
// deciphers to a PNG (a baseline JPEG for the .jpg names) of twice its design size and
// divides into its frame grid; the pieces the layout leans on (banner seams,
// right-aligned captions, clear cell edges) are checked pixel by pixel.
#include "platform/core/ImageCipher.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Expected {
    const char* name;
    int width, height; // design points
    int columns, rows;
    bool perLanguage;
    int chineseWidth = 0; // a Chinese picture set tighter than the English one
};

// Sizes in points; the files hold twice as many pixels.
const Expected kImages[] = {
    // Word images and panels, one per language, the same size in both.
    { "combo.png", 235, 35, 1, 1, true }, { "cel.png", 235, 35, 1, 1, true },
    { "fail_bg.png", 400, 500, 1, 1, true }, { "success_bg.png", 400, 446, 1, 1, true },
    { "pausebg.png", 428, 300, 1, 1, true }, { "pause_resume.png", 200, 70, 1, 1, true },
    { "play_btn.png", 240, 96, 1, 1, true }, { "level_unlock_item_bg.png", 440, 90, 1, 1, true },
    { "buy_tab.png", 423, 60, 3, 1, true }, { "update_tab.png", 423, 60, 3, 1, true },
    { "more_tab.png", 423, 60, 3, 1, true }, { "shop_own.png", 60, 22, 1, 1, true },
    { "word_survive.png", 140, 44, 1, 1, true, 72 }, { "word_second.png", 124, 44, 1, 1, true, 40 },
    { "word_get.png", 70, 44, 1, 1, true, 72 }, { "word_points.png", 108, 44, 1, 1, true, 40 },
    { "word_collect.png", 135, 44, 1, 1, true, 72 }, { "word_jewels.png", 122, 44, 1, 1, true, 72 },
    { "word_jewel.png", 122, 44, 1, 1, true, 72 }, { "word_loading.png", 220, 44, 1, 1, true },
    { "word_well_done.png", 261, 50, 1, 1, true }, { "word_level_fail.png", 248, 50, 1, 1, true },
    // Tips, pause and result screens.
    { "tip_left.png", 147, 180, 1, 1, false }, { "tips_mid.png", 3, 180, 1, 1, false },
    { "tip_right.png", 147, 180, 1, 1, false }, { "btn_resume.png", 100, 100, 1, 1, false },
    { "btn_replay.png", 100, 100, 1, 1, false }, { "btn_level.png", 100, 100, 1, 1, false },
    { "btn_next.png", 100, 100, 1, 1, false }, { "upgrade_btn.png", 80, 80, 1, 1, false },
    { "rank_btn.png", 80, 80, 1, 1, false }, { "task_complete.png", 36, 36, 1, 1, false },
    { "task_fail.png", 36, 36, 1, 1, false }, { "gray_star.png", 90, 86, 1, 1, false },
    { "award_star.png", 90, 86, 1, 1, false }, { "panel_bg.png", 440, 600, 1, 1, false },
    { "panel_close.png", 52, 52, 1, 1, false },
    // Main menu.
    { "menu_bg.jpg", 480, 854, 1, 1, false }, { "music_enable.png", 80, 80, 1, 1, false },
    { "music_disable.png", 80, 80, 1, 1, false }, { "sound_enable.png", 80, 80, 1, 1, false },
    { "sound_disable.png", 80, 80, 1, 1, false }, { "shop_btn.png", 80, 80, 1, 1, false },
    { "level_back.png", 60, 60, 1, 1, false },
    // Level table (backgrounds and clouds at half size: they are drawn at scale 2).
    { "level_bg.jpg", 240, 427, 1, 1, false }, { "cloud_bottom.png", 240, 80, 1, 1, false },
    { "cloud_top.png", 240, 427, 1, 1, false }, { "level_locked_item_bg.png", 440, 90, 1, 1, false },
    { "level_progress_star_0.png", 108, 30, 1, 1, false }, { "track_dot.png", 4, 4, 1, 1, false },
    { "level_progress_star_1.png", 108, 30, 1, 1, false },
    { "level_progress_star_2.png", 108, 30, 1, 1, false },
    { "level_progress_star_3.png", 108, 30, 1, 1, false }, { "scoreball_bg.png", 10, 663, 1, 1, false },
    { "scorebar.png", 10, 50, 1, 1, false }, { "table_item_click_animation.png", 210, 240, 1, 5, false },
    // Shop.
    { "shop_bg.png", 240, 427, 1, 1, false }, { "shop_coin_btn.png", 50, 50, 1, 1, false },
    { "tab_place_holder.png", 141, 60, 1, 1, false }, { "shop_itembg.png", 380, 117, 1, 1, false },
    { "update_item_bg.png", 380, 118, 1, 1, false }, { "update_percent.png", 37, 14, 1, 1, false },
    { "buy.png", 80, 30, 1, 1, false }, { "buy_coin.png", 84, 30, 1, 1, false },
    { "someCoins1.png", 70, 70, 1, 1, false }, { "someCoins2.png", 70, 70, 1, 1, false },
    { "someCoins3.png", 70, 70, 1, 1, false }, { "someCoins4.png", 70, 70, 1, 1, false },
    { "someCoins5.png", 70, 70, 1, 1, false }, { "someCoins6.png", 70, 70, 1, 1, false },
    { "upgrade_effect.png", 240, 160, 3, 2, false },
    // Number fonts: one cell per character from the first one.
    { "info_number.png", 338, 30, 13, 1, false }, // . / 0-9 :
    { "level_info_number.png", 456, 50, 12, 1, false }, // / 0-9 :
    { "success_number.png", 340, 40, 10, 1, false }, // 0-9
    { "add_score_number.png", 330, 26, 15, 1, false }, // + , - . / 0-9
};

const char* const kLanguages[] = { "en", "zh" };

fs::path resources()
{
    const char* dir = std::getenv("GLIMMORA_RESOURCES");
    return dir ? fs::path(dir) : fs::path("Resources");
}

std::vector<uint8_t> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Deciphered image bytes of images/<relative>, or empty with a test failure.
std::vector<uint8_t> plainImage(const std::string& relative)
{
    fs::path path = resources() / "images" / relative;
    std::vector<uint8_t> stored = readFile(path);
    EXPECT_FALSE(stored.empty()) << path;
    EXPECT_TRUE(plat::isEnciphered(stored.data(), stored.size())) << relative << " is stored in the clear";
    std::vector<uint8_t> plain;
    std::string error;
    EXPECT_TRUE(plat::decipherBytes(stored.data(), stored.size(), plat::cipherKey(), plain, &error))
        << relative << ": " << error;
    return plain;
}

uint32_t bigEndian(const std::vector<uint8_t>& b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8)
        | uint32_t(b[at + 3]);
}

std::vector<std::string> pathsOf(const Expected& e)
{
    if (!e.perLanguage)
        return { e.name };
    std::vector<std::string> paths;
    for (const char* lang : kLanguages)
        paths.push_back(std::string(lang) + "/" + e.name);
    return paths;
}

// A decoded picture for pixel checks.
class Picture {
public:
    explicit Picture(const std::string& relative)
        : mBytes(plainImage(relative))
    {
        mSurface = cairo_image_surface_create_from_png_stream(&Picture::read, this);
    }
    ~Picture() { cairo_surface_destroy(mSurface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return cairo_surface_status(mSurface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(mSurface); }
    int height() const { return cairo_image_surface_get_height(mSurface); }
    uint32_t at(int x, int y) const
    {
        auto* data = cairo_image_surface_get_data(mSurface);
        int stride = cairo_image_surface_get_stride(mSurface);
        uint32_t v;
        std::memcpy(&v, data + y * stride + x * 4, 4);
        return v;
    }
    uint32_t alpha(int x, int y) const { return at(x, y) >> 24; }

private:
    static cairo_status_t read(void* closure, unsigned char* data, unsigned int length)
    {
        auto* self = static_cast<Picture*>(closure);
        if (self->mRead + length > self->mBytes.size())
            return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, self->mBytes.data() + self->mRead, length);
        self->mRead += length;
        return CAIRO_STATUS_SUCCESS;
    }

    std::vector<uint8_t> mBytes;
    size_t mRead = 0;
    cairo_surface_t* mSurface = nullptr;
};

bool isJpegName(const std::string& path)
{
    return fs::path(path).extension() == ".jpg";
}

// The frame size of a baseline JPEG (the only kind every decoder the game may meet reads),
// found by walking its markers; false when there is no baseline frame header or the file
// does not end where the image does.
bool baselineJpegSize(const std::vector<uint8_t>& b, uint32_t& width, uint32_t& height)
{
    if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8 || b[2] != 0xff)
        return false;
    if (b[b.size() - 2] != 0xff || b[b.size() - 1] != 0xd9)
        return false;
    for (size_t at = 2; at + 9 < b.size();) {
        if (b[at] != 0xff)
            return false;
        uint8_t marker = b[at + 1];
        size_t length = (size_t(b[at + 2]) << 8) | b[at + 3];
        if (marker == 0xc0) {
            height = (uint32_t(b[at + 5]) << 8) | b[at + 6];
            width = (uint32_t(b[at + 7]) << 8) | b[at + 8];
            return true;
        }
        if ((marker >= 0xc1 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            || marker == 0xda)
            return false; // progressive or another coding, or scan data before any frame
        at += 2 + length;
    }
    return false;
}

TEST(UiArt, EveryImageIsEncipheredAtTwiceItsSizeAndDividesIntoItsGrid)
{
    static const uint8_t kSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    for (const Expected& e : kImages) {
        for (const std::string& path : pathsOf(e)) {
            SCOPED_TRACE(path);
            std::vector<uint8_t> bytes = plainImage(path);
            ASSERT_GE(bytes.size(), 24u);
            uint32_t w = 0, h = 0;
            if (isJpegName(path)) {
                // A .jpg name holds a real JPEG: the full-screen backgrounds are decoded at
                // launch, and a PNG there is several times the bytes to read and inflate.
                ASSERT_TRUE(baselineJpegSize(bytes, w, h)) << "not a baseline JPEG";
                double bytesPerPixel = double(bytes.size()) / (double(w) * h);
                EXPECT_LT(bytesPerPixel, 0.25) << bytes.size() << " bytes: saved at too high a quality";
                EXPECT_GT(bytesPerPixel, 0.02) << bytes.size() << " bytes: too coarse to show the art";
            } else {
                ASSERT_EQ(0, std::memcmp(bytes.data(), kSignature, 8));
                ASSERT_EQ(0, std::memcmp(bytes.data() + 12, "IHDR", 4));
                w = bigEndian(bytes, 16);
                h = bigEndian(bytes, 20);
            }
            const bool chinese = path.rfind("zh/", 0) == 0;
            EXPECT_EQ(w, uint32_t((chinese && e.chineseWidth ? e.chineseWidth : e.width) * 2));
            EXPECT_EQ(h, uint32_t(e.height * 2));
            EXPECT_EQ(0u, w % e.columns);
            EXPECT_EQ(0u, h % e.rows);
        }
    }
}

// The banner's middle strip is stretched 160 times and its edges meet the two ends, so
// every column of it must be the same, and the same as the ends' seam columns.
TEST(UiArt, TipsBannerStripIsUniformAndMeetsBothEnds)
{
    Picture mid("tips_mid.png"), left("tip_left.png"), right("tip_right.png");
    ASSERT_TRUE(mid.ok() && left.ok() && right.ok());
    ASSERT_EQ(mid.height(), left.height());
    ASSERT_EQ(mid.height(), right.height());
    for (int y = 0; y < mid.height(); ++y) {
        for (int x = 1; x < mid.width(); ++x)
            ASSERT_EQ(mid.at(0, y), mid.at(x, y)) << "row " << y << " column " << x;
        ASSERT_EQ(mid.at(0, y), left.at(left.width() - 1, y)) << "left seam, row " << y;
        ASSERT_EQ(mid.at(0, y), right.at(0, y)) << "right seam, row " << y;
    }
}

// The mist hangs over the top of the level table. At rest the first row's stars stand
// at design y 740-770 (x 332-440), just under the top bar; the mist must end above them
// or the player's best results are veiled. The mist is half size, shown at scale 2, so a
// design point is one of its pixels.
TEST(UiArt, MistLeavesTheFirstRowsStarsClear)
{
    Picture mist("cloud_top.png");
    ASSERT_TRUE(mist.ok());
    ASSERT_EQ(mist.height(), 854);
    unsigned densest = 0;
    for (int y = 854 - 770; y < 854 - 740; ++y)
        for (int x = 332; x < 440; ++x)
            densest = std::max(densest, mist.alpha(x, y));
    EXPECT_LT(densest, 48u) << "the mist covers the first row's stars";
    // And it is still there, over the top bar.
    EXPECT_GT(mist.alpha(240, 20), 240u);
}

// "Own:" is placed by its right edge next to the stock number, so its ink (the colon)
// must reach the image's right edge in every language.
TEST(UiArt, OwnCaptionRunsToTheRightEdge)
{
    for (const char* lang : kLanguages) {
        Picture own(std::string(lang) + "/shop_own.png");
        ASSERT_TRUE(own.ok()) << lang;
        int rightmost = -1;
        for (int x = 0; x < own.width(); ++x)
            for (int y = 0; y < own.height(); ++y)
                if (own.alpha(x, y) > 40)
                    rightmost = x;
        EXPECT_GE(rightmost, own.width() - 3) << lang;
    }
}

// Frames are cut without padding, so each cell keeps a clear 1-pixel edge; and the
// number fonts must have ink in every cell, or a digit would draw as nothing.
TEST(UiArt, SheetCellsHaveClearEdgesAndAtlasCellsHaveGlyphs)
{
    struct Sheet {
        const char* name;
        int columns, rows;
        bool everyCellInked;
    };
    const Sheet sheets[] = {
        { "table_item_click_animation.png", 1, 5, true },
        { "upgrade_effect.png", 3, 2, false },
        { "info_number.png", 13, 1, true },
        { "level_info_number.png", 12, 1, true },
        { "success_number.png", 10, 1, true },
        { "add_score_number.png", 15, 1, true },
    };
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.name);
        Picture p(s.name);
        ASSERT_TRUE(p.ok());
        int cw = p.width() / s.columns, ch = p.height() / s.rows;
        for (int r = 0; r < s.rows; ++r)
            for (int c = 0; c < s.columns; ++c) {
                int x0 = c * cw, y0 = r * ch;
                for (int i = 0; i < cw; ++i) {
                    ASSERT_EQ(0u, p.alpha(x0 + i, y0)) << "cell " << c << "," << r;
                    ASSERT_EQ(0u, p.alpha(x0 + i, y0 + ch - 1)) << "cell " << c << "," << r;
                }
                for (int j = 0; j < ch; ++j) {
                    ASSERT_EQ(0u, p.alpha(x0, y0 + j)) << "cell " << c << "," << r;
                    ASSERT_EQ(0u, p.alpha(x0 + cw - 1, y0 + j)) << "cell " << c << "," << r;
                }
                if (!s.everyCellInked)
                    continue;
                int inked = 0;
                for (int j = 0; j < ch; ++j)
                    for (int i = 0; i < cw; ++i)
                        inked += p.alpha(x0 + i, y0 + j) > 128;
                EXPECT_GT(inked, 10) << "cell " << c << "," << r << " is empty";
            }
    }
}

TEST(UiArt, LabelFontsAndTheirLicencesAreShipped)
{
    const char* const files[] = { "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "wqy-microhei.ttc",
        "licenses/DejaVu-copyright.txt", "licenses/DejaVu-AUTHORS.txt", "licenses/WenQuanYi-copyright.txt" };
    for (const char* f : files) {
        fs::path path = resources() / "fonts" / f;
        ASSERT_TRUE(fs::exists(path)) << path;
        EXPECT_GT(fs::file_size(path), 100u) << path;
    }
}

} // namespace
