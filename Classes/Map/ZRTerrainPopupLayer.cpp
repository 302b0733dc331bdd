#include "Map/ZRTerrainPopupLayer.h"

#include "Map/ZRStronghold.h"
#include "engine/base/Log.h"

ZRTerrainPopupLayer* ZRTerrainPopupLayer::create()
{
    auto* panel = new ZRTerrainPopupLayer();
    return eng::autoreleasedOrNull(panel, panel->init());
}

void ZRTerrainPopupLayer::showStrongholdPanel(ZRStronghold* node)
{
    currentStronghold_ = node;
    eng::logInfo("ZRTerrainPopupLayer: panel of node %d", node ? node->getID() : 0);
}

void ZRTerrainPopupLayer::hideStrongholdPanel()
{
    currentStronghold_ = nullptr;
}

void ZRTerrainPopupLayer::showGuidePanel()
{
    ++guideShown_;
    eng::logInfo("ZRTerrainPopupLayer: placement help");
}
