#pragma once

#include "common/PropInfo.h"
#include "shop/ShopPage.h"

// The shop's upgrade page: seven props, five levels each. A level costs a thousand coins
// more than the one before and makes the prop stronger: each row says what it raises,
// from the strength now to the next level's.
class UpdateLayer : public ShopPage {
public:
    // Row r upgrades the prop whose PropInfo::upgradeRow is r.
    static constexpr unsigned kRowCount = kUpgradeRowCount;
    static constexpr float kRowHeight = 128;
    static constexpr int kMaxLevel = kMaxPropLevel;
    static constexpr int kIconTag = 2;
    static constexpr int kTextTag = 3;
    static constexpr int kTitleTag = 7;
    static constexpr int kCostTag = 5;
    static constexpr int kFirstMarkTag = 100;
    static constexpr int kEffectZ = 2;

    static UpdateLayer* create();
    bool init() override;

    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned idx) override;

    void upgradeBtnClicked(plat::Node* node);
    void removeNode(plat::Node* node);

    // The cost of the next level from `level` (0 to 4).
    static int upgradeCost(int level) { return (level + 1) * 1000; }
    // The row's caption: the increase of the next level, or the top level reached.
    static std::string rowText(int row, int level);
    // The prop's level as the page shows it, at most the top level.
    static int shownLevel(int row);

protected:
    UpdateLayer() = default;

private:
    void fillRow(plat::Node* background, int row);
    void playUpgradeEffect(plat::Node* icon);
};
