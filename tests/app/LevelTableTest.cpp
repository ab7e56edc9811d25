/*
 * Checks the table of a hundred levels: where it opens, what its rows show, which rows take a
 * touch and where the ways out lead. A test writes progress records first and then shows the
 * table, since the number of records decides which levels are unlocked. The helpers reach into a
 * row through its background sprite, whose tagged children hold texts and pictures, and compare
 * textures with those in the texture cache. The scroll offset ties the tests together: it picks
 * the rows in use, places the thumb and gives the position to touch. One test needs no table and
 * checks the dots laid along a path.
 */
#include "StoreFixture.h"

#include "play/GameScene.h"
#include "app/LevelLayer.h"
#include "app/TrackThumbnail.h"
#include "app/Menu.h"
#include "shop/ShopLayer.h"

#include "platform/core/FileUtils.h"
#include "platform/core/LabelAtlas.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

#include <cmath>
#include <set>

namespace {

class LevelTable : public StoreFixture {
protected:
    // The records must be written before the layer is created, because the opening position and
    // the unlocked levels follow from them. The tests that open the table more than once rely on
    // each call putting a new layer on screen.
    LevelLayer* open(int records)
    {
        writeRecords(records);
        show(LevelLayer::create());
        return showing<LevelLayer>();
    }
    // A row's content hangs on this sprite and not on the cell itself, so the other helpers go
    // through here. It has to be present, as part() uses the result at once.
    static plat::Sprite* background(plat::TableViewCell* cell)
    {
        return dynamic_cast<plat::Sprite*>(cell->getChildByTag(LevelLayer::kBackgroundTag));
    }
    static plat::Node* part(plat::TableViewCell* cell, int tag)
    {
        return background(cell)->getChildByTag(tag);
    }
    // A row builds its second goal's nodes only once it shows two goals.
    static bool shown(plat::TableViewCell* cell, int tag)
    {
        plat::Node* node = part(cell, tag);
        return node && node->isVisible();
    }
    static std::string text(plat::TableViewCell* cell, int tag)
    {
        auto* label = dynamic_cast<plat::LabelAtlas*>(part(cell, tag));
        return label ? label->getString() : "<none>";
    }
    static plat::Texture2D* texture(plat::TableViewCell* cell, int tag)
    {
        auto* sprite = dynamic_cast<plat::Sprite*>(part(cell, tag));
        return sprite ? sprite->getTexture() : nullptr;
    }
    static plat::Texture2D* cached(const char* name)
    {
        // Textures are compared by pointer: a sprite made from a cached image shares the cache's
        // texture. An image no longer in the cache gives null, which is how the last test sees
        // that the table's images were dropped.
        return plat::TextureCache::getInstance()->textureForKey(name);
    }
    // The screen height of a row's middle as the table stands now.
    static float rowY(LevelLayer* table, unsigned index)
    {
        // Rows count from the top while y grows upwards, so row 0 has 99 row heights beneath it
        // and row 99 has none. Scrolled to the top, the offset is -10406 and row 0 starts at 99 *
        // 111 - 10406 = 583 above the origin; 45 more reaches into its middle. The result holds
        // only until the table scrolls, so it is worked out right before a touch.
        plat::TableView* view = table->getTableView();
        return LevelLayer::kTableOrigin.y + view->getContentOffset().y
            + LevelLayer::kCellSize.height * static_cast<float>(LevelLayer::kLevelCount - index - 1) + 45;
    }
};

TEST_F(LevelTable, OpensWithTheLastUnlockedLevelsInView)
{
    // From four records on, the table opens two levels above the last unlocked one, so 50 records
    // give level 48. With 100 records that would be level 98, but the scroll ends at 10406 points,
    // and 10406 / 111 = 93.7 puts row 93, which is level 94, at the top.
    struct Case {
        int records;
        unsigned topLevel;
    };
    // Fewer than three records leave the table at the top; a full table rests at its end.
    for (Case c :
        { Case { 1, 1 }, Case { 2, 1 }, Case { 3, 1 }, Case { 4, 2 }, Case { 50, 48 }, Case { 100, 94 } }) {
        LevelLayer* table = open(c.records);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->getItemCount(), static_cast<unsigned>(c.records));
        EXPECT_EQ(table->topRow() + 1, c.topLevel) << c.records << " records";
        plat::Node* thumb = table->getChildByTag(LevelLayer::kThumbTag);
        // The rows are 111 points high and the view 694, which leaves 10406 points to scroll. The
        // offset runs from -10406 at the top to 0 at the end, so the sum of the two is the
        // distance scrolled. It is spread over the thumb's 613 points of travel, from 777 down to
        // 164.
        float scrollable = 111 * 100 - 694;
        float expected = 777 - (scrollable + table->getTableView()->getContentOffset().y) * 613 / scrollable;
        EXPECT_FLOAT_EQ(thumb->getPositionY(), expected) << c.records << " records";
    }
    // The same position worked out without asking the table for its offset: level 48 on top means
    // 47 rows scrolled, 47 * 111 = 5217 points, which puts the thumb at about 469.7.
    LevelLayer* table = open(50);
    EXPECT_NEAR(
        table->getChildByTag(LevelLayer::kThumbTag)->getPositionY(), 777 - 47 * 111 * 613.0f / 10406, 0.01);
}

TEST_F(LevelTable, OneRecordUnlocksTheFirstLevelOnly)
{
    LevelLayer* table = open(1);
    plat::TableView* view = table->getTableView();
    plat::TableViewCell* first = view->cellAtIndex(0);
    plat::TableViewCell* second = view->cellAtIndex(1);
    // Only rows in use have a cell. One record leaves the table at its top, so the first two rows
    // must be there.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(background(first)->getTexture(), cached("images/en/level_unlock_item_bg.png"));
    EXPECT_EQ(text(first, LevelLayer::kNumberTag), "1");
    EXPECT_TRUE(part(first, LevelLayer::kNumberTag)->isVisible());
    EXPECT_EQ(background(second)->getTexture(), cached("level_locked_item_bg.png"));
    for (int tag :
        { LevelLayer::kNumberTag, LevelLayer::kStarTag, LevelLayer::kBestScoreTag, LevelLayer::kTaskIcon1Tag,
            LevelLayer::kTaskValue1Tag, LevelLayer::kTaskIcon2Tag, LevelLayer::kTaskValue2Tag }) {
        // A locked row has its nodes but hides them. Level 2 is one with two goals, so the second
        // goal's nodes are expected as well. The check for null comes first because the next line
        // calls through the pointer.
        ASSERT_NE(part(second, tag), nullptr) << tag;
        EXPECT_FALSE(part(second, tag)->isVisible()) << tag;
    }
}

TEST_F(LevelTable, RowsShowGoalsStarsAndBestScore)
{
    LevelLayer* table = open(6);
    plat::TableView* view = table->getTableView();
    // Six records open the table further down, where the first rows have no cells. Scrolling to
    // the smallest offset brings the top of the table, and with it rows 0 to 2, into use.
    view->setContentOffset(view->minContainerOffset());
    // Level 1 has a score goal, level 2 red and blue jewels, level 3 a survive time.
    plat::TableViewCell* score = view->cellAtIndex(0);
    plat::TableViewCell* jewels = view->cellAtIndex(1);
    plat::TableViewCell* time = view->cellAtIndex(2);
    ASSERT_TRUE(score && jewels && time);

    EXPECT_EQ(text(score, LevelLayer::kTaskValue1Tag), "5000");
    EXPECT_EQ(texture(score, LevelLayer::kTaskIcon1Tag), cached("score_icon.png"));
    EXPECT_FALSE(shown(score, LevelLayer::kTaskIcon2Tag));

    EXPECT_EQ(text(jewels, LevelLayer::kTaskValue1Tag), "20");
    EXPECT_EQ(texture(jewels, LevelLayer::kTaskIcon1Tag), cached("red_jewels.png"));
    EXPECT_EQ(text(jewels, LevelLayer::kTaskValue2Tag), "15");
    EXPECT_EQ(texture(jewels, LevelLayer::kTaskIcon2Tag), cached("blue_jewels.png"));
    EXPECT_TRUE(shown(jewels, LevelLayer::kTaskValue2Tag));

    EXPECT_EQ(text(time, LevelLayer::kTaskValue1Tag), "01:30");
    EXPECT_EQ(texture(time, LevelLayer::kTaskIcon1Tag), cached("time_icon.png"));
    EXPECT_EQ(text(time, LevelLayer::kBestScoreTag), "300");
    EXPECT_EQ(texture(time, LevelLayer::kStarTag), cached("level_progress_star_3.png"));
    EXPECT_EQ(texture(jewels, LevelLayer::kStarTag), cached("level_progress_star_2.png"));
}

TEST_F(LevelTable, RecycledRowsMatchNewOnesAllTheWayDown)
{
    for (int records : { 50, 100 }) {
        LevelLayer* table = open(records);
        plat::TableView* view = table->getTableView();
        std::set<plat::TableViewCell*> cellsSeen;
        // Steps of 37, a third of a row, catch rows at different stages of entering and leaving
        // the view. The walk starts at -10406 and its last step lands on -9, not on 0, so the
        // thumb check at the end allows one row's share, about 6.5 points.
        for (float y = view->minContainerOffset().y; y <= 0; y += 37) {
            view->setContentOffset({ 0, y });
            for (const auto& cell : view->cellsInUse()) {
                cellsSeen.insert(cell.get());
                unsigned level = cell->getIdx() + 1;
                bool unlocked = level <= static_cast<unsigned>(records);
                SCOPED_TRACE("level " + std::to_string(level) + " of " + std::to_string(records));
                // The number is set on locked rows too, though hidden there, so this also holds
                // for rows above the record count.
                EXPECT_EQ(text(cell.get(), LevelLayer::kNumberTag), std::to_string(level));
                // Longer numbers are drawn narrower to fit the same place: level 9 at 0.75, level
                // 10 at 0.6, level 100 at 0.42. A recycled row must not keep the scale of the
                // number it showed before.
                EXPECT_FLOAT_EQ(part(cell.get(), LevelLayer::kNumberTag)->getScaleX(),
                    level <= 9        ? 0.75f
                        : level <= 99 ? 0.6f
                                      : 0.42f);
                EXPECT_EQ(shown(cell.get(), LevelLayer::kNumberTag), unlocked);
                EXPECT_EQ(shown(cell.get(), LevelLayer::kStarTag), unlocked);
                EXPECT_EQ(shown(cell.get(), LevelLayer::kBestScoreTag), unlocked);
                EXPECT_EQ(shown(cell.get(), LevelLayer::kTaskValue1Tag), unlocked);
                // The goals repeat every three levels, and levels 2, 5, 8 and so on have two. A
                // cell that moves from level 5 to level 6 has to hide the second goal it built
                // earlier.
                EXPECT_EQ(shown(cell.get(), LevelLayer::kTaskIcon2Tag), unlocked && level % 3 == 2);
                EXPECT_EQ(shown(cell.get(), LevelLayer::kTaskValue2Tag), unlocked && level % 3 == 2);
                EXPECT_EQ(background(cell.get())->getTexture(),
                    cached(unlocked ? "images/en/level_unlock_item_bg.png" : "level_locked_item_bg.png"));
                EXPECT_EQ(shown(cell.get(), LevelLayer::kTrackTag), unlocked);
                if (unlocked) {
                    EXPECT_EQ(text(cell.get(), LevelLayer::kBestScoreTag), std::to_string(100 * level));
                    auto* track = dynamic_cast<TrackThumbnail*>(part(cell.get(), LevelLayer::kTrackTag));
                    ASSERT_NE(track, nullptr);
                    EXPECT_EQ(track->getLevel(), static_cast<int>(level));
                    // The thumbnail must show the full set of dots for its new level, not a count
                    // left over from the level drawn before.
                    EXPECT_EQ(track->getShownDots(), static_cast<int>(TrackThumbnail::levelDots(level).size()));
                    EXPECT_GE(track->getShownDots(), TrackThumbnail::kDotsPerPath) << "every level has a path";
                }
            }
        }
        // A view of 694 points touches at most eight rows of 111 at once, so ten different cells
        // leave little room beyond that.
        EXPECT_LE(cellsSeen.size(), 10u) << "rows are reused, not built for every level";
        // The thumb follows the rows as they are refilled: within a row's share of the
        // track of its end.
        EXPECT_NEAR(table->getChildByTag(LevelLayer::kThumbTag)->getPositionY(), 164, 111 * 613.0 / 10406);
    }
}

TEST(TrackThumbnailDots, EvenlyAlongThePathFromEndToEnd)
{
    const std::vector<NodeItem> straight = { { 0, 0 }, { 50, 0 }, { 100, 0 } };
    const std::vector<plat::Point> five = TrackThumbnail::pathDots(straight, 5);
    // Both ends carry a dot, so five dots leave four gaps of 25 on a path 100 long.
    ASSERT_EQ(five.size(), 5u);
    for (size_t i = 0; i < five.size(); ++i) {
        EXPECT_NEAR(five[i].x, 25.0f * static_cast<float>(i), 0.5f) << i;
        EXPECT_NEAR(five[i].y, 0, 0.01f) << i;
    }
    // A bend: the dots start and end on the path's ends and keep to one spacing.
    const std::vector<NodeItem> bend = { { 0, 0 }, { 0, 200 }, { 200, 200 }, { 200, 0 } };
    const std::vector<plat::Point> dots = TrackThumbnail::pathDots(bend, 12);
    ASSERT_EQ(dots.size(), 12u);
    EXPECT_NEAR(dots.front().x, 0, 0.01f);
    EXPECT_NEAR(dots.back().x, 200, 0.5f);
    EXPECT_NEAR(dots.back().y, 0, 0.5f);
    // The first gap serves as the measure for the others. Distances are straight lines between
    // dots, which come out a little shorter round a bend, hence the tenth of tolerance.
    const float first = std::hypot(dots[1].x - dots[0].x, dots[1].y - dots[0].y);
    for (size_t i = 2; i < dots.size(); ++i) {
        EXPECT_NEAR(std::hypot(dots[i].x - dots[i - 1].x, dots[i].y - dots[i - 1].y), first, first * 0.1f) << i;
    }
    EXPECT_TRUE(TrackThumbnail::pathDots({ { 0, 0 }, { 1, 1 } }, 5).empty()) << "two points make no curve";
    // A track to read: a dot at most `gap` points after another, from end to end.
    const std::vector<plat::Point> close = TrackThumbnail::pathDotsEvery(straight, 10);
    // Twelve dots leave 11 gaps of 100 / 11, about 9.09 each, which keeps under the limit of 10.
    ASSERT_EQ(close.size(), 12u);
    EXPECT_NEAR(close[1].x - close[0].x, 100.0f / 11, 0.5f);
    EXPECT_NEAR(close.back().x, 100, 0.5f);
}

TEST_F(LevelTable, ALockedRowTakesNoTouch)
{
    LevelLayer* table = open(1);
    // Index 1 is level 2, the first locked level when there is one record.
    press({ 240, rowY(table, 1) });
    EXPECT_FALSE(table->isStarting());
    EXPECT_EQ(played("clicksound"), 0);
    EXPECT_TRUE(table->getTableView()->isTouchEnabled());
}

TEST_F(LevelTable, AnUnlockedRowStartsExactlyItsLevelAfterTheBounce)
{
    LevelLayer* table = open(50);
    // Fixes which rows are in view: the touches below go to rows 47 and 48, which must both be on
    // screen.
    ASSERT_EQ(table->topRow(), 47u);
    harness.tap({ 240, rowY(table, 47) });
    EXPECT_TRUE(table->isStarting());
    EXPECT_EQ(table->getSelectedLevel(), 48);
    EXPECT_EQ(played("clicksound"), 1);
    plat::TableViewCell* cell = table->getTableView()->cellAtIndex(47);
    ASSERT_NE(cell, nullptr);
    std::vector<plat::Node*> behind;
    for (plat::Node* child : background(cell)->getChildren()) {
        // A child with a negative z order is drawn before its parent, so it shows behind the row's
        // background.
        if (child->getZOrder() < 0) {
            behind.push_back(child);
        }
    }
    EXPECT_EQ(behind.size(), 1u) << "the glow lies behind the row";

    // A second touch while the row bounces is not taken.
    harness.runFrames(6);
    // Row 48 is level 49, which 50 records unlock, so it is the running bounce that turns this
    // touch away and not a lock.
    harness.tap({ 240, rowY(table, 48) });
    EXPECT_EQ(table->getSelectedLevel(), 48);
    EXPECT_EQ(played("clicksound"), 1);

    harness.runFrames(6); // the row has grown to its widest
    EXPECT_NEAR(background(cell)->getScaleX(), 1.02f, 0.001f);
    harness.runFrames(10); // 0.37 s in all
    // After 22 frames the table is still on screen, and after 26 the game runs. The two checks
    // enclose the moment of the change, so a longer or shorter bounce means new frame counts here.
    EXPECT_NE(showing<LevelLayer>(), nullptr);
    harness.runFrames(4);
    auto* game = dynamic_cast<GameScene*>(harness.director()->getRunningScene());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getLevel(), 48);
}

TEST_F(LevelTable, ALevelThatCannotBeBuiltLeavesTheTableUsable)
{
    // The table has to be open before the resource root moves, or its own images could not be
    // loaded.
    LevelLayer* table = open(50);
    // The level files are gone; the images the table shows are cached already.
    std::string empty = plat::FileUtils::getInstance()->getWritablePath() + "no-levels/";
    ASSERT_TRUE(plat::FileUtils::createDirectories(empty));
    plat::FileUtils::getInstance()->setResourceRoot(empty);
    harness.tap({ 240, rowY(table, 47) });
    // More than the 26 frames a successful start needs, so the attempt to build the level is over
    // by now.
    harness.runFrames(30);
    ASSERT_EQ(showing<LevelLayer>(), table);
    EXPECT_FALSE(table->isStarting());
    EXPECT_TRUE(table->getTableView()->isTouchEnabled());
    // The glow added by the tap must be gone again, along with the starting state, so that the row
    // can be tapped afresh.
    EXPECT_EQ(part(table->getTableView()->cellAtIndex(47), LevelLayer::kGlowTag), nullptr);
}

TEST_F(LevelTable, BackAndShopLeadOutAndTheImagesGo)
{
    open(3);
    press({ 38, 819 });
    EXPECT_NE(showing<Menu>(), nullptr);
    // Leaving by the back button drops the table's images from the cache. The table is then opened
    // anew for each other way out, which also shows that the images load again.
    EXPECT_EQ(cached("level_bg.jpg"), nullptr);
    EXPECT_EQ(cached("level_info_number.png"), nullptr);

    open(3);
    harness.pressBack();
    harness.runFrame();
    EXPECT_NE(showing<Menu>(), nullptr);

    open(3);
    press({ 438, 819 });
    auto* shop = showing<ShopLayer>();
    ASSERT_NE(shop, nullptr);
    // The shop remembers who opened it, and its own back button below must lead to the table and
    // not to the menu.
    EXPECT_EQ(shop->getBelong(), ShopLayer::kFromLevelTable);
    press({ 50, 812 });
    EXPECT_NE(showing<LevelLayer>(), nullptr);
}

} // namespace
