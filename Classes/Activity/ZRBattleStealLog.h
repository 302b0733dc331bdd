#pragma once

#include "engine/base/Object.h"

// The loot of one hit on one building, queued for the battle's loot heartbeat.
class ZRBattleStealLog : public eng::Object {
public:
    // Autoreleased.
    static ZRBattleStealLog* create(int bid, int gold, int elixir);
    bool init(int bid, int gold, int elixir);

    int getBid() const { return bid_; }
    int getGold() const { return gold_; }
    int getElixir() const { return elixir_; }

private:
    int bid_ = 0;
    int gold_ = 0;
    int elixir_ = 0;
};
