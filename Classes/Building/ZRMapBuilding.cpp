#include "Building/ZRMapBuilding.h"

#include "engine/base/Dictionary.h"

ZRMapBuilding* ZRMapBuilding::create(int32_t typeCode, int32_t level, const ZRMapAreaSize& areaSize)
{
    auto* building = new ZRMapBuilding();
    building->setTypeCode(typeCode);
    building->level_ = level;
    building->areaSize_ = areaSize;
    building->autorelease();
    return building;
}

void ZRMapBuilding::setProperty(eng::Dictionary* property)
{
    property_.reset(property);
}

void ZRMapBuilding::setStoredAmount(int, unsigned)
{
}
