/*
 * Moves the path vector through the factory and the private constructor without copying its
 * elements, and retains the target for as long as the decision object exists.
 */
#include "Activity/ZRBattleAction.h"

#include <utility>

#include "Map/ZRMapObject.h"

ZRBattleAction* ZRBattleAction::create(const ZRMapCoordinate& attackTile, ZRMapObject* target,
                                       std::vector<ZRPathTile*> path)
{
    return eng::autoreleasedOrNull(new ZRBattleAction(attackTile, target, std::move(path)), true);
}

ZRBattleAction::ZRBattleAction(const ZRMapCoordinate& attackTile, ZRMapObject* target, std::vector<ZRPathTile*> path)
    : attackTile_(attackTile), target_(target), path_(std::move(path))
{
}
