#pragma once

#include "Map/ZRMapArea.h"
#include "engine/base/Geometry.h"

class ZRMapBuilding;
class ZRMapLayer;
class ZRMapObjectManager;

// Where a building just bought from the shop first stands: the tile under the middle of the
// screen when it fits there, else the first fitting tile on screen of the nearest square ring
// around it. Each ring is walked from its high-x end of the low-y row, then down the low-x
// column, back along the high-y row and up the high-x column; rings go on growing while any
// of their tiles lies on the map and on screen.
class ZRBuildableAreaSearch {
public:
    ZRBuildableAreaSearch(const ZRMapLayer& mapLayer, const ZRMapObjectManager& manager);

    // The building's area at the fitting tile; the centre tile's area, where it cannot stand,
    // when no tile fits.
    ZRMapArea getBuildableArea(const ZRMapBuilding& building) const;
    // The ring with those bounds and every ring beyond it; the origin is
    // ZR_MAP_COORDINATE_INVALID when none of them has a fitting tile.
    ZRMapArea getBuildableSurroundingArea(int maxX, int minY, int minX, int maxY, const ZRMapBuilding& building,
                                          const eng::Point& centre) const;

private:
    enum class TileResult { Skipped, Blocked, Fits };

    TileResult tryTile(int x, int y, const ZRMapBuilding& building, const eng::Point& centre) const;
    bool onMap(int x, int y) const;

    const ZRMapLayer& mapLayer_;
    const ZRMapObjectManager& manager_;
};
