#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "jni/RoadRun.h"

// scripts/run with host/scripts/clan-war-panels.txt after the road: on the war map the drawer
// opens the battlefield messages, whose first row jumps to its node, and the war report; the
// support button the rescue list; the help turns a page; the war's end pushed after the next
// messages shows its result, whose close leads home; against the local game server.
namespace {

using RoadRun::linesStartingWith;

TEST(ClanWarPanelsRoadScriptTest, TheWarMapsPanelsOpenFromTheirButtonsAndTheWarsEndLeadsHome)
{
    const RoadRun::Run road = RoadRun::run(" --fast --after=" ZR_SOURCE_DIR "/host/scripts/clan-war-panels.txt");
    const std::string& output = road.output;
    EXPECT_TRUE(WIFEXITED(road.status) && WEXITSTATUS(road.status) == 0) << output;
    EXPECT_TRUE(linesStartingWith(output, "[error]").empty()) << output;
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

} // namespace
