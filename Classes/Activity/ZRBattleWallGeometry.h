#pragma once

#include <vector>

#include "Map/ZRMapCoordinate.h"
#include "engine/base/Geometry.h"

class ZRPathFinder;
struct ZRPathTile;

// Where the walls of a battle stand relative to a troop's straight road, read from the marks
// of the battle's path grid (a wall tile is a tile whose object type is the wall's). The wall
// breaker uses it to find a building a wall shields and the wall to blow up on its way.
// Positions are tile coordinates; a position outside the grid is never a wall tile.
class ZRBattleWallGeometry {
public:
    // The grid is not owned and must outlive the geometry.
    explicit ZRBattleWallGeometry(const ZRPathFinder& grid);

    // The first wall tile on the straight road from the centre of (x1, y1) to the centre of
    // (x2, y2), sampled along the longer side: the centre of the first tile, then every tile
    // border up to the last tile. Null for one tile or a road without a wall.
    const ZRPathTile* getWallOnRoad(int x1, int y1, int x2, int y2) const;
    // The line through a and b at v: its y at x = v, or with inverse 1 its x at y = v. A
    // horizontal line answers a.y for inverse 0, a vertical one a.x for inverse 1; any other
    // degenerate case is logged and gives 0.
    static float getValueByLineFunc(const eng::Point& a, const eng::Point& b, int inverse, float v);
    // The tiles that touch the point, in a fixed order: all four around a tile corner, two
    // across a tile border, else the one tile holding it. Tiles outside the grid are left out.
    std::vector<const ZRPathTile*> getTilesUnderPoint(float x, float y) const;
    // The wall is the corner of a wall line whose two arms run away from the troop.
    bool isCornerWall(const ZRPathTile& wall, const ZRMapCoordinate& troopTile) const;
    // The wall shields what lies behind it from the troop: it is such a corner, or it belongs
    // to a straight run of five walls across the troop's side that covers it near its middle.
    bool isProtectedBuild(const ZRPathTile& wall, const ZRMapCoordinate& troopTile) const;
    bool isWallTile(int x, int y) const;

private:
    // The scan of isProtectedBuild along the wall's column (alongColumn) or row.
    bool isShieldingRun(const ZRPathTile& wall, bool alongColumn, int awayX, int awayY) const;

    const ZRPathFinder& grid_;
};
