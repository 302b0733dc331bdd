#pragma once

#include "Building/BuildingUnit.h"
#include "Building/ZRMapBuilding.h"
#include "engine/base/RetainPtr.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Array;
class ParticleSystem;
}

// The town hall. Its level sets how many buildings of each kind the base may have; it holds
// the first 1000 of the player's gold and of the water (the storages hold the rest); its
// upgrade panel lists what the next level adds, and in the own base its menu opens the
// technology panel. It serves that list's table itself.
class ZRHall : public ZRMapBuilding, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    // The most gold and the most water the hall itself holds.
    static constexpr int kHeldMax = 1000;
    // The kinds whose number the hall limits, in the order of its allowed counts.
    static constexpr int kCountedKinds = 19;

    // A hall of that level without configuration; init(entry, level) gives it the rest.
    static ZRHall* create(int32_t level);
    ~ZRHall() override;

    void clearUp() override;
    // The base init, then the gather effects. The effects are made once and only placed
    // again on later inits (an upgrade inits the hall at its new level).
    bool init(eng::Dictionary* entry, int32_t level) override;
    // Gold and water from the record's "goldStorage" and "elixirStorage".
    void initData(const json_t& record) override;
    // The base statistics, the storage maxima and the allowed counts of the level.
    void loadProperty() override;
    void updateTechnology() override;
    void reload(ZR_MAP_SCENE_STATE state) override;
    // Also stores the new level as the player's hall level.
    void finishUpgrade(bool animated) override;
    // The base panel with the hall's statistics.
    ZRMediumBasePanel* onCreateInfoPanel() override;
    // The base panel with the statistics and increases of the next level and the table of
    // what the next level adds.
    ZRMediumBasePanel* onCreateUpdateConfirmPanel() override;
    // The base bits, and the technology panel in the own base.
    int onCreateBuildingMenu() override;
    // The gather effects for an amount just stolen; nothing while one runs, or while the hall
    // holds no gold or no water.
    void playGatherAnimation(int amount) override;
    // The object manager's share: at most kHeldMax of the storage type's resource.
    void setStoredAmount(int storageType, unsigned amount) override;

    // The unlock list's table.
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    // The allowed number of buildings of the kind at the current level; 0 for a kind the
    // hall does not count (itself, decorations, obstacles, group codes).
    int getMaxBuildingCount(int type) const;
    // What the next level changes, as BuildingUnit rows in a fixed order of kinds (walls
    // last, builder huts never). The hall's own array, valid until the next call.
    eng::Array* caclculateDeltaOfBuilding();
    // Add to the hall's gold or water; the part above kHeldMax is returned and not kept.
    int addGoldStorage(int delta);
    int addWaterStorage(int delta);
    void resetRunningGatherAnimation();
    // The panel of the hall's technology menu entry.
    eng::Layer* onCreateTechnologyPanel();

    int getGold() const { return gold_; }
    int getWater() const { return water_; }
    int getGoldStorageMax() const { return goldStorageMax_; }
    int getWaterStorageMax() const { return waterStorageMax_; }
    // The loot that one hit point of damage takes, as the record gave the amounts.
    float getGoldPerHitPoint() const { return goldPerHitPoint_; }
    float getWaterPerHitPoint() const { return waterPerHitPoint_; }
    bool isGatherRunning() const { return gatherRunning_; }

protected:
    ZRHall() = default;

private:
    eng::ParticleSystem* makeGatherEffect(const char* plist) const;
    void placeGatherEffect(eng::ParticleSystem* effect) const;
    static void startGatherEffect(eng::Object* effect, int amount, int held);
    static int addHeld(int& held, int delta);

    int goldStorageMax_ = 0;
    int waterStorageMax_ = 0;
    int allowedCounts_[kCountedKinds] = {};
    eng::RetainPtr<eng::Array> unlockList_;
    int gold_ = 0;
    int water_ = 0;
    float goldPerHitPoint_ = 0;
    float waterPerHitPoint_ = 0;
    bool gatherRunning_ = false;
};
