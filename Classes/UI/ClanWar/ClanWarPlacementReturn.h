#pragma once

#include <jansson.h>

#include "engine/base/Object.h"

// The way back to the clan-war placement map from a base visited from it: whatever the entry
// reply says, the clan's sign-up index is asked for again and the placement map opens with
// it. It keeps nothing of either reply, and lives only as long as its requests hold it.
// Main thread only.
class ClanWarPlacementReturn : public eng::Object {
public:
    static ClanWarPlacementReturn* create();

    // The entry reply: sends "war.cwarHandler.index" for the player's clan.
    void resultOfEntrySelectBattle(json_t& reply);
    // The index reply: on success the placement map becomes the current activity.
    void resultOfEntrySelectBattleInfo(json_t& reply);

private:
    ClanWarPlacementReturn() = default;
};
