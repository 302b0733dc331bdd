/*
 * Finds a tile for a building by testing the screen centre and then growing square rings around it
 * until a tile fits or a whole ring is unusable. tryTile() tells tiles outside the map or screen
 * from tiles where the building merely cannot stand, and only a ring made up of the first kind
 * ends the search without a result.
 */
#include "Scene/ZRBuildableAreaSearch.h"

#include "Building/ZRMapBuilding.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapObjectManager.h"

ZRBuildableAreaSearch::ZRBuildableAreaSearch(const ZRMapLayer& mapLayer, const ZRMapObjectManager& manager)
    : mapLayer_(mapLayer), manager_(manager)
{
}

ZRMapArea ZRBuildableAreaSearch::getBuildableArea(const ZRMapBuilding& building) const
{
    const eng::Point centre = mapLayer_.getScreenCenter();
    const ZRMapCoordinate c = mapLayer_.positionToCoordinate(centre);
    const ZRMapArea atCentre(c, building.getAreaSize());
    if (manager_.canPlaceBuildingInArea(&building, atCentre))
        return atCentre;
    const ZRMapArea found = getBuildableSurroundingArea(c.x + 1, c.y - 1, c.x - 1, c.y + 1, building, centre);
    // The caller cannot tell this fallback from a fit by the returned area alone.
    return found.coordinate == ZR_MAP_COORDINATE_INVALID ? atCentre : found;
}

ZRMapArea ZRBuildableAreaSearch::getBuildableSurroundingArea(int maxX, int minY, int minX, int maxY,
                                                             const ZRMapBuilding& building,
                                                             const eng::Point& centre) const
{
    const int width = static_cast<int>(mapLayer_.getGridSize().w);
    const int height = static_cast<int>(mapLayer_.getGridSize().h);
    for (;;) {
        // Taken from the x bounds alone, so the bounds must form a square. The first ring around a
        // tile has side 2 and 4 * 2 = 8 tiles.
        const int side = maxX - minX;
        int skipped = 0;
        // Each side is walked as one run of tiles; a side whose whole line lies off the map
        // counts all its tiles as skipped at once.
        struct Run {
            bool offMap;
            int x, y, dx, dy;
        };
        // The starts are staggered so that each tile, corners included, belongs to one run. Around
        // (5, 5) they cover (6,4) (5,4), then (4,4) (4,5), then (5,6) (4,6), then (6,5) (6,6).
        const Run runs[] = {
            {minY < 0, maxX, minY, -1, 0},
            {minX < 0, minX, minY, 0, 1},
            {maxY >= height, maxX - 1, maxY, -1, 0},
            {maxX >= width, maxX, minY + 1, 0, 1},
        };
        for (const Run& run : runs) {
            if (run.offMap) {
                skipped += side;
                continue;
            }
            for (int step = 0; step < side; ++step) {
                const int x = run.x + run.dx * step;
                const int y = run.y + run.dy * step;
                switch (tryTile(x, y, building, centre)) {
                case TileResult::Fits: return ZRMapArea(ZRMapCoordinate(x, y), building.getAreaSize());
                case TileResult::Skipped: ++skipped; break;
                case TileResult::Blocked: break;
                }
            }
        }
        // One blocked tile is enough to go on to the next ring. The grid is finite, so at the
        // latest a ring wholly outside it ends the loop.
        if (skipped >= 4 * side)
            return ZRMapArea(ZR_MAP_COORDINATE_INVALID, building.getAreaSize());
        ++maxX;
        --minY;
        --minX;
        ++maxY;
    }
}

ZRBuildableAreaSearch::TileResult ZRBuildableAreaSearch::tryTile(int x, int y, const ZRMapBuilding& building,
                                                                 const eng::Point& centre) const
{
    const ZRMapCoordinate tile(x, y);
    // The grid check comes first, so only tiles on the map are converted to a position.
    if (!onMap(x, y) || !mapLayer_.pointInsideScreen(mapLayer_.coordinateToPosition(tile), centre))
        return TileResult::Skipped;
    return manager_.canPlaceBuildingInArea(&building, ZRMapArea(tile, building.getAreaSize())) ? TileResult::Fits
                                                                                               : TileResult::Blocked;
}

bool ZRBuildableAreaSearch::onMap(int x, int y) const
{
    return x >= 0 && y >= 0 && x < static_cast<int>(mapLayer_.getGridSize().w)
        && y < static_cast<int>(mapLayer_.getGridSize().h);
}
