/*
 * Creates an autoreleased trap carrying its type code; init anchors the sprites even when the base
 * init fails.
 */
#include "Building/ZRTrap.h"

ZRTrap* ZRTrap::createTrap()
{
    auto* trap = new ZRTrap();
    trap->setTypeCode(ZR_BUILDING_TRAP);
    trap->autorelease();
    return trap;
}

ZRTrap::~ZRTrap() = default;

bool ZRTrap::init(eng::Dictionary* entry, int32_t level)
{
    const bool ready = ZRBaseTrap::init(entry, level);
    anchorSprites();
    return ready;
}
