#pragma once

#include "UI/Buildings/ZRBaseProperty.h"

class ZRBarrack;

// The barracks' statistics: its hit points against those of the last level.
class ZRBarrackProperty : public ZRBaseProperty {
public:
    static ZRBarrackProperty* create();

    virtual bool initWithBarrack(ZRBarrack* building, bool nextLevel);

private:
    ZRBarrackProperty() = default;
};
