#pragma once

#include "Data/ZRTypes.h"
#include "engine/base/Object.h"

// One row of the town hall's unlock list: how many more buildings of a kind the next hall
// level allows. A negative count means the next level allows fewer.
class BuildingUnit : public eng::Object {
public:
    BuildingUnit(ZR_MAP_SUBTYPE_BUILDING type, int count);

    ZR_MAP_SUBTYPE_BUILDING getType() const { return type_; }
    int getCount() const { return count_; }

private:
    ZR_MAP_SUBTYPE_BUILDING type_;
    int count_;
};
