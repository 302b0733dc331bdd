#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "jni/RoadRun.h"

// scripts/run with host/scripts/mail.txt, on the shell's fast clock against the local game
// server's mail routes: the account switch from the settings, the day's gift taken, the mail's
// battle tab and a defence replayed, the music switched off, the game information, and the
// log-out ending on the start screen, where the shell stops by itself.
namespace {

using RoadRun::linesStartingWith;

bool isMailRoadRoute(const std::string& route)
{
    return route.rfind("mission.", 0) == 0 || route == "player.msgHandler.list" || route == "war.warHandler.get"
           || route == "player.playerHandler.show" || route == "player.pushHandler.setStatus";
}

TEST(MailRoadScriptTest, TakesTheGiftReplaysADefenceAndLogsOutToTheStartScreen)
{
    const RoadRun::Run mail = RoadRun::run(" --fast --scenario=tests/fixtures/mail/game_road.json"
                                           " --after=host/scripts/mail.txt");
    const std::string& output = mail.output;
    EXPECT_TRUE(WIFEXITED(mail.status) && WEXITSTATUS(mail.status) == 0) << output;
    EXPECT_TRUE(linesStartingWith(output, "[error]").empty()) << output;

    const std::vector<std::string> reached = {
        "reached: node ZRSettingLayer",      "reached: activity ZRNaviActivity",
        "reached: scene ZRHomeScene",        "reached: node ZRDailyGiftLayer",
        "reached: gone ZRDailyGiftLayer",    "reached: node ZRMessageLayer",
        "reached: node ZRMessageBattleTableViewCell", "reached: scene ZRBattleScene",
        "reached: scene ZRHomeScene",        "reached: node ZRSettingLayer",
        "reached: activity ZRNaviActivity",
    };
    EXPECT_EQ(RoadRun::stamped(output, {"reached"}), reached) << output;

    std::vector<std::string> requests;
    for (const RoadRun::Request& request : RoadRun::serverRequests(output)) {
        if (isMailRoadRoute(request.route))
            requests.push_back(request.route + " " + request.body);
    }
    // The offline-attack report's list at each login, the gift, the mail window opening (type 4
    // twice) and its battle tab, the replay, and the way home, whose base asks for the gift again.
    const std::vector<std::string> expected = {
        "player.msgHandler.list {\"type\":1}",
        "player.msgHandler.list {\"type\":1}",
        "mission.missionHandler.getDailyLogins {}",
        "mission.missionHandler.getLoginReward {}",
        "player.msgHandler.list {\"type\":4}",
        "player.msgHandler.list {\"type\":4}",
        "player.msgHandler.list {\"type\":1}",
        "war.warHandler.get {\"wid\":1}",
        "player.playerHandler.show {}",
        "mission.missionHandler.getDailyLogins {}",
    };
    EXPECT_EQ(requests, expected) << output;
}

} // namespace
