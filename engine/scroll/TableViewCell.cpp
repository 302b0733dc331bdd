/*
 * Creates cells through autoreleasedOrNull(), passing on whether init() succeeded; a new cell has
 * no index.
 */
#include "engine/scroll/TableViewCell.h"

namespace eng {

TableViewCell* TableViewCell::create()
{
    TableViewCell* cell = new TableViewCell();
    return autoreleasedOrNull(cell, cell->init());
}

} // namespace eng
