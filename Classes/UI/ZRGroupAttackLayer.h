#pragma once

#include "engine/scene/Layer.h"

// The clan-war sign-up page of the attack menu. This build has no clan war yet: the page is
// an empty area of its size, and saying so is logged.
class ZRGroupAttackLayer : public eng::Layer {
public:
    static ZRGroupAttackLayer* create(const eng::Size& size);

    bool initWithSize(const eng::Size& size);

private:
    ZRGroupAttackLayer() = default;
};
