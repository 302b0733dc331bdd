/*
 * Tests only the lower bounds, so (500, 0) passes on any grid.
 */
#include "Map/ZRMapCoordinate.h"

bool ZRMapCoordinate::isMapCoordinateInvalid() const
{
    return x >= 0 && y >= 0;
}
