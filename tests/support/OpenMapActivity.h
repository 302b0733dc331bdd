#pragma once

#include "Activity/ZRBaseMapActivity.h"
#include "Scene/ZRMapScene.h"

// A map controller over a given scene whose walkers pay every extra cost: for tests and
// benchmarks of the map itself, not of its paths.
class OpenMapActivity : public ZRBaseMapActivity {
public:
    explicit OpenMapActivity(ZRMapScene* scene) { setScene(scene); }
    ZRPathStepRule stepRuleOf(int) override { return ZRPathStepRule(); }
};
