/*
 * Supplies the shop's pages and answers what an item costs, how many stand and how many the hall
 * allows. getShopDataArray builds a page from a type table and the building configuration, tagging
 * each entry with its type under kTypeKey. The counting and pricing methods read that tag back
 * through itemType, so building items have to come from such a page first. Hall level and building
 * counts are read afresh from the current map scene at each call, and fall back to fixed values
 * when there is no scene.
 */
#include "Data/ZRHallShopDataManager.h"

#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapObjectManager.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/data/PropertyList.h"

namespace {

constexpr int kResourcePage[] = {ZR_BUILDING_GOLD_MINE, ZR_BUILDING_SUN_WELL, ZR_BUILDING_GOLD_STORAGE,
                                 ZR_BUILDING_WATER_STORAGE, ZR_BUILDING_BUILDER_HUT};
constexpr int kDecorationPage[] = {0x12001, 0x12002, 0x12003, 0x12004, 0x12005, 0x12006,
                                   0x12007, 0x12008, 0x12009, 0x1200A, 0x1200B};
constexpr int kArmyPage[] = {ZR_BUILDING_BARRACK, ZR_BUILDING_ARMY_CAMP, ZR_BUILDING_LABORATORY};
// 0x10805 belongs to the defence group but has no configuration; the page skips it.
constexpr int kDefensePage[] = {ZR_BUILDING_WALL,         ZR_BUILDING_CANNON,         ZR_BUILDING_MORTAR,
                                ZR_BUILDING_ARCHER_TOWER, ZR_BUILDING_AIR_DEFENSE,    0x10805,
                                ZR_BUILDING_BOMB,         ZR_BUILDING_TRAP,           ZR_BUILDING_SUPER_BOMB,
                                ZR_BUILDING_LIGHTNING_TOWER, ZR_BUILDING_FIRE_TOWER, ZR_BUILDING_BLIZZARD_TOWER};

// N is deduced from the table, so adding a type to a page changes its count without further edits.
template <std::size_t N>
BUILDINGARRAY listOf(const int (&types)[N])
{
    return BUILDINGARRAY{types, static_cast<int>(N)};
}

// Walks item, "property", then the level's key, and gives null as soon as one step is missing, so
// callers test the result alone.
const eng::Dictionary* levelRecord(const eng::Dictionary* item, const std::string& level)
{
    const eng::Dictionary* property = item ? item->dictionaryForKey("property") : nullptr;
    return property ? property->dictionaryForKey(level) : nullptr;
}

// The shared entry of a type, or null when the type has no key or the configuration no entry.
eng::Dictionary* sharedEntryOf(int type)
{
    const char* key = buildingTypeToBuildingTypeChar(type);
    eng::Dictionary* config = ZRMapBuildingFactory::shareBuildingConfig();
    return key && config ? config->dictionaryForKey(key) : nullptr;
}

eng::Array* buildingItems(const BUILDINGARRAY& list)
{
    eng::Array* items = eng::Array::create();
    for (int i = 0; i < list.count; ++i) {
        const int type = list.types[i];
        // These two types are left out before the lookup, so a configuration entry for them would
        // not bring them onto the page.
        if (type == 0x10805 || type == 0x10806)
            continue;
        eng::Dictionary* entry = sharedEntryOf(type);
        if (!entry)
            continue;
        // The tag goes into the shared configuration entry itself and stays there. The page holds
        // these same entries, so a change made to an item reaches every user of the configuration.
        entry->setObject(eng::Integer::create(type), ZRHallShopDataManager::kTypeKey);
        items->addObject(entry);
    }
    return items;
}

eng::Array* decorationItems(const BUILDINGARRAY& list)
{
    eng::Array* items = eng::Array::create();
    for (int i = 0; i < list.count; ++i) {
        const eng::Dictionary* entry = sharedEntryOf(list.types[i]);
        if (!entry)
            continue;
        // Decorations get a private copy instead, so neither the tag nor a later change to the
        // item touches the shared entry.
        eng::Dictionary* copy = entry->deepCopy();
        copy->setObject(eng::Integer::create(list.types[i]), ZRHallShopDataManager::kTypeKey);
        items->addObject(copy);
    }
    return items;
}

}  // namespace

BUILDINGARRAY getBuildingTypeArrayByStoreType(int page)
{
    switch (page) {
    case STORE_TYPE_RESOURCE: return listOf(kResourcePage);
    case STORE_TYPE_DECORATION: return listOf(kDecorationPage);
    case STORE_TYPE_ARMY: return listOf(kArmyPage);
    case STORE_TYPE_DEFENSE: return listOf(kDefensePage);
    default: return BUILDINGARRAY();
    }
}

// Exchange and shield pages come straight from property lists and carry no type tag from here. The
// other pages are built from the type tables; a page without a table gives null, whereas a table
// whose types all lack entries gives an empty array.
eng::Array* ZRHallShopDataManager::getShopDataArray(int page)
{
    switch (page) {
    case STORE_TYPE_EXCHANGE: return eng::PropertyList::arrayFromFile("ResourceExchage.plist");
    case STORE_TYPE_SHIELD: return eng::PropertyList::arrayFromFile("ShieldExchange.plist");
    case STORE_TYPE_DECORATION: return decorationItems(getBuildingTypeArrayByStoreType(page));
    default: break;
    }
    eng::logDebug("default");
    const BUILDINGARRAY list = getBuildingTypeArrayByStoreType(page);
    if (list.count < 1)
        return nullptr;
    return buildingItems(list);
}

const ZRMapObjectManager* ZRHallShopDataManager::objectManager()
{
    const ZRMapScene* scene = ZRResourcesManager::getInstance()->getMapScene();
    return scene ? scene->getObjectManager() : nullptr;
}

// 0 stands for an item without a tag; getBuildedCnt and getCanBuildMax then answer 0 as well.
int ZRHallShopDataManager::itemType(const eng::Dictionary* item)
{
    const auto* type = item ? dynamic_cast<const eng::Integer*>(item->objectForKey(kTypeKey)) : nullptr;
    return type ? type->value() : 0;
}

bool ZRHallShopDataManager::isMagicTower(int type)
{
    return type == ZR_BUILDING_LIGHTNING_TOWER || type == ZR_BUILDING_FIRE_TOWER || type == ZR_BUILDING_BLIZZARD_TOWER;
}

// Without a scene, manager or hall the level counts as 1, which keeps magic towers unavailable and
// selects the level 1 caps for other buildings.
int ZRHallShopDataManager::getHallCurrentLv()
{
    const ZRMapObjectManager* manager = objectManager();
    const ZRMapBuilding* hall = manager ? manager->getHall() : nullptr;
    return hall ? hall->getLevel() : 1;
}

int ZRHallShopDataManager::levelOneValue(const eng::Dictionary* item, const char* key)
{
    const eng::Dictionary* record = levelRecord(item, "1");
    return record ? record->intForKey(key) : 0;
}

int ZRHallShopDataManager::getHallRequiredLv(const eng::Dictionary* item)
{
    const eng::Dictionary* record = levelRecord(item, "1");
    // An absent or empty "hall_level" means no special requirement, so it becomes level 1.
    if (!record || record->valueForKey("hall_level").empty())
        return 1;
    return record->intForKey("hall_level");
}

int ZRHallShopDataManager::getBuildedCnt(const eng::Dictionary* item)
{
    const int type = itemType(item);
    const ZRMapObjectManager* manager = objectManager();
    if (type == 0 || !manager)
        return 0;
    // The three magic tower types share one count, matching the shared limit in getCanBuildMax:
    // one lightning and one fire tower make 2 for each of the three items.
    if (isMagicTower(type))
        return static_cast<int>(manager->getMagictowerCount());
    return static_cast<int>(manager->getBuildingCountByType(type));
}

int ZRHallShopDataManager::getCanBuildMax(const eng::Dictionary* item)
{
    const int type = itemType(item);
    if (type == 0)
        return 0;
    const int hall = getHallCurrentLv();
    // Halls up to 4 allow none, 5 and 6 allow 2, 7 and 8 allow 4, and 9 upward 6. These are twice
    // the resource tower numbers in magicTowerGemPrice, so the two ladders must change together.
    if (isMagicTower(type))
        return hall > 8 ? 6 : hall > 6 ? 4 : hall > 4 ? 2 : 0;
    const char* key = buildingTypeToBuildingTypeChar(type);
    // For other types the limit sits in the hall's own record for its current level, under the
    // building's type key.
    const eng::Dictionary* caps = levelRecord(sharedEntryOf(ZR_BUILDING_HALL), std::to_string(hall));
    return key && caps ? caps->intForKey(key) : 0;
}

int ZRHallShopDataManager::getBuildTime(const eng::Dictionary* item)
{
    return levelOneValue(item, "time_cost");
}

// Gives the gem price of the next magic tower, or 0 when gems do not apply. getBuildCost and
// getBuildCostType both decide by this result, so amount and currency agree as long as the map
// does not change between the calls.
int ZRHallShopDataManager::magicTowerGemPrice(const eng::Dictionary* item)
{
    const int hall = getHallCurrentLv();
    const ZRMapObjectManager* manager = objectManager();
    if (!isMagicTower(itemType(item)) || hall < 5 || !manager)
        return 0;
    // Towers the hall lets the player buy with resources; the same number again goes for gems.
    const int resourceTowers = hall >= 9 ? 3 : hall >= 7 ? 2 : 1;
    const int gemTowers = static_cast<int>(manager->getGemMagictowerCount());
    const int boughtWithResources = static_cast<int>(manager->getMagictowerCount()) - gemTowers;
    // Gems come into play once the resource share is used up, and stop when as many gem towers
    // stand. At hall 7 with 2 resource towers, 0 gem towers give 500, 1 gives 1000 and 2 give 0.
    if (boughtWithResources < resourceTowers || gemTowers == resourceTowers)
        return 0;
    if (gemTowers == 1 && resourceTowers >= 2)
        return 1000;
    // Reached at hall 9 or above, for the third and last gem tower.
    if (gemTowers == 2 && resourceTowers == 3)
        return 2000;
    return 500;
}

int ZRHallShopDataManager::getBuildCost(const eng::Dictionary* item)
{
    const int gemPrice = magicTowerGemPrice(item);
    return gemPrice > 0 ? gemPrice : levelOneValue(item, "resource_cost");
}

int ZRHallShopDataManager::getBuildCostType(const eng::Dictionary* item)
{
    return magicTowerGemPrice(item) > 0 ? kGemCostKind : levelOneValue(item, "resource_type");
}

// Takes the level as its text key, such as "3", and reads the configured resource cost alone; gem
// prices play no part.
int ZRHallShopDataManager::getBuildCostByLv(const eng::Dictionary* item, const std::string& level)
{
    const eng::Dictionary* record = levelRecord(item, level);
    return record ? record->intForKey("resource_cost") : 0;
}

// Decoration values lie directly in the record, not under "property" and a level, so these three
// getters skip levelRecord.
int ZRHallShopDataManager::getDecorationCanBuildMax(const eng::Dictionary* record)
{
    return record ? record->intForKey("max") : 0;
}

int ZRHallShopDataManager::getDecorationCost(const eng::Dictionary* record)
{
    return record ? record->intForKey("resource_cost") : 0;
}

int ZRHallShopDataManager::getDecorationCostType(const eng::Dictionary* record)
{
    return record ? record->intForKey("resource_type") : 0;
}
