/*
 * Turns a panel mode into a panel by asking the building itself. createBuildingPanel checks the
 * mode and the pointer, panelOfMode picks the call, and modes tied to one kind of building pass
 * through a helper that casts first. Failures come back as null and end in the same message box,
 * so callers have one result to test.
 */
#include "UI/Kit/ZRPanelFactory.h"

#include "Building/ZRBarrack.h"
#include "Building/ZRHall.h"
#include "Building/ZRLaboratory.h"
#include "Building/ZRMagicTower.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRWall.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"

namespace {

eng::Layer* notOfferedBy(int mode, const ZRMapBuilding* building)
{
    eng::logError("ZRPanelFactory: building type 0x%x has no panel of mode %d", building->getTypeCode(), mode);
    return nullptr;
}

eng::Layer* trainTroopPanel(ZRMapBuilding* building)
{
    auto* barrack = dynamic_cast<ZRBarrack*>(building);
    // A building that is not a ZRBarrack fails the cast; notOfferedBy logs its type code with mode
    // 2, and its null becomes the result. The four helpers below work the same way.
    return barrack ? barrack->onCreateTrainTroopPanel() : notOfferedBy(PANEL_BUILDING_MODE_TRAIN_TROOP, building);
}

eng::Layer* experimentPanel(ZRMapBuilding* building)
{
    auto* laboratory = dynamic_cast<ZRLaboratory*>(building);
    return laboratory ? laboratory->onCreateExperimentPanel() : notOfferedBy(PANEL_BUILDING_MODE_EXPERIMENT, building);
}

eng::Layer* convertSelectPanel(ZRMapBuilding* building)
{
    auto* tower = dynamic_cast<ZRMagicTower*>(building);
    return tower ? tower->onCreateConvertSelectPanel() : notOfferedBy(PANEL_BUILDING_MODE_CONVERT_SELECT, building);
}

eng::Layer* oneKeyUpdatePanel(ZRMapBuilding* building)
{
    auto* wall = dynamic_cast<ZRWall*>(building);
    return wall ? wall->onCreateOneKeyToUpdateConfirmPanel() : notOfferedBy(PANEL_BUILDING_MODE_ONE_KEY_UPDATE, building);
}

eng::Layer* technologyPanel(ZRMapBuilding* building)
{
    auto* hall = dynamic_cast<ZRHall*>(building);
    return hall ? hall->onCreateTechnologyPanel() : notOfferedBy(PANEL_BUILDING_MODE_TECHNOLOGY, building);
}

eng::Layer* panelOfMode(int mode, ZRMapBuilding* building)
{
    switch (mode) {
    case PANEL_BUILDING_MODE_INFO: return building->onCreateInfoPanel();
    case PANEL_BUILDING_MODE_UPDATE_CONFIRM: return building->onCreateUpdateConfirmPanel();
    case PANEL_BUILDING_MODE_TRAIN_TROOP: return trainTroopPanel(building);
    case PANEL_BUILDING_MODE_EXPERIMENT: return experimentPanel(building);
    case PANEL_BUILDING_MODE_CONVERT_SELECT: return convertSelectPanel(building);
    case PANEL_BUILDING_MODE_ONE_KEY_UPDATE: return oneKeyUpdatePanel(building);
    case PANEL_BUILDING_MODE_TECHNOLOGY: return technologyPanel(building);
    // createBuildingPanel lets only 0 to 6 through, so a mode added to the enum needs a case here
    // and a wider range check there.
    default: return nullptr;
    }
}

} // namespace

eng::Layer* ZRPanelFactory::createBuildingPanel(int mode, ZRMapBuilding* building)
{
    eng::Layer* panel = nullptr;
    // Relies on INFO and TECHNOLOGY being the lowest and highest values. A mode of 7 shows two
    // boxes, this one and the general one below.
    if (mode < PANEL_BUILDING_MODE_INFO || mode > PANEL_BUILDING_MODE_TECHNOLOGY)
        eng::showMessageBox("panel mode error", "error");
    else if (!building)
        eng::logError("ZRPanelFactory: no building for panel mode %d", mode);
    else
        panel = panelOfMode(mode, building);
    if (!panel)
        eng::showMessageBox("生成panel失败", "生成panel失败");
    return panel;
}
