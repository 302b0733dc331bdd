/*
 * Builds an air defence with its type code set and picks its bullet and homing shot.
 */
#include "Building/ZRAirDefense.h"

ZRAirDefense* ZRAirDefense::createAirDefense()
{
    auto* defence = new ZRAirDefense();
    defence->setTypeCode(ZR_BUILDING_AIR_DEFENSE);
    defence->autorelease();
    return defence;
}

void ZRAirDefense::initWeapon()
{
    makeGun(BULLET_TYPE_G, SHOT_MODE_HOMING);
}
