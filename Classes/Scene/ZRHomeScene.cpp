/*
 * Runs the village map, the player's own or a visited one, and turns taps and menu choices into
 * building actions. Entering fills the camps and storages and installs the scene as the building
 * interface's services before the map itself enters; leaving takes the services and the shop
 * subscription back. A shop choice becomes a pending building held by the touch controller, one at
 * a time. A selected building opens a menu, whose button tag leads to a panel, a yes/no dialog or
 * a direct action, and dialog answers return through the onConfirm methods.
 */
#include "Scene/ZRHomeScene.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "Activity/ZRHomeTouchDelegate.h"
#include "Building/ZRArmyCamp.h"
#include "Building/ZRGoldMine.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Building/ZRSunWell.h"
#include "Building/ZRWall.h"
#include "Data/ZRCommon.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRSound.h"
#include "Map/LineChoiceWall.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapMoveBuildingTouchController.h"
#include "Map/ZRMapObjectManager.h"
#include "Scene/ZRBuildableAreaSearch.h"
#include "Scene/ZRHomeSceneSupport.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZRPanelFactory.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Kit/ZRTabBasePanel.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "engine/textures/TextureCache.h"

using namespace home_scene;

// Carries state from one moveMapObjectToCoordinate() call to the next: true once the last but one
// wall of a line has moved. Being static, it is shared by all home scenes.
bool ZRHomeScene::lineMoveBatchDue_ = false;

ZRHomeScene* ZRHomeScene::create()
{
    auto* scene = new ZRHomeScene();
    return eng::autoreleasedOrNull(scene, scene->init());
}

ZRHomeScene::~ZRHomeScene()
{
    // The centre must not keep this scene as an observer once it is gone. Uninstalling again after
    // onExit() does nothing, because the services are no longer this scene.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    uninstallServices();
}

// --- Entering -------------------------------------------------------------------------------

void ZRHomeScene::onEnter()
{
    eng::TextureCache& textures = eng::TextureCache::getInstance();
    textures.removeAllTextures();
    textures.removeUnusedTextures();
    // Up to and including that guide step the scene enters without starting its music.
    if (store().getGuideStep() > kGuideStepHomeMusic)
        playBackgroundMusicByPath(kHomeMusic);
    dealArmyToCamps();
    if (ZRMapObjectManager* manager = getObjectManager()) {
        manager->reAssignStorage(ZR_BUILDING_GOLD_STORAGE);
        manager->reAssignStorage(ZR_BUILDING_WATER_STORAGE);
    }
    // Installed before the map enters, so that building code running from there on already finds
    // this scene as its services.
    installServices();
    ZRMapScene::onEnter();

    ZRGuideManager* guide = ZRGuideManager::getInstance();
    // The guide is one shared node that moves from scene to scene. It has to leave its old parent
    // before it can be added here, and it is detached without cleanup because it lives on.
    guide->removeFromParentAndCleanup(false);
    addChild(guide);
    if (store().getGuideStep() <= kGuideStepLastTutorial)
        guide->checkGuide();
    // A return from a battle still counted as in battle for that check.
    guide->setInBattle(false);
    // Paired with the removal in onExit(), so entering again does not leave two subscriptions
    // behind.
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRHomeScene::receiveShopItemSelect),
                                                       kShopSelectTag);
}

void ZRHomeScene::onExitTransitionDidStart()
{
    stopBackgroundMusic();
    ZRGuideManager* guide = ZRGuideManager::getInstance();
    // Another scene may have taken the guide over by now; then it must stay where it is.
    if (guide->getParent() == this)
        guide->removeFromParentAndCleanup(false);
    ZRMapScene::onExitTransitionDidStart();
}

void ZRHomeScene::onExit()
{
    eng::NotificationCenter::getInstance().removeObserver(this, kShopSelectTag);
    uninstallServices();
    ZRMapScene::onExit();
}

// --- Placing a bought building --------------------------------------------------------------

void ZRHomeScene::receiveShopItemSelect(eng::Object* type)
{
    // The cast also gives null for a null payload, so both a missing and a wrongly typed choice
    // end here.
    const auto* code = dynamic_cast<const eng::Integer*>(type);
    if (!code) {
        eng::logError("ZRHomeScene: a shop choice without a building type");
        return;
    }
    // A builder hut's level is its ordinal: with two huts standing, the new one is made at level
    // 3. Other types start at 1.
    int level = 1;
    if (code->value() == ZR_BUILDING_BUILDER_HUT && getObjectManager())
        level = static_cast<int>(getObjectManager()->getBuildingCountByType(ZR_BUILDING_BUILDER_HUT)) + 1;
    ZRMapBuilding* building = ZRMapBuildingFactory::createMapBuilding(code->value(), level);
    if (!building) {
        eng::logError("ZRHomeScene: the shop chose building type 0x%x, which cannot be made", code->value());
        return;
    }
    if (auto* touch = dynamic_cast<ZRMapMoveBuildingTouchController*>(getTouchController()))
        touch->unSelectedBuilding();
    // A new shop choice drops what the placement offer remembers of earlier placements.
    placementOffer_.reset();
    // The tile is set before the touch controller receives the building. When nothing fits, this
    // is the centre tile, and the building starts where it cannot stand.
    building->setCoordinate(getBuildableArea(building).coordinate);
    makePending(building);
    // Gives up the reference held since creation; the building must not be used below this line.
    building->release();
}

ZRMapArea ZRHomeScene::getBuildableArea(ZRMapBuilding* building) const
{
    // The search keeps references to layer and manager, so both must exist before it is built.
    // Without them the result is a default area.
    if (!building || !getMapLayer() || !getObjectManager())
        return ZRMapArea();
    return ZRBuildableAreaSearch(*getMapLayer(), *getObjectManager()).getBuildableArea(*building);
}

ZRMapArea ZRHomeScene::getBuildableSurroundingArea(int maxX, int minY, int minX, int maxY, ZRMapBuilding* building,
                                                   const eng::Point& centre) const
{
    if (!building || !getMapLayer() || !getObjectManager())
        return ZRMapArea();
    return ZRBuildableAreaSearch(*getMapLayer(), *getObjectManager())
        .getBuildableSurroundingArea(maxX, minY, minX, maxY, *building, centre);
}

void ZRHomeScene::offerNextPlacement(int typeCode, const ZRMapCoordinate& placed)
{
    // Only some types offer a follow-up, so the check comes before a search is set up.
    if (!ZRPlacementOffer::offersNext(typeCode) || !getMapLayer() || !getObjectManager())
        return;
    const ZRBuildableAreaSearch search(*getMapLayer(), *getObjectManager());
    // The offer builds the next building from the type and tile just placed, and null ends the
    // chain. A building that does come back is handled as in receiveShopItemSelect(): made
    // pending, then released.
    ZRMapBuilding* next = placementOffer_.offerAfter(typeCode, placed, *getObjectManager(), search);
    if (!next)
        return;
    makePending(next);
    next->release();
}

void ZRHomeScene::makePending(ZRMapBuilding* building)
{
    auto* touch = dynamic_cast<ZRMapMoveBuildingTouchController*>(getTouchController());
    if (!touch)
        return;
    // Only one building can be pending, so an earlier one that was never placed gives way to the
    // new one.
    if (touch->getNewBuilding())
        touch->removeNewBuilding();
    touch->addNewBuilding(building);
    building->blink();
}

void ZRHomeScene::installServices()
{
    // Without this check a second call would record the scene as its own predecessor, and
    // uninstalling would put the scene itself back.
    if (&ZRBuildingUIServices::current() == this)
        return;
    previousServices_ = &ZRBuildingUIServices::current();
    ZRBuildingUIServices::install(this);
}

void ZRHomeScene::uninstallServices()
{
    // If other services were installed on top meanwhile, they stay; only this scene's own
    // installation is undone.
    if (&ZRBuildingUIServices::current() == this)
        ZRBuildingUIServices::install(previousServices_);
    previousServices_ = nullptr;
}

void ZRHomeScene::dealArmyToCamps()
{
    const ZR_MAP_SCENE_STATE state = getSceneState();
    ZRResourcesManager* owner = nullptr;
    // At home the camps show the player's own army, on a visit the army of the other player. In
    // any other scene state the owner stays null and nothing is dealt.
    if (state == ZR_MAP_SCENE_STATE_HOME)
        owner = ZRResourcesManager::getInstance();
    else if (state == ZR_MAP_SCENE_STATE_VISIT || state == ZR_MAP_SCENE_STATE_CLAN_WAR_VISIT)
        owner = ZRResourcesManager::getOtherInstance();
    const eng::Dictionary* army = owner ? owner->getArmy() : nullptr;
    eng::Array* camps = getObjectManager() ? getObjectManager()->getBuildingByType(ZR_BUILDING_ARMY_CAMP) : nullptr;
    if (!army || army->count() == 0 || !camps)
        return;

    const std::vector<eng::Object*> troops = allTroops(*army);
    const std::size_t total = troops.size();
    const std::size_t campCount = camps->count();
    // Rounded to the nearest whole number: 10 troops in 4 camps give 2.5, so a share of 3 and
    // camps of 3, 3, 3 and 1. With 5 troops the share is 1, and the last camp takes 2.
    const auto share = static_cast<std::size_t>(std::lround(static_cast<double>(total) / campCount));
    std::size_t dealt = 0;
    for (std::size_t index = 0; index < campCount; ++index) {
        auto* camp = dynamic_cast<ZRArmyCamp*>(camps->objectAtIndex(index));
        if (!camp)
            continue;
        const bool last = index + 1 == campCount;
        // The last camp takes whatever is left, even beyond its capacity, so that no troop goes
        // missing. The others stop at their capacity, and a negative one counts as 0.
        std::size_t count = last ? total - dealt : std::min(share, static_cast<std::size_t>(std::max(0, camp->getCapacity())));
        // Rounding up can use up the troops early: 11 troops in 7 camps give a share of 2, so five
        // camps take 10 and the sixth gets the 1 left. Without the limit the copy below would read
        // past the end of the list.
        count = std::min(count, total - dealt);
        eng::Array* soldiers = eng::Array::createWithCapacity(count);
        for (std::size_t taken = 0; taken < count; ++taken)
            soldiers->addObject(troops[dealt + taken]);
        // The camp keeps the reference it is handed.
        soldiers->retain();
        camp->setSoldiers(soldiers);
        dealt += count;
        if (dealt >= total)
            break;
    }
}

// --- Touches and moves ----------------------------------------------------------------------

void ZRHomeScene::buildingDidMove(ZRMapBuilding* building)
{
    flashBorderLayer(false);
    if (building)
        building->onMove();
}

void ZRHomeScene::cancelNewBuilding(ZRMapBuilding*)
{
    // The building passed in is not looked at; the touch controller knows which one is pending.
    if (auto* touch = dynamic_cast<ZRMapMoveBuildingTouchController*>(getTouchController()))
        touch->removeNewBuilding();
}

bool ZRHomeScene::shouldSelectTouchBuilding(ZRMapBuilding* building)
{
    // Ruins count as selectable so that selectTouchBuilding() gets the tap and can explain it with
    // a toast.
    if (!building || building->getRuinFlag())
        return true;
    // Collecting reports 1 when the storage was full: then the building is selected instead.
    if (auto* mine = dynamic_cast<ZRGoldMine*>(building); mine && mine->isCollectEnabled())
        return mine->collectGold() == 1;
    if (auto* well = dynamic_cast<ZRSunWell*>(building); well && well->isCollectEnabled())
        return well->collectWater() == 1;
    return true;
}

void ZRHomeScene::selectTouchBuilding(ZRMapBuilding* building)
{
    if (!building)
        return;
    if (building->getRuinFlag()) {
        showTips(kTextRecovering);
        return;
    }
    // The menu is remembered so that deselecting can hide this very one.
    buildingMenu_ = ZRBuildingMenu::createWithMenuTypes(building);
    if (buildingMenu_)
        ZRPopupPanelLayer::getInstance()->showBuildingMenu(buildingMenu_);
}

void ZRHomeScene::deselectedTouchBuilding(ZRMapBuilding*)
{
    ZRPopupPanelLayer::getInstance()->hideBuildingMenu(buildingMenu_);
    buildingMenu_ = nullptr;
}

void ZRHomeScene::moveMapObjectToCoordinate(ZRMapObject* object, const ZRMapCoordinate& tile, eng::Array* walls,
                                            bool lineMove)
{
    ZRMapLayer* layer = getMapLayer();
    ZRMapObjectManager* manager = getObjectManager();
    if (!object || !layer || !manager)
        return;
    if (auto* building = dynamic_cast<ZRMapBuilding*>(object)) {
        // A building covers several tiles and stands at the centre of its area; other objects
        // stand at the position of their single tile.
        building->setPosition(layer->areaCenter(ZRMapArea(tile, building->getAreaSize())));
        // A single move is reported here at once. Walls of a line are left out, since
        // moveLineWall() below reports them together.
        if (controller_ && !lineMove)
            controller_->moveBuilding(building, tile);
    } else {
        object->setPosition(layer->coordinateToPosition(tile));
        object->updateZOrder();
    }
    if (!lineMove) {
        manager->moveMapObjectToCoordinate(object, tile, false);
        return;
    }
    manager->moveMapObjectToCoordinate(object, tile, true);
    const std::size_t count = walls ? walls->count() : 0;
    for (std::size_t index = 0; index < count; ++index) {
        auto* wall = dynamic_cast<ZRMapObject*>(walls->objectAtIndex(index));
        // Matched by id, so the entry in the list carries the new tile before the list goes to the
        // controller.
        if (wall && wall->getId() == object->getId())
            wall->setCoordinate(tile);
    }
    // The touch controller moves the line wall by wall; the batch goes with the last one.
    if (lineMoveBatchDue_ || count < 2) {
        // True marks the complete batch. A list of fewer than two walls, or none at all, has no
        // last but one wall to wait for and is complete at once.
        if (controller_)
            controller_->moveLineWall(walls, true);
        lineMoveBatchDue_ = false;
        return;
    }
    if (controller_)
        controller_->moveLineWall(walls, false);
    // For walls A, B, C moved in that order, A reports false, B reports false and sets the flag,
    // and C finds it set, reports true and clears it. The walls must therefore arrive in list
    // order.
    if (walls->objectAtIndex(count - 2) == object)
        lineMoveBatchDue_ = true;
}

void ZRHomeScene::moveMapObjectToPosition(ZRMapObject* object, const eng::Point& point)
{
    ZRMapLayer* layer = getMapLayer();
    ZRMapObjectManager* manager = getObjectManager();
    if (!object || !layer || !manager)
        return;
    // The object stays at the exact point, off the tile centre if need be, while the manager
    // records the tile under that point. The controller is not told of this move.
    object->setPosition(point);
    object->updateZOrder();
    manager->moveMapObjectToCoordinate(object, layer->positionToCoordinate(point), false);
}

// --- Menu -----------------------------------------------------------------------------------

ZRMapBuilding* ZRHomeScene::menuBuilding() const
{
    // Asks the popup layer rather than buildingMenu_, so the answer is the building of the menu it
    // currently holds.
    const ZRBuildingMenu* shown = ZRPopupPanelLayer::getInstance()->getBuildingMenu();
    return shown ? shown->getBuilding() : nullptr;
}

void ZRHomeScene::hideMenuOf(const ZRMapBuilding* building)
{
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    ZRBuildingMenu* shown = popups->getBuildingMenu();
    // The menu of another building stays open.
    if (!shown || shown->getBuilding() != building)
        return;
    popups->hideBuildingMenu(shown);
    // Cleared together with the hidden menu, so a later deselection does not hand over an outdated
    // pointer.
    if (shown == buildingMenu_)
        buildingMenu_ = nullptr;
}

void ZRHomeScene::openBuildingPanel(int mode, ZRMapBuilding* building)
{
    eng::Layer* panel = ZRPanelFactory::createBuildingPanel(mode, building);
    if (!panel)
        return;
    const eng::ControlSelector close = eng::controlSelector(&ZRPopupPanelLayer::closeBuildingPanel);
    // Both frames need the building and a close button that reports to the popup layer, but they
    // share no type used here, so each is tried in turn. A panel of another kind is shown as it
    // is.
    if (auto* standard = dynamic_cast<ZRMediumBasePanel*>(panel)) {
        standard->setBuilding(building);
        standard->addCloseBtn(ZRPopupPanelLayer::getInstance(), close);
    } else if (auto* tabbed = dynamic_cast<ZRTabBasePanel*>(panel)) {
        // The tabbed frame claims every touch: without its close button the map stays locked.
        tabbed->setBuilding(building);
        tabbed->addCloseBtn(ZRPopupPanelLayer::getInstance(), close);
    }
    ZRPopupPanelLayer::getInstance()->showBuildingPanel(panel);
}

void ZRHomeScene::onBuildingMenuSelected(eng::Object* sender)
{
    const auto* button = dynamic_cast<const eng::Node*>(sender);
    // The button only tells the command through its tag; the building it applies to comes from the
    // open menu. If either is missing, the choice is dropped.
    ZRMapBuilding* building = menuBuilding();
    if (!button || !building)
        return;
    ZRPopupPanelLayer* popup = ZRPopupPanelLayer::getInstance();
    switch (button->getTag()) {
    case ZR_BUILDING_MENU_INFO: openBuildingPanel(PANEL_BUILDING_MODE_INFO, building); break;
    case ZR_BUILDING_MENU_UPGRADE: openBuildingPanel(PANEL_BUILDING_MODE_UPDATE_CONFIRM, building); break;
    case ZR_BUILDING_MENU_TRAIN_TROOPS: openBuildingPanel(PANEL_BUILDING_MODE_TRAIN_TROOP, building); break;
    case ZR_BUILDING_MENU_RESEARCH: openBuildingPanel(PANEL_BUILDING_MODE_EXPERIMENT, building); break;
    case ZR_BUILDING_MENU_CONVERT: openBuildingPanel(PANEL_BUILDING_MODE_CONVERT_SELECT, building); break;
    case ZR_BUILDING_MENU_ONE_KEY_UPGRADE: openBuildingPanel(PANEL_BUILDING_MODE_ONE_KEY_UPDATE, building); break;
    case ZR_BUILDING_MENU_TECHNOLOGY: openBuildingPanel(PANEL_BUILDING_MODE_TECHNOLOGY, building); break;
    case ZR_BUILDING_MENU_REMOVE:
        // Starts the removal at its resource check. The building was read from the menu above, so
        // the menu can be hidden afterwards.
        removeBuilding(building, STEP_CHECK_RESOURCE);
        popup->hideBuildingMenu(buildingMenu_);
        break;
    case ZR_BUILDING_MENU_SELL:
        sellBuilding(building);
        popup->hideBuildingMenu(buildingMenu_);
        break;
    case ZR_BUILDING_MENU_CANCEL: askCancel(building); break;
    case ZR_BUILDING_MENU_QUICK_FINISH: askQuickFinish(building); break;
    case ZR_BUILDING_MENU_SELECT_LINE: chooseWallLine(building); break;
    case ZR_BUILDING_MENU_ROTATE_LINE:
        if (ZRMapTouchController* touch = getTouchController())
            touch->onLineWallRotate();
        break;
    default: break;
    }
}

void ZRHomeScene::askCancel(ZRMapBuilding* building)
{
    auto* dialog = new DialogParam();
    dialog->type = 1;
    dialog->text = kTextCancelQuestion;
    dialog->yesLabel = "是";
    dialog->noLabel = "否";
    dialog->target = this;
    // The state picks the answer: a building under construction has its creation cancelled, an
    // upgrade or a conversion shares the other callback. In a different state no yes callback is
    // set here.
    const ZRMapBuildingState state = building->getBuildingState();
    if (state == ZR_MAP_BUILDING_STATE_CONSTRUCTING)
        dialog->yesCallback = dialogCallback(&ZRHomeScene::onConfirmCancelCreateBuilding);
    else if (state == ZR_MAP_BUILDING_STATE_UPGRADING || state == ZR_MAP_BUILDING_STATE_CONVERTING)
        dialog->yesCallback = dialogCallback(&ZRHomeScene::onConfirmCancelUpgradeBuilding);
    // The building travels with the dialog, so the answer applies to the one asked about even if
    // the menu has changed by then.
    dialog->setYesData(building);
    ZRPopupPanelLayer::getInstance()->showDialog(dialog);
}

void ZRHomeScene::askQuickFinish(ZRMapBuilding* building)
{
    if (building->getId() == 0) {
        // The build reply has not named the building yet; the server could not find it.
        showTips(kTextTooFast);
        return;
    }
    // The price comes from the time remaining when the question is asked.
    const std::string text =
        formatCount(kTextQuickFinishQuestion, ZRResourcesManager::conversionTimeToDiamond(building->getBuildingRemainTime()));
    auto* dialog = new DialogParam();
    dialog->type = 1;
    dialog->text = text.c_str();
    dialog->yesLabel = "是";
    dialog->noLabel = "否";
    dialog->target = this;
    // No building is attached here; the callback looks it up again through menuBuilding().
    dialog->yesCallback = dialogCallback(&ZRHomeScene::onConfirmCancelQuicklyUpgradeBuilding);
    ZRPopupPanelLayer::getInstance()->showDialog(dialog);
}

void ZRHomeScene::chooseWallLine(ZRMapBuilding* building)
{
    auto* wall = dynamic_cast<ZRWall*>(building);
    ZRMapTouchController* touch = getTouchController();
    if (!wall || !touch || !getObjectManager())
        return;
    // The line is worked out from the chosen wall and handed to the touch controller. The wall's
    // flag is set before the menu resumes, so the menu can take it into account.
    touch->onLineChoiceWall(LineChoiceWall(*getObjectManager(), wall));
    wall->setLineMenuFlag(true);
    ZRPopupPanelLayer::getInstance()->resumeBuildingMenu();
}

void ZRHomeScene::onConfirmCancelCreateBuilding(eng::Object*, void* building)
{
    // The pointer arrives untyped, so it goes back to eng::Object first; only from there can the
    // dynamic cast check that it is a building.
    cancelCreateBuilding(dynamic_cast<ZRMapBuilding*>(static_cast<eng::Object*>(building)));
}

void ZRHomeScene::onConfirmCancelUpgradeBuilding(eng::Object*, void* building)
{
    cancelUpgradeBuilding(dynamic_cast<ZRMapBuilding*>(static_cast<eng::Object*>(building)));
}

void ZRHomeScene::onConfirmCancelQuicklyUpgradeBuilding(eng::Object*, void*)
{
    // If the menu has closed meanwhile there is no building, and nothing is finished; the menu is
    // resumed either way.
    if (ZRMapBuilding* building = menuBuilding())
        quickFinish(building);
    ZRPopupPanelLayer::getInstance()->resumeBuildingMenu();
}

void ZRHomeScene::onConfirmToShop(eng::Object*, void*)
{
    postShop();
}

// --- Building interface hooks ---------------------------------------------------------------

void ZRHomeScene::onConfirmUpgrade(ZRMapSceneInterface* scene, eng::Object* sender)
{
    // These three hooks name the scene they are meant for. A call for another scene is ignored,
    // the rest goes to the overload without the scene argument.
    if (scene == this)
        onConfirmUpgrade(sender, 0u);
}

void ZRHomeScene::selectTouchBuilding(ZRMapSceneInterface* scene, ZRMapBuilding* building)
{
    if (scene == this)
        selectTouchBuilding(building);
}

void ZRHomeScene::onBuildingMenuSelected(ZRMapSceneInterface* scene, eng::Object* sender)
{
    if (scene == this)
        onBuildingMenuSelected(sender);
}
