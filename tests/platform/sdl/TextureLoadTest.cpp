// Images through the texture cache with the real decoder: the cipher, broken files and
// asynchronous loading with one completion per request.
#include "SdlSceneFixture.h"

#include "platform/core/Sprite.h"

#include <map>

namespace {

// Each test writes its own files and loads them through the shared texture cache, to which
// openStage has given the real decoder. Log capture is on so that tests can check which paths a
// failed load reports.
class TextureLoadTest : public SdlSceneFixture {
protected:
    void SetUp() override
    {
        openStage();
        plat::setLogCapture(true);
    }
    static plat::TextureCache* cache() { return plat::TextureCache::getInstance(); }
};

TEST_F(TextureLoadTest, EncipheredAndPlainFilesGiveTheSamePicture)
{
    // Both ramps end at 39 · 6 = 234, within a byte, and the colour changes with x and y, so a
    // shifted or flipped picture would not match.
    auto paint = [](int x, int y) { return Rgba { x * 6, y * 6, 90, 255 }; };
    std::string secret = writeImage("secret.png", 40, 40, paint, true);
    std::string plain = writeImage("plain.png", 40, 40, paint, false);
    bool ok = false;
    std::vector<uint8_t> stored = plat::FileUtils::readWholeFile(secret, &ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(plat::isEnciphered(stored.data(), stored.size())) << "the test must load an enciphered file";

    plat::Texture2D* a = load(secret);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPixelsWide(), 40);
    EXPECT_EQ(a->getContentSize(), plat::Size(20, 20)) << "art is at twice the design density";
    EXPECT_EQ(cache()->textureForKey(secret), a);

    plat::Sprite* left = plat::Sprite::createWithTexture(a);
    plat::Sprite* right = plat::Sprite::create(plain);
    ASSERT_NE(right, nullptr);
    left->setAnchorPoint({ 0, 0 });
    right->setAnchorPoint({ 0, 0 });
    left->setPosition(0, 0);
    right->setPosition(50, 0);
    mScene->addChild(left);
    mScene->addChild(right);
    drawFrame();
    // The sprites are 20 points high and stand on the bottom edge of a 100-point stage, so they
    // fill window rows 80 to 99. The right one starts 50 pixels further along, hence x + 50.
    for (int y = 81; y < 100; y += 3) {
        for (int x = 1; x < 20; x += 3) {
            EXPECT_TRUE(near(pixel(x, y), pixel(x + 50, y), 1)) << x << "," << y;
        }
    }
    // The texture leaves the cache, the sprite keeps drawing it.
    cache()->removeTextureForKey(secret);
    EXPECT_EQ(cache()->textureForKey(secret), nullptr);
    // Drawn after the cache has dropped its entry, so the sprite itself must be keeping the
    // texture alive.
    drawFrame();
    EXPECT_TRUE(near(pixel(10, 90), pixel(60, 90), 1));
    // Two empty patches would match each other too. The picture has blue 90 throughout, so this
    // shows that something was really drawn.
    EXPECT_GT(pixel(10, 90).b, 60);
}

TEST_F(TextureLoadTest, BrokenFilesFailWithALineNamingThem)
{
    std::string good = solidImage("good.png", 8, 8, { 255, 0, 0 });
    bool ok = false;
    std::vector<uint8_t> bytes = plat::FileUtils::readWholeFile(good, &ok);
    ASSERT_TRUE(ok);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> tampered = bytes;
    // Flips a single bit in the middle of the stored, enciphered bytes and leaves the length as it
    // was.
    tampered[tampered.size() / 2] ^= 0x40;
    std::vector<uint8_t> truncated(
        bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    std::vector<uint8_t> headerOnly(bytes.begin(), bytes.begin() + 10);
    // Correctly enciphered with the right key, so the file deciphers well and fails only because
    // its content is no picture.
    std::vector<uint8_t> notAnImage = plat::encipherBytes({ 'h', 'e', 'l', 'l', 'o' }, plat::cipherKey());
    // Takes the real PNG out of the good file and enciphers it again under a different key, so the
    // key is the only thing wrong.
    std::vector<uint8_t> wrongKey = plat::encipherBytes(
        [&] {
            std::vector<uint8_t> plain;
            plat::decipherBytes(bytes.data(), bytes.size(), plat::cipherKey(), plain, nullptr);
            return plain;
        }(),
        "another key");
    Case cases[] = {
        { "tampered.png", tampered },
        { "truncated.png", truncated },
        { "header_only.png", headerOnly },
        { "not_an_image.png", notAnImage },
        { "wrong_key.png", wrongKey },
        { "empty.png", {} },
    };
    for (const Case& c : cases) {
        std::string path = folder() + c.name;
        writeBytes(path, c.bytes);
        // writeBytes does not register the file for removal as writeImage does, so it is added to
        // the list by hand.
        mFiles.push_back(path);
        // Cleared for each case, so the line found below must come from this load.
        mHarness.clearLog();
        EXPECT_EQ(load(path), nullptr) << c.name;
        EXPECT_TRUE(mHarness.logged(path)) << c.name << " is named in the log";
        EXPECT_EQ(cache()->textureForKey(path), nullptr);
    }
    mHarness.clearLog();
    EXPECT_EQ(load(folder() + "missing.png"), nullptr);
    EXPECT_TRUE(mHarness.logged("missing.png"));
    EXPECT_FALSE(mHarness.logged(plat::cipherKey())) << "the key is never logged";
}

TEST_F(TextureLoadTest, ManyAsyncLoadsEachCompleteOnceInRequestOrder)
{
    cache()->setWorkerCount(3);
    std::vector<std::string> names;
    std::map<std::string, bool> shouldLoad;
    for (int i = 0; i < 30; ++i) {
        // Each picture has its own width, 16 + i, so a completion that carries another file's
        // texture can be told apart by size.
        std::string path = solidImage("async" + std::to_string(i) + ".png", 16 + i, 16, { i * 8, 100, 200 });
        names.push_back(path);
        shouldLoad[path] = true;
    }
    std::string broken = folder() + "async_broken.png";
    writeBytes(broken, { 'G', 'L', 'M', 'C', 1, 0, 0, 0, 99, 0, 0, 0 });
    mFiles.push_back(broken);
    shouldLoad[broken] = false;
    std::string missing = folder() + "async_missing.png";
    shouldLoad[missing] = false;
    // Already cached before the request, and asked twice in one go.
    ASSERT_NE(load(names[0]), nullptr);
    std::vector<std::string> requests = names;
    // The second insert counts the first one: broken lands at index 5, then come names 5 to 7, and
    // missing lands at index 9. With the repeat at the end that makes 33 requests.
    requests.insert(requests.begin() + 5, broken);
    requests.insert(requests.begin() + 9, missing);
    requests.push_back(names[3]);

    std::vector<std::pair<std::string, plat::Texture2D*>> completions;
    for (const std::string& path : requests) {
        // The path is captured by value because the loop variable is gone by the time the
        // completion runs. The list is captured by reference and outlives the waiting loop.
        cache()->addImageAsync(
            path, [&, path](plat::Texture2D* texture) { completions.emplace_back(path, texture); });
    }
    // This holds even for the first request, whose texture is already in the cache.
    EXPECT_TRUE(completions.empty()) << "completions wait for the frame";
    // Workers finish first, then a frame hands out what is ready. The limit of 600 frames turns a
    // lost completion into a failed test instead of an endless wait.
    for (int frame = 0; frame < 600 && cache()->pendingCount() > 0; ++frame) {
        cache()->waitForWorkers();
        drawFrame();
    }
    ASSERT_EQ(completions.size(), requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(completions[i].first, requests[i]) << "request order";
        bool loaded = completions[i].second != nullptr;
        EXPECT_EQ(loaded, shouldLoad[requests[i]]) << requests[i];
        if (loaded) {
            EXPECT_EQ(completions[i].second, cache()->textureForKey(requests[i]));
            EXPECT_NE(completions[i].second->getHandle(), nullptr) << "uploaded on the main thread";
        }
    }
    // Index 1 lies before both inserted paths, so it is still async1.png, 16 + 1 pixels wide.
    EXPECT_EQ(completions[1].second->getPixelsWide(), 17);
    EXPECT_EQ(completions.back().second, cache()->textureForKey(names[3]))
        << "a repeat gets the same texture";
    EXPECT_TRUE(mHarness.logged("async_broken.png"));
    EXPECT_TRUE(mHarness.logged("async_missing.png"));
    // Nothing more arrives later.
    drawFrame();
    drawFrame();
    EXPECT_EQ(completions.size(), requests.size());
    // Thirty entries: the repeated request adds no second one, and the two failed paths leave none
    // behind.
    EXPECT_EQ(cache()->textureCount(), names.size());
}

} // namespace

// A window of one pixel per point gets the art at half its pixels: the same size in
// points, the same picture drawn one to one, and see-through pixels do not darken the
// edges they are averaged into. Pictures drawn enlarged, and denser windows, keep all.
TEST_F(TextureLoadTest, AOnePixelPerPointWindowGetsHalfSizeArt)
{
    // Left half opaque red, right half clear black; one column more than even.
    auto paint = [](int x, int) { return x < 20 ? Rgba { 230, 20, 20, 255 } : Rgba { 0, 0, 0, 0 }; };
    std::string art = writeImage("halved.png", 41, 40, paint);
    std::string edge = writeImage("edge.png", 42, 40, paint);
    std::string enlarged = writeImage("enlarged.png", 41, 40, paint);
    // Both settings are made before the files are loaded. The draw scale is kept per path, so it
    // exempts only the enlarged picture from halving.
    cache()->setPixelDensity(1);
    cache()->setDrawScale(enlarged, 2);

    plat::Texture2D* half = load(art);
    ASSERT_NE(half, nullptr);
    // The 41 columns pair up into 20, and the one left over gets a column of its own.
    EXPECT_EQ(half->getPixelsWide(), 21) << "an odd side rounds up";
    EXPECT_EQ(half->getPixelsHigh(), 20);
    // Taken from the art, 41 / 2 = 20.5, and not from the 21 pixels that are stored.
    EXPECT_EQ(half->getContentSize(), plat::Size(20.5f, 20)) << "the size in points stays the art's";
    EXPECT_EQ(half->getContentScale(), 1.0f);
    ASSERT_NE(load(enlarged), nullptr);
    EXPECT_EQ(load(enlarged)->getPixelsWide(), 41);

    plat::Texture2D* shared = nullptr;
    // This file has not been loaded before, so the request has to go through the workers and
    // cannot be answered from the cache.
    cache()->addImageAsync(edge, [&](plat::Texture2D* t) { shared = t; });
    cache()->waitForWorkers();
    drawFrame();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getPixelsWide(), 21) << "loads on the workers are halved as well";

    plat::Sprite* sprite = plat::Sprite::createWithTexture(half);
    sprite->setAnchorPoint({ 0, 0 });
    sprite->setPosition({ 10, 10 });
    mScene->addChild(sprite);
    drawFrame();
    review("halved-art");
    // From x 10 the 20 red columns cover 10 points, up to x 20. So x 15 lies in the red half and x
    // 25 in the clear one.
    EXPECT_TRUE(near(at(15, 20), { 230, 20, 20, 255 })) << at(15, 20);
    EXPECT_TRUE(near(at(25, 20), { 0, 0, 0, 255 })) << "the clear half shows the black canvas";
    // The 2 × 2 boxes straddle no edge here (the edge falls on an even column), so
    // check the averaging on its own: red beside clear stays red, only thinner.
    uint8_t from[16] = { 230, 20, 20, 255, 0, 0, 0, 0, 230, 20, 20, 255, 0, 0, 0, 0 };
    uint8_t to[4] = { 0, 0, 0, 0 };
    plat::ImageDecoder::halvePixels(from, 2, 2, 8, 3, to, 4);
    // Colour is weighted by alpha: a plain mean of 230 and 0 would give a dark 115. Alpha itself
    // is the plain mean, 127.5 rounded up to 128.
    EXPECT_EQ(to[0], 230);
    EXPECT_EQ(to[1], 20);
    EXPECT_EQ(to[3], 128);

    cache()->setPixelDensity(2);
    // Written under a new name, so the load at density 2 cannot return a texture that was halved
    // earlier.
    std::string hiDpi = writeImage("hidpi.png", 41, 40, paint);
    ASSERT_NE(load(hiDpi), nullptr);
    EXPECT_EQ(load(hiDpi)->getPixelsWide(), 41);
}
