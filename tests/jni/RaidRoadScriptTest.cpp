#include <gtest/gtest.h>

#include <jansson.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include "jni/RoadRun.h"

// scripts/run --raid --fast: from the home base through the attack menu, the random-opponent
// search, the placements, two mercenary purchases, the end button's question answered "否",
// the battle's own end, the end screen and home, then the replay of that raid and home again,
// on the shell's fast clock, against the local game server's stored opponents; the replay ends
// in the raid's final state.
namespace {

using RoadRun::linesStartingWith;

bool isBattleRoute(const std::string& route)
{
    return route == "war.warHandler.soldierSend" || route == "war.warHandler.update1" || route == "war.warHandler.end";
}

std::vector<std::string> battleRoutes(const std::vector<std::string>& routes)
{
    std::vector<std::string> found;
    std::copy_if(routes.begin(), routes.end(), std::back_inserter(found), isBattleRoute);
    return found;
}

// "s01 at (14, 28)" from a soldierSend body.
std::string placementOf(const std::string& body)
{
    json_t* parsed = json_loads(body.c_str(), 0, nullptr);
    const char* kind = json_string_value(json_object_get(parsed, "st"));
    const std::string placement = std::string(kind ? kind : "?") + " at ("
        + std::to_string(json_integer_value(json_object_get(parsed, "x"))) + ", "
        + std::to_string(json_integer_value(json_object_get(parsed, "y"))) + ")";
    json_decref(parsed);
    return placement;
}

// "s01 at (14, 28)" from the game's "s01 level 2 at (14, 28) on step 0 of the fight".
std::string kindAndTile(const std::string& logged)
{
    const std::size_t at = logged.find(" at ");
    const std::size_t on = logged.find(" on ");
    if (at == std::string::npos || on == std::string::npos)
        return logged;
    return logged.substr(0, logged.find(' ')) + logged.substr(at, on - at);
}

// The game's placement lines among lines [from, to).
std::vector<std::string> placementsLogged(const std::vector<std::string>& lines, std::size_t from, std::size_t to)
{
    static const std::string Start = "[debug] ZRBattleActivity: ";
    std::vector<std::string> found;
    for (std::size_t index = from; index < to; ++index) {
        if (lines[index].rfind(Start, 0) == 0 && lines[index].find(" on step ") != std::string::npos)
            found.push_back(lines[index].substr(Start.size()));
    }
    return found;
}

void expectTheScreensOfTheRoad(const std::string& output)
{
    std::vector<std::string> road = RoadRun::RoadToHome;
    for (int battle = 0; battle < 2; ++battle) {
        road.insert(road.end(), {"activity: ZRBattleActivity", "scene: ZRTransitionScene", "scene: ZRBattleScene",
                                 "activity: ZRHomeActivity", "scene: ZRTransitionScene", "scene: ZRHomeScene"});
    }
    EXPECT_EQ(RoadRun::stamped(output, {"activity", "scene"}), road) << output;
    const std::vector<std::string> reached = {
        "reached: node ZRAttackMainLayer", "reached: node ZRRandomAttackLayer", "reached: scene ZRBattleScene",
        "reached: node ZRSmallBasePanel",  "reached: gone ZRSmallBasePanel",     "reached: node ZRBattleEndLayer",
        "reached: scene ZRHomeScene",      "reached: scene ZRBattleScene",       "reached: scene ZRHomeScene",
    };
    EXPECT_EQ(RoadRun::stamped(output, {"reached"}), reached) << output;
}

void expectTheServerGotEveryPlacementHeartbeatAndTheEndInTheOrderSent(const std::string& output)
{
    std::vector<std::string> received;
    for (const RoadRun::Request& request : RoadRun::serverRequests(output))
        received.push_back(request.route);
    const std::vector<std::string> battle = battleRoutes(received);
    EXPECT_EQ(battle, battleRoutes(RoadRun::sentRoutes(output)));
    // The whole army and the two batches of mercenaries went down, and the one end closes the
    // battle's requests.
    EXPECT_EQ(std::count(received.begin(), received.end(), "war.warHandler.buy"), 2) << output;
    EXPECT_EQ(std::count(battle.begin(), battle.end(), "war.warHandler.soldierSend"), 30 + 20 + 4 + 20) << output;
    EXPECT_GT(std::count(battle.begin(), battle.end(), "war.warHandler.update1"), 0) << output;
    ASSERT_FALSE(battle.empty());
    EXPECT_EQ(battle.back(), "war.warHandler.end");
    EXPECT_EQ(std::count(battle.begin(), battle.end(), "war.warHandler.end"), 1);

    // The search before the battle; home, the replay's battle and home again after it.
    const auto search = std::find(received.begin(), received.end(), "player.playerHandler.rand");
    const auto end = std::find(received.begin(), received.end(), "war.warHandler.end");
    ASSERT_NE(end, received.end());
    EXPECT_LT(search, std::find_if(received.begin(), received.end(), isBattleRoute));
    const std::vector<std::string> afterEnd(end + 1, received.end());
    std::vector<std::string> homeAndReplay;
    std::copy_if(afterEnd.begin(), afterEnd.end(), std::back_inserter(homeAndReplay),
                 [](const std::string& route) { return route.rfind("player.friendHandler.", 0) != 0; });
    // Each arrival home past the tutorial asks for the day's gift.
    const std::vector<std::string> expected = {"player.playerHandler.show", "mission.missionHandler.getDailyLogins",
                                               "war.warHandler.get", "player.playerHandler.show",
                                               "mission.missionHandler.getDailyLogins"};
    EXPECT_EQ(homeAndReplay, expected) << output;
}

void expectTheReplayToPlaceTheTroopsTheServerRecorded(const std::string& output)
{
    std::vector<std::string> sent;
    for (const RoadRun::Request& request : RoadRun::serverRequests(output)) {
        if (request.route == "war.warHandler.soldierSend")
            sent.push_back(placementOf(request.body));
    }
    const std::vector<std::string> all = RoadRun::lines(output);
    const auto replay = std::find_if(all.begin(), all.end(), [](const std::string& line) {
        return line.rfind("shell: replay of battle 1", 0) == 0;
    });
    ASSERT_NE(replay, all.end()) << output;
    const std::size_t replayLine = static_cast<std::size_t>(replay - all.begin());
    const std::vector<std::string> raid = placementsLogged(all, 0, replayLine);
    const std::vector<std::string> replayed = placementsLogged(all, replayLine, all.size());
    EXPECT_EQ(replayed, raid);
    ASSERT_EQ(raid.size(), sent.size()) << output;
    for (std::size_t index = 0; index < raid.size(); ++index)
        EXPECT_EQ(kindAndTile(raid[index]), sent[index]) << index;
}

// "ended on step N, final state H" of the shell's "battle: raid ..." line.
std::string endAndFinalState(const std::string& battleLine)
{
    const std::size_t ended = battleLine.find(" ended ");
    return ended == std::string::npos ? battleLine : battleLine.substr(ended + 1);
}

// The raid and its replay end on the same step in the same state: hit points and tiles of
// every building and troop, loot, percentage and stars. The raid's two sides have different
// research, and the replay's viewer holds the attacker's.
void expectTheReplayToEndInTheRaidsFinalState(const std::string& output)
{
    const std::vector<std::string> battles = RoadRun::stamped(output, {"battle"});
    ASSERT_EQ(battles.size(), 2u) << output;
    EXPECT_EQ(battles[0].rfind("battle: raid ended on step ", 0), 0u) << battles[0];
    EXPECT_EQ(battles[1].rfind("battle: replay ended on step ", 0), 0u) << battles[1];
    EXPECT_EQ(endAndFinalState(battles[1]), endAndFinalState(battles[0]));
}

// One run (seconds on the fast clock) for every check.
TEST(RaidRoadScriptTest, PlaysTheRaidFromTheAttackMenuAndItsReplayBackHome)
{
    const RoadRun::Run raid = RoadRun::run(" --raid --fast");
    EXPECT_TRUE(WIFEXITED(raid.status) && WEXITSTATUS(raid.status) == 0) << raid.output;
    EXPECT_TRUE(linesStartingWith(raid.output, "[error]").empty()) << raid.output;
    expectTheScreensOfTheRoad(raid.output);
    expectTheServerGotEveryPlacementHeartbeatAndTheEndInTheOrderSent(raid.output);
    expectTheReplayToPlaceTheTroopsTheServerRecorded(raid.output);
    expectTheReplayToEndInTheRaidsFinalState(raid.output);
}

} // namespace
