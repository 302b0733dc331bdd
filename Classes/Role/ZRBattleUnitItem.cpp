/*
 * Builds troop entries whose present and initial counts start equal; the unsigned arguments are
 * kept as signed ints.
 */
#include "Role/ZRBattleUnitItem.h"

ZRBattleUnitItem* ZRBattleUnitItem::create(int roleType, unsigned count, unsigned level)
{
    return eng::autoreleasedOrNull(new ZRBattleUnitItem(roleType, count, level), true);
}

ZRBattleUnitItem::ZRBattleUnitItem(int roleType, unsigned count, unsigned level)
    : roleType(roleType), count(static_cast<int>(count)), initialCount(static_cast<int>(count)),
      level(static_cast<int>(level))
{
}
