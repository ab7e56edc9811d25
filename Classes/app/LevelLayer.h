#pragma once

#include "records/LevelItem.h"

#include "platform/core/Layer.h"
#include "platform/core/TableView.h"

#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

namespace plat {
class Sprite;
}

// The level table: a hundred rows, one per level. The levels the player has unlocked
// (one record each) show their number, goals, best stars and best score; the rest show
// the locked row. Touching an unlocked row starts its level; the back button and key
// lead to the menu, the shop button to the shop.
class LevelLayer : public plat::Layer, public plat::TableViewDataSource, public plat::TableViewDelegate {
public:
    static constexpr unsigned kLevelCount = 100;
    static constexpr plat::Size kCellSize { 480, 111 };
    static constexpr plat::Size kTableSize { 480, 694 };
    static constexpr plat::Point kTableOrigin { 0, 90 };
    static constexpr int kTableTag = 6;
    static constexpr int kThumbTag = 2;
    // Nodes of a row: the background, and its children.
    static constexpr int kBackgroundTag = 1;
    static constexpr int kNumberTag = 3;
    static constexpr int kBestScoreTag = 4;
    static constexpr int kTaskIcon1Tag = 7;
    static constexpr int kTaskValue1Tag = 8;
    static constexpr int kTaskIcon2Tag = 9;
    static constexpr int kTaskValue2Tag = 10;
    static constexpr int kStarTag = 11;
    static constexpr int kGlowTag = 12;
    static constexpr int kStarsNeedTag = 13;
    static constexpr int kTrackTag = 14;
    // The thumb's top runs down its track between these heights.
    static constexpr float kThumbTop = 777;
    static constexpr float kThumbTravel = 613;
    // The touched row's bounce, out and back; the level starts when it ends.
    static constexpr float kBounceTime = 0.2f;
    static constexpr uint8_t kPressedOpacity = 147;

    static LevelLayer* create();
    // The images this screen loads for itself and drops when it leaves.
    static std::vector<std::string> images();
    ~LevelLayer() override;
    bool init() override;
    void onExit() override;
    void keyBackClicked() override;

    plat::Size cellSizeForTable(plat::TableView* table) override;
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView* table, plat::TableViewCell* cell) override;

    void setTask(plat::Sprite* background, unsigned index, bool locked);
    void updateTask(plat::Sprite* background, unsigned index, bool locked);
    void scrollBar(plat::TableView* view);

    void toGameScene();
    void backbtnClicked();
    void toShop();
    // "My levels": the player's own level files.
    void toMyLevels();
    static constexpr const char* kMyLevelsButton = "btn_level.png";
    static constexpr plat::Point kMyLevelsAt { 372, 819 };

    // The level number's scale: 0.75 for one digit, 0.6 for two, 0.525 for three.
    static float getFontScale(int number);
    // A goal's amount as a row shows it: "01:30" for a survive time, "5000" for a
    // score, "/20" for jewels.
    static std::string taskAmountText(int kind, int amount);

    unsigned getItemCount() const { return mItemCount; }
    int getSelectedLevel() const { return mSelectedLevel; }
    const std::vector<std::unique_ptr<LevelItem>>& getItems() const { return mItems; }
    plat::TableView* getTableView() const { return mTableView; }
    // True once an unlocked row was touched and its level is on its way.
    bool isStarting() const { return mStarting; }
    // The row at the top of the view.
    unsigned topRow() const;

    // Unlocked levels, the top row and the level chosen, for the game's dump.
    Json::Value dump() const;

protected:
    // Reads the records.
    LevelLayer();

private:
    bool isUnlocked(unsigned index) const { return index < mItemCount; }
    // The row's content, written into new and recycled rows alike.
    void fillRow(plat::Sprite* background, unsigned index);
    void setTaskNodes(plat::Sprite* background, int iconTag, int valueTag, int kind, int amount);

    std::vector<std::unique_ptr<LevelItem>> mItems;
    unsigned mItemCount = 0;
    int mSelectedLevel = 1;
    bool mStarting = false;
    plat::TableView* mTableView = nullptr; // a child
};
