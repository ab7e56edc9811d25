/*
 * Lists the upgradable props and sells their next levels for coins. The table asks
 * tableCellAtIndex for a row, which makes or reuses a cell; fillRow then writes whatever depends
 * on the level and the balance. A tap goes to upgradeBtnClicked, which takes the coins, raises the
 * level, saves, and has the shop's balance and the rows refreshed. Rows and props are numbered
 * differently: propOfUpgradeRow leads from one to the other, and tables such as kPropInfos and
 * kRaises take the prop index.
 */
#include "shop/UpdateLayer.h"

#include "common/Wording.h"

#include "common/NodeCreation.h"
#include "chain/AnimationSprite.h"
#include "progress/DDConfig.h"
#include "common/GameRes.h"
#include "ui/ListButton.h"
#include "shop/ShopLayer.h"

#include "platform/core/Log.h"
#include "platform/core/Sprite.h"

#include <algorithm>
#include <cstdio>

namespace {

// playUpgradeEffect passes the length, 5, separately, so both have to change together.
constexpr int kEffectFrames[5] = { 0, 1, 2, 3, 4 };

} // namespace

UpdateLayer* UpdateLayer::create()
{
    return initAndAutorelease(new UpdateLayer(), &UpdateLayer::init);
}

bool UpdateLayer::init()
{
    return initPage(kRowCount, kRowHeight);
}

int UpdateLayer::shownLevel(int row)
{
    // The clamp keeps the level usable as an index into the strength values and as a count of
    // marks: with five levels, a stored 7 is treated as 5 and a negative value as 0.
    return std::clamp(DDConfig::shareConfig()->getPropLevel(propOfUpgradeRow(row)), 0, kMaxLevel);
}

namespace {

// What an upgrade raises, in the player's words, by prop index: the name of the strength
// and its unit, in both languages. Props without levels have no row.
struct Raise {
    const char* english;
    const char* englishUnit;
    const char* chinese;
    const char* chineseUnit;
};
// The position in the list is the prop index. The empty entries at 2 and 7 hold the places of
// props without levels, and their null `english` is what rowText tests for.
constexpr Raise kRaises[kPropTotal] = {
    { "Push back", "", "后退", "" },
    { "Freeze", " s", "冻结", " 秒" },
    {},
    { "Bolt width", "", "闪电宽度", "" },
    { "Fog spread", "\u00b0", "喷雾角度", "\u00b0" },
    { "Meteors", "", "流星", " 颗" },
    { "Arrows for", " s", "连射", " 秒" },
    {},
    { "Blast radius", "", "爆炸半径", "" },
};

std::string strengthText(int prop, int level)
{
    const Raise& raise = kRaises[prop];
    char text[32];
    // Meteors count whole, as the rain falls.
    std::snprintf(text, sizeof text, "%d%s", static_cast<int>(kPropInfos[prop].strength[level]),
        Wording::pick(raise.englishUnit, raise.chineseUnit));
    return text;
}

} // namespace

std::string UpdateLayer::rowText(int row, int level)
{
    const int prop = propOfUpgradeRow(row);
    // The sign is tested first, because a negative prop must not index kRaises.
    if (prop < 0 || !kRaises[prop].english) {
        return kUpgradeLayerMaxLevel;
    }
    const std::string name = Wording::pick(kRaises[prop].english, kRaises[prop].chinese);
    // Has to come before the last line, which reads the strength of level + 1; from the top level
    // that would lie beyond the last level.
    if (level >= kMaxLevel) {
        return name + " " + strengthText(prop, kMaxLevel) + " \u00b7 " + kUpgradeLayerMaxLevel;
    }
    // What the next level gives: "Freeze 6 s → 7 s".
    return name + " " + strengthText(prop, level) + " \u2192 " + strengthText(prop, level + 1);
}

plat::TableViewCell* UpdateLayer::tableCellAtIndex(plat::TableView* table, unsigned idx)
{
    if (idx >= kRowCount) {
        plat::logAssert("Classes/UpdateLayer", "tableCellAtIndex", __LINE__);
        return nullptr;
    }
    int row = static_cast<int>(idx);
    const int prop = propOfUpgradeRow(row);
    plat::TableViewCell* cell = nullptr;
    bool created = false;
    plat::Sprite* background = rowBackground(table, "update_item_bg.png", cell, created);
    // Children are made once per cell. A recycled cell may come from another row, so its icon and
    // title are replaced instead, and fillRow refreshes the rest in both cases.
    if (created) {
        addIcon(background, kPropInfos[prop].icon, kIconTag, 1.2f);
        for (int k = 0; k < kMaxLevel; ++k) {
            if (plat::Sprite* mark = plat::Sprite::createWithTexture(image("update_percent.png"))) {
                mark->setAnchorPoint({ 0, 0 });
                // With five levels the marks stand at x 128, 175, 222, 269 and 316, under tags 100
                // to 104, by which fillRow finds them.
                mark->setPosition({ 128.0f + static_cast<float>(k) * 47, 66 });
                background->addChild(mark, 0, kFirstMarkTag + k);
            }
        }
        addText(background, "", 15, { 130, 40 }, kTextTag, { 142, 42 });
        addText(background, kUpgradeLayerTitles[prop], 18, { 128, 96 }, kTitleTag);
        if (ListButton* upgrade = addRowButton(background, "buy.png", row, "0", kCostTag, { 29, 15 })) {
            upgrade->setOnClickListener(this, &UpdateLayer::upgradeBtnClicked);
        }
    } else if (!background->getChildByTag(kButtonTag) || !background->getChildByTag(kTextTag)) {
        plat::logAssert("Classes/UpdateLayer", "tableCellAtIndex", __LINE__);
        return cell;
    } else {
        setIcon(background, kIconTag, kPropInfos[prop].icon);
        setText(background, kTitleTag, kUpgradeLayerTitles[prop]);
    }
    fillRow(background, row);
    return cell;
}

void UpdateLayer::fillRow(plat::Node* background, int row)
{
    int level = shownLevel(row);
    for (int k = 0; k < kMaxLevel; ++k) {
        if (plat::Node* mark = background->getChildByTag(kFirstMarkTag + k)) {
            // Level 3 shows the marks 0, 1 and 2.
            mark->setVisible(k < level);
        }
    }
    setText(background, kTextTag, rowText(row, level));
    if (auto* upgrade = dynamic_cast<ListButton*>(background->getChildByTag(kButtonTag))) {
        // A recycled button still carries the row it served before. Without this, a tap would buy
        // the upgrade of that other row.
        upgrade->setIndex(row);
        upgrade->setVisible(level < kMaxLevel);
        // At the top level there is no next cost, so the hidden button keeps its old number.
        if (level < kMaxLevel) {
            setNumber(upgrade, kCostTag, std::to_string(upgradeCost(level)));
            showAffordable(upgrade, kCostTag, DDConfig::shareConfig()->getCoinNum() >= upgradeCost(level));
        }
    }
}

void UpdateLayer::upgradeBtnClicked(plat::Node* node)
{
    auto* button = dynamic_cast<ListButton*>(node);
    if (!button || button->getIndex() < 0 || button->getIndex() >= static_cast<int>(kRowCount)) {
        plat::logAssert("Classes/UpdateLayer", "upgradeBtnClicked", __LINE__);
        return;
    }
    int row = button->getIndex();
    // Level and balance are read again at the tap and not taken from the row's texts, which may be
    // older.
    int level = shownLevel(row);
    if (level >= kMaxLevel) {
        return;
    }
    int cost = upgradeCost(level);
    DDConfig* config = DDConfig::shareConfig();
    // Tested before anything changes, so a refusal leaves coins and level as they were. With 3500
    // coins at level 2 the cost is 3000: 500 coins remain and the level becomes 3.
    if (config->getCoinNum() < cost) {
        refuse(button);
        return;
    }
    config->playEffect("sounds/upgrade.mp3");
    config->setCoinNum(config->getCoinNum() - cost);
    config->upgradeProp(propOfUpgradeRow(row), level + 1);
    // Coins spent and the level bought reach the store together, so neither is lost.
    config->save();
    if (ShopLayer* shop = getShop()) {
        shop->updateCoin();
    } else {
        plat::logAssert("Classes/UpdateLayer", "upgradeBtnClicked", __LINE__);
    }
    // The effect starts before the reload below, since it takes its place from the icon in the row
    // as it stands now.
    if (plat::Node* background = button->getParent()) {
        if (plat::Node* icon = background->getChildByTag(kIconTag)) {
            playUpgradeEffect(icon);
        }
    }
    // Every row is affected, not just this one: the smaller balance may put other prices out of
    // reach.
    reloadKeepingOffset();
}

void UpdateLayer::playUpgradeEffect(plat::Node* icon)
{
    AnimationSprite* effect = AnimationSprite::createAnimationSprite(image("upgrade_effect.png"), 3, 2, 5);
    if (!effect) {
        return;
    }
    plat::Size size = icon->getContentSize();
    plat::Point world = icon->convertToWorldSpace({ size.width / 2, size.height / 2 });
    // The icon's centre goes from the icon's own space through world space into this page's. The
    // effect becomes a child of the page and not of the row, so rebuilding the rows does not take
    // it away.
    effect->setPosition(convertToNodeSpace(world));
    addChild(effect, kEffectZ);
    // The effect is taken off the page through this callback once it has played; otherwise each
    // purchase would leave another sprite behind.
    effect->animation(kEffectFrames, 5, 0.06f, [this](plat::Node* played) { removeNode(played); });
}

void UpdateLayer::removeNode(plat::Node* node)
{
    if (node) {
        node->removeFromParentAndCleanup(true);
    }
}
