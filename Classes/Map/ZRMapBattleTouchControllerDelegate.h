#pragma once

#include "engine/base/Geometry.h"

struct ZRMapCoordinate;

// The battle scene as the battle touch controller sees it: it places the chosen troop or
// shows why it cannot.
class ZRMapBattleTouchControllerDelegate {
public:
    virtual ~ZRMapBattleTouchControllerDelegate() = default;

    // A map-space point and its tile, with no building on or around the tile.
    virtual void canPlaceSolider(const eng::Point& position, const ZRMapCoordinate& tile) = 0;
    virtual void canNotPlaceSolider() = 0;
};
