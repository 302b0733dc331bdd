/*
 * Hands out autoreleased traps with their type code set, and anchors the sprites after the shared
 * trap init has run.
 */
#include "Building/ZRSuperBomb.h"

ZRSuperBomb* ZRSuperBomb::createSuperBomb()
{
    auto* trap = new ZRSuperBomb();
    trap->setTypeCode(ZR_BUILDING_SUPER_BOMB);
    trap->autorelease();
    return trap;
}

ZRSuperBomb::~ZRSuperBomb() = default;

bool ZRSuperBomb::init(eng::Dictionary* entry, int32_t level)
{
    const bool ready = ZRBaseTrap::init(entry, level);
    anchorSprites();
    return ready;
}
