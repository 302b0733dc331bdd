#pragma once

#include "engine/scene/Layer.h"

// The ground of the map view: the landscape tile map at z 0 and, drawn over it, the ground
// tile map under the base at z 1. A campaign battle has its own pair of maps.
class ZRBackgroundLayer : public eng::Layer {
public:
    static ZRBackgroundLayer* create();

    // Loads the pair of maps for the coming battle kind. A map that cannot be loaded is
    // logged and left out; only a failed layer initialisation answers false.
    bool init() override;

    // The ground never runs timers or takes touches, so it does not join the stage.
    void onEnter() override {}

private:
    ZRBackgroundLayer() = default;
};
