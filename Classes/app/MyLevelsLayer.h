#pragma once

#include "common/LevelExchange.h"
#include "level/CustomLevel.h"

#include <json/value.h>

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
// name and a picture of its track; a touched row plays that level, and its result
// screen leads back here. The folder is read each time the screen is built, so files
// dropped into it show up. A file that cannot be played says why on this screen, which
// stays. Where the host can move files in and out (a web page, whose folder lives in the
// browser), "Import" brings level files in and each row has "Export"; elsewhere the
// screen says where the folder is.
class MyLevelsLayer : public plat::Layer {
public:
    static constexpr int kRows = 6;
    static constexpr float kRowHeight = 111;
    static constexpr float kFirstRowY = 700;
    static constexpr int kNoticeTag = 20;
    static constexpr int kPageTag = 21;
    static constexpr plat::Point kNextPageAt { 420, 80 };
    static constexpr int kFolderTag = 22;
    static constexpr int kHintTag = 23;
    static constexpr int kBackArrowTag = 24;
    static constexpr int kNextArrowTag = 25;
    // The top bar's "Import", and each row's "Export" in row-background points.
    static constexpr plat::Point kImportAt { 302, 819 };
    // "New level" at the top bar's end, and each row's "Edit" in row-background points.
    static constexpr plat::Point kNewLevelAt { 414, 819 };
    static constexpr plat::Point kEditInRow { 234, 24 };
    static constexpr plat::Point kExportInRow { 152, 24 };
    // Each playable row's "Rate" where the host can rate a level: in Export's place,
    // since the host that moves files (the browser) has no rater.
    static constexpr plat::Point kRateInRow = kExportInRow;
    // The picture of a row's track, in row-background points.
    static constexpr plat::Size kTrackBox { 58, 103 };
    static constexpr plat::Point kTrackAt { 40, 45 };

    static MyLevelsLayer* create();
    bool init() override;
    void keyBackClicked() override;

    void backBtnClicked();
    void rowClicked(plat::Node* row);
    void newLevelClicked();
    void editClicked(plat::Node* button);
    // Opens row `index` of the page shown in the editor, or says why it cannot; false then.
    bool editRow(int index);
    // Plays `level` as the custom level in play, in place of the running screen; false,
    // and why in the game's language, when its game scene cannot be built.
    static bool playLevel(std::unique_ptr<CustomLevel> level, std::string& why);
    void nextPageClicked();
    void previousPageClicked();
    void importBtnClicked();
    void exportBtnClicked(plat::Node* button);
    void rateBtnClicked(plat::Node* button);
    // "Rate" over this screen for row `index`'s file; false when the row has no level
    // that plays or the host no rater.
    bool rateRow(int index);
    // Stores the level files the player chose to import and, when this screen is up,
    // lists them and says how each went.
    static void levelsArrived(std::vector<LevelExchange::Offered> files);
    // Hands row `index`'s file to the player (a download); false when it cannot be read
    // or the host has no way to.
    bool exportRow(int index);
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
    // The page shown, for the game's dump: each row's file name, whether it plays (and
    // why not), the page and the notice.
    Json::Value dump() const;
    // Reads the folder again and shows the page holding `path` (the first page when it
    // is not listed).
    void reload(const std::string& path);

protected:
    MyLevelsLayer() = default;

private:
    void showNotice(const std::string& text);
    void showPageArrows();

    struct Row {
        std::string path;
        std::unique_ptr<CustomLevel> level; // null when it cannot be played
        std::string error;
    };
    std::vector<std::string> mPaths; // every level file listed
    std::vector<Row> mFiles; // the page shown
    int mPage = 0;
};
