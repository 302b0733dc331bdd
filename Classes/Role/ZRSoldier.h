#pragma once

#include "Data/ZRTypes.h"
#include "engine/base/Object.h"

// A troop of the player's army: its kind, level and the attack technology it was made
// with, carrying the player's rune bonuses for its kind. The battle's walking, drawing and
// fighting build on this record.
class ZRSoldier : public eng::Object {
public:
    // An autoreleased soldier with the movement-speed, attack and hit-point rune bonuses
    // of the player's own store applied.
    static ZRSoldier* create(ZR_ROLE_TYPE kind, int level, int attackTechnology);

    ZR_ROLE_TYPE getRoleType() const { return kind_; }
    int getLevel() const { return level_; }
    int getAttackTechnology() const { return attackTechnology_; }
    int getMovementSpeedPlus() const { return movementSpeedPlus_; }
    int getPlusAttackByRune() const { return plusAttackByRune_; }
    void setPlusAttackByRune(int bonus) { plusAttackByRune_ = bonus; }
    int getRuneHitPoints() const { return runeHitPoints_; }

private:
    ZRSoldier(ZR_ROLE_TYPE kind, int level, int attackTechnology);
    void applyRuneBonuses();

    const ZR_ROLE_TYPE kind_;
    const int level_;
    const int attackTechnology_;
    int movementSpeedPlus_ = 0;
    int plusAttackByRune_ = 0;
    int runeHitPoints_ = 0;
};
