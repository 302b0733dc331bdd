#pragma once

#include "engine/scene/Layer.h"

// The tutorial's layer. For now it holds what the application core and the buildings need:
// hiding it when a dialog or a building menu takes the screen, and moving the training
// steps on when the army is already big enough. The dialogs, arrows and spotlights of each
// step arrive with the tutorial's own module.
class ZRGuideManager : public eng::Layer {
public:
    // Housing places the training steps ask for: every test passes above this.
    static constexpr int kTrainingGoalPassesAbove = 19;

    // Made and initialised on first use, kept for the whole run.
    static ZRGuideManager* getInstance();

    void hide();
    void show();
    // Early in the tutorial (below step 33) its layer shows again for the current step;
    // later steps hide it. The steps' own guidance arrives with the tutorial's module.
    void checkGuide();
    // Shows the layer for the current step. At the recruiting step (4) and the quick-finish
    // step (6) an army of more than 19 housed places goes on to the attack (7); at step 4
    // more than 19 places housed and queued in the barracks go on to the quick finish (6).
    void showGuide();

private:
    ZRGuideManager() = default;

    void showRecruitStep();
    void showQuickFinishStep();
};
