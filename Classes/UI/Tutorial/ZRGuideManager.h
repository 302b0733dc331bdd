#pragma once

#include "UI/Tutorial/ZRGuideDialogDelegate.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

class ZRGuideDialog;
class ZRGuideP1;
class ZRHomeScene;
class ZRMapBuilding;
class ZRMapScene;
struct ZRMapCoordinate;

// The tutorial of a new player: one step number, kept by the player store and stored on the
// server, and the one dialog that shows what the step asks for. The home scene and the battle
// overlay attach the manager; the barracks, the placement, the town hall, the shop, the naming
// dialog and the campaign list move the step on through the hooks below. Taps outside the
// dialog's enable rectangles arrive as onDialogTouchBegan; presses through them as
// checkGuideOnBtnClicked.
class ZRGuideManager : public eng::Layer, public ZRGuideDialogDelegate {
public:
    // Housing places the training steps ask for: every test passes above this.
    static constexpr int kTrainingGoalPassesAbove = 19;
    // Steps above this are past the home tutorial's last step; above kLastTutorialStep the
    // tutorial is over.
    static constexpr int kLastGuidedStep = 32;
    static constexpr int kLastTutorialStep = 99;
    static constexpr int kFinishedStep = 100;
    // The home overlay's attack and shop buttons lie where this picture would.
    static constexpr const char* kButtonTemplateFrame = "button_hall.png";

    // Made and initialised on first use, kept for the whole run.
    static ZRGuideManager* getInstance();
    ~ZRGuideManager() override;

    // The dialog, hidden, with one enable rectangle over the visible area; the manager hidden
    // too once the tutorial is over.
    bool init() override;
    ZRGuideDialog* getDialogLayer() const { return dialogLayer_; }

    void hide();
    void show();

    // Resumes the home tutorial from its checkpoint (the story, the training, the attack,
    // the builder hut, the town hall), then shows the step.
    void checkGuide();
    // The current step on the home base.
    void showGuide();
    // The current step of the scripted first battle; steps up to 7 become 7.
    void showBattleGuide();

    // A touch let through an enable rectangle: the shop button (step 22) and the placement
    // of the taught troops (steps 11 and 15 in a battle).
    void checkGuideOnBtnClicked();
    // Observer of the selected troop's count: the placement steps move on once it is used up.
    void updateSelectedUnit(eng::Object* item);

    // A tap outside the enable rectangles moves the step on.
    void onDialogTouchBegan(eng::Touch* touch) override;
    void onDialogTouchEnded(eng::Touch* touch) override;

    // The speech box with its three lines. dim is the darkening behind it (0 to 255); side 1
    // puts the left portrait beside it, side 2 the right one, anything else none.
    void showDialog(const char* line1, const char* line2, const char* line3, int dim, int side);
    // A building's introduction beside the left (first form) or the right portrait, the
    // guide arrow over the first building of the type; without one the step becomes skipStep.
    void showDialogBuilding(const char* line1, const char* line2, const char* line3, int dim, int type,
                            int skipStep);
    void showDialogBuilding1(const char* line1, const char* line2, const char* line3, int dim, int type,
                             int skipStep);
    void hideDialogBuilding(int type);
    // Zooms the running map at once and scrolls it to the tile, animated when seconds is
    // above 0.
    void moveScrollView(const ZRMapCoordinate& tile, float zoom, float seconds);

    // Opens the opening story over the dialog; every tap then turns its pages.
    void showGuideFromPageLayer(int unused);
    // Points at the home overlay's shop button.
    void openHallTip();
    // Points at the campaign list's first attack button and stores step 7.
    void openAttackTip();

    // The battle overlay's side: attached with the in-battle flag set, and taken off again.
    void setInBattle(bool inBattle) { inBattle_ = inBattle; }
    bool isInBattle() const { return inBattle_; }
    // Takes the manager off its parent; a battle the lesson stopped runs again.
    void detach();
    // Lets the battle run again if the lesson of the first battle stopped it; an activity
    // switch calls it, since a stopped director never finishes its doors. Makes no manager
    // when there is none yet (the pictures of its dialog may not be loaded).
    static void resumePausedBattle();

    ZRGuideP1* getStoryPages() const { return storyPages_; }
    bool isMapCentred() const { return mapCentred_; }
    bool isHallPanelOpened() const { return hallPanelOpened_; }

private:
    ZRGuideManager() = default;

    static int step();
    static void storeStep(int step);

    // 1 for a screen showing the design height exactly, 2 for one showing at least 0.85 of
    // it, 3 for the rest.
    static int screenShape();
    // The rectangle of the button template with its anchor at the position.
    static eng::Rect buttonTemplate(const eng::Point& anchor, const eng::Point& position);

    void darkenAround(float width, float height, const eng::Point& corner);
    // The last spotlight's hole in window points.
    eng::Rect holeRect() const;
    // The tip centred over the hole, its bottom at `up` of the hole's height.
    void showHoleTip(const char* text, float up, float width);
    // The tip standing on the arrow.
    void showArrowTip(const char* text, float width);
    // The dialog layer and its arrow shown without darkening, the box and portraits hidden.
    void showPointerOnly();
    void lineUp(const char* line1, const char* line2, const char* line3);
    void introduceBuilding(const char* line1, const char* line2, const char* line3, int dim, int type, int skipStep,
                           bool rightSide);
    void pointAtBuilding(int type, int skipStep);
    void openPanel(int mode, ZRMapBuilding* building);
    // The spotlight over a button of the hall's menu or panel, a size-square hole at the
    // bottom point plus the offsets, with the tip over it.
    void pointAtHallButton(float size, float left, float down, const char* tip);

    // Home steps, by phase.
    void showStoryStep();
    void tapStory();
    void showRecruitStep();
    void tapRecruitStep();
    void showQuickFinishStep();
    void showAttackButtonStep();
    void showShopStep();
    void showIntroductionStep();
    void tapIntroductionStep();
    void showHallStep();
    void tapHallStep();
    void tapUpgradePanelStep();
    void tapUpgradeStartStep();
    void showQuickFinishHallStep();
    void tapQuickFinishHallStep();
    void showCongratulationsStep();
    void tapCongratulationsStep();
    void tapNamingLeadIn();
    void tapHomeStep(int current);
    void showHomeStep(int current);

    // Battle steps.
    void showBattleStep(int current);
    void tapBattleStep(int current);
    void showTroopChoice(float column, const char* tip);
    void chooseTroop(int index, const char* tip);
    void checkTroopUsedUp();
    void showFreeBattle();
    void pauseBattle();

    ZRMapScene* shownMapScene() const;
    ZRMapScene* runningMapScene() const;
    ZRHomeScene* runningHomeScene() const;
    ZRMapBuilding* firstBuilding(ZRMapScene* scene, int type) const;
    ZRMapBuilding* runningHall() const;

    static ZRGuideManager* instance_;

    bool inBattle_ = false;
    ZRGuideDialog* dialogLayer_ = nullptr;
    bool mapCentred_ = false;
    bool hallPanelOpened_ = false;
    ZRGuideP1* storyPages_ = nullptr;
    // The first battle's lesson stopped the director, and it still waits for its tap.
    bool pausedBattle_ = false;
};
