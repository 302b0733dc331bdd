#pragma once

#include <vector>

#include "Map/ZRMapCoordinate.h"
#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"

class ZRMapObject;
struct ZRPathTile;

// One cached troop decision of a battle: the tile to attack from, the target (kept alive
// while the decision is held) and the path to walk, whose tiles belong to the battle's grid.
class ZRBattleAction : public eng::Object {
public:
    // Autoreleased; the action keeps the path it is given.
    static ZRBattleAction* create(const ZRMapCoordinate& attackTile, ZRMapObject* target,
                                  std::vector<ZRPathTile*> path);

    const ZRMapCoordinate& getAttackTile() const { return attackTile_; }
    ZRMapObject* getTarget() const { return target_.get(); }
    const std::vector<ZRPathTile*>& getPath() const { return path_; }

private:
    ZRBattleAction(const ZRMapCoordinate& attackTile, ZRMapObject* target, std::vector<ZRPathTile*> path);

    ZRMapCoordinate attackTile_;
    eng::RetainPtr<ZRMapObject> target_;
    std::vector<ZRPathTile*> path_;
};
