/*
 * Routes calls meant for the home scene to whichever services object is installed, and to built-in
 * defaults that merely log an error when none is.
 */
#include "UI/Kit/ZRBuildingUIServices.h"

#include "engine/base/Log.h"

namespace {

ZRBuildingUIServices* installedServices = nullptr;

} // namespace

ZRBuildingUIServices& ZRBuildingUIServices::current()
{
    static ZRBuildingUIServices defaults;
    return installedServices ? *installedServices : defaults;
}

void ZRBuildingUIServices::install(ZRBuildingUIServices* services)
{
    // Only the pointer is stored, so an installed object must be replaced or cleared with null
    // before it is destroyed.
    installedServices = services;
}

void ZRBuildingUIServices::selectTouchBuilding(ZRMapSceneInterface*, ZRMapBuilding*)
{
    eng::logError("the home scene is not part of this build; the building menu is not shown again");
}

void ZRBuildingUIServices::onBuildingMenuSelected(ZRMapSceneInterface*, eng::Object*)
{
    eng::logError("the home scene is not part of this build; the menu operation is dropped");
}

void ZRBuildingUIServices::onConfirmUpgrade(ZRMapSceneInterface*, eng::Object*)
{
    eng::logError("the home scene is not part of this build; the upgrade is not started");
}
