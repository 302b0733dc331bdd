/*
 * Builds civilians through the shared unit setup with attack technology 0, so their damage gets no
 * research bonus.
 */
#include "Role/ZRCivilian.h"

ZRCivilian* ZRCivilian::create(ZR_ROLE_TYPE kind)
{
    auto* civilian = new ZRCivilian();
    return eng::autoreleasedOrNull(civilian, civilian->initWithRoleIDAndLevel(kind, 1, 0));
}

void ZRCivilian::attack()
{
    if (ZRMapObject* target = getTargetBuilding())
        playAttackAction(target->getPosition());
}
