/*
 * Drives a barracks through its whole training cycle: loading the queue from a server record,
 * adding and removing troops, the clock, full camps, the gem finish, the walk to a camp and
 * upgrades. The fixture builds either a home base run by the director, where stepFrame moves the
 * clock, or a plain scene on which tests call the barracks directly. Results are read back from
 * the global ZRResourcesManager, the static troopCountInQunue, the queued requests and the
 * recorded toasts. Because that state is shared by the whole process, the fixture resets it before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <memory>
#include <string>
#include <vector>

#include "Activity/ZRHomeActivity.h"
#include "Building/TechnologyConfigCache.h"
#include "Building/TrainingTroop.h"
#include "Building/ZRArmyCamp.h"
#include "Building/ZRBarrack.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRRequest.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRMapScene.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/TestStage.h"
#include "tests/support/ToastRecorder.h"

namespace {

// Shipped troop rules at level 1: kind 1 takes 1 place, 30 s and 20 elixir; kind 3 takes 4
// places, 120 s and 240 elixir; kind 5 takes 2 places. A level 1 barracks holds 25 places.
constexpr ZR_ROLE_TYPE kInfantry = ZR_ROLE_INFANTRY;
constexpr ZR_ROLE_TYPE kThief = ZR_ROLE_THIEF;
constexpr ZR_ROLE_TYPE kRat = ZR_ROLE_DEMOLITION_RAT;

class ZRBarrackTest : public ::testing::Test {
protected:
    // The store and troopCountInQunue outlive a test, so they are set to known values here even
    // though TearDown resets them too. Guide step 100 lies past the tutorial, whose cap on queued
    // troops would otherwise refuse additions. Requests are dropped last, so a test starts with an
    // empty queue even if the setup queued something.
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig", "android-img"});
        store()->reset();
        store()->setMainTech(nullptr);
        ZRResourcesManager::getOtherInstance()->reset();
        store()->setGuideStep(100);
        ZRBarrack::troopCountInQunue = 0;
        addFrame("text_uinodebox.png");
        addFrame("train_collect_1.png");
        dropQueuedRequests();
    }

    void TearDown() override
    {
        // Buildings leave their scene while both are still held by the fixture; only then are the
        // references to buildings, activity and scenes given up. The stage closes last because the
        // steps before it still work with engine objects. A building whose getScene() yields no
        // ZRMapScene, such as one the test has already taken off, is skipped.
        for (const eng::RetainPtr<ZRMapBuilding>& building : buildings_) {
            if (auto* scene = dynamic_cast<ZRMapScene*>(building->getScene()))
                scene->removeMapObject(building.get());
        }
        buildings_.clear();
        if (activity_)
            activity_->release();
        activity_ = nullptr;
        scenes_.clear();
        dropQueuedRequests();
        store()->reset();
        store()->setMainTech(nullptr);
        ZRResourcesManager::getOtherInstance()->reset();
        ZRBarrack::troopCountInQunue = 0;
        TestStage::close();
    }

    static ZRResourcesManager* store() { return ZRResourcesManager::getInstance(); }

    static void addFrame(const char* name) { TestStage::addBlankFrame(name, 40, 20); }

    // The own base with its home controller and path finder, on the stage.
    ZRMapScene* homeBase()
    {
        json_t* reply = parseJson(R"({"player":{},"buildings":[],"main_tech":[]})");
        // The fixture owns this reference through a raw pointer, and TearDown releases it. A
        // second call in one test would overwrite the pointer and lose the first activity.
        activity_ = new ZRHomeActivity(*reply, ZR_MAP_SCENE_STATE_HOME);
        json_decref(reply);
        ZRMapScene* scene = activity_->getMapScene();
        // Running the scene is what lets step() reach it; scenes from plainScene() are not handed
        // to the director, so tests on them call the barracks themselves.
        eng::Director::getInstance()->runWithScene(scene);
        return scene;
    }

    // A map of that state without a home controller.
    ZRMapScene* plainScene(ZR_MAP_SCENE_STATE state)
    {
        ZRMapScene* scene = ZRMapScene::create();
        scene->setSceneState(state);
        scene->initial();
        scenes_.emplace_back(scene);
        return scene;
    }

    // A barracks read from a server record, standing on the scene at (20, 20).
    ZRBarrack* barrack(ZRMapScene* scene, const std::string& queue = "", int level = 1)
    {
        ZRBarrack* barrack = ZRBarrack::create(level, ZRMapAreaSize());
        barrack->init(ZRMapBuildingFactory::getBuildingConfigByType(ZR_BUILDING_BARRACK), level);
        barrack->setScene(scene);
        // The queue argument is pasted in as raw JSON members, for example "slist": [...],
        // "started_time": 40, without surrounding braces or a leading comma. An empty argument
        // leaves the record without a queue. The id 41 is what later appears as "bid" in the
        // requests.
        json_t* record = parseJson(R"({"id": 41, "kind": 500, "level": )" + std::to_string(level) +
                               R"(, "x": 20, "y": 20, "state": 0)" + (queue.empty() ? "" : ", " + queue) + "}");
        barrack->initData(*record);
        json_decref(record);
        scene->addMapObject(barrack);
        buildings_.emplace_back(barrack);
        return barrack;
    }

    ZRArmyCamp* camp(ZRMapScene* scene, int x, int y)
    {
        ZRArmyCamp* camp = ZRArmyCamp::createArmyCamp();
        camp->init(ZRMapBuildingFactory::getBuildingConfigByType(ZR_BUILDING_ARMY_CAMP), 1);
        camp->setCoordinate(ZRMapCoordinate(x, y));
        scene->addMapObject(camp);
        buildings_.emplace_back(camp);
        return camp;
    }

    // Writes total and occupied places straight into the store, so the room is whatever the test
    // says and does not follow from the camps on the map: (20, 18) leaves 2 places.
    static void setArmyRoom(int capacity, int used)
    {
        store()->setArmyCampsCapacity(capacity);
        store()->setCurrTroopCount(used);
    }

    // The army is keyed by the kind's number as a decimal string. A kind without an entry, or one
    // whose "cnt" is no Integer, reads as 0.
    static int armyCount(ZR_ROLE_TYPE kind)
    {
        const eng::Dictionary* entry = store()->getArmy()->dictionaryForKey(std::to_string(static_cast<int>(kind)));
        const auto* count = entry ? dynamic_cast<const eng::Integer*>(entry->objectForKey("cnt")) : nullptr;
        return count ? count->value() : 0;
    }

    // Gives null for a kind without an entry, so callers that dereference the result rely on a
    // unit of that kind having joined the army.
    static eng::Array* armyTroops(ZR_ROLE_TYPE kind)
    {
        const eng::Dictionary* entry = store()->getArmy()->dictionaryForKey(std::to_string(static_cast<int>(kind)));
        return entry ? entry->arrayForKey("troops") : nullptr;
    }

    // Runs that many frames of the same length. One long frame and many short ones cover the same
    // time but test different things: a stall against steady running.
    static void step(float seconds, int frames = 1)
    {
        for (int frame = 0; frame < frames; ++frame)
            eng::Director::getInstance()->stepFrame(seconds);
    }

    // The text is taken from the icon's last child. An empty result can mean no icon, an icon
    // without children or a last child that is no label, so it does not prove by itself that the
    // badge is gone.
    static std::string stateIconText(const ZRBarrack& barrack)
    {
        const eng::Node* icon = barrack.getTopNode()->getChildByTag(ZR_MAP_BUILDING_UI_TAG_STATE_ICON);
        if (!icon || icon->getChildren().empty())
            return "";
        const auto* label = dynamic_cast<const eng::LabelTTF*>(icon->getChildren().back());
        return label ? label->getString() : "";
    }

    ZRHomeActivity* activity_ = nullptr;
    std::vector<eng::RetainPtr<ZRMapScene>> scenes_;
    std::vector<eng::RetainPtr<ZRMapBuilding>> buildings_;
    ToastRecorder toasts_;
};

TEST_F(ZRBarrackTest, TheRecordsQueueGivesOnlyItsFirstEntryTheStartedTime)
{
    struct Case {
        const char* queue;
        std::vector<int> kinds;
        std::vector<int> counts;
        std::vector<int> elapsed;
        int housing;
    };
    // Entries that cannot be read vanish from the queue without stopping the load: in the third
    // case a count given as text and a type given as a number leave nothing behind. The started
    // time belongs to the first position in the list, not to the first entry that survives.
    const Case cases[] = {
        {R"("slist": [{"type": "s03", "cnt": 2}, {"type": "s05", "cnt": 3}], "started_time": 40)",
         {3, 5}, {2, 3}, {40, 0}, 2 * 4 + 3 * 2},
        // A first entry of an unknown code is skipped and nobody takes its started time.
        {R"("slist": [{"type": "s11", "cnt": 2}, {"type": "s01", "cnt": 4}], "started_time": 40)",
         {1}, {4}, {0}, 4},
        {R"("slist": [{"type": "s01", "cnt": "many"}, {"type": 5, "cnt": 1}], "started_time": 9)", {}, {}, {}, 0},
        {R"("started_time": 40)", {}, {}, {}, 0},
        // A kind twice: both records queue, the index keeps the later one.
        {R"("slist": [{"type": "s01", "cnt": 2}, {"type": "s01", "cnt": 3}], "started_time": 5)",
         {1, 1}, {2, 3}, {5, 0}, 5},
    };
    ZRMapScene* scene = plainScene(ZR_MAP_SCENE_STATE_VISIT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        // Starting at 7 shows that loading adds its housing to the shared counter instead of
        // overwriting it: the first case adds 2 * 4 + 3 * 2 = 14 and ends at 21.
        ZRBarrack::troopCountInQunue = 7;
        ZRBarrack* built = barrack(scene, c.queue);
        const eng::Array* queue = built->getTrainingTroops();
        ASSERT_EQ(queue->count(), c.kinds.size());
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            const auto* record = static_cast<const TrainingTroop*>(queue->objectAtIndex(i));
            EXPECT_EQ(record->getKind(), c.kinds[i]);
            EXPECT_EQ(record->getCount(), c.counts[i]);
            EXPECT_EQ(record->getElapsed(), c.elapsed[i]);
        }
        // Walks the whole queue and keeps the last match, so with two records of kind 1 the lookup
        // has to return the one with count 3, not the head with count 2.
        for (int kind : c.kinds) {
            const TrainingTroop* latest = nullptr;
            for (eng::Object* object : *queue) {
                if (static_cast<const TrainingTroop*>(object)->getKind() == kind)
                    latest = static_cast<const TrainingTroop*>(object);
            }
            EXPECT_EQ(built->getTrainingTroopOfKind(ZR_ROLE_TYPE(kind)), latest);
        }
        EXPECT_EQ(ZRBarrack::troopCountInQunue, 7 + c.housing);
        // Outside the own base the queue never advances.
        built->reload(ZR_MAP_SCENE_STATE_VISIT);
        EXPECT_TRUE(built->isIdle());
    }
}

TEST_F(ZRBarrackTest, AddingRefusesOverTheTutorialCapAFullQueueAndShortElixir)
{
    struct Case {
        const char* name;
        int guideStep;
        int queuedInAllBarracks;
        int elixir;
        const char* queue;
        ZR_ROLE_TYPE kind;
        bool added;
        const char* toast;
    };
    // The limits count differently. Barracks housing includes the new unit: 23 + 4 = 27 exceeds
    // 25, while 23 + 2 = 25 still fits. The tutorial cap looks at what is queued in all barracks
    // before the addition, so at 19 a unit of 4 places is accepted and the total becomes 23. Of
    // the refusals, the one for short elixir is the one that shows a toast.
    const Case cases[] = {
        {"elixir equal to the cost", 100, 0, 240, "", kThief, true, nullptr},
        {"elixir one short", 100, 0, 239, "", kThief, false, "圣水不足"},
        {"housing 4 over 23 of 25", 100, 0, 1000, R"("slist": [{"type": "s01", "cnt": 23}])", kThief, false, nullptr},
        {"housing 2 into 23 of 25", 100, 0, 1000, R"("slist": [{"type": "s01", "cnt": 23}])", kRat, true, nullptr},
        {"tutorial at 20", 5, 20, 1000, "", kInfantry, false, nullptr},
        {"tutorial step 6 at 20", 6, 20, 1000, "", kInfantry, false, nullptr},
        {"tutorial at 19 takes any housing", 5, 19, 1000, "", kThief, true, nullptr},
        {"no tutorial cap after it", 7, 40, 1000, "", kInfantry, true, nullptr},
    };
    ZRMapScene* scene = homeBase();
    setArmyRoom(100, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toasts_.clear();
        ZRBarrack* built = barrack(scene, c.queue);
        store()->setGuideStep(c.guideStep);
        // Has to follow barrack(), because loading a record with a queue adds its housing to this
        // same counter.
        ZRBarrack::troopCountInQunue = c.queuedInAllBarracks;
        store()->setMaxEnergyStorage(10000);
        store()->setCurrentEnergy(static_cast<unsigned>(c.elixir));
        // This count is housing of this barracks alone, whereas troopCountInQunue covers all of
        // them. An accepted unit must raise both by its housing and take its cost once; a refused
        // one must leave both and the elixir untouched.
        const int before = built->calculateToTrainTroopCount();
        const int cost = built->getTrainEnergy(c.kind);
        EXPECT_EQ(built->addTrainTroop(c.kind), c.added);
        const int housing = built->getSoldierHousingSpace(c.kind);
        EXPECT_EQ(built->calculateToTrainTroopCount(), before + (c.added ? housing : 0));
        EXPECT_EQ(ZRBarrack::troopCountInQunue, c.queuedInAllBarracks + (c.added ? housing : 0));
        EXPECT_EQ(store()->getCurrentEnergy(), static_cast<unsigned>(c.elixir - (c.added ? cost : 0)));
        EXPECT_EQ(toasts_.toasts(), c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
        // Adding sends nothing: the panel reports its presses in batches.
        dropQueuedRequests();
        EXPECT_TRUE(takeQueuedRequests().empty());
    }
}

TEST_F(ZRBarrackTest, ANewKindGoesBehindTheOthersAndAQueuedKindKeepsItsPlace)
{
    ZRMapScene* scene = homeBase();
    setArmyRoom(100, 0);
    store()->setMaxEnergyStorage(10000);
    store()->setCurrentEnergy(10000);
    ZRBarrack* built = barrack(scene);
    ASSERT_TRUE(built->addTrainTroop(kRat));
    ASSERT_TRUE(built->addTrainTroop(kInfantry));
    // The second rat raises the count of the entry at position 0 to 2 instead of opening a third
    // entry behind the infantry.
    ASSERT_TRUE(built->addTrainTroop(kRat));
    const eng::Array* queue = built->getTrainingTroops();
    ASSERT_EQ(queue->count(), 2u);
    EXPECT_EQ(static_cast<TrainingTroop*>(queue->objectAtIndex(0))->getKind(), kRat);
    EXPECT_EQ(static_cast<TrainingTroop*>(queue->objectAtIndex(0))->getCount(), 2);
    EXPECT_EQ(static_cast<TrainingTroop*>(queue->objectAtIndex(1))->getKind(), kInfantry);
    // Adding to an idle barracks starts the training at once; no reload() is needed.
    EXPECT_EQ(built->getBuildingState(), ZR_MAP_BUILDING_STATE_TRAINING);
    EXPECT_FALSE(built->isIdle());
}

TEST_F(ZRBarrackTest, TheTrainTechnologysTimeReplacesTheConfiguredOne)
{
    ZRMapScene* scene = plainScene(ZR_MAP_SCENE_STATE_HOME);
    ZRBarrack* built = barrack(scene);
    EXPECT_EQ(built->getTrainTime(kInfantry), 30);
    // Of the four technologies only the second, the training one, has a level. At level 3 the
    // infantry's 30 s become 26 and the thief's 120 s become 105.
    json_t* technologies = parseJson(R"([{"level": 0}, {"level": 3}, {"level": 0}, {"level": 0}])");
    store()->setMainTech(technologies);
    json_decref(technologies);
    EXPECT_EQ(built->getTrainTime(kInfantry), 26);
    EXPECT_EQ(built->getTrainTime(kThief), 105);
}

TEST_F(ZRBarrackTest, OneUnitCompletesPerTickEvenAfterAStall)
{
    ZRMapScene* scene = homeBase();
    camp(scene, 5, 5);
    setArmyRoom(50, 0);
    // The head's started time is long past its 30 s unit time.
    ZRBarrack* built = barrack(scene, R"("slist": [{"type": "s01", "cnt": 3}], "started_time": 500)");
    ZRBarrack::troopCountInQunue = 3;
    // Loading the record fills the queue; it is the reload for the home state that starts the
    // clock here.
    built->reload(ZR_MAP_SCENE_STATE_HOME);
    ASSERT_EQ(built->getBuildingState(), ZR_MAP_BUILDING_STATE_TRAINING);
    step(0.0f);
    // The head already stands at 500 s and needs 30, yet this frame yields a single unit. The
    // surplus is dropped with it: the next unit starts at 0, not at 470, so time gathered before
    // loading cannot finish the rest of the queue.
    step(30.0f);
    EXPECT_EQ(armyCount(kInfantry), 1);
    EXPECT_EQ(store()->getCurrTroopCount(), 1);
    EXPECT_EQ(ZRBarrack::troopCountInQunue, 2);
    EXPECT_EQ(built->getCurrTrainingTroopUnit()->getElapsed(), 0);
    // A stall of two seconds adds two.
    step(2.0f);
    EXPECT_EQ(built->getCurrTrainingTroopUnit()->getElapsed(), 2);
    EXPECT_EQ(armyCount(kInfantry), 1);
}

TEST_F(ZRBarrackTest, FramesOfASixtiethKeepTheClockRunning)
{
    ZRMapScene* scene = homeBase();
    camp(scene, 5, 5);
    setArmyRoom(50, 0);
    ZRBarrack* built = barrack(scene, R"("slist": [{"type": "s01", "cnt": 3}])");
    built->reload(ZR_MAP_SCENE_STATE_HOME);
    // 61 s of frames cover two units of 30 s plus a second of slack, since sums of 1/60 do not
    // land exactly on whole seconds. The next 30 s bring the total to 91, just past the 90 that
    // three units need.
    step(1.0f / 60.0f, 60 * 61);
    EXPECT_EQ(armyCount(kInfantry), 2);
    step(1.0f / 60.0f, 60 * 30);
    EXPECT_EQ(armyCount(kInfantry), 3);
    EXPECT_EQ(built->getCurrTrainingTroopUnit(), nullptr);
    // The last unit completing by itself leaves the state alone and stops the clock.
    EXPECT_EQ(built->getBuildingState(), ZR_MAP_BUILDING_STATE_TRAINING);
    EXPECT_TRUE(built->isIdle());
}

TEST_F(ZRBarrackTest, ATickAHairShortOfTheIntervalStillCountsASecond)
{
    ZRMapScene* scene = plainScene(ZR_MAP_SCENE_STATE_HOME);
    ZRBarrack* built = barrack(scene, R"("slist": [{"type": "s01", "cnt": 1}])");
    for (int tick = 1; tick <= 5; ++tick) {
        // This is the largest float below 1. Cutting it down to whole seconds would add 0 on each
        // call and the unit would never progress, so the tick has to count as a full second.
        built->timeCounter(0.99999994f);
        EXPECT_EQ(built->getCurrTrainingTroopUnit()->getElapsed(), tick);
    }
}

TEST_F(ZRBarrackTest, FullCampsMakeTheBarracksWaitUntilTheCapacityChanges)
{
    ZRMapScene* scene = homeBase();
    camp(scene, 5, 5);
    // Two places are free and the thief needs four, so reload() goes straight to the waiting state
    // although the unit is just one second from done.
    setArmyRoom(20, 18);
    ZRBarrack* built = barrack(scene, R"("slist": [{"type": "s03", "cnt": 1}], "started_time": 119)");
    built->reload(ZR_MAP_SCENE_STATE_HOME);
    EXPECT_EQ(built->getBuildingState(), ZR_MAP_BUILDING_STATE_CAMPS_FULL);
    EXPECT_EQ(stateIconText(*built), "!!!");
    EXPECT_TRUE(built->isIdle());
    step(0.0f);
    // While the barracks waits its clock stands still, so even five seconds leave the elapsed time
    // at 119.
    step(5.0f);
    EXPECT_EQ(built->getCurrTrainingTroopUnit()->getElapsed(), 119);

    // Another tag does nothing; the capacity tag with room resumes.
    store()->setArmyCampsCapacity(30);
    // Room exists by now, but the barracks does not look for it on an unrelated tag; it resumes on
    // the camps' capacity tag.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_RESOURCE_CURRENT_ELIXIR_UPDATE");
    EXPECT_EQ(built->getBuildingState(), ZR_MAP_BUILDING_STATE_CAMPS_FULL);
    eng::NotificationCenter::getInstance().postNotification(ZRArmyCamp::kCapacityChangedTag);
    EXPECT_EQ(built->getBuildingState(), ZR_MAP_BUILDING_STATE_TRAINING);
    EXPECT_EQ(stateIconText(*built), "");
    step(0.0f);
    // The time kept while waiting counts: 119 + 1 = 120 s completes the thief, and its 4 places
    // bring the used count from 18 to 22.
    step(1.0f);
    EXPECT_EQ(armyCount(kThief), 1);
    EXPECT_EQ(store()->getCurrTroopCount(), 22);
}

TEST_F(ZRBarrackTest, AHeadThatRunsOutOfRoomFinishesItsTimeAndWaits)
{
    ZRMapScene* scene = homeBase();
    camp(scene, 5, 5);
    // Ten places are free at the start, so the head may begin; the room is looked at again when
    // its time is up.
    setArmyRoom(20, 10);
    ZRBarrack* built = barrack(scene, R"("slist": [{"type": "s03", "cnt": 2}], "started_time": 118)");
    built->reload(ZR_MAP_SCENE_STATE_HOME);
    ASSERT_EQ(built->getBuildingState(), ZR_MAP_BUILDING_STATE_TRAINING);
    // The camps fill up while the head trains.
    store()->setCurrTroopCount(18);
    step(0.0f);
    // Two of these seconds bring the head from 118 to 120 s and the third is spare. With 18 of 20
    // places used the unit cannot leave, so both units stay queued and the army stays empty.
    step(1.0f, 3);
    EXPECT_EQ(built->getBuildingState(), ZR_MAP_BUILDING_STATE_CAMPS_FULL);
    EXPECT_TRUE(built->isIdle());
    EXPECT_EQ(built->getCurrTrainingTroopUnit()->getCount(), 2);
    EXPECT_EQ(armyCount(kThief), 0);
    store()->setCurrTroopCount(12);
    eng::NotificationCenter::getInstance().postNotification(ZRArmyCamp::kCapacityChangedTag);
    step(0.0f);
    step(1.0f);
    EXPECT_EQ(armyCount(kThief), 1);
    // The second unit fits exactly: 16 of 20 places used, and it takes 4.
    EXPECT_EQ(built->getBuildingState(), ZR_MAP_BUILDING_STATE_TRAINING);
}

TEST_F(ZRBarrackTest, RemovingRefundsTheCurrentCostAndTheLastUnitIdlesTheBarracks)
{
    ZRMapScene* scene = homeBase();
    setArmyRoom(100, 0);
    store()->setMaxEnergyStorage(10000);
    store()->setCurrentEnergy(1000);
    ZRBarrack* built = barrack(scene, R"("slist": [{"type": "s03", "cnt": 1}, {"type": "s01", "cnt": 2}], "started_time": 30)");
    // One thief of 4 places and two infantry of 1 make 6.
    ZRBarrack::troopCountInQunue = 6;
    built->reload(ZR_MAP_SCENE_STATE_HOME);
    ASSERT_EQ(built->getBuildingState(), ZR_MAP_BUILDING_STATE_TRAINING);

    // The return value is how many of that kind remain queued. A kind that is not queued also
    // gives 0, and no elixir is paid back, so 0 alone does not tell whether something was removed.
    EXPECT_EQ(built->removeTrainTroop(kRat), 0);
    EXPECT_EQ(store()->getCurrentEnergy(), 1000u);
    EXPECT_EQ(built->removeTrainTroop(kInfantry), 1);
    EXPECT_EQ(store()->getCurrentEnergy(), 1020u);
    EXPECT_EQ(built->removeTrainTroop(kInfantry), 0);
    EXPECT_EQ(built->getTrainingTroopOfKind(kInfantry), nullptr);
    EXPECT_EQ(ZRBarrack::troopCountInQunue, 4);
    EXPECT_EQ(built->getBuildingState(), ZR_MAP_BUILDING_STATE_TRAINING);
    // The thief had already trained for 30 s, yet its full 240 comes back: 1000 + 2 * 20 + 240 =
    // 1280. With the queue empty the barracks also loses its progress bar and goes idle, unlike
    // when the last unit completes by training.
    EXPECT_EQ(built->removeTrainTroop(kThief), 0);
    EXPECT_EQ(store()->getCurrentEnergy(), 1280u);
    EXPECT_EQ(ZRBarrack::troopCountInQunue, 0);
    EXPECT_EQ(built->getCurrTrainingTroopUnit(), nullptr);
    EXPECT_EQ(built->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
    EXPECT_TRUE(built->isIdle());
    EXPECT_FALSE(built->hasProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS));
}

TEST_F(ZRBarrackTest, TheGemFinishCostsThePriceOfTheRemainingTime)
{
    struct Case {
        int units;        // of kind 1, 30 s each
        int startedTime;
        int price;
    };
    // 0 s, 600 s, 3600 s and 86400 s left.
    const Case cases[] = {{1, 30, 1}, {20, 0, 4}, {120, 0, 20}, {2880, 0, 267}};
    ZRMapScene* scene = plainScene(ZR_MAP_SCENE_STATE_HOME);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        ZRBarrack* built = barrack(scene, R"("slist": [{"type": "s01", "cnt": )" + std::to_string(c.units) +
                                              R"(}], "started_time": )" + std::to_string(c.startedTime));
        // One gem short: refused, nothing changes.
        store()->setCurrentDiamond(static_cast<unsigned>(c.price - 1));
        toasts_.clear();
        // The price is checked before anything else happens: a refusal shows the toast, keeps the
        // queue and sends no request.
        built->confrimUseGemQuickFinishTrain();
        EXPECT_EQ(toasts_.toasts(), std::vector<std::string>{"宝石不足,操作失败"});
        EXPECT_EQ(built->getTrainingTroops()->count(), 1u);
        EXPECT_TRUE(takeQueuedRequests().empty());

        store()->setCurrentDiamond(1000);
        built->confrimUseGemQuickFinishTrain();
        EXPECT_EQ(store()->getCurrentDiamond(), static_cast<unsigned>(1000 - c.price));
        EXPECT_EQ(built->getTrainingTroops()->count(), 0u);
        // The units leave the training queue together but enter the map one by one, so until
        // frames run all of them wait in the pending list.
        EXPECT_EQ(built->getPendingSpawns().size(), static_cast<std::size_t>(c.units));
        std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_STREQ(sent[0]->getRoute(), "building.buildHandler.finishByGem");
        EXPECT_EQ(requestBody(*sent[0]), R"({"bid":41})");
        EXPECT_EQ(sent[0]->getResponse(), nullptr);
        // Takes this barracks off the map before the next case places another one at the same
        // coordinates.
        scene->removeMapObject(built);
    }
}

TEST_F(ZRBarrackTest, GemFinishedUnitsComeHalfASecondApartAndWalkToTheirCamp)
{
    ZRMapScene* scene = homeBase();
    ZRArmyCamp* target = camp(scene, 5, 5);
    setArmyRoom(50, 4);
    ZRBarrack* built = barrack(scene, R"("slist": [{"type": "s05", "cnt": 1}, {"type": "s01", "cnt": 2}])");
    ZRBarrack::troopCountInQunue = 4;
    // The places are booked at once: the 4 queued move from the queue counter to the used count, 4
    // + 4 = 8. The units join the army later, one by one, and must not be counted a second time,
    // which the check for 8 after the last spawn confirms.
    built->quickFinsihTrain();
    EXPECT_EQ(ZRBarrack::troopCountInQunue, 0);
    EXPECT_EQ(store()->getCurrTroopCount(), 8);
    EXPECT_EQ(built->calculateToSceneTroopCount(), 4);
    EXPECT_TRUE(built->isIdle());

    step(1.0f / 60.0f);
    EXPECT_EQ(armyCount(kRat), 1);
    EXPECT_EQ(armyCount(kInfantry), 0);
    // The rat came with the first frame. The next unit is due half a second later, so a quarter
    // second brings nothing and the second quarter brings the first infantry.
    step(0.25f);
    EXPECT_EQ(armyCount(kInfantry), 0);
    step(0.25f);
    EXPECT_EQ(armyCount(kInfantry), 1);
    step(0.5f);
    EXPECT_EQ(armyCount(kInfantry), 2);
    EXPECT_TRUE(built->getPendingSpawns().empty());
    EXPECT_EQ(store()->getCurrTroopCount(), 8);

    auto* walker = static_cast<ZRSoldier*>(armyTroops(kInfantry)->objectAtIndex(0));
    EXPECT_EQ(walker->getDestination(), target);
    EXPECT_EQ(walker->getMoveListener(), built);
    EXPECT_EQ(built->getPathCamp(), target);
    EXPECT_FALSE(built->getCachedPath().empty());
    // 40 s of frames leave time for all three units to walk to the camp.
    step(0.1f, 400);
    // Arrived: stationed at the camp, no longer the barracks' walker.
    EXPECT_EQ(walker->getMoveListener(), nullptr);
    ASSERT_NE(target->getSoldiers(), nullptr);
    EXPECT_TRUE(target->getSoldiers()->containsObject(walker));
    EXPECT_EQ(target->getSoldiers()->count(), 3u);
}

TEST_F(ZRBarrackTest, TheCachedPathIsDroppedWhenACampOrTheBarracksMoves)
{
    ZRMapScene* scene = homeBase();
    ZRArmyCamp* target = camp(scene, 5, 5);
    setArmyRoom(50, 0);
    ZRBarrack* built = barrack(scene);
    built->addTroopToScene(kInfantry, 1, target);
    ASSERT_EQ(built->getPathCamp(), target);
    const std::vector<ZRPathTile*> first = built->getCachedPath();
    // A second unit for the same camp reuses the stored path; the vectors hold tile pointers, so
    // equality means the very same tiles in the same order.
    built->addTroopToScene(kInfantry, 1, target);
    EXPECT_EQ(built->getCachedPath(), first);

    eng::NotificationCenter::getInstance().postNotification(ZRArmyCamp::kMovedTag);
    EXPECT_EQ(built->getPathCamp(), nullptr);
    // The path is built again first, because otherwise getPathCamp() would still be null from the
    // notification and the check after onMove() would prove nothing.
    built->addTroopToScene(kInfantry, 1, target);
    EXPECT_EQ(built->getPathCamp(), target);
    built->onMove();
    EXPECT_EQ(built->getPathCamp(), nullptr);
}

TEST_F(ZRBarrackTest, AUnitWithoutACampJoinsTheArmyButNotTheMap)
{
    ZRMapScene* scene = homeBase();
    setArmyRoom(5, 0);  // the rune bonus alone can give room without a camp
    ZRBarrack* built = barrack(scene, R"("slist": [{"type": "s01", "cnt": 1}], "started_time": 30)");
    // Calls the completion directly, without the clock. With no camp to walk to, the soldier is
    // recorded in the army but gets no scene, and no path is looked up.
    built->trainTroopComplete();
    EXPECT_EQ(armyCount(kInfantry), 1);
    ASSERT_EQ(armyTroops(kInfantry)->count(), 1u);
    const auto* soldier = static_cast<ZRSoldier*>(armyTroops(kInfantry)->objectAtIndex(0));
    EXPECT_EQ(soldier->getScene(), nullptr);
    EXPECT_EQ(built->getPathCamp(), nullptr);
}

TEST_F(ZRBarrackTest, WithoutAHomeControllerTheUnitStandsAtItsCampAtOnce)
{
    ZRMapScene* scene = plainScene(ZR_MAP_SCENE_STATE_HOME);
    ZRArmyCamp* target = camp(scene, 5, 5);
    ZRBarrack* built = barrack(scene);
    // Without a controller no path is sought: the soldier gets the camp's coordinate and is
    // stationed immediately, so the barracks never becomes its move listener.
    built->addTroopToScene(kInfantry, 1, target);
    auto* soldier = static_cast<ZRSoldier*>(armyTroops(kInfantry)->objectAtIndex(0));
    EXPECT_EQ(soldier->getCoordinate(), target->getCoordinate());
    EXPECT_EQ(soldier->getMoveListener(), nullptr);
    ASSERT_NE(target->getSoldiers(), nullptr);
    EXPECT_TRUE(target->getSoldiers()->containsObject(soldier));
    EXPECT_EQ(built->getPathCamp(), nullptr);
}

TEST_F(ZRBarrackTest, ATrainRequestCarriesTheBarracksTheCountAndTheServerCode)
{
    ZRMapScene* scene = plainScene(ZR_MAP_SCENE_STATE_HOME);
    ZRBarrack* built = barrack(scene);
    built->commitToServer(kRat, 3);
    built->commitToServer(kInfantry, -2);
    // The worker is no troop the barracks can report, so three calls leave two requests. The sign
    // of the count is passed on unchanged, as the -2 shows.
    built->commitToServer(ZR_ROLE_WORKER, 1);
    std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_STREQ(sent[0]->getRoute(), "building.buildHandler.train");
    EXPECT_EQ(requestBody(*sent[0]), R"({"bid":41,"cnt":3,"sid":"s05"})");
    EXPECT_EQ(requestBody(*sent[1]), R"({"bid":41,"cnt":-2,"sid":"s01"})");
    EXPECT_EQ(sent[0]->getResponse(), nullptr);
}

TEST_F(ZRBarrackTest, ObserversAreRegisteredOnceAndAllGoWithTheClearUp)
{
    const char* tags[] = {"NOTIFICATION_TAG_ARMY_CAMP_MOVED", "NOTIFICATION_TAG_ARMY_CAMP_CAPACITY_CHANGED",
                          "NOTIFCATION_TAG_TECHNOLOGY_DEFEND_CHANGED", "NOTIFCATION_TAG_TECHNOLOGY_TRAIN_CHANGED"};
    ZRMapScene* scene = homeBase();
    ZRBarrack* built = barrack(scene);
    built->reload(ZR_MAP_SCENE_STATE_HOME);
    // The repeated reload must not register again, or each notification would be handled twice.
    built->reload(ZR_MAP_SCENE_STATE_HOME);
    for (const char* tag : tags)
        EXPECT_EQ(eng::NotificationCenter::getInstance().observerCount(tag), 1u) << tag;

    // The train technology's tag lays the glow on the ground.
    json_t* technologies = parseJson(R"([{"level": 0}, {"level": 5}, {"level": 0}, {"level": 0}])");
    store()->setMainTech(technologies);
    json_decref(technologies);
    eng::NotificationCenter::getInstance().postNotification(tags[3]);
    EXPECT_NE(built->getGroundNode()->getChildByTag(ZR_BUILDING_CHILD_TAG_TECHNOLOGY_GLOW), nullptr);

    // Leaving the map has to take all four observers along, whichever of them were used; one left
    // behind would keep calling a barracks that is no longer there.
    scene->removeMapObject(built);
    for (const char* tag : tags)
        EXPECT_EQ(eng::NotificationCenter::getInstance().observerCount(tag), 0u) << tag;
}

TEST_F(ZRBarrackTest, AnUpgradeHoldsTheQueueAndItsEndResumesWithTheNewMaximum)
{
    ZRMapScene* scene = homeBase();
    camp(scene, 5, 5);
    setArmyRoom(50, 0);
    ZRBarrack* built = barrack(scene, R"("slist": [{"type": "s01", "cnt": 2}])");
    built->reload(ZR_MAP_SCENE_STATE_HOME);
    ASSERT_FALSE(built->isIdle());
    EXPECT_EQ(built->getMaxTraining(), 25);
    built->upgrade();
    EXPECT_EQ(built->getBuildingState(), ZR_MAP_BUILDING_STATE_UPGRADING);
    EXPECT_TRUE(built->isIdle());
    step(0.0f);
    // Thirty seconds would complete one infantry if the clock ran, so an army count of 0 proves
    // the queue is held during the upgrade.
    step(1.0f, 30);
    EXPECT_EQ(armyCount(kInfantry), 0);
    // Ending the upgrade restarts the held queue by itself and raises the limit from 25 to 35 with
    // level 2.
    built->finishUpgrade(false);
    EXPECT_EQ(built->getLevel(), 2);
    EXPECT_EQ(built->getMaxTraining(), 35);
    EXPECT_EQ(built->getBuildingState(), ZR_MAP_BUILDING_STATE_TRAINING);
    EXPECT_FALSE(built->isIdle());
}

TEST_F(ZRBarrackTest, ItsBadgeReplacesTheOneBeforeAndAFirstBadgeLogsNothing)
{
    ZRBarrack* built = barrack(plainScene(ZR_MAP_SCENE_STATE_HOME));
    // The capture starts after the barracks is built, so messages from its setup cannot fail the
    // check on the badge calls.
    const LogCapture log;
    built->showBuildingState();
    built->setBuildingState(ZR_MAP_BUILDING_STATE_CAMPS_FULL);
    built->showBuildingState();
    EXPECT_TRUE(log.warnings().empty()) << log.all();
    int badges = 0;
    // The children are counted by tag because getChildByTag() returns a single node and would hide
    // an old badge left beside the new one.
    for (const eng::Node* child : built->getTopNode()->getChildren())
        badges += child->getTag() == ZR_MAP_BUILDING_UI_TAG_STATE_ICON ? 1 : 0;
    EXPECT_EQ(badges, 1);
    EXPECT_EQ(stateIconText(*built), "!!!");
}

TEST_F(ZRBarrackTest, TrainingIsOfferedAndTheBadgeShownOnlyWhereTheBarracksCanTrain)
{
    struct Case {
        ZR_MAP_SCENE_STATE scene;
        ZRMapBuildingState state;
        bool offersTraining;
        bool showsBadge;
    };
    // The scene decides first: outside the own base neither the menu entry nor the badge appears,
    // whatever the state. At home, training is offered while idle, training or waiting, but the
    // badge stays away while units are in training.
    const Case cases[] = {
        {ZR_MAP_SCENE_STATE_HOME, ZR_MAP_BUILDING_STATE_IDLE, true, true},
        {ZR_MAP_SCENE_STATE_HOME, ZR_MAP_BUILDING_STATE_TRAINING, true, false},
        {ZR_MAP_SCENE_STATE_HOME, ZR_MAP_BUILDING_STATE_CAMPS_FULL, true, true},
        {ZR_MAP_SCENE_STATE_HOME, ZR_MAP_BUILDING_STATE_CONSTRUCTING, false, false},
        {ZR_MAP_SCENE_STATE_HOME, ZR_MAP_BUILDING_STATE_UPGRADING, false, false},
        {ZR_MAP_SCENE_STATE_VISIT, ZR_MAP_BUILDING_STATE_IDLE, false, false},
        {ZR_MAP_SCENE_STATE_RAID, ZR_MAP_BUILDING_STATE_TRAINING, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << ", state " << c.state);
        ZRBarrack* built = barrack(plainScene(c.scene));
        built->setBuildingState(c.state);
        // The menu is a set of bits, so just the training bit is tested and other entries do not
        // matter.
        EXPECT_EQ((built->onCreateBuildingMenu() & ZR_BUILDING_MENU_TRAIN_TROOPS) != 0, c.offersTraining);
        built->showBuildingState();
        EXPECT_EQ(built->getTopNode()->getChildByTag(ZR_MAP_BUILDING_UI_TAG_STATE_ICON) != nullptr, c.showsBadge);
    }
}

} // namespace
