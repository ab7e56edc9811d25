/*
 * Checks the player's settings and purchases as DDConfig keeps them: coins, prop stock, levels and
 * strengths, the sound and music switches, and what reaches the store file. The fixture gives a
 * case its own folder with stub sound files and resets the game's globals before and after it.
 * Changes go to the shared config object in memory, and save() or entering the background carries
 * them to UserDefault. A restart is played by dropping both singletons, so that the next access
 * has to load from disk. Audio is judged by the calls the headless backend records.
 */
#include "GameGlobals.h"
#include "progress/DDConfig.h"

#include "common/Tally.h"
#include "play/SuccessLayer.h"

#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/FileUtils.h"
#include "platform/core/UserDefault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

class DDConfigTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every case starts as a first start: a store folder of its own.
        static int run = 0;
        // The counter is static because gtest builds a new fixture object for each test. A plain
        // member would restart at zero and give every case the same folder, letting one case read
        // the store another had written.
        std::string dir = plat::FileUtils::getInstance()->getWritablePath() + "ddconfig-" + std::to_string(++run) + "/";
        plat::FileUtils::getInstance()->setWritablePath(dir);
        resetGameGlobals();
        // The audio player only passes on files that exist.
        for (const char* name : { "sounds/shoot.mp3", "sounds/rolling.mp3", "sounds/bgMusic.mp3" }) {
            ASSERT_TRUE(plat::FileUtils::createDirectories(dir + "res/sounds"));
            ASSERT_TRUE(plat::FileUtils::writeFileAtomically(dir + "res/" + name, { 0 }));
        }
        plat::FileUtils::getInstance()->setResourceRoot(dir + "res/");
    }
    void TearDown() override { resetGameGlobals(); }

    // As a member it is built before SetUp runs and destroyed after TearDown, so the platform is
    // up for the whole case. Its audio() records the calls that the sound cases count.
    plat::HeadlessHarness harness;
};

TEST_F(DDConfigTest, FirstStartGivesTheDefaults)
{
    DDConfig* config = DDConfig::shareConfig();
    EXPECT_EQ(config->getCoinNum(), 200);
    EXPECT_TRUE(config->getSound());
    EXPECT_TRUE(config->getMusic());
    // Both tables are indexed by prop type. The first six props start with two in stock and the
    // last three with none; the strengths are those of level 0.
    const int stock[kPropTotal] = { 2, 2, 2, 2, 2, 2, 0, 0, 0 };
    const float value[kPropTotal] = { 300, 6, 0, 100, 20, 8, 5, 0, 100 };
    ASSERT_EQ(config->getProps().size(), size_t(kPropTotal));
    for (int i = 0; i < kPropTotal; ++i) {
        EXPECT_EQ(config->getProps()[i]->type, i);
        EXPECT_EQ(config->getPropCount(i), stock[i]) << i;
        EXPECT_EQ(config->getPropLevel(i), 0) << i;
        EXPECT_EQ(config->getPropValue(i), value[i]) << i;
    }
}

TEST_F(DDConfigTest, SaveWritesTheKeysAndALaterStartReadsThem)
{
    // Starting from the defaults, the fire stock becomes 2 + 3 = 5 and the back stock 2 - 1 = 1.
    // Nothing has to reach the store before save().
    DDConfig* config = DDConfig::shareConfig();
    config->setCoinNum(1234);
    config->setSound(false);
    config->addPropCount(kPropFire, 3);
    config->reducePropCount(kPropBack, 1);
    config->upgradeProp(kPropFog, 4);
    config->upgradeProp(kPropArrow, 2);
    config->save();

    plat::UserDefault* store = plat::UserDefault::getInstance();
    // The fallback passed to each getter differs from the expected value, so a key that was never
    // written fails the check instead of passing by its default.
    EXPECT_EQ(store->getIntegerForKey("kPerference_coin", 0), 1234);
    EXPECT_FALSE(store->getBoolForKey("kPerference_sound", true));
    EXPECT_TRUE(store->getBoolForKey("kPerference_music", false));
    EXPECT_EQ(store->getIntegerForKey("kPerference_fire_prop", 0), 5);
    EXPECT_EQ(store->getIntegerForKey("kPerference_back_prop", 0), 1);
    EXPECT_EQ(store->getIntegerForKey("kPerference_fog_level", 0), 4);
    EXPECT_EQ(store->getIntegerForKey("kPerference_arrow_level", 0), 2);
    // hasKey is needed here: through a getter, a stored 0 and a missing key would look the same.
    EXPECT_FALSE(store->hasKey("kPerference_arrow_prop"));
    EXPECT_FALSE(store->hasKey("kPerference_magic_level"));

    // A new process: the store file is read again.
    DDConfig::purgeConfig();
    // Both objects must go. Dropping the config alone would let the new one read the store's
    // memory, and the check would not prove that the file holds the values.
    plat::UserDefault::destroyInstance();
    config = DDConfig::shareConfig();
    EXPECT_EQ(config->getCoinNum(), 1234);
    EXPECT_FALSE(config->getSound());
    EXPECT_EQ(config->getPropCount(kPropFire), 5);
    EXPECT_EQ(config->getPropLevel(kPropFog), 4);
    // Fog starts at 20 and gains 12 over four levels; arrow starts at 5 and gains 2 over two.
    // Strengths are worked out again from the loaded level.
    EXPECT_EQ(config->getPropValue(kPropFog), 32);
    EXPECT_EQ(config->getPropValue(kPropArrow), 7);
}

// What the store file held after each of its writes.
std::vector<std::string> gStoreWrites;

// Runs at the steps of a file write and keeps the content once the temporary file is complete. The
// name is searched for within the path, so a suffix on it does no harm, and writes of other files
// are passed over.
void keepStoreWrite(plat::FileUtils::WriteStep step, const std::string& path)
{
    if (step == plat::FileUtils::WriteStep::TempWritten && path.find("UserDefault.json") != std::string::npos) {
        std::vector<uint8_t> bytes = plat::FileUtils::readWholeFile(path);
        gStoreWrites.emplace_back(bytes.begin(), bytes.end());
    }
}

TEST_F(DDConfigTest, EveryWriteOfAPurchaseOrUpgradeHoldsTheWholeState)
{
    // A game killed between two writes keeps what the last write holds: the coins paid
    // must never be there without what they bought.
    struct Case {
        const char* what;
        void (*change)(DDConfig*);
    };
    const Case cases[] = {
        { "purchase", [](DDConfig* c) { c->setCoinNum(c->getCoinNum() - 200); c->addPropCount(kPropFire, 1); } },
        { "upgrade", [](DDConfig* c) { c->setCoinNum(c->getCoinNum() - 300); c->upgradeProp(kPropFire, 1); } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The store file survives from one case to the next: the upgrade case starts with the fire
        // stock of 3 that the purchase left. The checks therefore compare with the config's
        // getters and not with fixed numbers.
        DDConfig::purgeConfig();
        plat::UserDefault::destroyInstance();
        DDConfig* config = DDConfig::shareConfig();
        config->setCoinNum(1000);
        // Puts a complete older state on disk first. A write that carried the new coins but the
        // old stock, such as 800 coins with 2 fire props, would then show up as a mismatch.
        config->save();
        test.change(config);
        gStoreWrites.clear();
        plat::FileUtils::setWriteStepHook(keepStoreWrite);
        config->save();
        // The hook is taken out before the first ASSERT, since a fatal failure returns at once and
        // would leave it active for later tests.
        plat::FileUtils::setWriteStepHook(nullptr);
        ASSERT_FALSE(gStoreWrites.empty());
        for (const std::string& text : gStoreWrites) {
            std::map<std::string, plat::UserDefault::Value> values;
            ASSERT_TRUE(plat::UserDefault::parse(text, values, nullptr)) << text;
            EXPECT_EQ(std::get<int>(values["kPerference_coin"]), config->getCoinNum()) << text;
            EXPECT_EQ(std::get<int>(values["kPerference_fire_prop"]), config->getPropCount(kPropFire)) << text;
            EXPECT_EQ(std::get<int>(values["kPerference_fire_level"]), config->getPropLevel(kPropFire)) << text;
        }
    }
}

TEST_F(DDConfigTest, CoinsAndStockSaturateAtTheCeilingAndOutOfRangeValuesAreClampedOnLoad)
{
    std::string path = plat::FileUtils::getInstance()->getWritablePath() + "UserDefault.json";
    std::string text = "{ \"kPerference_coin\": 2147483647, \"kPerference_back_prop\": -3, "
                       "\"kPerference_fire_prop\": 2147483000 }";
    ASSERT_TRUE(plat::FileUtils::writeFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end())));
    // The file has to be in place before the store is dropped, because the next access loads it.
    plat::UserDefault::destroyInstance();
    DDConfig* config = DDConfig::shareConfig();
    // The fire stock of 2147483000 still fits an int but lies above the ceiling, so it is cut like
    // the coins, and -3 is raised to 0.
    EXPECT_EQ(config->getCoinNum(), kTallyCeiling);
    EXPECT_EQ(config->getPropCount(kPropBack), 0);
    EXPECT_EQ(config->getPropCount(kPropFire), kTallyCeiling);

    // A large balance plus a gift, a stock plus one more: they stop at the ceiling.
    config->addCoins(200);
    EXPECT_EQ(config->getCoinNum(), kTallyCeiling);
    config->addPropCount(kPropFire, 1);
    EXPECT_EQ(config->getPropCount(kPropFire), kTallyCeiling);
    // A negative amount takes coins away: the ceiling minus itself leaves exactly 0.
    config->addCoins(-kTallyCeiling);
    EXPECT_EQ(config->getCoinNum(), 0);
    // The payout of a win with a huge award.
    EXPECT_EQ(SuccessLayer::computeCoins(2147483647, 2147483647), kTallyCeiling);
}

TEST_F(DDConfigTest, CoinsEarnedWithoutASaveAreNotStored)
{
    DDConfig::shareConfig()->setCoinNum(999);
    EXPECT_FALSE(plat::UserDefault::getInstance()->hasKey("kPerference_coin"));
}

TEST_F(DDConfigTest, AStoredLevelOutsideTheTableIsBroughtIntoRange)
{
    // The levels are stored before the first shareConfig() call, because the config reads them
    // when it is created. Valid levels run from 0 to 5, so 9 becomes 5 and -3 becomes 0, and the
    // strengths follow the corrected level.
    plat::UserDefault::getInstance()->setIntegerForKey("kPerference_boom_level", 9);
    plat::UserDefault::getInstance()->setIntegerForKey("kPerference_pause_level", -3);
    DDConfig* config = DDConfig::shareConfig();
    EXPECT_EQ(config->getPropLevel(kPropBoom), 5);
    EXPECT_EQ(config->getPropValue(kPropBoom), 200);
    EXPECT_EQ(config->getPropLevel(kPropPause), 0);
    EXPECT_EQ(config->getPropValue(kPropPause), 6);
    EXPECT_TRUE(plat::logCaptured("out of range"));
}

TEST_F(DDConfigTest, UpgradeWithoutAStrengthRowKeepsTheValue)
{
    DDConfig* config = DDConfig::shareConfig();
    config->upgradeProp(kPropMagic, 1);
    // The level still rises when there is no strength row; the strength stays at 0 and a line is
    // logged. Lightning, which has a row, goes from 100 to 160 in three levels.
    EXPECT_EQ(config->getPropLevel(kPropMagic), 1);
    EXPECT_EQ(config->getPropValue(kPropMagic), 0);
    EXPECT_TRUE(plat::logCaptured(" [DDConfig::upgradeProp]  无效的 propIndex "));
    config->upgradeProp(kPropLightning, 3);
    EXPECT_EQ(config->getPropValue(kPropLightning), 160);
}

TEST_F(DDConfigTest, PercentIncreaseTable)
{
    // Shares shrink along a row because the same step is added to a growing strength. The last row
    // fits a strength of 20 that gains 3 a level: 3/20 is 15%, 3/23 is 13.04% and 3/32 is 9.38%.
    const float expected[7][5] = {
        { 16.67f, 14.29f, 12.50f, 11.11f, 10.00f },
        { 16.67f, 14.29f, 12.50f, 11.11f, 10.00f },
        { 12.50f, 11.11f, 10.00f, 9.09f, 8.33f },
        { 20.00f, 16.67f, 14.29f, 12.50f, 11.11f },
        { 20.00f, 16.67f, 14.29f, 12.50f, 11.11f },
        { 20.00f, 16.67f, 14.29f, 12.50f, 11.11f },
        { 15.00f, 13.04f, 11.54f, 10.34f, 9.38f },
    };
    DDConfig* config = DDConfig::shareConfig();
    for (int row = 0; row < 7; ++row) {
        for (int level = 0; level < 5; ++level) {
            // Rounds to two decimals to match the table: 16.6667 becomes 1666.67, then 1667, then
            // 16.67.
            float got = std::round(config->computePercentIncrease(row, level) * 100) / 100;
            EXPECT_FLOAT_EQ(got, expected[row][level]) << row << "/" << level;
        }
    }
    // Rows run from 0 to 6 and levels from 0 to 4. Level 5 is the top, so no further increase
    // exists and the answer is 0, with a log line.
    EXPECT_EQ(config->computePercentIncrease(7, 0), 0);
    EXPECT_EQ(config->computePercentIncrease(-1, 0), 0);
    EXPECT_EQ(config->computePercentIncrease(0, 5), 0);
    EXPECT_TRUE(plat::logCaptured("Classes/DDConfig function:computePercentIncrease line:"));
}

TEST_F(DDConfigTest, TheSoundSwitchSilencesEffects)
{
    DDConfig* config = DDConfig::shareConfig();
    EXPECT_NE(config->playEffect("sounds/shoot.mp3"), 0u);
    config->toggleSound();
    // Clears the record after the switch is turned, so that the counts below cover later calls
    // only. A return of 0 means that no effect was started.
    harness.audio().clear();
    EXPECT_EQ(config->playEffect("sounds/shoot.mp3"), 0u);
    EXPECT_EQ(harness.audio().count("playEffect"), 0u);
    config->toggleSound();
    EXPECT_EQ(harness.audio().count("playEffect"), 0u) << "turning sound on replays nothing";
    EXPECT_NE(config->playEffect("sounds/rolling.mp3", true), 0u);
    EXPECT_EQ(harness.audio().count("playEffect"), 1u);
}

TEST_F(DDConfigTest, MusicFollowsItsSwitchAndTheAppState)
{
    DDConfig* config = DDConfig::shareConfig();
    plat::RecordingAudioBackend& audio = harness.audio();
    config->playBgMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_NE(audio.currentMusic().find("sounds/bgMusic.mp3"), std::string::npos);
    config->playBgMusic();
    EXPECT_EQ(audio.count("playMusic"), 1u) << "music already playing is not restarted";

    config->toggleMusic();
    EXPECT_FALSE(config->getMusic());
    EXPECT_FALSE(audio.isMusicPlaying());
    // Coming to the foreground must ask the switch first; otherwise a pause of the app would bring
    // back music the player had turned off.
    config->enterForeground();
    EXPECT_FALSE(audio.isMusicPlaying()) << "music switched off stays off";
    config->toggleMusic();
    EXPECT_TRUE(config->getMusic());
    EXPECT_TRUE(audio.isMusicPlaying());

    config->enterBackground();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(plat::UserDefault::getInstance()->hasKey("kPerference_coin")) << "going to the background saves";
    config->enterForeground();
    EXPECT_TRUE(audio.isMusicPlaying());
}

} // namespace
