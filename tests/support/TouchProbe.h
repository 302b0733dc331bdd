#pragma once

#include "engine/scene/Layer.h"
#include "engine/touch/Touch.h"

// A layer at a touch priority that counts the touches beginning on it: it stands for the map
// or the controls beneath the layer a test puts over them.
class TouchProbe : public eng::Layer {
public:
    static TouchProbe* create(int priority)
    {
        auto* probe = new TouchProbe();
        if (!eng::autoreleasedOrNull(probe, probe->init()))
            return nullptr;
        probe->setTouchPriority(priority);
        probe->setTouchEnabled(true);
        return probe;
    }

    bool touchBegan(eng::Touch*) override
    {
        ++began;
        return true;
    }

    int began = 0;
};
