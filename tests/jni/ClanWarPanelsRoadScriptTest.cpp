#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "jni/RoadRun.h"

// scripts/run with host/scripts/clan-war-panels.txt after the road: on the war map the drawer
// opens the battlefield messages, whose first row jumps to its node, and the war report; the
// support button the rescue list; the help turns a page; the war's end pushed after the next
// messages shows its result, whose close leads home; against the local game server. Then the
// rescue of a destroyed team mate from the rescue list, and the clan window's battle history
// with the reports of two past wars.
namespace {

using RoadRun::linesStartingWith;

// scripts/run --fast with the arguments, expected to end well without an error logged; its output.
std::string playedCleanly(const std::string& arguments)
{
    const RoadRun::Run road = RoadRun::run(" --fast" + arguments);
    EXPECT_TRUE(WIFEXITED(road.status) && WEXITSTATUS(road.status) == 0) << road.output;
    EXPECT_TRUE(linesStartingWith(road.output, "[error]").empty()) << road.output;
    return road.output;
}

// The requests of the routes starting with `prefix`, "route body", in order.
std::vector<std::string> requestsOf(const std::string& output, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const RoadRun::Request& request : RoadRun::serverRequests(output)) {
        if (request.route.rfind(prefix, 0) == 0)
            found.push_back(request.route + " " + request.body);
    }
    return found;
}

TEST(ClanWarPanelsRoadScriptTest, TheWarMapsPanelsOpenFromTheirButtonsAndTheWarsEndLeadsHome)
{
    const std::string output = playedCleanly(" --after=" ZR_SOURCE_DIR "/host/scripts/clan-war-panels.txt");
    const std::vector<std::string> reached = {
        "reached: scene ZRTransitionScene",   "reached: scene ZRTerrainScene",
        "reached: node ZRClanWarGuidePanel",  "reached: gone ZRClanWarGuidePanel",
        "reached: node ZRWarMessagePanelTableViewCell", "reached: gone ZRWarMessagePanel",
        "reached: node ZRWarReportTabelCell", "reached: gone ZRWarReportPanel",
        "reached: node ZRWarReportTabelCell", "reached: gone ZRWarReportPanel",
        "reached: node ZRClanWarGuidePanel",  "reached: gone ZRClanWarGuidePanel",
        "reached: node ZRClanWarResultPanel", "reached: scene ZRHomeScene",
    };
    EXPECT_EQ(RoadRun::stamped(output, {"reached"}), reached) << output;
    // The first message's jump selected Harrow's node, the only node the road selects.
    EXPECT_EQ(linesStartingWith(output, "[info] nodeID:"), std::vector<std::string>{"[info] nodeID:10"}) << output;
    std::vector<std::string> routes;
    for (const RoadRun::Request& request : RoadRun::serverRequests(output)) {
        if (request.route.rfind("war.cwarHandler.", 0) == 0)
            routes.push_back(request.route);
    }
    EXPECT_EQ(routes, (std::vector<std::string>{"war.cwarHandler.entry", "war.cwarHandler.message",
                                                "war.cwarHandler.message"}))
        << output;
    const std::vector<RoadRun::Request> requests = RoadRun::serverRequests(output);
    ASSERT_FALSE(requests.empty());
    bool wentHome = false;
    for (const RoadRun::Request& request : requests)
        wentHome = wentHome || (request.route == "player.playerHandler.show" && request.body == R"({"from_war":1})");
    EXPECT_TRUE(wentHome) << output;
}

// The rescue button shows only for the destroyed ally; its confirmed price sends one revive,
// whose prize notice follows, and the button is gone: neither the same list nor the list
// opened again after the server's update offers anything where it stood.
TEST(ClanWarPanelsRoadScriptTest, ADestroyedTeamMateIsRescuedFromTheRescueList)
{
    const std::string output = playedCleanly(" --scenario=" ZR_SOURCE_DIR "/tests/fixtures/clanwar/game_road.json"
                                             " --after=" ZR_SOURCE_DIR "/host/scripts/clan-war-rescue.txt");
    const std::vector<std::string> reached = {
        "reached: scene ZRTransitionScene",   "reached: scene ZRTerrainScene",
        "reached: node ZRClanWarGuidePanel",  "reached: gone ZRClanWarGuidePanel",
        "reached: node ZRWarReportTabelCell", "reached: node ZRTerrainDialogLayer",
        "reached: node ZRTerrainDialogLayer", "reached: gone ZRTerrainDialogLayer",
        "reached: gone ZRWarReportPanel",     "reached: node ZRWarReportTabelCell",
        "reached: gone ZRWarReportPanel",
    };
    EXPECT_EQ(RoadRun::stamped(output, {"reached"}), reached) << output;
    const std::vector<std::string> requests = requestsOf(output, "war.cwarHandler.");
    ASSERT_EQ(requests.size(), 2u) << output;
    EXPECT_EQ(requests[0].rfind("war.cwarHandler.entry ", 0), 0u) << output;
    EXPECT_EQ(requests[1].rfind("war.cwarHandler.revive ", 0), 0u) << output;
    EXPECT_NE(requests[1].find("\"pid\":7002"), std::string::npos) << output;
}

// A war's detail button opens its report; while the report is up the other rows' buttons take
// no tap, and its close gives them back, so the next war's report opens.
TEST(ClanWarPanelsRoadScriptTest, TheClanWindowsHistoryOpensPastWarsReportsOneAfterTheOther)
{
    const std::string output = playedCleanly(" --scenario=" ZR_SOURCE_DIR "/tests/fixtures/clanwar/game_signup_leader.json"
                                             " --after=" ZR_SOURCE_DIR "/host/scripts/clan-war-history.txt");
    const std::vector<std::string> reached = {
        "reached: node ZRGroupChatTableViewCell",
        "reached: node ZRRuneSprite",
        "reached: node ZRGroupBattleHistoryTableViewCell",
        "reached: node ZRWarReportTabelCell",
        "reached: gone ZRWarReportPanel",
        "reached: node ZRWarReportTabelCell",
        "reached: gone ZRWarReportPanel",
        "reached: gone ZRGroupCheckBattleHistoryLayer",
    };
    EXPECT_EQ(RoadRun::stamped(output, {"reached"}), reached) << output;
    const std::vector<std::string> expected = {
        "war.cwarHandler.history {}",
        "war.cwarHandler.detail {\"cwid\":31}",
        "war.cwarHandler.detail {\"cwid\":30}",
    };
    std::vector<std::string> requests = requestsOf(output, "war.cwarHandler.history");
    for (const std::string& detail : requestsOf(output, "war.cwarHandler.detail"))
        requests.push_back(detail);
    EXPECT_EQ(requests, expected) << output;
}

} // namespace
