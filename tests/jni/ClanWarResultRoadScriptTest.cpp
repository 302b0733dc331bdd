#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "jni/RoadRun.h"

// scripts/run with the game server that pushes the end of a clan war right after the entry:
// the home base shows the war's result at arrival and its close takes it away.
namespace {

using RoadRun::linesStartingWith;

TEST(ClanWarResultRoadScriptTest, AWarThatEndedWhileAwayShowsItsResultOnArrivalHome)
{
    const RoadRun::Run road = RoadRun::run(" --fast --scenario=" ZR_SOURCE_DIR "/tests/fixtures/road/game_war_ended.json"
                                           " --after=" ZR_SOURCE_DIR "/host/scripts/clan-war-result.txt");
    const std::string& output = road.output;
    EXPECT_TRUE(WIFEXITED(road.status) && WEXITSTATUS(road.status) == 0) << output;
    EXPECT_TRUE(linesStartingWith(output, "[error]").empty()) << output;
    const std::vector<std::string> reached = {"reached: node ZRClanWarResultPanel", "reached: gone ZRClanWarResultPanel"};
    EXPECT_EQ(RoadRun::stamped(output, {"reached"}), reached) << output;
}

} // namespace
