/*
 * Runs a vertical list that builds cells just for the rows in view and recycles the others. Every
 * change of offset, by finger, wheel, glide or animation, goes through applyOffset, which moves
 * the container, has layoutCells exchange cells and then tells the delegate. The touch methods set
 * the motion flags and the speed; update carries the motion on frame by frame and unschedules
 * itself at rest. Row count and cell size are read from the data source in reloadData alone, so it
 * must run before rows appear and again when the data changes.
 */
#include "platform/core/TableView.h"

#include "platform/core/Renderer.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Glide and bounce feel, per 1/60 s step: the glide keeps this much of its speed, a
// list pulled past an end moves this share of the finger's travel and springs back
// by this share of the overshoot.
constexpr float kGlideFriction = 0.95f;
constexpr float kPullResistance = 0.5f;
constexpr float kBounceBack = 0.25f;
// In points per 1/60 s, like mVelocity. A glide that starts at 10 falls below this after 72 steps
// of friction, about 1.2 s.
constexpr float kRestSpeed = 0.25f;

} // namespace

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

// The table starts empty until reloadData is called. The data source is a plain pointer and is not
// kept alive by the table.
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
    // With the anchor at the lower left, the container's position is the content offset itself.
    mContainer->setAnchorPoint({ 0, 0 });
    addChild(mContainer);
    Layer::setTouchEnabled(true);
    return true;
}

void TableView::setVerticalFillOrder(TableViewFillOrder order)
{
    if (mFillOrder != order) {
        mFillOrder = order;
        if (mLoaded) {
            reloadData();
        }
    }
}

void TableView::setViewSize(const Size& size)
{
    mViewSize = size;
    setContentSize(size);
    if (mLoaded) {
        reloadData();
    }
}

void TableView::setTouchEnabled(bool enabled)
{
    Layer::setTouchEnabled(enabled);
}

// With a content height of 500 and rows of 50, row 0 sits at y 450 top-down and at y 0 bottom-up.
Point TableView::cellPosition(unsigned idx) const
{
    float total = mContainer->getContentSize().height;
    float h = mCellSize.height;
    if (mFillOrder == TableViewFillOrder::TopDown) {
        return { 0, total - h * static_cast<float>(idx + 1) };
    }
    return { 0, h * static_cast<float>(idx) };
}

void TableView::moveToFreed(std::size_t usedIndex)
{
    // This reference keeps the cell alive between leaving one list and entering the other. The
    // erase shifts later entries, so callers walk backwards or stop after one call.
    RefPtr<TableViewCell> cell = mCellsUsed[usedIndex];
    mCellsUsed.erase(mCellsUsed.begin() + static_cast<std::ptrdiff_t>(usedIndex));
    cell->removeFromParentAndCleanup(true);
    cell->reset();
    mCellsFreed.push_back(cell);
}

void TableView::reloadData()
{
    while (!mCellsUsed.empty()) {
        moveToFreed(mCellsUsed.size() - 1);
    }
    stopMotion();
    mCellCount = mDataSource ? mDataSource->numberOfCellsInTableView(this) : 0;
    mCellSize = mDataSource ? mDataSource->cellSizeForTable(this) : SizeZero;
    // A short list still starts at the top of the view.
    float total = std::max(mCellSize.height * static_cast<float>(mCellCount), mViewSize.height);
    // Must precede the choice of offset, which reads this height. Ten rows of 50 in a view of 200
    // give 500, so offsets run from -300 (top) to 0 (bottom).
    mContainer->setContentSize({ mViewSize.width, total });
    Point offset = mLoaded ? clampOffset(mContentOffset) : minContainerOffset();
    mLoaded = true;
    applyOffset(offset);
}

void TableView::layoutCells()
{
    // Also keeps the code below from dividing by a zero height and from wrapping mCellCount - 1.
    if (!mDataSource || mCellCount == 0 || mCellSize.height <= 0) {
        while (!mCellsUsed.empty()) {
            moveToFreed(mCellsUsed.size() - 1);
        }
        return;
    }
    // The stretch of the container inside the view, in container space.
    float bottom = -mContentOffset.y;
    float top = bottom + mViewSize.height;
    float total = mContainer->getContentSize().height;
    float h = mCellSize.height;
    auto toIndex = [&](float y) {
        float fromStart = mFillOrder == TableViewFillOrder::TopDown ? total - y : y;
        return std::floor(fromStart / h);
    };
    // The small inset leaves out rows that merely touch an edge. At offset -300 in the example of
    // 500 and 200, top-down, the view spans 300 to 500 and gives rows 0 to 3, not 4.
    float a = toIndex(top - 0.001f);
    float b = toIndex(bottom + 0.001f);
    float last = static_cast<float>(mCellCount - 1);
    // Top-down, a is the smaller index; bottom-up, b is. Clamping comes before the cast because a
    // negative float has no valid unsigned value.
    unsigned first = static_cast<unsigned>(std::clamp(std::min(a, b), 0.0f, last));
    unsigned end = static_cast<unsigned>(std::clamp(std::max(a, b), 0.0f, last));
    // Tested on the unclamped values: a list pulled wholly out of view would otherwise still clamp
    // to its first or last row.
    bool anyVisible = std::max(a, b) >= 0 && std::min(a, b) <= last;
    // Backwards, because moveToFreed erases entry i. Freeing before building lets the new rows
    // reuse these cells.
    for (std::size_t i = mCellsUsed.size(); i-- > 0;) {
        unsigned idx = mCellsUsed[i]->getIdx();
        if (!anyVisible || idx < first || idx > end || idx >= mCellCount) {
            moveToFreed(i);
        }
    }
    if (!anyVisible) {
        return;
    }
    for (unsigned idx = first; idx <= end; ++idx) {
        if (!cellAtIndex(idx)) {
            updateCellAtIndex(idx);
        }
    }
}

void TableView::updateCellAtIndex(unsigned idx)
{
    if (!mDataSource || idx >= mCellCount) {
        return;
    }
    for (std::size_t i = 0; i < mCellsUsed.size(); ++i) {
        if (mCellsUsed[i]->getIdx() == idx) {
            // The freed cell goes to the back of the queue, where dequeueCell takes from, so the
            // data source can refill the same one.
            moveToFreed(i);
            break;
        }
    }
    RefPtr<TableViewCell> cell = mDataSource->tableCellAtIndex(this, idx);
    // The row stays blank, and layoutCells asks for it again at the next change of offset while it
    // is in view.
    if (!cell) {
        return;
    }
    // A dequeued cell that came back leaves the reuse queue for good.
    mCellsFreed.erase(std::remove(mCellsFreed.begin(), mCellsFreed.end(), cell), mCellsFreed.end());
    cell->setIdx(idx);
    cell->setAnchorPoint({ 0, 0 });
    cell->setPosition(cellPosition(idx));
    if (cell->getParent() != mContainer) {
        cell->removeFromParentAndCleanup(false);
        mContainer->addChild(cell.get());
    }
    mCellsUsed.push_back(cell);
}

TableViewCell* TableView::dequeueCell()
{
    if (mCellsFreed.empty()) {
        return nullptr;
    }
    RefPtr<TableViewCell> cell = mCellsFreed.back();
    mCellsFreed.pop_back();
    // The queue's reference is gone and the local one ends on return; the autorelease keeps the
    // cell alive until the data source has handed it back.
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

Point TableView::minContainerOffset() const
{
    return { 0, mViewSize.height - mContainer->getContentSize().height };
}

Point TableView::maxContainerOffset() const
{
    return { 0, 0 };
}

Point TableView::clampOffset(const Point& offset) const
{
    // Relies on reloadData having made the content at least as high as the view, so that the lower
    // bound is not above 0, as std::clamp requires.
    return { 0, std::clamp(offset.y, minContainerOffset().y, maxContainerOffset().y) };
}

void TableView::applyOffset(const Point& offset)
{
    // Stored first because layoutCells reads it; the delegate comes last and finds the cells
    // already in place.
    mContentOffset = offset;
    mContainer->setPosition(offset);
    layoutCells();
    if (mDelegate) {
        mDelegate->scrollViewDidScroll(this);
    }
}

void TableView::setContentOffset(const Point& offset, bool animated)
{
    // The list never rests past its ends; only a finger may pull it there.
    Point target = clampOffset(offset);
    stopMotion();
    if (!animated) {
        applyOffset(target);
        return;
    }
    mAnimatingTo = true;
    mAnimationFrom = mContentOffset;
    mAnimationTo = target;
    mAnimationElapsed = 0;
    scheduleUpdate();
}

// Leaves the update scheduled; the next frame finds nothing moving and removes it.
void TableView::stopMotion()
{
    mGliding = false;
    mAnimatingTo = false;
    mVelocity = 0;
}

void TableView::update(float dt)
{
    // Frame time in 1/60 s steps, so the feel does not depend on frame rate: at dt 1/30 the speed
    // is multiplied by 0.95 squared, about 0.90.
    float steps = dt * 60.0f;
    if (mAnimatingTo) {
        mAnimationElapsed += dt;
        float t = std::min(mAnimationElapsed / kAnimationTime, 1.0f);
        // Starts fast and slows down: at half the time the list has gone 0.75 of the way.
        float eased = 1 - (1 - t) * (1 - t);
        applyOffset(mAnimationFrom + (mAnimationTo - mAnimationFrom) * eased);
        if (t >= 1) {
            mAnimatingTo = false;
        }
    } else if (mGliding) {
        Point offset = mContentOffset;
        offset.y += mVelocity * steps;
        mVelocity *= std::pow(kGlideFriction, steps);
        float lo = minContainerOffset().y;
        float hi = maxContainerOffset().y;
        // Signed: negative below lo, positive above hi, so one subtraction corrects either end.
        float past = offset.y < lo ? offset.y - lo : (offset.y > hi ? offset.y - hi : 0);
        if (past != 0) {
            if (!mBounceable) {
                offset.y -= past;
                mVelocity = 0;
            } else {
                // Past an end the glide dies quickly and a spring pulls the list back.
                mVelocity *= std::pow(0.5f, steps);
                // In one step 40 points of overshoot shrink to 30. The cap stops a long frame from
                // pulling back by more than the overshoot.
                offset.y -= past * std::min(1.0f, kBounceBack * steps);
                if (std::fabs(past) < 0.5f && std::fabs(mVelocity) < kRestSpeed) {
                    offset.y -= offset.y < lo ? offset.y - lo : offset.y - hi;
                }
            }
        }
        applyOffset(offset);
        bool inside = offset.y >= lo - 0.01f && offset.y <= hi + 0.01f;
        if (inside && std::fabs(mVelocity) < kRestSpeed) {
            mGliding = false;
            applyOffset(clampOffset(offset));
        }
    }
    // A held drag keeps the update scheduled although neither branch above runs for it.
    if (!mAnimatingTo && !mGliding && !mDragging) {
        unscheduleUpdate();
    }
}

unsigned TableView::indexAt(const Point& tablePoint) const
{
    // By position, not by the cells' own boxes: a cell may leave its size unset.
    Point inContainer = mContainer->convertToNodeSpace(convertToWorldSpace(tablePoint));
    float total = mContainer->getContentSize().height;
    if (mCellSize.height <= 0 || inContainer.x < 0 || inContainer.x > mViewSize.width) {
        return TableViewCell::kInvalidIndex;
    }
    float fromStart = mFillOrder == TableViewFillOrder::TopDown ? total - inContainer.y : inContainer.y;
    // Rejected before the cast to unsigned. Blank space beyond the last row is caught by the count
    // check below.
    if (fromStart < 0) {
        return TableViewCell::kInvalidIndex;
    }
    auto idx = static_cast<unsigned>(fromStart / mCellSize.height);
    return idx < mCellCount ? idx : TableViewCell::kInvalidIndex;
}

bool TableView::shownAt(const Point& location) const
{
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return Rect(0, 0, mViewSize.width, mViewSize.height).containsPoint(convertToNodeSpace(location));
}

bool TableView::wheelScrolled(const Point& location, float notches)
{
    if (!shownAt(location)) {
        return false;
    }
    // A finger holding the list keeps it; a wheel turned towards the player brings the
    // later rows up, as a finger pushing the list up does.
    if (!mDragging) {
        // A notch of -1 adds 60 to the offset, moving the content up. The call also stops a glide
        // and stays within the ends.
        setContentOffset({ 0, mContentOffset.y - notches * kWheelStep });
    }
    return true;
}

bool TableView::touchBegan(Touch* touch)
{
    if (!shownAt(touch->getLocation())) {
        return false;
    }
    Point local = convertToNodeSpace(touch->getLocation());
    // A touch on a gliding list stops it, and does not count as a press on a cell.
    bool wasMoving = mGliding || mAnimatingTo;
    stopMotion();
    mDragging = false;
    mPressed = !wasMoving;
    mPressedIndex = indexAt(local);
    mTravelled = 0;
    return true;
}

void TableView::touchMoved(Touch* touch)
{
    float dy
        = convertToNodeSpace(touch->getLocation()).y - convertToNodeSpace(touch->getPreviousLocation()).y;
    // Travel adds up whatever its direction: 4 up and 4 down make 8, which passes the threshold of
    // 7 and starts a drag.
    mTravelled += std::fabs(dy);
    if (!mDragging) {
        if (mTravelled < kDragThreshold) {
            return;
        }
        mDragging = true;
        mPressed = false;
        scheduleUpdate();
    }
    Point offset = mContentOffset;
    float lo = minContainerOffset().y;
    float hi = maxContainerOffset().y;
    bool past = offset.y < lo || offset.y > hi;
    // Past an end, 10 points of finger travel move the list by 5.
    float step = past ? dy * kPullResistance : dy;
    offset.y += step;
    if (!mBounceable) {
        offset = clampOffset(offset);
    }
    // Speed follows the finger, smoothed over the last few moves.
    mVelocity = mVelocity * 0.3f + step * 0.7f;
    applyOffset(offset);
}

void TableView::touchEnded(Touch* touch)
{
    bool dragged = mDragging;
    mDragging = false;
    if (dragged) {
        // Set even for a slow or overstretched release, since the glide branch of update also
        // springs the list back.
        mGliding = true;
        scheduleUpdate();
        return;
    }
    // A tap counts when the finger lifts over the row it pressed, and neither a drag nor a moving
    // list came first.
    if (mPressed && mDelegate && mPressedIndex != TableViewCell::kInvalidIndex
        && indexAt(convertToNodeSpace(touch->getLocation())) == mPressedIndex) {
        if (TableViewCell* cell = cellAtIndex(mPressedIndex)) {
            RefPtr<TableViewCell> keep(cell);
            // The delegate may reload or remove the table in this call; the reference keeps it
            // alive for the write to mPressed below.
            RefPtr<TableView> self(this);
            mDelegate->tableCellTouched(this, cell);
        }
    }
    mPressed = false;
}

void TableView::touchCancelled(Touch*)
{
    mPressed = false;
    if (mDragging) {
        mDragging = false;
        mVelocity = 0;
        // With the speed at zero nothing is flung, but a list pulled past an end still returns.
        mGliding = true;
        scheduleUpdate();
    }
}

void TableView::visit(Renderer& renderer, const AffineTransform& parentWorld)
{
    if (!isVisible()) {
        return;
    }
    // Needed here for the clip alone; the base visit is given the parent's transform. The early
    // return above comes before the push, so pushes and pops stay paired.
    AffineTransform world = nodeToParentTransform().concat(parentWorld);
    renderer.pushClip(world.apply(Rect(0, 0, mViewSize.width, mViewSize.height)));
    Layer::visit(renderer, parentWorld);
    renderer.popClip();
}

} // namespace plat
