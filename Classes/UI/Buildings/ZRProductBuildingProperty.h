#pragma once

#include "UI/Buildings/ZRBaseProperty.h"

class ZRMapBuilding;

// A gold mine's or sun well's statistics: what waits to be collected against the capacity,
// the production per hour with the collect technology (and the VIP bonus beside it), and the
// hit points against those of the last level. The first two rows show the current level
// whatever the flag.
class ZRProductBuildingProperty : public ZRBaseProperty {
public:
    static ZRProductBuildingProperty* create();

    // False for a building that is no producer.
    virtual bool initWithBuilding(ZRMapBuilding* building, bool nextLevel);

private:
    ZRProductBuildingProperty() = default;
};
