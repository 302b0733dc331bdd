#pragma once

#include <jansson.h>

#include "Data/ZRTypes.h"
#include "engine/scene/Layer.h"

class ZRLabelBMTimer;
class ZRTerrainPopupLayer;
class ZRTerrainScene;

// The world map's overlay as far as the map needs it so far: it carries the node panel and
// the action-cooldown countdown, and notes the under-attack notice and the help it is asked
// for. The scores, counters, buttons and panels come with the overlay itself.
class ZRTerrainUILayer : public eng::Layer {
public:
    static constexpr int PopupDepth = 8;
    static constexpr int PopupTag = 11;
    static constexpr const char* CooldownFont = "fonts/font_24_building_soldier.fnt";

    static ZRTerrainUILayer* create(MAP_MODEL model, json_t* json);

    virtual bool initWithModel(MAP_MODEL model);

    // Not retained.
    void setTerrainScene(ZRTerrainScene* scene) { terrainScene_ = scene; }
    ZRTerrainScene* getTerrainScene() const { return terrainScene_; }
    void addPopupLayer(ZRTerrainPopupLayer* panel);
    ZRLabelBMTimer* getCooldownLabel() const { return cooldownLabel_; }

    // On the war map the countdown restarts at the own revive time while the own player
    // recovers, else at the scene's cooldown.
    void upsetView();
    void showAttackedPanel();
    void hideAttackedPanel();
    void showGuidePanel();

    bool isAttackedPanelShown() const { return attackedPanelShown_; }
    int getGuideShownCount() const { return guideShown_; }
    int getViewUpdateCount() const { return viewUpdates_; }

private:
    ZRTerrainScene* terrainScene_ = nullptr;
    MAP_MODEL model_ = MAP_MODEL_CHOOSE_POSITION;
    ZRLabelBMTimer* cooldownLabel_ = nullptr;  // child, null without its font
    bool attackedPanelShown_ = false;
    int guideShown_ = 0;
    int viewUpdates_ = 0;
};
