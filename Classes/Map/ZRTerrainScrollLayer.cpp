/*
 * Turns touches on the scrolling war map into the selection of at most one node. touchBegan notes
 * the node under the finger, and touchEnded selects it if the finger lifts on the same node
 * without a drag, while a short tap on empty ground clears the selection. Selecting first scrolls
 * the node clear of the overlay's option row, then opens its panel in the popup layer; deselecting
 * closes that panel. The scene supplies nodes, panel and overlay, and without it touches only
 * scroll.
 */
#include "Map/ZRTerrainScrollLayer.h"

#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainPopupLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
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
    // Set before the base class handles the touch, so that touchEnded judges this touch and not
    // the one before.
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
    // A node that may not be selected falls through, and the test below leaves the current
    // selection alone, because the touch did not begin on empty ground.
    if (node && node == touchedStronghold_ && node->getSelectedEnable()) {
        selectedStronghold(node);
        return;
    }
    const float travel = touch->getLocation().distance(touch->getStartLocation());
    if (!touchedStronghold_ && !node && currentStronghold_ && travel < TapSlop)
        disSelectedStronghold();
}

// Returns the first hit in the dictionary's order, so where two nodes overlap that order decides.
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
    // Scrolling closes an open panel, so the map moves before the node is selected.
    scrollClearOfOptionRow(node);
    ZRTerrainPopupLayer* panel = terrainScene_ ? terrainScene_->getPopupLayer() : nullptr;
    // The old node is released before the new one is stored. Tapping the selected node again takes
    // the same path, so its panel is closed and opened anew.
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

void ZRTerrainScrollLayer::scrollClearOfOptionRow(const ZRStronghold* node)
{
    const ZRTerrainUILayer* overlay = terrainScene_ ? terrainScene_->getUILayer() : nullptr;
    const eng::Node* row = overlay ? overlay->getOptionArea() : nullptr;
    const eng::Sprite* flag = node->getFlag();
    if (!row || !flag)
        return;
    const eng::Point rowLow = row->convertToWorldSpace(eng::Point{});
    const eng::Point rowHigh = row->convertToWorldSpace(eng::Point{row->getContentSize().width, row->getContentSize().height});
    const eng::Point flagLow = flag->convertToWorldSpace(eng::Point{});
    const eng::Point flagHigh = flag->convertToWorldSpace(eng::Point{flag->getContentSize().width, 0});
    const bool under = flagLow.x < rowHigh.x && flagHigh.x > rowLow.x;
    // How far the flag's lower edge lies below the row's top plus the clearance. With the top at
    // 120, a scaled clearance of 10 and the flag at 90, the map moves up by 40; zero or less means
    // the flag is already clear.
    const float rise = rowHigh.y + OptionRowClearance * interfaceScale() - flagLow.y;
    if (under && rise > 0)
        setContentOffset(getContentOffset() + eng::Point{0, rise}, false);
}

// Does nothing without a selection, so it can be called repeatedly.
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
    // With the touched node forgotten, a finger still down during the reset cannot select a node
    // when it lifts.
    touchedStronghold_ = nullptr;
    currentStronghold_ = nullptr;
}
