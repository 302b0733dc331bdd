#pragma once

#include "engine/scroll/ScrollView.h"
#include "engine/tilemap/TMXTiledMap.h"

class ZRStronghold;
class ZRTerrainScene;

// The world map's scroll view: it drags and pinches the tile map and the node layer, and
// turns a tap that begins and ends on one selectable node into that node's selection, whose
// panel it opens. A tap on empty map, a drag or a zoom closes the panel again. It takes
// touches at priority 0 without swallowing them, after the dialog, the panel and the HUD.
// A node selected under the HUD's option row is first scrolled clear above it, as far as the
// map reaches.
class ZRTerrainScrollLayer : public eng::ScrollView {
public:
    static constexpr float TapSlop = 10;

    static ZRTerrainScrollLayer* create();

    virtual ZRTerrainScene* getTerrainScene() const { return terrainScene_; }
    virtual void setTerrainScene(ZRTerrainScene* scene) { terrainScene_ = scene; }

    // The map goes into the scroll container at depth 1; a null map fails the check.
    void addTileMap(eng::TMXTiledMap* map);
    void selectedStronghold(ZRStronghold* node);
    void disSelectedStronghold();
    void reset();
    // The first node, in map order, whose flag lies under the world point.
    ZRStronghold* isContainStronghold(const eng::Point& point) const;

    void setTouchMoved(bool moved) { touchMoved_ = moved; }
    bool getTouchMoved() const { return touchMoved_; }
    eng::TMXTiledMap* getTileMap() const { return tileMap_; }
    ZRStronghold* getTouchedStronghold() const { return touchedStronghold_; }
    ZRStronghold* getCurrentStronghold() const { return currentStronghold_; }

    bool touchBegan(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;

private:
    static constexpr float OptionRowClearance = 10;

    // Scrolls the map up until the node's flag stands above the option row, when the row
    // covers it.
    void scrollClearOfOptionRow(const ZRStronghold* node);

    ZRTerrainScene* terrainScene_ = nullptr;
    bool touchMoved_ = false;
    eng::TMXTiledMap* tileMap_ = nullptr;          // in the container
    ZRStronghold* touchedStronghold_ = nullptr;   // in the scene's node layer
    ZRStronghold* currentStronghold_ = nullptr;   // in the scene's node layer
};
