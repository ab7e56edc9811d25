/*
 * Shows the player's own records above and the device's best totals below. init reads the level
 * rows from the database into mLevels and mTotal, writes the summary, and sets up a scrolling
 * table or, with no level to list, a hint. The table then draws its rows from mLevels through the
 * three table methods at the end. addBoard fills the lower part from text supplied by
 * AndroidBridge, which readBoard turns into entries.
 */
#include "play/LeaderboardPanel.h"

#include "common/AndroidBridge.h"
#include "common/NodeCreation.h"
#include "common/Wording.h"
#include "records/DBUtil.h"
#include "records/LevelItem.h"
#include "ui/TouchButton.h"

#include "platform/core/LabelTTF.h"
#include "platform/core/TextureCache.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace {

// Six whole rows; the rest scroll.
constexpr plat::Rect kTableBox { 30, 232, 380, 204 };
constexpr float kTextSize = 19;
constexpr float kSmallSize = 16;

std::string levelName(int level)
{
    return Wording::chinese() ? "第 " + std::to_string(level) + " 关" : "Level " + std::to_string(level);
}

} // namespace

LeaderboardPanel* LeaderboardPanel::create()
{
    return initAndAutorelease(new LeaderboardPanel(), &LeaderboardPanel::init);
}

void LeaderboardPanel::show(plat::Node* screen)
{
    InfoPanel::open(create(), screen);
}

// Each line holds a score and, optionally, a date after white space. A line is dropped when it
// does not begin with a number, when the number is too large for its type, or when it is negative:
// "abc" and "-5" go, "1200" alone stays. The order is kept, and addBoard numbers the entries by
// it, so the text must already list the best first.
std::vector<LeaderboardPanel::BoardLine> LeaderboardPanel::readBoard(const std::string& text)
{
    std::vector<BoardLine> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        BoardLine entry;
        if (fields >> entry.score && entry.score >= 0) {
            fields >> entry.date;
            lines.push_back(entry);
        }
    }
    return lines;
}

bool LeaderboardPanel::init()
{
    if (!initWithTitle("leaderboard", Wording::pick("Leaderboard", "排行榜"))) {
        return false;
    }
    // The connection is shared: it is opened here only if nobody had it open, and closed below
    // only in that case, so another user's open database stays open. If it cannot be opened,
    // mLevels stays empty and the hint is shown.
    const bool wasOpen = DBUtil::isOpen();
    if (wasOpen || DBUtil::openSqlite()) {
        std::vector<std::unique_ptr<LevelItem>> rows;
        DBUtil::getDataInfo("select * from velk order by level;", rows);
        for (const auto& row : rows) {
            mTotal += row->bestScore;
            // A row with neither score nor star gets no line and does not count as a won level in
            // the summary.
            if (row->bestScore > 0 || row->starCount > 0) {
                mLevels.push_back({ row->level, row->bestScore, row->starCount });
            }
        }
        if (!wasOpen) {
            DBUtil::closeDB();
        }
    }
    int stars = 0;
    for (const LevelLine& line : mLevels) {
        stars += line.stars;
    }
    const plat::Size size = kPanelSize;
    addText(Wording::pick("Your total", "你的总分"), kTextSize, { 44, 478 }, { 0, 0.5f }, kDimTextColour);
    addText(Wording::grouped(mTotal), 26, { size.width - 44, 478 }, { 1, 0.5f }, kTitleColour);
    const std::string wonLine = Wording::chinese()
        ? "已过 " + std::to_string(mLevels.size()) + " 关 · 星星 " + std::to_string(stars) + " / 300"
        : Wording::counted(static_cast<long long>(mLevels.size()), "level won", "levels won") + " · "
            + std::to_string(stars) + " / 300 stars";
    addText(wonLine, kSmallSize, { size.width / 2, 452 }, { 0.5f, 0.5f }, kDimTextColour);
    if (mLevels.empty()) {
        // Centred in the space the table would take: y is 232 + 204 / 2 = 334.
        addText(Wording::pick("Win a level and its best score shows here.", "过关后，这里会显示每关的最高分。"),
            kTextSize, { size.width / 2, kTableBox.origin.y + kTableBox.size.height / 2 }, { 0.5f, 0.5f },
            kTextColour, { kTableBox.size.width, 80 });
    } else if (plat::TableView* table = plat::TableView::create(this, kTableBox.size)) {
        table->setDelegate(this);
        // Puts index 0 at the top, so the levels read downwards in the order of the query.
        table->setVerticalFillOrder(plat::TableViewFillOrder::TopDown);
        table->setPosition(kTableBox.origin);
        // Asked before the panel, which takes every other touch.
        table->setTouchPriority(kButtonTouchPriority - 1);
        mPanel->addChild(table);
        // Comes last because it makes the table ask for its row count and cells, which are taken
        // from mLevels; the list must be complete by then.
        table->reloadData();
    }
    addBoard();
    return true;
}

// Two cases are kept apart: a device that offers no leaderboard, and one whose leaderboard holds
// no usable entry yet. Each gets its own message and ends the method.
void LeaderboardPanel::addBoard()
{
    const plat::Size size = kPanelSize;
    std::string text;
    if (!AndroidBridge::getLeaderboard(0, text)) {
        addText(Wording::pick("This device has no online leaderboard; your records above are kept here.",
                    "本设备没有在线排行榜，上面的成绩保存在本机。"),
            kSmallSize, { size.width / 2, 120 }, { 0.5f, 0.5f }, kDimTextColour, { 360, 80 });
        return;
    }
    addText(Wording::pick("Best totals on this device", "本机最佳总分"), kTextSize, { size.width / 2, 190 },
        { 0.5f, 0.5f }, kTitleColour);
    std::vector<BoardLine> board = readBoard(text);
    if (board.empty()) {
        addText(Wording::pick("No totals yet: win a level to post one.", "还没有总分：过一关就会记录。"),
            kSmallSize, { size.width / 2, 120 }, { 0.5f, 0.5f }, kDimTextColour, { 360, 60 });
        return;
    }
    // The minimum makes this cut the list only, never pad it with blank entries.
    board.resize(std::min<size_t>(board.size(), kBoardShown));
    // Two columns of five, best first down the left.
    for (size_t i = 0; i < board.size(); ++i) {
        // Entry 0 stands at (40, 160), entry 4 at (40, 56), entry 5 at (230, 160) and entry 7 at
        // (230, 108). Ranks start at x and scores end at x + 150. There are places for ten; an
        // eleventh entry would be drawn over the sixth, so kBoardShown must not exceed ten.
        const float x = i < 5 ? 40 : 230;
        const float y = 160 - 26 * static_cast<float>(i % 5);
        addText(std::to_string(i + 1) + ".", kSmallSize, { x, y }, { 0, 0.5f }, kDimTextColour);
        addText(Wording::grouped(board[i].score), kSmallSize, { x + 150, y }, { 1, 0.5f }, kTextColour);
    }
}

plat::Size LeaderboardPanel::cellSizeForTable(plat::TableView*)
{
    return { kTableBox.size.width, kRowHeight };
}

unsigned LeaderboardPanel::numberOfCellsInTableView(plat::TableView*)
{
    return static_cast<unsigned>(mLevels.size());
}

// Takes a cell that has scrolled out of view when the table has one, and makes a new one
// otherwise. An index past the list returns the cell without filling it.
plat::TableViewCell* LeaderboardPanel::tableCellAtIndex(plat::TableView* table, unsigned idx)
{
    plat::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = plat::TableViewCell::create();
    }
    if (!cell || idx >= mLevels.size()) {
        return cell;
    }
    // A reused cell still carries the labels and stars of its former row, which would show through
    // the new ones.
    cell->removeAllChildrenWithCleanup(true);
    const LevelLine& line = mLevels[idx];
    const float mid = kRowHeight / 2;
    auto label = [&](const std::string& text, float x, plat::Point anchor, plat::Color3B colour) {
        if (plat::LabelTTF* l = plat::LabelTTF::create(text, kFont, kTextSize)) {
            l->setColor(colour);
            l->setAnchorPoint(anchor);
            l->setPosition(x, mid);
            cell->addChild(l);
        }
    };
    label(levelName(line.level), 10, { 0, 0.5f }, kTextColour);
    // The count is part of the image name, so it is held to 0 to 3: a stored 5 still asks for
    // "level_progress_star_3.png".
    const std::string stars = "level_progress_star_" + std::to_string(std::clamp(line.stars, 0, 3)) + ".png";
    if (plat::Texture2D* strip = plat::TextureCache::getInstance()->addImage(stars)) {
        plat::Sprite* sprite = plat::Sprite::createWithTexture(strip);
        sprite->setScale(0.8f);
        sprite->setPosition(190, mid);
        cell->addChild(sprite);
    }
    // Anchored at its right edge, 10 inside the row at x 370, so scores of different lengths line
    // up on their last digit.
    label(Wording::grouped(line.bestScore), kTableBox.size.width - 10, { 1, 0.5f }, kTitleColour);
    return cell;
}
