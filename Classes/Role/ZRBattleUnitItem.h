#pragma once

#include "engine/base/Object.h"

// One entry of a battle's troop list: a troop kind and level, how many are left and how many
// the battle started with (raised together with the count when mercenaries of the same kind
// and level are bought).
class ZRBattleUnitItem : public eng::Object {
public:
    // In the release pool; the initial count equals the count.
    static ZRBattleUnitItem* create(int roleType, unsigned count, unsigned level);

    ZRBattleUnitItem(int roleType, unsigned count, unsigned level);

    // A ZR_ROLE_TYPE, 1 to 10.
    int roleType;
    // Troops still available; read as signed ("more than 0").
    int count;
    int initialCount;
    int level;
};
