#pragma once

#include <jansson.h>

#include <array>
#include <cstdint>

#include "Map/ZRMapArea.h"
#include "Map/ZRMapAreaSize.h"
#include "Map/ZRMapCoordinate.h"
#include "Map/ZRTileObjectLists.h"
#include "engine/base/Geometry.h"
#include "engine/base/RetainPtr.h"

namespace eng {
class Array;
class Dictionary;
}

class ZRMapBuilding;
class ZRMapObject;

// The index of everything standing on one base map, owned by its map scene. Buildings are
// filed by type code and own the tiles of their area (no two buildings share a tile); units
// and bullets are filed by their tile. The manager answers placement
// questions, look-ups by type, id and nearness, and computes the no-deploy tiles.
//
// Arrays handed out are new and autoreleased. Main thread only.
class ZRMapObjectManager {
public:
    static constexpr unsigned kPendingCapacity = 127;

    ZRMapObjectManager(const ZRMapAreaSize& gridSize, int32_t margin);
    ~ZRMapObjectManager();
    ZRMapObjectManager(const ZRMapObjectManager&) = delete;
    ZRMapObjectManager& operator=(const ZRMapObjectManager&) = delete;

    // Gives every registered object its clearUp call.
    void clearUp();
    void doWorkForMapObject();

    // A building takes its tiles when they are free; otherwise it is still registered but
    // owns no tile.
    void addMapObject(ZRMapObject* object);
    // A building frees only the tiles it holds itself; any pending placement of it is dropped.
    void removeMapObject(ZRMapObject* object);
    // Writes the building (or none) into every tile of an area inside the buildable region.
    void setBuildingIntoArea(ZRMapBuilding* building, const ZRMapArea& area);
    // With the line flag a building whose new tiles are still held waits in the pending ring
    // until they are freed by the rest of its line.
    void moveMapObjectToCoordinate(ZRMapObject* object, const ZRMapCoordinate& tile, bool lineMove);

    bool areaInside(const ZRMapArea& area) const;
    bool canPlaceBuildingInArea(const ZRMapBuilding* building, const ZRMapArea& area) const;
    bool canPlaceLineWallInArea(const eng::Array* lineWalls, const ZRMapArea& area) const;
    bool hasBuildingAroundCoordinate(const ZRMapCoordinate& tile) const;
    static bool buildingTypeCanPlaceSoldier(int typeCode);

    // Inline: a path search asks it for every tile it expands.
    ZRMapBuilding* buildingInCoordinate(const ZRMapCoordinate& tile) const
    {
        if (!occupancy_ || !isOnGrid(tile.x, tile.y))
            return nullptr;
        return occupant(tile.x, tile.y);
    }
    eng::Array* allMapObjectByType(int objectClass) const;
    // Units: every object of the class on the area's tiles, the far edges included. Buildings:
    // every building standing on a tile of the area, once.
    eng::Array* mapObjectByTypeInMapArea(int objectClass, const ZRMapArea& area) const;
    // Null when there is no building of the type.
    eng::Array* getBuildingByType(int typeCode) const;
    unsigned getBuildingCountByType(int typeCode) const;
    // The last building of that type with that id; an id of 0 never matches.
    ZRMapBuilding* getBuildingById(int typeCode, int32_t id) const;
    ZRMapBuilding* getHall() const;
    ZRMapBuilding* getFreeBuilderHut() const;
    // Non-integer entries of the list are skipped.
    eng::Array* getWallsByBIds(const json_t* ids) const;
    unsigned getWallsCountByLevel(int32_t level) const;
    // The nearest camp with room for the space, else the first camp, else none.
    ZRMapBuilding* getAvailableArmyCamp(const eng::Point& point, int housingSpace) const;
    unsigned getMagictowerCount() const;
    unsigned getGemMagictowerCount() const;
    // Spreads the base owner's gold or water over the town hall and the storages of that type:
    // the store is the one their own map belongs to (ZRMapBuilding::getOwnerStore).
    void reAssignStorage(int storageType);

    void updateBorderTiles();
    // 1 on a no-deploy tile; 0 elsewhere and outside the grid.
    unsigned char borderAt(const ZRMapCoordinate& tile) const;
    // The border marks, for the outline tracer: element y of row x.
    void** getBorderTiles() const { return border_; }
    const ZRMapAreaSize& getGridSize() const { return gridSize_; }
    int32_t getMargin() const { return margin_; }

private:
    struct PendingPlacement {
        ZRMapBuilding* building = nullptr;  // not retained: dropped when the building is removed
        ZRMapArea area;
    };

    static int objectTypeToObjectTypeIndex(int typeCode);
    bool isOnGrid(int32_t x, int32_t y) const
    {
        return x >= 0 && y >= 0 && static_cast<uint32_t>(x) < gridSize_.w && static_cast<uint32_t>(y) < gridSize_.h;
    }
    ZRMapBuilding* occupant(int32_t x, int32_t y) const
    {
        return static_cast<ZRMapBuilding*>(static_cast<void**>(occupancy_[x])[y]);
    }
    void setOccupant(int32_t x, int32_t y, ZRMapBuilding* building);
    // Frees the tiles of the area that this building holds, and only those.
    void releaseTilesOf(const ZRMapBuilding* building, const ZRMapArea& area);
    void dropPendingOf(const ZRMapBuilding* building);
    void placePendingBuildings();
    void moveBuilding(ZRMapBuilding* building, const ZRMapCoordinate& tile, bool lineMove);
    void moveUnit(ZRMapObject* object, const ZRMapCoordinate& tile);
    eng::Array* buildingsOfType(int typeCode) const;
    // The unit or bullet lists, by the index of a class other than buildings.
    ZRTileObjectLists& tileLists(int index) { return tileLists_[static_cast<std::size_t>(index - 1)]; }
    const ZRTileObjectLists& tileLists(int index) const { return tileLists_[static_cast<std::size_t>(index - 1)]; }

    int32_t margin_;
    ZRMapAreaSize gridSize_;
    // Arrays of buildings by the text of their type code.
    eng::RetainPtr<eng::Dictionary> buildings_;
    // Units, then bullets.
    std::array<ZRTileObjectLists, 2> tileLists_;
    void** occupancy_ = nullptr;
    void** border_ = nullptr;
    std::array<PendingPlacement, kPendingCapacity> pending_;
    unsigned pendingWriteIndex_ = 0;
};
