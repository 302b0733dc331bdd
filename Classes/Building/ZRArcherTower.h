#pragma once

#include "Building/ZRDefenseBuilding.h"

// The archer tower: homing arrows at the troops its target text allows (ground and air).
class ZRArcherTower : public ZRDefenseBuilding {
public:
    // An empty defence of the kind; init(entry, level) gives it its statistics and gun.
    static ZRArcherTower* createArcherTower();

    void initWeapon() override;

private:
    ZRArcherTower() = default;
};
