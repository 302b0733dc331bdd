/*
 * Splits a building's lootable gold and elixir over the hits it takes. rob() caps the damage at
 * the hit points left and has lootOfHit() work out each resource, whose running total lets the
 * destroying hit pay what rounding held back.
 */
#include "Activity/ZRBuildingResourceData.h"

#include <algorithm>

#include "engine/base/AutoreleasePool.h"

ZRBuildingResourceData* ZRBuildingResourceData::create(int bid, float ratio, int hitPoints, int gold, int elixir)
{
    ZRBuildingResourceData* data = new ZRBuildingResourceData();
    return eng::autoreleasedOrNull(data, data->init(bid, ratio, hitPoints, gold, elixir));
}

bool ZRBuildingResourceData::init(int bid, float ratio, int hitPoints, int gold, int elixir)
{
    bid_ = bid;
    hitPointsLeft_ = hitPoints;
    hitPoints_ = hitPoints;
    gold_ = gold;
    elixir_ = elixir;
    lootableGold_ = static_cast<int>(gold * ratio);
    lootableElixir_ = static_cast<int>(elixir * ratio);
    goldTaken_ = 0;
    elixirTaken_ = 0;
    return true;
}

void ZRBuildingResourceData::addStored(int gold, int elixir)
{
    gold_ += gold;
    elixir_ += elixir;
    // Added amounts are lootable in full; the ratio is not applied to them.
    lootableGold_ += gold;
    lootableElixir_ += elixir;
}

// With 100 hit points and 50 lootable, three hits of 33 take 16 each and the last point takes 50 -
// 48 = 2.
int ZRBuildingResourceData::lootOfHit(int damage, int lootable, int& taken) const
{
    // Single precision, as the peers that check the loot compute it.
    const int loot = damage < hitPointsLeft_
        ? static_cast<int>(static_cast<float>(damage) * (static_cast<float>(lootable) / static_cast<float>(hitPoints_)))
        : lootable - taken;
    taken += loot;
    return loot;
}

bool ZRBuildingResourceData::rob(int damage, int& gold, int& elixir)
{
    if (hitPointsLeft_ < 1) {
        gold = 0;
        elixir = 0;
        return true;
    }
    damage = std::min(damage, hitPointsLeft_);
    if (lootableGold_ > 0)
        gold = lootOfHit(damage, lootableGold_, goldTaken_);
    if (lootableElixir_ > 0)
        elixir = lootOfHit(damage, lootableElixir_, elixirTaken_);
    // Lowered last, because lootOfHit() compares with the hit points before the hit.
    hitPointsLeft_ -= damage;
    return true;
}
