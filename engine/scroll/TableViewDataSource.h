#pragma once

#include "engine/base/Geometry.h"

namespace eng {

class TableView;
class TableViewCell;

// Where a table view gets its cells. Every cell of a table has the same size.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual Size cellSizeForTable(TableView* table) = 0;
    // A cell for the index: one from table->dequeueCell() refilled, or a new one. Null leaves
    // the place empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

} // namespace eng
