// Obstacles and decorations: the kind's picture, lawn, anchors and area from the shared entry,
// their menus, the removal with its timer, gem reward and toast, and a removal reply that
// comes after the obstacle left the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Building/ZRDecoration.h"
#include "Building/ZRObstacle.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "engine/base/RetainPtr.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/HomeBaseFixture.h"

namespace {

// A home base over the property_panels entries of obstacles and decorations: obstacles 700
// to 702 are 1 by 1, the others 2 by 2, and a removal takes 20 s; decorations 600 to 602 are
// 1 by 1, the others 2 by 2.
class ZRObstacleTest : public HomeBaseFixture {
protected:
    // The new search paths are set before the purge, so building entries looked up from here on
    // are read from the property_panels fixtures and not kept over from an earlier test.
    void SetUp() override
    {
        HomeBaseFixture::SetUp();
        eng::FileUtils::getInstance().setSearchPaths({ZR_TEST_FIXTURES "/property_panels", ZR_TEST_FIXTURES "/home", "ZRConfig"});
        ZRMapBuildingFactory::purgeConfig();
    }

    // The buildings are let go first, while the home base they may still be attached to exists;
    // the base fixture takes that down afterwards.
    void TearDown() override
    {
        kept_.clear();
        HomeBaseFixture::TearDown();
    }

    // Registers a blank 32 by 32 frame under the given name, so a building that looks the name up
    // finds a picture without any image file. The frame is returned so a test can check that a
    // sprite displays it.
    static eng::SpriteFrame* addFrame(const std::string& name)
    {
        eng::Texture2D* texture = eng::Texture2D::createBlank(name, 32, 32);
        eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, 32, 32));
        eng::SpriteFrameCache::getInstance().addSpriteFrame(frame, name);
        return frame;
    }

    // Creates nothing itself: it takes a fresh building, holds a reference in kept_ so the raw
    // pointer stays usable for the rest of the test, and then initialises it. The type code is set
    // before init, which gets the entry of the same type. A failed init marks the test as failed
    // but still returns the building.
    template <typename Building>
    Building* made(Building* building, int type, int level = 3)
    {
        kept_.emplace_back(building);
        building->setTypeCode(type);
        EXPECT_TRUE(building->init(ZRMapBuildingFactory::getBuildingConfigByType(type), level));
        return building;
    }

    // An obstacle of the own base (or of a visit) standing on the map of a new home base.
    ZRObstacle* placedObstacle(ZR_MAP_SCENE_STATE state = ZR_MAP_SCENE_STATE_HOME)
    {
        // A test may call this more than once, so the earlier home base is released before
        // makeHome sets up the next. Obstacles from earlier calls stay alive through kept_.
        if (home_)
            home_->release();
        makeHome("[]", state);
        ZRObstacle* obstacle = made(ZRObstacle::createObstacle(), ZR_BUILDING_OBSTACLE_FIRST);
        // Id and coordinate are set before the obstacle joins the map. onMap later finds it by
        // type code and id, and the removal request carries the same 41 as its bid.
        obstacle->setId(41);
        obstacle->setCoordinate(ZRMapCoordinate(6, 6));
        scene()->addMapObject(obstacle);
        return obstacle;
    }

    // Comparing pointers, not just testing for a result, makes sure the map holds this very
    // obstacle. The obstacle is read for its type and id, so it must still be alive even when it
    // has left the map.
    bool onMap(const ZRObstacle* obstacle) const
    {
        return manager()->getBuildingById(obstacle->getTypeCode(), obstacle->getId()) == obstacle;
    }

    // Steps the director one second per frame instead of in one large jump, so timers advance as
    // they would over time and a test can stop just before the end, as with 19 and then 1 second.
    static void runSeconds(int seconds)
    {
        for (int second = 0; second < seconds; ++second)
            eng::Director::getInstance()->stepFrame(1.0f);
    }

    // Owning references to what made() initialised. Clearing it drops the tests' own hold on the
    // buildings.
    std::vector<eng::RetainPtr<eng::Object>> kept_;
};

TEST_F(ZRObstacleTest, EachKindTakesItsPictureAreaLawnAndAnchorsFromTheSharedEntry)
{
    struct Case {
        int type;
        const char* body;
        const char* lawn;
        unsigned size;
        float bodyAnchorY;
    };
    // The last digit of the type picks the picture, counted from 700: 0x14001 gives 700 and
    // 0x14004 gives 703. Kind 706 has the lower body anchor of 0.15, while its lawn and shadow
    // keep 0.35.
    const Case cases[] = {
        {0x14001, "obstacle_700.png", "lawn_1x1.png", 1, 0.35f},
        {0x14004, "obstacle_703.png", "lawn_2x2.png", 2, 0.35f},
        {0x14007, "obstacle_706.png", "lawn_2x2.png", 2, 0.15f},
    };
    makeHome("[]");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Both frames must be in the cache before made() runs init, which builds the sprites.
        eng::SpriteFrame* body = addFrame(c.body);
        eng::SpriteFrame* lawn = addFrame(c.lawn);
        ZRObstacle* obstacle = made(ZRObstacle::createObstacle(), c.type);
        // made() passes level 3, yet an obstacle reports level 0, as the decoration below does.
        EXPECT_EQ(obstacle->getLevel(), 0);
        EXPECT_EQ(obstacle->getAreaSize(), ZRMapAreaSize(c.size, c.size));
        EXPECT_EQ(obstacle->getTimeCost(), 20);
        EXPECT_EQ(obstacle->getResourceType(), 1);
        EXPECT_TRUE(dynamic_cast<eng::Sprite*>(obstacle->getBodyNode())->isFrameDisplayed(body));
        EXPECT_TRUE(dynamic_cast<eng::Sprite*>(obstacle->getGroundNode())->isFrameDisplayed(lawn));
        EXPECT_FLOAT_EQ(obstacle->getBodyNode()->getAnchorPoint().y, c.bodyAnchorY);
        EXPECT_FLOAT_EQ(obstacle->getGroundNode()->getAnchorPoint().y, 0.35f);
        EXPECT_FLOAT_EQ(obstacle->getShadowNode()->getAnchorPoint().y, 0.35f);
        EXPECT_FALSE(obstacle->getMoveAble());
    }

    eng::SpriteFrame* statue = addFrame("decoration_603.png");
    ZRDecoration* decoration = made(ZRDecoration::createDecoration(), 0x12004);
    EXPECT_EQ(decoration->getLevel(), 0);
    EXPECT_EQ(decoration->getAreaSize(), ZRMapAreaSize(2, 2));
    EXPECT_TRUE(dynamic_cast<eng::Sprite*>(decoration->getBodyNode())->isFrameDisplayed(statue));
    for (const eng::Node* node : {decoration->getGroundNode(), decoration->getBodyNode(), decoration->getShadowNode()})
        EXPECT_FLOAT_EQ(node->getAnchorPoint().y, 0.38f);
    EXPECT_TRUE(decoration->getMoveAble());
}

TEST_F(ZRObstacleTest, MenusOfferRemovalOrSaleAtHomeAndNothingElsewhere)
{
    ZRObstacle* obstacle = placedObstacle();
    ZRDecoration* decoration = made(ZRDecoration::createDecoration(), 0x12001);
    decoration->setCoordinate(ZRMapCoordinate(12, 12));
    scene()->addMapObject(decoration);
    EXPECT_EQ(obstacle->onCreateBuildingMenu(), ZR_BUILDING_MENU_REMOVE);
    EXPECT_EQ(decoration->onCreateBuildingMenu(), ZR_BUILDING_MENU_SELL);
    // Starting the removal is enough to swap the menu from removal to quick finish; no time has to
    // pass.
    obstacle->remove();
    EXPECT_EQ(obstacle->onCreateBuildingMenu(), ZR_BUILDING_MENU_QUICK_FINISH);

    ZRObstacle* visited = placedObstacle(ZR_MAP_SCENE_STATE_VISIT);
    EXPECT_EQ(visited->onCreateBuildingMenu(), 0);
}

TEST_F(ZRObstacleTest, APlacedDecorationStartsNoConstruction)
{
    makeHome("[]");
    ZRDecoration* decoration = made(ZRDecoration::createDecoration(), 0x12001);
    decoration->setCoordinate(ZRMapCoordinate(12, 12));
    scene()->addMapObject(decoration);
    // Read before create(), so the last check shows that placing a decoration occupies no builder.
    const unsigned freeBuilders = store().getFreeBuilder();
    decoration->create();
    EXPECT_EQ(decoration->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
    EXPECT_FALSE(decoration->hasProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS));
    EXPECT_EQ(decoration->getBuildingRemainTime(), 0);
    EXPECT_EQ(store().getFreeBuilder(), freeBuilders);
}

TEST_F(ZRObstacleTest, TheRemovalRunsItsTimeThenGrantsTheGemsWithAToastAndLeavesTheMap)
{
    // The progress bar's pictures are registered before remove() puts the bar up.
    for (const char* bar : {"loading_building_black.png", "loading_building_green.png"})
        addFrame(bar);
    ZRObstacle* obstacle = placedObstacle();
    store().setCurrentDiamond(10);
    obstacle->remove();
    EXPECT_EQ(obstacle->getBuildingState(), ZR_MAP_BUILDING_STATE_REMOVING);
    EXPECT_FLOAT_EQ(obstacle->getRestTime(), 20.0f);
    EXPECT_TRUE(obstacle->hasProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS));
    EXPECT_EQ(obstacle->getBuildingRemainTime(), 20);
    // Set after the removal has started, so the reward must be read when the timer ends: 10 + 5 =
    // 15 gems.
    obstacle->setGemReward(5);

    // With a removal time of 20, the obstacle still stands after 19 steps and is gone after one
    // more. kept_ keeps it readable for the state check that follows.
    runSeconds(19);
    EXPECT_TRUE(onMap(obstacle));
    runSeconds(1);
    EXPECT_FALSE(onMap(obstacle));
    EXPECT_EQ(obstacle->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
    EXPECT_EQ(store().getCurrentDiamond(), 15u);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"获得5个宝石！"}));
}

TEST_F(ZRObstacleTest, NoRewardOrAVisitedBaseGrantsNothing)
{
    struct Case {
        ZR_MAP_SCENE_STATE state;
        int reward;
    };
    // Zero and negative rewards at home must change nothing, and neither must a positive reward on
    // a visited base.
    const Case cases[] = {{ZR_MAP_SCENE_STATE_HOME, 0}, {ZR_MAP_SCENE_STATE_HOME, -3}, {ZR_MAP_SCENE_STATE_VISIT, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        ZRObstacle* obstacle = placedObstacle(c.state);
        store().setCurrentDiamond(10);
        clearToasts();
        obstacle->setGemReward(c.reward);
        obstacle->remove();
        // Ends the removal directly, without stepping through its 20 seconds.
        obstacle->finishRemove(false);
        EXPECT_FALSE(onMap(obstacle));
        EXPECT_EQ(store().getCurrentDiamond(), 10u);
        EXPECT_TRUE(toasts().empty());
    }
}

TEST_F(ZRObstacleTest, TheRecordsGemRewardIsKeptForARemovalRunningAtLoad)
{
    makeHome("[]");
    ZRObstacle* obstacle = made(ZRObstacle::createObstacle(), ZR_BUILDING_OBSTACLE_FIRST);
    obstacle->setScene(scene());
    // State 4 in the record is the removing state, here with 12 seconds left.
    json_t* record = parse(R"({"id": 9, "x": 4, "y": 4, "state": 4, "rest_time": 12, "gem": 7})");
    obstacle->initData(*record);
    json_decref(record);
    EXPECT_EQ(obstacle->getGemReward(), 7);
    EXPECT_EQ(obstacle->getBuildingState(), ZR_MAP_BUILDING_STATE_REMOVING);

    // Loaded into the same obstacle, a record without a gem field must reset the reward to 0 and
    // not leave the 7 from before.
    json_t* plain = parse(R"({"id": 9, "x": 4, "y": 4})");
    obstacle->initData(*plain);
    json_decref(plain);
    EXPECT_EQ(obstacle->getGemReward(), 0);
}

// The removal reply holds the obstacle, so one that arrives after the obstacle left the map
// and was let go by everyone else still reaches a live object.
TEST_F(ZRObstacleTest, ARemovalReplyAfterTheObstacleIsGoneTouchesNothingFreed)
{
    ZRObstacle* obstacle = placedObstacle();
    home_->removeObstocal(obstacle, 0, {});
    Sent* sent = lastSent("building.buildHandler.remove");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(bodyText(*sent), R"({"bid":41,"fammer":0})");

    // The removal is completed locally while the reply is still pending. No reward was set, so
    // this grants no toast that could blur the final check.
    obstacle->remove();
    obstacle->finishRemove(false);
    EXPECT_FALSE(onMap(obstacle));
    // Dropping kept_ and draining the pool gives up the references held by the test and the pool,
    // which leaves the pending reply to keep the obstacle alive.
    kept_.clear();
    eng::AutoreleasePool::current().drain();

    store().setCurrentDiamond(10);
    // The reply names 5 gems, but with the obstacle already off the map it must raise no toast.
    answer(*sent, R"({"code": 200, "gem": 5, "player": {"diamond": 15}})");
    EXPECT_TRUE(toasts().empty());
}

}  // namespace
