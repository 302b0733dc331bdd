/*
 * Shows one hit-point row measured against the building's last level. initWithLaboratory() fills
 * the panel after create(), and returns false without a row for a null building.
 */
#include "UI/Buildings/ZRLaboratoryProperty.h"

#include "Building/ZRMapBuilding.h"

ZRLaboratoryProperty* ZRLaboratoryProperty::create()
{
    auto* panel = new ZRLaboratoryProperty();
    return eng::autoreleasedOrNull(panel, panel->init());
}

bool ZRLaboratoryProperty::initWithLaboratory(ZRMapBuilding* building, bool nextLevel)
{
    if (!building)
        return false;
    float y = firstRowY();
    addHitPointRow(y, *building, nextLevel, hitPointsOfLevel(*building, lastLevelOf(*building)));
    return true;
}
