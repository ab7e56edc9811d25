// The art kit's image files, blur and canvases: what every art tool relies on when it
// writes the game's pictures and reads its own back.
#include "platform/core/ImageCipher.h"
#include "tools/art/kit/Blur.h"
#include "tools/art/kit/Canvas.h"
#include "tools/art/kit/ImageFile.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

constexpr std::string_view kKey = "artkit-test-key";

Surface imageSurface(int w, int h)
{
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), cairo_surface_destroy);
}

uint32_t& pixel(cairo_surface_t* s, int x, int y)
{
    auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<uint32_t*>(row)[x];
}

std::vector<uint8_t> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A private folder per test, gone afterwards.
class ArtKitFiles : public testing::Test {
protected:
    void SetUp() override
    {
        std::string dir = (fs::temp_directory_path() / "artkit-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        mDir = dir;
    }
    void TearDown() override { fs::remove_all(mDir); }

    std::vector<fs::path> filesIn(const fs::path& dir) const
    {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            out.push_back(e.path().filename());
        }
        return out;
    }

    fs::path mDir;
};

// Opaque colours, a clear pixel and a half-covered one, so the round trip has to keep
// the alpha and the colour under it.
Surface samplePicture()
{
    Surface s = imageSurface(3, 2);
    const uint32_t colours[6] = { 0xff102030, 0xfffefdfc, 0x00000000, 0x80402010, 0xff000000, 0xffffffff };
    for (int i = 0; i < 6; ++i) {
        pixel(s.get(), i % 3, i / 3) = colours[i];
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

TEST_F(ArtKitFiles, ASealedPictureReadsBackPixelForPixel)
{
    Surface picture = samplePicture();
    std::vector<uint8_t> sealed = artkit::sealedPng(picture.get(), kKey);
    ASSERT_FALSE(sealed.empty());
    // Nothing of the PNG shows in the file: it is enciphered from the first byte.
    EXPECT_TRUE(plat::isEnciphered(sealed.data(), sealed.size()));
    fs::path file = mDir / "images" / "sample.png";
    ASSERT_TRUE(artkit::writeWholeFile(file, sealed));

    Surface back(artkit::loadSealedPng(file, kKey), cairo_surface_destroy);
    ASSERT_TRUE(back);
    ASSERT_EQ(cairo_image_surface_get_width(back.get()), 3);
    ASSERT_EQ(cairo_image_surface_get_height(back.get()), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(pixel(back.get(), x, y), pixel(picture.get(), x, y)) << "at " << x << "," << y;
        }
    }
}

TEST_F(ArtKitFiles, ADamagedOrForeignFileIsRefused)
{
    Surface picture = samplePicture();
    const std::vector<uint8_t> sealed = artkit::sealedPng(picture.get(), kKey);
    ASSERT_GT(sealed.size(), plat::kCipherHeaderSize + 8);
    std::vector<uint8_t> plain;
    cairo_surface_write_to_png_stream(
        picture.get(),
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<uint8_t>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &plain);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string_view key;
    };
    std::vector<uint8_t> flipped = sealed;
    flipped[plat::kCipherHeaderSize + 5] ^= 0x01;
    std::vector<uint8_t> cut(sealed.begin(), sealed.end() - 7);
    const Case cases[] = {
        { "one bit of the picture flipped", flipped, kKey },
        { "the end cut off", cut, kKey },
        { "sealed with another key", sealed, "another key" },
        { "a plain PNG", plain, kKey },
        { "an empty file", {}, kKey },
    };
    for (const Case& c : cases) {
        fs::path file = mDir / "picture.png";
        writeFile(file, c.bytes);
        cairo_surface_t* s = artkit::loadSealedPng(file, c.key);
        EXPECT_EQ(s, nullptr) << c.what;
        if (s) {
            cairo_surface_destroy(s);
        }
    }
    EXPECT_EQ(artkit::loadSealedPng(mDir / "missing.png", kKey), nullptr);
}

TEST_F(ArtKitFiles, AWholeFileReplacesTheOldOneAndLeavesNothingBesideIt)
{
    fs::path file = mDir / "new" / "folder" / "atlas.png";
    ASSERT_TRUE(artkit::writeWholeFile(file, std::vector<uint8_t>(4096, 0xaa)));
    // A shorter picture over a longer one: no tail of the old file may survive.
    const std::vector<uint8_t> shorter = { 1, 2, 3 };
    ASSERT_TRUE(artkit::writeWholeFile(file, shorter));
    EXPECT_EQ(readFile(file), shorter);
    EXPECT_EQ(filesIn(file.parent_path()), std::vector<fs::path> { "atlas.png" });
}

TEST_F(ArtKitFiles, AFileThatCannotBeWrittenIsReported)
{
    // A plain file where the folder should be.
    writeFile(mDir / "blocked", { 7 });
    EXPECT_FALSE(artkit::writeWholeFile(mDir / "blocked" / "atlas.png", { 1, 2, 3 }));
    EXPECT_EQ(readFile(mDir / "blocked"), std::vector<uint8_t> { 7 });
}

// One pixel with a different value in each channel, blurred along a line of seven with a
// radius of one: every channel spreads on its own, and the two roundings part on the
// fractions the three passes leave.
TEST(ArtKitBlur, EachRoundingSpreadsAPointAsExpectedAlongRowsAndColumns)
{
    struct Case {
        const char* what;
        int radius;
        artkit::BlurRounding rounding;
        uint32_t expected[7];
    };
    const Case cases[] = {
        { "rounded down", 1, artkit::BlurRounding::Down,
            { 0x07050301, 0x15100a05, 0x2a20150a, 0x3125180c, 0x2a20150a, 0x15100a05, 0x07050301 } },
        { "rounded to nearest", 1, artkit::BlurRounding::Nearest,
            { 0x07050402, 0x15100b05, 0x2b20150b, 0x3225190d, 0x2b20150b, 0x15100b05, 0x07050402 } },
        { "no radius", 0, artkit::BlurRounding::Nearest, { 0, 0, 0, 0xc0906030, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        for (bool row : { true, false }) {
            Surface s = row ? imageSurface(7, 1) : imageSurface(1, 7);
            cairo_surface_flush(s.get());
            for (int i = 0; i < 7; ++i) {
                pixel(s.get(), row ? i : 0, row ? 0 : i) = i == 3 ? 0xc0906030 : 0;
            }
            cairo_surface_mark_dirty(s.get());
            artkit::blurSurface(s.get(), c.radius, c.rounding);
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(pixel(s.get(), row ? i : 0, row ? 0 : i), c.expected[i])
                    << c.what << (row ? " along a row" : " down a column") << ", pixel " << i;
            }
        }
    }
}

// Pictures are made at twice their size in points and drawn in points.
TEST(ArtKitCanvas, APictureIsTwiceItsSizeInPointsAndDrawnInPoints)
{
    struct Case {
        double widthPt, heightPt;
        int width, height;
    };
    const Case cases[] = { { 40, 25, 80, 50 }, { 10.25, 1.5, 21, 3 } };
    for (const Case& c : cases) {
        Surface s(artkit::drawPicture(c.widthPt, c.heightPt,
                      [](cairo_t* cr) {
                          cairo_rectangle(cr, 0, 0, 1, 1);
                          cairo_set_source_rgb(cr, 1, 1, 1);
                          cairo_fill(cr);
                      }),
            cairo_surface_destroy);
        EXPECT_EQ(cairo_image_surface_get_width(s.get()), c.width) << c.widthPt;
        EXPECT_EQ(cairo_image_surface_get_height(s.get()), c.height) << c.heightPt;
        // One point square covers two by two pixels and no more.
        EXPECT_EQ(pixel(s.get(), 1, 1), 0xffffffffu);
        EXPECT_EQ(pixel(s.get(), 2, 0), 0u);
        EXPECT_EQ(pixel(s.get(), 0, 2), 0u);
    }
}

} // namespace
