#pragma once

#include "engine/base/Geometry.h"

struct ZRMapCoordinate;

// The battle controller as its battle scene sees it: a deploy touch, the end of the battle,
// the end of the scene's entering transition.
class ZRBattleTouchDelegate {
public:
    virtual ~ZRBattleTouchDelegate() = default;

    // A map-space point and the free tile under it.
    virtual void placeSolider(const eng::Point& point, const ZRMapCoordinate& tile) = 0;
    virtual void battleEnd() = 0;
    virtual void onTransitionDone() = 0;
};
