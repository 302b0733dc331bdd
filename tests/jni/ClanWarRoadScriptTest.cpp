#include <gtest/gtest.h>

#include <jansson.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "jni/RoadRun.h"

// scripts/run with host/scripts/clan-war-play.txt, on the shell's fast clock against the local
// game server's clan-war world: a position taken before the war and the road home; then on the
// war map a move with its walking figure, a scout, an attack bought out of the cooldown into the
// clan-war battle and back, a second move bought out of the cooldown, the own base taken and
// revived, a second battle with a troop of the army and a bought mercenary placed, and the way
// home, where the game and the server agree on the figures and the army the battle left.
namespace {

using RoadRun::linesStartingWith;

bool isClanWarRoute(const std::string& route)
{
    return route.rfind("war.cw", 0) == 0 || route == "player.playerHandler.show";
}

std::string textOf(const json_t* value)
{
    char* dumped = json_dumps(value, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
    std::string result = dumped ? dumped : "";
    std::free(dumped);
    return result;
}

const std::vector<const char*> Figures = {"id",      "init",    "gold",       "elixir",      "gem",  "crystal",
                                          "maxGold", "maxElixir", "freeFammer", "totalFammer", "rank", "vip"};

// The one line that starts so, read as JSON; null without it.
json_t* lineRead(const std::string& output, const std::string& start)
{
    const std::vector<std::string> found = linesStartingWith(output, start);
    return found.size() == 1 ? json_loads(found.front().substr(start.size()).c_str(), 0, nullptr) : nullptr;
}

// The game's store as the shell's "player" line prints it: its figures and its army by kind.
std::map<std::string, std::string> storeFigures(const std::string& output)
{
    std::map<std::string, std::string> figures;
    json_t* store = lineRead(output, "player: ");
    for (const char* field : Figures)
        figures[field] = textOf(json_object_get(store, field));
    figures["army"] = textOf(json_object_get(store, "army"));
    json_decref(store);
    return figures;
}

// The server's model in the same shape: its player block's figures and its army by kind.
std::map<std::string, std::string> serverFigures(const std::string& output)
{
    std::map<std::string, std::string> figures;
    json_t* model = lineRead(output, "run: server player: ");
    const json_t* player = json_object_get(model, "player");
    for (const char* field : Figures)
        figures[field] = textOf(json_object_get(player, field));
    json_t* army = json_object();
    std::size_t index;
    json_t* each;
    json_array_foreach(json_object_get(model, "army"), index, each) {
        if (json_integer_value(json_object_get(each, "cnt")) > 0)
            json_object_set(army, std::to_string(json_integer_value(json_object_get(each, "type"))).c_str(),
                            json_object_get(each, "cnt"));
    }
    figures["army"] = textOf(army);
    json_decref(army);
    json_decref(model);
    return figures;
}

TEST(ClanWarRoadScriptTest, PlacesMovesScoutsAttacksRevivesAndGoesHome)
{
    const RoadRun::Run war = RoadRun::run(" --fast --scenario=tests/fixtures/clanwar/game_road.json"
                                          " --after=host/scripts/clan-war-play.txt");
    const std::string& output = war.output;
    EXPECT_TRUE(WIFEXITED(war.status) && WEXITSTATUS(war.status) == 0) << output;
    EXPECT_TRUE(linesStartingWith(output, "[error]").empty()) << output;

    const std::vector<std::string> reached = {
        "reached: scene ZRTerrainScene",    "reached: node ZRClanWarGuidePanel",  "reached: gone ZRClanWarGuidePanel",
        "reached: node ZRTerrainDialogLayer", "reached: scene ZRHomeScene",
        "reached: scene ZRTerrainScene",    "reached: node ZRTerrainChessman",    "reached: gone ZRTerrainChessman",
        "reached: node ZRTerrainDialogLayer", "reached: node ZRTerrainDialogLayer", "reached: scene ZRBattleScene",
        "reached: scene ZRTerrainScene",    "reached: node ZRTerrainDialogLayer", "reached: node ZRTerrainChessman",
        "reached: gone ZRTerrainChessman",  "reached: node ZRTerrainDialogLayer", "reached: node ZRTerrainDialogLayer",
        "reached: scene ZRBattleScene",     "reached: node ZRSmallBasePanel",     "reached: node ZRBattleEndLayer",
        "reached: scene ZRTerrainScene",    "reached: scene ZRHomeScene",
    };
    EXPECT_EQ(RoadRun::stamped(output, {"reached"}), reached) << output;

    std::vector<std::string> requests;
    for (const RoadRun::Request& request : RoadRun::serverRequests(output)) {
        if (isClanWarRoute(request.route))
            requests.push_back(request.route + " " + request.body);
    }
    // The index, the placement and the way home; the war map, the move, the scout, the bought-off cooldown
    // and the attack, the battle left without troops and the map again, the second cooldown
    // bought off and its move, the revive of the own base; the third cooldown bought off and the
    // attack, a troop placed, the mercenary offer bought and one of its troops (level 2, which only
    // the purchase brings) placed, the battle's end and the map again, and the way home.
    const std::vector<std::string> expected = {
        "war.cwarHandler.index {\"id\":0}",
        "war.cwarHandler.signup {\"nodeId\":7}",
        "player.playerHandler.show {\"from_war\":1}",
        "war.cwarHandler.entry {\"sence_id\":31}",
        "war.cwarHandler.move {\"nodeId\":7,\"sence_id\":31}",
        "war.cwarHandler.detect {\"sence_id\":31,\"pid\":8101}",
        "war.cwarHandler.resetTickTime {\"sence_id\":31}",
        "war.cwarHandler.attack {\"sence_id\":31,\"nodeId\":10}",
        "war.cwdetailHandler.end {}",
        "war.cwarHandler.entry {\"sence_id\":31}",
        "war.cwarHandler.resetTickTime {\"sence_id\":31}",
        "war.cwarHandler.move {\"nodeId\":3,\"sence_id\":31}",
        "war.cwarHandler.revive {\"sence_id\":31,\"pid\":7001}",
        "war.cwarHandler.resetTickTime {\"sence_id\":31}",
        "war.cwarHandler.attack {\"sence_id\":31,\"nodeId\":10}",
        "war.cwdetailHandler.soldierSend {\"t\":0,\"x\":11,\"y\":28,\"st\":\"s01\",\"sc\":1,\"level\":1}",
        "war.cwdetailHandler.buy {\"itemid\":1101}",
        "war.cwdetailHandler.soldierSend {\"t\":3250000,\"x\":11,\"y\":28,\"st\":\"s01\",\"sc\":1,\"level\":2}",
        "war.cwdetailHandler.end {}",
        "war.cwarHandler.entry {\"sence_id\":31}",
        "player.playerHandler.show {\"from_war\":1}",
    };
    EXPECT_EQ(requests, expected) << output;

    // Home from the war, the game and the server agree figure by figure: the mercenaries cost
    // the first price of their offer, 10 of the 250 gems, and of the army's three troops the one
    // placed is gone (the mercenary placed was not the army's).
    const std::map<std::string, std::string> store = storeFigures(output);
    EXPECT_EQ(store, serverFigures(output)) << output;
    EXPECT_EQ(store.at("gem"), "240") << output;
    EXPECT_EQ(store.at("army"), R"({"1":2})") << output;
}

} // namespace
