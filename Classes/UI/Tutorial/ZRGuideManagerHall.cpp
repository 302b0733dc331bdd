/*
 * Leads the player through steps 28 to 32: select the hall, open its upgrade panel, start the
 * upgrade, finish it at once and go to the missions. Each tap method looks the hall up again
 * through runningHall, acts through the home scene and stores the next step. The actual state of
 * the hall decides whether an action is still due, so a hall that is already upgrading or upgraded
 * skips ahead. hallPanelOpened_ is shared by the steps and lets the panel be opened once.
 */
#include "Building/ZRMapBuilding.h"
#include "Scene/ZRHomeScene.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRPanelFactory.h"
#include "UI/Social/ZRTaskLayer.h"
#include "UI/Tutorial/ZRGuideDialog.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/NotificationCenter.h"
#include "engine/sprites/Sprite.h"

// The town hall's upgrade with its quick finish, and the end of the tutorial at the missions
// window.

namespace {

constexpr int kTownHall = 0x10101;

bool isUpgrading(const ZRMapBuilding& building)
{
    return building.getBuildingState() == ZR_MAP_BUILDING_STATE_UPGRADING;
}

} // namespace

ZRMapBuilding* ZRGuideManager::runningHall() const
{
    return firstBuilding(runningMapScene(), kTownHall);
}

// Step 28 is also where a player resumes, so the hall may be further along than the step. One
// being upgraded goes to 31 (quick finish), one above level 1 goes to 32 (congratulations), and a
// level 1 hall at rest gets the dialog.
void ZRGuideManager::showHallStep()
{
    ZRMapBuilding* hall = firstBuilding(shownMapScene(), kTownHall);
    if (!hall)
        return;
    if (isUpgrading(*hall)) {
        storeStep(31);
        showGuide();
        hallPanelOpened_ = true;
        return;
    }
    if (hall->getLevel() > 1) {
        storeStep(32);
        showGuide();
        hallPanelOpened_ = true;
        return;
    }
    dialogLayer_->showAll();
    dialogLayer_->getArrow()->setVisible(false);
    showDialogBuilding("主城是一座城市的心脏，", "升级主城可解锁更多建筑，", "现在就行动吧！", 0, kTownHall, 32);
    dialogLayer_->removeAllEnableRect();
    // Cleared so that tapUpgradePanelStep will open the panel; it returns early while the flag is
    // set.
    hallPanelOpened_ = false;
}

// All three measures are multiplied by the interface scale, and a negative left or down moves left
// or below the bottom point. With (175, -90, -10) at scale 2 the window is 350 points wide and
// lies 180 left and 20 below.
void ZRGuideManager::pointAtHallButton(float size, float left, float down, const char* tip)
{
    const float s = interfaceScale();
    dialogLayer_->hideAll();
    dialogLayer_->setVisible(true);
    darkenAround(size * s, size * s, VisibleArea::bottom() + eng::Point(left * s, down * s));
    dialogLayer_->removeAllEnableRect();
    showHoleTip(tip, 1, 180);
}

void ZRGuideManager::tapHallStep()
{
    if (ZRMapBuilding* hall = runningHall()) {
        if (ZRHomeScene* home = runningHomeScene())
            home->selectTouchBuilding(hall);
        hall->hideArrow();
    }
    pointAtHallButton(175, -90, -10, "点击升级主城");
    // Steps 29 and 30 have no case in showHomeStep, so the hint is drawn here, by the tap that
    // leads to them, and not by showGuide.
    storeStep(29);
}

void ZRGuideManager::tapUpgradePanelStep()
{
    ZRMapBuilding* hall = runningHall();
    // Without a hall, or with the panel already open, the step stays at 29 and nothing is drawn.
    if (hallPanelOpened_ || !hall)
        return;
    hall->hideArrow();
    openPanel(PANEL_BUILDING_MODE_UPDATE_CONFIRM, hall);
    hallPanelOpened_ = true;
    pointAtHallButton(256, -128, 0, "点击升级主城");
    storeStep(30);
}

void ZRGuideManager::tapUpgradeStartStep()
{
    ZRMapBuilding* hall = runningHall();
    if (!hall)
        return;
    // The upgrade is started just for a level 1 hall at rest; otherwise a second one could follow
    // a finished or running one. The step moves to 31 in either case.
    if (!isUpgrading(*hall) && hall->getLevel() <= 1) {
        if (ZRHomeScene* home = runningHomeScene())
            home->upgradeBuilding(hall, STEP_CHECK_RESOURCE);
    }
    storeStep(31);
    showGuide();
}

void ZRGuideManager::showQuickFinishHallStep()
{
    ZRMapBuilding* hall = runningHall();
    if (!hall)
        return;
    if (ZRHomeScene* home = runningHomeScene())
        home->selectTouchBuilding(hall);
    hall->hideArrow();
    pointAtHallButton(175, -30, -10, "点击快速完成");
}

void ZRGuideManager::tapQuickFinishHallStep()
{
    ZRMapBuilding* hall = runningHall();
    if (!hall)
        return;
    // A hall whose upgrade ended by itself meanwhile has nothing left to finish, and the tutorial
    // still moves on.
    if (isUpgrading(*hall)) {
        if (ZRHomeScene* home = runningHomeScene())
            home->quickFinish(hall);
    }
    storeStep(32);
    showGuide();
}

void ZRGuideManager::showCongratulationsStep()
{
    const float s = interfaceScale();
    dialogLayer_->hideAll();
    dialogLayer_->removeAllEnableRect();
    dialogLayer_->clearOnSetSprite();
    showDialog("恭喜首领，可以去领取任务奖励了！", "相信在您的带领下", "我们很快就能成为苍岭的霸主！", 0, 2);
    const float heights[] = {155, 90, 40};
    eng::Sprite* arrow = dialogLayer_->getArrow();
    arrow->setVisible(true);
    // screenShape must be 1, 2 or 3, as it indexes the three heights: shape 2 at scale 1 puts the
    // arrow 90 points above the left point.
    arrow->setPosition(VisibleArea::left() + eng::Point(40 * s, heights[screenShape() - 1] * s));
}

void ZRGuideManager::tapCongratulationsStep()
{
    dialogLayer_->hideAll();
    dialogLayer_->removeAllEnableRect();
    dialogLayer_->addEnableRect(VisibleArea::getVisibleRect());
    hide();
    // The dialog is hidden and the final step stored before the missions window is announced, so
    // its listeners find the tutorial over.
    storeStep(kFinishedStep);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_SHOW_TASK_LAYER",
                                                            ZRTaskLayer::createWithType(TASK_TYPE_FIGHT));
}
