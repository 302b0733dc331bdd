/*
 * Fills a wall's property panel with a single hit point row measured against the last level's
 * value; without a wall, initialisation fails.
 */
#include "UI/Buildings/ZRWallProperty.h"

#include "Building/ZRWall.h"

ZRWallProperty* ZRWallProperty::create()
{
    auto* panel = new ZRWallProperty();
    return eng::autoreleasedOrNull(panel, panel->init());
}

bool ZRWallProperty::initWithWall(ZRWall* building, bool nextLevel)
{
    if (!building)
        return false;
    float y = firstRowY();
    addHitPointRow(y, *building, nextLevel, hitPointsOfLevel(*building, lastLevelOf(*building)));
    return true;
}
