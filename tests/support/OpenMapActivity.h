#pragma once

#include "Activity/ZRBaseMapActivity.h"
#include "Role/ZRPathTile.h"
#include "Scene/ZRMapScene.h"

// A map controller over a given scene whose path rules let every tile pass: for tests and
// benchmarks of the map itself, not of its paths.
class OpenMapActivity : public ZRBaseMapActivity {
public:
    explicit OpenMapActivity(ZRMapScene* scene) { setScene(scene); }
    bool isValidTile(const ZRPathTile&) override { return true; }
    ZRPathStepRule stepRuleOf(int) override { return ZRPathStepRule(); }
};
