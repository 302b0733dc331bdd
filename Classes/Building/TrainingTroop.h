#pragma once

#include "Data/ZRTypes.h"
#include "engine/base/Object.h"

// One record of a barracks' training queue: units of one troop kind still to train. The unit
// time is fixed when the record is made, so later research or technology does not change a
// unit already queued; only the head record's elapsed seconds advance.
class TrainingTroop : public eng::Object {
public:
    // Autoreleased.
    static TrainingTroop* create(ZR_ROLE_TYPE kind, int level, int count, int unitTime, int elapsed);

    ZR_ROLE_TYPE getKind() const { return kind_; }
    int getLevel() const { return level_; }
    // Units still queued, the one in training included.
    int getCount() const { return count_; }
    void setCount(int count) { count_ = count; }
    // Seconds one unit takes.
    int getUnitTime() const { return unitTime_; }
    // Whole seconds spent on the current unit.
    int getElapsed() const { return elapsed_; }
    void setElapsed(int seconds) { elapsed_ = seconds; }
    // Seconds the record still needs: unit time × count − elapsed, never below 0.
    int getRemainingTime() const;

private:
    TrainingTroop(ZR_ROLE_TYPE kind, int level, int count, int unitTime, int elapsed);

    const ZR_ROLE_TYPE kind_;
    const int level_;
    int count_;
    const int unitTime_;
    int elapsed_;
};
