#pragma once

#include <array>

#include "Map/ZRMapArea.h"
#include "Map/ZRMapCoordinate.h"
#include "Map/ZRScrollLayerDelegate.h"
#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"

namespace eng {
class Array;
class Node;
}

class ZRMapBuilding;
class ZRMapScene;
class ZRWall;

// Tags of the editing nodes a controller hangs on a building's body.
enum ZR_MAP_TOUCH_UI_TAG : int {
    ZR_MAP_TOUCH_UI_TAG_MOVE_ARROWS = 10,
    ZR_MAP_TOUCH_UI_TAG_LINE_ARROWS = 11,
    ZR_MAP_TOUCH_UI_TAG_CAN_BUILD = 12,
    ZR_MAP_TOUCH_UI_TAG_CAN_NOT_BUILD = 13,
};

// The base of the map's touch controllers (home, visit, battle). The map scene makes one each
// time it enters the stage and hands it to the scroll layer, which asks it about every touch
// before panning. The base keeps the touch and selection state the kinds share and the home
// base's editing helpers: ground markers, move arrows and a chosen line of walls, which can
// be rotated a quarter turn about the selected wall.
class ZRMapTouchController : public eng::Object, public ZRScrollLayerDelegate {
public:
    // The grid's side: no straight line of walls is longer.
    static constexpr std::size_t kMaxLineWalls = 44;

    explicit ZRMapTouchController(ZRMapScene* scene = nullptr);
    ~ZRMapTouchController() override;

    // Every kind handles the five touch operations itself; the base ignores touches.
    bool touchBegan(eng::Touch* touch) override;
    bool touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;
    void repeatTouch(eng::Touch* touch) override;

    // Takes the walls of a line (in the order given) while none is chosen; the selected
    // building is the wall whose menu chose it. A line longer than the grid is refused.
    virtual void onLineChoiceWall(eng::Array* walls);
    // Lays the chosen line out a quarter turn further about the selected wall. The new
    // places are kept only when every wall may stand there; otherwise they stay shown with
    // their markers and nothing is moved.
    virtual void onLineWallRotate();
    virtual void showCanBuildGround(ZRMapBuilding* building);
    virtual void showCanNotBuildGround(ZRMapBuilding* building);
    virtual void showMoveBuildingUI(ZRMapBuilding* building);
    virtual void hideMoveBuildingUI(ZRMapBuilding* building);
    virtual void changeMoveBuildingUIByLineWall();
    virtual void hideMoveBuildingUIByLineWall();

    ZRMapScene* getScene() const { return scene_; }
    void setScene(ZRMapScene* scene) { scene_ = scene; }
    ZRMapBuilding* getSelectedBuilding() const { return selectedBuilding_.get(); }
    eng::Array* getLineWalls() const { return lineWalls_.get(); }
    int getRotationPhase() const { return rotationPhase_; }
    bool getLineArrowShift() const { return lineArrowShift_; }
    const ZRMapCoordinate& getPivotCoordinate() const { return pivotCoordinate_; }
    const ZRMapCoordinate& getLineCoordinate(std::size_t index) const { return lineCoordinates_.at(index); }

protected:
    // Removes the body's child with that tag, with clean-up, when there is one.
    static void removeTagged(eng::Node* body, int tag);
    ZRWall* lineWallAt(std::size_t index) const;
    std::size_t lineWallCount() const;
    // The index of the wall with the building's id in the line, or kMaxLineWalls.
    std::size_t lineIndexOf(const ZRMapBuilding* building) const;
    bool lineHasWallWithId(const ZRMapBuilding* building) const;

    ZRMapArea areaAt(const ZRMapCoordinate& tile, const ZRMapBuilding& building) const;
    // Shows the building at the centre of the area of that tile and its size.
    void placeAt(ZRMapBuilding& building, const ZRMapCoordinate& tile) const;
    // Back on its registered tile, in its depth.
    void putBack(ZRMapBuilding& building) const;
    void showGroundFor(ZRMapBuilding* building, bool canPlace);
    // Removes both ground markers.
    void hideBuildGround(ZRMapBuilding* building);
    // Moves a wall for good through the home scene and lets the walls around it re-pick
    // their pictures.
    void commitWallMove(ZRWall& wall, const ZRMapCoordinate& tile, eng::Array* line, bool lineMove);
    // Second pass after a line moved: every wall and its dependents re-pick their pictures.
    void refreshLinePictures();
    void resetLineCoordinates();
    void setSelectedBuilding(ZRMapBuilding* building);
    void releaseLine();

    bool moved_ = false;
    ZRMapBuilding* touchedBuilding_ = nullptr;
    eng::RetainPtr<ZRMapBuilding> selectedBuilding_;
    eng::RetainPtr<eng::Array> lineWalls_;
    bool rotationStarted_ = false;
    int rotationPhase_ = 0;
    bool lineArrowShift_ = false;
    ZRMapCoordinate pivotCoordinate_ = ZR_MAP_COORDINATE_INVALID;
    std::array<ZRMapCoordinate, kMaxLineWalls> lineCoordinates_;

private:
    void addGroundMarker(ZRMapBuilding* building, bool canPlace);
    eng::Node* makeArrows(const float positions[4][2]) const;
    void layOutRotatedLine(std::size_t selectedIndex);
    bool rotatedLineFits() const;
    void commitRotatedLine();

    ZRMapScene* scene_ = nullptr;
};
