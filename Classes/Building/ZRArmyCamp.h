#pragma once

#include <vector>

#include "Building/ZRMapBuilding.h"
#include "Map/ZRMapCoordinate.h"
#include "Role/ZRRoleMoveListener.h"
#include "engine/base/RetainPtr.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Array;
}
class ZRPathFinder;
class ZRSoldier;
struct ZRPathTile;

// An army camp: the building that houses the player's trained troops.
//
// Its level's capacity is part of the army-camp capacity of the store of the map's owner; the
// barracks finish a unit only while that capacity leaves room. It keeps the soldiers stationed
// at it, puts them on its tiles when the base is shown and lets some of them wander inside its
// area every two seconds; when the camp is moved they walk to the new place. In the own base
// it shows the "full" badge while the army fills every camp, and its information panel lists
// the player's whole army by troop kind.
//
// Units walk over the home controller's path finder; where there is none (battles, replays, a
// controller that is gone) soldiers are placed without walking. GL thread only.
class ZRArmyCamp : public ZRMapBuilding,
                   public ZRRoleMoveListener,
                   public eng::TableViewDataSource,
                   public eng::TableViewDelegate {
public:
    // Posted when a camp's capacity joins the store (construction, upgrade); a barracks
    // waiting for room resumes.
    static constexpr const char* kCapacityChangedTag = "NOTIFICATION_TAG_ARMY_CAMP_CAPACITY_CHANGED";
    // Posted when a camp was moved; barracks drop their cached path to it.
    static constexpr const char* kMovedTag = "NOTIFICATION_TAG_ARMY_CAMP_MOVED";
    // The camp fire on the body.
    static constexpr int kCampFireTag = 1001212;
    static constexpr float kWanderInterval = 2.0f;

    // An empty camp; init(entry, level) gives it its kind's pictures and statistics.
    static ZRArmyCamp* createArmyCamp();
    ~ZRArmyCamp() override;

    bool init(eng::Dictionary* entry, int32_t level) override;
    using ZRMapBuilding::init;
    // Adds the capacity to the owner's store unless the camp is still under construction.
    void initData(const json_t& record) override;
    // Reads the level's "capacity".
    void loadProperty() override;
    void updateTechnology() override;
    void onMove() override;
    // The first entry into a scene with a home path finder places the soldiers on the camp's
    // tiles, makes the camp walkable and starts the wander.
    void reload(ZR_MAP_SCENE_STATE state) override;
    void finishCreation(bool animated) override;
    void finishUpgrade(bool animated) override;
    ZRMediumBasePanel* onCreateInfoPanel() override;
    ZRMediumBasePanel* onCreateUpdateConfirmPanel() override;
    void playBuildingrAnimation() override;
    // The "满" badge while the army fills the camps (own base, not under construction or
    // upgrade).
    void showBuildingState() override;

    // The stationed soldiers; null until the camp first gets a list. setSoldiers takes over a
    // reference the caller already holds (the camp releases it when destroyed).
    virtual eng::Array* getSoldiers() const { return soldiers_; }
    virtual void setSoldiers(eng::Array* soldiers);
    // A unit that walked here for the camp: it is free again and stationed here.
    void onMoveEnd(ZRRole* role) override;
    int getCapacity() const override { return capacity_; }
    virtual void setCapacity(int capacity) { capacity_ = capacity; }

    // The army table of the information panel: one cell per troop kind of the player's army.
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    // Adds to the capacity only; the store is left alone.
    void updateCapacity(int delta) { capacity_ += delta; }
    // The housing space of the stationed soldiers.
    int getCurrHousingSpace() const override;
    // A trained soldier arrived: stationed here. The first soldier of a camp without a list
    // starts the wander.
    void soldierComein(ZRSoldier* soldier);
    // One wander step: up to a third of the soldiers (at least one draw) stroll to a random
    // tile of the camp.
    void station(float dt = 0.0f);
    // The straight, L-shaped walk between two tiles over the home path finder, the start tile
    // included and the goal left out; empty without a path finder.
    std::vector<ZRPathTile*> findPath(const ZRMapCoordinate& from, const ZRMapCoordinate& to, bool avoidBlocked) const;
    // The same over a given path finder. A leg also ends at the edge of the finder's grid.
    static std::vector<ZRPathTile*> straightPath(ZRPathFinder& finder, const ZRMapCoordinate& from,
                                                 const ZRMapCoordinate& to, bool avoidBlocked);
    // Observer of the attack technology: the stationed soldiers take the player's new level.
    void updateSoldierTechnology(eng::Object* object);

    // A tile of the camp drawn from the engine's random source: with the flag any tile,
    // without it a tile off the area's diagonal (any tile for a camp that has only diagonal).
    ZRMapCoordinate randomStationTile(bool wholeArea) const;
    // Offsets of the wander's tiles from the camp's first tile; empty until the camp was placed.
    const std::vector<ZRMapCoordinate>& getStationCells() const { return stationCells_; }
    bool isPlaced() const { return placed_; }
    // The tile the fire stands on, kept blocked for walkers.
    ZRMapCoordinate fireTile() const;

private:
    ZRArmyCamp() = default;

    // The home path finder while this camp's map has one; null otherwise.
    ZRPathFinder* homePathFinder() const;
    void addCapacityToStore(int delta, bool post) const;
    void readTechnologyHitPoints();
    void placeSoldiers();
    void scheduleWander();
    // Cells of the area as offsets, column by column; without the diagonal on request.
    std::vector<ZRMapCoordinate> areaCells(bool withDiagonal) const;
    ZRMapCoordinate tileOfCell(const ZRMapCoordinate& cell) const;
    static ZRMapCoordinate pickCell(const std::vector<ZRMapCoordinate>& cells);
    void sendSoldier(ZRSoldier* soldier, const ZRMapCoordinate& target, bool avoidBlocked, bool listen);
    eng::Array* armyEntries() const;

    eng::Array* soldiers_ = nullptr;  // one reference, released by the destructor
    int capacity_ = 0;
    std::vector<ZRMapCoordinate> stationCells_;
    bool placed_ = false;
};
