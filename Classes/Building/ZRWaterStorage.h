#pragma once

#include "Building/ZRResourceStorage.h"

// The water storage, which holds the player's elixir.
class ZRWaterStorage : public ZRResourceStorage {
public:
    // An empty storage; init(entry, level) gives it its kind's pictures and statistics.
    static ZRWaterStorage* createWaterStorage();

    int getStorageWaterMax() const { return getStorageCapacity(); }
    // Observer of the player's elixir.
    void onCurrWaterChanged(eng::Object* object);

private:
    ZRWaterStorage();
};
