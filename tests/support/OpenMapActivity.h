#pragma once

#include <vector>

#include "Activity/ZRBaseMapActivity.h"
#include "Role/ZRPathTile.h"
#include "Scene/ZRMapScene.h"

// A map controller over a given scene whose path rules let every tile pass and walk nowhere:
// for tests and benchmarks of the map itself, not of its paths.
class OpenMapActivity : public ZRBaseMapActivity {
public:
    explicit OpenMapActivity(ZRMapScene* scene) { setScene(scene); }
    bool isValidTile(const ZRPathTile&) override { return true; }
    void walkableTiles(const ZRPathTile&, std::vector<ZRPathStep>&) override {}
    int computeHScore(const ZRPathTile&, const ZRPathTile&) override { return 0; }
};
