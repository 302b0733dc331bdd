/*
 * Builds the map overlay with a cooldown label in its top left corner and restarts that label's
 * countdown on each view refresh of the war map. The scene arrives separately through
 * setTerrainScene(), so a refresh before that only raises the counter. The label is optional too:
 * without it the overlay still initialises and carries the popup panel.
 */
#include "UI/ZRTerrainUILayer.h"

#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainPopupLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/VisibleArea.h"
#include "Widget/ZRLabelBMTimer.h"
#include "engine/base/Log.h"

ZRTerrainUILayer* ZRTerrainUILayer::create(MAP_MODEL model, json_t*)
{
    auto* overlay = new ZRTerrainUILayer();
    return eng::autoreleasedOrNull(overlay, overlay->initWithModel(model));
}

bool ZRTerrainUILayer::initWithModel(MAP_MODEL model)
{
    if (!eng::Layer::init())
        return false;
    model_ = model;
    cooldownLabel_ = ZRLabelBMTimer::create(CooldownFont);
    if (cooldownLabel_) {
        // Anchor (0, 1) is the label's own top left corner, so the offset of 20 right and 20 down
        // keeps it inside the screen.
        cooldownLabel_->setAnchorPoint(eng::Point{0, 1});
        cooldownLabel_->setPosition(VisibleArea::leftTop() + eng::Point{20, -20});
        addChild(cooldownLabel_);
    }
    return true;
}

void ZRTerrainUILayer::addPopupLayer(ZRTerrainPopupLayer* panel)
{
    if (panel)
        addChild(panel, PopupDepth, PopupTag);
}

void ZRTerrainUILayer::upsetView()
{
    ++viewUpdates_;
    if (model_ != MAP_MODEL_WAR || !terrainScene_ || !cooldownLabel_)
        return;
    ZRStronghold* own = terrainScene_->getSelfStronghold();
    ZRPlayerStrongholdDataSource* self = own ? own->getPlayerDataSource() : nullptr;
    if (!self)
        return;
    const bool recovering = self->state == STRONGHOLD_STATE_RECOVERING;
    // A recovering player with left_time 40 counts down from 40 whatever the scene's cooldown; a
    // negative value such as -3 becomes 0.
    cooldownLabel_->startCountDown(std::max(0, recovering ? self->left_time : terrainScene_->getCooldownTime()));
}

void ZRTerrainUILayer::showAttackedPanel()
{
    attackedPanelShown_ = true;
    eng::logInfo("ZRTerrainUILayer: under-attack notice");
}

void ZRTerrainUILayer::hideAttackedPanel()
{
    attackedPanelShown_ = false;
}

void ZRTerrainUILayer::showGuidePanel()
{
    ++guideShown_;
    eng::logInfo("ZRTerrainUILayer: clan-war help");
}
