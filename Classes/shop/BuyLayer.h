#pragma once

#include "shop/ShopPage.h"

// The shop's buy page: the six props the player fires from the HUD, each for a price in
// coins, with the stock the player holds.
class BuyLayer : public ShopPage {
public:
    static constexpr unsigned kRowCount = 6;
    static constexpr float kRowHeight = 127;
    static constexpr int kPriceTag = 3;
    static constexpr int kDescriptionTag = 2;
    static constexpr int kStockTag = 5;
    static constexpr int kIconTag = 6;
    static constexpr int kTitleTag = 7;
    // Row i sells prop i; prices are kept as the text the button shows.
    static constexpr const char* kIcons[kRowCount] = { "back_prop.png", "pause_prop.png", "magic_prop.png",
        "lightning_prop.png", "fog_prop.png", "fire_prop.png" };
    static constexpr const char* kPrices[kRowCount] = { "300", "200", "300", "200", "100", "400" };

    static BuyLayer* create();
    bool init() override;

    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned idx) override;

    void buyBtnClicked(plat::Node* node);

protected:
    BuyLayer() = default;

private:
    // The player's coins pay for prop `prop`.
    static bool affordable(int prop);
};
