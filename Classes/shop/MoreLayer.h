#pragma once

#include "shop/ShopPage.h"

// The coin packs. The page is built with the tab bar but never shown: its tab opens the
// app's offer list instead, and nothing on the desktop sells the packs, so the buttons
// do nothing.
class MoreLayer : public ShopPage {
public:
    static constexpr unsigned kRowCount = 6;
    static constexpr float kRowHeight = 128;
    static constexpr int kIconTag = 2;
    static constexpr int kTextTag = 3;
    static constexpr int kPriceTag = 5;
    static constexpr const char* kIcons[kRowCount] = { "someCoins1.png", "someCoins2.png", "someCoins3.png",
        "someCoins4.png", "someCoins5.png", "someCoins6.png" };
    static constexpr const char* kTexts[kRowCount] = { "Spend 0.99$ get 2000 coins.",
        "Spend 1.99$ get 4200 coins.", "Spend 4.99$ get 11000 coins.", "Spend 9.99$ get 25000 coins.",
        "Spend 24.99$ get 65000 coins.", "Spend 99.99$ get 350000 coins." };
    static constexpr const char* kPrices[kRowCount] = { "0.99", "1.99", "4.99", "9.99", "24.99", "99.99" };

    static MoreLayer* create();
    bool init() override;

    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned idx) override;

    void buyBtnClicked(plat::Node* node);

protected:
    MoreLayer() = default;
};
