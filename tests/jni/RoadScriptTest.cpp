#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>

#include "jni/RoadRun.h"

// scripts/run as a newcomer runs it, on the shell built here: the whole road to the home base,
// in the Java mode (the default) and in the direct mode.
namespace {

using RoadRun::linesStartingWith;

TEST(RoadScriptTest, BothModesWalkTheSameRoadToTheHomeBaseWithTheJavaSidesAnswers)
{
    struct Mode {
        const char* name;
        const char* arguments;
    };
    const Mode modes[] = {{"Java", ""}, {"direct", " --no-java"}};
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        const RoadRun::Run run = RoadRun::run(mode.arguments);
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
        EXPECT_EQ(RoadRun::stamped(run.output, {"activity", "scene"}), RoadRun::RoadToHome) << run.output;
        EXPECT_EQ(linesStartingWith(run.output, "run: home base reached").size(), 1u) << run.output;
        EXPECT_TRUE(linesStartingWith(run.output, "[error]").empty()) << run.output;
        // Every call of the bridge found its method on the Java side, which answered.
        EXPECT_TRUE(linesStartingWith(run.output, "[info] isHave:0").empty()) << run.output;
        EXPECT_EQ(linesStartingWith(run.output, "ZRActivity: sdkLogin: signed in").size(), 1u) << run.output;
        EXPECT_EQ(linesStartingWith(run.output, "ZRActivity: analytics: login event").size(), 1u) << run.output;
    }
}

} // namespace
