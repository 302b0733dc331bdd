#pragma once

#include "engine/scroll/ScrollView.h"

namespace eng {

class TableView;
class TableViewCell;

// Told of taps on a table's cells, besides its scrolling and zooming.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A touch began and ended on the cell without moving the table.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    // A touch began on the cell; unhighlight follows when it ends, moves the table or is
    // cancelled.
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell);
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell);
};

} // namespace eng
