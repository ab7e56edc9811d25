#pragma once

#include "common/PropInfo.h"
#include "shop/ShopPage.h"

// The shop's buy page: the six props the player fires from the HUD, each for a price in
// coins, with the stock the player holds.
class BuyLayer : public ShopPage {
public:
    // Row r sells the r-th prop with a price (PropInfo::price, kept as the text the button
    // shows).
    static constexpr unsigned kRowCount = kSoldPropCount;
    static constexpr float kRowHeight = 127;
    static constexpr int kPriceTag = 3;
    static constexpr int kDescriptionTag = 2;
    static constexpr int kStockTag = 5;
    static constexpr int kIconTag = 6;
    static constexpr int kTitleTag = 7;
    static constexpr int kMarkActionTag = 8;

    static BuyLayer* create();
    bool init() override;

    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned idx) override;

    void buyBtnClicked(plat::Node* node);

    // The row of `prop` scrolled into the middle of the page and marked, for a player who
    // tapped that prop with none left; -1 (or a prop not sold) marks none.
    void markProp(int prop);
    int getMarkedProp() const { return mMarkedRow >= 0 ? rowProp(static_cast<unsigned>(mMarkedRow)) : -1; }

protected:
    BuyLayer() = default;

private:
    // The prop index row `row` sells.
    static int rowProp(unsigned row) { return nthProp(kOnSale, static_cast<int>(row)); }
    // The player's coins pay for the prop of `row`.
    static bool affordable(unsigned row);
    void showMark(plat::Node* background, unsigned row);

    int mMarkedRow = -1;
};
