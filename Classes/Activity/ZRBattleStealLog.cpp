/*
 * Creates the autoreleased record of one hit's loot; init() stores the three numbers as given and
 * cannot fail.
 */
#include "Activity/ZRBattleStealLog.h"

#include "engine/base/AutoreleasePool.h"

ZRBattleStealLog* ZRBattleStealLog::create(int bid, int gold, int elixir)
{
    ZRBattleStealLog* log = new ZRBattleStealLog();
    return eng::autoreleasedOrNull(log, log->init(bid, gold, elixir));
}

bool ZRBattleStealLog::init(int bid, int gold, int elixir)
{
    bid_ = bid;
    gold_ = gold;
    elixir_ = elixir;
    return true;
}
