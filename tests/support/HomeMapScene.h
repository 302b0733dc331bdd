#pragma once

#include "Map/ZRMapHomeTouchControllerDelegate.h"
#include "Scene/ZRMapScene.h"

// A map scene that can show the own base: its touch controller wants a home delegate, and
// the tests that use it touch nothing, so every call is let go.
class HomeMapScene : public ZRMapScene, public ZRMapHomeTouchControllerDelegate {
public:
    void buildingDidMove(ZRMapBuilding*) override {}
    void cancelNewBuilding(ZRMapBuilding*) override {}
    bool shouldSelectTouchBuilding(ZRMapBuilding*) override { return true; }
    void selectTouchBuilding(ZRMapBuilding*) override {}
    void deselectedTouchBuilding(ZRMapBuilding*) override {}
    void createNewBuilding(ZRMapBuilding*, int) override {}
    void moveMapObjectToCoordinate(ZRMapObject*, const ZRMapCoordinate&, eng::Array*, bool) override {}
};
