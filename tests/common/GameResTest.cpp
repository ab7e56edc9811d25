/*
 * Checks the language-dependent resource tables, the texture lookups and the small geometry
 * helpers. The resource test switches the global names and texts through GameRes::InitGameRes and
 * reads them back after each switch. The lookup tests share a fixture that holds a headless
 * harness and turns on log capture, so a refused index can be judged by its null result and its
 * log line. The last lookup test writes small PNG files and loads them through the texture cache,
 * because the lookups find just what the cache already holds.
 */
#include "FakeImage.h"
#include "common/GameRes.h"
#include "common/Util.h"

#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/TextureCache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GameRes, ChineseSelectsTheChineseColumnAndEveryOtherLanguageTheEnglishOne)
{
    struct Case {
        plat::LanguageType language;
        const char* dir;
        const char* increase;
        const char* lightningTitle;
        const char* fogTitle;
    };
    const Case cases[] = {
        { plat::LanguageType::Chinese, "images/zh/", "提升", "闪电道具", "喷雾道具" },
        { plat::LanguageType::English, "images/en/", "Increase", "Lightning Prop", "Fog Prop" },
        { plat::LanguageType::French, "images/en/", "Increase", "Lightning Prop", "Fog Prop" },
        { plat::LanguageType::Japanese, "images/en/", "Increase", "Lightning Prop", "Fog Prop" },
    };
    for (const Case& c : cases) {
        // The names and texts are globals that this call rewrites, so it has to run before the
        // list below is built. A list made outside the loop would keep the pointers of an earlier
        // language.
        GameRes::InitGameRes(c.language);
        for (const char* name : { IMG_cel, IMG_combo, IMG_fail_bg, IMG_level_unlock_item_bg, IMG_more_tab,
                 IMG_pause_resume, IMG_pausebg, IMG_play_btn, IMG_shop_own, IMG_success_bg, IMG_update_tab,
                 IMG_buy_tab, IMG_word_collect, IMG_word_get, IMG_word_jewels, IMG_word_level_fail,
                 IMG_word_points, IMG_word_second, IMG_word_survive, IMG_word_well_done }) {
            // Searching backwards from position 0 can match nowhere but at the start, which makes
            // this a prefix test: 0 for "images/en/x.png" with "images/en/", npos otherwise.
            EXPECT_EQ(std::string(name).rfind(c.dir, 0), 0u) << name;
        }
        EXPECT_STREQ(kUpgradeLayerIncrease, c.increase);
        EXPECT_STREQ(kBuyLayerIntroTitle[3], c.lightningTitle);
        EXPECT_STREQ(kBuyLayerIntroTitle[4], c.fogTitle);
    }
    // Relies on the last row of the table being a language that takes the English column.
    EXPECT_STREQ(IMG_word_well_done, "images/en/word_well_done.png");
    // The tables outlive this test, so English is set again whatever row the loop ended on.
    GameRes::InitGameRes(plat::LanguageType::English);
}

class UtilTest : public testing::Test {
protected:
    void SetUp() override { plat::setLogCapture(true); }
    plat::HeadlessHarness harness;
};

TEST_F(UtilTest, OutOfRangeLookupsLogTheirAssertionLineAndGiveNothing)
{
    plat::setLogToStderr(false);
    struct Case {
        plat::Texture2D* (*lookup)(int);
        int index;
        const char* line;
    };
    const Case cases[] = {
        { getBallTexture, 5, "Classes/Util function:getBallTexture line:117" },
        { getBallTexture, -1, "Classes/Util function:getBallTexture line:117" },
        { getBallAnimationTexture, 7, "Classes/Util function:getBallAnimationTexture line:123" },
        { getPropEffectTexture, 9, "Classes/Util function:getPropEffectTexture line:140" },
        { getPropEffectTexture, -2, "Classes/Util function:getPropEffectTexture line:140" },
        { getTaskIconTexture, 128, "pTaskIndex : 128, [getTaskIconTexture] the pTaskIndex error !!!!" },
        { getTaskIconTexture, 1, "pTaskIndex : 1, [getTaskIconTexture] the pTaskIndex error !!!!" },
    };
    for (const Case& c : cases) {
        // Lines captured for the previous case would otherwise be counted in the size check below.
        plat::clearCapturedLogLines();
        EXPECT_EQ(c.lookup(c.index), nullptr) << c.line;
        std::vector<plat::LogLine> lines = plat::capturedLogLines();
        // Has to be an assertion that stops the test, as the next two lines read the first
        // element.
        ASSERT_EQ(lines.size(), 1u) << c.line;
        EXPECT_EQ(lines[0].text, c.line);
        EXPECT_EQ(lines[0].priority, plat::Priority::Error);
    }
}

TEST_F(UtilTest, LookupsReadTheCacheByTheLoadedName)
{
    // The files live under a resource root of the test's own, and "images" is added as a search
    // path so that the bare name "ball_3.png" resolves.
    std::string root = plat::FileUtils::getInstance()->getWritablePath() + "util-res/";
    ASSERT_TRUE(plat::FileUtils::createDirectories(root + "images"));
    for (const char* name : { "ball_3.png", "fog_pro_effect.png", "mix_jewels.png", "purple_jewels.png" }) {
        ASSERT_TRUE(writeFakePng(root + "images/" + name, 72, 72));
    }
    plat::FileUtils::getInstance()->setResourceRoot(root);
    plat::FileUtils::getInstance()->addSearchPath("images");

    // Not loaded yet: the lookups never load.
    EXPECT_EQ(getBallTexture(2), nullptr);
    EXPECT_EQ(getTexture2DFromCache(nullptr), nullptr);

    plat::TextureCache* cache = plat::TextureCache::getInstance();
    plat::Texture2D* ball = cache->addImage("ball_3.png");
    ASSERT_NE(ball, nullptr);
    // The ball index is one less than the number in the file name: index 2 finds ball_3.png. The
    // same pointer is expected, not a second texture with equal contents.
    EXPECT_EQ(getBallTexture(2), ball);
    EXPECT_EQ(getBallTexture(1), nullptr);
    EXPECT_EQ(getPropEffectTexture(4), cache->addImage("fog_pro_effect.png"));
    EXPECT_EQ(getTaskIconTexture(2), cache->addImage("mix_jewels.png"));
    EXPECT_EQ(getTaskIconTexture(64), cache->addImage("purple_jewels.png"));
}

TEST(Util, GeometryHelpers)
{
    // The helper gives the squared distance, 3 * 3 + 4 * 4 = 25, without taking the root.
    EXPECT_EQ(lengthSquare({ 0, 0 }, { 3, 4 }), 25.0f);
    EXPECT_EQ(absFloat(-2.5f), 2.5f);
    EXPECT_EQ(absFloat(0.0f), 0.0f);
    EXPECT_EQ(absFloat(3.0f), 3.0f);
}

} // namespace
