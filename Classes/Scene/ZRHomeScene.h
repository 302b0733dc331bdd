#pragma once

#include <jansson.h>

#include "Map/ZRMapArea.h"
#include "Map/ZRMapHomeTouchControllerDelegate.h"
#include "Scene/DealConfirmParam.h"
#include "Scene/ZRMapScene.h"
#include "Scene/ZRPlacementOffer.h"
#include "UI/Kit/ZRBuildingUIServices.h"

namespace eng {
class Array;
class Object;
}

class ZRBuilderHut;
class ZRBuildingMenu;
class ZRHomeTouchDelegate;

// The steps of a building flow. Steps 10 and 11 fall through to the next one when their check
// passes; a question's yes answer resumes the flow at 12 or 13.
enum STEP : int {
    STEP_CHECK_RESOURCE = 10,
    STEP_CHECK_WORKER = 11,
    STEP_BUY_RESOURCE = 12,
    STEP_RELEASE_WORKER = 13,
    STEP_COMMIT = 14,
};

// The map scene of a base that is not fought over: the own base (state 0) and visits (states
// 1 and 6). It carries out the player's changes to the buildings of the own base: each one is
// checked locally (resources, a free builder), may be completed with gems after a question,
// is applied to the map and the store at once, and only then handed to the home controller,
// which tells the server. The scene itself sends only the sale and the purchase of a missing
// resource.
//
// While it is on the stage it answers the building interface's questions for the own base
// (menu dispatch, selection), in place of the defaults.
class ZRHomeScene : public ZRMapScene, public ZRMapHomeTouchControllerDelegate, public ZRBuildingUIServices {
public:
    static ZRHomeScene* create();
    ~ZRHomeScene() override;

    // Not owned. Without a controller the commits change neither the map nor the server.
    void setController(ZRHomeTouchDelegate* controller) { controller_ = controller; }
    ZRHomeTouchDelegate* getController() const { return controller_; }

    // Empties the texture cache, starts the home music once the tutorial is past its first
    // steps, deals the army over the camps and spreads the stored resources before the
    // buildings are reloaded; then lays the tutorial's layer over the scene and listens to
    // the shop's choices.
    void onEnter() override;
    // Stops the music and takes the tutorial's layer away.
    void onExitTransitionDidStart() override;
    void onExit() override;

    // Observer of the shop's choice (an integer object, the building type): the building,
    // new at level 1 (a builder hut priced by its number), goes on the free area nearest the
    // middle of the screen as the pending building to drag and confirm.
    void receiveShopItemSelect(eng::Object* type);
    // Where a new building first stands; see ZRBuildableAreaSearch. Null gives an empty area.
    ZRMapArea getBuildableArea(ZRMapBuilding* building) const;
    ZRMapArea getBuildableSurroundingArea(int maxX, int minY, int minX, int maxY, ZRMapBuilding* building,
                                          const eng::Point& centre) const;
    // What was placed last and the step to it, for the offer of the next wall or trap.
    const ZRPlacementOffer& getPlacementOffer() const { return placementOffer_; }

    // The owner's troops over the army camps in the object manager's order: every camp but
    // the last takes round(troops ÷ camps), at most its capacity; the last takes the rest.
    // Dealing stops once every troop is dealt; an army without entries deals nothing.
    void dealArmyToCamps();

    // ZRMapHomeTouchControllerDelegate
    void buildingDidMove(ZRMapBuilding* building) override;
    void cancelNewBuilding(ZRMapBuilding* building) override;
    // A producer ready to collect collects instead, and is selected only when its storage
    // was full.
    bool shouldSelectTouchBuilding(ZRMapBuilding* building) override;
    void selectTouchBuilding(ZRMapBuilding* building) override;
    void deselectedTouchBuilding(ZRMapBuilding* building) override;
    void createNewBuilding(ZRMapBuilding* building, int step) override;
    void moveMapObjectToCoordinate(ZRMapObject* object, const ZRMapCoordinate& tile, eng::Array* walls,
                                   bool lineMove) override;

    // Puts the object (a walking builder, say) on the point and files it under the tile there.
    void moveMapObjectToPosition(ZRMapObject* object, const eng::Point& point);

    // The flows, each a function of (building, step).
    void cancelCreateBuilding(ZRMapBuilding* building);
    void convertBuilding(ZRMapBuilding* building, int targetType, int step);
    void upgradeBuilding(ZRMapBuilding* building, int step);
    void cancelUpgradeBuilding(ZRMapBuilding* building);
    void sellBuilding(ZRMapBuilding* building);
    void removeBuilding(ZRMapBuilding* building, int step);

    // Checks and purchases the flows share.
    bool checkCommonResource(ZRMapBuilding* building) const;
    static bool isNeedWorker(const ZRMapBuilding* building);
    unsigned buyResourceCost(ZRMapBuilding* building) const;
    // Raises the missing resource to exactly the cost for gems and tells the server.
    bool buyResource(ZRMapBuilding* building);
    // The gem price of finishing the work that ends soonest.
    int releaseWorkerCost() const;
    // A free hut, or the hut of the work that ends soonest once that work is finished for
    // gems; null when there is no hut to free or the gems are short.
    ZRBuilderHut* releaseWorker();
    bool quickFinish(ZRMapBuilding* building);

    void commitCreateBuilding(ZRMapBuilding* pending);
    void commitUpgradeBuilding(ZRMapBuilding* building);
    void commitConvertBuilding(ZRMapBuilding* building, int targetType);
    void commitRemoveBuilding(ZRMapBuilding* building);

    // Taking back what the server refused, on a building still on this map. A new building
    // leaves the map; any other stops its work, idles at the level it stood at before (the
    // work may have ended meanwhile: a wall rises at once) and shows again. The builder on
    // it goes home and a menu shown for it closes, as its buttons no longer hold.
    void withdrawRefusedBuilding(ZRMapBuilding* building);
    void restoreRefusedBuilding(ZRMapBuilding* building, int levelBefore);
    // A refused quick finish or cancel: the building stands again as the server's record of
    // it says (level, state, rest time, builder), back on the map if it left it meanwhile.
    void standAsRecorded(ZRMapBuilding* building, const json_t& record);

    // Button and dialog answers. The upgrade buttons carry their building as user data.
    void onConfirmUpgrade(eng::Object* sender, unsigned event);
    void onCreateOneKeyToUpdateConfirm(eng::Object* sender, unsigned event);
    void onDealConfirm(eng::Object* sender, void* param);
    void onConfirmCancelCreateBuilding(eng::Object* sender, void* building);
    void onConfirmCancelUpgradeBuilding(eng::Object* sender, void* building);
    void onConfirmCancelQuicklyUpgradeBuilding(eng::Object* sender, void* data);
    void onConfirmToShop(eng::Object* sender, void* data);
    // Target of every building-menu button; the sender's tag is the operation.
    void onBuildingMenuSelected(eng::Object* sender);

    // ZRBuildingUIServices: selections, menu choices and upgrade confirmations of this map
    // come here.
    void selectTouchBuilding(ZRMapSceneInterface* scene, ZRMapBuilding* building) override;
    void onConfirmUpgrade(ZRMapSceneInterface* scene, eng::Object* sender) override;
    void onBuildingMenuSelected(ZRMapSceneInterface* scene, eng::Object* sender) override;

    ZRBuildingMenu* getBuildingMenu() const { return buildingMenu_; }
    // The building's panel of the mode (ENUM_PANEL_BUILDING_MODE) with its close button,
    // through the popup manager.
    void openBuildingPanel(int mode, ZRMapBuilding* building);

private:
    ZRHomeScene() = default;

    // The questions of the flows; a yes answer resumes the flow the record names.
    void askQuestion(const char* text, DealConfirmParam* param);
    void askResourcePurchase(DealConfirmParam* param, unsigned price);
    // Step 11: true when the building needs a builder, none is free and the question was asked.
    bool askForFreeWorker(DealConfirmParam::Kind kind, ZRMapBuilding* building, int target);
    void askToShop();
    void askCancel(ZRMapBuilding* building);
    void askQuickFinish(ZRMapBuilding* building);
    // The wall's straight line goes to the touch controller; the next menu offers rotation.
    void chooseWallLine(ZRMapBuilding* building);
    // The free builder hut sets out for the site; its id, or 0 when none went.
    int sendFreeWorker(ZRMapBuilding* site);
    void backHutOf(ZRMapBuilding* site);
    // The building of the menu now shown; null without one.
    ZRMapBuilding* menuBuilding() const;
    void hideMenuOf(const ZRMapBuilding* building);
    // Stops the building's work, sends its builder home and stands it idle at the level, when
    // the configuration has that level.
    void stopWorkAt(ZRMapBuilding* building, int level);

    void installServices();
    void uninstallServices();
    // A wall or trap just committed at its tile is followed by the next one to place.
    void offerNextPlacement(int typeCode, const ZRMapCoordinate& placed);
    // The building becomes the touch controller's pending one, replacing any other.
    void makePending(ZRMapBuilding* building);

    ZRHomeTouchDelegate* controller_ = nullptr;
    ZRBuildingMenu* buildingMenu_ = nullptr;
    ZRPlacementOffer placementOffer_;
    // The services in use before the scene went on the stage, put back when it leaves; not owned.
    ZRBuildingUIServices* previousServices_ = nullptr;
    // A line of walls is moved wall by wall; its batch goes out with the last one.
    static bool lineMoveBatchDue_;
};
