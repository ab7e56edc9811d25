/*
 * Checks that dumpGame describes the screen now showing, either the level table with its unlocked
 * levels or the shop with its page, origin and coins, and leaves the other screen's entry null.
 */
#include "StoreFixture.h"

#include "progress/DDConfig.h"
#include "GameDump.h"
#include "app/LevelLayer.h"
#include "shop/ShopLayer.h"

namespace {

using StoreDump = StoreFixture;

TEST_F(StoreDump, ShowsTheOpenLevelsAndTheShopsPageAndCoins)
{
    writeRecords(50);
    show(LevelLayer::create());
    Json::Value dump = dumpGame();
    EXPECT_EQ(dump["levelTable"]["unlocked"].asInt(), 50);
    EXPECT_EQ(dump["levelTable"]["levels"].size(), 50u);
    // The list counts from 0, so level 50 sits at index 49.
    EXPECT_EQ(dump["levelTable"]["levels"][49]["level"].asInt(), 50);
    EXPECT_EQ(dump["levelTable"]["topLevel"].asInt(), 48);
    EXPECT_TRUE(dump["shop"].isNull());

    DDConfig::shareConfig()->setCoinNum(1234);
    show(ShopLayer::createShopLayer(ShopLayer::kFromLevelTable));
    dump = dumpGame();
    EXPECT_TRUE(dump["levelTable"].isNull());
    EXPECT_EQ(dump["shop"]["page"].asString(), "buy");
    // 3 is the value of kFromLevelTable, the origin the shop was opened with.
    EXPECT_EQ(dump["shop"]["origin"].asInt(), 3);
    EXPECT_EQ(dump["shop"]["coinLabel"].asString(), "1234");
    EXPECT_EQ(dump["coins"].asInt(), 1234);
    showing<ShopLayer>()->toUpgradeLayer();
    EXPECT_EQ(dumpGame()["shop"]["page"].asString(), "upgrade");
}

} // namespace
