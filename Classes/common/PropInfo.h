#pragma once

#include "common/BallKind.h"

#include "platform/core/Geometry.h"

// Prop indices of the player's stock, the HUD and the shop. Prop balls in a chain count
// their kinds in another order (BallKind); PropInfo::kind maps one to the other.
enum PropIndex {
    kPropBack = 0,
    kPropPause = 1,
    kPropMagic = 2,
    kPropLightning = 3,
    kPropFog = 4,
    kPropFire = 5,
    kPropArrow = 6,
    kPropColorful = 7,
    kPropBoom = 8,
    kPropTotal = 9,
};

// A prop grows stronger in this many levels, bought on the shop's upgrade page.
inline constexpr int kMaxPropLevel = 5;

// Everything the game names a prop by, in one row: the HUD, the shop, the player's store,
// the playfield and the autoplayer read it here. What a prop does when it goes off stays
// with the playfield and the shooter.
struct PropInfo {
    // The prop's word in reports and logs.
    const char* name;
    // The kind of its prop balls.
    BallKind kind;
    // The HUD button and the shop's icon; nullptr for a prop shown in neither.
    const char* icon;
    // The flash of a chain ball turning into this prop ball.
    const char* effectImage;
    // The symbol that flies to the shooter and loads its ball; nullptr for a prop that acts
    // on the chains.
    const char* symbol;
    // Played as the HUD sets the prop off (back and pause also when a ball of theirs goes);
    // nullptr for a prop that plays its own.
    const char* sound;
    // The HUD's prop bar: the button's centre and its stock counter.
    bool onHud;
    plat::Point hudButton;
    plat::Point hudStock;
    // The buy page's price in coins, as its button shows it; nullptr when not sold.
    const char* price;
    // The row of the shop's upgrade page; -1 for a prop without levels.
    int upgradeRow;
    // Preference keys of the stock and the level; nullptr: never stored.
    const char* stockKey;
    const char* levelKey;
    // The prop's strength at each level (see Prop::value).
    float strength[kMaxPropLevel + 1];
};

// By prop index.
inline constexpr PropInfo kPropInfos[kPropTotal] = {
    { .name = "back",
        .kind = kBackBall,
        .icon = "back_prop.png",
        .effectImage = "back_prop_effect.png",
        .symbol = nullptr,
        .sound = "sounds/back.mp3",
        .onHud = true,
        .hudButton = { 52.5f, 34 },
        .hudStock = { 75, 17 },
        .price = "300",
        .upgradeRow = 0,
        .stockKey = "kPerference_back_prop",
        .levelKey = "kPerference_back_level",
        .strength = { 300, 350, 400, 450, 500, 550 } },
    { .name = "pause",
        .kind = kPauseBall,
        .icon = "pause_prop.png",
        .effectImage = "pause_prop_effect.png",
        .symbol = nullptr,
        .sound = "sounds/ice.mp3",
        .onHud = true,
        .hudButton = { 127.5f, 34 },
        .hudStock = { 147, 17 },
        .price = "200",
        .upgradeRow = 1,
        .stockKey = "kPerference_pause_prop",
        .levelKey = "kPerference_pause_level",
        .strength = { 6, 7, 8, 9, 10, 11 } },
    { .name = "magic",
        .kind = kMagicBall,
        .icon = "magic_prop.png",
        .effectImage = "magic_prop_effect.png",
        .symbol = "symbol_magic.png",
        .sound = "sounds/pro_click.mp3",
        .onHud = true,
        .hudButton = { 202.5f, 34 },
        .hudStock = { 221, 17 },
        .price = "300",
        .upgradeRow = -1,
        .stockKey = "kPerference_magic_prop",
        .levelKey = nullptr,
        .strength = {} },
    { .name = "lightning",
        .kind = kLightingBall,
        .icon = "lightning_prop.png",
        .effectImage = "lighting_prop_effect.png",
        .symbol = "symbol_lighting.png",
        .sound = "sounds/pro_click.mp3",
        .onHud = true,
        .hudButton = { 277.5f, 34 },
        .hudStock = { 297, 17 },
        .price = "200",
        .upgradeRow = 5,
        .stockKey = "kPerference_lightning_prop",
        .levelKey = "kPerference_light_level",
        .strength = { 100, 120, 140, 160, 180, 200 } },
    { .name = "fog",
        .kind = kFogBall,
        .icon = "fog_prop.png",
        .effectImage = "fog_pro_effect.png",
        .symbol = "symbol_fog.png",
        .sound = "sounds/pro_click.mp3",
        .onHud = true,
        .hudButton = { 352.5f, 34 },
        .hudStock = { 372, 17 },
        .price = "100",
        .upgradeRow = 6,
        .stockKey = "kPerference_fog_prop",
        .levelKey = "kPerference_fog_level",
        .strength = { 20, 23, 26, 29, 32, 35 } },
    // The rain plays its own loop.
    { .name = "fire",
        .kind = kFireBall,
        .icon = "fire_prop.png",
        .effectImage = "fire_prop_effect.png",
        .symbol = nullptr,
        .sound = nullptr,
        .onHud = true,
        .hudButton = { 427.5f, 34 },
        .hudStock = { 445, 17 },
        .price = "400",
        .upgradeRow = 2,
        .stockKey = "kPerference_fire_prop",
        .levelKey = "kPerference_fire_level",
        .strength = { 8, 9, 10, 11, 12, 13 } },
    { .name = "arrow",
        .kind = kArrowBall,
        .icon = "arrow_prop.png",
        .effectImage = "arrow_prop_effect.png",
        .symbol = "symbol_arrow.png",
        .sound = nullptr,
        .onHud = false,
        .hudButton = {},
        .hudStock = {},
        .price = nullptr,
        .upgradeRow = 3,
        .stockKey = nullptr,
        .levelKey = "kPerference_arrow_level",
        .strength = { 5, 6, 7, 8, 9, 10 } },
    { .name = "colorful",
        .kind = kColorfulBall,
        .icon = nullptr,
        .effectImage = "colorful_prop_effect.png",
        .symbol = "symbol_color.png",
        .sound = nullptr,
        .onHud = false,
        .hudButton = {},
        .hudStock = {},
        .price = nullptr,
        .upgradeRow = -1,
        .stockKey = nullptr,
        .levelKey = nullptr,
        .strength = {} },
    { .name = "boom",
        .kind = kBoomBall,
        .icon = "boom_prop.png",
        .effectImage = "boom_prop_effect.png",
        .symbol = "symbol_boom.png",
        .sound = nullptr,
        .onHud = false,
        .hudButton = {},
        .hudStock = {},
        .price = nullptr,
        .upgradeRow = 4,
        .stockKey = nullptr,
        .levelKey = "kPerference_boom_level",
        .strength = { 100, 120, 140, 160, 180, 200 } },
};

// The prop index of a prop ball's kind; -1 for a normal ball or an unknown kind.
constexpr int propIndexOfKind(int kind)
{
    for (int i = 0; i < kPropTotal; ++i) {
        if (kPropInfos[i].kind == kind) {
            return i;
        }
    }
    return -1;
}

// The n-th prop (from 0, in prop index order) that `has`, or -1: the HUD's buttons, the buy
// page's and the upgrade page's rows.
template <typename Has> constexpr int nthProp(Has has, int n)
{
    for (int i = 0; i < kPropTotal; ++i) {
        if (has(kPropInfos[i]) && n-- == 0) {
            return i;
        }
    }
    return -1;
}

template <typename Has> constexpr int countProps(Has has)
{
    int n = 0;
    for (const PropInfo& prop : kPropInfos) {
        n += has(prop) ? 1 : 0;
    }
    return n;
}

inline constexpr auto kOnHud = [](const PropInfo& prop) { return prop.onHud; };
inline constexpr auto kOnSale = [](const PropInfo& prop) { return prop.price != nullptr; };

inline constexpr int kHudPropCount = countProps(kOnHud);
inline constexpr int kSoldPropCount = countProps(kOnSale);
inline constexpr int kUpgradeRowCount = countProps([](const PropInfo& prop) { return prop.upgradeRow >= 0; });

// The prop on row `row` of the upgrade page, or -1.
constexpr int propOfUpgradeRow(int row)
{
    for (int i = 0; i < kPropTotal; ++i) {
        if (kPropInfos[i].upgradeRow >= 0 && kPropInfos[i].upgradeRow == row) {
            return i;
        }
    }
    return -1;
}

namespace prop_info_checks {
// Every prop ball kind belongs to exactly one prop, and the upgrade rows are 0 … n − 1.
constexpr bool kindsAreOneToOne()
{
    for (int kind = kBackBall; kind <= kFireBall; ++kind) {
        if (countProps([kind](const PropInfo& prop) { return prop.kind == kind; }) != 1) {
            return false;
        }
    }
    return true;
}
constexpr bool upgradeRowsAreDense()
{
    for (int row = 0; row < kUpgradeRowCount; ++row) {
        if (propOfUpgradeRow(row) < 0) {
            return false;
        }
    }
    return true;
}
static_assert(kindsAreOneToOne());
static_assert(upgradeRowsAreDense());
static_assert(kPropTotal == kPropBallKinds);
} // namespace prop_info_checks
