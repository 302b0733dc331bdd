#include "Map/ZRTerrainScrollLayer.h"

#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainPopupLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "engine/base/Log.h"
#include "engine/touch/Touch.h"

ZRTerrainScrollLayer* ZRTerrainScrollLayer::create()
{
    auto* view = new ZRTerrainScrollLayer();
    return eng::autoreleasedOrNull(view, view->init());
}

void ZRTerrainScrollLayer::addTileMap(eng::TMXTiledMap* map)
{
    ENG_ASSERT(map, "地图不能为空");
    if (!map)
        return;
    tileMap_ = map;
    getContainer()->addChild(map, 1);
}

bool ZRTerrainScrollLayer::touchBegan(eng::Touch* touch)
{
    if (terrainScene_ && terrainScene_->getMapState() == MAP_STATE_WALKING)
        return eng::ScrollView::touchBegan(touch);
    touchMoved_ = false;
    touchedStronghold_ = isContainStronghold(touch->getLocation());
    return eng::ScrollView::touchBegan(touch);
}

void ZRTerrainScrollLayer::touchEnded(eng::Touch* touch)
{
    eng::ScrollView::touchEnded(touch);
    if (touchMoved_)
        return;
    ZRStronghold* node = isContainStronghold(touch->getLocation());
    if (node && node == touchedStronghold_ && node->getSelectedEnable()) {
        selectedStronghold(node);
        return;
    }
    const float travel = touch->getLocation().distance(touch->getStartLocation());
    if (!touchedStronghold_ && !node && currentStronghold_ && travel < TapSlop)
        disSelectedStronghold();
}

ZRStronghold* ZRTerrainScrollLayer::isContainStronghold(const eng::Point& point) const
{
    if (!terrainScene_ || !terrainScene_->getStrongholds())
        return nullptr;
    for (const eng::Dictionary::Entry& entry : *terrainScene_->getStrongholds()) {
        auto* node = static_cast<ZRStronghold*>(entry.object);
        if (node->isContainPosition(point))
            return node;
    }
    return nullptr;
}

void ZRTerrainScrollLayer::selectedStronghold(ZRStronghold* node)
{
    ZRTerrainPopupLayer* panel = terrainScene_ ? terrainScene_->getPopupLayer() : nullptr;
    if (currentStronghold_) {
        currentStronghold_->onDisSelected();
        if (panel)
            panel->hideStrongholdPanel();
    }
    currentStronghold_ = node;
    node->onSelected();
    eng::logInfo("nodeID:%d", node->getID());
    if (panel)
        panel->showStrongholdPanel(node);
}

void ZRTerrainScrollLayer::disSelectedStronghold()
{
    if (!currentStronghold_)
        return;
    currentStronghold_->onDisSelected();
    currentStronghold_ = nullptr;
    ZRTerrainPopupLayer* panel = terrainScene_ ? terrainScene_->getPopupLayer() : nullptr;
    if (panel)
        panel->hideStrongholdPanel();
}

void ZRTerrainScrollLayer::reset()
{
    disSelectedStronghold();
    touchedStronghold_ = nullptr;
    currentStronghold_ = nullptr;
}
