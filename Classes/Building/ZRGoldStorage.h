#pragma once

#include "Building/ZRResourceStorage.h"

// The gold storage.
class ZRGoldStorage : public ZRResourceStorage {
public:
    // An empty storage; init(entry, level) gives it its kind's pictures and statistics.
    static ZRGoldStorage* createGoldStorage();

    int getStorageGoldMax() const { return getStorageCapacity(); }
    // Observer of the player's gold.
    void onCurrGoldChanged(eng::Object* object);

private:
    ZRGoldStorage();
};
