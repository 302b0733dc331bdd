/*
 * Feeds synthetic touches to the home scene's building-move controller and checks which buildings
 * move, which marks they carry and what the scene is asked to do. The fixture builds a running
 * scene that also acts as the controller's delegate and writes the controller's requests to a log.
 * Tests place buildings on tiles, send touches through drag() or tap(), or by hand where a return
 * value or a cancel matters, and then compare log, move counters, node positions and the object
 * manager's tiles. A building's tile coordinate and its node position are checked separately,
 * because a drag changes the second before the first.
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
#include "Map/ZRMapHomeTouchControllerDelegate.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapMoveBuildingTouchController.h"
#include "Map/ZRMapObjectManager.h"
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

namespace {

// The home scene's side, recording what the controller asks; moves are carried out the way
// the home scene does them, without the server.
class HomeScene : public ZRMapScene, public ZRMapHomeTouchControllerDelegate {
public:
    // Log entries are compared as whole vectors in most tests, so an extra, missing or reordered
    // request fails them too.
    void buildingDidMove(ZRMapBuilding* building) override { log.push_back("moved " + std::to_string(building->getId())); }
    void cancelNewBuilding(ZRMapBuilding*) override { log.push_back("cancel"); }
    bool shouldSelectTouchBuilding(ZRMapBuilding*) override { return true; }
    void selectTouchBuilding(ZRMapBuilding* building) override { log.push_back("select " + std::to_string(building->getId())); }
    void deselectedTouchBuilding(ZRMapBuilding* building) override
    {
        log.push_back("deselect " + std::to_string(building->getId()));
    }
    // The guide step is read at the moment of the call, so the entry records whether the guide had
    // already advanced when the creation was requested.
    void createNewBuilding(ZRMapBuilding*, int step) override
    {
        log.push_back("create at guide step " + std::to_string(ZRResourcesManager::getInstance()->getGuideStep()) +
                      " step " + std::to_string(step));
    }
    // Handles buildings only: the cast result is used unchecked. The node goes to the centre of
    // the footprint, so a 3x3 building moved to (13, 10) is drawn at the centre of tile (14, 11),
    // and the object manager is then told the new tile so that lookups by tile find it there.
    void moveMapObjectToCoordinate(ZRMapObject* object, const ZRMapCoordinate& tile, eng::Array*, bool lineMove) override
    {
        auto* building = dynamic_cast<ZRMapBuilding*>(object);
        building->setPosition(getMapLayer()->areaCenter(ZRMapArea(tile, building->getAreaSize())));
        getObjectManager()->moveMapObjectToCoordinate(object, tile, lineMove);
        ++(lineMove ? lineMoves : singleMoves);
    }

    std::vector<std::string> log;
    // Both counters go up once per object moved, not once per drag: dragging a line of five walls
    // adds five to lineMoves.
    int singleMoves = 0;
    int lineMoves = 0;
};

// Passes the step in as player data under "init". json_pack() returns a new reference, which has
// to be dropped here once verify() is done.
void setGuideStep(int step)
{
    json_t* player = json_pack("{s:i}", "init", step);
    ZRResourcesManager::getInstance()->verify(*player);
    json_decref(player);
}

// Registers all the names on one shared 16x16 texture, so that lookups by frame name succeed
// without any image file being loaded.
void addBlankFrames(const std::vector<std::string>& names)
{
    eng::Texture2D* texture = eng::Texture2D::createBlank("controller_frames", 16, 16);
    for (const std::string& name : names) {
        eng::SpriteFrameCache::getInstance().addSpriteFrame(
            eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, 16, 16)), name);
    }
}

class ZRHomeMoveBuildingControllerTest : public ::testing::Test {
protected:
    // Order matters: the file paths are set before anything reads configuration, the frames exist
    // before the scene is built, and the scene's state is set before initial(), after which the
    // touch controller is fetched.
    void SetUp() override
    {
        eng::Director::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_SOURCE_DIR "/assets");
        eng::FileUtils::getInstance().setSearchPaths({"ZRConfig"});
        ZRMapBuildingFactory::purgeConfig();
        addBlankFrames({"lawn_1x1_right.png", "lawn_1x1_error.png", "lawn_3x3_right.png", "lawn_3x3_error.png",
                        "lawn_2x2_right.png", "lawn_2x2_error.png", "arrow_top.png", "arrow_under.png",
                        "arrow_left.png", "arrow_right.png", "btn_right.png", "btn_disble.png", "btn_close.png"});
        // The step lives in the resources manager singleton and outlasts a test, so it is set
        // before the scene exists and put back to the same value in TearDown().
        setGuideStep(100);
        // The reference from new belongs to the fixture until TearDown(), so tests can read the
        // log and counters through scene_ at any point.
        scene_ = new HomeScene();
        scene_->init();
        scene_->setSceneState(ZR_MAP_SCENE_STATE_HOME);
        scene_->initial();
        eng::Director::getInstance()->runWithScene(scene_);
        // A scene with another kind of touch controller gives null here. The fatal assertion then
        // keeps the test body from running, while TearDown() still cleans up.
        controller_ = dynamic_cast<ZRMapMoveBuildingTouchController*>(scene_->getTouchController());
        ASSERT_NE(controller_, nullptr);
    }
    // The director is reset first, then the fixture drops its own reference, and the pool is
    // drained before the factory configuration, sprite frames and file settings go.
    void TearDown() override
    {
        setGuideStep(100);
        eng::Director::resetInstance();
        scene_->release();
        eng::AutoreleasePool::current().drain();
        ZRMapBuildingFactory::purgeConfig();
        eng::SpriteFrameCache::resetInstance();
        eng::FileUtils::resetInstance();
    }

    // The id and tile are set before the building is added, so the scene receives it already in
    // place. The release() gives up the creating reference; the returned pointer is borrowed from
    // the scene.
    ZRMapBuilding* place(int type, int id, const ZRMapCoordinate& tile)
    {
        ZRMapBuilding* building = ZRMapBuildingFactory::createMapBuilding(type, 1);
        building->setId(id);
        building->setCoordinate(tile);
        scene_->addMapObject(building);
        building->release();
        return building;
    }

    // Converts through the container, so the map's current scroll offset and zoom are included.
    // The result holds only while the map stays where it is, which is why drag() asks again for
    // the end point.
    eng::Point worldAt(const ZRMapCoordinate& tile) const
    {
        ZRMapLayer* layer = scene_->getMapLayer();
        return layer->getContainer()->convertToWorldSpace(layer->coordinateToPosition(tile));
    }

    // A finger down on one tile and up on another, moved through the controller.
    void drag(const ZRMapCoordinate& from, const ZRMapCoordinate& to, bool* panned = nullptr)
    {
        // The whole distance arrives in a single touchMoved(). `panned` receives the answer of
        // touchBegan(): true leaves the gesture to the map, false means the controller has taken
        // hold of a building.
        eng::Touch touch(1, worldAt(from));
        const bool pans = controller_->touchBegan(&touch);
        if (panned)
            *panned = pans;
        // The scroll layer passes on no move of a finger that stays put.
        if (to != from) {
            touch.moveTo(worldAt(to));
            controller_->touchMoved(&touch);
        }
        controller_->touchEnded(&touch);
    }

    void tap(const ZRMapCoordinate& tile) { drag(tile, tile); }

    // The controller's arrows and build marks are children of the building's body node, told apart
    // by tag.
    static bool hasChild(ZRMapBuilding* building, int tag)
    {
        return building->getBodyNode()->getChildByTag(tag) != nullptr;
    }

    HomeScene* scene_ = nullptr;
    ZRMapMoveBuildingTouchController* controller_ = nullptr;
};

TEST_F(ZRHomeMoveBuildingControllerTest, ATapSelectsAndASecondTapDeselects)
{
    ZRMapBuilding* cannon = place(ZR_BUILDING_CANNON, 7, ZRMapCoordinate(10, 10));
    // A cannon covers 3x3 tiles from its coordinate, here 10 to 12 both ways, so (11, 11) is its
    // middle tile.
    tap(ZRMapCoordinate(11, 11));
    EXPECT_EQ(controller_->getSelectedBuilding(), cannon);
    EXPECT_TRUE(cannon->isBlinking());
    EXPECT_TRUE(hasChild(cannon, ZR_MAP_TOUCH_UI_TAG_MOVE_ARROWS));
    tap(ZRMapCoordinate(11, 11));
    EXPECT_EQ(controller_->getSelectedBuilding(), nullptr);
    EXPECT_FALSE(cannon->isBlinking());
    EXPECT_FALSE(hasChild(cannon, ZR_MAP_TOUCH_UI_TAG_MOVE_ARROWS));
    EXPECT_EQ(scene_->log, (std::vector<std::string>{"select 7", "deselect 7"}));
}

TEST_F(ZRHomeMoveBuildingControllerTest, DragsPanTheMapUnlessTheyStartOnTheSelection)
{
    place(ZR_BUILDING_CANNON, 7, ZRMapCoordinate(10, 10));
    place(ZR_BUILDING_CANNON, 8, ZRMapCoordinate(20, 10));
    bool panned = false;
    drag(ZRMapCoordinate(30, 30), ZRMapCoordinate(31, 31), &panned);
    EXPECT_TRUE(panned);
    // This drag must also leave the cannon unselected. Had it been selected, the tap below would
    // deselect it and the last touch would pan.
    drag(ZRMapCoordinate(11, 11), ZRMapCoordinate(12, 12), &panned);
    EXPECT_TRUE(panned);  // not selected yet
    tap(ZRMapCoordinate(11, 11));
    drag(ZRMapCoordinate(21, 11), ZRMapCoordinate(22, 11), &panned);
    EXPECT_TRUE(panned);  // another building
    // Built by hand because drag() reports only the answer of touchBegan(), and the answer of
    // touchMoved() counts here as well. The cancel ends the gesture without a drop.
    eng::Touch touch(1, worldAt(ZRMapCoordinate(11, 11)));
    EXPECT_FALSE(controller_->touchBegan(&touch));
    touch.moveTo(worldAt(ZRMapCoordinate(12, 11)));
    EXPECT_FALSE(controller_->touchMoved(&touch));
    controller_->touchCancelled(&touch);
}

TEST_F(ZRHomeMoveBuildingControllerTest, AThreeTileMoveOnFreeGroundIsReportedOnce)
{
    ZRMapBuilding* cannon = place(ZR_BUILDING_CANNON, 7, ZRMapCoordinate(10, 10));
    tap(ZRMapCoordinate(11, 11));
    drag(ZRMapCoordinate(11, 11), ZRMapCoordinate(14, 11));
    // The building moves by the finger's displacement, not to the finger's tile: (14, 11) minus
    // (11, 11) is (3, 0), so the origin goes from (10, 10) to (13, 10). It now covers x 13 to 15
    // and y 10 to 12, which makes (15, 12) its far corner, and its old tiles are free.
    EXPECT_EQ(cannon->getCoordinate(), ZRMapCoordinate(13, 10));
    EXPECT_EQ(scene_->getObjectManager()->buildingInCoordinate(ZRMapCoordinate(15, 12)), cannon);
    EXPECT_EQ(scene_->getObjectManager()->buildingInCoordinate(ZRMapCoordinate(10, 10)), nullptr);
    EXPECT_EQ(scene_->singleMoves, 1);
    EXPECT_EQ(scene_->log, (std::vector<std::string>{"select 7", "moved 7"}));
    EXPECT_FALSE(hasChild(cannon, ZR_MAP_TOUCH_UI_TAG_CAN_BUILD));
    // An accepted drop clears the pending tile; a refused one keeps it, as the next test shows.
    EXPECT_EQ(controller_->getPivotCoordinate(), ZR_MAP_COORDINATE_INVALID);
}

TEST_F(ZRHomeMoveBuildingControllerTest, ARefusedDropMovesNothingAndADeselectPutsItBack)
{
    ZRMapBuilding* cannon = place(ZR_BUILDING_CANNON, 7, ZRMapCoordinate(10, 10));
    place(ZR_BUILDING_CANNON, 8, ZRMapCoordinate(14, 10));
    const eng::Point home = cannon->getPosition();
    tap(ZRMapCoordinate(11, 11));
    // Two tiles to the right the cannon would cover x 12 to 14, and its neighbour starts at x 14,
    // so one column overlaps.
    drag(ZRMapCoordinate(11, 11), ZRMapCoordinate(13, 11));
    EXPECT_EQ(cannon->getCoordinate(), ZRMapCoordinate(10, 10));
    // After a refusal the building is still drawn where it was dropped, while its coordinate stays
    // at the last accepted tile. The pivot holds the tile it is drawn over, (12, 10).
    EXPECT_NE(cannon->getPosition(), home);
    EXPECT_TRUE(hasChild(cannon, ZR_MAP_TOUCH_UI_TAG_CAN_NOT_BUILD));
    EXPECT_EQ(controller_->getPivotCoordinate(), ZRMapCoordinate(12, 10));
    EXPECT_EQ(scene_->singleMoves, 0);
    EXPECT_EQ(scene_->log, (std::vector<std::string>{"select 7"}));

    // A tap on empty ground deselects, and that is what brings the node back to its own tile.
    tap(ZRMapCoordinate(30, 30));
    EXPECT_EQ(cannon->getPosition(), home);
    EXPECT_FALSE(hasChild(cannon, ZR_MAP_TOUCH_UI_TAG_CAN_NOT_BUILD));
    EXPECT_EQ(scene_->log.back(), "deselect 7");
}

TEST_F(ZRHomeMoveBuildingControllerTest, AChosenLineOfFiveWallsMovesTogether)
{
    std::vector<ZRMapBuilding*> walls;
    for (int i = 0; i < 5; ++i)
        walls.push_back(place(ZR_BUILDING_WALL, 20 + i, ZRMapCoordinate(10 + i, 15)));
    // This tap selects wall 22, the middle one. Handing over the line afterwards adds no further
    // select entry to the log.
    tap(ZRMapCoordinate(12, 15));
    eng::Array* line = LineChoiceWall(*scene_->getObjectManager(), dynamic_cast<ZRWall*>(walls[2]));
    ASSERT_EQ(line->count(), 5u);
    EXPECT_EQ(line->objectAtIndex(0), walls[4]);  // along x, descending
    controller_->onLineChoiceWall(line);

    // The finger takes hold of wall 20, not of the wall that was tapped, and carries the line
    // three tiles along y.
    drag(ZRMapCoordinate(10, 15), ZRMapCoordinate(10, 18));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(walls[i]->getCoordinate(), ZRMapCoordinate(10 + i, 18)) << i;
    EXPECT_EQ(scene_->lineMoves, 5);
    EXPECT_EQ(scene_->singleMoves, 0);
    // The five moves give one report for the whole line. It names wall 20, both the wall under the
    // finger and the last in the array.
    EXPECT_EQ(scene_->log, (std::vector<std::string>{"select 22", "moved 20"}));
}

TEST_F(ZRHomeMoveBuildingControllerTest, ANewBuildingsConfirmFollowsItsPlace)
{
    place(ZR_BUILDING_CANNON, 8, ZRMapCoordinate(14, 10));
    ZRMapBuilding* bought = ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_CANNON, 1);
    // The new cannon covers x 13 to 15 and the placed one 14 to 16, so it starts on occupied
    // ground.
    bought->setCoordinate(ZRMapCoordinate(13, 10));
    controller_->addNewBuilding(bought);
    // The controller has the building by now, so the creating reference can go; the test reads
    // `bought` on through the controller's hold.
    bought->release();
    EXPECT_FALSE(controller_->isConfirmEnabled());
    EXPECT_TRUE(hasChild(bought, ZR_MAP_TOUCH_UI_TAG_CAN_NOT_BUILD));
    // A building that is not confirmed yet is unknown to the object manager, so its tiles still
    // count as empty.
    EXPECT_EQ(scene_->getObjectManager()->buildingInCoordinate(ZRMapCoordinate(13, 10)), nullptr);

    bool panned = false;
    drag(ZRMapCoordinate(30, 30), ZRMapCoordinate(31, 30), &panned);
    EXPECT_TRUE(panned);
    // Tile (14, 11) lies under both cannons, and the new one gets the touch. Three tiles to the
    // left it covers x 10 to 12, which is free.
    drag(ZRMapCoordinate(14, 11), ZRMapCoordinate(11, 11), &panned);
    EXPECT_FALSE(panned);
    EXPECT_TRUE(controller_->isConfirmEnabled());
    EXPECT_EQ(bought->getCoordinate(), ZRMapCoordinate(10, 10));
    // Four tiles to the right would put it exactly on the placed cannon. Confirm goes off, and the
    // coordinate keeps the last tile that was accepted, (10, 10).
    drag(ZRMapCoordinate(11, 11), ZRMapCoordinate(15, 11));
    EXPECT_FALSE(controller_->isConfirmEnabled());
    EXPECT_EQ(bought->getCoordinate(), ZRMapCoordinate(10, 10));
    EXPECT_TRUE(scene_->log.empty());
}

TEST_F(ZRHomeMoveBuildingControllerTest, ConfirmingTheTutorialsBuilderHutAdvancesTheStepFirst)
{
    // Replaces the step set in SetUp(). The log entry must then show a later step than 23, which
    // proves that the guide moved on before the scene was asked to create the hut.
    setGuideStep(23);
    ZRMapBuilding* hut = ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_BUILDER_HUT, 1);
    hut->setCoordinate(ZRMapCoordinate(20, 20));
    controller_->addNewBuilding(hut);
    hut->release();
    controller_->createBuilding(nullptr);
    // 24 comes first; on this bare base every introduction that follows is skipped up to the
    // town hall's, which shows nothing without a hall.
    EXPECT_EQ(scene_->log, (std::vector<std::string>{"create at guide step 28 step 10"}));
}

TEST_F(ZRHomeMoveBuildingControllerTest, ACancelledDragPutsTheBuildingBack)
{
    ZRMapBuilding* cannon = place(ZR_BUILDING_CANNON, 7, ZRMapCoordinate(10, 10));
    const eng::Point home = cannon->getPosition();
    tap(ZRMapCoordinate(11, 11));
    // drag() finishes with touchEnded(), so a cancelled gesture has to be sent by hand.
    eng::Touch touch(1, worldAt(ZRMapCoordinate(11, 11)));
    controller_->touchBegan(&touch);
    touch.moveTo(worldAt(ZRMapCoordinate(16, 16)));
    controller_->touchMoved(&touch);
    EXPECT_NE(cannon->getPosition(), home);
    controller_->touchCancelled(&touch);
    // The move had already shifted the node by five tiles each way. The cancel undoes that alone,
    // with no request to the scene, since the coordinate never changed.
    EXPECT_EQ(cannon->getPosition(), home);
    EXPECT_EQ(cannon->getCoordinate(), ZRMapCoordinate(10, 10));
    EXPECT_EQ(scene_->singleMoves, 0);
}

}  // namespace
