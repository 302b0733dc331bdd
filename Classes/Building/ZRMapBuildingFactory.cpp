/*
 * Turns a type code and level, or a server's JSON record, into a configured building object. The
 * type code is mapped to a configuration key, the key picks an entry from one lazily loaded
 * dictionary, and only then is an object of the matching class made and initialised from that
 * entry. The record path translates and checks kind and level first, goes through the same
 * creation, and checks the tiles last, because the area is read from the finished building. The
 * lookups share that one dictionary until purgeConfig drops it, and a failed creation comes back
 * as null.
 */
#include "Building/ZRMapBuildingFactory.h"

#include <climits>
#include <cstring>
#include <string>

#include "Building/ZRAirDefense.h"
#include "Building/ZRArcherTower.h"
#include "Building/ZRArmyCamp.h"
#include "Building/ZRBarrack.h"
#include "Building/ZRBomb.h"
#include "Building/ZRBuilderHut.h"
#include "Building/ZRCannon.h"
#include "Building/ZRDecoration.h"
#include "Building/ZRGoldMine.h"
#include "Building/ZRGoldStorage.h"
#include "Building/ZRHall.h"
#include "Building/ZRLaboratory.h"
#include "Building/ZRMagicTower.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMotar.h"
#include "Building/ZRObstacle.h"
#include "Building/ZRSunWell.h"
#include "Building/ZRSuperBomb.h"
#include "Building/ZRTrap.h"
#include "Building/ZRWall.h"
#include "Building/ZRWaterStorage.h"
#include "Data/ZRJson.h"
#include "Data/ZRTypes.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/RetainPtr.h"
#include "engine/data/PropertyList.h"

namespace {

constexpr const char* configFile = "BuildingConfig.plist";

// The holder is a function-local static returned by reference, because shareBuildingConfig fills
// it and purgeConfig empties it.
eng::RetainPtr<eng::Dictionary>& loadedConfig()
{
    static eng::RetainPtr<eng::Dictionary> config;
    return config;
}

// A new object of the kind's class, autoreleased; init gives it its configuration.
ZRMapBuilding* newBuildingOfClass(int typeCode, int32_t level)
{
    // Obstacles and decorations are whole ranges of codes with one class each, so they are tested
    // before the switch. Their create functions are not given the code; createMapBuilding sets it
    // on the new object afterwards.
    if (typeCode >= ZR_BUILDING_OBSTACLE_FIRST && typeCode <= ZR_BUILDING_OBSTACLE_LAST)
        return ZRObstacle::createObstacle();
    if (typeCode >= ZR_BUILDING_DECORATION_FIRST && typeCode <= ZR_BUILDING_DECORATION_LAST)
        return ZRDecoration::createDecoration();
    switch (typeCode) {
    case ZR_BUILDING_HALL:
        return ZRHall::create(level);
    case ZR_BUILDING_BARRACK:
        return ZRBarrack::create(level, ZRMapAreaSize());
    case ZR_BUILDING_ARMY_CAMP:
        return ZRArmyCamp::createArmyCamp();
    case ZR_BUILDING_LABORATORY:
        return ZRLaboratory::createLaboratory();
    case ZR_BUILDING_BUILDER_HUT:
        return ZRBuilderHut::create(level);
    case ZR_BUILDING_WALL:
        return ZRWall::create(level);
    case ZR_BUILDING_GOLD_MINE:
        return ZRGoldMine::createGoldMine();
    case ZR_BUILDING_SUN_WELL:
        return ZRSunWell::createSunWell();
    case ZR_BUILDING_GOLD_STORAGE:
        return ZRGoldStorage::createGoldStorage();
    case ZR_BUILDING_WATER_STORAGE:
        return ZRWaterStorage::createWaterStorage();
    case ZR_BUILDING_CANNON:
        return ZRCannon::createCannon();
    case ZR_BUILDING_MORTAR:
        return ZRMotar::createMotar();
    case ZR_BUILDING_ARCHER_TOWER:
        return ZRArcherTower::createArcherTower();
    case ZR_BUILDING_AIR_DEFENSE:
        return ZRAirDefense::createAirDefense();
    // Three kinds share one class, so the type code has to be passed along to tell them apart.
    case ZR_BUILDING_LIGHTNING_TOWER:
    case ZR_BUILDING_FIRE_TOWER:
    case ZR_BUILDING_BLIZZARD_TOWER:
        return ZRMagicTower::createMagicTower(typeCode);
    case ZR_BUILDING_BOMB:
        return ZRBomb::createBomb();
    case ZR_BUILDING_TRAP:
        return ZRTrap::createTrap();
    case ZR_BUILDING_SUPER_BOMB:
        return ZRSuperBomb::createSuperBomb();
    // A code without a case of its own becomes a plain ZRMapBuilding. Codes without a
    // configuration key do not get this far, since createMapBuilding turns them away first.
    default:
        return ZRMapBuilding::create(typeCode, level, ZRMapAreaSize());
    }
}

// A number of a server building record; absent, or not a number, is logged.
bool readRecordNumber(const json_t& record, const char* key, long long& value)
{
    if (jsonReadNumber(&record, key, value))
        return true;
    eng::logError("ZRMapBuildingFactory: a building record without a number \"%s\"", key);
    return false;
}

// Levels run from 1 to the entry's "max_level"; decorations and obstacles have none, their
// level only has to be an int.
bool levelFitsKind(const char* key, long long level)
{
    const bool levelled = std::strcmp(key, "decoration") != 0 && std::strcmp(key, "obstacle") != 0;
    const eng::Dictionary* entry = ZRMapBuildingFactory::shareBuildingConfig()->dictionaryForKey(key);
    // A kind without an entry gets a top of 0, which makes the range 1 to 0 empty, so every level
    // is refused before anything is built. For decorations and obstacles the bounds are those of
    // an int, so the caller can cast an accepted level without losing digits.
    const long long top = levelled ? (entry ? entry->intForKey("max_level") : 0) : INT_MAX;
    const long long bottom = levelled ? 1 : INT_MIN;
    if (level >= bottom && level <= top)
        return true;
    eng::logError("ZRMapBuildingFactory: a building record of level %lld for \"%s\", whose levels run from %lld to %lld",
                  level, key, bottom, top);
    return false;
}

// The record's first tile on one axis must leave room for the whole side of the building
// on the map, or its tiles would index outside the grid.
bool tileFitsMap(const json_t& record, const char* axis, uint32_t side, const char* key)
{
    long long tile = 0;
    if (!readRecordNumber(record, axis, tile))
        return false;
    // Compared without adding to the tile, which may be as large as the record's integers.
    const long long gridSide = ZRMapScene::kGridSide;
    // The side is compared first, so a building larger than the grid is refused whatever its tile.
    // On a grid of 40 tiles, for example, a side of 3 allows tiles 0 to 37: tile 37 covers 37, 38
    // and 39, while 38 would need a tile 40.
    if (side <= gridSide && tile >= 0 && tile <= gridSide - side)
        return true;
    eng::logError("ZRMapBuildingFactory: a building record with \"%s\" = %lld puts its %u tiles of \"%s\" "
                  "outside the %d tiles of the map",
                  axis, tile, side, key, ZRMapScene::kGridSide);
    return false;
}

} // namespace

eng::Dictionary* ZRMapBuildingFactory::shareBuildingConfig()
{
    eng::RetainPtr<eng::Dictionary>& config = loadedConfig();
    // The empty dictionary that stands in for an unreadable file is held like a good one. The
    // error is therefore logged once, and the file is not tried again until purgeConfig.
    if (!config) {
        eng::Dictionary* read = eng::PropertyList::dictionaryFromFile(configFile);
        if (!read) {
            eng::logError("ZRMapBuildingFactory: %s could not be read; no building can be made", configFile);
            read = eng::Dictionary::create();
        }
        config.reset(read);
    }
    return config.get();
}

const char* ZRMapBuildingFactory::getBuildingKeyTypeByType(int typeCode)
{
    if (typeCode >= ZR_BUILDING_DECORATION_FIRST && typeCode <= ZR_BUILDING_DECORATION_LAST)
        return "decoration";
    if (typeCode >= ZR_BUILDING_OBSTACLE_FIRST && typeCode <= ZR_BUILDING_OBSTACLE_LAST)
        return "obstacle";
    // Null from here is how callers learn that a code names no building, so they must test it
    // before using the key.
    return buildingTypeToBuildingTypeChar(typeCode);
}

eng::Dictionary* ZRMapBuildingFactory::getBuildingConfigByType(int typeCode)
{
    const char* key = getBuildingKeyTypeByType(typeCode);
    return key ? shareBuildingConfig()->dictionaryForKey(key) : nullptr;
}

eng::Dictionary* ZRMapBuildingFactory::getPropertyByTypeAndLevel(int typeCode, int32_t level)
{
    // Each step passes a null on instead of following it. Level 3, for example, is looked up under
    // the text "3", without padding.
    const eng::Dictionary* entry = getBuildingConfigByType(typeCode);
    const eng::Dictionary* properties = entry ? entry->dictionaryForKey("property") : nullptr;
    return properties ? properties->dictionaryForKey(std::to_string(level)) : nullptr;
}

ZRMapBuilding* ZRMapBuildingFactory::createMapBuilding(int typeCode, int32_t level)
{
    const char* key = getBuildingKeyTypeByType(typeCode);
    // This case stays silent; the record overload logs an unknown kind itself before it would call
    // this.
    if (!key)
        return nullptr;
    eng::Dictionary* entry = shareBuildingConfig()->dictionaryForKey(key);
    if (!entry) {
        // Without its entry a building would have no area and no picture on the map.
        eng::logError("ZRMapBuildingFactory: the configuration has no \"%s\" entry", key);
        return nullptr;
    }
    ZRMapBuilding* building = newBuildingOfClass(typeCode, level);
    // The new object is autoreleased, so without this retain it would go away with the pool. The
    // retain is the reference the caller must release.
    building->retain();
    // The code is set before init runs, since most of the create functions above were not told
    // which kind they make.
    building->setTypeCode(typeCode);
    building->init(entry, level);
    return building;
}

ZRMapBuilding* ZRMapBuildingFactory::createMapBuilding(const json_t& record, ZRMapScene* scene)
{
    long long kind = 0;
    long long level = 0;
    if (!readRecordNumber(record, "kind", kind) || !readRecordNumber(record, "level", level))
        return nullptr;
    // Read wide and checked here, so no kind wraps into another on its way to an int.
    const bool kindFitsAnInt = kind >= INT_MIN && kind <= INT_MAX;
    // Records carry server kinds, which are translated to client type codes here. A kind such as
    // 4294967297 would turn into 1 in a plain cast to int; instead it goes on as type code 0.
    const int typeCode = kindFitsAnInt ? serverBuildingTypeToClientBuildingType(static_cast<int>(kind)) : 0;
    const char* key = getBuildingKeyTypeByType(typeCode);
    if (!key) {
        eng::logError("ZRMapBuildingFactory: a building record of kind %lld names no building", kind);
        return nullptr;
    }
    // This must come before the cast to int32_t below, which relies on the level being within the
    // range of an int.
    if (!levelFitsKind(key, level))
        return nullptr;
    ZRMapBuilding* building = createMapBuilding(typeCode, static_cast<int32_t>(level));
    if (!building)
        return nullptr;
    // The area comes from the initialised building, so the tiles can be checked only now. A
    // refused record must therefore release the building, or the reference taken at creation would
    // leak.
    const ZRMapAreaSize area = building->getAreaSize();
    if (!tileFitsMap(record, "x", area.w, key) || !tileFitsMap(record, "y", area.h, key)) {
        building->release();
        return nullptr;
    }
    // The scene is set before the record is read, so initData already finds the building attached
    // to it.
    building->setScene(scene);
    building->initData(record);
    return building;
}

void ZRMapBuildingFactory::purgeConfig()
{
    // This drops the holder's reference. Dictionary pointers obtained earlier must not be used
    // afterwards unless their user retained them.
    loadedConfig().reset();
}
