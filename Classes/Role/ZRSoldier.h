#pragma once

#include "Data/ZRTypes.h"
#include "Map/ZRMapObject.h"

// A troop of the player's army: its kind, level and the attack technology it was made
// with, carrying the player's rune bonuses for its kind. It stands on the map as a unit;
// the battle's walking, drawing and fighting build on this record.
class ZRSoldier : public ZRMapObject {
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

    // Freezes the unit where it is: every action of its body and shadow and every timer of
    // its body stop. Used when the map is left.
    void stopAndClearup();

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
