/*
 * Builds maps from JSON records and checks what the map activity places, which technology levels
 * the buildings get and what stops when the map is left. The fixture creates a raid scene and then
 * the activity around it, and takes them down in the opposite order. Tests pass a building list
 * and the owner's technology list through build() and look the results up by tile with
 * buildingAt(). The last test puts a ticking building, two units and a bullet on the scene by
 * hand, runs the director and compares their state right after clearUpActivity with their state a
 * second later.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Activity/ZRBaseMapActivity.h"
#include "Building/ZRBarrack.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapObjectManager.h"
#include "Role/ZRCivilian.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRMapScene.h"
#include "engine/actions/Move.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "tests/support/OpenMapActivity.h"
#include "tests/support/TestStage.h"

namespace {

// A building that counts its own timer's ticks.
class TickingBuilding : public ZRMapBuilding {
public:
    static TickingBuilding* make()
    {
        auto* building = new TickingBuilding();
        building->setTypeCode(ZR_BUILDING_CANNON);
        building->setAreaSize(ZRMapAreaSize(3, 3));
        building->setCoordinate(ZRMapCoordinate(30, 30));
        // Hands the reference from new to the autorelease pool, so the building lives on only if
        // something retains it, such as the scene it is added to.
        building->autorelease();
        return building;
    }
    void tick(float) { ++ticks; }
    int ticks = 0;
};

// The caller owns the result and has to release it with json_decref. Malformed text records a
// failure with the parser's own message, and the null is still returned.
json_t* parse(const char* text)
{
    json_error_t error;
    json_t* value = json_loads(text, 0, &error);
    EXPECT_NE(value, nullptr) << error.text << " in " << text;
    return value;
}

class ZRBaseMapActivityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig"});
        scene_.reset(ZRMapScene::create());
        scene_->setSceneState(ZR_MAP_SCENE_STATE_RAID);
        scene_->initial();
        activity_ = std::make_unique<OpenMapActivity>(scene_.get());
    }
    void TearDown() override
    {
        activity_.reset();
        scene_.reset();
        TestStage::close();
    }

    void build(const char* buildings, const char* mainTech)
    {
        json_t* array = parse(buildings);
        json_t* tech = parse(mainTech);
        activity_->initMapScene(array, tech);
        // Both lists are released as soon as the map is built, so a placed building cannot rely on
        // pointers into them.
        json_decref(array);
        json_decref(tech);
    }

    ZRMapBuilding* buildingAt(int x, int y) const
    {
        return scene_->getObjectManager()->buildingInCoordinate(ZRMapCoordinate(x, y));
    }

    eng::RetainPtr<ZRMapScene> scene_;
    std::unique_ptr<OpenMapActivity> activity_;
};

// One mine at (5, 5), one wall at (10, 10) and one barrack at (15, 15). The glow tests look them
// up by these tiles, so the positions have to agree with theirs.
constexpr const char* kMineWallBarrack =
    R"([{"id":1,"kind":200,"level":1,"x":5,"y":5},{"id":2,"kind":400,"level":1,"x":10,"y":10},)"
    R"({"id":3,"kind":500,"level":1,"x":15,"y":15}])";

TEST_F(ZRBaseMapActivityTest, ANullOrBrokenRecordIsSkippedAndTheOthersAreBuilt)
{
    // Two of the five entries are usable. The null, the bare number and the unknown kind 999 stand
    // between them, so reading has to go on past each to reach the last record.
    build(R"([{"id":1,"kind":100,"level":1,"x":5,"y":5},null,7,{"kind":999,"level":1},)"
          R"({"id":2,"kind":401,"level":2,"x":20,"y":20}])",
          "[]");
    EXPECT_EQ(scene_->getObjectManager()->allMapObjectByType(ZR_MAP_OBJECT_BUILDING)->count(), 2u);
    ASSERT_NE(buildingAt(5, 5), nullptr);
    EXPECT_EQ(buildingAt(5, 5)->getTypeCode(), ZR_BUILDING_HALL);
    // The record names (20, 20), but the lookup goes one tile in, so the building has to answer
    // for more of its footprint than the first tile.
    ASSERT_NE(buildingAt(21, 21), nullptr);
    EXPECT_EQ(buildingAt(21, 21)->getLevel(), 2);
}

TEST_F(ZRBaseMapActivityTest, TechnologyGlowFollowsTheOwnersLevels)
{
    struct Case {
        const char* mainTech;
        int mineLevel;
        int wallLevel;
        int barrackLevel;
    };
    // Levels are taken by position: entry 0 goes to the mine, 1 to the barrack and 2 to the wall,
    // while entry 3 reaches none of the three. So 6, 11, 14, 9 becomes mine 6, wall 14 and barrack
    // 11. A list of three or five entries, or an object instead of a list, leaves all levels at 0.
    const Case cases[] = {
        {R"([{"level":6},{"level":11},{"level":14},{"level":9}])", 6, 14, 11},
        {R"([{"level":0},{"level":0},{"level":3},{"level":0}])", 0, 3, 0},
        {R"([{"level":6},{"level":11},{"level":14}])", 0, 0, 0},
        {R"([{"level":6},{"level":11},{"level":14},{"level":1},{"level":1}])", 0, 0, 0},
        {R"({"level":6})", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mainTech);
        SetUp();
        build(kMineWallBarrack, c.mainTech);
        ASSERT_NE(buildingAt(5, 5), nullptr);
        ASSERT_NE(buildingAt(10, 10), nullptr);
        ASSERT_NE(buildingAt(15, 15), nullptr);
        EXPECT_EQ(buildingAt(5, 5)->getTechnologyLevel(), c.mineLevel);
        EXPECT_EQ(buildingAt(10, 10)->getTechnologyLevel(), c.wallLevel);
        EXPECT_EQ(buildingAt(15, 15)->getTechnologyLevel(), c.barrackLevel);
        TearDown();
    }
}

TEST_F(ZRBaseMapActivityTest, GlowGrades)
{
    // The pairs sit on both sides of each threshold: grade 1 begins at level 5, grade 2 at 10 and
    // grade 3 at 14.
    const std::pair<int, int> levelToGrade[] = {{4, 0}, {5, 1}, {9, 1}, {10, 2}, {13, 2}, {14, 3}};
    build(kMineWallBarrack, R"([{"level":0},{"level":0},{"level":0},{"level":0}])");
    ZRMapBuilding* mine = buildingAt(5, 5);
    ASSERT_NE(mine, nullptr);
    for (const auto& [level, grade] : levelToGrade) {
        mine->setTechnology(MAIN_TECHNOLOGY_COLLECT, level);
        EXPECT_EQ(mine->getTechnologyGrade(), grade) << level;
    }
}

TEST_F(ZRBaseMapActivityTest, EveryMapStartsWithNoQueuedTroops)
{
    // The count is static and would otherwise carry over from one map to the next. The second
    // round passes an object where the building list belongs, so the reset must not depend on a
    // usable list.
    ZRBarrack::troopCountInQunue = 37;
    build("[]", "[]");
    EXPECT_EQ(ZRBarrack::troopCountInQunue, 0);
    ZRBarrack::troopCountInQunue = 12;
    build("{}", "[]");
    EXPECT_EQ(ZRBarrack::troopCountInQunue, 0);
}

TEST_F(ZRBaseMapActivityTest, LeavingABattleFreezesBuildingsUnitsAndBullets)
{
    // A soldier reads the player's runes through the item catalogue, which is read once per
    // process: read it from the same file as the store's own tests do.
    eng::FileUtils::getInstance().setSearchPaths({std::string(ZR_TEST_FIXTURES) + "/store", "ZRConfig"});
    eng::Director& director = *eng::Director::getInstance();
    director.runWithScene(scene_.get());

    TickingBuilding* defence = TickingBuilding::make();
    scene_->addMapObject(defence);
    // Registers a timer with the scheduler directly, apart from the node actions used below, so
    // that stopping actions alone would not be enough to freeze the building.
    director.getScheduler().schedule(eng::selector(&TickingBuilding::tick), defence, 0.1f, false);

    ZRSoldier* soldier = ZRSoldier::create(ZR_ROLE_INFANTRY, 1, 0);
    soldier->setTypeCode(ZR_NPC_INFANTRY);
    soldier->setBodyNode(eng::Node::create());
    soldier->setShadowNode(eng::Node::create());
    soldier->setPosition(eng::Point(1300, 1000));
    scene_->addMapObject(soldier);
    // Five seconds is far longer than the half second before the clean-up and the full second
    // after it, so an action that has stopped by then was stopped by clearUpActivity and did not
    // simply run out.
    soldier->getBodyNode()->runAction(eng::MoveBy::create(5.0f, eng::Point(200, 0)));
    soldier->getShadowNode()->runAction(eng::MoveBy::create(5.0f, eng::Point(200, 0)));

    // A builder walking to its site: civilians freeze like soldiers.
    ZRCivilian* builder = ZRCivilian::create(ZR_ROLE_WORKER);
    ASSERT_NE(builder, nullptr);
    builder->setTypeCode(ZR_NPC_WORKER);
    builder->setBodyNode(eng::Node::create());
    builder->setShadowNode(eng::Node::create());
    builder->setPosition(eng::Point(1200, 1000));
    scene_->addMapObject(builder);
    builder->getBodyNode()->runAction(eng::MoveBy::create(5.0f, eng::Point(-200, 0)));
    builder->getShadowNode()->runAction(eng::MoveBy::create(5.0f, eng::Point(-200, 0)));

    auto* bullet = new ZRMapObject();
    bullet->setTypeCode(ZR_MAP_OBJECT_BULLET | 1);
    bullet->setBodyNode(eng::Node::create());
    bullet->setPosition(eng::Point(1300, 900));
    scene_->addMapObject(bullet);
    // The test gives up its own reference here; the pointer stays usable below because the scene
    // holds the bullet.
    bullet->release();
    bullet->getBodyNode()->runAction(eng::MoveBy::create(5.0f, eng::Point(0, 300)));

    for (int i = 0; i < 30; ++i)
        director.stepFrame(1.0f / 60);
    // Half a second has passed at an interval of 0.1 s. Without a tick by now, the equal counts at
    // the end would prove nothing.
    ASSERT_GT(defence->ticks, 0);
    activity_->clearUpActivity();

    // The count and positions are copied after the clean-up, so the 60 frames that follow are
    // measured against the frozen state.
    const int ticks = defence->ticks;
    const eng::Point soldierAt = soldier->getBodyNode()->getPosition();
    const eng::Point builderAt = builder->getBodyNode()->getPosition();
    const eng::Point bulletAt = bullet->getBodyNode()->getPosition();
    for (int i = 0; i < 60; ++i)
        director.stepFrame(1.0f / 60);
    EXPECT_EQ(defence->ticks, ticks);
    EXPECT_EQ(soldier->getBodyNode()->numberOfRunningActions(), 0u);
    EXPECT_EQ(soldier->getShadowNode()->numberOfRunningActions(), 0u);
    EXPECT_EQ(soldier->getBodyNode()->getPosition(), soldierAt);
    EXPECT_EQ(builder->getBodyNode()->numberOfRunningActions(), 0u);
    EXPECT_EQ(builder->getShadowNode()->numberOfRunningActions(), 0u);
    EXPECT_EQ(builder->getBodyNode()->getPosition(), builderAt);
    EXPECT_EQ(bullet->getBodyNode()->getPosition(), bulletAt);
    // Nothing leaves the scene: it goes when the director replaces it.
    EXPECT_EQ(bullet->getBodyNode()->getParent(), scene_->getMapLayer()->getBulletLayer());
}

}  // namespace
