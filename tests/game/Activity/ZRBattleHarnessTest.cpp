#include <gtest/gtest.h>

#include <jansson.h>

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

double replayEndSeconds(const Outcome& raid)
{
    // A battle that ended by itself stays still afterwards; one whose clock ran out ends there.
    return raid.endedByItself ? static_cast<double>(raid.stepsFought / ZRBattleClock::StepsPerSecond + 2) : 180.0;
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

    EXPECT_EQ(outcome.troops.size(), battle.troopCount());
    EXPECT_EQ(countRoute(outcome, param.placementRoute), static_cast<int>(battle.troopCount()));
    EXPECT_EQ(countRoute(outcome, param.endRoute), 1);
    EXPECT_LE(outcome.stepsFought, 180 * ZRBattleClock::StepsPerSecond);
    EXPECT_LE(outcome.percent, 100u);
    EXPECT_GT(outcome.percent, 0u);
    EXPECT_LE(outcome.stars, 3u);
    EXPECT_GT(outcome.pathSearches, 0u);
    // A battle that ended by itself ran out of troops or of buildings to attack.
    if (outcome.endedByItself) {
        bool troopLeft = false;
        for (const ObjectState& troop : outcome.troops)
            troopLeft = troopLeft || troop.active;
        EXPECT_TRUE(!troopLeft || outcome.percent == 100u);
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
    ASSERT_EQ(outcome.percent, 100u);
    EXPECT_EQ(outcome.stars, 3u);
    EXPECT_EQ(outcome.gold, 3000u);
    EXPECT_EQ(outcome.elixir, 2500u);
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
        EXPECT_GT(outcome.percent, 50u) << c.base;
    }
}

struct ReplayCase {
    float framesPerSecond;
    float width;
    float height;
};

class ZRBattleReplayEqualityTest : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZRBattleReplayEqualityTest, TheRaidsOwnLogReplayedEndsInTheSameFight)
{
    const Battle battle("town_hall_5.json", "army_150.json");
    ASSERT_TRUE(battle.loaded());
    const Outcome raid = runBattle(battle.base(), battle.army(), ZR_MAP_SCENE_STATE_RAID);
    Options options;
    options.framesPerSecond = GetParam().framesPerSecond;
    options.frameSize = eng::Size(GetParam().width, GetParam().height);
    const Outcome replay = runReplay(battle.base(), raid.soldierLog, replayEndSeconds(raid), options);

    EXPECT_EQ(replay.troops.size(), raid.troops.size());
    EXPECT_EQ(replay.percent, raid.percent);
    EXPECT_EQ(replay.stars, raid.stars);
    EXPECT_EQ(replay.fightHash, raid.fightHash);
    // A replay reports nothing and takes no loot.
    EXPECT_TRUE(replay.serverLog.empty());
    EXPECT_EQ(replay.gold, 0u);
}

INSTANTIATE_TEST_SUITE_P(FrameRatesAndSizes, ZRBattleReplayEqualityTest,
                         ::testing::Values(ReplayCase{60, 1024, 768}, ReplayCase{30, 1024, 768},
                                           ReplayCase{60, 1280, 800}, ReplayCase{30, 1280, 800}),
                         [](const ::testing::TestParamInfo<ReplayCase>& info) {
                             return std::to_string(static_cast<int>(info.param.framesPerSecond)) + "fps_" +
                                    std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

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
