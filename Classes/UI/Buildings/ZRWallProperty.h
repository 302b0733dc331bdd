#pragma once

#include "UI/Buildings/ZRBaseProperty.h"

class ZRWall;

// A wall's statistics: its hit points against those of the last level.
class ZRWallProperty : public ZRBaseProperty {
public:
    static ZRWallProperty* create();

    virtual bool initWithWall(ZRWall* building, bool nextLevel);

private:
    ZRWallProperty() = default;
};
