/*
 * Builds an archer tower with its type code set and picks its bullet and homing shot.
 */
#include "Building/ZRArcherTower.h"

ZRArcherTower* ZRArcherTower::createArcherTower()
{
    auto* defence = new ZRArcherTower();
    defence->setTypeCode(ZR_BUILDING_ARCHER_TOWER);
    defence->autorelease();
    return defence;
}

void ZRArcherTower::initWeapon()
{
    makeGun(BULLET_TYPE_H, SHOT_MODE_HOMING);
}
