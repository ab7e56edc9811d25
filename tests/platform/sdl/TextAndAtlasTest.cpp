// Text labels through SDL_ttf and atlas labels cut from a character map.
#include "SdlSceneFixture.h"

#include "platform/backend/sdl/SdlTextRasterizer.h"
#include "platform/core/LabelAtlas.h"
#include "platform/core/LabelTTF.h"

namespace {

using plat::sdl::SdlTextRasterizer;

// Each test gets a 240 × 240 stage and one rasterizer, which the labels and the tests share. The
// static helpers read the rasterizer's RGBA output directly, so wrapping and alignment are
// measured on the image itself, while the label tests go through the scene and the canvas.
class TextAndAtlasTest : public SdlSceneFixture {
protected:
    void SetUp() override
    {
        openStage(240, 240);
        mText = std::make_shared<SdlTextRasterizer>();
        // A failed assertion here also keeps the test body from running, and the face test below
        // relies on that when it indexes the first face.
        ASSERT_EQ(mText->faces().size(), 2u) << "DejaVu Sans and WenQuanYi Micro Hei";
        plat::LabelTTF::setTextRasterizer(mText);
    }
    // Rasterizes at scale 2, so a box given in points comes back with twice as many pixels each
    // way. Without a box the image takes its size from the text.
    static plat::DecodedImage rasterize(SdlTextRasterizer& text, const std::string& utf8, float size,
        plat::Size box = plat::SizeZero, plat::TextAlignment align = plat::TextAlignment::Center)
    {
        plat::DecodedImage image;
        plat::TextStyle style { "AppleGothic", size, box, align, plat::VerticalTextAlignment::Top };
        EXPECT_TRUE(text.rasterize(utf8, style, 2, image)) << utf8;
        return image;
    }
    static int alphaAt(const plat::DecodedImage& image, int x, int y)
    {
        // Rows are packed without padding, four bytes to a pixel with alpha last. In an image 10
        // wide, pixel (3, 2) has its alpha at (2 · 10 + 3) · 4 + 3 = 95.
        return image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width)
                              + static_cast<std::size_t>(x))
                * 4
            + 3];
    }
    // One pixel above half opacity is enough to light a row, and the inner loop stops there. Faint
    // smoothed edges do not count, so the gaps between lines stay dark.
    static std::vector<bool> litRows(const plat::DecodedImage& image)
    {
        std::vector<bool> rows(static_cast<std::size_t>(image.height));
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width && !rows[static_cast<std::size_t>(y)]; ++x) {
                rows[static_cast<std::size_t>(y)] = alphaAt(image, x, y) > 128;
            }
        }
        return rows;
    }
    // Goes column by column, not row by row, so the first hit is the leftmost one in the whole
    // image. An image with nothing lit gives -1.
    static int firstLitColumn(const plat::DecodedImage& image)
    {
        for (int x = 0; x < image.width; ++x) {
            for (int y = 0; y < image.height; ++y) {
                if (alphaAt(image, x, y) > 128) {
                    return x;
                }
            }
        }
        return -1;
    }
    std::shared_ptr<SdlTextRasterizer> mText;
};

TEST_F(TextAndAtlasTest, ALabelDrawsItsTextAtTwiceTheDensity)
{
    plat::LabelTTF* label = plat::LabelTTF::create("Loading...", "AppleGothic", 30);
    ASSERT_NE(label, nullptr);
    plat::Texture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(label->getContentSize().width, texture->getPixelsWide() / 2.0f);
    EXPECT_GT(label->getContentSize().width, 100);
    EXPECT_NEAR(label->getContentSize().height, 35, 6);
    label->setPosition(120, 120);
    label->setColor({ 255, 0, 0 });
    mScene->addChild(label);
    drawFrame();
    review("label loading");
    int red = 0;
    for (int y = 100; y < 140; ++y) {
        for (int x = 0; x < 240; ++x) {
            Rgba c = pixel(x, y);
            // Only pixels almost fully covered by a glyph count as red. The green check below runs
            // on every pixel of the band, smoothed edges included, because tinting white with pure
            // red leaves no green at any coverage.
            red += (c.r > 200 && c.g < 40) ? 1 : 0;
            EXPECT_LE(c.g, 10) << "glyphs are white, tinted red: nothing green";
        }
    }
    EXPECT_GT(red, 200);
    // A changed string makes a new texture of a new size.
    float before = label->getContentSize().width;
    label->setString("Loading");
    // No frame is drawn in between, so setString has to update the size at once.
    EXPECT_LT(label->getContentSize().width, before);
}

TEST_F(TextAndAtlasTest, ChineseGlyphsComeFromTheSecondFaceInTheSameLine)
{
    // With DejaVu alone every Chinese character is the same empty box.
    SdlTextRasterizer latinOnly({ mText->faces()[0] });
    // The control matters: only because both characters look identical with one face does the
    // difference further down show that the second face supplies them.
    plat::DecodedImage a = rasterize(latinOnly, "提", 16);
    plat::DecodedImage b = rasterize(latinOnly, "升", 16);
    EXPECT_EQ(a.rgba, b.rgba) << "the control: missing glyphs all look alike";
    plat::DecodedImage c = rasterize(*mText, "提", 16);
    plat::DecodedImage d = rasterize(*mText, "升", 16);
    EXPECT_NE(c.rgba, d.rgba) << "real glyphs differ";

    // Mixed text is one line: as tall as either part alone, as wide as both.
    plat::DecodedImage mixed = rasterize(*mText, "提升 16.67%", 16);
    // The leading space stays with this part, so the two parts together hold exactly the
    // characters of the mixed text.
    plat::DecodedImage latin = rasterize(*mText, " 16.67%", 16);
    plat::DecodedImage han = rasterize(*mText, "提升", 16);
    EXPECT_EQ(mixed.height, latin.height);
    EXPECT_NEAR(mixed.width, latin.width + han.width, 4);
    plat::LabelTTF* label = plat::LabelTTF::create("回退道具 Max Level", "AppleGothic", 16);
    label->setPosition(120, 60);
    mScene->addChild(label);
    drawFrame();
    review("label mixed");
}

TEST_F(TextAndAtlasTest, ABoxWrapsWordsAndAlignsLines)
{
    const std::string text = "Get 1000 coins and spend them on props";
    plat::DecodedImage wrapped = rasterize(*mText, text, 20, { 190, 67 });
    EXPECT_EQ(wrapped.width, 380);
    EXPECT_EQ(wrapped.height, 134);
    std::vector<bool> rows = litRows(wrapped);
    int bands = 0;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // A band starts at a lit row that is the first row or follows a dark one. Rows dark, lit,
        // lit, dark, lit make two bands.
        bands += rows[y] && (y == 0 || !rows[y - 1]) ? 1 : 0;
    }
    EXPECT_EQ(bands, 3) << "the text runs over three lines";
    EXPECT_FALSE(rows.back()) << "and the last one is not cut by the box";

    plat::DecodedImage left = rasterize(*mText, "Max Level", 16, { 200, 30 }, plat::TextAlignment::Left);
    plat::DecodedImage right = rasterize(*mText, "Max Level", 16, { 200, 30 }, plat::TextAlignment::Right);
    plat::DecodedImage centre = rasterize(*mText, "Max Level", 16, { 200, 30 }, plat::TextAlignment::Center);
    // The box is 400 pixels wide, so this allows a margin of under 3 points. The other two are
    // only compared by order, which does not depend on the exact width of the text.
    EXPECT_LT(firstLitColumn(left), 6);
    EXPECT_GT(firstLitColumn(right), firstLitColumn(centre));
    EXPECT_GT(firstLitColumn(centre), firstLitColumn(left));

    plat::LabelTTF* label
        = plat::LabelTTF::create(text, "AppleGothic", 20, { 190, 67 }, plat::TextAlignment::Center);
    EXPECT_EQ(label->getContentSize(), plat::Size(190, 67));
    label->setPosition(120, 120);
    mScene->addChild(label);
    drawFrame();
    review("label wrapped");
}

TEST_F(TextAndAtlasTest, AtlasDigitsComeFromTheirCellsAndSizeFollowsTheText)
{
    // Ten cells of 10 × 12 points; cell i is grey 40 + 20·i.
    std::string map = writeImage("digits.png", 200, 24, [](int x, int) {
        // Integer division gives the cell: the map has two pixels per point, so a cell is 20
        // pixels wide and x = 65 falls in cell 3, grey 100.
        int grey = 40 + 20 * (x / 20);
        return Rgba { grey, grey, grey, 255 };
    });
    plat::LabelAtlas* label = plat::LabelAtlas::create("3107", map, 10, 12, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), plat::Size(40, 12));
    label->setPosition(20, 20);
    mScene->addChild(label);
    drawFrame();
    int digits[] = { 3, 1, 0, 7 };
    for (int i = 0; i < 4; ++i) {
        // Character i covers x from 20 + 10·i to 30 + 10·i, so this samples the middle of its
        // cell, and y 26 is the middle of the 12-point height.
        Rgba c = at(25.0f + 10 * static_cast<float>(i), 26);
        EXPECT_TRUE(near(c, { 40 + 20 * digits[i], 40 + 20 * digits[i], 40 + 20 * digits[i] }, 4))
            << "digit " << digits[i] << ": " << c;
    }
    label->setString("42");
    EXPECT_EQ(label->getContentSize(), plat::Size(20, 12));
    drawFrame();
    // The text "42" now ends at x 40, so x 45 must show the bare canvas again.
    EXPECT_TRUE(near(at(45, 26), { 0, 0, 0 })) << "the old third digit is gone";
}

} // namespace
