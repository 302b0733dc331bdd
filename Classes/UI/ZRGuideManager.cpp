/*
 * Shows or hides the tutorial's layer and moves the tutorial step, which is kept in
 * ZRResourcesManager and not here. showGuide picks a handler by the stored step; a handler that
 * moves the step on calls showGuide or checkGuide again so that the layer follows the new step.
 * The dialog is created on demand and reports its touches back to this manager.
 */
#include "UI/ZRGuideManager.h"

#include "Building/ZRBarrack.h"
#include "Data/ZRResourcesManager.h"
#include "UI/VisibleArea.h"
#include "UI/ZRGuideDialog.h"
#include "engine/base/Log.h"

namespace {

constexpr int kLastGuidedStep = 32;
constexpr int kRecruitStep = 4;
constexpr int kQuickFinishStep = 6;
constexpr int kAttackStep = 7;
constexpr int kBuilderHutCardStep = 22;
constexpr int kPlaceBuilderHutStep = 23;

int housedTroops()
{
    return ZRResourcesManager::getInstance()->getCurrTroopCount();
}

} // namespace

ZRGuideManager* ZRGuideManager::getInstance()
{
    static ZRGuideManager* const manager = [] {
        auto* guide = new ZRGuideManager();
        // A failed init is only logged; callers still get the object.
        if (!guide->init())
            eng::logError("ZRGuideManager: the tutorial layer failed to initialise");
        return guide;
    }();
    return manager;
}

void ZRGuideManager::hide()
{
    setVisible(false);
}

void ZRGuideManager::show()
{
    setVisible(true);
}

void ZRGuideManager::checkGuide()
{
    // Step 32 still shows the layer, step 33 hides it.
    if (ZRResourcesManager::getInstance()->getGuideStep() <= kLastGuidedStep)
        show();
    else
        hide();
}

void ZRGuideManager::showGuide()
{
    show();
    switch (ZRResourcesManager::getInstance()->getGuideStep()) {
    case kRecruitStep:
        showRecruitStep();
        break;
    case kQuickFinishStep:
        showQuickFinishStep();
        break;
    default:
        break;
    }
}

void ZRGuideManager::showRecruitStep()
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // Troops already housed are tested first, so a finished army skips the quick-finish step: 20
    // housed goes straight to step 7.
    if (housedTroops() > kTrainingGoalPassesAbove) {
        store->setGuideStep(kAttackStep);
        checkGuide();
        return;
    }
    // With 12 housed and 8 queued the sum is 20, so the step becomes 6. The nested showGuide then
    // reaches showQuickFinishStep, which finds only 12 housed and leaves the step there.
    if (housedTroops() + ZRBarrack::troopCountInQunue > kTrainingGoalPassesAbove) {
        store->setGuideStep(kQuickFinishStep);
        showGuide();
    }
}

void ZRGuideManager::showQuickFinishStep()
{
    if (housedTroops() > kTrainingGoalPassesAbove) {
        ZRResourcesManager::getInstance()->setGuideStep(kAttackStep);
        checkGuide();
    }
}

ZRGuideDialog* ZRGuideManager::getDialogLayer()
{
    if (dialog_)
        return dialog_;
    dialog_ = ZRGuideDialog::create();
    // The pointer stays null after a failure, so the next call tries again.
    if (!dialog_) {
        eng::logError("ZRGuideManager: the tutorial dialog failed to initialise");
        return nullptr;
    }
    dialog_->setVisible(false);
    dialog_->setDialogDelegate(this);
    dialog_->addEnableRect(VisibleArea::getVisibleRect());
    addChild(dialog_);
    return dialog_;
}

void ZRGuideManager::checkGuideOnBtnClicked()
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // The test for the exact step keeps presses at other times from moving the tutorial forwards
    // or back.
    if (store->getGuideStep() == kBuilderHutCardStep)
        store->setGuideStep(kPlaceBuilderHutStep);
}

void ZRGuideManager::openAttackTip()
{
    eng::logInfo("ZRGuideManager: the campaign's attack tip at step %d", ZRResourcesManager::getInstance()->getGuideStep());
}

void ZRGuideManager::onDialogTouchBegan(eng::Touch*)
{
}

void ZRGuideManager::onDialogTouchEnded(eng::Touch*)
{
}
