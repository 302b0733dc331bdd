#pragma once

#include "engine/base/Geometry.h"

class ZRBullet;

// How a gun reports to its owner: onShot when a bullet is fired, onShotDone when it lands.
class ZRGunListener {
public:
    virtual ~ZRGunListener() = default;

    // `point` is where the target is struck.
    virtual void onShot(ZRBullet* bullet, const eng::Point& point) = 0;
    virtual void onShotDone() = 0;
};
