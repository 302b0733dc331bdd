// Scaffold: the troop decisions arrive here next.
#include "Activity/ZRBattleActivity.h"

void ZRBattleActivity::updateBattleAICount(float) {}
void ZRBattleActivity::BattleAI(ZRSoldier*, bool) {}

bool ZRBattleActivity::isValidTile(const ZRPathTile& tile)
{
    return !tile.blocked;
}

void ZRBattleActivity::walkableTiles(const ZRPathTile&, std::vector<const ZRPathTile*>&) {}

int ZRBattleActivity::passCost(const ZRPathTile& from, const ZRPathTile& to)
{
    return from.x == to.x || from.y == to.y ? 10 : 14;
}

int ZRBattleActivity::computeHScore(const ZRPathTile& from, const ZRPathTile& to)
{
    return (from.x > to.x ? from.x - to.x : to.x - from.x) + (from.y > to.y ? from.y - to.y : to.y - from.y);
}
