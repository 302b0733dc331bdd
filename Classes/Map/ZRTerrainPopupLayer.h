#pragma once

#include "engine/scene/Layer.h"

class ZRStronghold;
class ZRTerrainScene;

// The world map's node panel as far as the map needs it so far: it knows which node it is
// open for. The panel's pictures, texts and buttons come with the panel itself.
class ZRTerrainPopupLayer : public eng::Layer {
public:
    static ZRTerrainPopupLayer* create();

    virtual ZRTerrainScene* getTerrainScene() const { return terrainScene_; }
    virtual void setTerrainScene(ZRTerrainScene* scene) { terrainScene_ = scene; }

    void showStrongholdPanel(ZRStronghold* node);
    void hideStrongholdPanel();
    // The placement help; only logged until the panel draws it.
    void showGuidePanel();

    // The node the panel is open for, null while closed.
    ZRStronghold* getCurrentStronghold() const { return currentStronghold_; }
    int getGuideShownCount() const { return guideShown_; }

private:
    ZRTerrainScene* terrainScene_ = nullptr;
    ZRStronghold* currentStronghold_ = nullptr;
    int guideShown_ = 0;
};
