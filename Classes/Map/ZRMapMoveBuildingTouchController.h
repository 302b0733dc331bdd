#pragma once

#include "Map/ZRMapTouchController.h"
#include "engine/base/Geometry.h"

namespace eng {
class MenuItem;
}

class ZRMapHomeTouchControllerDelegate;

// The touch controller of the player's own base. A tap selects a building (the home scene
// opens its menu), a drag of the selected building (or of its chosen line of walls) moves it
// tile by tile over a green or red marker, and a drop on free ground moves it for good. A
// building bought in the shop is dragged the same way, with a confirm and a cancel button.
//
// The registered tile of a building changes only when a drop is accepted: a refused drop
// leaves it shown where the finger left it, and the next drag goes on from there.
class ZRMapMoveBuildingTouchController : public ZRMapTouchController {
public:
    // Tags of the purchase buttons: the menu in the new building's body and its two items.
    static constexpr int kBuildingControlTag = 0;
    static constexpr int kConfirmTag = 1;
    static constexpr int kCancelTag = 2;

    // The scene must be the home scene, which implements the home delegate.
    ZRMapMoveBuildingTouchController(ZRMapScene* scene, ZRMapHomeTouchControllerDelegate* homeScene);
    ~ZRMapMoveBuildingTouchController() override;

    bool touchBegan(eng::Touch* touch) override;
    bool touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;
    void repeatTouch(eng::Touch* touch) override;

    // The selected building if its body holds the touch, else the scene's pick.
    ZRMapBuilding* selectBuilding(const eng::Touch* touch) const;
    // Ends the selection, putting a moved building or line back; the home scene is told.
    void unSelectedBuilding();

    // Shows a building bought in the shop on the map (not filed in the object index) with
    // its purchase buttons, until removeNewBuilding.
    void addNewBuilding(ZRMapBuilding* building);
    void removeNewBuilding();
    ZRMapBuilding* getNewBuilding() const { return newBuilding_.get(); }
    bool isConfirmEnabled() const;

    void showBuildingControl(ZRMapBuilding* building, const ZRMapArea& area);
    void hideBuildingControl(ZRMapBuilding* building);
    // The two purchase buttons.
    void createBuilding(eng::Object* sender);
    void cancelBuilding(eng::Object* sender);

private:
    bool beginNewBuildingTouch(eng::Touch* touch);
    void fillLineCoordinates();
    ZRMapCoordinate displaced(const ZRMapCoordinate& tile, const eng::Touch* touch) const;
    void dragLine(const eng::Touch* touch);
    void dragBuilding(ZRMapBuilding& building, const eng::Touch* touch);
    void dropNewBuilding(const eng::Touch* touch);
    void dropLine(const eng::Touch* touch);
    void dropBuilding(const eng::Touch* touch);
    void handleTap(eng::Touch* touch);
    // Drops the selection: with tellScene the home scene hears of it.
    void endSelection(bool tellScene);
    void setConfirmEnabled(bool enabled);

    ZRMapHomeTouchControllerDelegate* homeScene_;
    bool draggingBuilding_ = false;
    eng::Point dragStartPoint_;
    bool hasNewBuilding_ = false;
    eng::RetainPtr<ZRMapBuilding> newBuilding_;
};
