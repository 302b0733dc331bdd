/*
 * Turns the end of a touch and each repeat tick into one placement offer, while begins and moves
 * do nothing but return true. offerPlacement() finds the touched tile and answers through the
 * delegate.
 */
#include "Map/ZRMapBattleTouchController.h"

#include "Map/ZRMapBattleTouchControllerDelegate.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapObjectManager.h"
#include "Scene/ZRMapScene.h"

bool ZRMapBattleTouchController::touchBegan(eng::Touch*)
{
    return true;
}

bool ZRMapBattleTouchController::touchMoved(eng::Touch*)
{
    return true;
}

void ZRMapBattleTouchController::touchEnded(eng::Touch* touch)
{
    offerPlacement(touch);
}

void ZRMapBattleTouchController::touchCancelled(eng::Touch*)
{
}

void ZRMapBattleTouchController::repeatTouch(eng::Touch* touch)
{
    offerPlacement(touch);
}

void ZRMapBattleTouchController::offerPlacement(const eng::Touch* touch)
{
    // Without a delegate or a complete scene the touch is dropped silently.
    const ZRMapScene* scene = getScene();
    if (!touch || !scene || !scene->getMapLayer() || !scene->getObjectManager() || !placementDelegate_)
        return;
    const eng::Point position = scene->getMapLayer()->convertTouchToPosition(touch);
    const ZRMapCoordinate tile = scene->getMapLayer()->positionToCoordinate(position);
    const ZRMapAreaSize& grid = scene->getGridSize();
    // The sign tests come before the casts, which would turn -1 into a huge unsigned value. On a
    // grid 40 wide the last x is 39.
    const bool onGrid = tile.x >= 0 && tile.y >= 0 && static_cast<uint32_t>(tile.x) < grid.w &&
                        static_cast<uint32_t>(tile.y) < grid.h;
    // Off the grid the delegate hears nothing, not even a refusal.
    if (!onGrid)
        return;
    if (scene->getObjectManager()->hasBuildingAroundCoordinate(tile))
        placementDelegate_->canNotPlaceSolider();
    else
        placementDelegate_->canPlaceSolider(position, tile);
}
