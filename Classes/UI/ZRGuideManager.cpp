#include "UI/ZRGuideManager.h"

#include "Data/ZRResourcesManager.h"
#include "engine/base/Log.h"

namespace {
constexpr int kLastGuidedStep = 32;
}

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

void ZRGuideManager::checkGuide()
{
    if (ZRResourcesManager::getInstance()->getGuideStep() <= kLastGuidedStep)
        setVisible(true);
    else
        hide();
}
