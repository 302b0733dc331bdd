#pragma once

namespace eng {
class Object;
}
class ZRMapBuilding;
class ZRMapSceneInterface;

// What the popup manager and the building panels need of the home scene: its answers to a
// selection, a menu choice and an upgrade confirmation. The home scene installs itself as the
// services while it is on the stage; otherwise the defaults log what is missing. Tests install
// doubles. Main thread only.
class ZRBuildingUIServices {
public:
    virtual ~ZRBuildingUIServices() = default;

    // The services in use: the installed ones, else the defaults.
    static ZRBuildingUIServices& current();
    // Not owned; null restores the defaults.
    static void install(ZRBuildingUIServices* services);

    // The home scene selects the building again, which shows a fresh menu for it.
    virtual void selectTouchBuilding(ZRMapSceneInterface* scene, ZRMapBuilding* building);
    // The home scene checks and starts the upgrade of the building that is the sender's user
    // data (the confirm button of the upgrade confirmation).
    virtual void onConfirmUpgrade(ZRMapSceneInterface* scene, eng::Object* sender);
    // The home scene carries out the operation whose value is the sender's tag.
    virtual void onBuildingMenuSelected(ZRMapSceneInterface* scene, eng::Object* sender);
};
