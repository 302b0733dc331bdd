/*
 * Lays a data source's cells end to end along the scrolling direction and keeps those in sight in
 * the container. reloadData() measures the cells into starts_, then sets the content size and
 * offset; after that, didScroll() runs showVisibleCells(), which recycles cells that left the
 * sight and asks the data source for those that entered. The touch handlers add highlights and
 * taps to the scroll view's own. Distances along the list run from index 0, so TopDown flips them
 * against the container's upward y.
 */
#include "engine/scroll/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"
#include "engine/touch/Touch.h"

namespace eng {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize)
{
    return create(dataSource, viewSize, nullptr);
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container)
{
    TableView* table = new TableView();
    if (!table->initWithViewSize(viewSize, container)) {
        delete table;
        return nullptr;
    }
    table->setDataSource(dataSource);
    table->autorelease();
    return table;
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!ScrollView::initWithViewSize(viewSize, container))
        return false;
    // Any direction but Horizontal is laid out as vertical. starts_ keeps lengths measured at the
    // last reload, so a later setDirection() needs a reloadData().
    setDirection(ScrollViewDirection::Vertical);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order)
{
    if (order == fillOrder_)
        return;
    fillOrder_ = order;
    if (!cellsUsed_.empty())
        reloadData();
}

void TableView::reloadData()
{
    unhighlightTouchedCell();
    // showVisibleCells() leaves an index that already has a cell alone, so old cells must go for
    // new content to appear.
    recycleAllCells();
    count_ = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    starts_.assign(1, 0.0f);
    // Extents of 40 and 60 give starts_ {0, 40, 100}. A negative extent counts as 0, which keeps
    // starts_ ascending as the binary search in indexAt() requires.
    for (unsigned idx = 0; idx < count_; ++idx)
        starts_.push_back(starts_.back() + std::max(0.0f, extentOf(dataSource_->tableCellSizeForIndex(this, idx))));
    updateContentSize();
}

// The size is set before the offset, because the lowest offset, where TopDown opens, depends on
// it.
void TableView::updateContentSize()
{
    const Size& view = getViewSize();
    const float length = starts_.empty() ? 0.0f : starts_.back();
    if (getDirection() == ScrollViewDirection::Horizontal)
        setContentSize(Size(length, view.height));
    else
        setContentSize(Size(view.width, length));
    // Open at index 0; setting the offset shows the cells in sight.
    if (getDirection() != ScrollViewDirection::Horizontal && fillOrder_ == VerticalFillOrder::TopDown)
        setContentOffset(Point(0, minContainerOffset().y));
    else
        setContentOffset(Point(0, 0));
}

float TableView::extentOf(const Size& size) const
{
    return getDirection() == ScrollViewDirection::Horizontal ? size.width : size.height;
}

// Finds the first start beyond `along` and steps back one: with starts_ {0, 40, 100}, 39 gives 0
// and 40 gives 1. Distances outside the list, as in a bounce, give the first or last cell. count_
// must not be 0, or the clamp's bounds would cross.
long TableView::indexAt(float along) const
{
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), along);
    const long index = static_cast<long>(after - starts_.begin()) - 1;
    return std::clamp(index, 0L, static_cast<long>(count_) - 1);
}

unsigned TableView::indexFromOffset(const Point& offset) const
{
    // count_ is set before starts_ is filled, so a call from the data source during a reload ends
    // here.
    if (count_ == 0 || starts_.size() != count_ + 1)
        return TableViewCell::InvalidIndex;
    float along = 0;
    if (getDirection() == ScrollViewDirection::Horizontal) {
        along = offset.x;
    } else {
        along = offset.y;
        if (fillOrder_ == VerticalFillOrder::TopDown)
            along = getContentSize().height - along;
    }
    if (along < 0 || along >= starts_.back())
        return TableViewCell::InvalidIndex;
    return static_cast<unsigned>(indexAt(along));
}

Point TableView::offsetFromIndex(unsigned idx) const
{
    if (idx + 1 >= starts_.size())
        return Point(0, 0);
    const float start = starts_[idx];
    if (getDirection() == ScrollViewDirection::Horizontal)
        return Point(start, 0);
    float y = start;
    // Measured from the content's top: with height 100 and starts_ {0, 40, 100}, cell 0 gets y =
    // 100 - 40 = 60.
    if (fillOrder_ == VerticalFillOrder::TopDown)
        y = getContentSize().height - starts_[idx + 1];
    return Point(0, y);
}

TableViewCell* TableView::dequeueCell()
{
    if (cellsFreed_.empty())
        return nullptr;
    TableViewCell* cell = cellsFreed_.front().get();
    // The queue's reference goes to the release pool, so the cell lives until it is used.
    cell->retain();
    cell->autorelease();
    cellsFreed_.erase(cellsFreed_.begin());
    return cell;
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const
{
    for (const RetainPtr<TableViewCell>& cell : cellsUsed_) {
        if (cell->getIdx() == idx)
            return cell.get();
    }
    return nullptr;
}

void TableView::didScroll()
{
    // Cells come first, so the delegate finds them in place when told of the scroll.
    showVisibleCells();
    ScrollView::didScroll();
}

void TableView::showVisibleCells()
{
    if (count_ == 0 || !dataSource_) {
        recycleAllCells();
        return;
    }
    // The part of the container in sight, in the container's space.
    const float scale = getZoomScale();
    const Point offset = getContentOffset();
    const Size& view = getViewSize();
    float low = 0;
    float high = 0;
    if (getDirection() == ScrollViewDirection::Horizontal) {
        low = -offset.x / scale;
        high = low + view.width / scale;
    } else {
        // Offset -120 at scale 2 in a view 200 high shows 60 to 160.
        low = -offset.y / scale;
        high = low + view.height / scale;
        if (fillOrder_ == VerticalFillOrder::TopDown) {
            // Turns the span to run from the top: 60 to 100 in a height of 100 becomes 0 to 40.
            const float height = getContentSize().height;
            const float top = height - high;
            high = height - low;
            low = top;
        }
    }
    if (starts_.size() != count_ + 1 || starts_.back() <= 0)
        return;
    const long first = indexAt(low);
    // The last cell that starts before the sight's far edge.
    const long end = std::max(first, indexAt(std::nextafter(high, low)));

    // Collected first, since recycleCell() erases from cellsUsed_ and would invalidate the loop
    // over it. Recycling before adding lets the data source dequeue these same cells.
    std::vector<TableViewCell*> outOfSight;
    for (const RetainPtr<TableViewCell>& cell : cellsUsed_) {
        const long idx = static_cast<long>(cell->getIdx());
        if (idx < first || idx > end)
            outOfSight.push_back(cell.get());
    }
    for (TableViewCell* cell : outOfSight)
        recycleCell(cell);
    // A place left empty by a null cell is asked for again at the next change of offset while in
    // sight.
    for (long idx = first; idx <= end; ++idx) {
        if (!cellAtIndex(static_cast<unsigned>(idx)))
            addCell(static_cast<unsigned>(idx));
    }
}

void TableView::addCell(unsigned idx)
{
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    if (!cell)
        return;
    cell->setIdx(idx);
    // Makes the position mean the bottom-left corner, which is what offsetFromIndex() returns.
    cell->ignoreAnchorPointForPosition(false);
    cell->setAnchorPoint(Point(0, 0));
    cell->setPosition(offsetFromIndex(idx));
    if (!cell->getParent())
        getContainer()->addChild(cell);
    // Keeps cellsUsed_ sorted by index, also when scrolling back brings in lower ones.
    const auto place = std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), idx,
                                        [](const RetainPtr<TableViewCell>& used, unsigned index) {
                                            return used->getIdx() < index;
                                        });
    cellsUsed_.insert(place, RetainPtr<TableViewCell>(cell));
}

void TableView::recycleCell(TableViewCell* cell)
{
    // Holds the cell while cellsUsed_ and the parent let go of it.
    RetainPtr<TableViewCell> kept(cell);
    cellsUsed_.erase(std::remove_if(cellsUsed_.begin(), cellsUsed_.end(),
                                    [cell](const RetainPtr<TableViewCell>& used) { return used.get() == cell; }),
                     cellsUsed_.end());
    if (cell->getParent())
        cell->getParent()->removeChild(cell, true);
    cell->reset();
    cellsFreed_.push_back(kept);
}

void TableView::recycleAllCells()
{
    while (!cellsUsed_.empty())
        recycleCell(cellsUsed_.back().get());
}

void TableView::unhighlightTouchedCell()
{
    if (!touchedCell_)
        return;
    // Relies on the move to empty touchedCell_ before the callback, so a reloadData() made there
    // does not unhighlight twice; the local keeps the cell alive meanwhile.
    RetainPtr<TableViewCell> cell = std::move(touchedCell_);
    if (tableDelegate_)
        tableDelegate_->tableCellUnhighlight(this, cell.get());
}

bool TableView::touchBegan(Touch* touch)
{
    if (!ScrollView::touchBegan(touch))
        return false;
    // Only a lone finger highlights; a second one starts a pinch and drops the highlight, so no
    // tap follows.
    if (gesture().touches.size() == 1) {
        const unsigned idx = indexFromOffset(getContainer()->convertTouchToNodeSpace(touch));
        touchedCell_.reset(idx == TableViewCell::InvalidIndex ? nullptr : cellAtIndex(idx));
        if (touchedCell_ && tableDelegate_)
            tableDelegate_->tableCellHighlight(this, touchedCell_.get());
    } else {
        unhighlightTouchedCell();
    }
    return true;
}

void TableView::touchMoved(Touch* touch)
{
    ScrollView::touchMoved(touch);
    if (isTouchMoved())
        unhighlightTouchedCell();
}

void TableView::touchEnded(Touch* touch)
{
    // Comes before the scroll view's handler, while the gesture still holds this finger. A pan or
    // pinch has already emptied touchedCell_, which rules out a tap.
    if (touchedCell_ && hasGestureTouch(touch)) {
        RetainPtr<TableViewCell> cell = touchedCell_;
        unhighlightTouchedCell();
        if (tableDelegate_ && getViewRect().containsPoint(touch->getLocation()))
            tableDelegate_->tableCellTouched(this, cell.get());
    }
    ScrollView::touchEnded(touch);
}

void TableView::touchCancelled(Touch* touch)
{
    ScrollView::touchCancelled(touch);
    unhighlightTouchedCell();
}

} // namespace eng
