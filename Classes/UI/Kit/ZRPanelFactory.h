#pragma once

namespace eng {
class Layer;
}
class ZRMapBuilding;

// The building panels the factory builds.
enum ENUM_PANEL_BUILDING_MODE : int {
    PANEL_BUILDING_MODE_INFO = 0,
    PANEL_BUILDING_MODE_UPDATE_CONFIRM = 1,
    PANEL_BUILDING_MODE_TRAIN_TROOP = 2,
    PANEL_BUILDING_MODE_EXPERIMENT = 3,
    PANEL_BUILDING_MODE_CONVERT_SELECT = 4,
    PANEL_BUILDING_MODE_ONE_KEY_UPDATE = 5,
    PANEL_BUILDING_MODE_TECHNOLOGY = 6,
};

// Asks a building for the panel of a mode. The kinds' own panels (conversion choice, line
// upgrade, technology) come from the building of that kind; another kind gives none. The
// caller then sets the panel's building, adds the close button and hands it to the popup
// manager.
class ZRPanelFactory {
public:
    // An autoreleased panel, or null with a message box when the mode is unknown, the building
    // is not of the mode's kind (logged) or it gives none.
    static eng::Layer* createBuildingPanel(int mode, ZRMapBuilding* building);
};
