#pragma once

#include "Building/ZRResourceProducer.h"

// The gold mine: produces gold into the player's gold storages.
class ZRGoldMine : public ZRResourceProducer {
public:
    // An empty mine; init(entry, level) gives it its kind's pictures and statistics.
    static ZRGoldMine* createGoldMine();

    // 1 when the gold storages are full (nothing is sent), else 0 after sending the request.
    int collectGold() { return collect(); }

private:
    ZRGoldMine();
};
