#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "jni/RoadRun.h"

// scripts/run --fast with the clan world's leader and host/scripts/clan_lead.txt after the
// road: the chat page sends a message that comes back pushed, the approval page takes an
// applicant in and the manage page sends a new description, against the local game server.
namespace {

TEST(ClanLeaderRoadScriptTest, ChatsTakesAnApplicantInAndRewritesTheDescription)
{
    const RoadRun::Run run = RoadRun::run(" --fast --scenario=" ZR_SOURCE_DIR "/tests/fixtures/clan/game_leader.json"
                                          " --after=" ZR_SOURCE_DIR "/host/scripts/clan_lead.txt");
    const std::string& output = run.output;
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << output;
    EXPECT_TRUE(RoadRun::linesStartingWith(output, "[error]").empty()) << output;

    const std::vector<std::string> reached = {
        "reached: node ZRGroupChatTableViewCell", "reached: node ZRGroupApprovalTableViewCell",
        "reached: node ZRSmallBasePanel", "reached: gone ZRSmallBasePanel"};
    EXPECT_EQ(RoadRun::stamped(output, {"reached"}), reached) << output;
    // The said message came back as the clan's push, on top of the three of the history.
    EXPECT_EQ(RoadRun::linesStartingWith(output, "[debug] clan chat: a pushed message on top, 4 in the list").size(), 1u)
        << output;

    // The own clan's record is asked for when the window opens and again after the approval
    // and after the edit, whose replies may come in either order.
    std::vector<std::string> requests;
    int details = 0;
    for (const RoadRun::Request& request : RoadRun::serverRequests(output)) {
        if (request.route == "clan.clanHandler.detail") {
            EXPECT_EQ(request.body, "{\"id\":4,\"get_member\":1}");
            ++details;
        } else if (request.route.rfind("clan.", 0) == 0) {
            requests.push_back(request.route + " " + request.body);
        }
    }
    EXPECT_EQ(details, 3) << output;
    const std::vector<std::string> expected = {
        "clan.chatHandler.history {\"clan_id\":4}",
        "clan.chatHandler.say {\"clan_id\":4,\"content\":\"今晚八点一起打城，大家记得带上治疗和援军，守住山头直到天亮再撤退\"}",
        "clan.clanHandler.applyList {\"id\":4}",
        "clan.clanHandler.approval {\"id\":31,\"approval\":1}",
        "clan.clanHandler.edit {\"id\":4,\"flag_id\":0,\"desc\":\"守住山头\",\"needApproval\":0}",
    };
    EXPECT_EQ(requests, expected) << output;
}

} // namespace
