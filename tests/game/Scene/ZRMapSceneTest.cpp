/*
 * Checks how a map scene's state decides its touch controller, its scroll mode and what the player
 * store takes from it, and where map objects end up when they are added, selected or removed. Most
 * scenes come from makeScene, which sets the state before initial(); buildAndRun then fills one
 * from a JSON record through a map activity and steps a single frame. The director and the
 * resource store are singletons that outlast a scene, so the fixture opens and closes the stage
 * around each test, and the tests that loop over several states reset the director at the end of
 * each turn.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Activity/ZRBaseMapActivity.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Building/ZRWall.h"
#include "Data/ZRResourcesManager.h"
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
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/HomeMapScene.h"
#include "tests/support/OpenMapActivity.h"
#include "tests/support/TestStage.h"

namespace {

// The battle side of the touch controller, recording nothing: enough to be chosen.
class BattleScene : public ZRMapScene, public ZRMapBattleTouchControllerDelegate {
public:
    void canPlaceSolider(const eng::Point&, const ZRMapCoordinate&) override {}
    void canNotPlaceSolider() override {}
};

// Counts the times each building re-enters a scene.
class ReloadCounter : public ZRMapBuilding {
public:
    // Hands out an autoreleased building: the caller adds it to a scene or retains it before the
    // pool drains, and must not release it. The factory's buildings further down are different, as
    // their callers drop a reference of their own.
    static ReloadCounter* make()
    {
        auto* building = new ReloadCounter();
        // Type, area and body are filled in by hand because this building does not come from
        // ZRMapBuildingFactory.
        building->setTypeCode(ZR_BUILDING_CANNON);
        building->setAreaSize(ZRMapAreaSize(3, 3));
        building->setBodyNode(eng::Node::create());
        building->autorelease();
        return building;
    }
    // Replaces the base class's reload with a record of the state passed in, so a test can check
    // both how often it ran and for which state.
    void reload(ZR_MAP_SCENE_STATE state) override { states.push_back(state); }
    std::vector<ZR_MAP_SCENE_STATE> states;
};

// Makes an autoreleased scene of the given class. The state is set before initial(), so the set-up
// done there can already go by it. The caller has to run or retain the scene before the pool
// drains.
template <typename Scene>
Scene* makeScene(ZR_MAP_SCENE_STATE state)
{
    auto* scene = new Scene();
    scene->init();
    scene->autorelease();
    scene->setSceneState(state);
    scene->initial();
    return scene;
}

// Returns a new reference that the caller drops with json_decref. A failed load is reported with
// jansson's error text, but EXPECT_NE does not stop the test, so null still comes back and has to
// be checked.
json_t* loadRecord()
{
    json_error_t error;
    json_t* record = json_load_file(ZR_TEST_FIXTURES "/mapscene/player_record.json", 0, &error);
    EXPECT_NE(record, nullptr) << error.text;
    return record;
}

class ZRMapSceneTest : public ::testing::Test {
protected:
    // The stage opens on the source tree's own assets directory, so buildings are set up from the
    // game's data; the player record is what comes from the fixtures.
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig"});
    }
    void TearDown() override
    {
        TestStage::close();
    }

    // Builds the record's buildings into the scene and runs it.
    void buildAndRun(ZRMapScene* scene)
    {
        // ASSERT_NE returns from this helper alone. After a failed load the calling test goes on
        // with a scene that has no buildings and is not running.
        json_t* record = loadRecord();
        ASSERT_NE(record, nullptr);
        // The activity is a local and is gone when the helper returns, while the test goes on
        // using the scene.
        OpenMapActivity activity(scene);
        // json_object_get returns borrowed references, so the record has to stay alive until
        // initMapScene has returned.
        activity.initMapScene(json_object_get(record, "buildings"), json_object_get(record, "main_tech"));
        json_decref(record);
        eng::Director::getInstance()->runWithScene(scene);
        eng::Director::getInstance()->stepFrame(1.0f / 60);
    }
};

// Loads the same record in three states. Walls are filed as buildings too, hence 60 + 200 = 260
// objects. Exactly one of home, visit and battle is true in a row, so the three casts below check
// that the right controller is there and that it is neither of the other two kinds.
TEST_F(ZRMapSceneTest, ARecordOf60BuildingsAnd200WallsInEveryKindOfScene)
{
    struct Case {
        ZR_MAP_SCENE_STATE state;
        bool home;
        bool visit;
        bool battle;
    };
    const Case cases[] = {
        {ZR_MAP_SCENE_STATE_HOME, true, false, false},
        {ZR_MAP_SCENE_STATE_VISIT, false, true, false},
        {ZR_MAP_SCENE_STATE_RAID, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Both branches are cast because the conditional operator needs one common type. The raid
        // row alone gets a scene that implements the placement delegate.
        ZRMapScene* scene = c.battle ? static_cast<ZRMapScene*>(makeScene<BattleScene>(c.state))
                                     : static_cast<ZRMapScene*>(makeScene<HomeMapScene>(c.state));
        buildAndRun(scene);

        const ZRMapObjectManager& manager = *scene->getObjectManager();
        EXPECT_EQ(manager.allMapObjectByType(ZR_MAP_OBJECT_BUILDING)->count(), 260u);
        EXPECT_EQ(manager.getBuildingCountByType(ZR_BUILDING_WALL), 200u);
        EXPECT_NE(manager.getHall(), nullptr);
        ZRMapBuilding* hall = manager.buildingInCoordinate(ZRMapCoordinate(5, 5));
        ASSERT_NE(hall, nullptr);
        EXPECT_EQ(hall->getTypeCode(), ZR_BUILDING_HALL);
        // Walls in a row pick the picture that joins them to the wall before them.
        auto* wall = dynamic_cast<ZRWall*>(manager.buildingInCoordinate(ZRMapCoordinate(10, 28)));
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->getDirection(), 1);

        ZRMapTouchController* controller = scene->getTouchController();
        EXPECT_EQ(dynamic_cast<ZRMapMoveBuildingTouchController*>(controller) != nullptr, c.home);
        EXPECT_EQ(dynamic_cast<ZRMapVisitBuildingTouchController*>(controller) != nullptr, c.visit);
        auto* battle = dynamic_cast<ZRMapBattleTouchController*>(controller);
        EXPECT_EQ(battle != nullptr, c.battle);
        if (battle) {
            // The scene has two base classes, so the pointer is cast to BattleScene first and then
            // converts to the delegate base for the comparison.
            EXPECT_EQ(battle->getPlacementDelegate(), dynamic_cast<BattleScene*>(scene));
        }
        ZRScrollLayer* scroll = scene->getMapLayer()->getScrollLayer();
        // The controller is also the scroll layer's delegate in all three states; the replay test
        // below covers the case with neither.
        EXPECT_EQ(scroll->getScrollLayerDelegate(), controller);
        EXPECT_EQ(scroll->isBattleMode(), c.battle);
        EXPECT_EQ(scroll->isLongPressRepeat(), c.battle);

        // The interface root is the last child, above the map.
        eng::Node* root = scene->getInterfaceRoot();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getTag(), 444);
        EXPECT_EQ(scene->getChildren().back(), root);
        EXPECT_EQ(ZRResourcesManager::getInstance()->getMapScene(), scene);
        // The next row starts on a new director, with no scene of this row still running.
        eng::Director::resetInstance();
    }
}

// A replay gets no controller, and its scroll layer no delegate. The home scene is then entered,
// left and entered again by calling onEnter and onExit directly, without the director, so the
// number of entries is exactly two.
TEST_F(ZRMapSceneTest, AReplayHasNoControllerAndEachEntryMakesANewOne)
{
    ZRMapScene* replay = makeScene<BattleScene>(ZR_MAP_SCENE_STATE_REPLAY);
    eng::Director::getInstance()->runWithScene(replay);
    EXPECT_EQ(replay->getTouchController(), nullptr);
    EXPECT_EQ(replay->getMapLayer()->getScrollLayer()->getScrollLayerDelegate(), nullptr);

    HomeMapScene* home = makeScene<HomeMapScene>(ZR_MAP_SCENE_STATE_HOME);
    ReloadCounter* building = ReloadCounter::make();
    building->setCoordinate(ZRMapCoordinate(10, 10));
    home->addMapObject(building);
    home->onEnter();
    // Retained so that the first controller outlives its replacement. Without this the scene could
    // free it, a new one could land at the same address, and getScene() below would read a dead
    // object.
    const eng::RetainPtr<ZRMapTouchController> first(home->getTouchController());
    home->onExit();
    home->onEnter();
    EXPECT_NE(home->getTouchController(), first.get());
    // A controller the scene has let go of no longer points back to it, even while someone else
    // still holds it.
    EXPECT_EQ(first->getScene(), nullptr);
    // Two entries give two reloads, both with the home state; neither addMapObject nor onExit adds
    // one.
    EXPECT_EQ(building->states, (std::vector<ZR_MAP_SCENE_STATE>{ZR_MAP_SCENE_STATE_HOME, ZR_MAP_SCENE_STATE_HOME}));
    EXPECT_EQ(home->getInterfaceRoot(), home->getChildByTag(444));
}

TEST_F(ZRMapSceneTest, LeavingTheStageTakesEveryTouchHandlerOfTheMapAlong)
{
    eng::Director& director = *eng::Director::getInstance();
    HomeMapScene* home = makeScene<HomeMapScene>(ZR_MAP_SCENE_STATE_HOME);
    // Keeps the scene and its layers alive after replaceScene. The lookups below then use live
    // pointers, and the handlers must have gone because the scene left the stage, not because it
    // was destroyed.
    const eng::RetainPtr<HomeMapScene> keepScene(home);
    director.runWithScene(home);
    director.stepFrame(1.0f / 60);
    // A button-like handler inside the interface root, as the overlays have.
    eng::Layer* button = eng::Layer::create();
    button->setTouchEnabled(true);
    home->getInterfaceRoot()->addChild(button);
    eng::TouchDispatcher& touches = director.getTouchDispatcher();
    // Both handlers must be found before the switch, or finding none afterwards would prove
    // nothing.
    ASSERT_NE(touches.findRegistration(button, eng::TouchDispatcher::Kind::Targeted), nullptr);
    ASSERT_NE(touches.findRegistration(home->getMapLayer()->getScrollLayer(), eng::TouchDispatcher::Kind::Targeted),
              nullptr);

    director.replaceScene(eng::Scene::create());
    director.stepFrame(1.0f / 60);
    EXPECT_EQ(touches.findRegistration(button, eng::TouchDispatcher::Kind::Targeted), nullptr);
    EXPECT_EQ(touches.findRegistration(home->getMapLayer()->getScrollLayer(), eng::TouchDispatcher::Kind::Targeted),
              nullptr);
}

// Compares the two lookups: selectBuildingWithGridMethod goes by the tile under the touch, while
// selectBuilding also accepts a hit on a building's body.
TEST_F(ZRMapSceneTest, SelectingByTileAndByBody)
{
    HomeMapScene* scene = makeScene<HomeMapScene>(ZR_MAP_SCENE_STATE_HOME);
    ZRMapBuilding* low = ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_CANNON, 1);
    ZRMapBuilding* tall = ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_HALL, 1);
    low->setCoordinate(ZRMapCoordinate(10, 10));
    tall->setCoordinate(ZRMapCoordinate(20, 20));
    // The body is given a fixed 200 x 400, so the point used below, 150 units above the hall's
    // position, lies on it but off the hall's tiles.
    tall->getBodyNode()->setContentSize(eng::Size(200, 400));
    scene->addMapObject(low);
    scene->addMapObject(tall);
    // The scene holds the buildings from here on, so the references that came from the factory are
    // dropped.
    low->release();
    tall->release();
    ZRMapLayer& layer = *scene->getMapLayer();
    // Turns a point of the map container into a world-space touch, so the test points hold
    // wherever the container is scrolled.
    auto touchAt = [&](const eng::Point& mapPoint) {
        return eng::Touch(1, layer.getContainer()->convertToWorldSpace(mapPoint));
    };

    // Tile (11, 11) is not the cannon's own coordinate (10, 10) but another tile of its area,
    // which has to count as a hit as well.
    const eng::Touch onLow = touchAt(layer.coordinateToPosition(ZRMapCoordinate(11, 11)));
    EXPECT_EQ(scene->selectBuildingWithGridMethod(&onLow), low);
    EXPECT_EQ(scene->selectBuilding(&onLow), low);
    // High above the hall's tiles its raised body still takes the touch.
    const eng::Touch overTall = touchAt(tall->getPosition() + eng::Point(0, 150));
    EXPECT_EQ(scene->selectBuildingWithGridMethod(&overTall), nullptr);
    EXPECT_EQ(scene->selectBuilding(&overTall), tall);
    // Tile (35, 5) is away from both buildings and their bodies, so selectBuilding gives null too.
    const eng::Touch nowhere = touchAt(layer.coordinateToPosition(ZRMapCoordinate(35, 5)));
    EXPECT_EQ(scene->selectBuilding(&nowhere), nullptr);
}

TEST_F(ZRMapSceneTest, TheBorderFlashMarksOnlyWhatBuildingsForbid)
{
    // A blank 8 x 8 frame is registered under the picture's name before the first flash; the test
    // counts the marks and does not look at their picture.
    eng::Texture2D* texture = eng::Texture2D::createBlank("grid_mark", 8, 8);
    eng::SpriteFrameCache::getInstance().addSpriteFrame(
        eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, 8, 8)), "grid_white.png");
    HomeMapScene* scene = makeScene<HomeMapScene>(ZR_MAP_SCENE_STATE_HOME);
    ZRBorderLayer& border = *scene->getMapLayer()->getBorderLayer();
    // A trap alone forbids nothing around it.
    ZRMapBuilding* wall = ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_BOMB, 1);
    wall->setCoordinate(ZRMapCoordinate(5, 5));
    // The object added here is a ZR_BUILDING_BOMB, so the first flash has to leave both the
    // outline and the marks empty.
    scene->addMapObject(wall);
    wall->release();
    scene->flashBorderLayer(true);
    EXPECT_TRUE(border.getArrayPoints().empty());
    EXPECT_EQ(border.getGridMarkLayer()->getChildrenCount(), 0u);

    ZRMapBuilding* cannon = ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_CANNON, 1);
    cannon->setCoordinate(ZRMapCoordinate(20, 20));
    scene->addMapObject(cannon);
    cannon->release();
    // The second flash works from the objects present now. The cannon's 3 x 3 tiles plus one tile
    // on each side make 5 x 5 = 25 marks, and the bomb still adds none.
    scene->flashBorderLayer(true);
    ASSERT_FALSE(border.getArrayPoints().empty());
    EXPECT_EQ(border.getGridMarkLayer()->getChildrenCount(), 25u);  // the 5 x 5 tiles around the cannon
    EXPECT_TRUE(border.isVisible());
    EXPECT_EQ(border.getColor(), eng::Color3B(255, 0, 0));
    // The outline's corners are the top vertices of grid corners.
    const eng::Point first = border.getArrayPoints()[0][0];
    // Neighbouring tiles share a vertex, so the point is moved down, off the shared corner, before
    // it is turned into a tile. That tile's pointToPosition must give the vertex back.
    const ZRMapCoordinate corner = scene->getMapLayer()->positionToCoordinate(first - eng::Point(0, 21));
    EXPECT_EQ(scene->getMapLayer()->pointToPosition(corner), first);
}

TEST_F(ZRMapSceneTest, ABulletPlacedOnATileIsShownButNotFiled)
{
    HomeMapScene* scene = makeScene<HomeMapScene>(ZR_MAP_SCENE_STATE_RAID);
    auto* bullet = new ZRMapObject();
    bullet->setTypeCode(ZR_MAP_OBJECT_BULLET | 1);
    bullet->setBodyNode(eng::Node::create());
    // Sets the position from the tile and hangs the body in the bullet layer, but leaves the
    // object manager alone, hence the count of 0 below.
    scene->addMapObjectInCoordinate(bullet, ZRMapCoordinate(7, 8));
    EXPECT_EQ(bullet->getBodyNode()->getParent(), scene->getMapLayer()->getBulletLayer());
    EXPECT_EQ(bullet->getPosition(), scene->getMapLayer()->coordinateToPosition(ZRMapCoordinate(7, 8)));
    EXPECT_EQ(scene->getObjectManager()->allMapObjectByType(ZR_MAP_OBJECT_BULLET)->count(), 0u);
    // The test still holds its own reference from new, so the bullet can be examined after the
    // scene has let it go; that reference is dropped last.
    scene->removeMapObject(bullet);
    EXPECT_EQ(bullet->getBodyNode()->getParent(), nullptr);
    EXPECT_EQ(bullet->getScene(), nullptr);
    bullet->release();
}

}  // namespace

// The player store reads the hall's level and points at the barracks only in the own base.
TEST_F(ZRMapSceneTest, TheStoreTakesTheHallLevelAndPointsAtTheBarracksOnlyAtHome)
{
    eng::SpriteFrameCache::getInstance().addSpriteFrame(
        eng::SpriteFrame::createWithTexture(eng::Texture2D::createBlank("arrow", 8, 8), eng::Rect(0, 0, 8, 8)),
        "guide_arrow.png");
    struct Case {
        ZR_MAP_SCENE_STATE state;
        bool own;
    };
    const Case cases[] = {{ZR_MAP_SCENE_STATE_HOME, true}, {ZR_MAP_SCENE_STATE_VISIT, false}};
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    json_t* finishedTutorial = json_pack("{s:i}", "init", 100);
    store->verify(*finishedTutorial);
    json_decref(finishedTutorial);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        ZRMapScene* scene = makeScene<HomeMapScene>(c.state);
        buildAndRun(scene);
        const ZRMapObjectManager& manager = *scene->getObjectManager();

        // -1 is a marker set before each update: at home the hall's level must replace it, on a
        // visit it must still be there.
        store->setHallLevel(-1);
        store->updateHallLevel(scene);
        EXPECT_EQ(store->getHallLevel(), c.own ? manager.getHall()->getLevel() : -1);

        // A troop count of 0 makes the answer false in both rows; what differs between them is the
        // arrow looked for below.
        store->setCurrTroopCount(0);
        EXPECT_FALSE(store->isEnoughAttackTroop());
        eng::Array* barracks = manager.getBuildingByType(ZR_BUILDING_BARRACK);
        ASSERT_NE(barracks, nullptr);
        for (eng::Object* object : *barracks) {
            auto* barrack = static_cast<ZRMapBuilding*>(object);
            const bool first = object == barracks->objectAtIndex(0);
            // At home the arrow hangs on the barrack at index 0 and on no other. On a visit c.own
            // is false, so none may have it.
            EXPECT_EQ(barrack->getTopNode()->getChildByTag(ZRMapBuilding::GuideArrowTag) != nullptr, c.own && first);
        }
        eng::Director::resetInstance();
    }
}
