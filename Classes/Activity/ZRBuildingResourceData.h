#pragma once

#include "engine/base/Object.h"

// What one building of the defender's base can lose in a battle: its stored gold and elixir,
// the share of them that can be taken, and what has been taken so far. Hits take loot in
// proportion to their damage; the destroying hit takes the rest, so a fallen building has
// yielded exactly its lootable amounts.
class ZRBuildingResourceData : public eng::Object {
public:
    // Autoreleased. ratio: the share of the stored amounts that can be taken.
    static ZRBuildingResourceData* create(int bid, float ratio, int hitPoints, int gold, int elixir);
    bool init(int bid, float ratio, int hitPoints, int gold, int elixir);

    // The loot of a hit of `damage`: writes the gold and elixir taken (an amount stays
    // untouched when nothing of it can be taken) and lowers the hit points left.
    bool rob(int damage, int& gold, int& elixir);

    // The stored amounts, raised together with the lootable ones (a campaign's remainder).
    void addStored(int gold, int elixir);

    int getBid() const { return bid_; }
    int getHitPointsLeft() const { return hitPointsLeft_; }
    int getHitPoints() const { return hitPoints_; }
    int getGold() const { return gold_; }
    int getElixir() const { return elixir_; }
    int getLootableGold() const { return lootableGold_; }
    int getLootableElixir() const { return lootableElixir_; }
    int getGoldTaken() const { return goldTaken_; }
    int getElixirTaken() const { return elixirTaken_; }

private:
    // The part of `lootable` a hit of `damage` takes, `taken` counting what went before.
    int lootOfHit(int damage, int lootable, int& taken) const;

    int bid_ = 0;
    int hitPointsLeft_ = 0;
    int hitPoints_ = 0;
    int gold_ = 0;
    int elixir_ = 0;
    int lootableGold_ = 0;
    int lootableElixir_ = 0;
    int goldTaken_ = 0;
    int elixirTaken_ = 0;
};
