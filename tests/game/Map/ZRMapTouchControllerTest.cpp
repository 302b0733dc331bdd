/*
 * Drives the touch controllers of the home, raid and visit states with made-up touches and checks
 * what they ask of the scene. A test picks a scene state, which decides the controller that
 * getTouchController returns, then places buildings and sends touches either straight to that
 * controller or through the director's dispatcher. ProbeScene is the receiving end: it keeps
 * counters and lists for the tests to read back, while moved buildings really change tile through
 * the object manager. start must run before place, tap or worldAt, because these work on scene_.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Building/ZRWall.h"
#include "Data/ZRResourcesManager.h"
#include "Map/LineChoiceWall.h"
#include "Map/ZRMapBattleTouchController.h"
#include "Map/ZRMapBattleTouchControllerDelegate.h"
#include "Map/ZRMapHomeTouchControllerDelegate.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapMoveBuildingTouchController.h"
#include "Map/ZRMapObjectManager.h"
#include "Map/ZRMapVisitBuildingTouchController.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

// One scene that can be every kind: it records what the controllers ask of it.
class ProbeScene : public ZRMapScene, public ZRMapHomeTouchControllerDelegate, public ZRMapBattleTouchControllerDelegate {
public:
    // Logs the building's id, so a test can tell one notice for a whole line from one notice per
    // wall.
    void buildingDidMove(ZRMapBuilding* building) override { log.push_back("moved " + std::to_string(building->getId())); }
    void cancelNewBuilding(ZRMapBuilding*) override {}
    // Agrees to any selection, so that the controller's own logic decides what a tap picks.
    bool shouldSelectTouchBuilding(ZRMapBuilding*) override { return true; }
    void selectTouchBuilding(ZRMapBuilding*) override {}
    void deselectedTouchBuilding(ZRMapBuilding*) override {}
    void createNewBuilding(ZRMapBuilding*, int) override {}
    // Carries the move out instead of just counting it: the node goes to the centre of the area
    // the building covers at the new tile, then the object manager is told. Tests can therefore
    // read the new tile from the building, and a count of 0 moves means that the controller
    // committed nothing. The object has to be a ZRMapBuilding, since the centre depends on its
    // area size.
    void moveMapObjectToCoordinate(ZRMapObject* object, const ZRMapCoordinate& tile, eng::Array*, bool lineMove) override
    {
        auto* building = dynamic_cast<ZRMapBuilding*>(object);
        building->setPosition(getMapLayer()->areaCenter(ZRMapArea(tile, building->getAreaSize())));
        getObjectManager()->moveMapObjectToCoordinate(object, tile, lineMove);
        ++moves;
    }
    // Keeps tile, exact position and frame number in parallel vectors; entry i of each belongs to
    // the same placement.
    void canPlaceSolider(const eng::Point& position, const ZRMapCoordinate& tile) override
    {
        placed.push_back(tile);
        placedAt.push_back(position);
        frames.push_back(frame);
    }
    void canNotPlaceSolider() override { ++refused; }

    std::vector<std::string> log;
    int moves = 0;
    std::vector<ZRMapCoordinate> placed;
    std::vector<eng::Point> placedAt;
    std::vector<int> frames;
    int refused = 0;
    // Set by the test, not by the engine; canPlaceSolider stamps each placement with it.
    int frame = 0;
};

// Builds the object {"init": step} and feeds it to the resources manager. The manager is a
// singleton, so the step outlives the test that set it, which is why SetUp sets it again.
void setGuideStep(int step)
{
    json_t* player = json_pack("{s:i}", "init", step);
    ZRResourcesManager::getInstance()->verify(*player);
    json_decref(player);
}

// Gives each test a fresh director, configuration and sprite frame cache. The scene itself is not
// built in SetUp, because its state has to be chosen first; start does that.
class ZRMapTouchControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_SOURCE_DIR "/assets");
        eng::FileUtils::getInstance().setSearchPaths({"ZRConfig"});
        // Purged once the paths are set, so that building data read under other paths by an
        // earlier test is not reused here.
        ZRMapBuildingFactory::purgeConfig();
        // All the marker and arrow names share one blank texture: the tests look at tags,
        // positions and counts, never at the picture, but the controllers still need to find
        // frames under these names.
        eng::Texture2D* texture = eng::Texture2D::createBlank("controller_frames", 16, 16);
        for (const char* name : {"lawn_1x1_right.png", "lawn_1x1_error.png", "lawn_3x3_right.png", "lawn_3x3_error.png",
                                 "arrow_top.png", "arrow_under.png", "arrow_left.png", "arrow_right.png"}) {
            eng::SpriteFrameCache::getInstance().addSpriteFrame(
                eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, 16, 16)), name);
        }
        setGuideStep(100);
    }
    void TearDown() override
    {
        // The director lets go of the running scene first, then the fixture gives up its own
        // reference, then the pool is drained. The caches go last, after the nodes that use their
        // frames.
        eng::Director::resetInstance();
        if (scene_)
            scene_->release();
        eng::AutoreleasePool::current().drain();
        ZRMapBuildingFactory::purgeConfig();
        eng::SpriteFrameCache::resetInstance();
        eng::FileUtils::resetInstance();
    }

    // The scene comes from new, so the fixture owns a reference until TearDown. The state is set
    // before initial() because the touch controller depends on it, and the scene goes on stage
    // once it is complete.
    void start(ZR_MAP_SCENE_STATE state)
    {
        scene_ = new ProbeScene();
        scene_->init();
        scene_->setSceneState(state);
        scene_->initial();
        eng::Director::getInstance()->runWithScene(scene_);
    }

    // Creates a building of level argument 1 and hands it to the scene. Id and tile are set before
    // addMapObject so that the scene takes it in at its proper place. The creating reference is
    // released here, so the returned pointer is borrowed from the scene and must not be released
    // by the test.
    ZRMapBuilding* place(int type, int id, const ZRMapCoordinate& tile)
    {
        ZRMapBuilding* building = ZRMapBuildingFactory::createMapBuilding(type, 1);
        building->setId(id);
        building->setCoordinate(tile);
        scene_->addMapObject(building);
        building->release();
        return building;
    }

    // Lays walls along x from the first tile: count 3 from (10, 20) gives x 10, 11 and 12 with ids
    // firstId to firstId + 2. The returned vector ascends in x, the opposite of the order in which
    // the controller keeps its line.
    std::vector<ZRMapBuilding*> wallRow(int count, const ZRMapCoordinate& first, int firstId)
    {
        std::vector<ZRMapBuilding*> walls;
        for (int i = 0; i < count; ++i)
            walls.push_back(place(ZR_BUILDING_WALL, firstId + i, ZRMapCoordinate(first.x + i, first.y)));
        return walls;
    }

    // Converts through the layer's container, the node that map points are relative to, so a touch
    // lands on the intended spot wherever the map is scrolled.
    eng::Point worldAt(const eng::Point& mapPoint) const
    {
        return scene_->getMapLayer()->getContainer()->convertToWorldSpace(mapPoint);
    }
    eng::Point worldAt(const ZRMapCoordinate& tile) const
    {
        return worldAt(scene_->getMapLayer()->coordinateToPosition(tile));
    }

    // Presses and lifts at the same point without going through the dispatcher, so no scroll layer
    // filters the touch. The Touch lives on the stack and is valid just for these two calls.
    void tap(ZRMapTouchController& controller, const ZRMapCoordinate& tile)
    {
        eng::Touch touch(1, worldAt(tile));
        controller.touchBegan(&touch);
        controller.touchEnded(&touch);
    }

    // Selects the wall and chooses its line, as the wall's menu does.
    ZRMapMoveBuildingTouchController& chooseLine(ZRMapBuilding* wall)
    {
        // A cast to a reference throws std::bad_cast when the type differs, so calling this
        // outside the home state fails the test at once.
        auto& home = dynamic_cast<ZRMapMoveBuildingTouchController&>(*scene_->getTouchController());
        tap(home, wall->getCoordinate());
        // EXPECT rather than ASSERT, because ASSERT macros return without a value and this
        // function has to return a reference.
        EXPECT_EQ(home.getSelectedBuilding(), wall);
        // The line is worked out from the object manager, so the neighbouring walls have to be
        // placed before this call.
        home.onLineChoiceWall(LineChoiceWall(*scene_->getObjectManager(), dynamic_cast<ZRWall*>(wall)));
        return home;
    }

    ProbeScene* scene_ = nullptr;
};

TEST_F(ZRMapTouchControllerTest, GroundMarkersAreOneAtATime)
{
    start(ZR_MAP_SCENE_STATE_HOME);
    ZRMapBuilding* cannon = place(ZR_BUILDING_CANNON, 1, ZRMapCoordinate(10, 10));
    ZRMapTouchController& controller = *scene_->getTouchController();
    eng::Node* body = cannon->getBodyNode();
    controller.showCanBuildGround(cannon);
    // The repeated call has to replace the first marker, not stack a second one on it. The count
    // of 1 also shows that the cannon's body has no other children.
    controller.showCanBuildGround(cannon);
    EXPECT_EQ(body->getChildrenCount(), 1u);
    ASSERT_NE(body->getChildByTag(ZR_MAP_TOUCH_UI_TAG_CAN_BUILD), nullptr);
    EXPECT_EQ(body->getChildByTag(ZR_MAP_TOUCH_UI_TAG_CAN_BUILD)->getZOrder(), -3);
    // Switching from one kind of marker to the other removes the old one too, so the count stays
    // at 1 while the tag changes.
    controller.showCanNotBuildGround(cannon);
    EXPECT_EQ(body->getChildrenCount(), 1u);
    EXPECT_NE(body->getChildByTag(ZR_MAP_TOUCH_UI_TAG_CAN_NOT_BUILD), nullptr);
}

TEST_F(ZRMapTouchControllerTest, ALineOfOneWallDoesNotRotate)
{
    start(ZR_MAP_SCENE_STATE_HOME);
    ZRMapBuilding* wall = place(ZR_BUILDING_WALL, 1, ZRMapCoordinate(10, 10));
    ZRMapMoveBuildingTouchController& home = chooseLine(wall);
    ASSERT_EQ(home.getLineWalls()->count(), 1u);
    ASSERT_NE(wall->getBodyNode()->getChildByTag(ZR_MAP_TOUCH_UI_TAG_LINE_ARROWS), nullptr);
    // With nothing to turn around the selected wall, the request leaves the phase, the tile and
    // the arrows as they were.
    home.onLineWallRotate();
    EXPECT_EQ(home.getRotationPhase(), 0);
    EXPECT_NE(wall->getBodyNode()->getChildByTag(ZR_MAP_TOUCH_UI_TAG_LINE_ARROWS), nullptr);
    EXPECT_EQ(scene_->moves, 0);
}

TEST_F(ZRMapTouchControllerTest, RotatingAHorizontalLineAboutItsMiddle)
{
    start(ZR_MAP_SCENE_STATE_HOME);
    // Along x with the same y; the line comes in descending x: 12, 11, 10.
    const std::vector<ZRMapBuilding*> walls = wallRow(3, ZRMapCoordinate(10, 20), 1);
    ZRMapMoveBuildingTouchController& home = chooseLine(walls[1]);
    EXPECT_TRUE(home.getLineArrowShift());

    // The selected wall at (11, 20) is the pivot. The wall one index before it goes one tile up in
    // y, to 21, and the one after it goes one tile down, to 19.
    home.onLineWallRotate();
    EXPECT_EQ(home.getRotationPhase(), 3);
    // Index 2 (x 10) is after the selected wall, index 0 (x 12) before it.
    EXPECT_EQ(walls[0]->getCoordinate(), ZRMapCoordinate(11, 19));
    EXPECT_EQ(walls[2]->getCoordinate(), ZRMapCoordinate(11, 21));
    EXPECT_EQ(walls[1]->getCoordinate(), ZRMapCoordinate(11, 20));
    EXPECT_EQ(scene_->moves, 3);
    // Three walls move but a single notice goes out, for id 1, the wall that stands last in the
    // line.
    EXPECT_EQ(scene_->log, (std::vector<std::string>{"moved 1"}));

    // Back along x, the ends exchanged.
    home.onLineWallRotate();
    EXPECT_EQ(home.getRotationPhase(), 4);
    EXPECT_EQ(walls[0]->getCoordinate(), ZRMapCoordinate(12, 20));
    EXPECT_EQ(walls[2]->getCoordinate(), ZRMapCoordinate(10, 20));
}

TEST_F(ZRMapTouchControllerTest, ABlockedRotationShowsTheNewPlacesButCommitsNothing)
{
    start(ZR_MAP_SCENE_STATE_HOME);
    const std::vector<ZRMapBuilding*> walls = wallRow(3, ZRMapCoordinate(10, 20), 1);
    place(ZR_BUILDING_CANNON, 9, ZRMapCoordinate(10, 17));  // covers (11, 19)
    ZRMapMoveBuildingTouchController& home = chooseLine(walls[1]);
    home.onLineWallRotate();
    // One blocked tile holds back the whole line, including the walls whose own new tile is free.
    // The nodes are drawn at the new places, while the coordinates and the object manager keep the
    // old ones.
    EXPECT_EQ(scene_->moves, 0);
    EXPECT_TRUE(scene_->log.empty());
    EXPECT_EQ(walls[0]->getCoordinate(), ZRMapCoordinate(10, 20));
    EXPECT_EQ(walls[0]->getPosition(), scene_->getMapLayer()->coordinateToPosition(ZRMapCoordinate(11, 19)));
    EXPECT_NE(walls[0]->getBodyNode()->getChildByTag(ZR_MAP_TOUCH_UI_TAG_CAN_NOT_BUILD), nullptr);
    // Markers are given per wall: this one would land on the free tile (11, 21), so it shows the
    // permitting ground even though the line as a whole cannot stay.
    EXPECT_NE(walls[2]->getBodyNode()->getChildByTag(ZR_MAP_TOUCH_UI_TAG_CAN_BUILD), nullptr);
    // The line's own coordinates hold the proposed places. Index 2 is walls[0], whose
    // getCoordinate() still says (10, 20).
    EXPECT_EQ(home.getLineCoordinate(2), ZRMapCoordinate(11, 19));
    EXPECT_EQ(scene_->getObjectManager()->buildingInCoordinate(ZRMapCoordinate(10, 20)), walls[0]);
}

TEST_F(ZRMapTouchControllerTest, ARotationOffTheMapCommitsNothing)
{
    start(ZR_MAP_SCENE_STATE_HOME);
    const std::vector<ZRMapBuilding*> walls = wallRow(3, ZRMapCoordinate(20, 2), 1);
    ZRMapMoveBuildingTouchController& home = chooseLine(walls[1]);
    home.onLineWallRotate();  // the wall at x 20 would go to y 1, outside the buildable area
    EXPECT_EQ(scene_->moves, 0);
    EXPECT_EQ(walls[0]->getCoordinate(), ZRMapCoordinate(20, 2));
}

TEST_F(ZRMapTouchControllerTest, AnEvenLineSharingXHangsItsArrowsBeforeTheMiddle)
{
    start(ZR_MAP_SCENE_STATE_HOME);
    // Along x at first; the rotation lays it along y and sets the flag.
    const std::vector<ZRMapBuilding*> walls = wallRow(4, ZRMapCoordinate(15, 10), 1);
    ZRMapMoveBuildingTouchController& home = chooseLine(walls[1]);
    home.onLineWallRotate();
    ASSERT_EQ(scene_->moves, 4);
    // The line runs x 18, 17, 16, 15, and the selected wall at x 16 has index 2. Turned about (16,
    // 10), index k lands on y 10 + (2 - k): 12, 11, 10, 9.
    EXPECT_EQ(home.getLineCoordinate(0), ZRMapCoordinate(16, 12));
    EXPECT_EQ(home.getLineCoordinate(1), ZRMapCoordinate(16, 11));
    EXPECT_FALSE(home.getLineArrowShift());
    std::vector<std::size_t> hosts;
    for (std::size_t k = 0; k < 4; ++k) {
        auto* wall = dynamic_cast<ZRMapBuilding*>(home.getLineWalls()->objectAtIndex(k));
        if (wall->getBodyNode()->getChildByTag(ZR_MAP_TOUCH_UI_TAG_LINE_ARROWS))
            hosts.push_back(k);
    }
    // Four walls have no middle one; with the flag false the arrows hang on index 4 / 2 - 1 = 1.
    ASSERT_EQ(hosts, std::vector<std::size_t>{1});
    auto* host = dynamic_cast<ZRMapBuilding*>(home.getLineWalls()->objectAtIndex(1));
    const eng::Node* arrows = host->getBodyNode()->getChildByTag(ZR_MAP_TOUCH_UI_TAG_LINE_ARROWS);
    const ZRMapAreaSize& tile = scene_->getMapLayer()->getTileSize();
    // The arrows are shifted from the host's anchor by a fraction of a tile, which puts them
    // towards the gap between the two middle walls.
    const eng::Point expected = host->getBodyNode()->getAnchorPointInPoints() + eng::Point(0.2f * tile.w, 0.4f * tile.h);
    EXPECT_NEAR(arrows->getPosition().x, expected.x, 0.01f);
    EXPECT_NEAR(arrows->getPosition().y, expected.y, 0.01f);
}

TEST_F(ZRMapTouchControllerTest, ALineLongerThanTheMapIsRefused)
{
    start(ZR_MAP_SCENE_STATE_HOME);
    ZRMapBuilding* wall = place(ZR_BUILDING_WALL, 1, ZRMapCoordinate(10, 10));
    auto& home = dynamic_cast<ZRMapMoveBuildingTouchController&>(*scene_->getTouchController());
    tap(home, wall->getCoordinate());
    eng::Array* tooLong = eng::Array::create();
    // Adding the same wall 45 times gives the array its length without placing 45 walls.
    for (int i = 0; i < 45; ++i)
        tooLong->addObject(wall);
    home.onLineChoiceWall(tooLong);
    // Refusal leaves no line at all, rather than one cut to fit.
    EXPECT_EQ(home.getLineWalls(), nullptr);
}

TEST_F(ZRMapTouchControllerTest, BattleTapsBecomePlacementsOrRefusals)
{
    start(ZR_MAP_SCENE_STATE_RAID);
    place(ZR_BUILDING_CANNON, 1, ZRMapCoordinate(10, 10));
    ZRMapTouchController& battle = *scene_->getTouchController();
    const ZRMapLayer& layer = *scene_->getMapLayer();
    // Expected outcome of one tap. Both counts at 0 mean that the controller asked the scene for
    // nothing, as with a point outside the grid.
    struct Case {
        eng::Point mapPoint;
        int refused;
        std::size_t placed;
    };
    const Case cases[] = {
        {layer.coordinateToPosition(ZRMapCoordinate(13, 11)), 1, 0},     // next to the cannon
        {layer.coordinateToPosition(ZRMapCoordinate(20, 20)), 0, 1},     // free around
        {layer.pointToPosition(ZRMapCoordinate(0, 0)) + eng::Point(0, 30), 0, 0},  // above the grid
    };
    for (const Case& c : cases) {
        // The scene is shared by all cases, so its records are cleared before each tap.
        scene_->refused = 0;
        scene_->placed.clear();
        scene_->placedAt.clear();
        eng::Touch touch(1, worldAt(c.mapPoint));
        EXPECT_TRUE(battle.touchBegan(&touch));
        EXPECT_TRUE(battle.touchMoved(&touch));
        battle.touchEnded(&touch);
        EXPECT_EQ(scene_->refused, c.refused);
        ASSERT_EQ(scene_->placed.size(), c.placed);
        if (c.placed) {
            EXPECT_EQ(scene_->placed[0], ZRMapCoordinate(20, 20));
            // The position handed over is the exact touch point in map space, not a value derived
            // from the tile alone.
            EXPECT_NEAR(scene_->placedAt[0].x, c.mapPoint.x, 0.01f);
            EXPECT_NEAR(scene_->placedAt[0].y, c.mapPoint.y, 0.01f);
        }
    }
}

TEST_F(ZRMapTouchControllerTest, AHeldFingerPlacesEveryTickUntilItLifts)
{
    start(ZR_MAP_SCENE_STATE_RAID);
    eng::Director& director = *eng::Director::getInstance();
    director.stepFrame(1.0f / 60);
    eng::TouchDispatcher& touches = director.getTouchDispatcher();
    const eng::Point finger = worldAt(ZRMapCoordinate(20, 20));
    touches.touchesBegan({1}, {finger});
    // The scene's own frame counter is the loop variable, so a placement made during a step
    // carries that step's number. It stands at 49 after the loop, so a placement caused by lifting
    // would show up as 49.
    for (scene_->frame = 1; scene_->frame <= 48; ++scene_->frame)
        director.stepFrame(1.0f / 60);
    touches.touchesEnded({1}, {finger});
    director.stepFrame(1.0f / 60);
    // Ticks at 0.3 s, 0.5 s and 0.7 s: frames 18, 30 and 42; nothing when the finger lifts.
    EXPECT_EQ(scene_->frames, (std::vector<int>{18, 30, 42}));
}

TEST_F(ZRMapTouchControllerTest, VisitTapsSelectAndDropBuildings)
{
    start(ZR_MAP_SCENE_STATE_VISIT);
    ZRMapBuilding* cannon = place(ZR_BUILDING_CANNON, 1, ZRMapCoordinate(10, 10));
    ZRMapTouchController& visit = *scene_->getTouchController();
    struct Step {
        ZRMapCoordinate down;
        ZRMapCoordinate up;
        bool selected;
    };
    // The steps share one controller and depend on their order: the selection left by one step is
    // what the next tap meets.
    const Step steps[] = {
        {ZRMapCoordinate(11, 11), ZRMapCoordinate(11, 11), true},    // a tap selects
        {ZRMapCoordinate(11, 11), ZRMapCoordinate(11, 11), false},   // on the selection: dropped
        {ZRMapCoordinate(10, 11), ZRMapCoordinate(12, 10), true},    // a drag over the building
        {ZRMapCoordinate(30, 30), ZRMapCoordinate(30, 30), false},   // empty ground drops it
    };
    for (const Step& step : steps) {
        eng::Touch touch(1, worldAt(step.down));
        EXPECT_TRUE(visit.touchBegan(&touch));
        touch.moveTo(worldAt(step.up));
        EXPECT_TRUE(visit.touchMoved(&touch));
        visit.touchEnded(&touch);
        // Selection and blinking are checked together, so a dropped building must also stop
        // blinking.
        EXPECT_EQ(visit.getSelectedBuilding() == cannon, step.selected);
        EXPECT_EQ(cannon->isBlinking(), step.selected);
    }
}

}  // namespace
