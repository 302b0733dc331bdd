#include <gtest/gtest.h>

#include <jansson.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "tests/support/BattleHarness.h"

namespace {

using namespace battle_harness;

const std::string kFixtures = ZR_TEST_FIXTURES "/battle_core/";

// A base and an army read from the fixtures, released with the test.
class Battle {
public:
    Battle(const char* base, const char* army) : base_(loadJson(kFixtures + base)), army_(loadJson(kFixtures + army)) {}
    ~Battle()
    {
        json_decref(base_);
        json_decref(army_);
    }
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    bool loaded() const { return base_ && army_; }
    const json_t& base() const { return *base_; }
    const json_t& army() const { return *army_; }
    std::size_t troopCount() const { return json_array_size(json_object_get(army_, "placements")); }

private:
    json_t* base_;
    json_t* army_;
};

int countRoute(const Outcome& outcome, const std::string& route)
{
    int count = 0;
    for (const std::string& line : outcome.serverLog)
        count += line.compare(0, route.size() + 1, route + " ") == 0;
    return count;
}

// The loot the battle reported: every "gold" (and "elixir") of the raid heartbeats' steal
// lists, or of the campaign's loot updates.
unsigned reportedLoot(const Outcome& outcome, const char* key)
{
    unsigned total = 0;
    for (const std::string& line : outcome.serverLog) {
        const std::size_t space = line.find(' ');
        json_t* body = json_loads(line.c_str() + space + 1, 0, nullptr);
        const std::string route = line.substr(0, space);
        if (route == "war.warHandler.update1") {
            std::size_t index = 0;
            json_t* entry = nullptr;
            json_array_foreach(json_object_get(body, "steal"), index, entry)
                total += static_cast<unsigned>(json_integer_value(json_object_get(entry, key)));
        } else if (route == "fb.fbHandler.update") {
            total += static_cast<unsigned>(json_integer_value(json_object_get(body, key)));
        }
        json_decref(body);
    }
    return total;
}

struct ArmyCase {
    const char* base;
    const char* army;
    ZR_MAP_SCENE_STATE state;
    const char* placementRoute;
    const char* endRoute;
};

class ZRBattleHarnessArmyTest : public ::testing::TestWithParam<ArmyCase> {};

TEST_P(ZRBattleHarnessArmyTest, TheBattleRunsToItsEndAndReportsEveryPlacementAndAllItsLoot)
{
    const ArmyCase& param = GetParam();
    const Battle battle(param.base, param.army);
    ASSERT_TRUE(battle.loaded());
    const Outcome outcome = runBattle(battle.base(), battle.army(), param.state);

    EXPECT_EQ(outcome.finalState.troops.size(), battle.troopCount());
    EXPECT_EQ(countRoute(outcome, param.placementRoute), static_cast<int>(battle.troopCount()));
    EXPECT_EQ(countRoute(outcome, param.endRoute), 1);
    EXPECT_LE(outcome.stepsFought, 180 * ZRBattleClock::StepsPerSecond);
    EXPECT_LE(outcome.finalState.percent, 100u);
    EXPECT_GT(outcome.finalState.percent, 0u);
    EXPECT_LE(outcome.finalState.stars, 3u);
    EXPECT_GT(outcome.pathSearches, 0u);
    // A battle that ended by itself ran out of troops or of buildings to attack.
    if (outcome.endedByItself) {
        bool troopLeft = false;
        for (const ZRBattleFinalState::Piece& troop : outcome.finalState.troops)
            troopLeft = troopLeft || troop.active;
        EXPECT_TRUE(!troopLeft || outcome.finalState.percent == 100u);
    }
    // Loot taken is the loot reported, hit by hit.
    EXPECT_EQ(reportedLoot(outcome, "gold"), outcome.gold);
    EXPECT_EQ(reportedLoot(outcome, "elixir"), outcome.elixir);
}

INSTANTIATE_TEST_SUITE_P(
    Armies, ZRBattleHarnessArmyTest,
    ::testing::Values(
        ArmyCase{"town_hall_5.json", "army_50.json", ZR_MAP_SCENE_STATE_RAID, "war.warHandler.soldierSend",
                 "war.warHandler.end"},
        ArmyCase{"town_hall_5.json", "army_150.json", ZR_MAP_SCENE_STATE_RAID, "war.warHandler.soldierSend",
                 "war.warHandler.end"},
        ArmyCase{"town_hall_5.json", "army_300.json", ZR_MAP_SCENE_STATE_RAID, "war.warHandler.soldierSend",
                 "war.warHandler.end"},
        ArmyCase{"campaign.json", "army_150.json", ZR_MAP_SCENE_STATE_CAMPAIGN, "fb.fbHandler.soldierSend",
                 "fb.fbHandler.end"}),
    [](const ::testing::TestParamInfo<ArmyCase>& info) {
        std::string name = std::string(info.param.base).substr(0, std::string(info.param.base).find('.')) + "_" +
                           std::string(info.param.army).substr(0, std::string(info.param.army).find('.'));
        return name;
    });

TEST(ZRBattleHarnessTest, TheSameBattleTwiceEndsTheSame)
{
    const Battle battle("town_hall_5.json", "army_150.json");
    ASSERT_TRUE(battle.loaded());
    const Outcome first = runBattle(battle.base(), battle.army(), ZR_MAP_SCENE_STATE_RAID);
    const Outcome second = runBattle(battle.base(), battle.army(), ZR_MAP_SCENE_STATE_RAID);
    EXPECT_EQ(first.fullHash, second.fullHash);
    EXPECT_EQ(first.serverLog, second.serverLog);
}

TEST(ZRBattleHarnessTest, TheCampaignBattleTakesLootAndTheHitsOfAFallenBuildingSumToItsShare)
{
    const Battle battle("campaign.json", "army_150.json");
    ASSERT_TRUE(battle.loaded());
    const Outcome outcome = runBattle(battle.base(), battle.army(), ZR_MAP_SCENE_STATE_CAMPAIGN);
    // Every building fell: the whole of the level's loot was taken, to the last coin.
    ASSERT_EQ(outcome.finalState.percent, 100u);
    EXPECT_EQ(outcome.finalState.stars, 3u);
    EXPECT_EQ(outcome.gold, 3000u);
    EXPECT_EQ(outcome.elixir, 2500u);
    EXPECT_EQ(outcome.finalState.goldLost, 3000);
    EXPECT_EQ(outcome.finalState.elixirLost, 2500);
}

// The path finder's tiles close their corners where the object manager holds a building, in
// every frame of a whole battle while buildings and walls fall.
TEST(ZRBattleHarnessTest, ThePathGridsClosedCornersFollowTheObjectManagerThroughTheBattle)
{
    const struct {
        const char* base;
        ZR_MAP_SCENE_STATE state;
    } cases[] = {{"town_hall_5.json", ZR_MAP_SCENE_STATE_RAID}, {"campaign.json", ZR_MAP_SCENE_STATE_CAMPAIGN}};
    for (const auto& c : cases) {
        const Battle battle(c.base, "army_150.json");
        ASSERT_TRUE(battle.loaded());
        long frames = 0;
        long closed = 0;
        long astray = 0;
        Options options;
        options.afterEachFrame = [&](ZRBattleActivity& fight) {
            const ZRMapObjectManager* objects = fight.getMapScene()->getObjectManager();
            const ZRPathFinder& grid = fight.getPathFinder();
            for (int x = 0; x < grid.getWidth(); ++x) {
                for (int y = 0; y < grid.getHeight(); ++y) {
                    const bool occupied = objects->buildingInCoordinate(ZRMapCoordinate(x, y)) != nullptr;
                    closed += occupied ? 1 : 0;
                    astray += grid.getTile(x, y)->cornersClosed != occupied ? 1 : 0;
                }
            }
            ++frames;
        };
        const Outcome outcome = runBattle(battle.base(), battle.army(), c.state, options);
        EXPECT_EQ(astray, 0) << c.base;
        EXPECT_GT(frames, 1000) << c.base;
        EXPECT_GT(closed, frames) << c.base;
        EXPECT_GT(outcome.finalState.percent, 50u) << c.base;
    }
}

// ---- replays ---------------------------------------------------------------------------------

json_t* parsed(const char* text)
{
    return json_loads(text, 0, nullptr);
}

// The town hall 5 base as a raid whose replay can go wrong in every way: the attacker's
// research (attack 7) differs from the defender's (defend 5, attack 0), each side has runes of
// its own, and the town hall, storages, mines and wells hold gold, water and produce.
json_t* contestedBase(const json_t& base)
{
    json_t* contested = json_deep_copy(&base);
    json_object_set_new(contested, "my_tech", parsed(R"([{"level":2},{"level":3},{"level":1},{"level":7}])"));
    json_object_set_new(contested, "enemy_tech", parsed(R"([{"level":1},{"level":1},{"level":5},{"level":0}])"));
    json_object_set_new(contested, "player", parsed(R"({"rune":[{"id":"p2053","rune_type":5}]})"));
    json_object_set_new(json_object_get(contested, "enemy"), "rune", parsed(R"([{"id":"p2063","rune_type":6}])"));
    std::size_t index = 0;
    json_t* building = nullptr;
    json_array_foreach(json_object_get(contested, "buildings"), index, building)
    {
        // The town hall, the gold and water storages, the gold mines and the sun wells; each
        // reads the amounts of its kind.
        const json_int_t kind = json_integer_value(json_object_get(building, "kind"));
        if (kind == 100 || kind == 200 || kind == 201 || kind == 300 || kind == 301) {
            json_object_set_new(building, "goldStorage", json_integer(6000));
            json_object_set_new(building, "elixirStorage", json_integer(5000));
            json_object_set_new(building, "producted", json_integer(900));
        }
    }
    return contested;
}

enum class Ending { AllBuildingsDown, TroopsRunOut, TimeLimit, EndButton };

// The end button is pressed 20 seconds into the fight.
constexpr long kEndButtonStep = 20 * ZRBattleClock::StepsPerSecond;

// The army of a raid that ends as asked. The first placements of the 50 troops alone, healers
// left out (an unhurt one stands and lives): with the rest of the troops left in the troop bar
// the raid runs to its time limit, with the bar holding just those they fall and the raid runs
// out of troops. One more placement off the grid, at once, is refused in the raid as its
// replay would skip it.
json_t* armyFor(Ending ending, const json_t& fifty, const json_t& hundredFifty)
{
    if (ending == Ending::AllBuildingsDown || ending == Ending::EndButton)
        return json_deep_copy(&hundredFifty);
    json_t* army = json_deep_copy(&fifty);
    json_t* placements = json_object_get(army, "placements");
    constexpr std::size_t kFew = 8;
    while (json_array_size(placements) > kFew)
        json_array_remove(placements, kFew);
    for (std::size_t index = json_array_size(placements); index > 0; --index) {
        if (json_integer_value(json_object_get(json_array_get(placements, index - 1), "type")) == ZR_ROLE_PRIEST)
            json_array_remove(placements, index - 1);
    }
    json_array_append_new(placements, parsed(R"({"t":0.5,"x":44,"y":20,"type":1,"level":2})"));
    if (ending == Ending::TroopsRunOut) {
        json_t* bar = json_array();
        std::size_t index = 0;
        json_t* placement = nullptr;
        json_array_foreach(placements, index, placement)
        {
            if (index + 1 < json_array_size(placements))
                json_array_append_new(bar, json_pack("{s:O,s:i,s:O}", "type", json_object_get(placement, "type"), "cnt", 1,
                                                     "level", json_object_get(placement, "level")));
        }
        json_object_set_new(army, "army", bar);
    }
    return army;
}

enum class Watcher { Defender, Attacker, ThirdPlayer };

// A viewer's own research and runes; the recorded battle's never depend on them.
class ViewerOf {
public:
    ViewerOf(Watcher watcher, const json_t& base)
    {
        switch (watcher) {
        case Watcher::Defender:
            technologies_ = json_deep_copy(json_object_get(&base, "enemy_tech"));
            runes_ = json_deep_copy(json_object_get(json_object_get(&base, "enemy"), "rune"));
            break;
        case Watcher::Attacker:
            technologies_ = json_deep_copy(json_object_get(&base, "my_tech"));
            runes_ = json_deep_copy(json_object_get(json_object_get(&base, "player"), "rune"));
            break;
        case Watcher::ThirdPlayer:
            technologies_ = parsed(R"([{"level":9},{"level":9},{"level":9},{"level":9}])");
            runes_ = parsed(R"([{"id":"p2023","rune_type":2},{"id":"p2063","rune_type":6}])");
            break;
        }
    }
    ~ViewerOf()
    {
        json_decref(technologies_);
        json_decref(runes_);
    }
    ViewerOf(const ViewerOf&) = delete;
    ViewerOf& operator=(const ViewerOf&) = delete;

    Viewer viewer() const { return {technologies_, runes_}; }

private:
    json_t* technologies_ = nullptr;
    json_t* runes_ = nullptr;
};

void expectTheRaidToEndAsAsked(const Outcome& raid, Ending ending, const json_t& army)
{
    bool troopLeft = false;
    for (const ZRBattleFinalState::Piece& troop : raid.finalState.troops)
        troopLeft = troopLeft || troop.active;
    switch (ending) {
    case Ending::AllBuildingsDown:
        EXPECT_EQ(raid.finalState.percent, 100u);
        EXPECT_TRUE(raid.endedByItself);
        break;
    case Ending::TroopsRunOut:
        EXPECT_FALSE(troopLeft);
        EXPECT_LT(raid.finalState.percent, 100u);
        EXPECT_TRUE(raid.endedByItself);
        break;
    case Ending::TimeLimit:
        EXPECT_EQ(raid.stepsFought, ZRBattleActivity::TimeLimitSteps);
        break;
    case Ending::EndButton:
        EXPECT_EQ(raid.stepsFought, kEndButtonStep);
        break;
    }
    // The off-grid placement of the small armies was refused: every other one is reported.
    if (ending == Ending::TroopsRunOut || ending == Ending::TimeLimit) {
        const std::size_t placements = json_array_size(json_object_get(&army, "placements"));
        EXPECT_EQ(std::count(raid.soldierLog.begin(), raid.soldierLog.end(), '['), static_cast<long>(placements));
    }
    // Loot counted, hit by hit, and it is what the buildings lost.
    EXPECT_GT(raid.gold + raid.elixir, 0u);
    EXPECT_EQ(raid.finalState.goldLost, static_cast<int64_t>(raid.gold));
    EXPECT_EQ(raid.finalState.elixirLost, static_cast<int64_t>(raid.elixir));
}

void expectTheSameFinalState(const Outcome& replay, const Outcome& raid)
{
    EXPECT_EQ(replay.finalState.endStep, raid.finalState.endStep);
    EXPECT_EQ(replay.finalState.percent, raid.finalState.percent);
    EXPECT_EQ(replay.finalState.stars, raid.finalState.stars);
    EXPECT_EQ(replay.finalState.goldLost, raid.finalState.goldLost);
    EXPECT_EQ(replay.finalState.elixirLost, raid.finalState.elixirLost);
    EXPECT_EQ(replay.finalState.troops.size(), raid.finalState.troops.size());
    EXPECT_TRUE(replay.finalState.buildings == raid.finalState.buildings);
    EXPECT_TRUE(replay.finalState.troops == raid.finalState.troops);
    EXPECT_EQ(replay.finalStateHash, raid.finalStateHash);
    // A replay reports nothing and credits no loot.
    EXPECT_TRUE(replay.serverLog.empty());
    EXPECT_EQ(replay.gold + replay.elixir, 0u);
}

struct ReplayCase {
    const char* name;
    Ending ending;
    Watcher watcher;
    // The log's end time is given; without it the replay ends by the raid's own rules.
    bool withEndTime;
    float framesPerSecond;
    float width;
    float height;
};

void PrintTo(const ReplayCase& param, std::ostream* out)
{
    *out << param.name;
}

class ZRBattleReplayEqualityTest : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZRBattleReplayEqualityTest, TheRaidsServerLogReplayedLeavesTheRaidsFinalState)
{
    const ReplayCase& param = GetParam();
    const Battle fifty("town_hall_5.json", "army_50.json");
    const Battle hundredFifty("town_hall_5.json", "army_150.json");
    ASSERT_TRUE(fifty.loaded() && hundredFifty.loaded());
    json_t* base = contestedBase(fifty.base());
    json_t* army = armyFor(param.ending, fifty.army(), hundredFifty.army());
    Options raidOptions;
    raidOptions.endButtonStep = param.ending == Ending::EndButton ? kEndButtonStep : -1;
    const Outcome raid = runBattle(*base, *army, ZR_MAP_SCENE_STATE_RAID, raidOptions);
    expectTheRaidToEndAsAsked(raid, param.ending, *army);

    Options replayOptions;
    replayOptions.framesPerSecond = param.framesPerSecond;
    replayOptions.frameSize = eng::Size(param.width, param.height);
    const ViewerOf viewer(param.watcher, *base);
    const Outcome replay = runReplay(*base, *army, raid, viewer.viewer(), param.withEndTime, replayOptions);
    expectTheSameFinalState(replay, raid);
    json_decref(army);
    json_decref(base);
}

INSTANTIATE_TEST_SUITE_P(
    EndingsAndViewers, ZRBattleReplayEqualityTest,
    ::testing::Values(
        ReplayCase{"AllDown_Defender", Ending::AllBuildingsDown, Watcher::Defender, true, 60, 1024, 768},
        ReplayCase{"AllDown_Attacker_NoEndTime", Ending::AllBuildingsDown, Watcher::Attacker, false, 30, 1280, 800},
        ReplayCase{"AllDown_Third", Ending::AllBuildingsDown, Watcher::ThirdPlayer, true, 30, 2048, 1536},
        ReplayCase{"TroopsOut_Defender", Ending::TroopsRunOut, Watcher::Defender, true, 30, 1024, 768},
        ReplayCase{"TroopsOut_Third_NoEndTime", Ending::TroopsRunOut, Watcher::ThirdPlayer, false, 60, 1280, 800},
        ReplayCase{"TimeLimit_Attacker", Ending::TimeLimit, Watcher::Attacker, true, 60, 1024, 768},
        ReplayCase{"TimeLimit_Defender_NoEndTime", Ending::TimeLimit, Watcher::Defender, false, 30, 1280, 800},
        ReplayCase{"EndButton_Third", Ending::EndButton, Watcher::ThirdPlayer, true, 60, 1280, 800},
        ReplayCase{"EndButton_Attacker", Ending::EndButton, Watcher::Attacker, true, 30, 1024, 768}),
    [](const ::testing::TestParamInfo<ReplayCase>& info) { return std::string(info.param.name); });

// The raid overlay over the live battle, scouting for no time, for 12.5 seconds, and past its
// 30 seconds (its time-up starts the fight before the first placement).
TEST(ZRBattleReplayEqualityTest, ScoutingChangesNeitherTheFightNorItsReplay)
{
    const Battle fifty("town_hall_5.json", "army_50.json");
    const Battle hundredFifty("town_hall_5.json", "army_150.json");
    ASSERT_TRUE(fifty.loaded() && hundredFifty.loaded());
    json_t* base = contestedBase(fifty.base());
    json_t* army = armyFor(Ending::TimeLimit, fifty.army(), hundredFifty.army());
    const ViewerOf viewer(Watcher::ThirdPlayer, *base);
    std::vector<uint64_t> raids;
    for (const double scouting : {0.0, 12.5, 35.0}) {
        SCOPED_TRACE(scouting);
        Options options;
        options.withOverlay = true;
        options.scoutingSeconds = scouting;
        const Outcome raid = runBattle(*base, *army, ZR_MAP_SCENE_STATE_RAID, options);
        EXPECT_EQ(raid.stepsFought, ZRBattleActivity::TimeLimitSteps);
        expectTheSameFinalState(runReplay(*base, *army, raid, viewer.viewer(), true), raid);
        raids.push_back(raid.finalStateHash);
    }
    // The same placements from the fight's start: the same fight.
    EXPECT_EQ(raids[0], raids[1]);
    json_decref(army);
    json_decref(base);
}
}  // namespace

namespace {

class ZRBattleLeakTest : public ::testing::TestWithParam<const char*> {};

// The larger army ends with shots still in flight, whose bullets and guns the clear-up lets go.
TEST_P(ZRBattleLeakTest, NoNodeOutlivesTheBattle)
{
    const Battle battle("town_hall_5.json", GetParam());
    ASSERT_TRUE(battle.loaded());
    // The first battle makes what lives for the whole process (pools, shared layers).
    runBattle(battle.base(), battle.army(), ZR_MAP_SCENE_STATE_RAID);
    const unsigned long before = eng::Node::getLiveCount();
    runBattle(battle.base(), battle.army(), ZR_MAP_SCENE_STATE_RAID);
    EXPECT_EQ(eng::Node::getLiveCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Armies, ZRBattleLeakTest, ::testing::Values("army_150.json", "army_300.json"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string army = info.param;
                             return army.substr(0, army.find('.'));
                         });

}  // namespace
