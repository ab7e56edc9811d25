#pragma once

#include "platform/core/Layer.h"

#include <vector>

namespace plat {

class TableView;

// One row of a table view. Cells scrolled out of sight are kept for reuse.
class TableViewCell : public Node {
public:
    static TableViewCell* create();
    unsigned getIdx() const { return mIdx; }
    void setIdx(unsigned idx) { mIdx = idx; }
    // Forgets the index before the cell goes back to the reuse queue.
    virtual void reset() { mIdx = kInvalidIndex; }

    static constexpr unsigned kInvalidIndex = ~0u;

public:
    TableViewCell() = default;

private:
    unsigned mIdx = kInvalidIndex;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size cellSizeForTable(TableView* table) = 0;
    // Fills a dequeued cell when there is one, else makes a new (autoreleased) one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void scrollViewDidScroll(TableView*) { }
};

enum class TableViewFillOrder { TopDown, BottomUp };

// A vertical, clipped, scrolling list of cells of one size. Cell 0 is at the top
// (top-down fill). The content offset is the position of the scrolled content relative
// to the view's lower-left corner: 0 at the bottom end, negative values show the top.
// Its touch handler has the default priority.
class TableView : public Layer {
public:
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool initWithViewSize(const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { mDataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return mDataSource; }
    void setDelegate(TableViewDelegate* delegate) { mDelegate = delegate; }
    TableViewDelegate* getDelegate() const { return mDelegate; }
    void setVerticalFillOrder(TableViewFillOrder order);
    TableViewFillOrder getVerticalFillOrder() const { return mFillOrder; }

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return mViewSize; }
    void setBounceable(bool bounceable) { mBounceable = bounceable; }
    bool isBounceable() const { return mBounceable; }
    void setTouchEnabled(bool enabled) override;

    // Asks the data source again; keeps the offset when it is still in range.
    void reloadData();
    TableViewCell* dequeueCell();
    TableViewCell* cellAtIndex(unsigned idx) const;
    void updateCellAtIndex(unsigned idx);

    Point getContentOffset() const { return mContentOffset; }
    void setContentOffset(const Point& offset, bool animated = false);
    Point minContainerOffset() const;
    Point maxContainerOffset() const;
    // The node that holds the cells; it moves as the view scrolls.
    Node* getContainer() const { return mContainer; }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    // Scrolls the list under the pointer by kWheelStep points a notch.
    bool wheelScrolled(const Point& location, float notches) override;
    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;
    void update(float dt) override;

    // True while a finger drags the list or it still glides or bounces back.
    bool isScrolling() const { return mDragging || mGliding || mAnimatingTo; }
    // Cells currently built, in no particular order.
    const std::vector<RefPtr<TableViewCell>>& cellsInUse() const { return mCellsUsed; }

    // A finger must travel this far (points) before a press becomes a drag.
    static constexpr float kDragThreshold = 7;
    // Seconds of an animated setContentOffset.
    static constexpr float kAnimationTime = 0.2f;
    static constexpr float kWheelStep = 60;

public:
    TableView() = default;

protected:
    // Moves the content without limits (dragging may pull it past an end).
    void applyOffset(const Point& offset);
    Point clampOffset(const Point& offset) const;
    void layoutCells();
    Point cellPosition(unsigned idx) const;
    // The cell under a touch, in table space; kInvalidIndex for none.
    unsigned indexAt(const Point& tablePoint) const;
    void moveToFreed(std::size_t usedIndex);
    void stopMotion();
    // Visible, with every parent, and `location` (world) inside the view.
    bool shownAt(const Point& location) const;

    unsigned mCellCount = 0;
    Size mCellSize;
    bool mLoaded = false;
    bool mDragging = false;
    bool mGliding = false;
    bool mAnimatingTo = false;
    bool mPressed = false;
    unsigned mPressedIndex = TableViewCell::kInvalidIndex;
    float mVelocity = 0; // points per 1/60 s
    float mTravelled = 0;
    Point mAnimationFrom;
    Point mAnimationTo;
    float mAnimationElapsed = 0;

    TableViewDataSource* mDataSource = nullptr;
    TableViewDelegate* mDelegate = nullptr;
    TableViewFillOrder mFillOrder = TableViewFillOrder::TopDown;
    Size mViewSize;
    Point mContentOffset;
    bool mBounceable = true;
    Node* mContainer = nullptr; // a child
    std::vector<RefPtr<TableViewCell>> mCellsUsed;
    std::vector<RefPtr<TableViewCell>> mCellsFreed;
};

} // namespace plat
