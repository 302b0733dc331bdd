#pragma once

namespace eng {
class Array;
}

class ZRMapBuilding;
class ZRMapObject;
struct ZRMapCoordinate;

// What the home touch controller asks of the home scene: its answers to selection and
// moves, and the two operations that make a move or a purchase real (they reach the server).
class ZRMapHomeTouchControllerDelegate {
public:
    // The purchase flow's first step: check the resources.
    static constexpr int kCreateStepCheckResources = 10;

    virtual ~ZRMapHomeTouchControllerDelegate() = default;

    virtual void buildingDidMove(ZRMapBuilding* building) = 0;
    virtual void cancelNewBuilding(ZRMapBuilding* building) = 0;
    // False refuses the selection (a mine whose resource was just collected, for one).
    virtual bool shouldSelectTouchBuilding(ZRMapBuilding* building) = 0;
    virtual void selectTouchBuilding(ZRMapBuilding* building) = 0;
    virtual void deselectedTouchBuilding(ZRMapBuilding* building) = 0;

    virtual void createNewBuilding(ZRMapBuilding* building, int step) = 0;
    // Puts the object on the tile and re-files it; a move alone (flag clear) is reported at
    // once, the walls of a line (flag set) together.
    virtual void moveMapObjectToCoordinate(ZRMapObject* object, const ZRMapCoordinate& tile, eng::Array* walls,
                                           bool lineMove) = 0;
};
