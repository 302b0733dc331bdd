#pragma once

#include "engine/base/Geometry.h"

namespace eng {

class TableView;
class TableViewCell;

// Where a table view gets its cells. Cells share one size unless the source gives some
// index a size of its own.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual Size cellSizeForTable(TableView* table) = 0;
    // The size of one cell; the table's shared size unless overridden.
    virtual Size tableCellSizeForIndex(TableView* table, unsigned idx);
    // A cell for the index: one from table->dequeueCell() refilled, or a new one. Null leaves
    // the place empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

} // namespace eng
