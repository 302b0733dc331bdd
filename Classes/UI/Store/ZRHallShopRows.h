#pragma once

namespace eng {
class Array;
}
class ZRHallShopTableItemLayer;

// What the shop's two card tables (the shop pages and the exchange) share about their rows.
namespace HallShopRows {

// The items from the first one of that row on (perRow cards a row), as a new autoreleased
// array: the row's cell shows as many of them as it has cards.
eng::Array* itemsFromRow(const eng::Array* items, unsigned row, unsigned perRow);
// Rows for the items at perRow cards a row; a full last row is followed by an empty one.
unsigned rowCount(const eng::Array* items, unsigned perRow);
// The card under the finger grows while pressed and goes back when let go.
void showPressed(ZRHallShopTableItemLayer* card, bool pressed);

}  // namespace HallShopRows
