#include "Scene/ZRHomeScene.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "Activity/ZRHomeTouchDelegate.h"
#include "Building/ZRArmyCamp.h"
#include "Building/ZRBuilderHut.h"
#include "Building/ZRGoldMine.h"
#include "Building/ZRMagicTower.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Building/ZRSunWell.h"
#include "Building/ZRWall.h"
#include "Data/ZRCommon.h"
#include "Data/ZRHallShopDataManager.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRSound.h"
#include "Data/ZRTypes.h"
#include "Map/LineChoiceWall.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapMoveBuildingTouchController.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Scene/DealConfirmParam.h"
#include "Scene/ZRBuildableAreaSearch.h"
#include "UI/DialogParam.h"
#include "UI/ZRBuildingMenu.h"
#include "UI/ZRGuideManager.h"
#include "UI/ZRMediumBasePanel.h"
#include "UI/ZRPanelFactory.h"
#include "UI/ZRPopupPanelLayer.h"
#include "UI/ZRTabBasePanel.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "engine/textures/TextureCache.h"

namespace {

constexpr int kResourceGold = 0;
constexpr int kResourceElixir = 1;
constexpr int kResourceGem = 100;
constexpr int kResourceCrystal = 101;

constexpr int kGuideStepHallUpgrade = 28;
constexpr int kGuideStepAfterHallUpgrade = 29;
// The home music starts once the tutorial is past its opening steps.
constexpr int kGuideStepHomeMusic = 6;
constexpr int kGuideStepLastTutorial = 99;
constexpr const char* kHomeMusic = "music/background-hometown.mp3";
constexpr const char* kShopSelectTag = "NOTIFICATION_TAG_SHOP_SELECT_ITEM";
// Longer than any building's remaining time: the start of the search for the soonest one.
constexpr int kNoRemainingWork = 1073741824;

constexpr const char* kShopTag = "NOTIFICATION_TAG_UI_SHOW_HALL_BUY_LAYER";
constexpr const char* kTextResourcesShort = "所需的资源不够，是否使用%d个宝石兑换";
constexpr const char* kTextNoFreeBuilder = "没有空闲农民，是否使用%d个宝石快速完成其它建筑";
constexpr const char* kTextGemsShort = "宝石不够，到商店去买一些？";
constexpr const char* kTextHallTooLow = "主城等级不够,无法完成升级";
constexpr const char* kTextHallTooLowOneKey = "主城等级不够,升级失败";
constexpr const char* kTextGoldCapacity = "金币容量不够，请升级或建造更多的金库";
constexpr const char* kTextElixirCapacity = "圣水容量不够,请升级或建造更多的蓄水瓶";
constexpr const char* kTextCrystalShort = "水晶不够,您可以通过公会排位赛或者开启宝箱获取更多的水晶";
constexpr const char* kTextElixirCapacityForRemoval = "圣水上限不足";
constexpr const char* kTextQuickFinishGemsShort = "宝石不够，到商店买些";
constexpr const char* kTextCancelQuestion = "取消只退回一半的资源，是否确认取消？";
constexpr const char* kTextQuickFinishQuestion = "是否花%d个宝石快速完成？";
constexpr const char* kTextTooFast = "首领，你动作太快啦！";
constexpr const char* kTextRecovering = "正在恢复";

ZRResourcesManager& store()
{
    return *ZRResourcesManager::getInstance();
}

std::string formatCount(const char* format, int count)
{
    char text[256];
    std::snprintf(text, sizeof text, format, count);
    return text;
}

// How many buildings one upgrade pays for: a wall's one-key count, 1 for anything else.
int upgradeCount(const ZRMapBuilding* building)
{
    const auto* wall = dynamic_cast<const ZRWall*>(building);
    return wall ? std::max(1, wall->getOneKeyUpateCount()) : 1;
}

// The cost of one building times the number paid for, kept within what the store takes.
int totalCost(int cost, int count)
{
    return static_cast<int>(std::clamp(static_cast<long long>(cost) * count, 0LL, static_cast<long long>(INT_MAX)));
}

// The configuration of the level after the building's, as a temporary building of that level
// that carries the wall's line count. The caller releases it after clearUp.
ZRMapBuilding* createNextLevel(const ZRMapBuilding* building)
{
    ZRMapBuilding* next = ZRMapBuildingFactory::createMapBuilding(building->getTypeCode(), building->getLevel() + 1);
    if (!next) {
        eng::logError("ZRHomeScene: no level %d of building type 0x%x", building->getLevel() + 1,
                      building->getTypeCode());
        return nullptr;
    }
    if (auto* wall = dynamic_cast<ZRWall*>(next))
        wall->setOneKeyUpateCount(upgradeCount(building));
    return next;
}

void discard(ZRMapBuilding* temporary)
{
    if (!temporary)
        return;
    temporary->clearUp();
    temporary->release();
}

int hallLevelOf(const ZRMapObjectManager* manager)
{
    const ZRMapBuilding* hall = manager ? manager->getHall() : nullptr;
    return hall ? hall->getLevel() : 0;
}

int hallLevelRequired(const ZRMapBuilding& next)
{
    const eng::Dictionary* property = next.getProperty();
    return property ? property->intForKey("hall_level") : 0;
}

// Gives back gold or elixir; gems and crystal are not refunded.
void refund(int resourceType, int amount)
{
    if (resourceType == kResourceGold)
        store().updateCurrentGold(amount);
    else if (resourceType == kResourceElixir)
        store().updateCurrentEnergy(amount);
}

// A magic tower beyond the ones the town hall lets the player buy with resources is paid as
// the shop's card showed it: in gems, at the shop's price. True when the tower takes that price.
bool takeShopGemPrice(ZRMapBuilding& building)
{
    if (!ZRHallShopDataManager::isMagicTower(building.getTypeCode()))
        return false;
    const char* key = buildingTypeToBuildingTypeChar(building.getTypeCode());
    eng::Dictionary* config = ZRMapBuildingFactory::shareBuildingConfig();
    const eng::Dictionary* entry = key && config ? config->dictionaryForKey(key) : nullptr;
    const eng::Dictionary* property = entry ? entry->dictionaryForKey("property") : nullptr;
    const eng::Dictionary* levelOne = property ? property->dictionaryForKey("1") : nullptr;
    if (!levelOne)
        return false;
    const int kind = ZRHallShopDataManager::getBuildCostType(entry);
    const int price = ZRHallShopDataManager::getBuildCost(entry);
    if (kind == levelOne->intForKey("resource_type") || price == levelOne->intForKey("resource_cost"))
        return false;
    building.setResourceType(kind);
    building.setResourceCost(price);
    return true;
}

void postShop()
{
    eng::NotificationCenter::getInstance().postNotification(kShopTag);
}

// The soldiers of every army entry, in the dictionary's order.
std::vector<eng::Object*> allTroops(const eng::Dictionary& army)
{
    std::vector<eng::Object*> troops;
    for (const eng::Dictionary::Entry& entry : army) {
        const auto* kind = dynamic_cast<const eng::Dictionary*>(entry.object);
        const eng::Array* units = kind ? kind->arrayForKey("troops") : nullptr;
        if (!units)
            continue;
        for (eng::Object* unit : *units)
            troops.push_back(unit);
    }
    return troops;
}

}  // namespace

bool ZRHomeScene::lineMoveBatchDue_ = false;

ZRHomeScene* ZRHomeScene::create()
{
    auto* scene = new ZRHomeScene();
    return eng::autoreleasedOrNull(scene, scene->init());
}

ZRHomeScene::~ZRHomeScene()
{
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    uninstallServices();
}

// --- Entering -------------------------------------------------------------------------------

void ZRHomeScene::onEnter()
{
    eng::TextureCache& textures = eng::TextureCache::getInstance();
    textures.removeAllTextures();
    textures.removeUnusedTextures();
    if (store().getGuideStep() > kGuideStepHomeMusic)
        playBackgroundMusicByPath(kHomeMusic);
    dealArmyToCamps();
    if (ZRMapObjectManager* manager = getObjectManager()) {
        manager->reAssignStorage(ZR_BUILDING_GOLD_STORAGE);
        manager->reAssignStorage(ZR_BUILDING_WATER_STORAGE);
    }
    installServices();
    ZRMapScene::onEnter();

    ZRGuideManager* guide = ZRGuideManager::getInstance();
    guide->removeFromParentAndCleanup(false);
    addChild(guide);
    if (store().getGuideStep() <= kGuideStepLastTutorial)
        guide->checkGuide();
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRHomeScene::receiveShopItemSelect),
                                                       kShopSelectTag);
}

void ZRHomeScene::onExitTransitionDidStart()
{
    stopBackgroundMusic();
    ZRGuideManager* guide = ZRGuideManager::getInstance();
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
    const auto* code = dynamic_cast<const eng::Integer*>(type);
    if (!code) {
        eng::logError("ZRHomeScene: a shop choice without a building type");
        return;
    }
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
    placementOffer_.reset();
    building->setCoordinate(getBuildableArea(building).coordinate);
    makePending(building);
    building->release();
}

ZRMapArea ZRHomeScene::getBuildableArea(ZRMapBuilding* building) const
{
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
    if (!ZRPlacementOffer::offersNext(typeCode) || !getMapLayer() || !getObjectManager())
        return;
    const ZRBuildableAreaSearch search(*getMapLayer(), *getObjectManager());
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
    if (touch->getNewBuilding())
        touch->removeNewBuilding();
    touch->addNewBuilding(building);
    building->blink();
}

void ZRHomeScene::installServices()
{
    if (&ZRBuildingUIServices::current() == this)
        return;
    previousServices_ = &ZRBuildingUIServices::current();
    ZRBuildingUIServices::install(this);
}

void ZRHomeScene::uninstallServices()
{
    if (&ZRBuildingUIServices::current() == this)
        ZRBuildingUIServices::install(previousServices_);
    previousServices_ = nullptr;
}

void ZRHomeScene::dealArmyToCamps()
{
    const ZR_MAP_SCENE_STATE state = getSceneState();
    ZRResourcesManager* owner = nullptr;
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
    const auto share = static_cast<std::size_t>(std::lround(static_cast<double>(total) / campCount));
    std::size_t dealt = 0;
    for (std::size_t index = 0; index < campCount; ++index) {
        auto* camp = dynamic_cast<ZRArmyCamp*>(camps->objectAtIndex(index));
        if (!camp)
            continue;
        const bool last = index + 1 == campCount;
        std::size_t count = last ? total - dealt : std::min(share, static_cast<std::size_t>(std::max(0, camp->getCapacity())));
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
    if (auto* touch = dynamic_cast<ZRMapMoveBuildingTouchController*>(getTouchController()))
        touch->removeNewBuilding();
}

bool ZRHomeScene::shouldSelectTouchBuilding(ZRMapBuilding* building)
{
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
        building->setPosition(layer->areaCenter(ZRMapArea(tile, building->getAreaSize())));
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
        if (wall && wall->getId() == object->getId())
            wall->setCoordinate(tile);
    }
    // The touch controller moves the line wall by wall; the batch goes with the last one.
    if (lineMoveBatchDue_ || count < 2) {
        if (controller_)
            controller_->moveLineWall(walls, true);
        lineMoveBatchDue_ = false;
        return;
    }
    if (controller_)
        controller_->moveLineWall(walls, false);
    if (walls->objectAtIndex(count - 2) == object)
        lineMoveBatchDue_ = true;
}

void ZRHomeScene::moveMapObjectToPosition(ZRMapObject* object, const eng::Point& point)
{
    ZRMapLayer* layer = getMapLayer();
    ZRMapObjectManager* manager = getObjectManager();
    if (!object || !layer || !manager)
        return;
    object->setPosition(point);
    object->updateZOrder();
    manager->moveMapObjectToCoordinate(object, layer->positionToCoordinate(point), false);
}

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
    dialog->setYesData(param);
    ZRPopupPanelLayer::getInstance()->showDialog(dialog);
}

void ZRHomeScene::askResourcePurchase(DealConfirmParam* param, unsigned price)
{
    const std::string text = formatCount(kTextResourcesShort, static_cast<int>(price));
    askQuestion(text.c_str(), param);
}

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
    case DealConfirmParam::KIND_SELL: sellBuilding(building); break;
    case DealConfirmParam::KIND_REMOVE: removeBuilding(building, param->getStep()); break;
    }
}

// --- Checks and purchases -------------------------------------------------------------------

bool ZRHomeScene::checkCommonResource(ZRMapBuilding* building) const
{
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
    const int type = building->getTypeCode();
    return !buildingTypeEqualType(type, ZR_BUILDING_GROUP_TRAP) && !buildingTypeEqualType(type, ZR_BUILDING_GROUP_DECORATION) &&
           type != ZR_BUILDING_BUILDER_HUT;
}

unsigned ZRHomeScene::buyResourceCost(ZRMapBuilding* building) const
{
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
    const unsigned price = buyResourceCost(building);
    if (store().getCurrentDiamond() < price)
        return false;
    auto* request = new ZRRequest("player.playerHandler.reachTo");
    const int type = building->getResourceType();
    if (type == kResourceGold) {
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
    return quickFinish(soonestHut->getSite()) ? soonestHut : nullptr;
}

bool ZRHomeScene::quickFinish(ZRMapBuilding* building)
{
    if (!building)
        return false;
    const int price = ZRResourcesManager::conversionTimeToDiamond(building->getBuildingRemainTime());
    if (store().getCurrentDiamond() < static_cast<unsigned>(price)) {
        showTips(kTextQuickFinishGemsShort);
        postShop();
        return false;
    }
    const eng::RetainPtr<ZRMapBuilding> keep(building);
    building->stopBlink();
    store().updateCurrentDiamond(-price);
    if (controller_)
        controller_->buildingQuickFinish(building);
    switch (building->getBuildingState()) {
    case ZR_MAP_BUILDING_STATE_CONSTRUCTING: building->finishCreation(true); break;
    case ZR_MAP_BUILDING_STATE_UPGRADING:
    case ZR_MAP_BUILDING_STATE_CONVERTING: building->finishUpgrade(true); break;
    case ZR_MAP_BUILDING_STATE_REMOVING: building->finishRemove(true); break;
    default: break;
    }
    return true;
}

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
    const eng::RetainPtr<ZRMapBuilding> keep(pending);
    auto* touch = dynamic_cast<ZRMapMoveBuildingTouchController*>(getTouchController());
    if (touch)
        touch->removeNewBuilding();
    if (controller_) {
        ZRMapBuilding* building = ZRMapBuildingFactory::createMapBuilding(pending->getTypeCode(), 1);
        if (building) {
            building->setCoordinate(pending->getCoordinate());
            addMapObject(building);
            building->release();
            flashBorderLayer(false);
            building->create();
            controller_->createNewBuilding(building, sendFreeWorker(building));
        }
    }
    const int cost = pending->getResourceCost();
    switch (pending->getResourceType()) {
    case kResourceElixir: store().updateCurrentEnergy(-cost); break;
    case kResourceGem: store().updateCurrentDiamond(-cost); break;
    case kResourceGold: store().updateCurrentGold(-cost); break;
    default: break;
    }
    offerNextPlacement(pending->getTypeCode(), pending->getCoordinate());
}

void ZRHomeScene::cancelCreateBuilding(ZRMapBuilding* building)
{
    if (!building)
        return;
    const eng::RetainPtr<ZRMapBuilding> keep(building);
    refund(building->getResourceType(), building->getResourceCost() / 2);
    backHutOf(building);
    if (controller_)
        controller_->cancelCreate(building);
    removeMapObject(building);
    ZRPopupPanelLayer::getInstance()->hideBuildingMenu(buildingMenu_);
    buildingMenu_ = nullptr;
}

// --- Upgrade --------------------------------------------------------------------------------

void ZRHomeScene::upgradeBuilding(ZRMapBuilding* building, int step)
{
    if (!building)
        return;
    ZRMapBuilding* next = createNextLevel(building);
    if (!next)
        return;
    switch (step) {
    case STEP_CHECK_RESOURCE:
        if (!checkCommonResource(next)) {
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
    const eng::Dictionary* nextProperty =
        ZRMapBuildingFactory::getPropertyByTypeAndLevel(building->getTypeCode(), building->getLevel() + 1);
    const int cost = nextProperty ? nextProperty->intForKey("resource_cost") : 0;
    const int total = totalCost(cost, upgradeCount(building));
    // Paid in the next level's resource: walls turn from gold to crystal at a level.
    const int resourceType = nextProperty ? nextProperty->intForKey("resource_type") : building->getResourceType();
    switch (resourceType) {
    case kResourceElixir: store().updateCurrentEnergy(-cost); break;
    case kResourceCrystal: store().updateCurrentQuartz(-total); break;
    case kResourceGold: store().updateCurrentGold(-total); break;
    default: break;
    }
    if (controller_) {
        building->upgrade();
        controller_->upgradeBuilding(building, sendFreeWorker(building));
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
    refund(building->getResourceType(), (nextProperty ? nextProperty->intForKey("resource_cost") : 0) / 2);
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
    const eng::Dictionary* property =
        ZRMapBuildingFactory::getPropertyByTypeAndLevel(building->getTypeCode(), building->getLevel());
    const int cost = property ? property->intForKey("resource_cost") : 0;
    if (building->getResourceType() == kResourceGold)
        store().updateCurrentGold(-cost);
    else if (building->getResourceType() == kResourceElixir)
        store().updateCurrentEnergy(-cost);
    if (controller_) {
        // The target kind is set only now: a flow the player left earlier leaves none behind.
        if (auto* tower = dynamic_cast<ZRMagicTower*>(building)) {
            tower->setToType(targetType);
            tower->convert();
        }
        controller_->convertBuilding(building, sendFreeWorker(building), targetType);
    }
    ZRPopupPanelLayer::getInstance()->closeBuildingPanel();
}

// --- Remove and sell ------------------------------------------------------------------------

void ZRHomeScene::removeBuilding(ZRMapBuilding* building, int step)
{
    if (!building)
        return;
    switch (step) {
    case STEP_CHECK_RESOURCE: {
        const unsigned cost = static_cast<unsigned>(std::max(0, building->getResourceCost()));
        if (store().getMaxEnergyStorage() < cost) {
            showTips(kTextElixirCapacityForRemoval);
            return;
        }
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
    const int cost = building->getResourceCost();
    if (building->getResourceType() == kResourceGold)
        store().updateCurrentGold(-cost);
    else if (building->getResourceType() == kResourceElixir)
        store().updateCurrentEnergy(-cost);
    if (controller_) {
        building->remove();
        controller_->removeObstocal(building, sendFreeWorker(building));
    }
}

void ZRHomeScene::sellBuilding(ZRMapBuilding* building)
{
    if (!building)
        return;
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

// --- Menu -----------------------------------------------------------------------------------

ZRMapBuilding* ZRHomeScene::menuBuilding() const
{
    const ZRBuildingMenu* shown = ZRPopupPanelLayer::getInstance()->getBuildingMenu();
    return shown ? shown->getBuilding() : nullptr;
}

void ZRHomeScene::openBuildingPanel(int mode, ZRMapBuilding* building)
{
    eng::Layer* panel = ZRPanelFactory::createBuildingPanel(mode, building);
    if (!panel)
        return;
    const eng::ControlSelector close = eng::controlSelector(&ZRPopupPanelLayer::closeBuildingPanel);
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
    const ZRMapBuildingState state = building->getBuildingState();
    if (state == ZR_MAP_BUILDING_STATE_CONSTRUCTING)
        dialog->yesCallback = dialogCallback(&ZRHomeScene::onConfirmCancelCreateBuilding);
    else if (state == ZR_MAP_BUILDING_STATE_UPGRADING || state == ZR_MAP_BUILDING_STATE_CONVERTING)
        dialog->yesCallback = dialogCallback(&ZRHomeScene::onConfirmCancelUpgradeBuilding);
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
    const std::string text =
        formatCount(kTextQuickFinishQuestion, ZRResourcesManager::conversionTimeToDiamond(building->getBuildingRemainTime()));
    auto* dialog = new DialogParam();
    dialog->type = 1;
    dialog->text = text.c_str();
    dialog->yesLabel = "是";
    dialog->noLabel = "否";
    dialog->target = this;
    dialog->yesCallback = dialogCallback(&ZRHomeScene::onConfirmCancelQuicklyUpgradeBuilding);
    ZRPopupPanelLayer::getInstance()->showDialog(dialog);
}

void ZRHomeScene::chooseWallLine(ZRMapBuilding* building)
{
    auto* wall = dynamic_cast<ZRWall*>(building);
    ZRMapTouchController* touch = getTouchController();
    if (!wall || !touch || !getObjectManager())
        return;
    touch->onLineChoiceWall(LineChoiceWall(*getObjectManager(), wall));
    wall->setLineMenuFlag(true);
    ZRPopupPanelLayer::getInstance()->resumeBuildingMenu();
}

void ZRHomeScene::onConfirmCancelCreateBuilding(eng::Object*, void* building)
{
    cancelCreateBuilding(dynamic_cast<ZRMapBuilding*>(static_cast<eng::Object*>(building)));
}

void ZRHomeScene::onConfirmCancelUpgradeBuilding(eng::Object*, void* building)
{
    cancelUpgradeBuilding(dynamic_cast<ZRMapBuilding*>(static_cast<eng::Object*>(building)));
}

void ZRHomeScene::onConfirmCancelQuicklyUpgradeBuilding(eng::Object*, void*)
{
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
