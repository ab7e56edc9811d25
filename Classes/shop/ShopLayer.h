#pragma once

#include "platform/core/Layer.h"

#include <json/value.h>

#include <string>
#include <vector>

class TabBar;

// The shop: the coin balance, the tab bar with the buy and upgrade pages, the add-coins
// button, and a back button whose way out depends on where the shop was opened. Coins
// the app awards while the shop is up are collected every 0.3 s.
class ShopLayer : public plat::Layer {
public:
    // Where the shop was opened from.
    static constexpr int kFromMenu = 0;
    static constexpr int kFromPlay = 1;
    static constexpr int kFromFailScreen = 2;
    static constexpr int kFromLevelTable = 3;
    static constexpr int kCoinLabelTag = 0;
    static constexpr int kTabBarTag = 1;
    static constexpr float kCoinPollInterval = 0.3f;
    // The balance between the coin plate's icon and the "+" button: nine digits fit.
    static constexpr float kCoinScale = 0.5f;
    static constexpr float kCoinBoxWidth = 58;
    static constexpr uint8_t kPressedOpacity = 147;

    static ShopLayer* createShopLayer(int origin);
    bool init() override;
    void onExit() override;
    // The buy page, scrolled to the row of `prop` with that row marked.
    void markProp(int prop);
    // The images of the screen the back button leads to, decoded ahead while the shop
    // is up; none when it closes over a level.
    std::vector<std::string> nextScreenImages() const;
    // The in-game shop answers the HUD's back key as its back button; as a screen of its
    // own the shop does not listen to the key.
    void keyBackClicked() override;

    virtual int getBelong() const { return mBelong; }
    virtual void setBelong(int origin) { mBelong = origin; }

    void updateCoin();
    void toUpgradeLayer();
    void checkCoins(float dt);
    void addCoinBtnClicked();
    void backBtnClicked();

    TabBar* getTabBar() const;
    // Origin, page shown and coin label, for the game's dump.
    Json::Value dump() const;

protected:
    ShopLayer() = default;

private:
    int mBelong = kFromMenu;
};
