/*
 * Exercises ZRMapBuilding on a stage of blank pictures and small made-up entries, so the expected
 * numbers can be worked out from the code here. A typical test calls place() to give the scene a
 * building built from entry() and a JSON record, then starts it with run() or reload() and moves
 * time on with step(). Timers, bars, glows and ruin pictures are found by their tags on the
 * building's body, ground and top nodes. Technology levels, the tutorial step and the battle flags
 * live in shared managers, which the fixture resets around each test. CountingBuilding shows how
 * often a construction or an upgrade was finished.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <utility>
#include <vector>

#include "Building/TechnologyConfigCache.h"
#include "Building/ZRMapBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapHomeTouchControllerDelegate.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Scene/ZRMapScene.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "Widget/ZRProgress.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/touch/Touch.h"
#include "tests/support/HomeMapScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestStage.h"

namespace {

constexpr int kArcherTower = 0x10803;
// Clockwise from "up". The position in this list is also the number i in the offsets of entry(),
// and the directions in HitAndShotPointsFollowTheFacingOfTheAttacker stand in the same order, so
// the lists must change together.
const char* const kFacings[] = {"up", "up_right", "right", "down_right", "down", "down_left", "left", "up_left"};

// The value is passed as an argument and not as the format, so a percent sign in it stays as it
// is. Numbers are stored as text as well; the building reads them back as numbers.
eng::String* text(const std::string& value)
{
    return eng::String::createWithFormat("%s", value.c_str());
}

// Note the order: pairs are written key first, while setObject() takes the object first.
eng::Dictionary* dictionary(std::initializer_list<std::pair<const char*, eng::Object*>> entries)
{
    eng::Dictionary* result = eng::Dictionary::create();
    for (const auto& [key, object] : entries)
        result->setObject(object, key);
    return result;
}

// Resource type 1 and the cost of 250 are the same for all levels, so tests that look at costs
// change them in their own copy of the entry.
eng::Dictionary* levelProperty(int timeCost, int hitPoints, int regenerate)
{
    return dictionary({{"time_cost", text(std::to_string(timeCost))},
                       {"resource_type", text("1")},
                       {"resource_cost", text("250")},
                       {"hitpoints", text(std::to_string(hitPoints))},
                       {"regenerate", text(std::to_string(regenerate))}});
}

// A small configuration entry: levels 1 to 3, a ruin picture, one hit and shot offset per
// facing (facing i aims at (i, 10 i) and shoots from (-i, 2 i)).
eng::Dictionary* entry(float boomScale = 1.5f)
{
    // Built anew on each call, so a test may alter the result, as the upgrade panel test does,
    // without touching another building's entry.
    eng::Dictionary* offsets = eng::Dictionary::create();
    for (int i = 0; i < 8; ++i) {
        // For "right", i is 2: the hit offset is {2, 20} and the shot offset {-2, 4}. No two
        // facings share a value, so a wrong facing can't pass by chance.
        offsets->setObject(dictionary({{"hit", eng::String::createWithFormat("{%d, %d}", i, 10 * i)},
                                       {"shot", eng::String::createWithFormat("{%d, %d}", -i, 2 * i)}}),
                           kFacings[i]);
    }
    // The ruin picture sits among the levels under "-1".
    eng::Dictionary* bodies = dictionary({{"1", text("body_1.png")},
                                          {"2", text("body_2.png")},
                                          {"3", text("body_3.png")},
                                          {"-1", text("ruin.png")}});
    // Width and height differ, so swapping them would show in the area check. Level 3 is the last
    // and has a time cost of 0.
    return dictionary({
        {"width", text("3")},
        {"height", text("2")},
        {"max_level", text("3")},
        {"title", text("射手塔")},
        {"explain", text("说明")},
        {"boomScale", eng::String::createWithFormat("%g", boomScale)},
        {"mistScale", text("1")},
        {"image_path", dictionary({{"ground", text("ground.png")}, {"ground_fb", text("ground_fb.png")}, {"body", bodies}})},
        {"offset_config", offsets},
        {"property", dictionary({{"1", levelProperty(60, 400, 20)},
                                 {"2", levelProperty(120, 500, 20)},
                                 {"3", levelProperty(0, 600, 20)}})},
    });
}

// The caller owns the returned reference. A parse error fails the test without stopping it, and
// null is returned.
json_t* parse(const char* json)
{
    json_error_t error;
    json_t* value = json_loads(json, 0, &error);
    EXPECT_NE(value, nullptr) << error.text;
    return value;
}

// The position in the array tells the technologies apart: collect, train, defend, and a fourth
// that stays at 0 in these tests. The JSON is released straight after being handed over.
void setTechnologyLevels(int collect, int train, int defend)
{
    json_t* levels = json_pack("[{s:i},{s:i},{s:i},{s:i}]", "level", collect, "level", train, "level", defend, "level", 0);
    ZRResourcesManager::getInstance()->setMainTech(levels);
    json_decref(levels);
}

// Counts the finishers, so a test can tell each ran once.
class CountingBuilding : public ZRMapBuilding {
public:
    // The type is set before init(), so it is already known when the entry is read. The building
    // is autoreleased: a test that doesn't place it in the scene, or takes it out again and goes
    // on using it, must hold its own reference.
    static CountingBuilding* make(int typeCode)
    {
        auto* building = new CountingBuilding();
        building->setTypeCode(typeCode);
        building->autorelease();
        return building;
    }
    // Counts first and then runs the real finisher, so state and level still change as they do in
    // the game.
    void finishCreation(bool animated) override
    {
        ++creations;
        ZRMapBuilding::finishCreation(animated);
    }
    void finishUpgrade(bool animated) override
    {
        ++upgrades;
        ZRMapBuilding::finishUpgrade(animated);
    }
    int creations = 0;
    int upgrades = 0;
};

class ZRMapBuildingTest : public ::testing::Test {
protected:
    // Some tests call this again for each of their cases, right after the framework's own call and
    // without a TearDown() in between. It must therefore work on a stage that is already open, and
    // it replaces scene_ with a new one. The frames are registered before the scene, since
    // buildings look their pictures up by name.
    void SetUp() override
    {
        TestStage::open(ZR_TEST_FIXTURES "/buildings", {""});
        ZRResourcesManager::getInstance()->reset();
        ZRBattleUnitDataSource::getInstance()->resetData();
        addBlankFrames();
        auto* scene = new HomeMapScene();
        scene->init();
        scene->autorelease();
        scene_.reset(scene);
        scene_->initial();
    }

    // Must bear being called twice in a row, because tests that loop over cases end a case with it
    // and the framework then calls it once more. Queued requests go first; after that the scene,
    // the director and the pool are let go before the managers and the stage.
    void TearDown() override
    {
        drainRequests();
        scene_.reset();
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        ZRResourcesManager::getInstance()->reset();
        ZRBattleUnitDataSource::getInstance()->resetData();
        TestStage::close();
    }

    // Registers a frame under each picture name the tests need. They share one blank texture and
    // the same 64 by 48 area, but each name gets its own SpriteFrame object, and that is what lets
    // shows() tell them apart.
    static void addBlankFrames()
    {
        std::vector<std::string> names = {"ground.png",          "ground_fb.png",        "body_1.png",
                                          "body_2.png",          "body_3.png",           "ruin.png",
                                          "repair_3x3.png",      "guide_arrow.png",      "wall_lv3_shine_2.png",
                                          "icon_coordinates.png", "loading_building_black.png",
                                          "loading_building_green.png", "loading_building_yellow.png",
                                          "icon_money_b.png", "icon_water_b.png", "icon_crystal_b.png",
                                          "button_confirm.png"};
        for (int i = 1; i <= 16; ++i)
            names.push_back("building_boom_" + std::to_string(i) + ".png");
        for (int i = 1; i <= 11; ++i)
            names.push_back("building_mist_" + std::to_string(i) + ".png");
        for (int grade = 1; grade <= 3; ++grade) {
            names.push_back("research_collect_" + std::to_string(grade) + ".png");
            names.push_back("train_collect_" + std::to_string(grade) + ".png");
        }
        eng::Texture2D* texture = eng::Texture2D::createBlank("building_frames", 64, 64);
        for (const std::string& name : names)
            eng::SpriteFrameCache::getInstance().addSpriteFrame(
                eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, 64, 48)), name);
    }

    // Taking the queue hands the requests over to the caller, so they are deleted here and just
    // their routes are returned. Called for its effect too, to empty the queue before a test
    // counts what one action sends.
    static std::vector<std::string> drainRequests()
    {
        std::vector<std::string> routes;
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests()) {
            routes.push_back(request->getRoute());
            delete request;
        }
        return routes;
    }

    // A building of the entry in the scene, at tile (10, 10), with a server record.
    CountingBuilding* place(ZR_MAP_SCENE_STATE state, const char* record, int type = kArcherTower,
                            eng::Dictionary* config = nullptr)
    {
        // The state belongs to the scene and not to the building, so placing a second building
        // with another state changes it for those already there.
        scene_->setSceneState(state);
        CountingBuilding* building = CountingBuilding::make(type);
        building->init(config ? config : entry(), 1);
        // The scene is set before the record is read, because what initData() takes from a record
        // can depend on the scene, as the technology tests show.
        building->setScene(scene_.get());
        json_t* json = parse(record);
        building->initData(*json);
        json_decref(json);
        scene_->addMapObject(building);
        return building;
    }

    // Entering the scene starts the building in the way reload() does in other tests; the ruin
    // tests rely on this and don't call reload() themselves. The empty step lets the first frame
    // pass without moving time.
    void run()
    {
        eng::Director::getInstance()->runWithScene(scene_.get());
        step(0);
    }

    // Runs whole frames of 0.1 s, rounded to the nearest: 29.5 s is 295 frames. Anything under
    // half a frame gives one frame of length 0, so a call always drives the director at least
    // once. Tests leave half a second on either side of a deadline, which keeps the sum of many
    // 0.1 steps from deciding the result.
    static void step(float seconds)
    {
        eng::Director* director = eng::Director::getInstance();
        const int frames = static_cast<int>(seconds * 10 + 0.5f);
        for (int i = 0; i < frames; ++i)
            director->stepFrame(0.1f);
        if (frames == 0)
            director->stepFrame(0);
    }

    // Null when there is no child with the tag, and also when that child is not a ZRProgress.
    static ZRProgress* progressOf(const ZRMapBuilding* building)
    {
        return dynamic_cast<ZRProgress*>(building->getTopNode()->getChildByTag(ZR_MAP_BUILDING_UI_TAG_PROGRESS));
    }

    // Compares the frame objects, not the pixels, since all the test pictures look alike. A null
    // node or one that is not a sprite gives false, so a missing child can be passed in directly.
    static bool shows(const eng::Node* node, const char* frame)
    {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
        return sprite && sprite->displayFrame() == eng::SpriteFrameCache::getInstance().spriteFrameByName(frame);
    }

    eng::RetainPtr<HomeMapScene> scene_;
};

TEST_F(ZRMapBuildingTest, InitReadsTheEntryOfTheLevel)
{
    CountingBuilding* building = CountingBuilding::make(kArcherTower);
    // Nothing else holds this building, which was never placed in a scene.
    const eng::RetainPtr<CountingBuilding> keep(building);
    ASSERT_TRUE(building->init(entry(), 2));
    EXPECT_EQ(building->getLevel(), 2);
    EXPECT_EQ(building->getAreaSize(), ZRMapAreaSize(3, 2));
    // The values of level 2 in entry(): 120 s and 500 hit points, where level 1 has 60 and 400.
    EXPECT_EQ(building->getTimeCost(), 120);
    EXPECT_EQ(building->getResourceType(), 1);
    EXPECT_EQ(building->getResourceCost(), 250);
    EXPECT_EQ(building->getHP(), 500);
    EXPECT_EQ(building->getmaxHP(), 500);
    EXPECT_FLOAT_EQ(building->getBoomScale(), 1.5f);
    EXPECT_TRUE(shows(building->getBodyNode(), "body_2.png"));
    EXPECT_TRUE(shows(building->getGroundNode(), "ground.png"));
    // Without an entry init() reports failure by its result.
    EXPECT_FALSE(building->init(nullptr, 1));
}

TEST_F(ZRMapBuildingTest, ARecordWithMissingAndWronglyTypedFieldsKeepsWhatItCannotRead)
{
    // Of the six fields just x can be read. The id and the rest time are strings, y is an array,
    // fammer is null, and 12 is a number that is not a known state.
    CountingBuilding* building =
        place(ZR_MAP_SCENE_STATE_HOME, R"({"id":"7","x":4,"y":[1],"state":12,"fammer":null,"rest_time":"30"})");
    EXPECT_EQ(building->getId(), 0);
    // Just x is checked, as y has no value in the record to compare with.
    EXPECT_EQ(building->getCoordinate().x, 4);
    EXPECT_EQ(building->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
    EXPECT_EQ(building->getBuilderHutId(), 0);
    EXPECT_FLOAT_EQ(building->getRestTime(), 0);

    json_t* good = parse(R"({"id":7,"x":5,"y":6,"state":2,"fammer":3,"rest_time":30,"ruins":1})");
    // The same building takes a second record, so initData() must overwrite the values left by the
    // first.
    building->initData(*good);
    EXPECT_EQ(building->getId(), 7);
    EXPECT_EQ(building->getCoordinate(), ZRMapCoordinate(5, 6));
    EXPECT_EQ(building->getBuildingState(), ZR_MAP_BUILDING_STATE_UPGRADING);
    EXPECT_EQ(building->getBuilderHutId(), 3);
    EXPECT_FLOAT_EQ(building->getRestTime(), 30);
    // The ruin flag is read only for a clan war against a prepared base.
    EXPECT_FALSE(building->getRuinFlag());
    ZRBattleUnitDataSource::getInstance()->setisGroupFubenBattle(true);
    // The identical record now sets the flag, so the difference comes from the battle data source
    // and not from the JSON.
    building->initData(*good);
    EXPECT_TRUE(building->getRuinFlag());
    json_decref(good);
}

TEST_F(ZRMapBuildingTest, AnUpgradeResumesFromTheRestTimeInEachKindOfScene)
{
    struct Case {
        ZR_MAP_SCENE_STATE state;
        // Whether a progress bar is shown; finishes tells whether the countdown runs. A visit has
        // the second without the first, so the timer may not depend on the bar.
        bool bars;
        bool finishes;
    };
    const Case cases[] = {
        {ZR_MAP_SCENE_STATE_HOME, true, true},
        {ZR_MAP_SCENE_STATE_VISIT, false, true},
        {ZR_MAP_SCENE_STATE_RAID, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // A new scene for each case, so timers and nodes of the previous state can't take part.
        SetUp();
        CountingBuilding* building = place(c.state, R"({"id":1,"x":10,"y":10,"state":2,"rest_time":30})");
        building->reload(c.state);
        EXPECT_NE(building->getBodyNode()->getChildByTag(ZR_BUILDING_CHILD_TAG_SCAFFOLD), nullptr);
        ZRProgress* bar = progressOf(building);
        EXPECT_EQ(bar != nullptr, c.bars);
        // The remaining time follows the bar: during a visit it reads 0 although the upgrade is
        // still going to finish.
        EXPECT_EQ(building->getBuildingRemainTime(), c.bars ? 30 : 0);
        // The next level takes 120 s, of which 30 s are left.
        if (bar) {
            // 90 of 120 s are done, which is 75 percent.
            EXPECT_FLOAT_EQ(bar->getPercentage(), 75.0f);
        }

        // 295 frames stop short of the 30 s; the next ten go past them to about 30.5 s.
        step(29.5f);
        EXPECT_EQ(building->upgrades, 0);
        step(1.0f);
        EXPECT_EQ(building->upgrades, c.finishes ? 1 : 0);
        EXPECT_EQ(building->getLevel(), c.finishes ? 2 : 1);
        EXPECT_EQ(progressOf(building), nullptr);
        // A further minute without a second finish shows that the timer ended with its job.
        step(60.0f);
        EXPECT_EQ(building->upgrades, c.finishes ? 1 : 0);
        if (c.finishes) {
            EXPECT_EQ(building->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
            EXPECT_TRUE(shows(building->getBodyNode(), "body_2.png"));
            EXPECT_EQ(building->getBodyNode()->getChildByTag(ZR_BUILDING_CHILD_TAG_SCAFFOLD), nullptr);
        }
        TearDown();
    }
}

TEST_F(ZRMapBuildingTest, ConstructionRunsToItsFinisherOnceAndACancelledJobNeverFinishes)
{
    CountingBuilding* building = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})");
    building->create();
    EXPECT_EQ(building->getBuildingState(), ZR_MAP_BUILDING_STATE_CONSTRUCTING);
    // Level 1 takes 60 s. Construction uses the time of the level the building already has, while
    // upgrade() below uses the 120 s of the next one.
    EXPECT_FLOAT_EQ(building->getRestTime(), 60);
    ASSERT_NE(progressOf(building), nullptr);
    EXPECT_FLOAT_EQ(progressOf(building)->getPercentage(), 0.0f);
    step(60.5f);
    EXPECT_EQ(building->creations, 1);
    EXPECT_EQ(building->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
    EXPECT_EQ(building->getBuildingRemainTime(), 0);
    // Longer than the whole construction, so a repeating timer would have fired again.
    step(70.0f);
    EXPECT_EQ(building->creations, 1);

    building->upgrade();
    EXPECT_FLOAT_EQ(building->getRestTime(), 120);
    step(10.0f);
    building->cancel();
    EXPECT_EQ(progressOf(building), nullptr);
    // About 110 s were left when the job was cancelled, so a surviving timer would have finished
    // well within this time.
    step(200.0f);
    EXPECT_EQ(building->upgrades, 0);
    EXPECT_EQ(building->getLevel(), 1);
}

TEST_F(ZRMapBuildingTest, AProgressOverNoTotalTimeIsFull)
{
    CountingBuilding* building = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})");
    struct Case {
        int total;
        int rest;
        float percent;
    };
    // With a total of 0 there is nothing to divide by and the bar counts as full, whatever the
    // rest. 10 left of 40 gives 75 percent, and 90 left of 40, which would come out at -125, is
    // held at 0.
    for (const auto& [total, rest, percent] : {Case{0, 0, 100.0f}, Case{0, 5, 100.0f}, Case{40, 10, 75.0f}, Case{40, 90, 0.0f}}) {
        building->showProgress(total, rest);
        ASSERT_NE(progressOf(building), nullptr);
        EXPECT_FLOAT_EQ(progressOf(building)->getPercentage(), percent) << total << " " << rest;
    }
}

TEST_F(ZRMapBuildingTest, RuinsExplodeInBattleAndRecoverAtHome)
{
    struct Case {
        const char* name;
        ZR_MAP_SCENE_STATE state;
        int type;
        // 0 in the entry means that the kind has no explosion. A wall skips it even with a scale
        // of 1.5, so type and scale are both tested.
        float boomScale;
        bool explodes;
    };
    const Case cases[] = {
        {"raid", ZR_MAP_SCENE_STATE_RAID, kArcherTower, 1.5f, true},
        {"no explosion", ZR_MAP_SCENE_STATE_CLAN_WAR, kArcherTower, 0.0f, false},
        {"wall", ZR_MAP_SCENE_STATE_RAID, ZR_BUILDING_WALL, 1.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        CountingBuilding* building = place(c.state, R"({"id":1,"x":10,"y":10})", c.type, entry(c.boomScale));
        // The flag is set by hand after place(), and entering the scene in run() then shows the
        // ruin.
        building->setRuinFlag(true);
        run();
        eng::Node* ground = building->getGroundNode();
        EXPECT_FALSE(building->getBodyNode()->isVisible());
        EXPECT_FALSE(building->getActive());
        // Either the explosion or the ruin picture is there at first, not both: the picture
        // follows the explosion where there is one.
        EXPECT_EQ(ground->getChildByTag(ZR_BUILDING_CHILD_TAG_EXPLOSION) != nullptr, c.explodes);
        EXPECT_EQ(ground->getChildByTag(ZR_BUILDING_CHILD_TAG_RUIN) != nullptr, !c.explodes);
        // After half a second the ruin picture is out in all cases, while the explosion has until
        // 1.5 s to be gone.
        step(0.5f);
        EXPECT_NE(ground->getChildByTag(ZR_BUILDING_CHILD_TAG_RUIN), nullptr);
        step(1.0f);
        EXPECT_EQ(ground->getChildByTag(ZR_BUILDING_CHILD_TAG_EXPLOSION), nullptr);
        EXPECT_TRUE(shows(ground->getChildByTag(ZR_BUILDING_CHILD_TAG_RUIN), "ruin.png"));
        TearDown();
    }

    SetUp();
    CountingBuilding* ruin = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})");
    ruin->setRuinFlag(true);
    run();
    EXPECT_FALSE(ruin->getBodyNode()->isVisible());
    EXPECT_NE(ruin->getGroundNode()->getChildByTag(ZR_BUILDING_CHILD_TAG_RUIN), nullptr);
    // The level's regenerate value is 20, and recovery starts with 20 s.
    EXPECT_EQ(ruin->getBuildingRemainTime(), 20);
    // At home the ruin heals by itself: the flag falls, the body returns, and both the ruin
    // picture and the bar are removed.
    step(20.5f);
    EXPECT_FALSE(ruin->getRuinFlag());
    EXPECT_TRUE(ruin->getBodyNode()->isVisible());
    EXPECT_EQ(ruin->getGroundNode()->getChildByTag(ZR_BUILDING_CHILD_TAG_RUIN), nullptr);
    EXPECT_EQ(progressOf(ruin), nullptr);
}

TEST_F(ZRMapBuildingTest, AVisitedRuinKeepsItsRecordsTimerAndIsNotRebuilt)
{
    CountingBuilding* ruin =
        place(ZR_MAP_SCENE_STATE_VISIT, R"({"id":1,"x":10,"y":10,"state":2,"rest_time":5})");
    ruin->setRuinFlag(true);
    run();
    EXPECT_EQ(progressOf(ruin), nullptr);
    // Past the record's 5 s. The upgrade is finished while the ruin flag stays, so the two are
    // independent; at home the flag would have started a recovery.
    step(5.5f);
    EXPECT_EQ(ruin->upgrades, 1);
    EXPECT_TRUE(ruin->getRuinFlag());
}

TEST_F(ZRMapBuildingTest, ClearUpStopsEveryTimerOfTheBuilding)
{
    CountingBuilding* recovering = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})");
    recovering->setRuinFlag(true);
    recovering->reload(ZR_MAP_SCENE_STATE_HOME);
    CountingBuilding* upgrading = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":2,"x":20,"y":20,"state":2,"rest_time":5})");
    upgrading->reload(ZR_MAP_SCENE_STATE_HOME);
    // Taken before the buildings leave the scene, because the checks after the steps still read
    // them.
    const eng::RetainPtr<CountingBuilding> keepRecovering(recovering);
    const eng::RetainPtr<CountingBuilding> keepUpgrading(upgrading);
    scene_->removeMapObject(recovering);
    scene_->removeMapObject(upgrading);
    // Longer than both timers, 20 s of recovery and 5 s of upgrade, so either of them would have
    // shown itself.
    step(30.0f);
    EXPECT_TRUE(recovering->getRuinFlag());
    EXPECT_EQ(upgrading->upgrades, 0);
}

TEST_F(ZRMapBuildingTest, TheOwnersDefendLevelGivesTheTechnologyEffect)
{
    struct Case {
        int defendLevel;
        bool inInitData;  // initData also refuses levels above 10; reload does not
        bool effect;
    };
    const Case cases[] = {
        {0, true, false}, {0, false, false}, {3, true, true}, {3, false, true},
        {11, true, false}, {11, false, true}, {7, false, false},  // 7 is not configured
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.defendLevel << (c.inInitData ? " initData" : " reload"));
        setTechnologyLevels(0, 0, c.defendLevel);
        CountingBuilding* building = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})");
        // A value that has to be cleared when there is no effect. Without it a result of 0 would
        // prove nothing.
        building->setTechHp(50);
        if (c.inInitData) {
            // The record carries just an id; it is there to run initData() once more after the 50
            // has been set.
            json_t* record = parse(R"({"id":1})");
            building->initData(*record);
            json_decref(record);
        } else {
            building->reload(ZR_MAP_SCENE_STATE_HOME);
        }
        EXPECT_EQ(building->getTechnologyEffect() != nullptr, c.effect);
        if (!c.effect) {
            EXPECT_EQ(building->getTechHp(), 0);
        }
        building->applyTechnologyHitPoints();
        // In the fixture's configuration defend level 3 is worth 50 hit points and level 11 is
        // worth 500.
        EXPECT_EQ(building->getTechHp(), c.effect ? (c.defendLevel == 3 ? 50 : 500) : 0);
    }

    // A raid and its replay take the defender's research from the battle record, not the
    // viewer's: without research of their own they still show the defender's.
    setTechnologyLevels(0, 0, 0);
    // The defend level is third here too, in the same layout as setTechnologyLevels().
    json_t* defender = json_pack("[{s:i},{s:i},{s:i},{s:i}]", "level", 0, "level", 0, "level", 3, "level", 0);
    ZRBattleUnitDataSource::getInstance()->setMainTech(defender);
    json_decref(defender);
    for (ZR_MAP_SCENE_STATE state : {ZR_MAP_SCENE_STATE_RAID, ZR_MAP_SCENE_STATE_REPLAY}) {
        SCOPED_TRACE(static_cast<int>(state));
        CountingBuilding* defended = place(state, R"({"id":1,"x":10,"y":10})");
        defended->reload(state);
        ASSERT_NE(defended->getTechnologyEffect(), nullptr);
        defended->applyTechnologyHitPoints();
        EXPECT_EQ(defended->getTechHp(), 50);
    }

    // A visit shows the visited base without the owner's defence research.
    setTechnologyLevels(0, 0, 3);
    CountingBuilding* visited = place(ZR_MAP_SCENE_STATE_VISIT, R"({"id":1,"x":10,"y":10})");
    visited->reload(ZR_MAP_SCENE_STATE_VISIT);
    // Level 3 gives an effect at home and in a raid, so the missing one comes from the visit
    // alone.
    EXPECT_EQ(visited->getTechnologyEffect(), nullptr);
}

TEST_F(ZRMapBuildingTest, ATechnologyFileWithoutTheDefendLineGivesNoEffect)
{
    eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/buildings/short");
    // SetUp and earlier lookups may have filled the cache; purging it makes the next lookup read
    // the file under the new root.
    TechnologyConfigCache::getInstance()->purge();
    setTechnologyLevels(0, 0, 3);
    CountingBuilding* building = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})");
    building->reload(ZR_MAP_SCENE_STATE_HOME);
    EXPECT_EQ(building->getTechnologyEffect(), nullptr);
    EXPECT_EQ(building->getTechHp(), 0);
}

TEST_F(ZRMapBuildingTest, GlowGradesFollowTheLevelBoundaries)
{
    CountingBuilding* mine = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})", ZR_BUILDING_GOLD_MINE);
    // The values on both sides of the boundaries 5, 10 and 14. The same mine goes through them in
    // rising order, so a glow has to be replaced as the grade changes.
    const std::pair<int, int> levelToGrade[] = {{4, 0}, {5, 1}, {9, 1}, {10, 2}, {13, 2}, {14, 3}};
    for (const auto& [level, grade] : levelToGrade) {
        mine->setTechnology(MAIN_TECHNOLOGY_COLLECT, level);
        EXPECT_EQ(mine->getTechnologyGrade(), grade) << level;
        eng::Node* holder = mine->getGroundNode()->getChildByTag(ZR_BUILDING_CHILD_TAG_TECHNOLOGY_GLOW);
        ASSERT_EQ(holder != nullptr, grade > 0) << level;
        if (holder) {
            EXPECT_FLOAT_EQ(holder->getScaleY(), 0.7f);
            // One child, not one per call: the glow of the previous grade must be gone.
            ASSERT_EQ(holder->getChildrenCount(), 1u);
            EXPECT_TRUE(shows(holder->getChildren()[0], ("research_collect_" + std::to_string(grade) + ".png").c_str()));
        }
    }
}

TEST_F(ZRMapBuildingTest, TheOwnBasesResearchLightsWallsAndProducers)
{
    setTechnologyLevels(4, 0, 12);
    CountingBuilding* wall = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})", ZR_BUILDING_WALL);
    // Built again at level 3 because the picture is chosen by wall level and grade. Defend level
    // 12 lies between 10 and 13, which is grade 2, hence wall_lv3_shine_2.
    wall->init(wall->getEntry(), 3);
    wall->updateTechnology();
    EXPECT_TRUE(shows(wall->getBodyNode()->getChildByTag(ZR_BUILDING_CHILD_TAG_TECHNOLOGY_GLOW), "wall_lv3_shine_2.png"));

    CountingBuilding* mine = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":2,"x":20,"y":20})", ZR_BUILDING_GOLD_MINE);
    // Level 6 is grade 1, so a glow is present first. updateTechnology() then goes by the owner's
    // collect level of 4, which is grade 0, and has to take it away.
    mine->setTechnology(MAIN_TECHNOLOGY_COLLECT, 6);
    ASSERT_NE(mine->getGroundNode()->getChildByTag(ZR_BUILDING_CHILD_TAG_TECHNOLOGY_GLOW), nullptr);
    mine->updateTechnology();
    EXPECT_EQ(mine->getGroundNode()->getChildByTag(ZR_BUILDING_CHILD_TAG_TECHNOLOGY_GLOW), nullptr);
}

TEST_F(ZRMapBuildingTest, ATownHallUpgradeDuringTheTutorialMovesItToStep32)
{
    // Any step below 100 moves to 32, even backwards from 99. From 100 on the step stays and no
    // request is sent.
    for (const auto& [step, expected] : {std::pair{20, 32}, std::pair{99, 32}, std::pair{100, 100}}) {
        ZRResourcesManager::getInstance()->setGuideStep(step);
        // Empties the queue so the count below covers what follows from here.
        drainRequests();
        CountingBuilding* hall = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10,"state":2})", ZR_BUILDING_HALL);
        hall->finishUpgrade(false);
        EXPECT_EQ(ZRResourcesManager::getInstance()->getGuideStep(), expected) << step;
        EXPECT_EQ(drainRequests().size(), step < 100 ? 1u : 0u);
        // The next case puts another hall on the same tile.
        scene_->removeMapObject(hall);
    }
}

TEST_F(ZRMapBuildingTest, HitAndShotPointsFollowTheFacingOfTheAttacker)
{
    CountingBuilding* building = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})");
    const eng::Point centre = building->getPosition();
    // In the order of kFacings; multiplied by 100 they place the attacker around the centre of the
    // building.
    const eng::Point directions[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(kFacings[i]);
        const eng::Point from = centre + directions[i] * 100;
        // Offsets count from the shadow node, while the facing is worked out from the building's
        // own position.
        const eng::Point shadow = building->getShadowNode()->getPosition();
        // Half design units at an interface scale of 1.
        EXPECT_EQ(building->getHitPoint(from), shadow + eng::Point(i, 10.0f * i) * 0.5f);
        // For "right", i is 2, so the hit point lies at (1, 10) from the shadow and the shot point
        // at (-1, 2).
        EXPECT_EQ(building->getShotPoint(from), shadow + eng::Point(-i, 2.0f * i) * 0.5f);
    }
}

TEST_F(ZRMapBuildingTest, ACannonsOffsetsFollowItsLevelAndAnUnreadableOneIsReportedAtEachUse)
{
    // The flat offsets of entry() are replaced by a layer per level, holding just the facing the
    // test uses.
    eng::Dictionary* config = entry();
    config->setObject(
        dictionary({
            {"1", dictionary({{"up", dictionary({{"hit", text("{4, 6}")}, {"shot", text("{2, 2}")}})}})},
            {"2", dictionary({{"up", dictionary({{"hit", text("{8, 2}")}, {"shot", text("no point")}})}})},
        }),
        "offset_config");
    CountingBuilding* cannon = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})", ZR_BUILDING_CANNON, config);
    const eng::Point above = cannon->getPosition() + eng::Point(0, 100);
    const eng::Point shadow = cannon->getShadowNode()->getPosition();
    // {4, 6} halved is (2, 3).
    EXPECT_EQ(cannon->getHitPoint(above), shadow + eng::Point(2, 3));
    EXPECT_EQ(cannon->getShotPoint(above), shadow + eng::Point(1, 1));
    // Just the level changes, with no new init(), and the next call must already use the offsets
    // of level 2.
    cannon->setLevel(2);
    EXPECT_EQ(cannon->getHitPoint(above), shadow + eng::Point(4, 1));
    LogCapture log;
    // An offset that can't be parsed counts as none, so the shot starts at the shadow itself.
    // Calling twice shows that the error is logged on each use and not just the first.
    for (int use = 0; use < 2; ++use)
        EXPECT_EQ(cannon->getShotPoint(above), shadow);
    EXPECT_EQ(log.errors().size(), 2u);
}

TEST_F(ZRMapBuildingTest, TheMenuOffersWhatTheStateAndLevelAllow)
{
    struct Case {
        ZR_MAP_SCENE_STATE scene;
        int type;
        int level;
        int state;
        // The menu's items added up as single bits: 6 is 4 + 2, and 50 is 32 + 16 + 2. The 2 is
        // part of all the cases.
        int bits;
    };
    // The tower loses the 4 at level 3, its entry's max_level. The hall uses the same entry but
    // still has it at level 9 and loses it at 10, so its limit doesn't come from that max_level.
    const Case cases[] = {
        {ZR_MAP_SCENE_STATE_VISIT, kArcherTower, 1, 2, 2},
        {ZR_MAP_SCENE_STATE_RAID, kArcherTower, 1, 0, 2},
        {ZR_MAP_SCENE_STATE_HOME, kArcherTower, 1, 1, 50},
        {ZR_MAP_SCENE_STATE_HOME, kArcherTower, 1, 2, 50},
        {ZR_MAP_SCENE_STATE_HOME, kArcherTower, 1, 8, 50},
        {ZR_MAP_SCENE_STATE_HOME, kArcherTower, 2, 0, 6},
        {ZR_MAP_SCENE_STATE_HOME, kArcherTower, 3, 6, 2},  // the entry's max_level
        {ZR_MAP_SCENE_STATE_HOME, kArcherTower, 2, 7, 6},
        {ZR_MAP_SCENE_STATE_HOME, ZR_BUILDING_HALL, 9, 0, 6},
        {ZR_MAP_SCENE_STATE_HOME, ZR_BUILDING_HALL, 10, 0, 2},
        {ZR_MAP_SCENE_STATE_HOME, kArcherTower, 1, 3, 2},
        {ZR_MAP_SCENE_STATE_HOME, kArcherTower, 1, 4, 2},
        {ZR_MAP_SCENE_STATE_HOME, kArcherTower, 1, 5, 2},
    };
    for (const Case& c : cases) {
        CountingBuilding* building = place(c.scene, R"({"id":1,"x":10,"y":10})", c.type);
        building->setLevel(c.level);
        building->setBuildingState(static_cast<ZRMapBuildingState>(c.state));
        EXPECT_EQ(building->onCreateBuildingMenu(), c.bits) << c.scene << " " << c.type << " " << c.level << " " << c.state;
        scene_->removeMapObject(building);
    }
    // Walks the thirteen single bits from 2 to 8192. Just cancel and quick finish report that the
    // building handled the choice itself; the others return false. These buildings have no entry
    // and no scene, so the calls must manage without them.
    for (int bit = 2; bit <= 8192; bit *= 2) {
        const bool own = bit == ZR_BUILDING_MENU_CANCEL || bit == ZR_BUILDING_MENU_QUICK_FINISH;
        EXPECT_EQ(CountingBuilding::make(kArcherTower)->onMenuItemSelected(static_cast<ZR_BUILDING_MENU_TYPE>(bit)), own);
    }
}

TEST_F(ZRMapBuildingTest, ATouchOnAChildOutsideTheBodyCountsForTheBuilding)
{
    CountingBuilding* building = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})");
    run();
    eng::Node* body = building->getBodyNode();
    eng::Node* glow = eng::Node::create();
    glow->setContentSize(eng::Size(20, 20));
    // The body's picture is 64 wide, so the glow begins well to the right of it.
    glow->setPosition(eng::Point(200, 0));
    body->addChild(glow);
    const eng::Touch onGlow(1, glow->convertToWorldSpace(eng::Point(5, 5)));
    const eng::Touch onBody(2, body->convertToWorldSpace(eng::Point(10, 10)));
    // x = 150 lies in the gap between body and glow. It must miss, which rules out testing one
    // rectangle drawn around both.
    const eng::Touch beside(3, body->convertToWorldSpace(eng::Point(150, 10)));
    EXPECT_TRUE(building->containTouch(&onGlow));
    EXPECT_TRUE(building->containTouch(&onBody));
    EXPECT_FALSE(building->containTouch(&beside));
}

TEST_F(ZRMapBuildingTest, TheNearestEdgeTilePrefersTheSmallerXThenTheSmallerY)
{
    CountingBuilding* building = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})");
    building->setAreaSize(ZRMapAreaSize(3, 3));
    building->setCoordinate(ZRMapCoordinate(10, 10));
    struct Case {
        ZRMapCoordinate from;
        ZRMapCoordinate nearest;
    };
    // The building covers tiles 10 to 12 in both directions. From the middle tile, (10, 11), (11,
    // 10), (11, 12) and (12, 11) are equally near; the smaller x picks (10, 11).
    const Case cases[] = {
        {{11, 11}, {10, 11}},  // the middle tile: four edge tiles at 1, the smallest x and y first
        {{5, 5}, {10, 10}},
        {{20, 11}, {12, 11}},
        {{11, 20}, {11, 12}},
        {{14, 14}, {12, 12}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(building->getNearestCoordinate(c.from), c.nearest) << c.from.x << "," << c.from.y;
    building->setAreaSize(ZRMapAreaSize(0, 0));
    // An area without tiles has no edge, and (-1, -1) stands for "none".
    EXPECT_EQ(building->getNearestCoordinate(ZRMapCoordinate(1, 1)), ZRMapCoordinate(-1, -1));
}

TEST_F(ZRMapBuildingTest, AHealthBarShownTwiceStaysForTheSecondCallsSeconds)
{
    CountingBuilding* building = place(ZR_MAP_SCENE_STATE_RAID, R"({"id":1,"x":10,"y":10})");
    run();
    building->setHP(100);
    building->showHealthBar(5.0f);
    // Looks the bar up afresh each time, because another showHealthBar() or the end of its time
    // may have replaced or removed it.
    auto bar = [building] {
        return dynamic_cast<ZRProgress*>(building->getTopNode()->getChildByTag(ZR_MAP_BUILDING_UI_TAG_BUILDING_HP));
    };
    ASSERT_NE(bar(), nullptr);
    // 100 of the 400 hit points of level 1.
    EXPECT_FLOAT_EQ(bar()->getPercentage(), 25.0f);
    step(1.0f);
    // Shown at 0 s for 5 s and again at 1 s for 1 s. The bar is still there at 1.7 s and gone at
    // 2.2 s, so the second call also shortens the stay.
    building->showHealthBar(1.0f);
    step(0.7f);
    EXPECT_NE(bar(), nullptr);
    step(0.5f);
    EXPECT_EQ(bar(), nullptr);

    building->showHealthBar(1.0f);
    step(0.5f);
    // The other way round: the first call would end at 1 s, the second at 5.5 s. The bar is there
    // at 1.5 s and gone by 6 s, so the first call's timer must not take it down.
    building->showHealthBar(5.0f);
    step(1.0f);
    EXPECT_NE(bar(), nullptr);
    step(4.5f);
    EXPECT_EQ(bar(), nullptr);
}

TEST_F(ZRMapBuildingTest, TheNameLabelStandsHigherOverAProgressBar)
{
    eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/popups");
    CountingBuilding* building = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})");
    const float bodyHeight = building->getBodyHeight();
    building->showBuildingInfo();
    eng::Node* label = building->getTopNode()->getChildByTag(ZR_MAP_BUILDING_UI_TAG_NAME_LEVEL);
    ASSERT_NE(label, nullptr);
    // 30 above the body without a bar and 58 with one, which is 28 higher. The height is chosen
    // when the label is shown, so showBuildingInfo() is called again after the bar appears.
    EXPECT_FLOAT_EQ(label->getPositionY(), bodyHeight + 30);
    building->showProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS);
    building->showBuildingInfo();
    // Fetched again, since the second call may have put a new label in place of the first.
    label = building->getTopNode()->getChildByTag(ZR_MAP_BUILDING_UI_TAG_NAME_LEVEL);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getPositionY(), bodyHeight + 58);
    building->hideBuildingInfo();
    EXPECT_EQ(building->getTopNode()->getChildByTag(ZR_MAP_BUILDING_UI_TAG_NAME_LEVEL), nullptr);
}

TEST_F(ZRMapBuildingTest, SelectionBouncesThenBlinksUntilStopped)
{
    CountingBuilding* building = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})");
    run();
    // Put up beforehand so there is an arrow for the selection to remove.
    building->showArrow(5);
    building->onSelected();
    eng::Node* body = building->getBodyNode();
    EXPECT_NE(body->getActionByTag(ZR_BUILDING_ACTION_TAG_BOUNCE), nullptr);
    EXPECT_EQ(building->getTopNode()->getChildByTag(ZR_MAP_BUILDING_UI_TAG_ARROW), nullptr);
    // Long enough for the bounce to end and the blink to take over.
    step(0.3f);
    EXPECT_NE(body->getActionByTag(ZR_BUILDING_ACTION_TAG_BLINK), nullptr);
    building->stopBlink();
    EXPECT_EQ(body->getActionByTag(ZR_BUILDING_ACTION_TAG_BLINK), nullptr);
    // Blinking tints the body, so stopping it at any moment must bring back plain white.
    EXPECT_EQ(static_cast<eng::Sprite*>(body)->getColor(), eng::Color3B(255, 255, 255));
}

TEST_F(ZRMapBuildingTest, TheUpgradePanelShowsTheNextLevelsCostInItsResourcesDigits)
{
    eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/popups");
    ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("popups.plist"));
    struct Case {
        int resourceType;
        const char* icon;
        const char* digits;  // null: no amount
    };
    const Case cases[] = {
        {0, "icon_money_b.png", "number/number_5.png"},
        {1, "icon_water_b.png", "number/number_7.png"},
        {101, "icon_crystal_b.png", "number/number_11.png"},
        {7, "icon_money_b.png", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resourceType);
        eng::Dictionary* config = entry();
        // The building is at level 1, so the panel must read level 2. The other levels keep type
        // 1, and reading the wrong one would show the water icon in each case.
        config->dictionaryForKey("property")->dictionaryForKey("2")->setObject(text(std::to_string(c.resourceType)),
                                                                             "resource_type");
        CountingBuilding* building = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})", kArcherTower, config);
        ZRMediumBasePanel* panel = building->onCreateUpdateConfirmPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getTitleLabel()->getString(), "确认升到 2 级");
        EXPECT_NE(panel->getConfirmBtn(), nullptr);
        bool icon = false;
        const eng::LabelAtlas* amount = nullptr;
        // The panel gives no direct access to its icon and amount, so its children are searched by
        // picture and by class.
        for (eng::Node* child : panel->getContentLayer()->getChildren()) {
            icon |= shows(child, c.icon);
            if (auto* atlas = dynamic_cast<const eng::LabelAtlas*>(child))
                amount = atlas;
        }
        EXPECT_TRUE(icon);
        // Compared as a pair of yes and no, so an amount shown for the unknown type fails as well
        // as a missing one.
        ASSERT_EQ(amount != nullptr, c.digits != nullptr);
        if (amount) {
            EXPECT_EQ(amount->getCharMapFile(), c.digits);
            EXPECT_EQ(amount->getString(), "250");
        }
        scene_->removeMapObject(building);
    }

    CountingBuilding* building = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})");
    ZRMediumBasePanel* info = building->onCreateInfoPanel();
    ASSERT_NE(info, nullptr);
    // The info panel names the current level, where the confirm panel named the next one.
    EXPECT_EQ(info->getTitleLabel()->getString(), "射手塔 1 级");
}

TEST_F(ZRMapBuildingTest, AMovedBuildingBouncesThenPuffsDustOnce)
{
    CountingBuilding* building = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":1,"x":10,"y":10})");
    run();
    building->onMove();
    eng::Node* body = building->getBodyNode();
    EXPECT_NE(body->getActionByTag(ZR_BUILDING_ACTION_TAG_BOUNCE), nullptr);
    // The dust belongs to the end of the bounce, so it is looked for after 0.3 s and must be gone
    // by 0.9 s.
    step(0.3f);
    EXPECT_NE(body->getChildByTag(ZR_BUILDING_CHILD_TAG_DUST), nullptr);
    step(0.6f);
    EXPECT_EQ(body->getChildByTag(ZR_BUILDING_CHILD_TAG_DUST), nullptr);
    // The dust child is gone, but its animation stays in the cache under this name.
    EXPECT_NE(eng::AnimationCache::getInstance().animationByName("mistAnimation"), nullptr);

    CountingBuilding* wall = place(ZR_MAP_SCENE_STATE_HOME, R"({"id":2,"x":20,"y":20})", ZR_BUILDING_WALL);
    wall->onMove();
    // Walls don't bounce when moved; the action would already be there right after the call, as it
    // was for the tower.
    EXPECT_EQ(wall->getBodyNode()->getActionByTag(ZR_BUILDING_ACTION_TAG_BOUNCE), nullptr);
}

} // namespace
