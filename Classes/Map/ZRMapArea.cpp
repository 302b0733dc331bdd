/*
 * Tests whether a tile lies in a rectangle, one axis at a time.
 */
#include "Map/ZRMapArea.h"

namespace {

// Half open: start 5 with length 3 holds 5, 6 and 7, not 8.
bool withinSpan(int32_t value, int32_t start, uint32_t length)
{
    const int64_t wide = value;
    return wide >= start && wide < static_cast<int64_t>(start) + length;
}

} // namespace

bool ZRMapArea::mapAreaContainsCoordinate(const ZRMapCoordinate& tile) const
{
    return withinSpan(tile.x, coordinate.x, size.w) && withinSpan(tile.y, coordinate.y, size.h);
}
