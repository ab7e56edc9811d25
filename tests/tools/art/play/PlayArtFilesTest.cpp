// The game-play images in the built resources: every one the game names exists,
// deciphers to a PNG of twice its size in points, cuts into its grid with clear cell
// margins, and is drawn the way the game places, tints and turns it.
#include "platform/core/ImageCipher.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Expected {
    const char* name;
    int width; // points
    int height;
    int columns;
    int rows;
    int frames;
};

// Every game-play image with its size in points and its grid.
const Expected kImages[] = {
    { "ball_1.png", 180, 288, 5, 8, 40 },
    { "ball_2.png", 180, 288, 5, 8, 40 },
    { "ball_3.png", 180, 288, 5, 8, 40 },
    { "ball_4.png", 180, 288, 5, 8, 40 },
    { "ball_5.png", 180, 288, 5, 8, 40 },
    { "ball_1_animation.png", 216, 144, 3, 2, 6 },
    { "ball_2_animation.png", 216, 144, 3, 2, 6 },
    { "ball_3_animation.png", 216, 144, 3, 2, 6 },
    { "ball_4_animation.png", 216, 144, 3, 2, 6 },
    { "ball_5_animation.png", 216, 144, 3, 2, 6 },
    { "battery.png", 160, 200, 2, 2, 4 },
    { "battery_plate.png", 100, 100, 1, 1, 1 },
    { "tail.png", 24, 80, 1, 1, 1 },
    { "shootable_magic.png", 108, 72, 3, 2, 6 },
    { "shootable_lighting.png", 108, 72, 3, 2, 6 },
    { "shootable_fog.png", 108, 72, 3, 2, 5 },
    { "shootable_colorful.png", 36, 36, 1, 1, 1 },
    { "shootable_bomb.png", 72, 72, 2, 2, 4 },
    { "shootable_arrow.png", 180, 36, 5, 1, 5 },
    { "lighting_animation.png", 240, 400, 6, 1, 6 },
    { "fog_animation.png", 288, 120, 3, 1, 3 },
    { "back_prop.png", 50, 50, 1, 1, 1 },
    { "pause_prop.png", 50, 50, 1, 1, 1 },
    { "magic_prop.png", 50, 50, 1, 1, 1 },
    { "lightning_prop.png", 50, 50, 1, 1, 1 },
    { "fog_prop.png", 50, 50, 1, 1, 1 },
    { "fire_prop.png", 50, 50, 1, 1, 1 },
    { "arrow_prop.png", 50, 50, 1, 1, 1 },
    { "boom_prop.png", 50, 50, 1, 1, 1 },
    { "colorful_prop.png", 50, 50, 1, 1, 1 },
    { "back_prop_effect.png", 50, 50, 1, 1, 1 },
    { "pause_prop_effect.png", 50, 50, 1, 1, 1 },
    { "magic_prop_effect.png", 50, 50, 1, 1, 1 },
    { "lighting_prop_effect.png", 50, 50, 1, 1, 1 },
    { "fog_pro_effect.png", 50, 50, 1, 1, 1 },
    { "colorful_prop_effect.png", 50, 50, 1, 1, 1 },
    { "boom_prop_effect.png", 50, 50, 1, 1, 1 },
    { "arrow_prop_effect.png", 50, 50, 1, 1, 1 },
    { "fire_prop_effect.png", 50, 50, 1, 1, 1 },
    { "symbol_magic.png", 36, 36, 1, 1, 1 },
    { "symbol_lighting.png", 36, 36, 1, 1, 1 },
    { "symbol_fog.png", 36, 36, 1, 1, 1 },
    { "symbol_color.png", 36, 36, 1, 1, 1 },
    { "symbol_boom.png", 36, 36, 1, 1, 1 },
    { "symbol_arrow.png", 36, 36, 1, 1, 1 },
    { "pro_rise_animation.png", 144, 128, 3, 2, 6 },
    { "boom_ball_animation.png", 600, 400, 3, 2, 6 },
    { "meteor_move.png", 40, 112, 1, 1, 1 },
    { "meteor_animation.png", 128, 128, 2, 2, 4 },
    { "pause_animation.png", 40, 40, 1, 1, 1 },
    { "magic_animation.png", 108, 72, 3, 2, 6 },
    { "begin_star.png", 28, 28, 1, 1, 1 },
    { "eddy.png", 64, 64, 1, 1, 1 },
    { "red_jewels.png", 40, 40, 1, 1, 1 },
    { "yellow_jewels.png", 40, 40, 1, 1, 1 },
    { "blue_jewels.png", 40, 40, 1, 1, 1 },
    { "green_jewels.png", 40, 40, 1, 1, 1 },
    { "purple_jewels.png", 40, 40, 1, 1, 1 },
    { "mix_jewels.png", 40, 40, 1, 1, 1 },
    { "jewels_bottom_effect.png", 96, 96, 2, 2, 4 },
    { "coin_tag.png", 40, 40, 1, 1, 1 },
    { "suc_effect.png", 240, 48, 5, 1, 5 },
    { "score_back.png", 90, 32, 1, 1, 1 },
    { "score_icon.png", 40, 40, 1, 1, 1 },
    { "info_level_cap.png", 46, 50, 1, 1, 1 },
    { "time_icon.png", 46, 50, 1, 1, 1 },
    { "info_level.png", 160, 36, 1, 1, 1 },
    { "game_progress.png", 12, 25, 1, 1, 1 },
    { "pause.png", 50, 50, 1, 1, 1 },
    { "prop_cap.png", 480, 72, 1, 1, 1 },
    { "cd.png", 50, 50, 1, 1, 1 },
    { "propbar_bg.png", 480, 72, 1, 1, 1 },
    { "aim_dot.png", 12, 12, 1, 1, 1 },
    { "hit_spark.png", 16, 16, 1, 1, 1 },
    { "hit_light.png", 96, 96, 1, 1, 1 },
    { "fog_mist.png", 96, 96, 1, 1, 1 },
    { "strike_bolt.png", 48, 256, 1, 1, 1 },
    { "hole_warning.png", 64, 64, 1, 1, 1 },
    { "editor_cover.png", 100, 64, 1, 1, 1 },
    { "editor_groove_rim.png", 46, 46, 1, 1, 1 },
    { "editor_groove.png", 38, 38, 1, 1, 1 },
    { "editor_handle.png", 24, 24, 1, 1, 1 },
    { "editor_button_small.png", 40, 40, 1, 1, 1 },
    { "editor_button.png", 64, 40, 1, 1, 1 },
    { "editor_button_wide.png", 104, 40, 1, 1, 1 },
};

constexpr int kDensity = 2;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

struct Image {
    std::vector<uint8_t> png;
    Surface pixels { nullptr, cairo_surface_destroy };

    int width() const { return cairo_image_surface_get_width(pixels.get()); }
    int height() const { return cairo_image_surface_get_height(pixels.get()); }
    // Premultiplied ARGB of the pixel at (x, y), pixels from the top-left.
    uint32_t at(int x, int y) const
    {
        const unsigned char* row
            = cairo_image_surface_get_data(pixels.get()) + y * cairo_image_surface_get_stride(pixels.get());
        uint32_t v;
        std::memcpy(&v, row + x * 4, 4);
        return v;
    }
    int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
};

struct Reader {
    const std::vector<uint8_t>* bytes;
    size_t offset = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length)
{
    auto* r = static_cast<Reader*>(closure);
    if (r->offset + length > r->bytes->size()) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(data, r->bytes->data() + r->offset, length);
    r->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

uint32_t bigEndian(const uint8_t* p)
{
    return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Reads, deciphers and decodes one image; failures are reported and leave it empty.
Image load(const std::string& name)
{
    Image image;
    const char* root = std::getenv("GLIMMORA_RESOURCES");
    std::string path = std::string(root ? root : "Resources") + "/images/" + name;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> sealed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (sealed.empty()) {
        ADD_FAILURE() << "missing or empty: " << path;
        return image;
    }
    std::string error;
    if (!plat::decipherBytes(sealed.data(), sealed.size(), plat::cipherKey(), image.png, &error)) {
        ADD_FAILURE() << path << " does not decipher: " << error;
        return image;
    }
    Reader reader { &image.png };
    image.pixels.reset(cairo_image_surface_create_from_png_stream(readBytes, &reader));
    if (cairo_surface_status(image.pixels.get()) != CAIRO_STATUS_SUCCESS) {
        ADD_FAILURE() << path << " is not a readable PNG";
        image.pixels.reset();
    }
    return image;
}

TEST(PlayArt, EveryImageHasItsSizeAndGrid)
{
    for (const Expected& e : kImages) {
        SCOPED_TRACE(e.name);
        Image image = load(e.name);
        if (!image.pixels) {
            continue;
        }
        const uint8_t signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
        ASSERT_GE(image.png.size(), 24u);
        EXPECT_EQ(0, std::memcmp(image.png.data(), signature, 8));
        // The header's own width and height, as the game's loader reads them.
        EXPECT_EQ(bigEndian(&image.png[16]), static_cast<uint32_t>(e.width * kDensity));
        EXPECT_EQ(bigEndian(&image.png[20]), static_cast<uint32_t>(e.height * kDensity));
        EXPECT_EQ(0, image.width() % e.columns);
        EXPECT_EQ(0, image.height() % e.rows);
        if (e.columns * e.rows == 1) {
            continue;
        }
        // Each cell keeps a clear one-pixel border; used cells show something, spare
        // cells nothing.
        int cw = image.width() / e.columns, ch = image.height() / e.rows;
        for (int cell = 0; cell < e.columns * e.rows; ++cell) {
            int x0 = (cell % e.columns) * cw, y0 = (cell / e.columns) * ch;
            int borderAlpha = 0, inkedPixels = 0;
            for (int y = y0; y < y0 + ch; ++y) {
                for (int x = x0; x < x0 + cw; ++x) {
                    bool border = x == x0 || y == y0 || x == x0 + cw - 1 || y == y0 + ch - 1;
                    int a = image.alpha(x, y);
                    borderAlpha = border ? std::max(borderAlpha, a) : borderAlpha;
                    inkedPixels += (!border && a > 32) ? 1 : 0;
                }
            }
            EXPECT_EQ(borderAlpha, 0) << "cell " << cell << " bleeds into its neighbours";
            if (cell < e.frames) {
                EXPECT_GT(inkedPixels, 0) << "frame " << cell << " is blank";
            } else {
                EXPECT_EQ(inkedPixels, 0) << "spare cell " << cell << " is not empty";
            }
        }
    }
}

TEST(PlayArt, TintedImagesAreGrey)
{
    // The game multiplies these by a ball colour, so any hue of their own would show.
    for (const char* name : { "tail.png", "shootable_fog.png", "fog_animation.png" }) {
        SCOPED_TRACE(name);
        Image image = load(name);
        ASSERT_TRUE(image.pixels);
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                uint32_t v = image.at(x, y);
                int r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
                coloured += (std::abs(r - g) > 2 || std::abs(g - b) > 2) ? 1 : 0;
            }
        }
        EXPECT_EQ(coloured, 0);
    }
}

// Points (in design points, y down from the image top) where what lies behind must show.
TEST(PlayArt, WindowsLetWhatIsBehindShowThrough)
{
    struct Window {
        const char* name;
        double x, y, radius;
    };
    std::vector<Window> windows = {
        // The next ball shows through the battery 40 points above its bottom edge, in
        // every frame of the shot.
        { "battery.png", 40, 60, 10 },
        { "battery.png", 120, 60, 10 },
        { "battery.png", 40, 160, 10 },
        { "battery.png", 120, 160, 10 },
    };
    // The prop buttons under the cap, 34 points above its bottom edge: their symbols in
    // the middle (the stock badges cover the buttons' lower right).
    for (int k = 0; k < 6; ++k) {
        windows.push_back({ "prop_cap.png", 52.5 + 75 * k, 72 - 34, 12 });
    }
    for (const Window& w : windows) {
        SCOPED_TRACE(std::string(w.name) + " at x " + std::to_string(w.x));
        Image image = load(w.name);
        ASSERT_TRUE(image.pixels);
        int opaque = 0;
        for (int y = static_cast<int>((w.y - w.radius) * kDensity); y < (w.y + w.radius) * kDensity; ++y) {
            for (int x = static_cast<int>((w.x - w.radius) * kDensity); x < (w.x + w.radius) * kDensity;
                 ++x) {
                double dx = x / double(kDensity) - w.x, dy = y / double(kDensity) - w.y;
                if (dx * dx + dy * dy < w.radius * w.radius && image.alpha(x, y) > 0) {
                    ++opaque;
                }
            }
        }
        EXPECT_EQ(opaque, 0);
    }
}

// Brightness of a vertical strip of one ball frame, rows from the top. The strip runs
// right of the colour mark and clear of the highlight, which both stay put while the
// surface rolls.
std::vector<double> middleStrip(const Image& sheet, int frame, int shift)
{
    constexpr int kCell = 36 * kDensity;
    int x0 = (frame % 5) * kCell, y0 = (frame / 5) * kCell;
    std::vector<double> rows;
    // Inside the ball's outline, however far the search below shifts it.
    for (int y = 11 * kDensity; y < 25 * kDensity; ++y) {
        double sum = 0;
        for (int x = kCell / 2 + 19 * kDensity / 2; x < kCell / 2 + 25 * kDensity / 2; ++x) {
            uint32_t v = sheet.at(x0 + x, y0 + y - shift);
            sum += ((v >> 16) & 0xff) + ((v >> 8) & 0xff) + (v & 0xff);
        }
        rows.push_back(sum);
    }
    return rows;
}

double difference(const std::vector<double>& a, const std::vector<double>& b)
{
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        d += std::abs(a[i] - b[i]);
    }
    return d;
}

TEST(PlayArt, BallsRollForwardWithoutASeam)
{
    for (const char* name : { "ball_1.png", "ball_2.png", "ball_3.png", "ball_4.png", "ball_5.png" }) {
        SCOPED_TRACE(name);
        Image sheet = load(name);
        ASSERT_TRUE(sheet.pixels);
        // The surface moves towards the image bottom: frame 1 looks like frame 0 moved down.
        std::vector<double> next = middleStrip(sheet, 1, 0);
        int bestShift = 0;
        double best = 1e300;
        for (int shift = -8; shift <= 8; ++shift) {
            double d = difference(middleStrip(sheet, 0, shift), next);
            if (d < best) {
                best = d;
                bestShift = shift;
            }
        }
        EXPECT_GT(bestShift, 0);
        // The wrap from frame 29 to frame 0 is one ordinary step, not a jump.
        double step = difference(middleStrip(sheet, 0, 0), middleStrip(sheet, 1, 0));
        double wrap = difference(middleStrip(sheet, 29, 0), middleStrip(sheet, 0, 0));
        EXPECT_LT(wrap, step * 1.5);
    }
}

TEST(PlayArt, ProgressBarRepeatsItsStretchColumn)
{
    // The bar is a nine-slice stretched at column 6: the columns around it must match,
    // or a long bar shows bands.
    Image bar = load("game_progress.png");
    ASSERT_TRUE(bar.pixels);
    for (int x = 5 * kDensity; x < 7 * kDensity; ++x) {
        for (int y = 0; y < bar.height(); ++y) {
            ASSERT_EQ(bar.at(x, y), bar.at(6 * kDensity, y)) << "column " << x << " row " << y;
        }
    }
}

TEST(PlayArt, PicturesFaceTheWayTheGameTurnsThem)
{
    {
        // The meteor is placed by its head, 5/28 of its height above the bottom edge.
        Image meteor = load("meteor_move.png");
        ASSERT_TRUE(meteor.pixels);
        int brightestRow = 0;
        double brightest = -1;
        for (int y = 0; y < meteor.height(); ++y) {
            double row = 0;
            for (int x = 0; x < meteor.width(); ++x) {
                uint32_t v = meteor.at(x, y);
                row += ((v >> 16) & 0xff) + ((v >> 8) & 0xff) + (v & 0xff);
            }
            if (row > brightest) {
                brightest = row;
                brightestRow = y;
            }
        }
        EXPECT_NEAR(brightestRow / double(kDensity), 112 - 112 * 5.0 / 28.0, 6.0);
    }
    // Share of the ink in the lower half of a region, in design points from the top.
    struct Facing {
        const char* name;
        int x, y, width, height; // region (one frame)
        bool heavierBelow;
        const char* why;
    };
    const Facing cases[] = {
        { "tail.png", 0, 0, 24, 80, true, "the tail starts at the ball, its bottom edge, and fades upwards" },
        { "lighting_animation.png", 0, 0, 40, 400, true,
            "the first bolt frame grows up from the barrel at the bottom" },
        { "fog_animation.png", 0, 0, 96, 120, false, "the first spray frame starts near the top" },
        { "shootable_bomb.png", 0, 0, 36, 36, false, "the fuse spark leads at the top" },
    };
    for (const Facing& f : cases) {
        SCOPED_TRACE(std::string(f.name) + ": " + f.why);
        Image image = load(f.name);
        ASSERT_TRUE(image.pixels);
        double upper = 0, lower = 0;
        for (int y = f.y * kDensity; y < (f.y + f.height) * kDensity; ++y) {
            for (int x = f.x * kDensity; x < (f.x + f.width) * kDensity; ++x) {
                bool below = y >= (f.y + f.height / 2.0) * kDensity;
                // Brightness times coverage: light is what the eye follows.
                uint32_t v = image.at(x, y);
                double ink = ((v >> 16) & 0xff) + ((v >> 8) & 0xff) + (v & 0xff);
                (below ? lower : upper) += ink;
            }
        }
        if (f.heavierBelow) {
            EXPECT_GT(lower, upper);
        } else {
            EXPECT_GT(upper, lower);
        }
    }
}

} // namespace
