#pragma once

#include "engine/scene/Layer.h"

// The tutorial's layer. For now it holds what the application core needs: hiding it when a
// dialog takes the screen. The step machine arrives with the tutorial's own module.
class ZRGuideManager : public eng::Layer {
public:
    // Made and initialised on first use, kept for the whole run.
    static ZRGuideManager* getInstance();

    void hide();
    // Early in the tutorial (below step 33) its layer shows again for the current step;
    // later steps hide it. The steps' own guidance arrives with the tutorial's module.
    void checkGuide();

private:
    ZRGuideManager() = default;
};
