/*
 * Holds a tile's tracing state and turns its corners into grid points.
 */
#include "Map/ZRGrid.h"

ZRGrid::ZRGrid(int32_t x_, int32_t y_) : x(x_), y(y_), pathMark(kNotOnPath)
{
    init();
}

void ZRGrid::init()
{
    visitState.reset();
    pathMark = kNotOnPath;
}

ZRMapCoordinate ZRGrid::cornerPoint(ZR_GRID_ANGLE angle) const
{
    switch (angle) {
    case ZR_GRID_ANGLE_TOP_LEFT:
        return {x, y};
    case ZR_GRID_ANGLE_TOP_RIGHT:
        return {x + 1, y};
    case ZR_GRID_ANGLE_BOTTOM_RIGHT:
        // Tile (3, 5) gives (4, 6), the same point as the top left corner of tile (4, 6), so
        // touching tiles share corner points.
        return {x + 1, y + 1};
    case ZR_GRID_ANGLE_BOTTOM_LEFT:
        return {x, y + 1};
    default:
        return {0, 0};
    }
}
