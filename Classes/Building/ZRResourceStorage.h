#pragma once

#include <jansson.h>

#include <string>

#include "Building/ZRBattleResourceBuilding.h"
#include "Building/ZRMapBuilding.h"
#include "engine/base/Selectors.h"

namespace eng {
class ParticleSystem;
}

// A storage of gold or elixir. Its capacity, added to the player's maximum when it is built
// or upgraded, limits how much of the resource the player can own. The object manager
// spreads the player's amount over the town hall and the storages (reAssignStorage); a
// storage shows by its picture how full it is and is robbed in battle. It keeps no resource
// rules of its own: the totals come from the server's player records.
class ZRResourceStorage : public ZRMapBuilding, public ZRBattleResourceBuilding {
public:
    // What sets the two storages apart.
    struct Kind {
        int typeCode;
        Resource resource;
        const char* recordKey;
        const char* particleFile;
        // The fill picture's name from the level and the fill suffix.
        const char* imageFormat;
        // The suffix of the tier just under full ("_60%" or "_80%").
        const char* fourthSuffix;
    };

    // Fill pictures exist up to this level; higher levels show its pictures.
    static constexpr int kTopPictureLevel = 11;

    ~ZRResourceStorage() override;

    void clearUp() override;
    bool init(eng::Dictionary* entry, int32_t level) override;
    using ZRMapBuilding::init;
    // Also takes the amount the storage holds from the record's key of its resource.
    void initData(const json_t& record) override;
    void updateTechnology() override;
    // Keeps the picture of the record in a raid.
    void reload(ZR_MAP_SCENE_STATE state) override;
    // The player's maximum grows by the new storage's capacity.
    void finishCreation(bool animated) override;
    // The player's maximum grows by the new capacity less the previous level's plain one.
    void finishUpgrade(bool animated) override;
    // The burst of a robbery; nothing while one plays or without capacity.
    void playGatherAnimation(int count) override;
    // The base panels with the building's statistics, now or with the next level's increases.
    ZRMediumBasePanel* onCreateInfoPanel() override;
    ZRMediumBasePanel* onCreateUpdateConfirmPanel() override;

    // The level's "storage_gold_max", half as much again while the player is VIP.
    int getStorageCapacity() const;
    // Adds to what the storage holds, up to its capacity; returns what did not fit.
    int addStorage(int amount);
    int getStorageCount() const { return storageCount_; }
    void setStorageCount(int amount) { storageCount_ = amount; }
    // The picture of the fill: empty, up to a quarter, up to half, up to three quarters, more.
    void updateBuildImgByStorge() override;
    // The fill picture's frame name for the current amount and level.
    std::string fillFrameName() const;
    void resetRunningGatherAnimation();
    bool isGatherRunning() const { return isGatherRunning_; }
    eng::ParticleSystem* getGatherEffect() const;
    const Kind& getKind() const { return kind_; }

    // What the object manager reads and writes when it spreads the resource.
    unsigned getStorageMax() const override;
    void setStoredAmount(int storageType, unsigned amount) override;

protected:
    // Starts observing the player's amount of the resource through the kind's own observer.
    ZRResourceStorage(const Kind& kind, eng::ObjectSelector amountObserver);

    // Observer of the current-amount tag: in the own base the resource is spread again.
    void onCurrentAmountChanged();

private:
    void makeGatherEffect();
    void reassignStorages();
    void raiseStorageMaximum(int delta) const;

    const Kind kind_;
    int storageCount_ = 0;
    bool isGatherRunning_ = false;
};
