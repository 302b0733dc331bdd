#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "jni/RoadRun.h"

// Every shell script of host/scripts played by scripts/run on the shell's fast clock with its
// layout check, which looks at the screen at each until reached, each screenshot and the quit:
// a finding fails the script's case unless host/layout-allowed.txt lists it, and so does any
// request the local game server does not serve.
namespace {

struct ScriptRun {
    std::string name;
    std::string arguments;
};

const std::filesystem::path Scripts = ZR_SOURCE_DIR "/host/scripts";

// "clan-war_play" becomes "ClanWarPlay".
std::string caseName(const std::string& stem)
{
    std::string name;
    bool upper = true;
    for (const char c : stem) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

std::vector<std::string> scenariosOf(const std::filesystem::path& script)
{
    static const std::string Mark = "# scenario: ";
    std::vector<std::string> scenarios;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(Mark, 0) == 0)
            scenarios.push_back(line.substr(Mark.size()));
    }
    return scenarios;
}

std::vector<ScriptRun> scriptRuns()
{
    // The road (road.txt, whose first steps are start-road.txt) comes first in every run; on its
    // own it ends at the home base.
    std::vector<ScriptRun> runs = {{"Road", ""}};
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(Scripts)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() == ".txt" && file != "road.txt" && file != "start-road.txt")
            scripts.push_back(entry.path());
    }
    std::sort(scripts.begin(), scripts.end());
    for (const std::filesystem::path& script : scripts) {
        const std::string after = " --after=host/scripts/" + script.filename().string();
        std::vector<std::string> scenarios = scenariosOf(script);
        if (scenarios.empty()) {
            runs.push_back({caseName(script.stem().string()), after});
            continue;
        }
        for (const std::string& scenario : scenarios) {
            const std::string account = scenarios.size() > 1 ? "On" + caseName(std::filesystem::path(scenario).stem().string()) : "";
            runs.push_back({caseName(script.stem().string()) + account, " --scenario=" + scenario + after});
        }
    }
    return runs;
}

// The keys ("KIND WHERE") the list allows, each line "KIND WHERE  # why".
std::set<std::string> allowedFindings()
{
    std::set<std::string> allowed;
    std::ifstream in(ZR_SOURCE_DIR "/host/layout-allowed.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::string key = line.substr(0, line.find('#'));
        key.erase(key.find_last_not_of(' ') + 1);
        allowed.insert(key);
    }
    return allowed;
}

class LayoutScriptTest : public ::testing::TestWithParam<ScriptRun> {};

TEST_P(LayoutScriptTest, EveryScreenTheScriptReachesPassesTheLayoutCheck)
{
    const RoadRun::Run run = RoadRun::run(" --fast --check-layout" + GetParam().arguments);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    const std::vector<std::string> findings = RoadRun::linesStartingWith(run.output, "layout: ");
    const std::set<std::string> allowed = allowedFindings();
    std::string unlisted;
    for (const std::string& finding : findings) {
        const std::string key = finding.substr(8, finding.find(" | ") - 8);
        if (!allowed.count(key))
            unlisted += finding + "\n";
    }
    EXPECT_EQ(unlisted, "");
    // Every request of the script's road is one the local game server serves.
    std::string complaints;
    for (const std::string& line : RoadRun::linesStartingWith(run.output, "run: game server: [error]"))
        complaints += line + "\n";
    EXPECT_EQ(complaints, "");
}

INSTANTIATE_TEST_SUITE_P(Scripts, LayoutScriptTest, ::testing::ValuesIn(scriptRuns()),
                         [](const ::testing::TestParamInfo<ScriptRun>& info) { return info.param.name; });

} // namespace
