#pragma once

#include <cstdint>

#include "Building/ZRMapBuilding.h"

// A decoration bought in the shop: placed finished at once, without builder or countdown,
// movable, and sold through its menu. All kinds share the configuration entry "decoration",
// keyed by server kind (600 to 610). GL thread only.
class ZRDecoration : public ZRMapBuilding {
public:
    // A decoration whose type code the caller sets before init(entry, level).
    static ZRDecoration* createDecoration();
    ~ZRDecoration() override;

    // The kind's body, property and area from the shared entry; the level stays 0.
    bool init(eng::Dictionary* entry, int32_t level) override;
    using ZRMapBuilding::init;
    // A decoration stands finished: no construction state, timer or builder.
    void create() override;
    // Sell in the own base; nothing elsewhere.
    int onCreateBuildingMenu() override;
    // A decoration shows no name and level label.
    void showBuildingInfo() override;

private:
    ZRDecoration() = default;
};
