#include "UI/ZRGuideManager.h"

#include "Building/ZRBarrack.h"
#include "Data/ZRResourcesManager.h"
#include "engine/base/Log.h"

namespace {

constexpr int kLastGuidedStep = 32;
constexpr int kRecruitStep = 4;
constexpr int kQuickFinishStep = 6;
constexpr int kAttackStep = 7;

int housedTroops()
{
    return ZRResourcesManager::getInstance()->getCurrTroopCount();
}

} // namespace

ZRGuideManager* ZRGuideManager::getInstance()
{
    static ZRGuideManager* const manager = [] {
        auto* guide = new ZRGuideManager();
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
    if (housedTroops() > kTrainingGoalPassesAbove) {
        store->setGuideStep(kAttackStep);
        checkGuide();
        return;
    }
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
