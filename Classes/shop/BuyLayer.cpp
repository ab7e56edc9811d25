/*
 * Fills the shop's table of props for sale and carries out a purchase. Each row is built once with
 * tagged children, and a reused cell has those children rewritten for its new row. The button
 * carries the row index, which the click handler turns back into a prop and a price. A purchase
 * changes coins and stock in the shared DDConfig, saves, then reloads the table so the rows show
 * the new amounts. The marked row is kept in mMarkedRow and applied whenever a cell is filled.
 */
#include "shop/BuyLayer.h"

#include "common/NodeCreation.h"
#include "progress/DDConfig.h"
#include "common/GameRes.h"
#include "ui/ListButton.h"
#include "shop/ShopLayer.h"

#include "platform/core/Actions.h"
#include "platform/core/LabelAtlas.h"
#include "platform/core/TableView.h"
#include "platform/core/Log.h"
#include "platform/core/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <string>

BuyLayer* BuyLayer::create()
{
    return initAndAutorelease(new BuyLayer(), &BuyLayer::init);
}

bool BuyLayer::init()
{
    return initPage(kRowCount, kRowHeight);
}

plat::TableViewCell* BuyLayer::tableCellAtIndex(plat::TableView* table, unsigned idx)
{
    if (idx >= kRowCount) {
        plat::logAssert("Classes/BuyLayer", "tableCellAtIndex", __LINE__);
        return nullptr;
    }
    plat::TableViewCell* cell = nullptr;
    bool created = false;
    plat::Sprite* background = rowBackground(table, "shop_itembg.png", cell, created);
    const PropInfo& prop = kPropInfos[rowProp(idx)];
    std::string stock = std::to_string(DDConfig::shareConfig()->getPropCount(rowProp(idx)));
    // A new cell gets its children here, under tags; the reuse path below finds them by those
    // tags, so a child added without one could not be updated later.
    if (created) {
        addIcon(background, prop.icon, kIconTag, 1.2f);
        addText(background, kBuyLayerIntroTitle[idx], 20, { 110, 80 }, kTitleTag);
        // Boxed, so a long description wraps before it reaches the price button.
        addText(background, kBuyLayerIntroArray[idx], 15, { 110, 45 }, kDescriptionTag, { 168, 40 });
        if (ListButton* buy
            = addRowButton(background, "buy.png", static_cast<int>(idx), prop.price, kPriceTag, { 29, 15 })) {
            buy->setOnClickListener(this, &BuyLayer::buyBtnClicked);
        }
        if (plat::Sprite* own = plat::Sprite::createWithTexture(image(IMG_shop_own))) {
            own->setAnchorPoint({ 1, 0.5f });
            own->setPosition({ 330, 96 });
            background->addChild(own);
        }
        if (plat::LabelAtlas* count = numberLabel(stock)) {
            count->setAnchorPoint({ 0, 0.5f });
            count->setScale(0.5f);
            count->setPosition({ 333, 96 });
            background->addChild(count, 0, kStockTag);
        }
        showAffordable(
            dynamic_cast<ListButton*>(background->getChildByTag(kButtonTag)), kPriceTag, affordable(idx));
        showMark(background, idx);
        return cell;
    }
    auto* buy = dynamic_cast<ListButton*>(background->getChildByTag(kButtonTag));
    // The stock label is missing if numberLabel gave nothing when the cell was built; such a cell
    // is returned as it stands.
    if (!buy || !background->getChildByTag(kStockTag)) {
        plat::logAssert("Classes/BuyLayer", "tableCellAtIndex", __LINE__);
        return cell;
    }
    setIcon(background, kIconTag, prop.icon);
    setText(background, kTitleTag, kBuyLayerIntroTitle[idx]);
    setText(background, kDescriptionTag, kBuyLayerIntroArray[idx]);
    // The cell may have shown another row before; with the old index left in place, a tap would
    // buy that row's prop.
    buy->setIndex(static_cast<int>(idx));
    setNumber(buy, kPriceTag, prop.price);
    setNumber(background, kStockTag, stock);
    showAffordable(buy, kPriceTag, affordable(idx));
    showMark(background, idx);
    return cell;
}

// Marks the row that sells `prop` and scrolls to it; a prop no row sells clears the mark. Without
// a table yet, the mark is still remembered and shows once cells are filled, but no scrolling
// happens.
void BuyLayer::markProp(int prop)
{
    mMarkedRow = -1;
    for (unsigned row = 0; row < kRowCount; ++row) {
        if (rowProp(row) == prop) {
            mMarkedRow = static_cast<int>(row);
        }
    }
    plat::TableView* table = getTableView();
    if (!table) {
        return;
    }
    table->reloadData();
    if (mMarkedRow < 0) {
        return;
    }
    // The row's middle at the middle of the page, as far as the list can scroll.
    const float total = kRowHeight * static_cast<float>(kRowCount);
    const float view = table->getViewSize().height;
    // With five rows of 100 and a view of 300, row 2 wants 150 - 500 + 250 = -100 and is centred;
    // row 0 wants -300 and is held at -200, row 4 wants 100 and is held at 0. The inner min keeps
    // the lower bound from passing 0 when the list is shorter than the view.
    const float wanted = view / 2 - total + kRowHeight * (static_cast<float>(mMarkedRow) + 0.5f);
    table->setContentOffset({ 0, std::clamp(wanted, std::min(0.0f, view - total), 0.0f) });
}

void BuyLayer::showMark(plat::Node* background, unsigned row)
{
    // The prop the player reached for: its row warmed and its icon beating.
    const bool marked = static_cast<int>(row) == mMarkedRow;
    if (auto* face = dynamic_cast<plat::Sprite*>(background)) {
        face->setColor(marked ? plat::Color3B { 255, 226, 150 } : plat::Color3B { 255, 255, 255 });
    }
    plat::Node* icon = background->getChildByTag(kIconTag);
    if (!icon) {
        return;
    }
    // A reused icon may still be beating for its former row, so the old action is stopped and the
    // scale reset before the mark is decided; otherwise beats would pile up or linger on an
    // unmarked row.
    icon->stopActionByTag(kMarkActionTag);
    icon->setScale(1.2f);
    if (marked) {
        plat::Action* beat = plat::RepeatForever::create(plat::Sequence::create(
            { plat::ScaleTo::create(0.35f, 1.4f), plat::ScaleTo::create(0.35f, 1.2f) }));
        beat->setTag(kMarkActionTag);
        icon->runAction(beat);
    }
}

bool BuyLayer::affordable(unsigned row)
{
    return DDConfig::shareConfig()->getCoinNum() >= std::atoi(kPropInfos[rowProp(row)].price);
}

void BuyLayer::buyBtnClicked(plat::Node* node)
{
    auto* button = dynamic_cast<ListButton*>(node);
    if (!button || button->getIndex() < 0 || button->getIndex() >= static_cast<int>(kRowCount)) {
        plat::logAssert("Classes/BuyLayer", "buyBtnClicked", __LINE__);
        return;
    }
    const unsigned row = static_cast<unsigned>(button->getIndex());
    int price = std::atoi(kPropInfos[rowProp(row)].price);
    DDConfig* config = DDConfig::shareConfig();
    // The balance is checked again at the tap, whatever the row displays. Coins equal to the price
    // are enough and leave 0.
    if (config->getCoinNum() < price) {
        refuse(button);
        return;
    }
    config->playEffect("sounds/clicksound.mp3");
    config->setCoinNum(config->getCoinNum() - price);
    config->addPropCount(rowProp(row), 1);
    // Coins spent and the prop bought reach the store together, so neither is lost.
    config->save();
    if (ShopLayer* shop = getShop()) {
        shop->updateCoin();
    } else {
        plat::logAssert("Classes/BuyLayer", "buyBtnClicked", __LINE__);
    }
    // Fewer coins can put other rows out of reach too, so the whole table is refreshed, not just
    // the row bought from.
    reloadKeepingOffset();
}
