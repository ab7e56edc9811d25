#pragma once

#include "platform/core/Node.h"

#include <array>

class TabButton;
class ShopPage;

namespace plat {
class Sprite;
}

// The shop's three tabs over its pages: buy, upgrade, and one that opens the app's offer
// list. Only the current page is shown; the others wait hidden off the right edge, so
// their buttons are never under a finger.
class TabBar : public plat::Node {
public:
    static constexpr int kTabCount = 3;
    static constexpr int kBuyPage = 0;
    static constexpr int kUpgradePage = 1;
    static constexpr int kMorePage = 2;
    static constexpr float kTabY = 693;
    static constexpr float kFirstTabX = 28.5f;
    static constexpr float kTabWidth = 141;
    static constexpr float kHiddenPageX = 580;

    static TabBar* create();
    ~TabBar() override;
    bool init() override;

    void setCurrIndex(int index);
    int getCurrIndex() const { return mCurrIndex; }
    void tabClicked(plat::Node* node);

    TabButton* getTab(int index) const;
    ShopPage* getPage(int index) const;

protected:
    TabBar() = default;

private:
    std::array<TabButton*, kTabCount> mTabs {}; // children
    std::array<ShopPage*, kTabCount> mPages {}; // children, retained
    std::array<plat::Sprite*, kTabCount> mTabImages {}; // children
    int mCurrIndex = 0;
};
