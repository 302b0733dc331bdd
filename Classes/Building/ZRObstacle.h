#pragma once

#include <jansson.h>

#include <cstdint>

#include "Building/ZRMapBuilding.h"

// An obstacle (trees, stones) standing where the server put it. The player pays for its
// removal; a builder works on it for the removal time, and then it leaves the map, granting
// the gems the server drew for it. It has no level and cannot be moved.
//
// All obstacle kinds share the configuration entry "obstacle", in which each kind's body
// frame and property stand under its server kind (700 to 706). GL thread only.
class ZRObstacle : public ZRMapBuilding {
public:
    // An obstacle whose type code the caller sets before init(entry, level).
    static ZRObstacle* createObstacle();
    ~ZRObstacle() override;

    // The kind's body, property and area from the shared entry, the lawn under it, immovable;
    // the level stays 0. False for a null entry or one without the kind (logged).
    bool init(eng::Dictionary* entry, int32_t level) override;
    using ZRMapBuilding::init;
    // Also takes the record's "gem", so a removal running when the base loads still pays.
    void initData(const json_t& record) override;
    // Starts the removal: state 4 for the property's "time_cost" seconds.
    void remove() override;
    // Ends the removal: the builder goes home, the gems are granted in the own base, and the
    // obstacle leaves the map.
    void finishRemove(bool animated) override;
    // Remove, or quick finish while removing; nothing outside the own base.
    int onCreateBuildingMenu() override;

    // The gems granted when the removal ends; set from the removal reply.
    int32_t getGemReward() const { return gemReward_; }
    void setGemReward(int32_t gems) { gemReward_ = gems; }

private:
    ZRObstacle() = default;

    int32_t gemReward_ = 0;
};

// What obstacles and decorations share: the entry's "image_path" and "music" as in every
// building, then the body frame and the property found under the building's server kind,
// and the area from that property. The level stays 0. False (logged) when the entry is null
// or lists no property for the kind.
bool initBuildingOfServerKind(ZRMapBuilding& building, eng::Dictionary* entry);
