/*
 * Fills the panel with one hit-point row, its bar measured against the building's last level.
 */
#include "UI/Buildings/ZRBarrackProperty.h"

#include "Building/ZRBarrack.h"

ZRBarrackProperty* ZRBarrackProperty::create()
{
    auto* panel = new ZRBarrackProperty();
    return eng::autoreleasedOrNull(panel, panel->init());
}

bool ZRBarrackProperty::initWithBarrack(ZRBarrack* building, bool nextLevel)
{
    if (!building)
        return false;
    float y = firstRowY();
    addHitPointRow(y, *building, nextLevel, hitPointsOfLevel(*building, lastLevelOf(*building)));
    return true;
}
