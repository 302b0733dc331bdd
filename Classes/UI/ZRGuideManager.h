#pragma once

#include "engine/scene/Layer.h"

// The tutorial's layer. For now it holds what the application core needs: hiding it when a
// dialog takes the screen. The step machine arrives with the tutorial's own module.
class ZRGuideManager : public eng::Layer {
public:
    // Made and initialised on first use, kept for the whole run.
    static ZRGuideManager* getInstance();

    void hide();

private:
    ZRGuideManager() = default;
};
