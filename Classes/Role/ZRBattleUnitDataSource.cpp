#include "Role/ZRBattleUnitDataSource.h"

ZRBattleUnitDataSource* ZRBattleUnitDataSource::getInstance()
{
    static ZRBattleUnitDataSource* const record = new ZRBattleUnitDataSource();
    return record;
}

void ZRBattleUnitDataSource::resetData()
{
    isFuben_ = false;
    fid_ = 0;
    revengeMsgId_ = 0;
    revengeWarId_ = 0;
    shouldStealResource_ = false;
    isGroupFubenBattle_ = false;
    isGroupBattleVisit_ = false;
    enemyName_.clear();
}
