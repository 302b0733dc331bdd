/*
 * Gives highlighting empty defaults, so delegates that show none need not override them.
 */
#include "engine/scroll/TableViewDelegate.h"

namespace eng {

void TableViewDelegate::tableCellHighlight(TableView*, TableViewCell*) {}

void TableViewDelegate::tableCellUnhighlight(TableView*, TableViewCell*) {}

} // namespace eng
