/*
 * Cuts a flat item list into table rows and animates a pressed card; a null list counts as empty.
 */
#include "UI/Store/ZRHallShopRows.h"

#include <cstddef>

#include "UI/Store/ZRHallShopTableItemLayer.h"
#include "engine/actions/Scale.h"
#include "engine/base/Array.h"

namespace HallShopRows {

eng::Array* itemsFromRow(const eng::Array* items, unsigned row, unsigned perRow)
{
    eng::Array* rest = eng::Array::create();
    for (std::size_t i = static_cast<std::size_t>(row) * perRow; items && i < items->count(); ++i)
        rest->addObject(items->objectAtIndex(i));
    return rest;
}

unsigned rowCount(const eng::Array* items, unsigned perRow)
{
    const unsigned count = items ? static_cast<unsigned>(items->count()) : 0;
    // At 3 a row, 7 items give 7 / 3 + 1 = 3 rows; perRow must not be zero.
    return count == 0 ? 0 : count / perRow + 1;
}

void showPressed(ZRHallShopTableItemLayer* card, bool pressed)
{
    if (card)
        card->runAction(eng::ScaleTo::create(0.1f, pressed ? 1.05f : 1.0f));
}

}  // namespace HallShopRows
