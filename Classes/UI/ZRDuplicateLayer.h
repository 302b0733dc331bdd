#pragma once

#include "engine/scene/Layer.h"

// The campaign page of the attack menu. This build has no campaign list yet: the page is an
// empty area of its size, and saying so is logged.
class ZRDuplicateLayer : public eng::Layer {
public:
    static ZRDuplicateLayer* create(const eng::Size& size);

    bool initWithSize(const eng::Size& size);

private:
    ZRDuplicateLayer() = default;
};
