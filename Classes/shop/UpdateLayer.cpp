#include "shop/UpdateLayer.h"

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
    return std::clamp(DDConfig::shareConfig()->getPropLevel(propOfUpgradeRow(row)), 0, kMaxLevel);
}

std::string UpdateLayer::rowText(int row, int level)
{
    if (level >= kMaxLevel) {
        return kUpgradeLayerMaxLevel;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%s %.2f%%", kUpgradeLayerIncrease,
        static_cast<double>(DDConfig::shareConfig()->computePercentIncrease(row, level)));
    return text;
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
    if (created) {
        addIcon(background, kPropInfos[prop].icon, kIconTag, 1.2f);
        for (int k = 0; k < kMaxLevel; ++k) {
            if (plat::Sprite* mark = plat::Sprite::createWithTexture(image("update_percent.png"))) {
                mark->setAnchorPoint({ 0, 0 });
                mark->setPosition({ 128.0f + static_cast<float>(k) * 47, 66 });
                background->addChild(mark, 0, kFirstMarkTag + k);
            }
        }
        addText(background, "", 16, { 130, 40 }, kTextTag);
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
            mark->setVisible(k < level);
        }
    }
    setText(background, kTextTag, rowText(row, level));
    if (auto* upgrade = dynamic_cast<ListButton*>(background->getChildByTag(kButtonTag))) {
        upgrade->setIndex(row);
        upgrade->setVisible(level < kMaxLevel);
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
    int level = shownLevel(row);
    if (level >= kMaxLevel) {
        return;
    }
    int cost = upgradeCost(level);
    DDConfig* config = DDConfig::shareConfig();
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
    if (plat::Node* background = button->getParent()) {
        if (plat::Node* icon = background->getChildByTag(kIconTag)) {
            playUpgradeEffect(icon);
        }
    }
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
    effect->setPosition(convertToNodeSpace(world));
    addChild(effect, kEffectZ);
    effect->animation(kEffectFrames, 5, 0.06f, [this](plat::Node* played) { removeNode(played); });
}

void UpdateLayer::removeNode(plat::Node* node)
{
    if (node) {
        node->removeFromParentAndCleanup(true);
    }
}
