#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// scripts/run as a newcomer runs it, on the shell built here: the whole road to the home base,
// in the Java mode (the default) and in the direct mode.
namespace {

struct RoadRun {
    int status = -1;
    std::string output;
};

RoadRun runRoad(const std::string& arguments)
{
    // The bound only ends a road that hangs; a sound one takes seconds.
    const std::string command = "ZR_HOST=" ZR_HOST_PROGRAM " timeout 240 " ZR_SOURCE_DIR "/scripts/run --until-home"
        + arguments + " 2>&1 </dev/null";
    RoadRun run;
    if (FILE* road = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, road)) > 0;)
            run.output.append(buffer, read);
        run.status = pclose(road);
    }
    return run;
}

std::vector<std::string> lines(const std::string& output)
{
    std::vector<std::string> all;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        all.push_back(line);
    return all;
}

// The activity and scene lines without their time stamps, which follow the network's pace.
std::vector<std::string> steps(const std::string& output)
{
    std::vector<std::string> found;
    for (const std::string& line : lines(output)) {
        const std::size_t stamp = line.find("s] ");
        if (line.rfind("[", 0) == 0 && stamp != std::string::npos
            && (line.compare(stamp + 3, 10, "activity: ") == 0 || line.compare(stamp + 3, 7, "scene: ") == 0))
            found.push_back(line.substr(stamp + 3));
    }
    return found;
}

std::vector<std::string> linesStartingWith(const std::string& output, const std::string& start)
{
    std::vector<std::string> found;
    for (const std::string& line : lines(output)) {
        if (line.rfind(start, 0) == 0)
            found.push_back(line);
    }
    return found;
}

const std::vector<std::string> road = {
    "activity: ZRNaviActivity",   "scene: ZRNaviScene",     "activity: ZRSplashActivity",
    "scene: ZRTransitionScene",   "scene: ZRSplashScene",   "activity: ZRHomeActivity",
    "scene: ZRTransitionScene",   "scene: ZRHomeScene",
};

TEST(RoadScriptTest, BothModesWalkTheSameRoadToTheHomeBaseWithTheJavaSidesAnswers)
{
    struct Mode {
        const char* name;
        const char* arguments;
    };
    const Mode modes[] = {{"Java", ""}, {"direct", " --no-java"}};
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        const RoadRun run = runRoad(mode.arguments);
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
        EXPECT_EQ(steps(run.output), road) << run.output;
        EXPECT_EQ(linesStartingWith(run.output, "run: home base reached").size(), 1u) << run.output;
        EXPECT_TRUE(linesStartingWith(run.output, "[error]").empty()) << run.output;
        // Every call of the bridge found its method on the Java side, which answered.
        EXPECT_TRUE(linesStartingWith(run.output, "[info] isHave:0").empty()) << run.output;
        EXPECT_EQ(linesStartingWith(run.output, "ZRActivity: sdkLogin: signed in").size(), 1u) << run.output;
        EXPECT_EQ(linesStartingWith(run.output, "ZRActivity: analytics: login event").size(), 1u) << run.output;
    }
}

} // namespace
