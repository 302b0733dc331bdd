/*
 * Supplies the default cell size: the table's shared one, whatever the index.
 */
#include "engine/scroll/TableViewDataSource.h"

namespace eng {

Size TableViewDataSource::tableCellSizeForIndex(TableView* table, unsigned)
{
    return cellSizeForTable(table);
}

} // namespace eng
