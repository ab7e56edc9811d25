#include "common/PropInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The two numberings of the props that the game and its files depend on: the prop index
// (the player's stock and its preference keys, the HUD, the shop) and the ball kind (the
// effect images and ball frames, dumps and saved runs). They part from index 5 on.
TEST(PropInfo, PropIndicesAndBallKindsMapOneToTheOther)
{
    struct Case {
        PropIndex prop;
        const char* name;
        int kind;
        const char* effectImage;
    };
    const Case cases[] = {
        { kPropBack, "back", 1, "back_prop_effect.png" },
        { kPropPause, "pause", 2, "pause_prop_effect.png" },
        { kPropMagic, "magic", 3, "magic_prop_effect.png" },
        { kPropLightning, "lightning", 4, "lighting_prop_effect.png" },
        { kPropFog, "fog", 5, "fog_pro_effect.png" },
        { kPropFire, "fire", 9, "fire_prop_effect.png" },
        { kPropArrow, "arrow", 8, "arrow_prop_effect.png" },
        { kPropColorful, "colorful", 6, "colorful_prop_effect.png" },
        { kPropBoom, "boom", 7, "boom_prop_effect.png" },
    };
    for (const Case& c : cases) {
        const PropInfo& info = kPropInfos[c.prop];
        EXPECT_STREQ(info.name, c.name);
        EXPECT_EQ(info.kind, c.kind) << c.name;
        EXPECT_EQ(propIndexOfKind(c.kind), c.prop) << c.name;
        EXPECT_EQ(propEffectIndex(c.kind), c.kind - 1) << c.name;
        EXPECT_STREQ(info.effectImage, c.effectImage) << c.name;
    }
    EXPECT_EQ(propIndexOfKind(kNormalBall), -1);
    EXPECT_EQ(propIndexOfKind(10), -1);
}

// The HUD shows six props left to right, the buy page sells the same six, and the upgrade
// page lists seven in an order of its own.
TEST(PropInfo, HudShopAndUpgradePageListTheirProps)
{
    auto listed = [](auto has, int count) {
        std::vector<int> props;
        for (int n = 0; n < count; ++n) {
            props.push_back(nthProp(has, n));
        }
        return props;
    };
    const std::vector<int> six { kPropBack, kPropPause, kPropMagic, kPropLightning, kPropFog, kPropFire };
    EXPECT_EQ(listed(kOnHud, kHudPropCount), six);
    EXPECT_EQ(listed(kOnSale, kSoldPropCount), six);
    EXPECT_EQ(nthProp(kOnHud, kHudPropCount), -1);

    std::vector<int> rows;
    for (int row = 0; row < kUpgradeRowCount; ++row) {
        rows.push_back(propOfUpgradeRow(row));
    }
    EXPECT_EQ(rows,
        (std::vector<int> {
            kPropBack, kPropPause, kPropFire, kPropArrow, kPropBoom, kPropLightning, kPropFog }));
    EXPECT_EQ(propOfUpgradeRow(kUpgradeRowCount), -1);

    for (int slot = 1; slot < kHudPropCount; ++slot) {
        EXPECT_LT(
            kPropInfos[nthProp(kOnHud, slot - 1)].hudButton.x, kPropInfos[nthProp(kOnHud, slot)].hudButton.x)
            << kPropInfos[slot].name;
    }
}

} // namespace
