#pragma once

#include "UI/Buildings/ZRBaseProperty.h"

class ZRHall;

// The town hall's statistics: the player's gold and elixir up to the 1000 the hall itself
// holds, and its hit points against those of level 9.
class ZRHallProperty : public ZRBaseProperty {
public:
    static ZRHallProperty* create();

    void initWithHall(ZRHall* hall, bool nextLevel);

private:
    ZRHallProperty() = default;
};
