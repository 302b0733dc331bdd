#include <gtest/gtest.h>

#include <jansson.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "jni/RoadFigures.h"
#include "jni/RoadRun.h"

// scripts/run --fresh --fast --after=host/scripts/play.txt: the game played from a fresh
// account against the local game server's player model. After every step the shell prints the
// game's state store and scripts/run the server's model beside it; the two agree figure by
// figure, each step changes what it should, and the next login finds the base as it was left.
namespace {

const std::string StoreStart = "player: ";
const std::string ServerStart = "run: server player: ";

using RoadFigures::Figures;
using RoadFigures::text;

// The shell's line: the store's figures, its army by kind and its levels as they stand.
Figures storeFigures(const std::string& line)
{
    json_t* store = json_loads(line.substr(StoreStart.size()).c_str(), 0, nullptr);
    Figures figures = RoadFigures::ofStore(store);
    for (const char* field : {"hall", "tech", "main_tech"})
        figures[field] = text(json_object_get(store, field));
    json_decref(store);
    return figures;
}

// The server's model in the same shape: its player block and army, the town hall's level among
// its buildings and the main technologies' levels.
Figures serverFigures(const std::string& line)
{
    json_t* model = json_loads(line.substr(ServerStart.size()).c_str(), 0, nullptr);
    Figures figures = RoadFigures::ofServer(model);
    std::size_t index;
    json_t* each;
    json_array_foreach(json_object_get(model, "buildings"), index, each) {
        if (json_integer_value(json_object_get(each, "kind")) == 100)
            figures["hall"] = text(json_object_get(each, "level"));
    }
    json_t* levels = json_array();
    json_array_foreach(json_object_get(model, "main_tech"), index, each)
        json_array_append(levels, json_object_get(each, "level"));
    figures["main_tech"] = text(levels);
    json_decref(levels);
    figures["tech"] = text(json_object_get(model, "tech"));
    json_decref(model);
    return figures;
}

struct Step {
    Figures store;
    Figures server;
};

// Every "player" line with the server's line that follows it.
std::vector<Step> stepsOf(const std::string& output)
{
    std::vector<Step> steps;
    const std::vector<std::string> lines = RoadRun::lines(output);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].rfind(StoreStart, 0) == 0 && lines[i + 1].rfind(ServerStart, 0) == 0)
            steps.push_back({storeFigures(lines[i]), serverFigures(lines[i + 1])});
    }
    return steps;
}

long number(const Figures& figures, const std::string& field)
{
    return std::stol(figures.at(field));
}

TEST(PlayRoadScriptTest, EveryStepLeavesTheGameAndTheServerWithTheSameFiguresAndTheNextLoginFindsThem)
{
    const RoadRun::Run play = RoadRun::run(" --fresh --fast --after=host/scripts/play.txt");
    const std::string& output = play.output;
    ASSERT_TRUE(WIFEXITED(play.status) && WEXITSTATUS(play.status) == 0) << output;
    EXPECT_TRUE(RoadRun::linesStartingWith(output, "run: game server: ").empty()) << output;

    const std::vector<std::string> names = {"at home", "mortar bought and placed", "mortar finished with gems",
                                            "collect technology researched", "town hall upgrading",
                                            "gold collected", "home from a raid", "home from its replay",
                                            "troops trained", "logged in again"};
    const std::vector<Step> steps = stepsOf(output);
    ASSERT_EQ(steps.size(), names.size()) << output;
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].store, steps[i].server) << names[i];

    const auto& at = [&steps](int step) -> const Figures& { return steps[step].server; };
    // The mortar takes gold and a builder, its gems give the builder back.
    EXPECT_LT(number(at(1), "gold"), number(at(0), "gold"));
    EXPECT_EQ(number(at(1), "freeFammer"), number(at(0), "freeFammer") - 1);
    EXPECT_LT(number(at(2), "gem"), number(at(1), "gem"));
    EXPECT_EQ(number(at(2), "freeFammer"), number(at(0), "freeFammer"));
    // The collect technology goes up a level for gold.
    EXPECT_LT(number(at(3), "gold"), number(at(2), "gold"));
    EXPECT_NE(at(3).at("main_tech"), at(2).at("main_tech"));
    // The town hall's upgrade takes gold and a builder for hours; the mine's gold comes in.
    EXPECT_LT(number(at(4), "gold"), number(at(3), "gold"));
    EXPECT_EQ(number(at(4), "freeFammer"), number(at(3), "freeFammer") - 1);
    EXPECT_GT(number(at(5), "gold"), number(at(4), "gold"));
    // The raid's loot outweighs its search, two batches of mercenaries cost 10 and 20 gems, the
    // army went down and the stars brought honour; its replay changes nothing.
    EXPECT_GT(number(at(6), "gold"), number(at(5), "gold"));
    EXPECT_GT(number(at(6), "elixir"), number(at(5), "elixir"));
    EXPECT_EQ(number(at(6), "gem"), number(at(5), "gem") - 30);
    EXPECT_EQ(at(6).at("army"), "{}");
    EXPECT_GT(number(at(6), "rank"), number(at(5), "rank"));
    EXPECT_EQ(at(7), at(6));
    // Troops trained for elixir and finished with gems fill the army again.
    EXPECT_LT(number(at(8), "elixir"), number(at(7), "elixir"));
    EXPECT_LT(number(at(8), "gem"), number(at(7), "gem"));
    EXPECT_NE(at(8).at("army"), "{}");
    // Logged in again, the base is as it was left.
    EXPECT_EQ(at(9), at(8));

    std::vector<std::string> routes;
    for (const RoadRun::Request& request : RoadRun::serverRequests(output)) {
        if (request.route.rfind("building.buildHandler.", 0) == 0 || request.route == "player.techHandler.update"
            || request.route == "connector.entryHandler.entry" || request.route == "player.playerHandler.rand"
            || request.route == "war.warHandler.buy" || request.route == "war.warHandler.end"
            || request.route == "war.warHandler.get")
            routes.push_back(request.route);
    }
    const std::vector<std::string> expected = {
        "connector.entryHandler.entry",       "building.buildHandler.build",   "building.buildHandler.finishByGem",
        "player.techHandler.update",          "building.buildHandler.upgrade", "building.buildHandler.collect",
        "player.playerHandler.rand",          "war.warHandler.buy",            "war.warHandler.buy",
        "war.warHandler.end",                 "war.warHandler.get",            "building.buildHandler.train",
        "building.buildHandler.finishByGem",  "connector.entryHandler.entry",
    };
    EXPECT_EQ(routes, expected) << output;
}

} // namespace
