#pragma once

#include "level/CustomLevel.h"

#include "platform/core/Geometry.h"
#include "platform/core/Layer.h"

#include <memory>
#include <string>
#include <vector>

namespace plat {
class LabelTTF;
class Node;
} // namespace plat

// "My levels": the level files in the player's "levels/" folder, each a row with its
// name and a small picture of its track; a touched row plays that level, and its result
// screen leads back here. The folder is read each time the screen is built, so files
// dropped into it show up. A file that cannot be played says why on this screen, which
// stays.
class MyLevelsLayer : public plat::Layer {
public:
    static constexpr int kRows = 6;
    static constexpr float kRowHeight = 111;
    static constexpr float kFirstRowY = 700;
    static constexpr int kNoticeTag = 20;
    static constexpr int kPageTag = 21;
    static constexpr plat::Point kNextPageAt { 420, 80 };

    static MyLevelsLayer* create();
    bool init() override;
    void keyBackClicked() override;

    void backBtnClicked();
    void rowClicked(plat::Node* row);
    void nextPageClicked();
    void previousPageClicked();
    // Plays the level of row `index` of the page shown, or shows why it cannot be
    // played; false then.
    bool playRow(int index);

    // What the notice line says (empty when nothing went wrong).
    std::string getNotice() const;
    // Rows on the page shown; pages of kRows.
    int getRowCount() const { return static_cast<int>(mFiles.size()); }
    int getPage() const { return mPage; }
    int getPageCount() const;
    void showPage(int page);

protected:
    MyLevelsLayer() = default;

private:
    void showNotice(const std::string& text);

    struct Row {
        std::string path;
        std::unique_ptr<CustomLevel> level; // null when it cannot be played
        std::string error;
    };
    std::vector<std::string> mPaths; // every level file listed
    std::vector<Row> mFiles; // the page shown
    int mPage = 0;
};
