/*
 * Runs map walkers frame by frame on a war map and checks their route timing, run animations,
 * drawing order, and what they do without a scene or a route. The fixtures open the map and fetch
 * the player data that move() takes; walkerAt() then builds a walker whose prefix and suffix
 * callbacks append to calls_, which records whether a walk began and ended. Time passes for a
 * walker through the director's frames, so a test puts it in the object layer and then steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainScrollLayer.h"
#include "Role/ZRTerrainChessman.h"
#include "Scene/ZRTerrainScene.h"
#include "engine/actions/CallFunc.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WarMapFixture.h"

namespace {

// The walker on a war map of the shipped map, moving the player of one node.
class WalkerFixture : public WarMapFixture {
protected:
    // The scene must be open before the node can be looked up. A failed ASSERT leaves just this
    // helper, with mover_ still null.
    void openWar(json_t* json, int moverNode)
    {
        scene_ = open(MAP_MODEL_WAR, json);
        ASSERT_NE(scene_, nullptr);
        mover_ = node(scene_, moverNode)->getPlayerDataSource();
        ASSERT_NE(mover_, nullptr);
    }

    // A walker of the side at the node, with a prefix and a suffix that note their calls.
    ZRTerrainChessman* walkerAt(ZRStronghold* start, TYPE_OF_PLAYER side = TYPE_OF_PLAYER_RED)
    {
        ZRTerrainChessman* walker = ZRTerrainChessman::createWithType(side);
        walker->setTerrainScene(scene_);
        walker->setPosition(start->getPosition());
        walker->setPrefixAction(eng::CallFunc::create([this] { calls_.push_back("prefix"); }));
        walker->setSuffixAction(eng::CallFunc::create([this] { calls_.push_back("suffix"); }));
        return walker;
    }

    // A flag's position is relative to its node, so the sum is in the node's parent space, where
    // the walker's own position can be compared with it.
    static eng::Point flagCentre(ZRStronghold* node)
    {
        return node->getPosition() + node->getFlag()->getPosition();
    }

    static void step(float seconds)
    {
        // Adding half a frame rounds to the nearest count of 0.1 s frames, and 1e-4 absorbs float
        // drift: for 0.2 s the loop runs at 0 and 0.1 and ends at 0.2, since 0.25 exceeds 0.2001.
        for (float passed = 0; passed + 0.05f <= seconds + 1e-4f; passed += 0.1f)
            eng::Director::getInstance()->stepFrame(0.1f);
    }

    ZRTerrainScene* scene_ = nullptr;
    ZRPlayerStrongholdDataSource* mover_ = nullptr;
    std::vector<std::string> calls_;
};

// The own red player alone on node 7, whose route to node 9 runs over 10 and 11.
class ZRTerrainChessmanTest : public WalkerFixture {
protected:
    void SetUp() override
    {
        WalkerFixture::SetUp();
        openWar(warMapOf({playerEntryFor(OwnId, 1, 7, 3, 1)}), 7);
    }
};

// War W: the own red player on node 3, with node 12 behind the blue players, whom a red
// player never passes.
class ZRTerrainChessmanBlockedTest : public WalkerFixture {
protected:
    void SetUp() override
    {
        WalkerFixture::SetUp();
        openWar(warW(2), 3);
    }
};

TEST_F(ZRTerrainChessmanTest, ThreeHopsTakeFourAndAHalfSecondsFromTheNodeLeft)
{
    ZRTerrainChessman* walker = walkerAt(node(scene_, 7));
    walker->move(mover_, node(scene_, 7), node(scene_, 9));
    scene_->getObjectLayer()->addChild(walker, 0);
    // A frame of zero length starts the queued actions without moving the walker, so the prefix
    // has run while the start position can still be read.
    eng::Director::getInstance()->stepFrame(0);
    // The first hop starts at the node's origin, not at its flag.
    EXPECT_EQ(walker->getPosition(), node(scene_, 7)->getPosition());
    EXPECT_EQ(calls_, std::vector<std::string>{"prefix"});
    // Three equal hops share 4.5 s, so after 1.5 s the walker has reached the flag of node 10, the
    // first stop.
    step(1.5f);
    EXPECT_LT((walker->getPosition() - flagCentre(node(scene_, 10))).length(), 0.5f);
    // This brings the total to 4.4 s, just short of the end, so the suffix must still be waiting;
    // the next 0.2 s passes 4.5 s.
    step(2.9f);
    EXPECT_EQ(calls_, std::vector<std::string>{"prefix"});
    step(0.2f);
    EXPECT_EQ(calls_, (std::vector<std::string>{"prefix", "suffix"}));
    EXPECT_LT((walker->getPosition() - flagCentre(node(scene_, 9))).length(), 0.5f);
}

struct FacingCase {
    const char* name;
    TYPE_OF_PLAYER side;
    eng::Point toward;
    int facing;
    const char* animation;
};

// The facings fit a clockwise count in eighths of a turn from straight up: up and right is 1, down
// 4, left 6. The first digit of the animation name follows the side, 1 for red and 2 for blue.
const FacingCase FacingCases[] = {
    {"RedUpAndRight", TYPE_OF_PLAYER_RED, {10, 10}, 1, "run_up_right_1_1"},
    {"BlueDown", TYPE_OF_PLAYER_BLUE, {0, -10}, 4, "run_down_2_1"},
    {"RedLeft", TYPE_OF_PLAYER_RED, {-10, 0}, 6, "run_left_1_1"},
    {"BlueUpAndLeft", TYPE_OF_PLAYER_BLUE, {-10, 10}, 7, "run_up_left_2_1"},
};

class ZRTerrainChessmanFacingTest : public ZRTerrainChessmanTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(ZRTerrainChessmanFacingTest, AHopPlaysTheSidesRunAnimationOfItsFacing)
{
    const FacingCase& facing = GetParam();
    ZRTerrainChessman* walker = walkerAt(node(scene_, 7), facing.side);
    scene_->getObjectLayer()->addChild(walker, 0);
    // The argument is the point to walk to, not a direction, so the offset is added to the current
    // position.
    walker->playWalkAction(walker->getPosition() + facing.toward);
    EXPECT_EQ(walker->getFaceDirection(), facing.facing);
    EXPECT_EQ(walker->getCurrentAnimationName(), facing.animation);
    EXPECT_NE(walker->getRoleNode()->getActionByTag(ZRTerrainChessman::WalkActionTag), nullptr);
    // The next hop replaces the animation rather than adding one.
    walker->playWalkAction(walker->getPosition() + facing.toward);
    EXPECT_EQ(walker->getRoleNode()->numberOfRunningActions(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sides, ZRTerrainChessmanFacingTest, ::testing::ValuesIn(FacingCases),
                         [](const ::testing::TestParamInfo<FacingCase>& info) { return std::string(info.param.name); });

TEST_F(ZRTerrainChessmanTest, AWalkerGoingDownTheScreenComesInFrontOfHigherNodes)
{
    ZRTerrainChessman* walker = walkerAt(node(scene_, 7));
    scene_->getObjectLayer()->addChild(walker, 0);
    const float height = scene_->getScrollLayer()->getContentSize().height;
    walker->setPosition(eng::Point{100, 400});
    eng::Director::getInstance()->stepFrame(0);
    EXPECT_EQ(walker->getZOrder(), static_cast<int>(height - 400));
    walker->setPosition(eng::Point{100, 150.5f});
    eng::Director::getInstance()->stepFrame(0);
    // The half unit in y pins down that the fraction is cut off rather than rounded: a height of
    // 1000 would give 849.5 and so 849.
    EXPECT_EQ(walker->getZOrder(), static_cast<int>(std::trunc(height - 150.5f)));
    // Node 7 stands above y 150 on the map, so the walker is now drawn over it.
    ASSERT_GT(node(scene_, 7)->getPosition().y, 150.5f);
    EXPECT_GT(walker->getZOrder(), node(scene_, 7)->getZOrder());
}

TEST_F(ZRTerrainChessmanTest, AWalkerWithoutItsSceneLogsAndRunsNothing)
{
    LogCapture log;
    ZRTerrainChessman* walker = walkerAt(node(scene_, 7));
    walker->setTerrainScene(nullptr);
    walker->move(mover_, node(scene_, 7), node(scene_, 9));
    scene_->getObjectLayer()->addChild(walker, 0);
    // Five seconds outlast the 4.5 s this route takes, so a walk that had started would have moved
    // the walker and noted both calls.
    step(5);
    EXPECT_TRUE(log.contains("找不到对应的Scene")) << log.all();
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(walker->getPosition(), node(scene_, 7)->getPosition());
}

TEST_F(ZRTerrainChessmanBlockedTest, WithoutARouteTheSuffixFollowsThePrefixAtOnce)
{
    ZRTerrainChessman* walker = walkerAt(node(scene_, 3));
    walker->move(mover_, node(scene_, 3), node(scene_, 12));
    scene_->getObjectLayer()->addChild(walker, 0);
    // One frame of zero length is enough for both callbacks, which shows that no delay or hop lies
    // between them.
    eng::Director::getInstance()->stepFrame(0);
    EXPECT_EQ(calls_, (std::vector<std::string>{"prefix", "suffix"}));
    EXPECT_EQ(walker->getPosition(), node(scene_, 3)->getPosition());
}

}  // namespace
