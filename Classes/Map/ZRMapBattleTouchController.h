#pragma once

#include "Map/ZRMapTouchController.h"

class ZRMapBattleTouchControllerDelegate;

// The touch controller of raids, campaign and clan-war battles: every tap and every
// long-press tick on a tile of the grid offers a troop placement to the battle scene, which
// is refused next to a building. The map always pans and zooms.
class ZRMapBattleTouchController : public ZRMapTouchController {
public:
    ZRMapBattleTouchController() = default;

    bool touchBegan(eng::Touch* touch) override;
    bool touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;
    void repeatTouch(eng::Touch* touch) override;

    // Not owned; set by the map scene together with the scene.
    void setPlacementDelegate(ZRMapBattleTouchControllerDelegate* delegate) { placementDelegate_ = delegate; }
    ZRMapBattleTouchControllerDelegate* getPlacementDelegate() const { return placementDelegate_; }

private:
    void offerPlacement(const eng::Touch* touch);

    ZRMapBattleTouchControllerDelegate* placementDelegate_ = nullptr;
};
