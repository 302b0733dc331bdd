#pragma once

#include <vector>

#include "engine/base/RetainPtr.h"
#include "engine/scroll/ScrollView.h"
#include "engine/scroll/TableViewCell.h"

namespace eng {

class TableViewDataSource;
class TableViewDelegate;

// A scroll view that shows a list of equally sized cells from a data source, one after the
// other along its direction (vertical unless set), keeping only the cells in sight: cells that
// scroll out go to a reuse queue the data source takes them back from. Vertically, index 0 is
// at the bottom (BottomUp) or at the top (TopDown, and then the list opens at its top).
//
// A touch that begins on a cell highlights it; ending without having moved the table taps it.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    // Neither the data source nor the delegate is owned. Call reloadData() to show the cells.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container);

    bool initWithViewSize(const Size& viewSize, Node* container) override;

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also the scroll delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for everything: the count, the size and the cells in sight.
    void reloadData();
    // A cell from the reuse queue, or null when it is empty.
    TableViewCell* dequeueCell();
    // The cell shown at the index; null when that index is not in sight or past the end.
    TableViewCell* cellAtIndex(unsigned idx) const;

    // The index of the cell at a point in the container's space; InvalidIndex outside the list.
    unsigned indexFromOffset(const Point& offset) const;
    // The bottom-left corner of the cell's place in the container.
    Point offsetFromIndex(unsigned idx) const;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

protected:
    void didScroll() override;

private:
    void updateContentSize();
    float extentOf(const Size& size) const;
    // The cell whose span holds the distance from the first cell's start, clamped to the list.
    long indexAt(float along) const;
    void showVisibleCells();
    void addCell(unsigned idx);
    void recycleCell(TableViewCell* cell);
    void recycleAllCells();
    void unhighlightTouchedCell();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
    std::vector<RetainPtr<TableViewCell>> cellsUsed_;   // in sight, by index
    std::vector<RetainPtr<TableViewCell>> cellsFreed_;  // the reuse queue
    RetainPtr<TableViewCell> touchedCell_;
    unsigned count_ = 0;  // as the data source gave it at the last reload
    // Where each cell starts along the scrolling direction, from the first cell, with the
    // list's whole length last (count_ + 1 entries).
    std::vector<float> starts_;
};

} // namespace eng
