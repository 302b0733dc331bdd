#pragma once

#include "Building/ZRDefenseBuilding.h"

// The cannon: homing cannon balls at ground troops, with a muzzle flash placed by the facing
// of the shot. A cannon shows one flash at a time: stopAttack takes the last one away.
class ZRCannon : public ZRDefenseBuilding {
public:
    // An empty cannon; init(entry, level) gives it its statistics and gun.
    static ZRCannon* createCannon();

    void stopAttack() override;
    void initWeapon() override;
    // The flash stands at the shot point of the facing; shooting up, up-right or up-left it
    // is a child of the ground sprite and so is drawn behind the body.
    void playAttackAction(const eng::Point& target) override;

private:
    ZRCannon() = default;
};
