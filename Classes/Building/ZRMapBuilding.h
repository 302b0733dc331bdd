#pragma once

#include <cstdint>

#include "Map/ZRMapAreaSize.h"
#include "Map/ZRMapObject.h"
#include "engine/base/RetainPtr.h"

namespace eng {
class Dictionary;
}

// The state of a building, as the server record's "state" gives it.
enum ZRMapBuildingState : int {
    ZR_MAP_BUILDING_STATE_IDLE = 0,
    ZR_MAP_BUILDING_STATE_CONSTRUCTING = 1,
    ZR_MAP_BUILDING_STATE_UPGRADING = 2,
    ZR_MAP_BUILDING_STATE_BUILDER_BUSY = 3,
    ZR_MAP_BUILDING_STATE_REMOVING = 4,
    ZR_MAP_BUILDING_STATE_RESEARCHING = 5,
    ZR_MAP_BUILDING_STATE_TRAINING = 6,
    ZR_MAP_BUILDING_STATE_CAMPS_FULL = 7,
    ZR_MAP_BUILDING_STATE_CONVERTING = 8,
};

// A building on the base map: a map object with a level, a size in tiles and a state. The
// object manager places it on its tiles and sets its coordinate.
//
// The building kinds that store resources, house troops or can be bought with gems answer
// the manager's questions through the virtual hooks below; a plain building has none of
// those roles.
class ZRMapBuilding : public ZRMapObject {
public:
    static ZRMapBuilding* create(int32_t typeCode, int32_t level, const ZRMapAreaSize& areaSize);

    int32_t getLevel() const { return level_; }
    void setLevel(int32_t level) { level_ = level; }
    const ZRMapAreaSize& getAreaSize() const { return areaSize_; }
    void setAreaSize(const ZRMapAreaSize& size) { areaSize_ = size; }
    ZRMapBuildingState getBuildingState() const { return state_; }
    void setBuildingState(ZRMapBuildingState state) { state_ = state; }
    // The builder hut working on the building (the record's "fammer"); 0 when none.
    int32_t getBuilderHutId() const { return builderHutId_; }
    void setBuilderHutId(int32_t hutId) { builderHutId_ = hutId; }
    // The configuration of the current level, retained; may be null.
    eng::Dictionary* getProperty() const { return property_.get(); }
    void setProperty(eng::Dictionary* property);

    // Storages: the capacity shown for this building, and the amount it shows. The town
    // hall takes one amount per storage type (gold or water storage code).
    virtual unsigned getStorageMax() const { return 0; }
    virtual void setStoredAmount(int storageType, unsigned amount);
    virtual void updateBuildImgByStorge() {}
    // Army camps: housing capacity and the space in use.
    virtual int getCapacity() const { return 0; }
    virtual int getCurrHousingSpace() const { return 0; }
    // Magic towers bought with gems.
    virtual bool getGemFlag() const { return false; }

protected:
    ZRMapBuilding() = default;

private:
    int32_t level_ = 0;
    ZRMapAreaSize areaSize_;
    ZRMapBuildingState state_ = ZR_MAP_BUILDING_STATE_IDLE;
    int32_t builderHutId_ = 0;
    eng::RetainPtr<eng::Dictionary> property_;
};
