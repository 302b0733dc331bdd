/*
 * Resets every field of a tile, so the finder sets blocked only afterwards.
 */
#include "Role/ZRPathTile.h"

void ZRPathTile::init(int column, int row)
{
    x = column;
    y = row;
    g = 0;
    h = 0;
    extraCost = 0;
    objectType = 0;
    blocked = false;
    cornersClosed = false;
    searchStamp = 0;
    parent = nullptr;
    belowInOpen = nullptr;
}
