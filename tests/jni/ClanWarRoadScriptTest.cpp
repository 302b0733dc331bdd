#include <gtest/gtest.h>

#include <jansson.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "jni/RoadRun.h"

// scripts/run with host/scripts/clan-war-play.txt, on the shell's fast clock against the local
// game server's clan-war world: a position taken before the war and the road home; then on the
// war map a move with its walking figure, a scout, an attack bought out of the cooldown into the
// clan-war battle and back, a second move bought out of the cooldown, the own base taken and
// revived, a second battle with a mercenary bought and placed, and the way home.
namespace {

using RoadRun::linesStartingWith;

bool isClanWarRoute(const std::string& route)
{
    return route.rfind("war.cw", 0) == 0 || route == "player.playerHandler.show";
}

// The gems of the one line that starts so, read at the path of objects given; -1 without it.
int gemsOf(const std::string& output, const std::string& start, const std::vector<const char*>& path)
{
    const std::vector<std::string> found = linesStartingWith(output, start);
    if (found.size() != 1)
        return -1;
    json_t* read = json_loads(found.front().substr(start.size()).c_str(), 0, nullptr);
    const json_t* figures = read;
    for (const char* key : path)
        figures = json_object_get(figures, key);
    const json_t* gem = json_object_get(figures, "gem");
    const int gems = json_is_integer(gem) ? static_cast<int>(json_integer_value(gem)) : -1;
    json_decref(read);
    return gems;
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

    // The mercenaries cost the first price of their offer, 10 of the 250 gems, on both sides.
    EXPECT_EQ(gemsOf(output, "player: ", {}), 240) << output;
    EXPECT_EQ(gemsOf(output, "run: server player: ", {"player"}), 240) << output;
}

} // namespace
