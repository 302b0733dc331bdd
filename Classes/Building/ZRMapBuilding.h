#pragma once

#include <jansson.h>

#include <cstdint>
#include <string>

#include "Data/ZRTypes.h"
#include "Map/ZRMapAreaSize.h"
#include "Map/ZRMapObject.h"
#include "Map/ZRMapSceneInterface.h"
#include "engine/base/RetainPtr.h"

namespace eng {
class Dictionary;
class Touch;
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

    // Reads the server record's id, first tile, state and builder hut; building kinds read
    // their own keys after these. Missing or mistyped keys keep their current values.
    virtual void initData(const json_t& record);
    // Re-entering a scene of that state; the kinds with running jobs resume them here.
    virtual void reload(ZR_MAP_SCENE_STATE state);

    // Whether the touch falls inside the body's box.
    bool containTouch(const eng::Touch* touch) const;
    bool getMoveAble() const { return moveAble_; }
    void setMoveAble(bool moveAble) { moveAble_ = moveAble; }

    // The glow of a raised technology line: grade 1 from level 5, 2 from 10, 3 from 14;
    // level 4 or less takes it off.
    void setTechnology(MAIN_TECHNOLOGY technology, int level);
    // 0 while no glow is shown.
    int getTechnologyGrade() const { return technologyGrade_; }
    MAIN_TECHNOLOGY getTechnology() const { return technology_; }
    // The level last given; 0 while none was.
    int getTechnologyLevel() const { return technologyLevel_; }

    // Selection feedback: a short pulse of the body, then an endless blink.
    void onSelected();
    // The same feedback for a wall chosen as part of a line.
    void onLineWallSelected(bool sound);
    // Ends the pulse and the blink and gives the body its own colour back.
    void stopBlink();
    bool isBlinking() const;
    // The sound played when the building is selected; none when empty.
    void setSelectionSound(const std::string& path) { selectionSound_ = path; }
    // Draws the building's nodes after the others of their depth, so that a dragged building
    // stays above its neighbours. Nothing for a building off the map.
    void bringToFront();
    // The pulsing guide arrow over the building (tag GuideArrowTag on its top node), put up by
    // the tutorial's hints; a second call keeps the one arrow.
    void showArrow(int step);
    static constexpr int GuideArrowTag = 18;

protected:
    ZRMapBuilding() = default;

private:
    void startBlink(bool sound);

    int32_t level_ = 0;
    ZRMapAreaSize areaSize_;
    ZRMapBuildingState state_ = ZR_MAP_BUILDING_STATE_IDLE;
    int32_t builderHutId_ = 0;
    eng::RetainPtr<eng::Dictionary> property_;
    bool moveAble_ = true;
    MAIN_TECHNOLOGY technology_ = MAIN_TECHNOLOGY_COLLECT;
    int technologyLevel_ = 0;
    int technologyGrade_ = 0;
    std::string selectionSound_;
};
