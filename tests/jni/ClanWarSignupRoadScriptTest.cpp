#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "jni/RoadRun.h"

// scripts/run --fast with the clan war's sign-up scenarios and their scripts after the road:
// the leader signs up from the clan window's tournament page by taking a position on the
// placement map and comes home; a member with a position enters the war being fought from
// the attack menu's clan-war tab; against the local game server.
namespace {

// The clan-war routes the game sent with their bodies, in order.
std::vector<std::string> clanWarRequests(const std::string& output)
{
    std::vector<std::string> requests;
    for (const RoadRun::Request& request : RoadRun::serverRequests(output)) {
        if (request.route.rfind("war.cwarHandler.", 0) == 0 || request.route == "player.playerHandler.show")
            requests.push_back(request.route + " " + request.body);
    }
    return requests;
}

TEST(ClanWarSignupRoadScriptTest, TheLeaderTakesAPositionFromTheTournamentPageAndComesHome)
{
    const RoadRun::Run run = RoadRun::run(" --fast --scenario=" ZR_SOURCE_DIR "/tests/fixtures/clanwar/game_signup_leader.json"
                                          " --after=" ZR_SOURCE_DIR "/host/scripts/clan_war_signup.txt");
    const std::string& output = run.output;
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << output;
    EXPECT_TRUE(RoadRun::linesStartingWith(output, "[error]").empty()) << output;
    const std::vector<std::string> reached = {
        "reached: node ZRGroupChatTableViewCell", "reached: node ZRSmallBasePanel", "reached: scene ZRTransitionScene",
        "reached: scene ZRTerrainScene",          "reached: node ZRTerrainDialogLayer", "reached: scene ZRHomeScene"};
    EXPECT_EQ(RoadRun::stamped(output, {"reached"}), reached) << output;
    const std::vector<std::string> expected = {
        "war.cwarHandler.index {\"id\":4}",
        "war.cwarHandler.signup {\"nodeId\":7}",
        "player.playerHandler.show {\"from_war\":1}",
    };
    EXPECT_EQ(clanWarRequests(output), expected) << output;
}

TEST(ClanWarSignupRoadScriptTest, AMemberWithAPositionEntersTheWarFromTheAttackMenu)
{
    const RoadRun::Run run = RoadRun::run(" --fast --scenario=" ZR_SOURCE_DIR "/tests/fixtures/clanwar/game_signup_fighting.json"
                                          " --after=" ZR_SOURCE_DIR "/host/scripts/clan_war_fight.txt");
    const std::string& output = run.output;
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << output;
    EXPECT_TRUE(RoadRun::linesStartingWith(output, "[error]").empty()) << output;
    const std::vector<std::string> reached = RoadRun::stamped(output, {"reached"});
    ASSERT_FALSE(reached.empty()) << output;
    EXPECT_EQ(reached.back(), "reached: scene ZRTerrainScene") << output;
    // The war's id of the index reply is the one the entry asks for.
    const std::vector<std::string> expected = {
        "war.cwarHandler.index {\"id\":1}",
        "war.cwarHandler.entry {\"sence_id\":31}",
    };
    EXPECT_EQ(clanWarRequests(output), expected) << output;
}

}  // namespace
