#include <gtest/gtest.h>

#include <jansson.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "jni/RoadFigures.h"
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

// The one line that starts so, read as JSON; null without it.
json_t* lineRead(const std::string& output, const std::string& start)
{
    const std::vector<std::string> found = linesStartingWith(output, start);
    return found.size() == 1 ? json_loads(found.front().substr(start.size()).c_str(), 0, nullptr) : nullptr;
}

// The figures of the road's one line that starts so, read by the reader.
RoadFigures::Figures figuresOf(const std::string& output, const std::string& start,
                               RoadFigures::Figures (*read)(const json_t*))
{
    json_t* line = lineRead(output, start);
    const RoadFigures::Figures figures = read(line);
    json_decref(line);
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
    const RoadFigures::Figures store = figuresOf(output, "player: ", RoadFigures::ofStore);
    EXPECT_EQ(store, figuresOf(output, "run: server player: ", RoadFigures::ofServer)) << output;
    EXPECT_EQ(store.at("gem"), "240") << output;
    EXPECT_EQ(store.at("army"), R"({"1":2})") << output;
}

} // namespace
