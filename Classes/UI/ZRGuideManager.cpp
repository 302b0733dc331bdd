#include "UI/ZRGuideManager.h"

#include "engine/base/Log.h"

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
