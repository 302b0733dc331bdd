#pragma once

#include "Building/ZRDefenseBuilding.h"

// The air defence: homing rockets at the troops its target text allows (air).
class ZRAirDefense : public ZRDefenseBuilding {
public:
    // An empty defence of the kind; init(entry, level) gives it its statistics and gun.
    static ZRAirDefense* createAirDefense();

    void initWeapon() override;

private:
    ZRAirDefense() = default;
};
