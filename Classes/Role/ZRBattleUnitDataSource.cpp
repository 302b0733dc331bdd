#include "Role/ZRBattleUnitDataSource.h"

#include "Data/ZRJson.h"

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
    setMainTech(nullptr);
}

void ZRBattleUnitDataSource::setMainTech(const json_t* technologies)
{
    json_t* copy = technologies ? json_deep_copy(technologies) : nullptr;
    json_decref(mainTech_);
    mainTech_ = copy;
}

int ZRBattleUnitDataSource::getTechnologyLevelByType(MAIN_TECHNOLOGY type) const
{
    const json_t* technology = json_array_get(mainTech_, static_cast<size_t>(type));
    int level = 0;
    jsonReadInt(technology, "level", level);
    return level;
}
