/*
 * Answers two questions about walls on the path grid: which wall a straight road meets, and
 * whether a wall shields what is behind it. getWallOnRoad() walks the longer axis, gets the other
 * coordinate from getValueByLineFunc() and looks up the tiles there with getTilesUnderPoint().
 * isProtectedBuild() first tries the corner test, then scans the line through the wall for a run
 * of five. The grid is read on every call, so answers follow its current marks.
 */
#include "Activity/ZRBattleWallGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Data/ZRTypes.h"
#include "Role/ZRPathFinder.h"
#include "Role/ZRPathTile.h"
#include "engine/base/Log.h"

namespace {

// A run of this many walls in a line shields the buildings behind it.
constexpr int ShieldingRunLength = 5;
// How far from the wall the run is looked for on either side.
constexpr int ShieldingScanReach = 3;

// The step along one axis that leads from the wall away from the troop: troop 3, wall 5 gives 1.
// Equal coordinates also give 1, so there is always a direction.
int awayFrom(int troop, int wall)
{
    return troop > wall ? -1 : 1;
}

}  // namespace

ZRBattleWallGeometry::ZRBattleWallGeometry(const ZRPathFinder& grid) : grid_(grid) {}

bool ZRBattleWallGeometry::isWallTile(int x, int y) const
{
    const ZRPathTile* tile = grid_.getTile(x, y);
    return tile && tile->objectType == static_cast<unsigned>(ZR_BUILDING_WALL);
}

float ZRBattleWallGeometry::getValueByLineFunc(const eng::Point& a, const eng::Point& b, int inverse, float v)
{
    if (a.x != b.x && a.y != b.y) {
        const float slope = (a.y - b.y) / (a.x - b.x);
        const float intercept = a.y - a.x * slope;
        return inverse == 1 ? (v - intercept) / slope : slope * v + intercept;
    }
    if (a.y == b.y && inverse == 0)
        return a.y;
    if (a.x == b.x && inverse == 1)
        return a.x;
    eng::logError("遍历方式出错～ (line (%g, %g) to (%g, %g), inverse %d)", a.x, a.y, b.x, b.y, inverse);
    return 0.0f;
}

std::vector<const ZRPathTile*> ZRBattleWallGeometry::getTilesUnderPoint(float x, float y) const
{
    // Floor rather than a plain cast, which would turn -0.5 into tile 0 instead of tile -1.
    const float column = std::floor(x);
    const float row = std::floor(y);
    const int tileX = static_cast<int>(column);
    const int tileY = static_cast<int>(row);
    const bool onColumnBorder = column == x;
    const bool onRowBorder = row == y;

    std::vector<const ZRPathTile*> tiles;
    const auto add = [&](int tx, int ty) {
        if (const ZRPathTile* tile = grid_.getTile(tx, ty))
            tiles.push_back(tile);
    };
    if (onColumnBorder && onRowBorder) {
        add(tileX - 1, tileY - 1);
        add(tileX, tileY - 1);
        add(tileX - 1, tileY);
        add(tileX, tileY);
    } else if (onColumnBorder) {
        add(tileX - 1, tileY);
        add(tileX, tileY);
    } else if (onRowBorder) {
        add(tileX, tileY - 1);
        add(tileX, tileY);
    } else {
        add(tileX, tileY);
    }
    return tiles;
}

const ZRPathTile* ZRBattleWallGeometry::getWallOnRoad(int x1, int y1, int x2, int y2) const
{
    if (x1 == x2 && y1 == y2)
        return nullptr;
    const eng::Point from(x1 + 0.5f, y1 + 0.5f);
    const eng::Point to(x2 + 0.5f, y2 + 0.5f);
    // A diagonal road, with both sides equal, is sampled along y. The samples climb from the lower
    // coordinate whichever way the road runs.
    const bool alongX = std::abs(x2 - x1) > std::abs(y2 - y1);
    const int first = alongX ? std::min(x1, x2) : std::min(y1, y2);
    const int last = alongX ? std::max(x1, x2) : std::max(y1, y2);

    const auto wallAtSample = [&](float along) -> const ZRPathTile* {
        // From (1, 1) to (5, 3) the centres give slope 0.5 and intercept 0.75, so border x = 3 has
        // y = 2.25 and touches tiles (2, 2) and (3, 2).
        const float across = getValueByLineFunc(from, to, alongX ? 0 : 1, along);
        const std::vector<const ZRPathTile*> tiles =
            alongX ? getTilesUnderPoint(along, across) : getTilesUnderPoint(across, along);
        for (const ZRPathTile* tile : tiles)
            if (tile->objectType == static_cast<unsigned>(ZR_BUILDING_WALL))
                return tile;
        return nullptr;
    };
    // The centre of the first tile, then each border up to the last tile: one sample a tile.
    if (const ZRPathTile* wall = wallAtSample(first + 0.5f))
        return wall;
    for (int border = first + 1; border <= last; ++border)
        if (const ZRPathTile* wall = wallAtSample(static_cast<float>(border)))
            return wall;
    return nullptr;
}

bool ZRBattleWallGeometry::isCornerWall(const ZRPathTile& wall, const ZRMapCoordinate& troopTile) const
{
    const int awayX = awayFrom(troopTile.x, wall.x);
    const int awayY = awayFrom(troopTile.y, wall.y);
    // With the troop at (2, 2) and the wall at (5, 5), the arms must stand on (6, 5) and (5, 6).
    return isWallTile(wall.x, wall.y) && isWallTile(wall.x + awayX, wall.y) && isWallTile(wall.x, wall.y + awayY);
}

bool ZRBattleWallGeometry::isProtectedBuild(const ZRPathTile& wall, const ZRMapCoordinate& troopTile) const
{
    if (isCornerWall(wall, troopTile))
        return true;
    const int awayX = awayFrom(troopTile.x, wall.x);
    const int awayY = awayFrom(troopTile.y, wall.y);
    // A troop further off in x than in y faces the wall's column, so that line is scanned; a tie
    // also takes the column.
    const bool alongColumn = std::abs(troopTile.x - wall.x) >= std::abs(troopTile.y - wall.y);
    return isShieldingRun(wall, alongColumn, awayX, awayY);
}

bool ZRBattleWallGeometry::isShieldingRun(const ZRPathTile& wall, bool alongColumn, int awayX, int awayY) const
{
    // Offsets are measured along the scanned line; "side" steps off it toward the far side.
    const auto wallAt = [&](int along, int side) {
        return alongColumn ? isWallTile(wall.x + side, wall.y + along) : isWallTile(wall.x + along, wall.y + side);
    };
    const int away = alongColumn ? awayX : awayY;
    int run = 0;
    for (int offset = -ShieldingScanReach; offset <= ShieldingScanReach; ++offset) {
        run = wallAt(offset, 0) ? run + 1 : 0;
        // A gap resets the run, and the first run to reach five decides, since each branch below
        // returns. At offset 1 it spans -3 to 1, so it needs a sixth wall at 2 or a turn away from
        // the troop at 1.
        if (run != ShieldingRunLength)
            continue;
        // The run covers offset - 4 to offset. Scanning from -3, five in a row first comes at
        // +1, so every run that counts reaches past the wall.
        if (offset == 1)
            return wallAt(2, 0) || wallAt(1, away);
        // The run spans -2 to 2 with the wall in its middle, which is enough by itself.
        if (offset == 2)
            return true;
        // At offset 3 the run spans -1 to 3, so the line must turn away at its near end, -1.
        return wallAt(-1, away);
    }
    return false;
}
