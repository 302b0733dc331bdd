#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "jni/RoadRun.h"

// scripts/run --visit --fast: from the home base the friends panel, a friend added by a typed
// name, a visit to that friend's base and the way home, against the local game server.
namespace {

using RoadRun::linesStartingWith;

TEST(VisitRoadScriptTest, AddsAFriendByATypedNameVisitsTheirBaseAndGoesHome)
{
    const RoadRun::Run visit = RoadRun::run(" --visit --fast");
    const std::string& output = visit.output;
    EXPECT_TRUE(WIFEXITED(visit.status) && WEXITSTATUS(visit.status) == 0) << output;
    EXPECT_TRUE(linesStartingWith(output, "[error]").empty()) << output;

    std::vector<std::string> road = RoadRun::RoadToHome;
    for (int base = 0; base < 2; ++base)
        road.insert(road.end(), {"activity: ZRHomeActivity", "scene: ZRTransitionScene", "scene: ZRHomeScene"});
    EXPECT_EQ(RoadRun::stamped(output, {"activity", "scene"}), road) << output;
    const std::vector<std::string> reached = {
        "reached: node ZRFriendsTableViewCell", "reached: node ZRFriendsAddLayer", "reached: gone ZRFriendsAddLayer",
        "reached: node ZRFriendHomeUILayer",    "reached: node HomeUILayer",
    };
    EXPECT_EQ(RoadRun::stamped(output, {"reached"}), reached) << output;
    // The shell tells how much it typed, never what: a box may hold a password.
    EXPECT_EQ(linesStartingWith(output, "shell: typed 12 bytes").size(), 1u) << output;

    // The name as typed, the visit of the player the server added, and the own base again.
    std::vector<std::string> requests;
    for (const RoadRun::Request& request : RoadRun::serverRequests(output)) {
        if (request.route == "player.friendHandler.add" || request.route == "player.playerHandler.show")
            requests.push_back(request.route + " " + request.body);
    }
    const std::vector<std::string> expected = {
        "player.friendHandler.add {\"name\":\"北境守望\"}",
        "player.playerHandler.show {\"pid\":8005}",
        "player.playerHandler.show {}",
    };
    EXPECT_EQ(requests, expected) << output;
}

} // namespace
