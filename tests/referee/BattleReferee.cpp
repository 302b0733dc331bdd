// Fights one raid headless with the game's own battle engine, for the local game server's
// raids on the player: the server has an opponent attack, and what the battle left is what the
// player's replay of it will show.
//
//   battle_referee < {"battle": {raid reply: "buildings", "army", "my_tech", "enemy_tech",
//                                "player", "enemy"},
//                     "placements": [{"t": seconds of the fight, "x", "y", "type", "level"}...]}
//
// prints one line {"gold", "elixir": what the defender lost, "lost": [{"bid", "gold", "elixir"}
// of each building robbed], "percent", "stars", "ruins": [ids of the buildings that fell],
// "soldier_log": the placements as the server keeps them, "end_time": the end request's time}. Exit status 1, with the reason on stderr, when the
// input is not such a battle.
#include <jansson.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "tests/support/BattleHarness.h"
#include "tests/support/ProcessTemporaryDirectory.h"

namespace {

using namespace battle_harness;

// The loot each building gave, summed over the heartbeats' "steal" entries.
json_t* lostByBuilding(const Outcome& outcome)
{
    static const std::string Heartbeat = "war.warHandler.update1 ";
    std::map<json_int_t, std::pair<json_int_t, json_int_t>> lost;
    for (const std::string& line : outcome.serverLog) {
        if (line.rfind(Heartbeat, 0) != 0)
            continue;
        json_t* body = json_loads(line.c_str() + Heartbeat.size(), 0, nullptr);
        std::size_t index = 0;
        const json_t* entry = nullptr;
        json_array_foreach(json_object_get(body, "steal"), index, entry)
        {
            auto& amounts = lost[json_integer_value(json_object_get(entry, "bid"))];
            amounts.first += json_integer_value(json_object_get(entry, "gold"));
            amounts.second += json_integer_value(json_object_get(entry, "elixir"));
        }
        json_decref(body);
    }
    json_t* list = json_array();
    for (const auto& [bid, amounts] : lost)
        json_array_append_new(list, json_pack("{s:I, s:I, s:I}", "bid", bid, "gold", amounts.first, "elixir", amounts.second));
    return list;
}

json_t* resultOf(const Outcome& outcome)
{
    json_t* ruins = json_array();
    for (const ZRBattleFinalState::Piece& building : outcome.finalState.buildings) {
        if (!building.active || building.hitPoints <= 0)
            json_array_append_new(ruins, json_integer(building.id));
    }
    json_t* log = json_loads(outcome.soldierLog.c_str(), 0, nullptr);
    return json_pack("{s:I, s:I, s:o, s:i, s:i, s:o, s:o, s:I}", "gold",
                     static_cast<json_int_t>(outcome.finalState.goldLost), "elixir",
                     static_cast<json_int_t>(outcome.finalState.elixirLost), "lost", lostByBuilding(outcome), "percent",
                     static_cast<int>(outcome.finalState.percent), "stars", static_cast<int>(outcome.finalState.stars),
                     "ruins", ruins, "soldier_log", log ? log : json_array(), "end_time",
                     static_cast<json_int_t>(outcome.reportedEndTime));
}

}  // namespace

int main()
{
    // Whatever the game writes goes to a directory of this process's own.
    setenv("XDG_DATA_HOME", processTemporaryDirectory().c_str(), 1);
    json_error_t error;
    json_t* input = json_loadf(stdin, 0, &error);
    const json_t* battle = json_object_get(input, "battle");
    const json_t* placements = json_object_get(input, "placements");
    if (!json_is_object(battle) || !json_is_array(json_object_get(battle, "buildings")) || !json_is_array(placements)) {
        std::fprintf(stderr, "battle_referee: the input is no battle with placements (%s)\n",
                     input ? "missing parts" : error.text);
        json_decref(input);
        return 1;
    }
    json_t* army = json_pack("{s:O, s:O}", "army", json_object_get(battle, "army"), "placements", placements);
    const Outcome outcome = runBattle(*battle, *army, ZR_MAP_SCENE_STATE_RAID);
    json_t* result = resultOf(outcome);
    char* text = json_dumps(result, JSON_COMPACT);
    std::printf("%s\n", text ? text : "{}");
    std::free(text);
    json_decref(result);
    json_decref(army);
    json_decref(input);
    return 0;
}
