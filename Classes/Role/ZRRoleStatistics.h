#pragma once

#include <optional>

namespace eng {
class Dictionary;
}

// What a unit kind's configuration gives a unit at a level: the base values of
// "property_base" with the level's additions of "property_level". The attack research and
// the rune bonuses are not in it; the unit adds them as it is made.
struct ZRRoleStatistics {
    int trainingTime = 0;
    int trainingCost = 0;
    int housingSpace = 0;
    int hitPoints = 0;
    int damage = 0;
    int movementSpeed = 0;
    int attackDistance = 0;
    int damageArea = 0;
    // 0 single target, 1 area.
    int damageType = 0;
    int targets = 0;
    int favoriteTarget = 0;
    float favoriteMultiple = 0.0f;

    // None when the configuration has no "property_base".
    static std::optional<ZRRoleStatistics> read(const eng::Dictionary* config, int level);
};
