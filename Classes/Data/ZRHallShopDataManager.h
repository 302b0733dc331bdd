#pragma once

#include <string>

namespace eng {
class Array;
class Dictionary;
}
class ZRMapObjectManager;

// The shop's pages.
enum STORE_TYPE {
    STORE_TYPE_NONE = 0,
    // ShopExchangeItem records of "ResourceExchage.plist".
    STORE_TYPE_EXCHANGE = 1,
    STORE_TYPE_RESOURCE = 2,
    // A copy of the shared "decoration" entry per decoration type.
    STORE_TYPE_DECORATION = 3,
    STORE_TYPE_ARMY = 4,
    STORE_TYPE_DEFENSE = 5,
    // ShieldExchangeItem records of "ShieldExchange.plist".
    STORE_TYPE_SHIELD = 6,
};

// One constant list of building type codes; the lists are program data, never owned.
struct BUILDINGARRAY {
    const int* types = nullptr;
    int count = 0;
};

// The page of a STORE_TYPE's building types; none for pages 1 and 6 and any other value.
BUILDINGARRAY getBuildingTypeArrayByStoreType(int page);

// The shop's catalogue: which items a page lists and the rules that decide how many of a
// building the player may own, what the next one costs, in which kind, and which town-hall
// level it needs. Nothing is cached: every call reads the configuration and the running map
// again. A building item is the shared configuration entry itself carrying
// "zr_map_subtype_building" (an Integer), which stays written for the process.
//
// Cost kinds: 0 gold, 1 water, any other value gems (100 for a magic tower sold for gems).
// Main thread only.
class ZRHallShopDataManager {
public:
    static constexpr const char* kTypeKey = "zr_map_subtype_building";
    static constexpr int kGemCostKind = 100;

    // A new autoreleased array of the page's items, or null for a page without a list.
    static eng::Array* getShopDataArray(int page);

    // The level of the running map's town hall; 1 without one.
    static int getHallCurrentLv();
    static int getHallRequiredLv(const eng::Dictionary* item);
    // Magic towers count all three kinds together; 0 for an item without a type.
    static int getBuildedCnt(const eng::Dictionary* item);
    static int getCanBuildMax(const eng::Dictionary* item);
    static int getBuildTime(const eng::Dictionary* item);
    static int getBuildCost(const eng::Dictionary* item);
    static int getBuildCostType(const eng::Dictionary* item);
    static int getBuildCostByLv(const eng::Dictionary* item, const std::string& level);
    static int getDecorationCanBuildMax(const eng::Dictionary* record);
    static int getDecorationCost(const eng::Dictionary* record);
    static int getDecorationCostType(const eng::Dictionary* record);

    // The item's building type; 0 when it has none.
    static int itemType(const eng::Dictionary* item);
    static bool isMagicTower(int type);

private:
    // The gem price of the next magic tower, or 0 when the next one is sold at its
    // configured price and kind.
    static int magicTowerGemPrice(const eng::Dictionary* item);
    static const ZRMapObjectManager* objectManager();
    static int levelOneValue(const eng::Dictionary* item, const char* key);
};

// A record of "ResourceExchage.plist" (all values text): "title", "store_icon", "cost_type"
// ("cash" or "diamond"), "resource_type" ("coins", "water", "diamond", "p300" to "p303"),
// "exchange_num", "exchange_tip", "cost_num", "diamond_cost", "wap_product_id".
using ShopExchangeItem = eng::Dictionary;
// A record of "ShieldExchange.plist": "title", "explain", "store_icon", "diamond_cost",
// "desc", "available_hour".
using ShieldExchangeItem = eng::Dictionary;
