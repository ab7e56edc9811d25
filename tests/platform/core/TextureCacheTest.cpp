#include "PlatformFixture.h"
#include "platform/backend/headless/HeaderImageDecoder.h"
#include "platform/core/ImageCipher.h"
#include "platform/core/Platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

using namespace plat;

namespace {

// The first bytes of a PNG: the signature and an IHDR chunk, enough for the size.
std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> b = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R' };
    for (uint32_t v : { width, height }) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            b.push_back(static_cast<uint8_t>(v >> shift));
        }
    }
    b.insert(b.end(), { 8, 6, 0, 0, 0, 0, 0, 0, 0 });
    return b;
}

// Holds back the decoding of every file named "slow..." until let go.
class HeldDecoder : public HeaderImageDecoder {
public:
    bool decode(const std::vector<uint8_t>& bytes, const std::string& name, DecodedImage& out,
        std::string& error) override
    {
        if (name.find("slow") != std::string::npos) {
            std::unique_lock<std::mutex> lock(mMutex);
            mOpened.wait(lock, [this] { return mOpen; });
        }
        return HeaderImageDecoder::decode(bytes, name, out, error);
    }
    void letGo()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mOpen = true;
        }
        mOpened.notify_all();
    }

private:
    std::mutex mMutex;
    std::condition_variable mOpened;
    bool mOpen = false;
};

class TextureCacheTest : public ::testing::Test {
protected:
    HeadlessHarness harness;
    TempFolder scratch;
    std::string root;
    TextureCache* cache = TextureCache::getInstance();

    void SetUp() override
    {
        ASSERT_FALSE(scratch.path().empty());
        root = scratch.path();
        FileUtils::getInstance()->setResourceRoot(root);
        FileUtils::createDirectories(root + "/images");
        FileUtils::getInstance()->addSearchPath("images");
        setLogToStderr(false);
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(root + "/images/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void writeEnciphered(const std::string& name, uint32_t w, uint32_t h)
    {
        write(name, encipherBytes(pngHeader(w, h), cipherKey()));
    }
};

} // namespace

TEST_F(TextureCacheTest, LoadsEncipheredImagesAtHalfTheirPixelSize)
{
    writeEnciphered("ball_1.png", 200, 320);
    write("plain.png", pngHeader(8, 4));
    Texture2D* ball = cache->addImage("ball_1.png");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getPixelsWide(), 200);
    EXPECT_EQ(ball->getContentSize(), Size(100, 160));
    EXPECT_EQ(cache->addImage("ball_1.png"), ball); // cached by the name given
    EXPECT_EQ(cache->textureForKey("ball_1.png"), ball);
    EXPECT_NE(cache->addImage("plain.png"), nullptr);

    // A sprite cuts frames in points and hands the renderer pixels.
    Sprite* frame = Sprite::createWithTexture(ball, { 40, 32, 40, 32 });
    EXPECT_EQ(frame->getContentSize(), Size(40, 32));
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(frame);
    harness.runFrame();
    const auto& record = harness.renderer().records().at(0);
    EXPECT_EQ(record.textureKey, "ball_1.png");
    EXPECT_EQ(record.source, Rect(80, 64, 80, 64));
}

TEST_F(TextureCacheTest, BadFilesFailWithALineNamingThem)
{
    std::vector<uint8_t> tampered = encipherBytes(pngHeader(16, 16), cipherKey());
    tampered.back() ^= 0x5A;
    write("tampered.png", tampered);
    std::vector<uint8_t> truncated = encipherBytes(pngHeader(16, 16), cipherKey());
    truncated.resize(truncated.size() / 2);
    write("truncated.png", truncated);
    write("text.png", { 'h', 'e', 'l', 'l', 'o' });
    for (const char* name : { "tampered.png", "truncated.png", "text.png", "missing.png" }) {
        SCOPED_TRACE(name);
        harness.clearLog();
        EXPECT_EQ(cache->addImage(name), nullptr);
        EXPECT_TRUE(harness.logged(std::string("TextureCache: cannot load ") + name));
        EXPECT_EQ(Sprite::create(name), nullptr);
    }
    EXPECT_EQ(cache->textureCount(), 0u);
}

// A header asking for more pixels than any picture of the game is refused before the
// decoder is asked for the memory (65535 x 65535 would be 16 GiB); a FIFO or a device
// named like an image is no image either.
TEST_F(TextureCacheTest, ImagesLargerThanAnyPictureOrNoFilesAreRefused)
{
    struct Case {
        uint32_t width, height;
        bool loads;
    };
    const Case cases[] = { { 65535, 65535, false }, { 4097, 16, false }, { 16, 4097, false },
        { 0x80000000u, 2, false }, { 4096, 4096, true }, { 812, 854, true } };
    for (const Case& test : cases) {
        std::string name = "big-" + std::to_string(test.width) + "x" + std::to_string(test.height) + ".png";
        SCOPED_TRACE(name);
        writeEnciphered(name, test.width, test.height);
        harness.clearLog();
        EXPECT_EQ(cache->addImage(name) != nullptr, test.loads);
        EXPECT_EQ(harness.logged("more than any picture of the game"), !test.loads);
    }
    ASSERT_EQ(::mkfifo((root + "/images/fifo.png").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (root + "/images/zero.png").c_str()), 0);
    for (const char* name : { "fifo.png", "zero.png" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cache->addImage(name), nullptr);
    }
}

// The loading screen asks for many images at once and counts completions: exactly one
// per request, in request order, on the main thread between frames, also for names
// already cached, asked twice, or failing.
TEST_F(TextureCacheTest, AsyncCompletionsArriveOncePerRequestInOrder)
{
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        std::string name = "img_" + std::to_string(i) + ".png";
        writeEnciphered(name, 10 + i, 10);
        names.push_back(name);
    }
    cache->addImage("img_3.png");
    names.push_back("img_3.png"); // again
    names.push_back("img_7.png"); // again, maybe still in flight
    names.push_back("nowhere.png");
    std::vector<std::string> completed;
    std::vector<Texture2D*> textures;
    for (const std::string& name : names) {
        cache->addImageAsync(name, [&, name](Texture2D* t) {
            completed.push_back(name);
            textures.push_back(t);
        });
    }
    EXPECT_TRUE(completed.empty()); // never from inside the request
    cache->waitForWorkers();
    EXPECT_TRUE(completed.empty()); // and never off the frame
    harness.runFrame();
    EXPECT_EQ(completed, names);
    for (std::size_t i = 0; i + 1 < textures.size(); ++i) {
        ASSERT_NE(textures[i], nullptr) << names[i];
        EXPECT_EQ(textures[i]->getPixelsWide(), i < 40 ? int(10 + i) : textures[i]->getPixelsWide());
    }
    EXPECT_EQ(textures.back(), nullptr);
    EXPECT_TRUE(harness.logged("TextureCache: cannot load nowhere.png: file not found"));
    EXPECT_EQ(textures[41], cache->textureForKey("img_7.png"));
    EXPECT_EQ(cache->pendingCount(), 0u);
    harness.runFrames(3);
    EXPECT_EQ(completed.size(), names.size());
}

// While one big picture is still decoding, the ones its workers finished after it are
// uploaded already (the main thread works alongside the workers), yet they reach the
// cache and their completions only in request order.
TEST_F(TextureCacheTest, FinishedImagesUploadWhileAnEarlierOneStillDecodes)
{
    writeEnciphered("slow.png", 30, 30);
    writeEnciphered("quick.png", 20, 20);
    auto held = std::make_shared<HeldDecoder>();
    cache->setImageDecoder(held);
    cache->setWorkerCount(2);
    struct LetGo {
        std::shared_ptr<HeldDecoder> decoder;
        ~LetGo() { decoder->letGo(); }
    } letGo { held };
    std::vector<std::string> completed;
    for (const char* name : { "slow.png", "quick.png" }) {
        cache->addImageAsync(name, [&, name](Texture2D* t) { completed.push_back(name + std::string(t ? "" : "!")); });
    }
    for (int i = 0; i < 500 && harness.renderer().liveTextures() == 0; ++i) {
        cache->waitForNextCompletion(std::chrono::milliseconds(10));
        cache->processCompletions();
    }
    EXPECT_EQ(harness.renderer().liveTextures(), 1u);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(cache->textureForKey("quick.png"), nullptr);

    held->letGo();
    cache->waitForWorkers();
    harness.runFrame();
    EXPECT_EQ(completed, std::vector<std::string>({ "slow.png", "quick.png" }));
    ASSERT_NE(cache->textureForKey("quick.png"), nullptr);
    EXPECT_EQ(cache->textureForKey("quick.png")->getPixelsWide(), 20);
    EXPECT_EQ(harness.renderer().liveTextures(), 2u);

    // An upload that fails on the way still answers its request, with nothing.
    writeEnciphered("refused.png", 20, 20);
    harness.renderer().failUploads(true);
    cache->addImageAsync("refused.png", [&](Texture2D* t) { completed.push_back(t ? "refused.png" : "refused.png!"); });
    cache->waitForWorkers();
    harness.runFrame();
    harness.renderer().failUploads(false);
    EXPECT_EQ(completed.back(), "refused.png!");
    EXPECT_TRUE(harness.logged("TextureCache: cannot upload refused.png"));
    EXPECT_EQ(cache->pendingCount(), 0u);
}

// Without threads (a web page) the loads are decoded between frames: a tight budget
// spreads them one a frame, a loose one finishes them in one, in order either way.
TEST_F(TextureCacheTest, MainThreadDecodingKeepsOrderAndSpreadsOverFrames)
{
    for (int i = 0; i < 3; ++i) {
        writeEnciphered("img_" + std::to_string(i) + ".png", 10 + i, 10);
    }
    cache->addImage("img_2.png");
    std::vector<std::string> completed;
    auto ask = [&](const std::string& name) {
        cache->addImageAsync(name, [&, name](Texture2D* t) { completed.push_back(name + (t ? "" : "!")); });
    };
    cache->setMainThreadDecoding(1e-9);
    for (const char* name : { "img_0.png", "img_1.png", "img_2.png", "nowhere.png" }) {
        ask(name);
    }
    EXPECT_TRUE(completed.empty());
    harness.runFrame();
    EXPECT_EQ(completed, std::vector<std::string>({ "img_0.png" }));
    harness.runFrame();
    // The cached name waited for the one before it.
    EXPECT_EQ(completed, std::vector<std::string>({ "img_0.png", "img_1.png", "img_2.png" }));
    harness.runFrame();
    EXPECT_EQ(completed.back(), "nowhere.png!");

    completed.clear();
    cache->removeAllTextures();
    cache->setMainThreadDecoding(10);
    for (const char* name : { "img_0.png", "img_1.png", "img_2.png" }) {
        ask(name);
    }
    harness.runFrame();
    EXPECT_EQ(completed, std::vector<std::string>({ "img_0.png", "img_1.png", "img_2.png" }));
    cache->setMainThreadDecoding(0);
}

TEST_F(TextureCacheTest, RemovingFromTheCacheLeavesSpritesDrawing)
{
    writeEnciphered("bg.png", 960, 1708);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Sprite* bg = Sprite::create("bg.png");
    ASSERT_NE(bg, nullptr);
    scene->addChild(bg);
    cache->removeAllTextures();
    EXPECT_EQ(cache->textureForKey("bg.png"), nullptr);
    harness.runFrame();
    ASSERT_EQ(harness.renderer().records().size(), 1u);
    EXPECT_EQ(harness.renderer().liveTextures(), 1u);
    bg->removeFromParent();
    harness.runFrame();
    EXPECT_EQ(harness.renderer().liveTextures(), 0u); // freed with its last sprite
}

// A screen decodes the images of the screens it leads to ahead of time: they wait
// outside the cache until a screen asks for them, once, and a cancelled one is gone.
TEST_F(TextureCacheTest, PrefetchedImagesWaitUntilAScreenAsksForThem)
{
    writeEnciphered("menu_bg.png", 96, 170);
    writeEnciphered("table_bg.png", 96, 170);
    writeEnciphered("unused.png", 20, 20);
    for (const char* name : { "menu_bg.png", "table_bg.png", "unused.png", "missing.png" }) {
        cache->prefetch(name);
    }
    cache->prefetch("menu_bg.png"); // asked twice, decoded once
    cache->waitForWorkers();
    EXPECT_TRUE(cache->isPrefetched("menu_bg.png"));
    // Between frames the decoded images are uploaded, one a frame, still outside the
    // cache.
    harness.runFrame();
    harness.runFrame();
    EXPECT_EQ(cache->textureCount(), 0u);
    EXPECT_EQ(cache->textureForKey("menu_bg.png"), nullptr);

    Texture2D* menu = cache->addImage("menu_bg.png");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPixelsWide(), 96);
    EXPECT_FALSE(cache->isPrefetched("menu_bg.png"));

    std::vector<Texture2D*> completions;
    cache->addImageAsync("table_bg.png", [&](Texture2D* t) { completions.push_back(t); });
    cache->waitForWorkers();
    harness.runFrame();
    harness.runFrame();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0], cache->textureForKey("table_bg.png"));

    harness.clearLog();
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_TRUE(harness.logged("TextureCache: cannot load missing.png"));
    cache->cancelPrefetch("unused.png");
    EXPECT_FALSE(cache->isPrefetched("unused.png"));
    EXPECT_EQ(cache->textureCount(), 2u);
}
