#pragma once

#include "engine/scene/Layer.h"

// An invisible layer that takes every touch at priority -130 while it is on stage, wherever
// the finger is, so nothing under it reacts during a scene change. Delegates at -131 and
// lower (dialog buttons, the tutorial) are asked before it and still get their touches.
class ZREmptyLayer : public eng::Layer {
public:
    static constexpr int TouchPriority = -130;

    static ZREmptyLayer* create();

    bool init() override;
    bool touchBegan(eng::Touch* touch) override;
};
