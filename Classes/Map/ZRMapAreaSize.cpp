/*
 * Compares extents side by side, so 2 by 3 differs from 3 by 2.
 */
#include "Map/ZRMapAreaSize.h"

bool ZRMapAreaSize::operator==(const ZRMapAreaSize& other) const
{
    return w == other.w && h == other.h;
}
