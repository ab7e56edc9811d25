/*
 * Builds and refills the rows of coin packs through the row helpers of ShopPage, with the button's
 * index and price label updated whenever a cell is recycled. Prices are decimal text that is only
 * displayed, so no row depends on the coin balance.
 */
#include "shop/MoreLayer.h"

#include "common/NodeCreation.h"
#include "ui/ListButton.h"

#include "platform/core/LabelAtlas.h"
#include "platform/core/Log.h"
#include "platform/core/Sprite.h"

MoreLayer* MoreLayer::create()
{
    return initAndAutorelease(new MoreLayer(), &MoreLayer::init);
}

bool MoreLayer::init()
{
    return initPage(kRowCount, kRowHeight);
}

plat::TableViewCell* MoreLayer::tableCellAtIndex(plat::TableView* table, unsigned idx)
{
    // The index is unsigned, so this one test keeps it inside the icon, text and price arrays.
    if (idx >= kRowCount) {
        plat::logAssert("Classes/MoreLayer", "tableCellAtIndex", __LINE__);
        return nullptr;
    }
    plat::TableViewCell* cell = nullptr;
    bool created = false;
    plat::Sprite* background = rowBackground(table, "shop_itembg.png", cell, created);
    if (created) {
        addIcon(background, kIcons[idx], kIconTag, 1);
        addText(background, kTexts[idx], 20, { 110, 60 }, kTextTag, { 190, 67 });
        if (ListButton* buy = addRowButton(
                background, "buy_coin.png", static_cast<int>(idx), kPrices[idx], kPriceTag, { 25, 15 })) {
            buy->setOnClickListener(this, &MoreLayer::buyBtnClicked);
        }
        return cell;
    }
    auto* buy = dynamic_cast<ListButton*>(background->getChildByTag(kButtonTag));
    if (!buy) {
        plat::logAssert("Classes/MoreLayer", "tableCellAtIndex", __LINE__);
        return cell;
    }
    setIcon(background, kIconTag, kIcons[idx]);
    setText(background, kTextTag, kTexts[idx]);
    buy->setIndex(static_cast<int>(idx));
    // The price label is a child of the button, not of the background, so it is looked up there.
    setNumber(buy, kPriceTag, kPrices[idx]);
    return cell;
}

void MoreLayer::buyBtnClicked(plat::Node*) { }
