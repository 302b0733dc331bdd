/*
 * Collects the longer of the two straight wall runs through a tile. Each run is measured by
 * stepping backward to its far end and then forward, with the grid's longer side as a cap on both
 * loops. A null wall gives an empty array.
 */
#include "Map/LineChoiceWall.h"

#include <vector>

#include "Building/ZRWall.h"
#include "Map/ZRMapObjectManager.h"
#include "engine/base/Array.h"

namespace {

ZRWall* wallOn(const ZRMapObjectManager& manager, int32_t x, int32_t y)
{
    return dynamic_cast<ZRWall*>(manager.buildingInCoordinate(ZRMapCoordinate(x, y)));
}

// The walls on the run through the wall along (dx, dy), from the far end against the
// direction to the far end along it. No run is longer than the grid's side.
std::vector<ZRWall*> runThrough(const ZRMapObjectManager& manager, ZRWall* wall, int dx, int dy)
{
    const ZRMapCoordinate& start = wall->getCoordinate();
    const int32_t side = static_cast<int32_t>(manager.getGridSize().w > manager.getGridSize().h
                                                  ? manager.getGridSize().w
                                                  : manager.getGridSize().h);
    int32_t back = 0;
    while (back < side && wallOn(manager, start.x - dx * (back + 1), start.y - dy * (back + 1)))
        ++back;
    std::vector<ZRWall*> run;
    // With walls at x 3 to 7 and the start at 5, back is 2 and k goes from -2 to 2; k = 3 finds no
    // wall and ends the run.
    for (int32_t k = -back; run.size() < static_cast<std::size_t>(side); ++k) {
        ZRWall* next = k == 0 ? wall : wallOn(manager, start.x + dx * k, start.y + dy * k);
        if (!next)
            break;
        run.push_back(next);
    }
    return run;
}

}  // namespace

eng::Array* LineChoiceWall(const ZRMapObjectManager& manager, ZRWall* wall)
{
    eng::Array* line = eng::Array::create();
    if (!wall)
        return line;
    std::vector<ZRWall*> alongX = runThrough(manager, wall, 1, 0);
    const std::vector<ZRWall*> alongY = runThrough(manager, wall, 0, 1);
    // A tie goes to the run along y, as for a lone wall with two runs of one.
    if (alongX.size() > alongY.size()) {
        for (auto it = alongX.rbegin(); it != alongX.rend(); ++it)
            line->addObject(*it);
    } else {
        for (ZRWall* each : alongY)
            line->addObject(each);
    }
    return line;
}
