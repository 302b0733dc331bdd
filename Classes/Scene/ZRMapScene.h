#pragma once

#include <memory>
#include <vector>

#include "Map/ZRMapArea.h"
#include "Map/ZRMapAreaSize.h"
#include "Map/ZRMapSceneInterface.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Scene.h"

namespace eng {
class Node;
class Touch;
}

class ZRMapBuilding;
class ZRMapLayer;
class ZRMapObject;
class ZRMapObjectManager;
class ZRMapTouchController;

// The scene every base map is shown on: the own home, visits, raids, replays, campaign and
// clan-war battles. It owns the map layer and the object index, and each time it enters the
// stage it makes the touch controller and the interface root of its state:
//
//   state 0 (home)           the move-building controller, over the scene's home operations
//   states 1, 6 (visits)     the visit controller
//   states 2, 4, 5 (battles) the battle controller, placing troops through the scene
//   state 3 (replay)         none: touches only pan and zoom
//
// The home and battle scenes derive from it and implement the controllers' delegate
// interfaces (ZRMapHomeTouchControllerDelegate, ZRMapBattleTouchControllerDelegate).
class ZRMapScene : public eng::Scene, public ZRMapSceneInterface {
public:
    // The battle code finds the interface root by this tag.
    static constexpr int kInterfaceRootTag = 444;
    static constexpr int kGridSide = 44;
    static constexpr int kObjectMargin = 2;

    static ZRMapScene* create();

    ZRMapScene();
    ~ZRMapScene() override;

    // Builds the grid, the map layer and the object index. The creating activity sets the
    // state first.
    virtual void initial();

    void onEnter() override;
    // Leaving takes the whole tree off the stage, so no touch handler of this map stays
    // registered while the next scene runs.
    void onExit() override;

    ZR_MAP_SCENE_STATE getSceneState() const override { return state_; }
    void setSceneState(ZR_MAP_SCENE_STATE state) { state_ = state; }
    ZRMapLayer* getMapLayer() const override { return mapLayer_.get(); }
    ZRMapScene* asMapScene() override { return this; }
    ZRMapObjectManager* getObjectManager() const { return objectManager_.get(); }
    ZRMapTouchController* getTouchController() const { return touchController_.get(); }
    eng::Node* getInterfaceRoot() const;
    const ZRMapAreaSize& getGridSize() const { return gridSize_; }
    const ZRMapArea& getBuildableArea() const { return buildableArea_; }

    // A building goes to the centre of its area; any other object keeps its position and
    // takes the tile under it. Bullets are filed too, under their first tile.
    void addMapObject(ZRMapObject* object);
    // The object takes the tile; bullets are shown but not filed.
    void addMapObjectInCoordinate(ZRMapObject* object, const ZRMapCoordinate& tile);
    void removeMapObject(ZRMapObject* object);
    // Takes every bullet still shown but not filed off the map; those in flight never land.
    void clearUpBullets();
    // Re-files a walking unit under the tile it stands on now.
    void updateMapObjectInObjectManager(ZRMapObject* object);

    // The building on the tile under the touch, or none.
    ZRMapBuilding* selectBuildingWithGridMethod(const eng::Touch* touch) const;
    // As above; on a free tile, the first building whose body holds the touch.
    ZRMapBuilding* selectBuilding(const eng::Touch* touch) const;

    // Traces the no-deploy outline, marks its tiles and shows both for 2 s before the fade.
    void flashBorderLayer(bool red);

protected:
    // The interface root of the state. The scene tags it and adds it above the map.
    virtual eng::Node* createInterfaceRoot();

private:
    void createTouchController();
    void reloadBuildings();

    ZRMapAreaSize gridSize_;
    ZRMapArea buildableArea_;
    ZR_MAP_SCENE_STATE state_ = ZR_MAP_SCENE_STATE_HOME;
    std::unique_ptr<ZRMapLayer> mapLayer_;
    std::unique_ptr<ZRMapObjectManager> objectManager_;
    // The bullets shown but not filed, so that a clear-up still reaches them.
    std::vector<eng::RetainPtr<ZRMapObject>> unfiledBullets_;
    eng::RetainPtr<ZRMapTouchController> touchController_;
};
