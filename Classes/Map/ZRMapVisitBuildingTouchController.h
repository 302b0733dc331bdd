#pragma once

#include "Map/ZRMapTouchController.h"

// The touch controller of a visited base: a tap selects a building, which shows its
// selection feedback; nothing moves and no menu opens. The map always pans.
class ZRMapVisitBuildingTouchController : public ZRMapTouchController {
public:
    explicit ZRMapVisitBuildingTouchController(ZRMapScene* scene) : ZRMapTouchController(scene) {}

    bool touchBegan(eng::Touch* touch) override;
    bool touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;
    void repeatTouch(eng::Touch* touch) override;

    // The selected building if its body holds the touch, else the scene's pick.
    ZRMapBuilding* selectBuilding(const eng::Touch* touch) const;

private:
    void dropSelection();
};
