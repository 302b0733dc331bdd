#pragma once

#include "UI/ZRGuideDialogDelegate.h"
#include "engine/scene/Layer.h"

class ZRGuideDialog;

// The tutorial's layer. For now it holds what the application core, the buildings and the
// shop need: hiding it when a dialog or a building menu takes the screen, moving the
// training steps on when the army is already big enough, its dialog for the builder-hut
// step, and that step's button press. The guidance of each step arrives with the tutorial's
// own module.
class ZRGuideManager : public eng::Layer, public ZRGuideDialogDelegate {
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

    // The tutorial's one dialog, made on first use: hidden, with this manager as its delegate
    // and one enable rectangle over the visible area, so every touch passes until a step
    // narrows it. A child of the manager for the whole run.
    ZRGuideDialog* getDialogLayer();
    // A touch let through to the control a step points at: the builder-hut card of the shop
    // (step 22) moves the tutorial on to placing the hut (23); other steps wait for their
    // own module.
    void checkGuideOnBtnClicked();
    // The campaign's attack tip of the early steps; for now only noted in the log.
    void openAttackTip();

    // Taps outside the pointed control move no step yet.
    void onDialogTouchBegan(eng::Touch* touch) override;
    void onDialogTouchEnded(eng::Touch* touch) override;

private:
    ZRGuideManager() = default;

    void showRecruitStep();
    void showQuickFinishStep();

    ZRGuideDialog* dialog_ = nullptr;
};
