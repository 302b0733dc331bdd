/*
 * Creates queue records and works out the time each still needs from its count, unit time and
 * elapsed seconds.
 */
#include "Building/TrainingTroop.h"

#include <algorithm>
#include <cstdint>

TrainingTroop* TrainingTroop::create(ZR_ROLE_TYPE kind, int level, int count, int unitTime, int elapsed)
{
    auto* record = new TrainingTroop(kind, level, count, unitTime, elapsed);
    record->autorelease();
    return record;
}

TrainingTroop::TrainingTroop(ZR_ROLE_TYPE kind, int level, int count, int unitTime, int elapsed)
    : kind_(kind), level_(level), count_(count), unitTime_(unitTime), elapsed_(elapsed)
{
}

int TrainingTroop::getRemainingTime() const
{
    // 64-bit, so a long queue of slow units cannot overflow before the clamp.
    const long long remaining = static_cast<long long>(unitTime_) * count_ - elapsed_;
    // Three units of 20 seconds with 15 elapsed give 45; an elapsed time beyond the total gives 0.
    return static_cast<int>(std::clamp(remaining, 0LL, static_cast<long long>(INT32_MAX)));
}
