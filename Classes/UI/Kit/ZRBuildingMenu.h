#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace eng {
class Node;
class Object;
}
class ZRButton;
class ZRMapBuilding;

// The operations a building may offer in its menu, one bit each.
enum ZR_BUILDING_MENU_TYPE : int {
    ZR_BUILDING_MENU_INFO = 2,
    ZR_BUILDING_MENU_UPGRADE = 4,
    ZR_BUILDING_MENU_REMOVE = 8,
    ZR_BUILDING_MENU_CANCEL = 16,
    ZR_BUILDING_MENU_QUICK_FINISH = 32,
    ZR_BUILDING_MENU_TRAIN_TROOPS = 64,
    ZR_BUILDING_MENU_RESEARCH = 128,
    ZR_BUILDING_MENU_SELL = 256,
    ZR_BUILDING_MENU_CONVERT = 512,
    ZR_BUILDING_MENU_ONE_KEY_UPGRADE = 1024,
    ZR_BUILDING_MENU_TECHNOLOGY = 2048,
    ZR_BUILDING_MENU_SELECT_LINE = 4096,
    ZR_BUILDING_MENU_ROTATE_LINE = 8192,
};

// The row of operation buttons at the bottom of the screen under a selected building: an
// icon per operation the building offers, in increasing bit order, with the cost or refund
// in the digit font of its resource. A tap hands the operation's value (the sender's tag)
// to the home scene, which carries it out. Made for one selection and never updated.
class ZRBuildingMenu : public eng::Layer {
public:
    static constexpr int ItemTouchPriority = -131;
    static constexpr int GuideArrowTag = 999;
    static constexpr int GuideStepOfTraining = 9;

    static ZRBuildingMenu* createWithMenuTypes(ZRMapBuilding* building);

    virtual bool initWithMenuItem(ZRMapBuilding* building);

    // The building the menu was made for; not retained.
    ZRMapBuilding* getBuilding() const { return building_; }
    // The row node holding the cells, once built.
    eng::Node* getRow() const { return row_; }

    // One operation's button with its badge; null when its icon is missing (logged).
    ZRButton* createMenuItem(ZR_BUILDING_MENU_TYPE type);
    // The background and one cell per item, left to right.
    eng::Node* createMenuItems(const std::vector<ZRButton*>& items);

    // Every button of the menu: passes the tap on to the building's scene.
    void onItemSelected(eng::Object* sender, unsigned event);

private:
    ZRBuildingMenu() = default;

    // The amount shown on the button of the type, in the digit atlas of its resource.
    void addAmountBadge(ZRButton* button, ZR_BUILDING_MENU_TYPE type);
    void addGuideArrow(ZRButton* button);

    ZRMapBuilding* building_ = nullptr;
    eng::Node* row_ = nullptr;  // child
};
