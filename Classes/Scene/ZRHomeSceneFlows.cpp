/*
 * Carries a building change from the player's choice to its commit as a resumable sequence of
 * steps. Each flow checks the resource and then a free builder; a failed check asks a question and
 * returns, and the answer comes back through onDealConfirm with a record naming the flow, the
 * building and the step to resume at. A commit charges the store, starts the work on the map and
 * hands the controller the building, the builder hut's id and a ZRBuildingChange with the price
 * and former level. The change is filled in before the work starts, because starting it may alter
 * the building. The last part undoes such changes when the server refuses them.
 */
#include "Scene/ZRHomeScene.h"

// The building flows of the home scene: the confirmation steps, resource and builder checks,
// and creating, upgrading, converting, removing and selling buildings.

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "Activity/ZRHomeTouchDelegate.h"
#include "Building/ZRBuilderHut.h"
#include "Building/ZRMagicTower.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Building/ZRWall.h"
#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapMoveBuildingTouchController.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Scene/DealConfirmParam.h"
#include "Scene/ZRHomeSceneSupport.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

using namespace home_scene;

// --- Step machine ---------------------------------------------------------------------------

void ZRHomeScene::askQuestion(const char* text, DealConfirmParam* param)
{
    auto* dialog = new DialogParam();
    dialog->type = 1;
    dialog->text = text;
    dialog->yesLabel = "是";
    dialog->noLabel = "否";
    dialog->target = this;
    dialog->yesCallback = dialogCallback(&ZRHomeScene::onDealConfirm);
    // Callers release their own reference to the record once this returns, so it is the reference
    // held for the dialog that keeps the record alive until the player answers.
    dialog->setYesData(param);
    ZRPopupPanelLayer::getInstance()->showDialog(dialog);
}

void ZRHomeScene::askResourcePurchase(DealConfirmParam* param, unsigned price)
{
    const std::string text = formatCount(kTextResourcesShort, static_cast<int>(price));
    askQuestion(text.c_str(), param);
}

// Returns true when the flow has to stop here because a question is now open. The record resumes
// at STEP_RELEASE_WORKER, not at the check, since a yes answer must first free a builder. The
// target matters to conversions alone; the other flows pass 0.
bool ZRHomeScene::askForFreeWorker(DealConfirmParam::Kind kind, ZRMapBuilding* building, int target)
{
    if (!isNeedWorker(building) || (getObjectManager() && getObjectManager()->getFreeBuilderHut()))
        return false;
    auto* param = new DealConfirmParam(kind, building, STEP_RELEASE_WORKER, target);
    const std::string text = formatCount(kTextNoFreeBuilder, releaseWorkerCost());
    askQuestion(text.c_str(), param);
    param->release();
    return true;
}

// Unlike the flow questions this dialog carries no record, so a yes leads to the shop and the
// interrupted flow does not resume; the player has to start it again.
void ZRHomeScene::askToShop()
{
    auto* dialog = new DialogParam();
    dialog->type = 1;
    dialog->text = kTextGemsShort;
    dialog->yesLabel = "是";
    dialog->noLabel = "否";
    dialog->target = this;
    dialog->yesCallback = dialogCallback(&ZRHomeScene::onConfirmToShop);
    ZRPopupPanelLayer::getInstance()->showDialog(dialog);
}

void ZRHomeScene::onDealConfirm(eng::Object*, void* data)
{
    // The pointer was stored as an untyped one, so it is cast back to the engine's base class
    // first and then checked; a missing or foreign record ends the answer without effect.
    auto* param = dynamic_cast<DealConfirmParam*>(static_cast<eng::Object*>(data));
    if (!param)
        return;
    // The flow may drop the dialog, and with it the record.
    const eng::RetainPtr<DealConfirmParam> keep(param);
    ZRMapBuilding* building = param->getBuilding();
    switch (param->getKind()) {
    case DealConfirmParam::KIND_CREATE: createNewBuilding(building, param->getStep()); break;
    case DealConfirmParam::KIND_UPGRADE: upgradeBuilding(building, param->getStep()); break;
    case DealConfirmParam::KIND_CONVERT: convertBuilding(building, param->getTarget(), param->getStep()); break;
    // A sale has no steps, so the step in its record is ignored.
    case DealConfirmParam::KIND_SELL: sellBuilding(building); break;
    case DealConfirmParam::KIND_REMOVE: removeBuilding(building, param->getStep()); break;
    }
}

// --- Checks and purchases -------------------------------------------------------------------

bool ZRHomeScene::checkCommonResource(ZRMapBuilding* building) const
{
    // The product is formed in 64 bits so that a high cost times many walls cannot overflow an
    // int. With a cost of 1000 and a count of 5 the total is 5000, so 4200 gold fails the check.
    // Elixir is compared with the single cost, and a resource type not listed here passes.
    const long long cost = building->getResourceCost();
    const long long total = cost * upgradeCount(building);
    switch (building->getResourceType()) {
    case kResourceElixir: return store().getCurrentEnergy() >= cost;
    case kResourceCrystal: return store().getCurrentQuartz() >= total;
    case kResourceGold: return store().getCurrentGold() >= total;
    default: return true;
    }
}

bool ZRHomeScene::isNeedWorker(const ZRMapBuilding* building)
{
    if (!building)
        return false;
    // Traps, decorations and builder huts are built without a builder. askForFreeWorker and
    // sendFreeWorker both rely on this answer, so a type exempted here neither raises the question
    // nor sends a hut out.
    const int type = building->getTypeCode();
    return !buildingTypeEqualType(type, ZR_BUILDING_GROUP_TRAP) && !buildingTypeEqualType(type, ZR_BUILDING_GROUP_DECORATION) &&
           type != ZR_BUILDING_BUILDER_HUT;
}

unsigned ZRHomeScene::buyResourceCost(ZRMapBuilding* building) const
{
    // Prices only the shortfall: a cost of 1000 for 5 walls with 4200 gold in store converts 5000
    // - 4200 = 800 gold into gems. The result is meaningful when the resource really is short,
    // which the flows check before they ask.
    const int cost = building->getResourceCost();
    switch (building->getResourceType()) {
    case kResourceGold:
        return static_cast<unsigned>(ZRResourcesManager::conversionGoldToDiamond(
            totalCost(cost, upgradeCount(building)) - static_cast<int>(store().getCurrentGold())));
    case kResourceElixir:
        return static_cast<unsigned>(
            ZRResourcesManager::conversionEnergyToDiamond(cost - static_cast<int>(store().getCurrentEnergy())));
    default: return 0;
    }
}

bool ZRHomeScene::buyResource(ZRMapBuilding* building)
{
    // The price must be taken before the store is touched: it is derived from the shortfall, which
    // is zero once the resource has been raised. It is also worked out afresh here, so it follows
    // the store as it is at the answer, not as it was when the question was shown.
    const unsigned price = buyResourceCost(building);
    if (store().getCurrentDiamond() < price)
        return false;
    auto* request = new ZRRequest("player.playerHandler.reachTo");
    const int type = building->getResourceType();
    if (type == kResourceGold) {
        // The store's update methods take a difference, while the request carries the amount to
        // reach. With 4200 gold and a total of 5000 the store gets +800 and the server is sent
        // 5000. The commit that follows then charges the whole 5000.
        const int amount = totalCost(building->getResourceCost(), upgradeCount(building));
        store().updateCurrentGold(amount - static_cast<int>(store().getCurrentGold()));
        request->putInt("cnt", amount);
        request->putString("type", "gold");
    } else if (type == kResourceElixir) {
        const int amount = building->getResourceCost();
        store().updateCurrentEnergy(amount - static_cast<int>(store().getCurrentEnergy()));
        request->putInt("cnt", amount);
        request->putString("type", "elixir");
    } else {
        request->putInt("cnt", building->getResourceCost());
    }
    store().updateCurrentDiamond(-static_cast<int>(price));
    ZRNetworkService::getInstance()->send(request);
    return true;
}

// Looks for the shortest remaining time among the huts that have a site and are not idle, the same
// choice releaseWorker makes, so the price in the question belongs to the work a yes answer would
// finish. The two must be changed together.
int ZRHomeScene::releaseWorkerCost() const
{
    int soonest = kNoRemainingWork;
    const eng::Array* huts = getObjectManager() ? getObjectManager()->getBuildingByType(ZR_BUILDING_BUILDER_HUT) : nullptr;
    if (huts) {
        for (eng::Object* object : *huts) {
            const auto* hut = dynamic_cast<const ZRBuilderHut*>(object);
            if (hut && hut->getSite() && hut->getBuildingState() != ZR_MAP_BUILDING_STATE_IDLE)
                soonest = std::min(soonest, hut->getSite()->getBuildingRemainTime());
        }
    }
    return ZRResourcesManager::conversionTimeToDiamond(soonest);
}

ZRBuilderHut* ZRHomeScene::releaseWorker()
{
    ZRMapObjectManager* manager = getObjectManager();
    if (!manager)
        return nullptr;
    // A builder may have come home while the question was open; then no work needs finishing and
    // no gems are spent.
    if (auto* free = dynamic_cast<ZRBuilderHut*>(manager->getFreeBuilderHut()))
        return free;
    ZRBuilderHut* soonestHut = nullptr;
    int soonest = kNoRemainingWork;
    if (const eng::Array* huts = manager->getBuildingByType(ZR_BUILDING_BUILDER_HUT)) {
        for (eng::Object* object : *huts) {
            auto* hut = dynamic_cast<ZRBuilderHut*>(object);
            if (!hut || !hut->getSite() || hut->getBuildingState() == ZR_MAP_BUILDING_STATE_IDLE)
                continue;
            const int remaining = hut->getSite()->getBuildingRemainTime();
            // The first busy hut is taken whatever its remaining time, so the starting value of
            // soonest cannot shut it out. On equal times the earlier hut in the list stays chosen.
            if (!soonestHut || remaining < soonest) {
                soonestHut = hut;
                soonest = remaining;
            }
        }
    }
    if (!soonestHut) {
        eng::logError("ZRHomeScene: no builder hut to free");
        return nullptr;
    }
    // Finishing the site's work is what frees the hut. If quickFinish refuses for lack of gems the
    // hut is still busy, so null tells the flow not to go on to its commit.
    return quickFinish(soonestHut->getSite()) ? soonestHut : nullptr;
}

bool ZRHomeScene::quickFinish(ZRMapBuilding* building)
{
    if (!building)
        return false;
    // The price follows the time remaining at this moment, so it can be lower than the one shown
    // in a question that stayed open for a while.
    const int price = ZRResourcesManager::conversionTimeToDiamond(building->getBuildingRemainTime());
    if (store().getCurrentDiamond() < static_cast<unsigned>(price)) {
        showTips(kTextQuickFinishGemsShort);
        postShop();
        return false;
    }
    // Finishing a removal can take the building off the map and drop the map's reference to it, so
    // one is held until the method returns.
    const eng::RetainPtr<ZRMapBuilding> keep(building);
    building->stopBlink();
    store().updateCurrentDiamond(-price);
    // The controller is told while the building is still in its working state; the calls below end
    // that state.
    if (controller_)
        controller_->buildingQuickFinish(building);
    switch (building->getBuildingState()) {
    // The state decides which ending applies. An upgrade and a conversion share finishUpgrade,
    // while a construction and a removal each have their own.
    case ZR_MAP_BUILDING_STATE_CONSTRUCTING: building->finishCreation(true); break;
    case ZR_MAP_BUILDING_STATE_UPGRADING:
    case ZR_MAP_BUILDING_STATE_CONVERTING: building->finishUpgrade(true); break;
    case ZR_MAP_BUILDING_STATE_REMOVING: building->finishRemove(true); break;
    default: break;
    }
    return true;
}

// The returned id goes to the controller with the change. A result of 0 covers a building that
// needs no builder as well as the case that no hut is free.
int ZRHomeScene::sendFreeWorker(ZRMapBuilding* site)
{
    if (!isNeedWorker(site) || !getObjectManager())
        return 0;
    auto* hut = dynamic_cast<ZRBuilderHut*>(getObjectManager()->getFreeBuilderHut());
    if (!hut)
        return 0;
    hut->work(site, false);
    return hut->getId();
}

// The hut is found through the id the site holds, so this has to run before anything replaces that
// id, such as initData in standAsRecorded. A site whose id matches no hut is left as it is.
void ZRHomeScene::backHutOf(ZRMapBuilding* site)
{
    ZRMapObjectManager* manager = getObjectManager();
    auto* hut = manager ? dynamic_cast<ZRBuilderHut*>(manager->getBuildingById(ZR_BUILDING_BUILDER_HUT, site->getBuilderHutId()))
                        : nullptr;
    if (hut)
        hut->backHut(site);
}

// --- Create ---------------------------------------------------------------------------------

void ZRHomeScene::createNewBuilding(ZRMapBuilding* building, int step)
{
    if (!building)
        return;
    // This branch ignores the step: the gem check and the commit happen in one go, and without
    // enough gems the player is sent to the shop question.
    if (building->getTypeCode() == ZR_BUILDING_BUILDER_HUT) {
        // Builder huts are bought with gems and need no builder.
        if (store().getCurrentDiamond() < static_cast<unsigned>(building->getResourceCost()))
            askToShop();
        else
            commitCreateBuilding(building);
        return;
    }
    switch (step) {
    case STEP_CHECK_RESOURCE:
        // A building for which takeShopGemPrice holds skips the check of the common resources and
        // goes on to the builder check.
        if (takeShopGemPrice(*building)) {
            createNewBuilding(building, STEP_CHECK_WORKER);
            return;
        }
        if (!checkCommonResource(building)) {
            auto* param = new DealConfirmParam(DealConfirmParam::KIND_CREATE, building, STEP_BUY_RESOURCE);
            askResourcePurchase(param, buyResourceCost(building));
            param->release();
            return;
        }
        [[fallthrough]];
    case STEP_CHECK_WORKER:
        if (askForFreeWorker(DealConfirmParam::KIND_CREATE, building, 0))
            return;
        [[fallthrough]];
    // The commit sits here so that both checks can fall through to it. The two answer steps below
    // re-enter the flow instead: a purchase resumes at the builder check, and a released builder
    // goes straight to the commit, so a check already settled is not asked about again.
    case STEP_COMMIT: commitCreateBuilding(building); return;
    case STEP_BUY_RESOURCE:
        if (buyResource(building))
            createNewBuilding(building, STEP_CHECK_WORKER);
        else
            postShop();
        return;
    case STEP_RELEASE_WORKER:
        if (releaseWorker())
            createNewBuilding(building, STEP_COMMIT);
        else
            postShop();
        return;
    default: return;
    }
}

void ZRHomeScene::commitCreateBuilding(ZRMapBuilding* pending)
{
    // Taking the pending building away from the touch controller may drop the last reference to
    // it, yet its type, tile and price are still read down to the final line.
    const eng::RetainPtr<ZRMapBuilding> keep(pending);
    auto* touch = dynamic_cast<ZRMapMoveBuildingTouchController*>(getTouchController());
    if (touch)
        touch->removeNewBuilding();
    // The pending building carries the price the shop asked: a builder hut's or a gem tower's.
    const ZRBuildingChange change{pending->getResourceType(), pending->getResourceCost(), 0};
    if (controller_) {
        // The pending building serves only for dragging and confirming. A fresh one of the same
        // type at level 1 takes its tile, and it gets its coordinate before it joins the map so
        // that it is filed under the right tile.
        ZRMapBuilding* building = ZRMapBuildingFactory::createMapBuilding(pending->getTypeCode(), 1);
        if (building) {
            building->setCoordinate(pending->getCoordinate());
            addMapObject(building);
            // The factory's reference is given up once the scene holds the building; releasing
            // before addMapObject would leave nothing to keep it alive.
            building->release();
            flashBorderLayer(false);
            building->create();
            // The builder sets out as this argument is evaluated, after create() has started the
            // construction, and the controller gets the hut's id. The 0 in the change stands for a
            // building that had no level before.
            controller_->createNewBuilding(building, sendFreeWorker(building), change);
        }
    }
    charge(change.resourceType, change.amount);
    offerNextPlacement(pending->getTypeCode(), pending->getCoordinate());
}

void ZRHomeScene::cancelCreateBuilding(ZRMapBuilding* building)
{
    if (!building)
        return;
    const eng::RetainPtr<ZRMapBuilding> keep(building);
    // Half the price comes back, rounded down: 251 gives 125.
    refund(building->getResourceType(), building->getResourceCost() / 2);
    // The builder is sent home while the site is still on the map and still knows its hut.
    backHutOf(building);
    if (controller_)
        controller_->cancelCreate(building);
    removeMapObject(building);
    ZRPopupPanelLayer::getInstance()->hideBuildingMenu(buildingMenu_);
    // Cleared so that the scene does not keep a pointer to a menu that has been hidden.
    buildingMenu_ = nullptr;
}

// --- Upgrade --------------------------------------------------------------------------------

void ZRHomeScene::upgradeBuilding(ZRMapBuilding* building, int step)
{
    if (!building)
        return;
    // A temporary building one level up supplies the price and resource type for the checks. Every
    // path after this point must reach discard at the end, which is why the cases leave with break
    // and not with return.
    ZRMapBuilding* next = createNextLevel(building);
    if (!next)
        return;
    switch (step) {
    case STEP_CHECK_RESOURCE:
        if (!checkCommonResource(next)) {
            // The record names the standing building, not the temporary one: the latter is
            // discarded when this call ends, long before the player answers. The resumed flow
            // makes its own.
            auto* param = new DealConfirmParam(DealConfirmParam::KIND_UPGRADE, building, STEP_BUY_RESOURCE);
            askResourcePurchase(param, buyResourceCost(next));
            param->release();
            break;
        }
        [[fallthrough]];
    case STEP_CHECK_WORKER:
        if (askForFreeWorker(DealConfirmParam::KIND_UPGRADE, building, 0))
            break;
        [[fallthrough]];
    case STEP_COMMIT: commitUpgradeBuilding(building); break;
    case STEP_BUY_RESOURCE:
        // The purchase covers the next level's cost, the same one the check compared. The nested
        // call works with its own temporary building, and this call's is discarded after it
        // returns.
        if (buyResource(next))
            upgradeBuilding(building, STEP_CHECK_WORKER);
        else
            askToShop();
        break;
    case STEP_RELEASE_WORKER:
        if (releaseWorker())
            upgradeBuilding(building, STEP_COMMIT);
        else
            askToShop();
        break;
    default: break;
    }
    discard(next);
}

void ZRHomeScene::commitUpgradeBuilding(ZRMapBuilding* building)
{
    // The entry for the next level has to be read before upgrade() runs, since the lookup counts
    // from the building's present level. Without an entry the cost is 0.
    const eng::Dictionary* nextProperty =
        ZRMapBuildingFactory::getPropertyByTypeAndLevel(building->getTypeCode(), building->getLevel() + 1);
    const int cost = nextProperty ? nextProperty->intForKey("resource_cost") : 0;
    // Paid in the next level's resource: walls turn from gold to crystal at a level. Only
    // walls, never paid in elixir, are upgraded several at once.
    const int resourceType = nextProperty ? nextProperty->intForKey("resource_type") : building->getResourceType();
    const int amount = resourceType == kResourceElixir ? cost : totalCost(cost, upgradeCount(building));
    // Keeps the level from before the upgrade, so a refusal can put the building back there
    // through restoreRefusedBuilding.
    const ZRBuildingChange change{resourceType, amount, building->getLevel()};
    charge(change.resourceType, change.amount);
    if (controller_) {
        building->upgrade();
        controller_->upgradeBuilding(building, sendFreeWorker(building), change);
    }
    ZRPopupPanelLayer::getInstance()->closeBuildingPanel();
}

void ZRHomeScene::cancelUpgradeBuilding(ZRMapBuilding* building)
{
    if (!building)
        return;
    building->setBuildingState(ZR_MAP_BUILDING_STATE_IDLE);
    const eng::Dictionary* nextProperty =
        ZRMapBuildingFactory::getPropertyByTypeAndLevel(building->getTypeCode(), building->getLevel() + 1);
    // Given back in what the upgrade took: the next level's resource, as for walls turning to crystal.
    const int paidIn = nextProperty ? nextProperty->intForKey("resource_type") : building->getResourceType();
    // Half the next level's cost is returned: an upgrade listed at 3000 gives back 1500.
    refund(paidIn, (nextProperty ? nextProperty->intForKey("resource_cost") : 0) / 2);
    // Goes before cancel() so that the hut is looked up while the building still carries the id of
    // its builder.
    backHutOf(building);
    building->cancel();
    if (controller_)
        controller_->cancelUpgrade(building);
    building->reload(getSceneState());
}

void ZRHomeScene::onConfirmUpgrade(eng::Object* sender, unsigned)
{
    auto* button = dynamic_cast<eng::Node*>(sender);
    auto* building = button ? static_cast<ZRMapBuilding*>(button->getUserData()) : nullptr;
    if (!building)
        return;
    ZRMapBuilding* next = createNextLevel(building);
    if (!next)
        return;
    const char* refusal = nullptr;
    // A negative cost is raised to 0 before the cast; as an unsigned number -1 would become a huge
    // value and fail every comparison below.
    const unsigned cost = static_cast<unsigned>(std::max(0, next->getResourceCost()));
    if (hallLevelOf(getObjectManager()) < hallLevelRequired(*next))
        refusal = kTextHallTooLow;
    else if (next->getResourceType() == kResourceGold && store().getMaxGoldStorage() < cost)
        refusal = kTextGoldCapacity;
    else if (next->getResourceType() == kResourceElixir && store().getMaxEnergyStorage() < cost)
        refusal = kTextElixirCapacity;
    else if (next->getResourceType() == kResourceCrystal && store().getCurrentQuartz() < cost)
        refusal = kTextCrystalShort;
    discard(next);
    if (refusal) {
        showTips(refusal);
        return;
    }
    // The tutorial moves on as soon as the hall's upgrade passes these checks, before the flow
    // asks about resources or a builder.
    if (store().getGuideStep() == kGuideStepHallUpgrade && building->getTypeCode() == ZR_BUILDING_HALL) {
        store().setGuideStep(kGuideStepAfterHallUpgrade);
        ZRGuideManager::getInstance()->checkGuide();
    }
    upgradeBuilding(building, STEP_CHECK_RESOURCE);
}

void ZRHomeScene::onCreateOneKeyToUpdateConfirm(eng::Object* sender, unsigned)
{
    auto* button = dynamic_cast<eng::Node*>(sender);
    auto* wall = button ? static_cast<ZRMapBuilding*>(button->getUserData()) : nullptr;
    if (!wall)
        return;
    ZRMapBuilding* next = createNextLevel(wall);
    if (!next)
        return;
    const char* refusal = nullptr;
    // The gold capacity must hold one wall's cost; the crystal held must pay for every wall.
    const int cost = std::max(0, next->getResourceCost());
    if (hallLevelOf(getObjectManager()) < hallLevelRequired(*next))
        refusal = kTextHallTooLowOneKey;
    else if (next->getResourceType() == kResourceGold && store().getMaxGoldStorage() < static_cast<unsigned>(cost))
        refusal = kTextGoldCapacity;
    else if (next->getResourceType() == kResourceCrystal &&
             store().getCurrentQuartz() < static_cast<unsigned>(totalCost(cost, upgradeCount(wall))))
        refusal = kTextCrystalShort;
    discard(next);
    if (refusal) {
        showTips(refusal);
        return;
    }
    upgradeBuilding(wall, STEP_CHECK_RESOURCE);
}

// --- Convert --------------------------------------------------------------------------------

void ZRHomeScene::convertBuilding(ZRMapBuilding* building, int targetType, int step)
{
    if (!building)
        return;
    switch (step) {
    case STEP_CHECK_RESOURCE: {
        // The tower's own cost, compared with the gold whatever its cost type.
        const int cost = building->getResourceCost();
        // With a cost of 10000 and 7500 gold, the question prices the missing 2500. The target
        // type travels in the record and through each re-entry, as the tower itself does not learn
        // it until the commit.
        const int gold = static_cast<int>(store().getCurrentGold());
        if (gold < cost) {
            auto* param = new DealConfirmParam(DealConfirmParam::KIND_CONVERT, building, STEP_BUY_RESOURCE, targetType);
            askResourcePurchase(param, static_cast<unsigned>(ZRResourcesManager::conversionGoldToDiamond(cost - gold)));
            param->release();
            return;
        }
        [[fallthrough]];
    }
    case STEP_CHECK_WORKER:
        if (askForFreeWorker(DealConfirmParam::KIND_CONVERT, building, targetType))
            return;
        [[fallthrough]];
    case STEP_COMMIT: commitConvertBuilding(building, targetType); return;
    case STEP_BUY_RESOURCE:
        if (buyResource(building))
            convertBuilding(building, targetType, STEP_CHECK_WORKER);
        else
            askToShop();
        return;
    case STEP_RELEASE_WORKER:
        if (releaseWorker())
            convertBuilding(building, targetType, STEP_COMMIT);
        else
            askToShop();
        return;
    default: return;
    }
}

void ZRHomeScene::commitConvertBuilding(ZRMapBuilding* building, int targetType)
{
    // A conversion is paid at the cost of the tower's present level, unlike an upgrade, which
    // reads the entry one level higher.
    const eng::Dictionary* property =
        ZRMapBuildingFactory::getPropertyByTypeAndLevel(building->getTypeCode(), building->getLevel());
    const ZRBuildingChange change{building->getResourceType(), property ? property->intForKey("resource_cost") : 0,
                                  building->getLevel()};
    charge(change.resourceType, change.amount);
    if (controller_) {
        // The target kind is set only now: a flow the player left earlier leaves none behind.
        if (auto* tower = dynamic_cast<ZRMagicTower*>(building)) {
            // The target type must be in place before convert() starts the work.
            tower->setToType(targetType);
            tower->convert();
        }
        controller_->convertBuilding(building, sendFreeWorker(building), targetType, change);
    }
    ZRPopupPanelLayer::getInstance()->closeBuildingPanel();
}

// --- Refused by the server ------------------------------------------------------------------

void ZRHomeScene::withdrawRefusedBuilding(ZRMapBuilding* building)
{
    // The answer may arrive after the building has left this map; then there is nothing here to
    // take back.
    if (!building || building->getScene() != this)
        return;
    const eng::RetainPtr<ZRMapBuilding> keep(building);
    backHutOf(building);
    hideMenuOf(building);
    removeMapObject(building);
}

void ZRHomeScene::restoreRefusedBuilding(ZRMapBuilding* building, int levelBefore)
{
    if (!building || building->getScene() != this)
        return;
    const eng::RetainPtr<ZRMapBuilding> keep(building);
    // Example: a wall raised from level 5 to 6 has already reached 6 when the refusal arrives, so
    // it is set up again at 5. A building whose work is still running keeps its level and merely
    // stops. The reload follows so that the view shows the restored state.
    stopWorkAt(building, levelBefore);
    building->reload(getSceneState());
    hideMenuOf(building);
}

void ZRHomeScene::standAsRecorded(ZRMapBuilding* building, const json_t& record)
{
    if (!building)
        return;
    const eng::RetainPtr<ZRMapBuilding> keep(building);
    // A cancelled construction or a finished removal has left the map already.
    const bool offMap = building->getScene() != this;
    // Starts at 0, which stopWorkAt takes as no change of level.
    int level = 0;
    jsonReadInt(&record, "level", level);
    // The old work is stopped first, while the building still holds the id of its former builder;
    // initData then replaces level, state and hut with what the record says.
    stopWorkAt(building, level);
    // Read before the building joins the map, so it stands on the record's tile.
    building->initData(record);
    if (offMap)
        addMapObject(building);
    building->reload(getSceneState());
    ZRMapObjectManager* manager = getObjectManager();
    auto* hut = manager ? dynamic_cast<ZRBuilderHut*>(manager->getBuildingById(ZR_BUILDING_BUILDER_HUT, building->getBuilderHutId()))
                        : nullptr;
    // Both the hut id and the state now come from the record, so the builder goes out again only
    // when the server still counts the work as running.
    if (hut && building->getBuildingState() != ZR_MAP_BUILDING_STATE_IDLE)
        hut->work(building, false);
    hideMenuOf(building);
}

void ZRHomeScene::stopWorkAt(ZRMapBuilding* building, int level)
{
    // Has to be tested before the state is set to idle below, since afterwards the building would
    // no longer look busy and its builder would stay out.
    if (building->getScene() == this && building->getBuildingState() != ZR_MAP_BUILDING_STATE_IDLE)
        backHutOf(building);
    building->setBuildingState(ZR_MAP_BUILDING_STATE_IDLE);
    building->cancel();
    // The work may have ended on the map meanwhile: a wall rises at once.
    if (level <= 0 || level == building->getLevel() || !building->getPropertyOfLevel(level))
        return;
    // The entry outlives init even though init replaces what the building holds.
    const eng::RetainPtr<eng::Dictionary> entry(building->getEntry());
    // Technology is refreshed after init because the level it depends on may just have changed.
    building->init(entry.get(), level);
    building->updateTechnology();
    if (auto* wall = dynamic_cast<ZRWall*>(building))
        wall->updateWallDirection(false);
}

// --- Remove and sell ------------------------------------------------------------------------

void ZRHomeScene::removeBuilding(ZRMapBuilding* building, int step)
{
    if (!building)
        return;
    switch (step) {
    case STEP_CHECK_RESOURCE: {
        const unsigned cost = static_cast<unsigned>(std::max(0, building->getResourceCost()));
        // Capacity comes first: a purchase raises elixir to the full cost, so with too little
        // storage the question about gems would lead nowhere.
        if (store().getMaxEnergyStorage() < cost) {
            showTips(kTextElixirCapacityForRemoval);
            return;
        }
        // Being below the cost also keeps the unsigned difference in the price from wrapping. A
        // cost of 500 with 320 elixir converts 180.
        if (store().getCurrentEnergy() < cost) {
            auto* param = new DealConfirmParam(DealConfirmParam::KIND_REMOVE, building, STEP_BUY_RESOURCE);
            askResourcePurchase(param, static_cast<unsigned>(ZRResourcesManager::conversionEnergyToDiamond(
                                           static_cast<int>(cost - store().getCurrentEnergy()))));
            param->release();
            return;
        }
        [[fallthrough]];
    }
    case STEP_CHECK_WORKER:
        if (askForFreeWorker(DealConfirmParam::KIND_REMOVE, building, 0))
            return;
        [[fallthrough]];
    case STEP_COMMIT: commitRemoveBuilding(building); return;
    case STEP_BUY_RESOURCE:
        if (buyResource(building))
            removeBuilding(building, STEP_CHECK_WORKER);
        else
            askToShop();
        return;
    case STEP_RELEASE_WORKER:
        if (releaseWorker())
            removeBuilding(building, STEP_COMMIT);
        else
            askToShop();
        return;
    default: return;
    }
}

void ZRHomeScene::commitRemoveBuilding(ZRMapBuilding* building)
{
    // Filled in before remove() touches the building, so the change still shows the price and
    // level it had while standing.
    const ZRBuildingChange change{building->getResourceType(), building->getResourceCost(), building->getLevel()};
    charge(change.resourceType, change.amount);
    if (controller_) {
        building->remove();
        controller_->removeObstocal(building, sendFreeWorker(building), change);
    }
}

void ZRHomeScene::sellBuilding(ZRMapBuilding* building)
{
    if (!building)
        return;
    // Held because removeMapObject may drop the last reference. The id for the request is read
    // before that, while the building is still on the map.
    const eng::RetainPtr<ZRMapBuilding> keep(building);
    const eng::Dictionary* property = building->getProperty();
    const int cost = property ? property->intForKey("resource_cost") : 0;
    const bool decoration = buildingTypeEqualType(building->getTypeCode(), ZR_BUILDING_GROUP_DECORATION);
    // A sale pays back in gold, whatever the building cost.
    store().updateCurrentGold(decoration ? cost / 10 : cost / 2);
    auto* request = new ZRRequest("building.buildHandler.sell");
    request->putInt("bid", building->getId());
    ZRNetworkService::getInstance()->send(request);
    removeMapObject(building);
}
