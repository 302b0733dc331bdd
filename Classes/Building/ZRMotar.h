#pragma once

#include "Building/ZRDefenseBuilding.h"

// The mortar: shells aimed at where the troop stood at the shot, splashing there, at ground
// troops farther than its minimum range. One flash on the body is replayed by every shot.
class ZRMotar : public ZRDefenseBuilding {
public:
    // An empty mortar; init(entry, level) gives it its statistics and gun.
    static ZRMotar* createMotar();

    void initWeapon() override;
    void playAttackAction(const eng::Point& target) override;

private:
    ZRMotar() = default;
};
