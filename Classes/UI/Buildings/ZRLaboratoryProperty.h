#pragma once

#include "UI/Buildings/ZRBaseProperty.h"

class ZRMapBuilding;

// The laboratory's statistics: its hit points against those of the last level. It takes
// any building, so the laboratory's class needs nothing of it beyond the base.
class ZRLaboratoryProperty : public ZRBaseProperty {
public:
    static ZRLaboratoryProperty* create();

    virtual bool initWithLaboratory(ZRMapBuilding* building, bool nextLevel);

private:
    ZRLaboratoryProperty() = default;
};
