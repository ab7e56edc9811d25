// What the SDL renderer puts on screen for small scenes, read back pixel by pixel.
#include "SdlSceneFixture.h"

#include "platform/core/Layer.h"
#include "platform/core/ProgressTimer.h"
#include "platform/core/Scale9Sprite.h"
#include "platform/core/Sprite.h"

namespace {

using plat::Point;

const Rgba kBlack { 0, 0, 0 };
const Rgba kWhite { 255, 255, 255 };
const Rgba kRed { 255, 0, 0 };
const Rgba kBlue { 0, 0, 255 };
const Rgba kGreen { 0, 255, 0 };

class RendererPixelTest : public SdlSceneFixture {
protected:
    void SetUp() override { openStage(); }

    // 20 × 10 points (40 × 20 pixels at 2×): the left half red, the right half blue.
    plat::Sprite* halves()
    {
        std::string file = writeImage("halves.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
        plat::Texture2D* texture = load(file);
        EXPECT_NE(texture, nullptr);
        return plat::Sprite::createWithTexture(texture);
    }
    plat::Sprite* white(float w, float h)
    {
        plat::Texture2D* texture
            = load(solidImage("white.png", static_cast<int>(w * 2), static_cast<int>(h * 2), kWhite));
        return plat::Sprite::createWithTexture(texture);
    }
    int litPixels(int x0, int y0, int x1, int y1) const
    {
        int lit = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                lit += pixel(x, y).r > 127 ? 1 : 0;
            }
        }
        return lit;
    }
};

TEST_F(RendererPixelTest, RotationTurnsClockwiseAboutTheAnchor)
{
    struct Case {
        const char* name;
        float rotation;
        Point anchor;
        Point position;
        std::vector<std::pair<Point, Rgba>> samples; // design points
    } cases[] = {
        { "upright, corner anchor", 0, { 0, 0 }, { 50, 50 },
            { { { 55, 55 }, kRed }, { { 65, 55 }, kBlue }, { { 45, 55 }, kBlack } } },
        { "centre anchor", 0, { 0.5f, 0.5f }, { 20, 80 },
            { { { 12, 80 }, kRed }, { { 28, 80 }, kBlue }, { { 20, 87 }, kBlack } } },
        // A quarter turn clockwise points the sprite's x axis down the screen.
        { "90 clockwise", 90, { 0, 0 }, { 50, 50 },
            { { { 55, 45 }, kRed }, { { 55, 35 }, kBlue }, { { 55, 55 }, kBlack } } },
        { "-90 is anticlockwise", -90, { 0, 0 }, { 50, 50 },
            { { { 45, 55 }, kRed }, { { 45, 65 }, kBlue }, { { 55, 55 }, kBlack } } },
        { "180 about the centre", 180, { 0.5f, 0.5f }, { 50, 50 },
            { { { 43, 50 }, kBlue }, { { 57, 50 }, kRed } } },
    };
    for (const Case& c : cases) {
        plat::Sprite* sprite = halves();
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(c.position);
        sprite->setRotation(c.rotation);
        mScene->addChild(sprite);
        drawFrame();
        review(std::string("rotation ") + c.name);
        for (const auto& [point, colour] : c.samples) {
            EXPECT_TRUE(near(at(point.x, point.y), colour, 8))
                << c.name << " at (" << point.x << "," << point.y << "): " << at(point.x, point.y);
        }
        sprite->removeFromParent();
    }
}

TEST_F(RendererPixelTest, TintMultipliesAndOpacityBlendsOverWhatIsBelow)
{
    plat::LayerColor* below = plat::LayerColor::create({ 0, 0, 255, 255 }, 100, 50);
    mScene->addChild(below);
    struct Case {
        plat::Color3B tint;
        uint8_t opacity;
        Rgba overBlack; // upper half of the stage
        Rgba overBlue; // lower half
    } cases[] = {
        { { 255, 255, 255 }, 255, kWhite, kWhite },
        { { 255, 0, 0 }, 255, kRed, kRed },
        { { 255, 128, 0 }, 255, { 255, 128, 0 }, { 255, 128, 0 } },
        { { 255, 255, 255 }, 128, { 128, 128, 128 }, { 128, 128, 255 } },
        { { 0, 255, 0 }, 64, { 0, 64, 0 }, { 0, 64, 191 } },
        { { 255, 255, 255 }, 0, kBlack, kBlue },
    };
    for (const Case& c : cases) {
        plat::Sprite* sprite = white(40, 80);
        sprite->setPosition(50, 50);
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        mScene->addChild(sprite);
        drawFrame();
        EXPECT_TRUE(near(at(50, 75), c.overBlack, 3)) << int(c.opacity) << " over black: " << at(50, 75);
        EXPECT_TRUE(near(at(50, 25), c.overBlue, 3)) << int(c.opacity) << " over blue: " << at(50, 25);
        sprite->removeFromParent();
    }
}

TEST_F(RendererPixelTest, HigherZDrawsLaterAndEqualZKeepsInsertionOrder)
{
    auto square = [&](plat::Color4B colour, float x, int z) {
        plat::LayerColor* layer = plat::LayerColor::create(colour, 30, 30);
        layer->setPosition(x, 35);
        mScene->addChild(layer, z);
    };
    // Overlaps: red/green at x 40–50 (red z 2 above green z 1), green/blue at 60–70
    // (equal z: the later blue wins).
    square({ 255, 0, 0, 255 }, 20, 2);
    square({ 0, 255, 0, 255 }, 40, 1);
    square({ 0, 0, 255, 255 }, 60, 1);
    plat::LayerColor* behind = plat::LayerColor::create({ 255, 255, 255, 255 }, 100, 10);
    behind->setPosition(0, 45);
    mScene->addChild(behind, -1);
    drawFrame();
    EXPECT_TRUE(near(at(45, 40), kRed)) << at(45, 40);
    EXPECT_TRUE(near(at(65, 40), kBlue)) << at(65, 40);
    EXPECT_TRUE(near(at(55, 50), kGreen)) << "the z -1 strip stays under the squares";
    EXPECT_TRUE(near(at(5, 50), kWhite)) << "and shows where nothing covers it";
}

TEST_F(RendererPixelTest, RadialProgressCoversItsShareClockwiseFromTwelve)
{
    plat::Sprite* art = white(40, 40);
    plat::ProgressTimer* timer = plat::ProgressTimer::create(art);
    timer->setPosition(50, 50);
    mScene->addChild(timer);
    // Quadrants of the 80 × 80-pixel box in window pixels: top-right, bottom-right,
    // bottom-left, top-left (the clockwise order from twelve o'clock).
    auto quadrants = [&] {
        return std::vector<int> { litPixels(50, 30, 70, 50), litPixels(50, 50, 70, 70),
            litPixels(30, 50, 50, 70), litPixels(30, 30, 50, 50) };
    };
    struct Case {
        float percentage;
        bool reverse;
        std::vector<bool> lit;
    } cases[] = {
        { 0, false, { false, false, false, false } },
        { 25, false, { true, false, false, false } },
        { 50, false, { true, true, false, false } },
        { 75, false, { true, true, true, false } },
        { 100, false, { true, true, true, true } },
        { 25, true, { false, false, false, true } },
        { 50, true, { false, false, true, true } },
    };
    for (const Case& c : cases) {
        timer->setPercentage(c.percentage);
        timer->setReverseProgress(c.reverse);
        drawFrame();
        review("radial " + std::to_string(static_cast<int>(c.percentage)) + (c.reverse ? " reverse" : ""));
        std::vector<int> counts = quadrants();
        int total = 0;
        for (std::size_t q = 0; q < 4; ++q) {
            total += counts[q];
            // A quadrant is full (400 pixels) or empty, up to its anti-aliased edges.
            EXPECT_EQ(counts[q] > 200, c.lit[q])
                << c.percentage << "% reverse=" << c.reverse << " quadrant " << q;
        }
        EXPECT_NEAR(total, 1600 * c.percentage / 100, 40) << c.percentage << "%";
    }
    // Between quadrants: 12.5 % is the first half of the top-right quadrant only.
    timer->setReverseProgress(false);
    timer->setPercentage(12.5f);
    drawFrame();
    EXPECT_TRUE(near(at(55, 68), kWhite)) << "just right of twelve o'clock";
    EXPECT_TRUE(near(at(68, 55), kBlack)) << "just above three o'clock";
    EXPECT_TRUE(near(at(45, 68), kBlack)) << "just left of twelve o'clock";
}

TEST_F(RendererPixelTest, NineSliceKeepsCornersAndStretchesTheMiddle)
{
    // 30 × 30 points: a 10-point red frame around a green middle.
    std::string file = writeImage("frame.png", 60, 60, [](int x, int y) {
        bool edge = x < 20 || x >= 40 || y < 20 || y >= 40;
        return edge ? kRed : kGreen;
    });
    plat::Scale9Sprite* panel = plat::Scale9Sprite::create(file, plat::RectZero, { 10, 10, 10, 10 });
    ASSERT_NE(panel, nullptr);
    panel->setAnchorPoint({ 0, 0 });
    panel->setPosition(10, 30);
    panel->setPreferredSize({ 80, 40 });
    mScene->addChild(panel);
    drawFrame();
    review("nine slice");
    EXPECT_EQ(panel->getContentSize(), plat::Size(80, 40));
    // Frame stays 10 points thick on every side, the middle fills the rest.
    struct Sample {
        Point design;
        Rgba colour;
    } samples[] = {
        { { 15, 35 }, kRed },
        { { 85, 65 }, kRed },
        { { 50, 35 }, kRed },
        { { 50, 65 }, kRed },
        { { 15, 50 }, kRed },
        { { 85, 50 }, kRed },
        { { 22, 42 }, kGreen },
        { { 78, 58 }, kGreen },
        { { 50, 50 }, kGreen },
        { { 5, 50 }, kBlack },
        { { 95, 50 }, kBlack },
        { { 50, 25 }, kBlack },
        { { 50, 75 }, kBlack },
    };
    for (const Sample& s : samples) {
        EXPECT_TRUE(near(at(s.design.x, s.design.y), s.colour, 10))
            << "(" << s.design.x << "," << s.design.y << "): " << at(s.design.x, s.design.y);
    }
    // Smaller than its corners: the corners shrink to fit and no middle shows.
    panel->setPreferredSize({ 10, 10 });
    drawFrame();
    EXPECT_TRUE(near(at(15, 35), kRed, 10)) << at(15, 35);
    EXPECT_TRUE(near(at(21, 41), kBlack)) << "nothing past the shrunk panel";
}

TEST_F(RendererPixelTest, OpaqueBackgroundsReplaceAndAlphaImagesBlend)
{
    plat::LayerColor* below = plat::LayerColor::create({ 0, 0, 255, 255 }, 100, 100);
    mScene->addChild(below);
    // An image without alpha (a JPEG-like background) and a half-transparent one.
    std::string opaque = writeImage("opaque.png", 40, 40, [](int, int) { return Rgba { 200, 100, 0, 255 }; });
    std::string glass = writeImage("glass.png", 40, 40, [](int, int) { return Rgba { 255, 255, 255, 128 }; });
    plat::Sprite* a = plat::Sprite::create(opaque);
    plat::Sprite* b = plat::Sprite::create(glass);
    ASSERT_TRUE(a && b);
    a->setPosition(25, 50);
    b->setPosition(75, 50);
    mScene->addChild(a);
    mScene->addChild(b);
    drawFrame();
    EXPECT_TRUE(near(at(25, 50), { 200, 100, 0 })) << at(25, 50);
    EXPECT_TRUE(near(at(75, 50), { 128, 128, 255 })) << at(75, 50);
    EXPECT_FALSE(a->getTexture()->hasAlpha()) << "an alpha channel that is all 255 counts as none";
    EXPECT_TRUE(b->getTexture()->hasAlpha());
    // Faded, even an opaque image blends.
    a->setOpacity(128);
    drawFrame();
    EXPECT_TRUE(near(at(25, 50), { 100, 50, 127 })) << at(25, 50);
}

TEST_F(RendererPixelTest, AdditiveSpritesAddLightEvenInTheSameBatch)
{
    mScene->addChild(plat::LayerColor::create({ 100, 100, 100, 255 }, 100, 100));
    plat::Texture2D* glass = load(solidImage("half.png", 20, 20, { 255, 255, 255, 128 }));
    // Both turned, so that they go out as geometry of one texture; only the blend differs.
    for (int i = 0; i < 4; ++i) {
        plat::Sprite* s = plat::Sprite::createWithTexture(glass);
        s->setPosition(20.0f + 20 * static_cast<float>(i), 50);
        s->setRotation(45);
        s->setBlendAdditive(i % 2 == 1);
        mScene->addChild(s);
    }
    drawFrame();
    EXPECT_TRUE(near(at(20, 50), { 177, 177, 177 })) << "blended: " << at(20, 50);
    EXPECT_TRUE(near(at(40, 50), { 228, 228, 228 })) << "added: " << at(40, 50);
    EXPECT_TRUE(near(at(60, 50), { 177, 177, 177 })) << at(60, 50);
    EXPECT_TRUE(near(at(80, 50), { 228, 228, 228 })) << at(80, 50);
}

class ViewportPixelTest : public SdlSceneFixture { };

TEST_F(ViewportPixelTest, BarsStayBlackUnderTheUniformFitAndVanishWhenStretched)
{
    // A 100 × 100 canvas in a 200 × 100 window: bars of 50 pixels on each side.
    openStage(100, 100, 200, 100, plat::ResolutionPolicy::ShowAll);
    plat::LayerColor* fill = plat::LayerColor::create({ 255, 255, 255, 255 }, 300, 300);
    fill->setPosition(-100, -100); // bigger than the canvas: the bars must still be black
    mScene->addChild(fill);
    plat::LayerColor* dot = plat::LayerColor::create({ 255, 0, 0, 255 }, 10, 10);
    dot->setPosition(0, 0);
    mScene->addChild(dot);
    drawFrame();
    EXPECT_TRUE(near(pixel(25, 50), kBlack));
    EXPECT_TRUE(near(pixel(175, 50), kBlack));
    EXPECT_TRUE(near(pixel(100, 50), kWhite));
    EXPECT_TRUE(near(pixel(55, 95), kRed)) << "design (5, 5) sits just inside the left bar, at the bottom";
    // Window pixels and design points convert both ways through the bars.
    plat::Director* d = plat::Director::getInstance();
    EXPECT_EQ(d->convertToDesign({ 55, 95 }), Point(5, 5));
    EXPECT_EQ(d->convertToFrame({ 100, 100 }), Point(150, 0));

    // A 1× screenshot is the canvas alone; the window-size one includes the bars.
    std::string shot = folder() + "shot.png";
    mFiles.push_back(shot);
    ASSERT_TRUE(mCanvas->saveScreenshot(shot, 1));
    SDL_Surface* one = IMG_Load(shot.c_str());
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->w, 100);
    EXPECT_EQ(one->h, 100);
    SDL_FreeSurface(one);
    ASSERT_TRUE(mCanvas->saveScreenshot(shot, 0));
    SDL_Surface* whole = IMG_Load(shot.c_str());
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->w, 200);
    SDL_FreeSurface(whole);

    d->setDesignResolutionSize(100, 100, plat::ResolutionPolicy::ExactFit);
    drawFrame();
    EXPECT_TRUE(near(pixel(5, 50), kWhite)) << "stretched: no bars";
    EXPECT_TRUE(near(pixel(15, 95), kRed)) << "the 10-point dot is 20 pixels wide";
    EXPECT_TRUE(near(pixel(25, 95), kWhite));
}

} // namespace

// Drawing in software, what stands still from the start of the frame is copied from a
// cached layer. The picture must be the very same as drawing every call: with a sprite
// moving over the still part, with the still part changing its tint, and with a new
// picture taking a freed texture's place.
TEST_F(RendererPixelTest, TheCachedLayerDrawsTheSamePixelsAsDrawingEverything)
{
    ASSERT_TRUE(mCanvas->isLayerCaching()) << "the offscreen canvas is a software renderer";
    plat::Texture2D* ground = load(writeImage("ground.png", 200, 200, [](int x, int y) {
        return Rgba { x, y, 120, 255 };
    }));
    plat::Texture2D* ball = load(solidImage("ball.png", 20, 20, { 250, 200, 30, 180 }));
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ball, nullptr);
    plat::Sprite* back = plat::Sprite::createWithTexture(ground);
    back->setAnchorPoint({ 0, 0 });
    mScene->addChild(back, 0);
    plat::Sprite* mark = plat::Sprite::createWithTexture(ball);
    mark->setPosition({ 70, 70 });
    mScene->addChild(mark, 1); // stands still, over the ground
    plat::Sprite* mover = plat::Sprite::createWithTexture(ball);
    mScene->addChild(mover, 2);

    auto frameWith = [&](bool cached) {
        mCanvas->setLayerCaching(cached);
        drawFrame();
        std::vector<Rgba> out;
        for (int y = 0; y < 100; y += 3) {
            for (int x = 0; x < 100; x += 3) {
                out.push_back(pixel(x, y));
            }
        }
        return out;
    };
    auto same = [](const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!near(a[i], b[i], 0)) {
                return false;
            }
        }
        return a.size() == b.size();
    };
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        mover->setPosition({ 10.0f + 12 * step, 30.0f + 5 * step });
        mover->setRotation(15.0f * step);
        if (step == 3) {
            back->setColor({ 255, 128, 128 }); // the still part changes
        }
        std::vector<Rgba> cached = frameWith(true);
        EXPECT_TRUE(same(cached, frameWith(false)));
        if (step == 1 || step == 5) {
            EXPECT_EQ(mCanvas->callsFromLayer(), 2u) << "the ground and the mark come from the layer";
        }
    }
    // A picture uploaded in place of a freed one is not taken for it.
    mark->removeFromParentAndCleanup(true);
    plat::TextureCache::getInstance()->removeTexture(ball);
    mover->removeFromParentAndCleanup(true);
    drawFrame();
    plat::Texture2D* other = load(solidImage("other.png", 20, 20, { 20, 40, 250, 255 }));
    plat::Sprite* late = plat::Sprite::createWithTexture(other);
    late->setPosition({ 70, 70 });
    mScene->addChild(late, 1);
    std::vector<Rgba> cached = frameWith(true);
    EXPECT_TRUE(same(cached, frameWith(false)));
    EXPECT_TRUE(near(at(70, 70), { 20, 40, 250, 255 })) << at(70, 70);
}

// A window's software renderer draws small turned pictures from ready-turned copies.
// They must look like the picture turned exactly: every pixel that lies well inside one
// colour of the exact drawing has that colour, with tints, opacity and additive blending,
// whether the copy is made while drawing the window or the cached layer.
TEST_F(RendererPixelTest, TurnedCopiesLookLikeThePictureTurnedExactly)
{
    plat::Texture2D* quarters = load(writeImage("quarters.png", 40, 40, [](int x, int y) {
        if (y < 20) {
            return x < 20 ? kRed : kBlue;
        }
        return x < 20 ? kGreen : Rgba { 255, 255, 255, 160 };
    }));
    ASSERT_NE(quarters, nullptr);
    mScene->addChild(plat::LayerColor::create({ 90, 90, 90, 255 }, 100, 100));
    plat::Sprite* still = plat::Sprite::createWithTexture(quarters);
    still->setPosition({ 25, 75 });
    still->setRotation(33); // stands still: drawn into the cached layer
    mScene->addChild(still);
    plat::Sprite* turning = plat::Sprite::createWithTexture(quarters);
    mScene->addChild(turning);

    auto frameWith = [&](bool copies) {
        mCanvas->setTurnedCopies(copies);
        drawFrame();
        return allPixels();
    };
    struct Case {
        float rotation;
        plat::Color3B tint;
        uint8_t opacity;
        bool additive;
        bool flip;
    } cases[] = {
        { 10, { 255, 255, 255 }, 255, false, false },
        { 45, { 255, 128, 0 }, 255, false, false },
        { 100, { 255, 255, 255 }, 120, false, true },
        { 200, { 200, 255, 100 }, 255, true, false },
        { -77.3f, { 255, 255, 255 }, 255, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        turning->setPosition({ 60.3f, 40.6f });
        turning->setRotation(c.rotation);
        turning->setColor(c.tint);
        turning->setOpacity(c.opacity);
        turning->setBlendAdditive(c.additive);
        turning->setFlipX(c.flip);
        std::vector<Rgba> exact = frameWith(false);
        std::vector<Rgba> copied = frameWith(true);
        ASSERT_TRUE(mCanvas->isTurningCopies());
        EXPECT_GE(mCanvas->turnedCopies().copies(), 1u);
        int compared = 0;
        for (int y = 1; y < 99; ++y) {
            for (int x = 1; x < 99; ++x) {
                const Rgba& want = exact[static_cast<std::size_t>(y * 100 + x)];
                bool inside = true;
                for (int dy = -1; dy <= 1 && inside; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        inside = inside && near(exact[static_cast<std::size_t>((y + dy) * 100 + x + dx)], want, 0);
                    }
                }
                if (inside) {
                    ++compared;
                    const Rgba& got = copied[static_cast<std::size_t>(y * 100 + x)];
                    ASSERT_TRUE(near(got, want, 2)) << "at " << x << "," << y << ": " << got << " not " << want;
                }
            }
        }
        EXPECT_GT(compared, 5000);
    }
    mCanvas->setTurnedCopies(false);
    review("turned copies");
}

// Drawing in software, the last frame is kept and only the regions around what changed
// are drawn again. The picture must be the very same as drawing every call: under a
// full-screen dim and a panel that stand still, with a picture turning and one moving
// under the dim, a scaled one changing its opacity, still scaled and turned ones that the
// regions cut (SDL scales a cut copy from a rounded part of its picture, and starts a
// triangle's steps at the clip, so such calls are drawn again whole) and a call more or
// fewer.
TEST_F(RendererPixelTest, RedrawingOnlyWhatChangedDrawsTheSamePixelsAsDrawingEverything)
{
    openStage(100, 100, 200, 200); // two pixels a point: the pictures are drawn pixel for pixel
    plat::Texture2D* ground = load(writeImage("ground.png", 200, 200, [](int x, int y) {
        return Rgba { x, y, (x * y) & 0xFF, 255 };
    }));
    plat::Texture2D* ball = load(writeImage("ball.png", 24, 24, [](int x, int y) {
        return Rgba { 250, x * 10, y * 10, (x + y) % 5 == 0 ? 90 : 230 };
    }));
    plat::Texture2D* panel = load(writeImage("panel.png", 80, 60, [](int x, int) {
        return Rgba { 40, 60 + x, 200, 200 };
    }));
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(panel, nullptr);
    plat::Sprite* back = plat::Sprite::createWithTexture(ground);
    back->setAnchorPoint({ 0, 0 });
    mScene->addChild(back, 0);
    plat::Sprite* turning = plat::Sprite::createWithTexture(ball);
    turning->setPosition({ 20, 80 });
    mScene->addChild(turning, 1);
    plat::Sprite* mover = plat::Sprite::createWithTexture(ball);
    mScene->addChild(mover, 1);
    plat::Sprite* glow = plat::Sprite::createWithTexture(ball);
    glow->setPosition({ 75, 25 });
    glow->setScale(1.7f);
    mScene->addChild(glow, 1);
    plat::Sprite* stone = plat::Sprite::createWithTexture(panel); // scaled, still, under the mover
    stone->setPosition({ 55, 22 });
    stone->setScale(0.77f);
    mScene->addChild(stone, 0);
    plat::Sprite* tilted = plat::Sprite::createWithTexture(panel); // turned, still, under the mover
    tilted->setPosition({ 84, 42 });
    tilted->setRotation(21);
    mScene->addChild(tilted, 0);
    plat::Sprite* flipped = plat::Sprite::createWithTexture(panel);
    flipped->setPosition({ 30, 80 }); // under the turning picture
    flipped->setFlipX(true);
    mScene->addChild(flipped, 0);
    mScene->addChild(plat::LayerColor::create({ 0, 0, 0, 150 }, 100, 100), 2);
    plat::Sprite* card = plat::Sprite::createWithTexture(panel);
    card->setPosition({ 50, 50 });
    mScene->addChild(card, 3);

    auto frameWith = [&](bool cached) {
        mCanvas->setLayerCaching(cached);
        drawFrame();
        return allPixels();
    };
    plat::Sprite* extra = nullptr;
    std::size_t regionFrames = 0;
    for (bool copies : { false, true }) {
        mCanvas->setTurnedCopies(copies);
        ASSERT_EQ(mCanvas->isTurningCopies(), copies);
        for (int step = 0; step < 10; ++step) {
            SCOPED_TRACE(testing::Message() << (copies ? "turned copies, " : "") << "step " << step);
            turning->setRotation(37.0f * static_cast<float>(step));
            // Across the glow.
            mover->setPosition({ 40.0f + 5.3f * static_cast<float>(step), 24.0f + 0.7f * static_cast<float>(step) });
            glow->setOpacity(static_cast<uint8_t>(120 + 12 * step));
            if (step == 6) {
                extra = plat::Sprite::createWithTexture(ball);
                extra->setPosition({ 40, 40 });
                mScene->addChild(extra, 1);
            } else if (step == 8) {
                extra->removeFromParent();
            }
            std::vector<Rgba> cached = frameWith(true);
            regionFrames += mCanvas->regionsDrawn() > 0 ? 1 : 0;
            std::vector<Rgba> everything = frameWith(false);
            for (std::size_t i = 0; i < cached.size(); ++i) {
                ASSERT_TRUE(near(cached[i], everything[i], 0))
                    << "at " << i % 200 << "," << i / 200 << ": " << cached[i] << " not " << everything[i];
            }
        }
    }
    EXPECT_GT(regionFrames, 10u) << "the frames that change little are drawn by regions";
    review("changed regions");
}

// A window's software renderer also draws small scaled pictures from ready-scaled copies,
// made by SDL's own scaling: the pixels must be the ones scaling each time gives, with
// tints, opacity, additive blending and flips.
TEST_F(RendererPixelTest, ScaledCopiesDrawTheSamePixelsAsScalingEachTime)
{
    plat::Texture2D* art = load(writeImage("art.png", 40, 30, [](int x, int y) {
        return Rgba { x * 6, y * 8, (x * y) & 0xFF, (x + y) % 7 == 0 ? 60 : 220 };
    }));
    ASSERT_NE(art, nullptr);
    mScene->addChild(plat::LayerColor::create({ 90, 120, 90, 255 }, 100, 100));
    plat::Sprite* sprite = plat::Sprite::createWithTexture(art);
    mScene->addChild(sprite);
    mCanvas->setLayerCaching(false); // every frame drawn whole
    struct Case {
        float scale;
        Point position;
        uint8_t opacity;
        bool additive;
        bool flip;
    } cases[] = {
        { 1.6f, { 40.7f, 50.7f }, 255, false, false },
        { 0.77f, { 60, 30 }, 140, false, true },
        { 2.3f, { 50, 50 }, 255, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        sprite->setScale(c.scale);
        sprite->setPosition(c.position);
        sprite->setOpacity(c.opacity);
        sprite->setBlendAdditive(c.additive);
        sprite->setFlipX(c.flip);
        mCanvas->setTurnedCopies(false);
        drawFrame();
        std::vector<Rgba> direct = allPixels();
        mCanvas->setTurnedCopies(true);
        std::size_t made = mCanvas->turnedCopies().made();
        drawFrame();
        drawFrame(); // asked for at this size again: made now
        EXPECT_EQ(mCanvas->turnedCopies().made(), made + 1);
        std::vector<Rgba> copied = allPixels();
        for (std::size_t i = 0; i < copied.size(); ++i) {
            ASSERT_TRUE(near(copied[i], direct[i], 0))
                << "at " << i % 100 << "," << i / 100 << ": " << copied[i] << " not " << direct[i];
        }
    }
    mCanvas->setTurnedCopies(false);
}
