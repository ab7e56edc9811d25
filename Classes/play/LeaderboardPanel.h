#pragma once

#include "ui/InfoPanel.h"

#include "platform/core/TableView.h"

#include <string>
#include <vector>

// The leaderboard, drawn by the game over the screen it was asked from: the total of the
// player's best scores (what the game submits), their best score and stars in every
// level won so far, and the platform's own board of best totals where it has one.
class LeaderboardPanel : public InfoPanel, public plat::TableViewDataSource, public plat::TableViewDelegate {
public:
    struct LevelLine {
        int level = 0;
        int bestScore = 0;
        int stars = 0;
    };
    struct BoardLine {
        long long score = 0;
        std::string date;
    };
    static constexpr float kRowHeight = 34;
    static constexpr unsigned kBoardShown = 10;

    static LeaderboardPanel* create();
    bool init() override;
    // Opens the panel over `screen` (the running scene when null).
    static void show(plat::Node* screen = nullptr);

    // The platform board's text, "score date" a line, best first; lines that are not
    // read are skipped.
    static std::vector<BoardLine> readBoard(const std::string& text);

    plat::Size cellSizeForTable(plat::TableView* table) override;
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView*, plat::TableViewCell*) override { }

    const std::vector<LevelLine>& getLevels() const { return mLevels; }
    long long getTotal() const { return mTotal; }

protected:
    LeaderboardPanel() = default;

private:
    void addBoard();

    std::vector<LevelLine> mLevels; // levels with a best score, in level order
    long long mTotal = 0;
};
