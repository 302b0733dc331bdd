#pragma once

#include "engine/base/Object.h"

class ZRGunListener;
class ZRMapObject;

// The base of the weapons units and defences carry; a plain weapon does nothing.
class ZRWeapon : public eng::Object {
public:
    virtual void attack(ZRMapObject*) {}
    virtual void stopAttack() {}
    virtual void setGunListener(ZRGunListener*) {}
};
