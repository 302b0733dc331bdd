/*
 * Selects a building in a visited base when the touch begins and ends on the same one. The
 * building found at the start is kept in the inherited state, then compared with the scene's grid
 * pick at the lift. Any other lift, including a second tap on the selected building, just clears
 * the selection.
 */
#include "Map/ZRMapVisitBuildingTouchController.h"

#include "Building/ZRMapBuilding.h"
#include "Building/ZRWall.h"
#include "Scene/ZRMapScene.h"

ZRMapBuilding* ZRMapVisitBuildingTouchController::selectBuilding(const eng::Touch* touch) const
{
    if (selectedBuilding_ && selectedBuilding_->containTouch(touch))
        return selectedBuilding_.get();
    return getScene() ? getScene()->selectBuilding(touch) : nullptr;
}

bool ZRMapVisitBuildingTouchController::touchBegan(eng::Touch* touch)
{
    touchedBuilding_ = selectBuilding(touch);
    return true;
}

bool ZRMapVisitBuildingTouchController::touchMoved(eng::Touch*)
{
    return true;
}

void ZRMapVisitBuildingTouchController::touchEnded(eng::Touch* touch)
{
    ZRMapBuilding* onTile = getScene() ? getScene()->selectBuildingWithGridMethod(touch) : nullptr;
    if (touchedBuilding_ && touchedBuilding_ != selectedBuilding_.get() && touchedBuilding_ == onTile) {
        // The old selection is cleared first, so two buildings never show their feedback together.
        dropSelection();
        touchedBuilding_->onSelected();
        setSelectedBuilding(touchedBuilding_);
    } else {
        dropSelection();
    }
}

void ZRMapVisitBuildingTouchController::touchCancelled(eng::Touch*)
{
}

void ZRMapVisitBuildingTouchController::repeatTouch(eng::Touch*)
{
}

void ZRMapVisitBuildingTouchController::dropSelection()
{
    ZRMapBuilding* selected = selectedBuilding_.get();
    if (!selected)
        return;
    putBack(*selected);
    selected->stopBlink();
    if (dynamic_cast<ZRWall*>(selected) && lineWalls_) {
        for (std::size_t k = 0; k < lineWallCount(); ++k)
            lineWallAt(k)->stopBlink();
        releaseLine();
    }
    hideBuildGround(selected);
    // This comes last because it gives up the controller's hold on the building that the steps
    // above still use.
    setSelectedBuilding(nullptr);
}
