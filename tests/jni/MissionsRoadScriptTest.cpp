#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "jni/RoadRun.h"

// scripts/run --missions --fast: from the home base a mission claimed and the battle missions
// shown, the leaderboards and a visit to a player's base from its row, the way home, then a
// campaign level reset and its battle started from the attack menu, against the local game
// server.
namespace {

using RoadRun::linesStartingWith;

TEST(MissionsRoadScriptTest, ClaimsAMissionVisitsFromTheBoardsResetsALevelAndStartsItsBattle)
{
    const RoadRun::Run missions = RoadRun::run(" --missions --fast");
    const std::string& output = missions.output;
    EXPECT_TRUE(WIFEXITED(missions.status) && WEXITSTATUS(missions.status) == 0) << output;
    EXPECT_TRUE(linesStartingWith(output, "[error]").empty()) << output;

    const std::vector<std::string> reached = {
        "reached: node ZRTaskLayer",        "reached: gone ZRLoadingSprite",    "reached: gone ZRLoadingSprite",
        "reached: gone ZRTaskLayer",
        "reached: node ZRRankLayer",        "reached: gone ZRLoadingSprite",    "reached: gone ZRLoadingSprite",
        "reached: node ZRFriendHomeUILayer",
        "reached: node HomeUILayer",        "reached: node ZRDuplicateLayerViewCell",
        "reached: scene ZRBattleScene",
    };
    EXPECT_EQ(RoadRun::stamped(output, {"reached"}), reached) << output;

    std::vector<std::string> requests;
    for (const RoadRun::Request& request : RoadRun::serverRequests(output)) {
        if (request.route.rfind("mission.", 0) == 0 || request.route.rfind("fb.", 0) == 0
            || request.route.find("Rank") != std::string::npos || request.route.find("rank") != std::string::npos
            || request.route == "player.playerHandler.show")
            requests.push_back(request.route + " " + request.body);
    }
    // The home base past the tutorial asks for the day's gift whenever it opens.
    const std::vector<std::string> expected = {
        "mission.missionHandler.getDailyLogins {}",
        "mission.missionHandler.getPlayerMissions {\"type\":\"daily\"}",
        "mission.missionHandler.getReward {\"id\":901}",
        "mission.missionHandler.getPlayerMissions {\"type\":\"fight\"}",
        "clan.clanHandler.getRankList {}",
        "player.rankHandler.rank {}",
        "player.playerHandler.show {\"pid\":8002}",
        "player.playerHandler.show {}",
        "mission.missionHandler.getDailyLogins {}",
        "fb.fbHandler.list {\"fbid\":100}",
        "fb.fbHandler.reset {\"fbid\":100,\"nodeid\":100}",
        "player.playerHandler.show {}",
    };
    EXPECT_EQ(requests, expected) << output;
}

} // namespace
