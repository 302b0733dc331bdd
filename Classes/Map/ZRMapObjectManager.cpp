/*
 * Indexes what stands on a base map and answers placement and search questions from that index.
 * Buildings are kept twice, in arrays by type code and in an occupancy grid that points from each
 * covered tile to its building; units and bullets are kept in lists by tile. Adding, moving and
 * removing look objects up by their stored coordinate, so a filed object should change tile
 * through moveMapObjectToCoordinate, not by setCoordinate alone. Walls moved as a line may block
 * one another and then wait in pending slots. The border grid is separate and changes only in
 * updateBorderTiles.
 */
#include "Map/ZRMapObjectManager.h"

#include <cstdint>
#include <string>

#include "Building/ZRMapBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapHelpers.h"
#include "Map/ZRMapObject.h"
#include "Map/ZRTileArray.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kBuildingIndex = 0;
// The bits above the low 16 of a type code name the object's class, the low 16 tell types within
// it apart: 0x00120034 masks to 0x00120000.
constexpr int kClassMask = ~0xFFFF;
constexpr unsigned kHallShownMax = 1000;

std::string typeKey(int typeCode)
{
    return std::to_string(typeCode);
}

bool isBuilding(const ZRMapObject* object)
{
    return (object->getTypeCode() & kClassMask) == ZR_MAP_OBJECT_BUILDING;
}

ZRMapArea areaOf(const ZRMapBuilding* building)
{
    return ZRMapArea(building->getCoordinate(), building->getAreaSize());
}

bool isMagicTower(int typeCode)
{
    return typeCode == ZR_BUILDING_LIGHTNING_TOWER || typeCode == ZR_BUILDING_FIRE_TOWER ||
           typeCode == ZR_BUILDING_BLIZZARD_TOWER;
}

}  // namespace

ZRMapObjectManager::ZRMapObjectManager(const ZRMapAreaSize& gridSize, int32_t margin)
    : margin_(margin), gridSize_(gridSize), tileLists_{{ZRTileObjectLists(gridSize), ZRTileObjectLists(gridSize)}}
{
    buildings_.reset(eng::Dictionary::create());
    occupancy_ = new2DArray(gridSize_.w, gridSize_.h, sizeof(void*));
    border_ = new2DArray(gridSize_.w, gridSize_.h, 1);
    // Without both grids the manager keeps neither. The arrays are released while gridSize_ still
    // has the width they were made with; then the null pointers and the zero size make later
    // placement tests refuse and area searches come back empty.
    if (!occupancy_ || !border_) {
        eng::logError("ZRMapObjectManager: cannot allocate a %ux%u grid", gridSize_.w, gridSize_.h);
        delete2DArray(gridSize_.w, occupancy_);
        delete2DArray(gridSize_.w, border_);
        occupancy_ = nullptr;
        border_ = nullptr;
        gridSize_ = ZRMapAreaSize();
    }
}

ZRMapObjectManager::~ZRMapObjectManager()
{
    // Objects get their clearUp before the grids are freed.
    clearUp();
    delete2DArray(gridSize_.w, occupancy_);
    delete2DArray(gridSize_.w, border_);
}

void ZRMapObjectManager::clearUp()
{
    doWorkForMapObject();
}

// Tells the filed objects to clear up but leaves them filed. The loops walk the live lists, so an
// object's clearUp must not add or remove map objects.
void ZRMapObjectManager::doWorkForMapObject()
{
    for (const auto& entry : *buildings_) {
        for (eng::Object* object : *static_cast<eng::Array*>(entry.object))
            static_cast<ZRMapObject*>(object)->clearUp();
    }
    for (const ZRTileObjectLists& lists : tileLists_)
        lists.forEachObject([](ZRMapObject* object) { object->clearUp(); });
}

// Sorts a type code into its store: 1 for units, 2 for bullets, and the building store for
// whatever is left.
int ZRMapObjectManager::objectTypeToObjectTypeIndex(int typeCode)
{
    switch (typeCode & kClassMask) {
    case ZR_MAP_OBJECT_NPC:
        return 1;
    case ZR_MAP_OBJECT_BULLET:
        return 2;
    default:
        return kBuildingIndex;
    }
}

// Writes one tile, x choosing the column and y the cell. There is no range check, so callers test
// the area or tile first. The grid holds plain pointers and keeps no building alive, which is why
// a building's tiles must be released when it is removed.
void ZRMapObjectManager::setOccupant(int32_t x, int32_t y, ZRMapBuilding* building)
{
    static_cast<void**>(occupancy_[x])[y] = building;
}

void ZRMapObjectManager::addMapObject(ZRMapObject* object)
{
    if (!object)
        return;
    const int index = objectTypeToObjectTypeIndex(object->getTypeCode());
    if (index != kBuildingIndex) {
        tileLists(index).findOrAdd(object->getCoordinate())->addObject(object);
        return;
    }
    auto* building = static_cast<ZRMapBuilding*>(object);
    const ZRMapArea area = areaOf(building);
    // A building whose area is taken or out of bounds claims no tiles, yet is still filed by type
    // below, so searches by type find it while searches by area do not.
    if (canPlaceBuildingInArea(building, area))
        setBuildingIntoArea(building, area);
    const std::string key = typeKey(object->getTypeCode());
    auto* array = static_cast<eng::Array*>(buildings_->objectForKey(key));
    if (!array) {
        array = eng::Array::create();
        buildings_->setObject(array, key);
    }
    array->addObject(object);
}

void ZRMapObjectManager::removeMapObject(ZRMapObject* object)
{
    if (!object)
        return;
    const int index = objectTypeToObjectTypeIndex(object->getTypeCode());
    // Buildings are filed by type, units and bullets by tile.
    const bool byType = index == kBuildingIndex;
    if (byType) {
        auto* building = static_cast<ZRMapBuilding*>(object);
        // Both steps come before the building leaves its array: a tile or pending slot that still
        // pointed to it could outlive it, and a later line move would put it back on the grid.
        releaseTilesOf(building, areaOf(building));
        dropPendingOf(building);
    }
    const std::string key = byType ? typeKey(object->getTypeCode()) : std::string();
    auto* array = byType ? static_cast<eng::Array*>(buildings_->objectForKey(key))
                         : tileLists(index).find(object->getCoordinate());
    if (!array)
        return;
    // The array may hold the last reference; keep the object alive until we are done.
    eng::RetainPtr<ZRMapObject> keep(object);
    array->removeObject(object);
    if (array->count() != 0)
        return;
    // Emptied arrays are removed with their key, so a type array that exists has at least one
    // building. getHall relies on this when it takes the first element.
    if (byType)
        buildings_->removeObjectForKey(key);
    else
        tileLists(index).remove(object->getCoordinate());
}

// Writes the building over the area without looking at who holds it, so callers ask
// canPlaceBuildingInArea first. Old tiles are not released here. A null building empties the area,
// and an area out of bounds changes nothing.
void ZRMapObjectManager::setBuildingIntoArea(ZRMapBuilding* building, const ZRMapArea& area)
{
    if (!occupancy_ || !areaInside(area))
        return;
    for (uint32_t i = 0; i < area.size.w; ++i) {
        for (uint32_t j = 0; j < area.size.h; ++j)
            setOccupant(area.coordinate.x + static_cast<int32_t>(i), area.coordinate.y + static_cast<int32_t>(j), building);
    }
    if (building)
        building->setCoordinate(area.coordinate);
}

void ZRMapObjectManager::releaseTilesOf(const ZRMapBuilding* building, const ZRMapArea& area)
{
    if (!occupancy_)
        return;
    for (uint32_t i = 0; i < area.size.w; ++i) {
        for (uint32_t j = 0; j < area.size.h; ++j) {
            const int32_t x = area.coordinate.x + static_cast<int32_t>(i);
            const int32_t y = area.coordinate.y + static_cast<int32_t>(j);
            // Only tiles still held by this building are emptied. During a line move its old tile
            // may already belong to the next wall, which must keep it.
            if (isOnGrid(x, y) && occupant(x, y) == building)
                setOccupant(x, y, nullptr);
        }
    }
}

void ZRMapObjectManager::dropPendingOf(const ZRMapBuilding* building)
{
    for (PendingPlacement& entry : pending_) {
        if (entry.building == building)
            entry = PendingPlacement();
    }
}

// Gives waiting buildings their target as soon as it is free. They let go of their old tiles
// before they were queued, so nothing is released here; those still blocked stay in their slot for
// the next line move.
void ZRMapObjectManager::placePendingBuildings()
{
    for (PendingPlacement& entry : pending_) {
        if (entry.building && canPlaceBuildingInArea(entry.building, entry.area)) {
            setBuildingIntoArea(entry.building, entry.area);
            entry = PendingPlacement();
        }
    }
}

void ZRMapObjectManager::moveMapObjectToCoordinate(ZRMapObject* object, const ZRMapCoordinate& tile, bool lineMove)
{
    if (!object)
        return;
    if (isBuilding(object))
        moveBuilding(static_cast<ZRMapBuilding*>(object), tile, lineMove);
    else
        moveUnit(object, tile);
}

void ZRMapObjectManager::moveUnit(ZRMapObject* object, const ZRMapCoordinate& tile)
{
    // Leaving the old list could drop the last reference, so the object is held until it is in the
    // new one.
    eng::RetainPtr<ZRMapObject> keep(object);
    ZRTileObjectLists& lists = tileLists(objectTypeToObjectTypeIndex(object->getTypeCode()));
    if (eng::Array* from = lists.find(object->getCoordinate()))
        from->removeObject(object);
    lists.findOrAdd(tile)->addObject(object);
    // The coordinate changes last, because the lookup of the old list above needs the old value.
    object->setCoordinate(tile);
}

// A single move is all or nothing: if the target is refused, tiles and coordinate stay as they
// were. A line move gives up the old tiles at once and may wait for the target. Take two one-tile
// walls at x 5 and 6 moving one step right: the first finds 6 taken and waits, the second goes to
// 7 and frees 6, and the pass at the end puts the first there.
void ZRMapObjectManager::moveBuilding(ZRMapBuilding* building, const ZRMapCoordinate& tile, bool lineMove)
{
    const ZRMapArea newArea(tile, building->getAreaSize());
    if (!lineMove) {
        if (canPlaceBuildingInArea(building, newArea)) {
            // Release comes before placing. The old area is worked out from the stored coordinate,
            // which placing overwrites, and old and new areas may overlap.
            releaseTilesOf(building, areaOf(building));
            setBuildingIntoArea(building, newArea);
        }
        return;
    }
    releaseTilesOf(building, areaOf(building));
    // A newer target replaces any older one, so a building never ends up in two places.
    dropPendingOf(building);
    if (canPlaceBuildingInArea(building, newArea)) {
        setBuildingIntoArea(building, newArea);
    } else {
        // The building keeps its old coordinate while it waits. Slots are used in turn and the
        // index wraps round, so no more than kPendingCapacity buildings can wait at once.
        pending_[pendingWriteIndex_] = PendingPlacement{building, newArea};
        pendingWriteIndex_ = (pendingWriteIndex_ + 1) % kPendingCapacity;
    }
    placePendingBuildings();
}

// Keeps the whole area at least margin_ tiles from each edge. On a grid 44 wide with margin 2, an
// area 3 wide fits at x 39, covering 39 to 41, but not at 40. The sums are in 64 bits so that a
// large coordinate plus a size cannot wrap. An empty area can pass, so the placement tests check
// the size themselves.
bool ZRMapObjectManager::areaInside(const ZRMapArea& area) const
{
    const int64_t x = area.coordinate.x;
    const int64_t y = area.coordinate.y;
    return x >= margin_ && y >= margin_ &&
           x + static_cast<int64_t>(area.size.w) - 1 < static_cast<int64_t>(gridSize_.w) - margin_ &&
           y + static_cast<int64_t>(area.size.h) - 1 < static_cast<int64_t>(gridSize_.h) - margin_;
}

// The building's own tiles count as free, so it may shift by less than its own size. An empty area
// is refused, since the loop would find nothing in the way.
bool ZRMapObjectManager::canPlaceBuildingInArea(const ZRMapBuilding* building, const ZRMapArea& area) const
{
    if (!occupancy_ || !areaInside(area) || area.size.w == 0 || area.size.h == 0)
        return false;
    for (uint32_t i = 0; i < area.size.w; ++i) {
        for (uint32_t j = 0; j < area.size.h; ++j) {
            const ZRMapBuilding* holder = occupant(area.coordinate.x + static_cast<int32_t>(i),
                                                   area.coordinate.y + static_cast<int32_t>(j));
            if (holder && holder != building)
                return false;
        }
    }
    return true;
}

// Tiles held by any wall of the given line count as free, because those walls move along with it.
bool ZRMapObjectManager::canPlaceLineWallInArea(const eng::Array* lineWalls, const ZRMapArea& area) const
{
    if (!occupancy_ || !areaInside(area) || area.size.w == 0 || area.size.h == 0)
        return false;
    for (uint32_t i = 0; i < area.size.w; ++i) {
        for (uint32_t j = 0; j < area.size.h; ++j) {
            const ZRMapBuilding* holder = occupant(area.coordinate.x + static_cast<int32_t>(i),
                                                   area.coordinate.y + static_cast<int32_t>(j));
            if (holder && !isObjectInArray(lineWalls, holder))
                return false;
        }
    }
    return true;
}

bool ZRMapObjectManager::hasBuildingAroundCoordinate(const ZRMapCoordinate& tile) const
{
    if (!occupancy_)
        return false;
    // Looks at the 3 by 3 block around the tile, cut off at the grid's edges: x 10 scans 9 to 11,
    // x 0 scans 0 and 1. The ends are exclusive, and the extra tests against w and h cover a grid
    // narrower than the clamp's lower bound of 2.
    const int w = static_cast<int>(gridSize_.w);
    const int h = static_cast<int>(gridSize_.h);
    const int startX = min(max(tile.x - 1, 0), w - 1);
    const int startY = min(max(tile.y - 1, 0), h - 1);
    const int endX = CLAMP_A_BETWEEN_B_AND_C(tile.x + 2, 2, w);
    const int endY = CLAMP_A_BETWEEN_B_AND_C(tile.y + 2, 2, h);
    for (int x = startX; x < endX && x < w; ++x) {
        for (int y = startY; y < endY && y < h; ++y) {
            const ZRMapBuilding* building = occupant(x, y);
            if (!building)
                continue;
            const int type = building->getTypeCode();
            return !buildingTypeEqualType(type, ZR_BUILDING_GROUP_OBSTACLE) &&
                   !buildingTypeEqualType(type, ZR_BUILDING_GROUP_DECORATION);
        }
    }
    return false;
}

// Decides which buildings updateBorderTiles marks: obstacles, traps and decorations leave no
// border.
bool ZRMapObjectManager::buildingTypeCanPlaceSoldier(int typeCode)
{
    return !buildingTypeEqualType(typeCode, ZR_BUILDING_GROUP_OBSTACLE) &&
           !buildingTypeEqualType(typeCode, ZR_BUILDING_GROUP_TRAP) &&
           !buildingTypeEqualType(typeCode, ZR_BUILDING_GROUP_DECORATION);
}

// Only the class part of the code matters: a building class gives the buildings of all types. The
// result is a new array, so a caller may add or remove map objects while walking it.
eng::Array* ZRMapObjectManager::allMapObjectByType(int objectClass) const
{
    eng::Array* result = eng::Array::create();
    const int index = objectTypeToObjectTypeIndex(objectClass);
    if (index != kBuildingIndex) {
        tileLists(index).forEachObject([result](ZRMapObject* object) { result->addObject(object); });
        return result;
    }
    for (const auto& entry : *buildings_) {
        for (eng::Object* object : *static_cast<eng::Array*>(entry.object))
            result->addObject(object);
    }
    return result;
}

eng::Array* ZRMapObjectManager::mapObjectByTypeInMapArea(int objectClass, const ZRMapArea& area) const
{
    eng::Array* result = eng::Array::create();
    if (gridSize_.w == 0 || gridSize_.h == 0)
        return result;
    const int lastX = static_cast<int>(gridSize_.w) - 1;
    const int lastY = static_cast<int>(gridSize_.h) - 1;
    // Each end is clamped on its own, so an area hanging over the grid's edge keeps its far
    // edge where it was asked for instead of sliding outward with the clamped start.
    const int64_t farX = static_cast<int64_t>(area.coordinate.x) + area.size.w;
    const int64_t farY = static_cast<int64_t>(area.coordinate.y) + area.size.h;
    const int startX = CLAMP_A_BETWEEN_B_AND_C(area.coordinate.x, 0, lastX);
    const int startY = CLAMP_A_BETWEEN_B_AND_C(area.coordinate.y, 0, lastY);
    // The end is inclusive in the loops below, so x 5 with width 3 scans columns 5 to 8. An area
    // wholly before the grid gets -1, which is less than the start, and scans nothing.
    const int endX = static_cast<int>(farX < 0 ? -1 : (farX > lastX ? lastX : farX));
    const int endY = static_cast<int>(farY < 0 ? -1 : (farY > lastY ? lastY : farY));

    const int index = objectTypeToObjectTypeIndex(objectClass);
    for (int x = startX; x <= endX; ++x) {
        for (int y = startY; y <= endY; ++y) {
            if (index == kBuildingIndex) {
                ZRMapBuilding* building = occupancy_ ? occupant(x, y) : nullptr;
                // A building covers several tiles and would otherwise be added once for each;
                // units and bullets are filed under a single tile and need no such test.
                if (building && !result->containsObject(building))
                    result->addObject(building);
                continue;
            }
            if (const eng::Array* objects = tileLists(index).find(ZRMapCoordinate(x, y))) {
                for (eng::Object* object : *objects)
                    result->addObject(object);
            }
        }
    }
    return result;
}

// Returns the live array of the index, or null if no building of the type is filed. Callers that
// add or remove buildings while looping need the copy from getBuildingByType.
eng::Array* ZRMapObjectManager::buildingsOfType(int typeCode) const
{
    return static_cast<eng::Array*>(buildings_->objectForKey(typeKey(typeCode)));
}

eng::Array* ZRMapObjectManager::getBuildingByType(int typeCode) const
{
    eng::Array* buildings = buildingsOfType(typeCode);
    if (!buildings || buildings->count() == 0)
        return nullptr;
    eng::Array* result = eng::Array::createWithCapacity(buildings->count());
    for (eng::Object* building : *buildings)
        result->addObject(building);
    return result;
}

unsigned ZRMapObjectManager::getBuildingCountByType(int typeCode) const
{
    eng::Array* buildings = buildingsOfType(typeCode);
    return buildings ? static_cast<unsigned>(buildings->count()) : 0;
}

// An id of 0 finds nothing. The loop runs to the end, so if two buildings share an id the one
// filed later is returned.
ZRMapBuilding* ZRMapObjectManager::getBuildingById(int typeCode, int32_t id) const
{
    eng::Array* buildings = buildingsOfType(typeCode);
    if (!buildings || id == 0)
        return nullptr;
    ZRMapBuilding* found = nullptr;
    for (eng::Object* object : *buildings) {
        auto* building = static_cast<ZRMapBuilding*>(object);
        if (building->getId() == id)
            found = building;
    }
    return found;
}

ZRMapBuilding* ZRMapObjectManager::getHall() const
{
    eng::Array* halls = buildingsOfType(ZR_BUILDING_HALL);
    return halls ? static_cast<ZRMapBuilding*>(halls->objectAtIndex(0)) : nullptr;
}

ZRMapBuilding* ZRMapObjectManager::getFreeBuilderHut() const
{
    eng::Array* huts = buildingsOfType(ZR_BUILDING_BUILDER_HUT);
    if (!huts)
        return nullptr;
    for (eng::Object* object : *huts) {
        auto* hut = static_cast<ZRMapBuilding*>(object);
        if (hut->getBuildingState() == ZR_MAP_BUILDING_STATE_IDLE)
            return hut;
    }
    return nullptr;
}

// Collects walls in the order of the ids, so an id listed twice gives its wall twice. Zero and
// unknown ids add nothing, entries that are not integers are logged and skipped, and anything but
// an array gives an empty result.
eng::Array* ZRMapObjectManager::getWallsByBIds(const json_t* ids) const
{
    eng::Array* result = eng::Array::create();
    eng::Array* walls = buildingsOfType(ZR_BUILDING_WALL);
    if (!walls || !json_is_array(ids))
        return result;
    for (size_t i = 0; i < json_array_size(ids); ++i) {
        const json_t* item = json_array_get(ids, i);
        if (!json_is_integer(item)) {
            eng::logWarning("ZRMapObjectManager: wall id %zu is not an integer", i);
            continue;
        }
        // Kept in the JSON integer type, so a value too large for a building id is not cut down to
        // one that matches.
        const json_int_t id = json_integer_value(item);
        if (id == 0)
            continue;
        for (eng::Object* object : *walls) {
            if (static_cast<ZRMapBuilding*>(object)->getId() == id)
                result->addObject(object);
        }
    }
    return result;
}

unsigned ZRMapObjectManager::getWallsCountByLevel(int32_t level) const
{
    eng::Array* walls = buildingsOfType(ZR_BUILDING_WALL);
    unsigned count = 0;
    if (!walls)
        return count;
    for (eng::Object* object : *walls) {
        if (static_cast<ZRMapBuilding*>(object)->getLevel() == level)
            ++count;
    }
    return count;
}

// Picks the nearest camp that still has room; on equal distance the one filed first wins. A camp
// of capacity 50 with 45 used takes 5 more but not 6. If none has room the first camp is returned,
// so a result does not prove there is space; null means there are no camps.
ZRMapBuilding* ZRMapObjectManager::getAvailableArmyCamp(const eng::Point& point, int housingSpace) const
{
    eng::Array* camps = buildingsOfType(ZR_BUILDING_ARMY_CAMP);
    if (!camps || camps->count() == 0)
        return nullptr;
    ZRMapBuilding* best = nullptr;
    float bestDistance = 100000.0f;
    for (eng::Object* object : *camps) {
        auto* camp = static_cast<ZRMapBuilding*>(object);
        if (camp->getCapacity() < camp->getCurrHousingSpace() + housingSpace)
            continue;
        const float distance = point.distance(camp->getPosition());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = camp;
        }
    }
    return best ? best : static_cast<ZRMapBuilding*>(camps->objectAtIndex(0));
}

unsigned ZRMapObjectManager::getMagictowerCount() const
{
    return getBuildingCountByType(ZR_BUILDING_LIGHTNING_TOWER) + getBuildingCountByType(ZR_BUILDING_FIRE_TOWER) +
           getBuildingCountByType(ZR_BUILDING_BLIZZARD_TOWER);
}

// Counts the towers of the three magic types that have their gem flag set.
unsigned ZRMapObjectManager::getGemMagictowerCount() const
{
    unsigned count = 0;
    for (int type : {ZR_BUILDING_LIGHTNING_TOWER, ZR_BUILDING_FIRE_TOWER, ZR_BUILDING_BLIZZARD_TOWER}) {
        eng::Array* towers = buildingsOfType(type);
        if (!towers)
            continue;
        for (eng::Object* object : *towers) {
            auto* tower = static_cast<ZRMapBuilding*>(object);
            if (isMagicTower(tower->getTypeCode()) && tower->getGemFlag())
                ++count;
        }
    }
    return count;
}

// Spreads the owner's gold or energy over the hall and the storages for display; other types are
// ignored. With a maximum of 5000 and 3000 in stock, the hall shows 1000 and the other 2000 is
// shared out of 4000: a storage of 1000 shows 500 and one of 3000 shows 1500.
void ZRMapObjectManager::reAssignStorage(int storageType)
{
    if (storageType != ZR_BUILDING_GOLD_STORAGE && storageType != ZR_BUILDING_WATER_STORAGE)
        return;
    ZRMapBuilding* hall = getHall();
    eng::Array* storages = buildingsOfType(storageType);
    const eng::Object* firstStorage = storages && storages->count() > 0 ? storages->objectAtIndex(0) : nullptr;
    const ZRMapBuilding* shown = hall ? hall : static_cast<const ZRMapBuilding*>(firstStorage);
    if (!shown)
        return;
    // The figures of the base's owner, as the buildings' own map tells it: while doors change
    // the scene, the running scene is not this map.
    const ZRResourcesManager* store = shown->getOwnerStore();
    const bool gold = storageType == ZR_BUILDING_GOLD_STORAGE;
    const unsigned maximum = gold ? store->getMaxGoldStorage() : store->getMaxEnergyStorage();
    const unsigned current = gold ? store->getCurrentGold() : store->getCurrentEnergy();
    // Capping at the maximum keeps the shared part within the shared maximum, so no storage is
    // given more than its own capacity and the share fits back into unsigned.
    const unsigned amount = current < maximum ? current : maximum;

    // The hall shows the first 1000; the storages share the rest in proportion to their size,
    // in 64-bit integers so that large capacities neither overflow nor lose digits.
    // amount > 1000 implies maximum > 1000, so the share never divides by zero.
    const bool spread = amount > kHallShownMax;
    const std::uint64_t shared = spread ? amount - kHallShownMax : 0;
    const std::uint64_t sharedMaximum = spread ? maximum - kHallShownMax : 1;
    if (hall)
        hall->setStoredAmount(storageType, spread ? kHallShownMax : amount);
    if (!storages)
        return;
    for (eng::Object* object : *storages) {
        auto* storage = static_cast<ZRMapBuilding*>(object);
        // Multiplying before dividing keeps the fraction until the end. The division rounds down,
        // so the shares may add up to slightly less than the shared amount.
        const std::uint64_t share = std::uint64_t{storage->getStorageMax()} * shared / sharedMaximum;
        storage->setStoredAmount(storageType, static_cast<unsigned>(share));
        storage->updateBuildImgByStorge();
    }
}

// Rebuilds the border map from the buildings' current coordinates. Adding, moving and removing do
// not call it, so the map shows the state at the last call.
void ZRMapObjectManager::updateBorderTiles()
{
    if (!border_)
        return;
    clear2DArray(border_, gridSize_.w, gridSize_.h, 1, 0);
    const int lastX = static_cast<int>(gridSize_.w) - 1;
    const int lastY = static_cast<int>(gridSize_.h) - 1;
    for (const auto& entry : *buildings_) {
        for (eng::Object* object : *static_cast<eng::Array*>(entry.object)) {
            auto* building = static_cast<ZRMapBuilding*>(object);
            if (!buildingTypeCanPlaceSoldier(building->getTypeCode()))
                continue;
            const ZRMapCoordinate& at = building->getCoordinate();
            const ZRMapAreaSize& size = building->getAreaSize();
            const int startX = CLAMP_A_BETWEEN_B_AND_C(at.x - 1, 0, lastX);
            const int startY = CLAMP_A_BETWEEN_B_AND_C(at.y - 1, 0, lastY);
            // One tile more on each side, with the end exclusive: a building at x 10 of width 3
            // starts at 9 and ends before 14, marking 9 to 13, its own tiles included.
            const int endX = CLAMP_A_BETWEEN_B_AND_C(startX + static_cast<int>(size.w) + 2, 0, lastX);
            const int endY = CLAMP_A_BETWEEN_B_AND_C(startY + static_cast<int>(size.h) + 2, 0, lastY);
            for (int x = startX; x < endX; ++x) {
                for (int y = startY; y < endY; ++y)
                    static_cast<unsigned char*>(border_[x])[y] = 1;
            }
        }
    }
}

// Gives 1 for a tile marked by the last updateBorderTiles, and 0 for other tiles, for tiles off
// the grid and when there is no grid.
unsigned char ZRMapObjectManager::borderAt(const ZRMapCoordinate& tile) const
{
    if (!border_ || !isOnGrid(tile.x, tile.y))
        return 0;
    return static_cast<unsigned char>(static_cast<unsigned char*>(border_[tile.x])[tile.y]);
}
