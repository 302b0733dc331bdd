#include <gtest/gtest.h>

#include <jansson.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "jni/RoadRun.h"

// scripts/run on the fresh account with host/scripts/tutorial.txt, on the shell's fast clock:
// the whole tutorial from the opening story to the missions window against the local game
// server, which keeps every step the game stores.
namespace {

using RoadRun::linesStartingWith;

// The tutorial steps the game stored, in the order the server got them.
std::vector<int> storedSteps(const std::string& output)
{
    std::vector<int> steps;
    for (const RoadRun::Request& request : RoadRun::serverRequests(output)) {
        if (request.route != "player.playerHandler.update")
            continue;
        json_t* body = json_loads(request.body.c_str(), 0, nullptr);
        if (const json_t* step = json_object_get(body, "init"))
            steps.push_back(static_cast<int>(json_integer_value(step)));
        json_decref(body);
    }
    return steps;
}

std::vector<std::string> requestsOf(const std::string& output, const std::string& route)
{
    std::vector<std::string> found;
    for (const RoadRun::Request& request : RoadRun::serverRequests(output)) {
        if (request.route == route)
            found.push_back(request.body);
    }
    return found;
}

TEST(TutorialRoadScriptTest, ANewPlayerIsLedFromTheStoryToTheMissionsWindowWithEveryStepStored)
{
    const RoadRun::Run tutorial
        = RoadRun::run(" --fast --scenario=tests/fixtures/tutorial/game.json --after=host/scripts/tutorial.txt");
    const std::string& output = tutorial.output;
    EXPECT_TRUE(WIFEXITED(tutorial.status) && WEXITSTATUS(tutorial.status) == 0) << output;
    EXPECT_TRUE(linesStartingWith(output, "[error]").empty()) << output;

    const std::vector<std::string> reached = {
        "reached: node ZRDuplicateLayerViewCell", "reached: scene ZRBattleScene", "reached: node ZRBattleEndLayer",
        "reached: scene ZRHomeScene",             "reached: node ZRGuideP100",    "reached: gone ZRGuideP100",
        "reached: node ZRTaskLayer",              "reached: node ZRTaskTableViewCell",
    };
    EXPECT_EQ(RoadRun::stamped(output, {"reached"}), reached) << output;

    // The first check stores 1 and the story 0; the story's timers store 2 again after the
    // taps; the campaign list and the battle store 7 again; the quick finish and its tap both
    // store 32.
    const std::vector<int> path = {1,  0,  2,  2,  2,  3,  4,  5,  6,  7,  7,  7,  8,  9,  11, 12, 13, 15, 16,
                                   17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 32, 100};
    EXPECT_EQ(storedSteps(output), path) << output;

    EXPECT_EQ(requestsOf(output, "building.buildHandler.train"),
              std::vector<std::string>{R"({"bid":2,"cnt":20,"sid":"s01"})"});
    // The three demolition rats, then the five dragons the battle lends.
    std::vector<std::string> kinds;
    for (const std::string& body : requestsOf(output, "fb.fbHandler.soldierSend")) {
        json_t* parsed = json_loads(body.c_str(), 0, nullptr);
        const char* kind = json_string_value(json_object_get(parsed, "st"));
        kinds.push_back(kind ? kind : "?");
        json_decref(parsed);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"s05", "s05", "s05", "s09", "s09", "s09", "s09", "s09"}));
    EXPECT_EQ(requestsOf(output, "player.playerHandler.update").size() - storedSteps(output).size(), 2u)
        << "a refused and an accepted name";
    EXPECT_EQ(requestsOf(output, "building.buildHandler.build").size(), 1u) << "the builder hut";
    EXPECT_EQ(requestsOf(output, "building.buildHandler.upgrade"), std::vector<std::string>{R"({"bid":1,"fammer":3})"});
}

struct ResumeCase {
    const char* name;
    const char* scenario;
    // The steps stored from the home base's check on: the checkpoint, then the step its tap
    // leads to, if any.
    std::vector<int> stored;
};

const ResumeCase resumeCases[] = {
    // Left in the battle: back at the attack button, where a tap does nothing.
    {"InTheBattleResumesAtTheAttack", "game_step12.json", {7}},
    // Left at the town hall's upgrade panel: back at the last introduction, a tap on to the
    // town hall.
    {"AtTheUpgradePanelResumesAtTheLastIntroduction", "game_step29.json", {27, 28}},
};

class TutorialResumeScriptTest : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(TutorialResumeScriptTest, ANewStartGoesOnFromTheCheckpointBeforeTheStepTheServerHolds)
{
    const ResumeCase& resume = GetParam();
    const RoadRun::Run run = RoadRun::run(std::string(" --fast --scenario=tests/fixtures/tutorial/") + resume.scenario
                                          + " --after=host/scripts/tutorial_resume.txt");
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    EXPECT_TRUE(linesStartingWith(run.output, "[error]").empty()) << run.output;
    EXPECT_EQ(storedSteps(run.output), resume.stored) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Accounts, TutorialResumeScriptTest, ::testing::ValuesIn(resumeCases),
                         [](const ::testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

} // namespace
