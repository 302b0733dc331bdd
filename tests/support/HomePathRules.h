#pragma once

#include "Map/ZRPathFinderDelegate.h"
#include "Role/ZRPathFinder.h"

// The home base's rules for a path finder: every walker pays every tile's extra cost. It makes
// itself the finder's delegate.
class HomePathRules : public ZRPathFinderDelegate {
public:
    explicit HomePathRules(ZRPathFinder& finder) { finder.setDelegate(this); }

    ZRPathStepRule stepRuleOf(int) override { return ZRPathStepRule(); }
};
