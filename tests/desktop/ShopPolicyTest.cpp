// What each skill buys between two tries of a level it lost, at the shop's prices.
#include "ShopPolicy.h"
#include "progress/DDConfig.h"

#include <gtest/gtest.h>

namespace {

std::string bought(const std::vector<ShopPolicy::Purchase>& list)
{
    std::string out;
    for (const ShopPolicy::Purchase& p : list) {
        out += (out.empty() ? "" : " ") + std::string(p.upgrade ? "+" : "") + ShopPolicy::propName(p.prop);
    }
    return out;
}

} // namespace

TEST(ShopPolicy, EachSkillBuysOnlyWhatItUsesAndOnlyWhatItCanPay)
{
    const std::vector<int> none(9, 0);
    std::vector<int> heldPause = none;
    heldPause[kPropPause] = 1;
    std::vector<int> backAtTop = none;
    backAtTop[kPropBack] = 5;
    struct Case {
        int skill;
        int coins;
        std::vector<int> stock;
        std::vector<int> levels;
        std::string expected;
    };
    const Case cases[] = {
        // The beginner never presses a prop button.
        { 1, 5000, none, none, "" },
        { 2, 5000, none, none, "" },
        // The middle player: a pause (200), then a back (300) when the coins reach.
        { 3, 199, none, none, "" },
        { 3, 200, none, none, "pause" },
        { 3, 500, none, none, "pause back" },
        { 3, 500, heldPause, none, "back" },
        { 3, 5000, none, none, "pause back" },
        { 4, 899, none, none, "pause back" },
        { 4, 900, none, none, "pause back fire" },
        // The expert also keeps a magic, and upgrades back with 500 coins to spare.
        { 5, 1200, none, none, "pause back fire magic" },
        { 5, 2699, none, none, "pause back fire magic" },
        { 5, 2700, none, none, "pause back fire magic +back" },
        { 5, 20000, none, backAtTop, "pause back fire magic" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bought(ShopPolicy(c.skill).choose(c.coins, c.stock, c.levels)), c.expected)
            << "skill " << c.skill << " with " << c.coins << " coins";
    }
}

TEST(ShopPolicy, ShoppingSpendsTheCoinsAndFillsTheStock)
{
    DDConfig* config = DDConfig::shareConfig();
    ShopPolicy::emptyStock(*config);
    config->setCoinNum(2700);
    const std::vector<ShopPolicy::Purchase> list = ShopPolicy(5).shop(*config);
    EXPECT_EQ(bought(list), "pause back fire magic +back");
    EXPECT_EQ(config->getCoinNum(), 500);
    for (int prop : { kPropPause, kPropBack, kPropFire, kPropMagic }) {
        EXPECT_EQ(config->getPropCount(prop), 1) << ShopPolicy::propName(prop);
    }
    EXPECT_EQ(config->getPropCount(kPropFog), 0);
    EXPECT_EQ(config->getPropLevel(kPropBack), 1);
    Json::Value counts;
    ShopPolicy::tally(list, counts);
    EXPECT_EQ(counts["pause"].asInt(), 1);
    EXPECT_EQ(counts["upgrades"]["back"].asInt(), 1);
}
