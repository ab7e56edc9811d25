#include "platform/core/TableView.h"

namespace plat {

// A first, non-scrolling form: cells are laid out top-down and touches pick a cell.
// Scrolling, inertia, bounce, reuse and clipping come with the desktop backend.

TableViewCell* TableViewCell::create()
{
    auto* cell = new TableViewCell;
    if (cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize)
{
    auto* table = new TableView;
    table->mDataSource = dataSource;
    if (table->initWithViewSize(viewSize)) {
        table->autorelease();
        return table;
    }
    delete table;
    return nullptr;
}

bool TableView::initWithViewSize(const Size& viewSize)
{
    if (!Layer::init()) {
        return false;
    }
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({ 0, 0 });
    mViewSize = viewSize;
    setContentSize(viewSize);
    mContainer = Node::create();
    addChild(mContainer);
    Layer::setTouchEnabled(true);
    return true;
}

void TableView::setVerticalFillOrder(TableViewFillOrder order)
{
    mFillOrder = order;
}

void TableView::setViewSize(const Size& size)
{
    mViewSize = size;
    setContentSize(size);
}

void TableView::setTouchEnabled(bool enabled)
{
    Layer::setTouchEnabled(enabled);
}

void TableView::reloadData()
{
    for (auto& cell : mCellsUsed) {
        cell->removeFromParent();
    }
    mCellsUsed.clear();
    if (!mDataSource) {
        return;
    }
    unsigned count = mDataSource->numberOfCellsInTableView(this);
    Size cellSize = mDataSource->cellSizeForTable(this);
    float total = cellSize.height * static_cast<float>(count);
    mContainer->setContentSize({ mViewSize.width, total });
    for (unsigned i = 0; i < count; ++i) {
        TableViewCell* cell = mDataSource->tableCellAtIndex(this, i);
        if (!cell) {
            continue;
        }
        cell->setIdx(i);
        cell->setAnchorPoint({ 0, 0 });
        float y = mFillOrder == TableViewFillOrder::TopDown
            ? total - cellSize.height * static_cast<float>(i + 1)
            : cellSize.height * static_cast<float>(i);
        cell->setPosition(0, y);
        if (!cell->getParent()) {
            mContainer->addChild(cell);
        }
        mCellsUsed.emplace_back(cell);
    }
    setContentOffset(minContainerOffset());
}

TableViewCell* TableView::dequeueCell()
{
    if (mCellsFreed.empty()) {
        return nullptr;
    }
    RefPtr<TableViewCell> cell = mCellsFreed.back();
    mCellsFreed.pop_back();
    cell->retain();
    cell->autorelease();
    return cell.get();
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const
{
    for (const auto& cell : mCellsUsed) {
        if (cell->getIdx() == idx) {
            return cell.get();
        }
    }
    return nullptr;
}

void TableView::updateCellAtIndex(unsigned)
{
    reloadData();
}

void TableView::setContentOffset(const Point& offset, bool)
{
    mContentOffset = offset;
    mContainer->setPosition(offset);
    if (mDelegate) {
        mDelegate->scrollViewDidScroll(this);
    }
}

Point TableView::minContainerOffset() const
{
    return { 0, mViewSize.height - mContainer->getContentSize().height };
}

Point TableView::maxContainerOffset() const
{
    return { 0, 0 };
}

bool TableView::touchBegan(Touch* touch)
{
    if (!isVisible()) {
        return false;
    }
    Point local = convertToNodeSpace(touch->getLocation());
    return Rect(0, 0, mViewSize.width, mViewSize.height).containsPoint(local);
}

void TableView::touchMoved(Touch*) { }

void TableView::touchEnded(Touch* touch)
{
    if (!mDelegate || !mDataSource) {
        return;
    }
    Point inView = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, mViewSize.width, mViewSize.height).containsPoint(inView)) {
        return;
    }
    Point inContainer = mContainer->convertToNodeSpace(touch->getLocation());
    float cellHeight = mDataSource->cellSizeForTable(this).height;
    if (cellHeight <= 0) {
        return;
    }
    float fromStart = mFillOrder == TableViewFillOrder::TopDown
        ? mContainer->getContentSize().height - inContainer.y
        : inContainer.y;
    if (fromStart < 0) {
        return;
    }
    auto idx = static_cast<unsigned>(fromStart / cellHeight);
    if (TableViewCell* cell = cellAtIndex(idx)) {
        RefPtr<TableViewCell> keep(cell);
        mDelegate->tableCellTouched(this, cell);
    }
}

void TableView::touchCancelled(Touch*) { }

void TableView::visit(Renderer& renderer, const AffineTransform& parentWorld)
{
    Layer::visit(renderer, parentWorld);
}

} // namespace plat
