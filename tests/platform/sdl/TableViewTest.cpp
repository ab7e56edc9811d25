// The level table's list: cells built only where they show and reused, top-down
// order, offsets, reload, drag with glide and bounce, taps on cells, clipping.
#include "SdlSceneFixture.h"

#include "platform/core/Layer.h"
#include "platform/core/TableView.h"
#include "platform/core/TouchDispatcher.h"

#include <functional>

#include <set>

namespace {

using plat::Point;
using plat::TableView;
using plat::TableViewCell;

// 100 rows of 40 points in a view of 200 × 100 (two and a half rows show).
class Rows : public plat::TableViewDataSource, public plat::TableViewDelegate {
public:
    plat::Size cellSizeForTable(TableView*) override { return { 200, 40 }; }
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override
    {
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
        } else {
            cell = TableViewCell::create();
            ++made;
            plat::LayerColor* fill = plat::LayerColor::create({ 255, 255, 255, 255 }, 200, 38);
            fill->setTag(1);
            cell->addChild(fill);
        }
        asked.push_back(idx);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(TableView*) override { ++scrolls; }

    unsigned count = 100;
    int made = 0;
    int reused = 0;
    int scrolls = 0;
    std::vector<unsigned> asked;
    std::vector<unsigned> touched;
};

class TableViewTest : public SdlSceneFixture {
protected:
    void SetUp() override
    {
        openStage(300, 300);
        table = TableView::create(&rows, { 200, 100 });
        table->setDelegate(&rows);
        table->setPosition(50, 100);
        mScene->addChild(table);
        table->reloadData();
    }
    std::set<unsigned> built() const
    {
        std::set<unsigned> out;
        for (const auto& cell : table->cellsInUse()) {
            out.insert(cell->getIdx());
        }
        return out;
    }
    // A finger drag in design points, one move per frame.
    void drag(Point from, Point to, int moves)
    {
        mHarness.touchBegin(from);
        for (int i = 1; i <= moves; ++i) {
            mHarness.touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
            drawFrame();
        }
        mHarness.touchEnd(to);
    }
    void settle(int frames = 240) { mHarness.runFrames(frames); }

    Rows rows;
    TableView* table = nullptr;
};

TEST_F(TableViewTest, StartsAtTheTopWithCellZeroAndBuildsOnlyWhatShows)
{
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
    EXPECT_EQ(table->minContainerOffset(), Point(0, 100 - 4000));
    EXPECT_EQ(built(), (std::set<unsigned> { 0, 1, 2 }));
    // Cell 0 sits at the top of the view, cell 1 under it.
    Point top = table->convertToNodeSpace(table->cellAtIndex(0)->convertToWorldSpace({ 0, 40 }));
    EXPECT_EQ(top, Point(0, 100));
    Point second = table->convertToNodeSpace(table->cellAtIndex(1)->convertToWorldSpace({ 0, 40 }));
    EXPECT_EQ(second, Point(0, 60));

    // Scrolling through the whole list reuses the few cells it made.
    for (float y = -3900; y <= 0; y += 10) {
        table->setContentOffset({ 0, y });
    }
    EXPECT_EQ(built(), (std::set<unsigned> { 97, 98, 99 }));
    EXPECT_LE(rows.made, 5);
    EXPECT_GT(rows.reused, 90);
    EXPECT_GT(rows.scrolls, 300);
}

TEST_F(TableViewTest, OffsetsStayInRangeAndReloadKeepsThem)
{
    table->setContentOffset({ 0, -2000 });
    EXPECT_EQ(table->getContentOffset(), Point(0, -2000));
    EXPECT_TRUE(built().count(48)) << "rows 47 to 49 show at that offset";
    table->setContentOffset({ 0, 500 });
    EXPECT_EQ(table->getContentOffset(), Point(0, 0)) << "never rests past the bottom end";
    table->setContentOffset({ 0, -9999 });
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());

    table->setContentOffset({ 0, -2000 });
    rows.asked.clear();
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Point(0, -2000));
    EXPECT_FALSE(rows.asked.empty()) << "reload asks the data source again";
    // Fewer rows: the offset comes back into range, here the top end.
    rows.count = 10;
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Point(0, -300));
    EXPECT_EQ(built(), (std::set<unsigned> { 0, 1, 2 }));
    // A list shorter than the view still fills from the top.
    rows.count = 1;
    table->reloadData();
    EXPECT_EQ(
        table->convertToNodeSpace(table->cellAtIndex(0)->convertToWorldSpace({ 0, 40 })), Point(0, 100));

    // Animated: moves over a few frames and ends exactly on the target.
    rows.count = 100;
    table->reloadData();
    Point start = table->getContentOffset();
    table->setContentOffset({ 0, -1000 }, true);
    EXPECT_EQ(table->getContentOffset(), start);
    drawFrame();
    EXPECT_NE(table->getContentOffset(), start);
    EXPECT_NE(table->getContentOffset(), Point(0, -1000));
    settle(30);
    EXPECT_EQ(table->getContentOffset(), Point(0, -1000));
}

TEST_F(TableViewTest, TheWheelScrollsTheListUnderThePointerOnly)
{
    plat::TouchDispatcher* pointer = plat::TouchDispatcher::getInstance();
    const Point inside(150, 150);
    const float top = table->minContainerOffset().y;
    ASSERT_EQ(table->getContentOffset().y, top);
    // Towards the player the later rows come up; away, back towards the top, never past it.
    EXPECT_TRUE(pointer->wheelScrolled(inside, -3));
    EXPECT_FLOAT_EQ(table->getContentOffset().y, top + 3 * TableView::kWheelStep);
    EXPECT_TRUE(pointer->wheelScrolled(inside, 10));
    EXPECT_FLOAT_EQ(table->getContentOffset().y, top);
    EXPECT_TRUE(pointer->wheelScrolled(inside, -1000));
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);
    EXPECT_TRUE(built().count(99));

    // Beside the list, with the list hidden or its touches switched off: nothing moves.
    const std::function<void(bool)> away[] = {
        [&](bool on) { table->setPosition(on ? 250 : 50, 100); },
        [&](bool on) { mScene->setVisible(!on); },
        [&](bool on) { table->setTouchEnabled(!on); },
    };
    for (const auto& setAway : away) {
        setAway(true);
        EXPECT_FALSE(pointer->wheelScrolled(inside, 2));
        EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);
        setAway(false);
    }
    EXPECT_TRUE(pointer->wheelScrolled(inside, 1));
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -TableView::kWheelStep);
}

TEST_F(TableViewTest, ADragScrollsGlidesOnAndBouncesBackFromTheEnds)
{
    Point start = table->getContentOffset();
    // Upwards by 60 points in six frames: the content follows the finger.
    drag({ 150, 120 }, { 150, 180 }, 6);
    float released = table->getContentOffset().y;
    EXPECT_NEAR(released - start.y, 60 - plat::TableView::kDragThreshold, 12);
    drawFrame();
    EXPECT_GT(table->getContentOffset().y, released) << "it glides on after the finger lifts";
    settle();
    float rest = table->getContentOffset().y;
    EXPECT_GT(rest - released, 20);
    EXPECT_FALSE(table->isScrolling());
    EXPECT_TRUE(rows.touched.empty()) << "a drag is not a tap";

    // Pulled down past the top end: it gives half way, then springs back.
    table->setContentOffset(table->minContainerOffset());
    drag({ 150, 180 }, { 150, 120 }, 6);
    EXPECT_LT(table->getContentOffset().y, table->minContainerOffset().y);
    settle();
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());

    // Without bounce it stops right at the end.
    table->setBounceable(false);
    drag({ 150, 180 }, { 150, 120 }, 6);
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
}

TEST_F(TableViewTest, ATapReportsTheCellUnderTheFinger)
{
    // Cell 1 spans y 20–60 of the view, y 120–160 on the stage.
    mHarness.tap({ 100, 140 });
    ASSERT_EQ(rows.touched, (std::vector<unsigned> { 1 }));
    table->setContentOffset({ 0, -2000 });
    mHarness.tap({ 100, 190 });
    EXPECT_EQ(rows.touched.back(), 47u);
    // Outside the view the table does not take the touch.
    mHarness.tap({ 100, 250 });
    mHarness.tap({ 10, 150 });
    EXPECT_EQ(rows.touched.size(), 2u);
    // A tap on a gliding list only stops it.
    drag({ 150, 120 }, { 150, 200 }, 4);
    drawFrame();
    ASSERT_TRUE(table->isScrolling());
    mHarness.tap({ 100, 170 });
    EXPECT_EQ(rows.touched.size(), 2u);
    EXPECT_FALSE(table->isScrolling());
}

TEST_F(TableViewTest, CellsDrawOnlyInsideTheView)
{
    table->setContentOffset({ 0, -1990 });
    drawFrame();
    review("table clipped");
    // The view covers x 50–250, y 100–200; its cells are white bars.
    EXPECT_TRUE(near(at(150, 150), { 255, 255, 255 }) || near(at(150, 152), { 255, 255, 255 }));
    for (Point outside :
        { Point(150, 95), Point(150, 205), Point(150, 260), Point(45, 150), Point(255, 150) }) {
        EXPECT_TRUE(near(at(outside.x, outside.y), { 0, 0, 0 })) << outside.x << "," << outside.y;
    }
    int white = 0;
    for (int y = 100; y < 200; ++y) {
        white += at(150, static_cast<float>(y) + 0.5f).r > 200 ? 1 : 0;
    }
    EXPECT_GT(white, 85) << "rows fill the view up to its edges (2-point gaps between them)";
}

} // namespace
