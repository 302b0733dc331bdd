#pragma once

#include "UI/Buildings/ZRBaseProperty.h"

class ZRMapBuilding;

// A gold or water storage's statistics: its share of the player's resource against its
// capacity (while the player is VIP, the capacity without the VIP part and that part beside
// it), and the hit points against those of level 11. The resource row shows the current
// level whatever the flag.
class ZRStorageBuildingProperty : public ZRBaseProperty {
public:
    static ZRStorageBuildingProperty* create();

    // False for a building that is no storage.
    virtual bool initWithBuilding(ZRMapBuilding* building, bool nextLevel);

private:
    ZRStorageBuildingProperty() = default;
};
