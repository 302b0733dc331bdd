#pragma once

namespace eng {
class Dictionary;
class Layer;
class Object;
}
class ZRMapBuilding;
class ZRMapSceneInterface;

// What the popup manager, the building menu and the panel factory need of the buildings and
// of the home scene: the operations a building offers, its amounts, its panels, and the
// scene's answers to a selection. The building kinds and the home scene live in their own
// modules; they install services that reach them. Until then the defaults below serve what
// the plain building can tell and log the rest. Tests install doubles. Main thread only.
class ZRBuildingUIServices {
public:
    virtual ~ZRBuildingUIServices() = default;

    // The services in use: the installed ones, else the defaults.
    static ZRBuildingUIServices& current();
    // Not owned; null restores the defaults.
    static void install(ZRBuildingUIServices* services);

    // The bit set of menu operations the building offers now.
    virtual int buildingMenuTypes(ZRMapBuilding* building);
    // Seconds left of the building's running work; 0 when it has none.
    virtual int buildingRemainTime(ZRMapBuilding* building);
    // The resource type of the building's current level.
    virtual int buildingResourceType(ZRMapBuilding* building);
    // The configuration of a building type at a level, or null when there is none.
    virtual eng::Dictionary* propertyByTypeAndLevel(int type, int level);
    // The building that the top panel was opened for is told that its panels closed.
    virtual void onCloseBuildingPanel(ZRMapBuilding* building);

    // The panels a building builds for itself (autoreleased), or null.
    virtual eng::Layer* createInfoPanel(ZRMapBuilding* building);
    virtual eng::Layer* createUpdateConfirmPanel(ZRMapBuilding* building);
    virtual eng::Layer* createTrainTroopPanel(ZRMapBuilding* barrack);
    virtual eng::Layer* createExperimentPanel(ZRMapBuilding* laboratory);
    virtual eng::Layer* createConvertSelectPanel(ZRMapBuilding* magicTower);
    virtual eng::Layer* createOneKeyToUpdateConfirmPanel(ZRMapBuilding* wall);
    virtual eng::Layer* createTechnologyPanel(ZRMapBuilding* hall);

    // The home scene selects the building again, which shows a fresh menu for it.
    virtual void selectTouchBuilding(ZRMapSceneInterface* scene, ZRMapBuilding* building);
    // The home scene checks and starts the upgrade of the building that is the sender's user
    // data (the confirm button of the upgrade confirmation).
    virtual void onConfirmUpgrade(ZRMapSceneInterface* scene, eng::Object* sender);
    // The home scene carries out the operation whose value is the sender's tag.
    virtual void onBuildingMenuSelected(ZRMapSceneInterface* scene, eng::Object* sender);
};
