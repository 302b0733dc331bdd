/*
 * Holds the state of the current battle in one shared object and announces changes through the
 * notification centre. The posting setters store the value first, so an observer that reads the
 * record back sees the new state. selectUnitItem differs: it only posts the wanted index, and the
 * selection changes when selectedIndex is written. Engine objects are held by RetainPtr, while the
 * two jansson values are reference-counted by hand.
 */
#include "Role/ZRBattleUnitDataSource.h"

#include "Data/ZRJson.h"
#include "Role/ZRBattleUnitItem.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"

namespace {

void postInteger(const char* tag, int value)
{
    eng::NotificationCenter::getInstance().postNotification(tag, eng::Integer::create(value));
}

} // namespace

ZRBattleUnitDataSource* ZRBattleUnitDataSource::getInstance()
{
    static ZRBattleUnitDataSource* const record = [] {
        eng::logInfo("ZRBattleUnitDataSource::create");
        return new ZRBattleUnitDataSource();
    }();
    return record;
}

ZRBattleUnitDataSource::ZRBattleUnitDataSource() : enemyNickName_(eng::String::create(""))
{
}

void ZRBattleUnitDataSource::resetData()
{
    eng::logInfo("ZRBattleUnitDataSource::resetData");
    // The list and the loot are cleared directly, not through their setters, so a reset posts no
    // tags.
    dataSource_.reset();
    mercenaryArray_.reset();
    setJiang(nullptr);
    prizeAnswered_ = false;
    destroyPercent_ = 0;
    destroyStar_ = 0;
    enemyNickName_.reset(eng::String::create(""));
    enemyRank_ = 0;
    maxGetHonor_ = 0;
    maxLoseHonor_ = 0;
    maxRobGold_ = 0;
    maxRobElixir_ = 0;
    attackCount_ = 0;
    revengeMsgId_ = 0;
    revengeWarId_ = 0;
    robGold_ = 0;
    robElixir_ = 0;
    selectedIndex = 0;
    isFuben_ = false;
    isHallDestroy_ = false;
    isFriend_ = false;
    needNextPlayer_ = false;
    hasSentSoldier_ = false;
    isGroupBattle_ = false;
    isGroupFubenBattle_ = false;
    isGroupBattleVisit_ = false;
    isGroupBattleEnd_ = false;
    shouldStealResource_ = false;
    setMainTech(nullptr);
}

void ZRBattleUnitDataSource::setDataSource(eng::Array* items)
{
    dataSource_.reset(items);
    eng::NotificationCenter::getInstance().postNotification(NOTIFICATION_TAG_BATTLE_UNIT_SETARRAY, items);
}

ZRBattleUnitItem* ZRBattleUnitDataSource::getSelectedUnitItem() const
{
    // A negative index is caught here, because the cast to size_t would turn -1 into a huge
    // position.
    if (!dataSource_ || selectedIndex < 0)
        return nullptr;
    return dynamic_cast<ZRBattleUnitItem*>(dataSource_->objectAtIndex(static_cast<std::size_t>(selectedIndex)));
}

bool ZRBattleUnitDataSource::selectUnitItem(int index)
{
    if (!dataSource_ || index < 0 || static_cast<std::size_t>(index) >= dataSource_->count())
        return false;
    postInteger(NOTIFICATION_TAG_BATTLE_SELECT_UNIT, index);
    return true;
}

void ZRBattleUnitDataSource::updateSelectedUnitCount(int count)
{
    ZRBattleUnitItem* item = getSelectedUnitItem();
    if (!item) {
        eng::logError("ZRBattleUnitDataSource: no troop is selected (entry %d)", selectedIndex);
        return;
    }
    // The list's own entry is changed in place, so the list needs no new setDataSource.
    item->count = count;
    eng::NotificationCenter::getInstance().postNotification(NOTIFICATION_TAG_BATTLE_SELECT_UNIT_UPDATE, item);
}

void ZRBattleUnitDataSource::setRobGold(unsigned gold)
{
    robGold_ = gold;
    postInteger(NOTIFICATION_TAG_BATTLE_ROB_GOLD_UPDATE, static_cast<int>(gold));
}

void ZRBattleUnitDataSource::setRobElixir(unsigned elixir)
{
    robElixir_ = elixir;
    postInteger(NOTIFICATION_TAG_BATTLE_ROB_ELIXIR_UPDATE, static_cast<int>(elixir));
}

void ZRBattleUnitDataSource::setDestroyPercent(unsigned percent)
{
    destroyPercent_ = percent;
    // One star for the town hall; two at 100 %, otherwise one from 50 %.
    const unsigned byPercent = percent >= 100 ? 2 : (percent >= 50 ? 1 : 0);
    // The hall's star is read from the flag at this moment. With the hall down, 49 % gives one
    // star, 50 % two and 100 % three.
    destroyStar_ = (isHallDestroy_ ? 1 : 0) + byPercent;
    postInteger(NOTIFICATION_TAG_BATTLE_DESTROY_PERCENT_UPDATE, static_cast<int>(percent));
}

void ZRBattleUnitDataSource::setMainTech(const json_t* technologies)
{
    // Copied before the old list is released, so passing in the record's own list still reads live
    // data.
    json_t* copy = technologies ? json_deep_copy(technologies) : nullptr;
    json_decref(mainTech_);
    mainTech_ = copy;
}

int ZRBattleUnitDataSource::getTechnologyLevelByType(MAIN_TECHNOLOGY type) const
{
    // json_array_get gives null for a missing list or an index past its end, and level then keeps
    // its 0. The entry is a borrowed reference, so it is not released here.
    const json_t* technology = json_array_get(mainTech_, static_cast<size_t>(type));
    int level = 0;
    jsonReadInt(technology, "level", level);
    return level;
}

void ZRBattleUnitDataSource::setJiang(json_t* prize)
{
    // Taking the new reference before dropping the old one keeps the prize alive when the same
    // object is set again. Both calls accept null, so setJiang(nullptr) simply clears it.
    json_incref(prize);
    json_decref(jiang_);
    jiang_ = prize;
}
