#include "Scene/ZRHomeSceneSupport.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Building/ZRWall.h"
#include "Data/ZRHallShopDataManager.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapObjectManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"

namespace home_scene {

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

void refund(int resourceType, int amount)
{
    if (resourceType != kResourceGem)
        charge(resourceType, -amount);
}

void charge(int resourceType, int amount)
{
    switch (resourceType) {
    case kResourceGold: store().updateCurrentGold(-amount); break;
    case kResourceElixir: store().updateCurrentEnergy(-amount); break;
    case kResourceGem: store().updateCurrentDiamond(-amount); break;
    case kResourceCrystal: store().updateCurrentQuartz(-amount); break;
    default: break;
    }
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

}  // namespace home_scene
