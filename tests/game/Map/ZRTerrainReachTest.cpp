/*
 * Opens terrain scenes from small player tables and checks which nodes the own player can reach,
 * move to and attack, and which route a walk takes. Rows of numbers go through mapOf into a JSON
 * reply, and the fixture's open loads a scene from it. The parameterised tests then compare the
 * scene's sets, halo pictures and routes with the row. The single tests cover toasts, clearing, a
 * map without the own player, and the placement mode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Scene/ZRTerrainScene.h"
#include "engine/base/Value.h"
#include "tests/support/ToastRecorder.h"
#include "tests/support/WarMapFixture.h"

namespace {

using Ids = std::vector<int>;
// Has to stand above ReachCases, which copies it during its own initialisation: globals of one
// source file are initialised in order of definition.
const Ids AllBut10 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12};
const Ids AllBut7 = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12};

struct ReachCase {
    // Ends up in the test's name, so it must be unique within the table and made of letters and
    // digits.
    const char* name;
    // The war map's players, as (pid, side, node, step, state).
    std::vector<std::vector<int>> players;
    // Leaves out the start node but includes nodes held by either side. The lists compare element
    // by element, so a new row needs its ids in ascending order.
    Ids reached;
    // Occupied nodes are left out, and so are 5, 6 and 8 even with no player on them. In
    // RedStepOne the reached nodes are 2, 5 and 7, but player 8 holds 2, so only 7 remains.
    Ids movable;
    // Besides nodes with enemy players, 5 appears here for side 2 only, and 6 and 8 for side 1
    // only. An own state of 2 or 3 empties this set and the movable one, while the reached nodes
    // stay the same.
    Ids attackable;
};

// The first three arguments fill the side 1 entry on node 3 and the last two the side 2 entry on
// node 10, whichever is the own player. Passing 30 first and 7 fourth therefore puts the own
// player on 10.
std::vector<std::vector<int>> warWPlayers(int ownId, int ownStep, int ownState, int blueId, int blueStep)
{
    return {{ownId, 1, 3, ownStep, ownState}, {8, 1, 2, 1, 1}, {blueId, 2, 10, blueStep, 1}, {21, 2, 11, 1, 2}};
}

// Own player 7; in the blue cases the own player is B on 10.
const ReachCase ReachCases[] = {
    {"RedStepZero", warWPlayers(7, 0, 1, 20, 2), {}, {}, {}},
    {"RedStepOne", warWPlayers(7, 1, 1, 20, 2), {2, 5, 7}, {7}, {}},
    {"RedStepTwo", warWPlayers(7, 2, 1, 20, 2), {1, 2, 4, 5, 6, 7, 10}, {1, 4, 7}, {6, 10}},
    {"RedStepThree", warWPlayers(7, 3, 1, 20, 2), {1, 2, 4, 5, 6, 7, 10}, {1, 4, 7}, {6, 10}},
    {"RedStepTwoRecovering", warWPlayers(7, 2, 2, 20, 2), {1, 2, 4, 5, 6, 7, 10}, {}, {}},
    {"RedStepTwoInBattle", warWPlayers(7, 2, 3, 20, 2), {1, 2, 4, 5, 6, 7, 10}, {}, {}},
    {"BlueStepOne", warWPlayers(30, 2, 1, 7, 1), {7, 8, 11, 12}, {7, 12}, {}},
    {"BlueStepTwo", warWPlayers(30, 2, 1, 7, 2), {3, 6, 7, 8, 9, 11, 12}, {7, 9, 12}, {3}},
    {"BlueStepThree", warWPlayers(30, 2, 1, 7, 3), {3, 6, 7, 8, 9, 11, 12}, {7, 9, 12}, {3}},
    {"BlueStepFive", warWPlayers(30, 2, 1, 7, 5), {3, 6, 7, 8, 9, 11, 12}, {7, 9, 12}, {3}},
    {"OnlyBlueStepFour", {{7, 2, 10, 4, 1}, {21, 2, 11, 1, 2}}, AllBut10, {1, 2, 3, 4, 7, 9, 12}, {5}},
    {"OnlyRedOnSevenStepThree", {{7, 1, 7, 3, 1}}, AllBut7, {1, 2, 3, 4, 9, 10, 11, 12}, {6, 8}},
};

// Each row needs all five values, because the indexing below is unchecked.
json_t* mapOf(const std::vector<std::vector<int>>& players)
{
    std::vector<json_t*> entries;
    for (const std::vector<int>& p : players)
        entries.push_back(WarMapFixture::playerEntryFor(p[0], p[1], p[2], p[3], p[4]));
    return WarMapFixture::warMapOf(entries);
}

class ZRTerrainReachTest : public WarMapFixture {};

// WarMapFixture already brings in the gtest Test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class ZRTerrainReachTableTest : public WarMapFixture, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ZRTerrainReachTableTest, ReachesMovesAndAttacksWithinTheHopLimit)
{
    const ReachCase& reach = GetParam();
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, mapOf(reach.players));
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getSelfStronghold(), nullptr);
    EXPECT_EQ(reached(scene), reach.reached);
    EXPECT_EQ(ids(scene->getMovableStrongholds()), reach.movable);
    EXPECT_EQ(ids(scene->getAttackableStrongholds()), reach.attackable);
    // After the load the sets pulse green and red.
    for (int id : reach.movable)
        EXPECT_EQ(node(scene, id)->getHaloPicture(), "map_selectpoint_green.png") << id;
    for (int id : reach.attackable)
        EXPECT_EQ(node(scene, id)->getHaloPicture(), "map_selectpoint_red.png") << id;
}

INSTANTIATE_TEST_SUITE_P(WarMaps, ZRTerrainReachTableTest, ::testing::ValuesIn(ReachCases),
                         [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

struct PathCase {
    const char* name;
    std::vector<std::vector<int>> players;
    // The node whose player walks, who need not be the own player: BlueTenToThree sends player 20
    // while 7 is the own one.
    int moverNode;
    int from;
    int to;
    // False stands for a null route. A walk from a node to itself counts as found and gives an
    // empty route, so null and empty must stay distinct.
    bool found;
    // Omits the start and ends with the destination.
    Ids route;
};

// An enemy blocks the way but may be its end: 10 to 3 succeeds with player 7 standing on 3, while
// 10 to 1 fails until 3 and 2 are empty. An ally can be walked through, as 3 to 1 passes player 8
// on 2.
const PathCase PathCases[] = {
    {"BlueTenToThree", warWPlayers(7, 2, 1, 20, 2), 10, 10, 3, true, {7, 3}},
    {"RedThreeToOneByTheFirstNeighbour", warWPlayers(7, 2, 1, 20, 2), 3, 3, 1, true, {2, 1}},
    {"RedThreeToItself", warWPlayers(7, 2, 1, 20, 2), 3, 3, 3, true, {}},
    {"RedThreeToTwelveIsBlocked", warWPlayers(7, 2, 1, 20, 2), 3, 3, 12, false, {}},
    {"BlueTenToFiveIsBlocked", warWPlayers(7, 2, 1, 20, 2), 10, 10, 5, false, {}},
    {"BlueTenToOneIsBlocked", warWPlayers(7, 2, 1, 20, 2), 10, 10, 1, false, {}},
    {"OnlyBlueTenToOne", {{7, 2, 10, 4, 1}, {21, 2, 11, 1, 2}}, 10, 10, 1, true, {7, 3, 2, 1}},
    {"OnlyRedSevenToNine", {{7, 1, 7, 3, 1}}, 7, 7, 9, true, {10, 11, 9}},
};

class ZRTerrainPathTableTest : public WarMapFixture, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ZRTerrainPathTableTest, FindsTheRouteWithoutAHopLimit)
{
    const PathCase& path = GetParam();
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, mapOf(path.players));
    ASSERT_NE(scene, nullptr);
    ZRPlayerStrongholdDataSource* mover = node(scene, path.moverNode)->getPlayerDataSource();
    ASSERT_NE(mover, nullptr);
    eng::Array* route = scene->findPath(mover, node(scene, path.from), node(scene, path.to));
    // A mismatch ends the test here and an expected null returns just below, so the loop never
    // runs over a null array.
    ASSERT_EQ(route != nullptr, path.found);
    if (!route)
        return;
    Ids walked;
    for (eng::Object* hop : *route)
        walked.push_back(static_cast<ZRStronghold*>(hop)->getID());
    EXPECT_EQ(walked, path.route);
}

INSTANTIATE_TEST_SUITE_P(WarMaps, ZRTerrainPathTableTest, ::testing::ValuesIn(PathCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(ZRTerrainReachTest, OnlyTheButtonsToldThatNothingIsInReach)
{
    // Created before the scene so that toasts raised during the load are recorded too.
    ToastRecorder toasts;
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(0));
    ASSERT_NE(scene, nullptr);
    // The load's own flashes keep quiet about the empty sets.
    EXPECT_TRUE(toasts.toasts().empty());
    scene->flashMovableStrongholds(false);
    scene->flashAttackableStrongholds(false);
    EXPECT_TRUE(toasts.toasts().empty());
    scene->flashMovableStrongholds(true);
    scene->flashAttackableStrongholds(true);
    EXPECT_EQ(toasts.toasts(), (std::vector<std::string>{"附近没有空地可驻扎", "附近没有可攻打的目标"}));
}

TEST_F(ZRTerrainReachTest, AButtonWithSomethingInReachShowsNoToast)
{
    ToastRecorder toasts;
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    scene->flashMovableStrongholds(true);
    scene->flashAttackableStrongholds(true);
    EXPECT_TRUE(toasts.toasts().empty());
}

TEST_F(ZRTerrainReachTest, ClearingHidesTheHalosAndKeepsTheSets)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    scene->clearOption();
    for (int id : {1, 4, 7, 6, 10})
        EXPECT_FALSE(node(scene, id)->getHalo()->isVisible()) << id;
    // These are the sets of the RedStepTwo row, read after the clearing: it changes what is shown,
    // not what was computed.
    EXPECT_EQ(ids(scene->getMovableStrongholds()), (Ids{1, 4, 7}));
    EXPECT_EQ(ids(scene->getAttackableStrongholds()), (Ids{6, 10}));
}

TEST_F(ZRTerrainReachTest, WithoutAnOwnNodeNothingIsInReach)
{
    // Player 20 has three steps, so the empty sets also show that another player's reach does not
    // stand in for the own one.
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, mapOf({{20, 2, 10, 3, 1}}));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getSelfStronghold(), nullptr);
    EXPECT_TRUE(reached(scene).empty());
    EXPECT_EQ(scene->getMovableStrongholds()->count(), 0u);
    EXPECT_EQ(scene->getAttackableStrongholds()->count(), 0u);
}

TEST_F(ZRTerrainReachTest, PlacementComputesNothing)
{
    // The reply signs the own player up for node 3, so the sets are not empty merely for want of
    // an entry.
    json_t* reply = json_pack("{s:[{s:i,s:i,s:i}]}", "signup", "pid", OwnId, "site", 1, "nodeId", 3);
    ZRTerrainScene* scene = open(MAP_MODEL_CHOOSE_POSITION, reply);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(reached(scene).empty());
    EXPECT_EQ(scene->getMovableStrongholds()->count(), 0u);
}

}  // namespace
