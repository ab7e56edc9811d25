#pragma once

#include "platform/core/Layer.h"
#include "platform/core/TableView.h"

#include <string>

class ListButton;
class ShopLayer;

namespace plat {
class LabelAtlas;
class LabelTTF;
class Texture2D;
class Sprite;
} // namespace plat

// What the three shop pages share: one table of rows over the page, rows on a
// background sprite, brown captions, atlas numbers and a row button that knows its row.
class ShopPage : public plat::Layer, public plat::TableViewDataSource, public plat::TableViewDelegate {
public:
    static constexpr int kTableTag = 0;
    static constexpr int kBackgroundTag = 1;
    static constexpr int kButtonTag = 4;
    static constexpr const char* kTextFont = "AppleGothic";
    static constexpr const char* kNumberAtlas = "info_number.png";

    plat::Size cellSizeForTable(plat::TableView* table) override;
    unsigned numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView* table, plat::TableViewCell* cell) override;

    plat::TableView* getTableView() const { return mTableView; }
    // The shop this page lies in (page → tab bar → shop), or nullptr.
    ShopLayer* getShop() const;
    // Rows are built again from the player's stock, the list staying where it was.
    void reloadKeepingOffset();

    // The cached image, loaded when the cache does not hold it yet.
    static plat::Texture2D* image(const char* name);
    static plat::LabelAtlas* numberLabel(const std::string& text);

protected:
    ShopPage() = default;
    bool initPage(unsigned rows, float rowHeight);

    // The row's background (tag 1) at the page's row origin, in a new or recycled cell.
    // `created` tells whether the children have to be made.
    plat::Sprite* rowBackground(
        plat::TableView* table, const char* image, plat::TableViewCell*& cell, bool& created);
    // A caption child at `at`, anchored at its left middle.
    static plat::LabelTTF* addText(plat::Node* parent, const std::string& text, float size, plat::Point at,
        int tag, plat::Size box = plat::SizeZero);
    static void setText(plat::Node* parent, int tag, const std::string& text);
    static void setNumber(plat::Node* parent, int tag, const std::string& text);
    static plat::Sprite* addIcon(plat::Node* parent, const char* image, int tag, float scale);
    static void setIcon(plat::Node* parent, int tag, const char* image);
    // The style-1 row button (tag 4) with its number label as child; the page sets its
    // handler.
    static ListButton* addRowButton(plat::Node* parent, const char* image, int row, const std::string& number,
        int numberTag, plat::Point numberAt);
    // A price the player cannot pay is shown dimmed, button and digits alike.
    static void showAffordable(ListButton* button, int numberTag, bool affordable);
    // A touch on a price the player cannot pay: the button shakes its head.
    static void refuse(ListButton* button);

    plat::TableView* mTableView = nullptr; // a child
    unsigned mRows = 0;
    float mRowHeight = 0;
};
