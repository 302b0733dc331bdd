#pragma once

#include "Role/ZRRole.h"

// A unit that does not fight: the builder (kind 999) and the villager (998). Its attack only
// shows the attack animation towards its target; nothing is fired.
class ZRCivilian : public ZRRole {
public:
    // An autoreleased civilian of the kind at level 1.
    static ZRCivilian* create(ZR_ROLE_TYPE kind);

    void attack() override;

private:
    ZRCivilian() = default;
};
