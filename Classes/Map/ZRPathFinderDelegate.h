#pragma once

#include "Role/ZRPathStepRule.h"

// What the grid path finder asks its owner, the map activity. The finder reads the tiles' own
// marks for every step; only what a walker pays differs from map to map.
class ZRPathFinderDelegate {
public:
    virtual ~ZRPathFinderDelegate() = default;

    // The step rule of a walker of the unit type (-1 for none); asked once per search.
    virtual ZRPathStepRule stepRuleOf(int walkingUnitType) = 0;
};
