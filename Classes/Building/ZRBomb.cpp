/*
 * Makes autoreleased bomb traps; init anchors the sprites after the shared trap set-up, whatever
 * result that returns.
 */
#include "Building/ZRBomb.h"

ZRBomb* ZRBomb::createBomb()
{
    auto* trap = new ZRBomb();
    trap->setTypeCode(ZR_BUILDING_BOMB);
    trap->autorelease();
    return trap;
}

ZRBomb::~ZRBomb() = default;

bool ZRBomb::init(eng::Dictionary* entry, int32_t level)
{
    const bool ready = ZRBaseTrap::init(entry, level);
    anchorSprites();
    return ready;
}
