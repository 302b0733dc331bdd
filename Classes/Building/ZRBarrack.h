#pragma once

#include "Building/ZRMapBuilding.h"

// A barracks and its training queue as the server record gives it.
class ZRBarrack : public ZRMapBuilding {
public:
    // The housing space queued in all barracks of the current map. Every map set-up zeroes
    // it before the map's barracks read their records.
    static int troopCountInQunue;

    static ZRBarrack* create(int32_t level, const ZRMapAreaSize& areaSize);

    // Also adds the housing space of the record's queue ("slist") to the shared count.
    void initData(const json_t& record) override;

    int getQueuedHousingSpace() const { return queuedHousingSpace_; }

private:
    ZRBarrack() = default;

    int queuedHousingSpace_ = 0;
};
