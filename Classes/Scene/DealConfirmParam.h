#pragma once

#include "Building/ZRMapBuilding.h"
#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"

// What a building flow's yes/no question carries to its yes answer: the flow, its building
// and the step it resumes at. The dialog holds the record, and the record holds the
// building, so an answer never reaches a building that left the map meanwhile.
class DealConfirmParam : public eng::Object {
public:
    enum Kind : int {
        KIND_CREATE = 0,
        KIND_UPGRADE = 1,
        KIND_CONVERT = 2,
        KIND_SELL = 3,
        KIND_REMOVE = 4,
    };

    DealConfirmParam(Kind kind, ZRMapBuilding* building, int step, int target = 0)
        : kind_(kind), building_(building), step_(step), target_(target)
    {
    }

    Kind getKind() const { return kind_; }
    ZRMapBuilding* getBuilding() const { return building_.get(); }
    int getStep() const { return step_; }
    // The conversion's target type; 0 for the other flows.
    int getTarget() const { return target_; }

private:
    Kind kind_;
    eng::RetainPtr<ZRMapBuilding> building_;
    int step_;
    int target_;
};
