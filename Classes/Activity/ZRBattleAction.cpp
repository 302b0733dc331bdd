#include "Activity/ZRBattleAction.h"

#include "Map/ZRMapObject.h"

ZRBattleAction* ZRBattleAction::create(const ZRMapCoordinate& attackTile, ZRMapObject* target,
                                       const std::vector<ZRPathTile*>& path)
{
    return eng::autoreleasedOrNull(new ZRBattleAction(attackTile, target, path), true);
}

ZRBattleAction::ZRBattleAction(const ZRMapCoordinate& attackTile, ZRMapObject* target,
                               const std::vector<ZRPathTile*>& path)
    : attackTile_(attackTile), target_(target), path_(path)
{
}
