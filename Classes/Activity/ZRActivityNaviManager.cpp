#include "Activity/ZRActivityNaviManager.h"

ZRActivityNaviManager* ZRActivityNaviManager::sharedNaviManager()
{
    static ZRActivityNaviManager* const manager = new ZRActivityNaviManager();
    return manager;
}
