#pragma once

#include <jansson.h>

namespace eng {
class Object;
}

// A campaign level as the campaign screen posts it to start the battle: a dictionary of
// texts. "building" is the JSON text of the enemy base; "army" and "player" the JSON texts of
// the player's army and record; "fid", "gold", "elixir", "gold_snatch", "elixir_snatch" are
// numbers as text (the snatch entries may be absent); "name" is text; "lansquenet" maps each
// mercenary key to the JSON text of its offer.
class CampaignLevelConfig {
public:
    // The battle JSON the battle controller reads in campaign state: the parsed enemy base
    // with "army", "player", "enemy" and, when offered, "mercenary" added. A new reference
    // for the caller, or null (logged) when a text does not parse or the base is no object.
    // "enemy" "id" is the level id, the leading number of "fid".
    static json_t* createBattleJson(const eng::Object* level);
};
