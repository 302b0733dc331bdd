/*
 * Follows activities as the application switches between them, from the first scene through the
 * closing doors and the pause to the new scene. Tests hand an activity to switchActivity and then
 * move time by hand with stepFrame, so doors and timers advance when a test steps the director.
 * The fixture installs its own services, which record the splash requests of the start activity
 * and answer with bare scenes. The last tests build terrain and home activities from JSON and read
 * what reaches the scene or the resource store.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Activity/ZRActivityNaviManager.h"
#include "Activity/ZRAppServices.h"
#include "Activity/ZRBaseActivity.h"
#include "Activity/ZRHomeActivity.h"
#include "Activity/ZRNaviActivity.h"
#include "Activity/ZRTerrainActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Scene/ZRTerrainScene.h"
#include "Scene/ZRTransitionScene.h"
#include "UI/Kit/VisibleArea.h"
#include "ZRApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/TouchProbe.h"

namespace {

using eng::Director;
using eng::Point;

constexpr float Frame = 1.0f / 60;
const int DoorTags[] = {ZRTransitionScene::LeftDoorTag, ZRTransitionScene::RightDoorTag,
                        ZRTransitionScene::BlockingLayerTag};

class SceneActivity : public ZRBaseActivity {
public:
    SceneActivity() { setScene(eng::Scene::create()); }
};

// A start activity that reports its own end, to show the application lets go of it.
class WatchedNaviActivity : public ZRNaviActivity {
public:
    // The flag is borrowed and written in the destructor, so it must outlive the activity.
    explicit WatchedNaviActivity(bool* destroyed) : destroyed_(destroyed) {}
    ~WatchedNaviActivity() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

// Answers a splash request with a bare scene and notes its login mode, so the size of modes tells
// how often the start activity has switched.
class SplashServices : public ZRAppServices {
public:
    ZRBaseActivity* createSplashActivity(LOGIN_MODE mode) override
    {
        modes.push_back(mode);
        return new SceneActivity();
    }
    eng::Scene* createNaviScene() override { return eng::Scene::create(); }

    std::vector<LOGIN_MODE> modes;
};

class ZRActivityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/app");
        Director::resetInstance();
        Director::getInstance()->setFrameSize(eng::Size(1024, 768));
        // Comes after the frame size is set, since the door tests compare positions and scale with
        // this 1024 x 768 area.
        VisibleArea::reset();
        // The pointer leads to a member of the fixture, so TearDown has to take it back before the
        // fixture goes.
        ZRAppServices::install(&services_);
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("transition.plist");
    }

    void TearDown() override
    {
        // Activities go first, while the director, caches and services still exist. The pool is
        // drained before the services pointer is cleared, so objects waiting for their release are
        // destroyed with the services in place.
        ZRApplication::dropActivities();
        Director::resetInstance();
        eng::SpriteFrameCache::resetInstance();
        eng::TextureCache::resetInstance();
        eng::AutoreleasePool::current().drain();
        ZRAppServices::install(nullptr);
        eng::FileUtils::resetInstance();
    }

    // Shows a first activity's scene, as the launch does.
    eng::Scene* startFirstScene()
    {
        ZRApplication::switchActivity(new SceneActivity());
        Director::getInstance()->stepFrame(Frame);
        return Director::getInstance()->getRunningScene();
    }

    static void step(float seconds)
    {
        // Adding one half rounds to the nearest whole frame, so a quotient just below a whole
        // number loses none: 0.15 s gives 9 frames and 0.3 s gives 18.
        const int frames = static_cast<int>(seconds / Frame + 0.5f);
        for (int i = 0; i < frames; ++i)
            Director::getInstance()->stepFrame(Frame);
    }

    // Tells how many of the three transition nodes, the two doors and the touch-blocking layer,
    // hang directly on the scene: 3 while the doors run, 0 once they are taken off.
    static int doorChildren(const eng::Scene* scene)
    {
        int found = 0;
        for (int tag : DoorTags)
            found += scene->getChildByTag(tag) ? 1 : 0;
        return found;
    }

    SplashServices services_;
};

TEST_F(ZRActivityTest, TheFirstActivityShowsItsSceneWithoutDoors)
{
    auto* first = new SceneActivity();
    ZRApplication::switchActivity(first);

    EXPECT_EQ(Director::getInstance()->getRunningScene(), first->getScene());
    EXPECT_EQ(first->getScene()->getChildrenCount(), 0u);
    // No doors run, so nothing else would end the transition.
    EXPECT_FALSE(ZRActivityNaviManager::sharedNaviManager()->getOnTransition());
}

TEST_F(ZRActivityTest, DoorsCloseOverTheOldSceneAndLeaveItBeforeTheReplace)
{
    eng::Scene* old = startFirstScene();
    // Later counts are taken relative to this one, so only what the switch adds or leaves behind
    // matters.
    const unsigned ownChildren = old->getChildrenCount();
    auto* next = new SceneActivity();
    ZRApplication::switchActivity(next);

    ASSERT_EQ(old->getChildrenCount(), ownChildren + 3);
    // Fatal, because the two door pointers taken next are used without a null check.
    ASSERT_EQ(doorChildren(old), 3);
    auto* left = static_cast<eng::Sprite*>(old->getChildByTag(ZRTransitionScene::LeftDoorTag));
    auto* right = static_cast<eng::Sprite*>(old->getChildByTag(ZRTransitionScene::RightDoorTag));
    // The 64-pixel door pictures grow to the visible height; they start just off screen.
    EXPECT_FLOAT_EQ(left->getScale(), 768.0f / 64);
    EXPECT_EQ(left->getPosition(), VisibleArea::left());
    EXPECT_EQ(right->getPosition(), VisibleArea::right());
    // With its anchor on the right edge, the left door placed at the left border lies wholly
    // outside the screen, and the right door mirrors it. Moved to the centre, the two edges meet
    // there without overlap.
    EXPECT_EQ(left->getAnchorPoint(), Point(1, 0.5f));
    EXPECT_EQ(right->getAnchorPoint(), Point(0, 0.5f));

    step(ZRBaseActivity::DoorCloseSeconds);
    EXPECT_EQ(left->getPosition(), VisibleArea::center());
    EXPECT_EQ(right->getPosition(), VisibleArea::center());

    // Until the pause is over the old scene runs with exactly the three extras.
    while (Director::getInstance()->getRunningScene() == old && doorChildren(old) == 3)
        Director::getInstance()->stepFrame(Frame);
    // The loop also ends if the scene changes first. That the old scene is still running here
    // shows the doors come off at least one frame before the replace.
    EXPECT_EQ(Director::getInstance()->getRunningScene(), old);
    EXPECT_EQ(old->getChildrenCount(), ownChildren);
    EXPECT_EQ(doorChildren(old), 0);

    Director::getInstance()->stepFrame(Frame);
    auto* transition = dynamic_cast<ZRTransitionScene*>(Director::getInstance()->getRunningScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getInScene(), next->getScene());
}

TEST_F(ZRActivityTest, TouchesDuringTheDoorsNeverReachTheOldScene)
{
    eng::Scene* old = startFirstScene();
    TouchProbe* button = TouchProbe::create(0);
    old->addChild(button);
    ZRApplication::switchActivity(new SceneActivity());

    eng::TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    int id = 1;
    // The values only label a failure; the time itself comes from the 0.15 s step after each tap.
    // The four taps cover the 0.3 s of closing and the start of the pause, each under a new id so
    // that they count as separate touches.
    for (float at : {0.0f, 0.15f, 0.3f, 0.45f}) {
        SCOPED_TRACE(at);
        touches.touchesBegan({id}, {Point(10, 10)});
        touches.touchesEnded({id}, {Point(10, 10)});
        ++id;
        step(0.15f);
    }
    EXPECT_EQ(button->began, 0);
}

TEST_F(ZRActivityTest, TheTransitionFlagIsClearedWhenTheNewSceneIsShown)
{
    startFirstScene();
    auto* next = new SceneActivity();
    ZRApplication::switchActivity(next);
    ZRActivityNaviManager* hub = ZRActivityNaviManager::sharedNaviManager();
    EXPECT_TRUE(hub->getOnTransition());

    // 0.3 s doors, 0.2 s pause, 0.1 s behind closed doors, 0.3 s opening.
    step(0.85f);
    EXPECT_TRUE(hub->getOnTransition());
    // The phases add up to 0.9 s. At 0.85 s the doors are still opening, and this step carries the
    // time to 0.95 s, past their end.
    step(0.1f);
    EXPECT_FALSE(hub->getOnTransition());
    step(2 * Frame);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next->getScene());
}

TEST_F(ZRActivityTest, NaviActivityLoadsTheDoorSheetAndSwitchesOnceForTwoNotices)
{
    // Throws away the frames SetUp loaded, so the lookup below succeeds only if the start activity
    // loads the sheet itself.
    eng::SpriteFrameCache::resetInstance();
    bool destroyed = false;
    ZRApplication::switchActivity(new WatchedNaviActivity(&destroyed));
    EXPECT_NE(eng::SpriteFrameCache::getInstance().spriteFrameByName("transition_left.jpg"), nullptr);
    step(0.2f);

    eng::NotificationCenter::getInstance().postNotification("start_login");
    eng::NotificationCenter::getInstance().postNotification("start_login");
    // A notice alone switches nothing; the request comes with the next poll, so two notices before
    // it still give one splash activity.
    EXPECT_TRUE(services_.modes.empty());
    // The extra frame keeps float rounding from leaving the time just short of the poll.
    step(ZRNaviActivity::PollSeconds + Frame);
    EXPECT_EQ(services_.modes, std::vector<LOGIN_MODE>{LOGIN_MODE_QUICK});

    // Once replaced, nothing keeps the start activity: no poll, no observer.
    step(1);
    // The second before this covers the 0.9 s of doors. The drain then drops references the pool
    // still holds, so a flag left false would mean that something else keeps the activity.
    eng::AutoreleasePool::current().drain();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(eng::NotificationCenter::getInstance().observerCount("start_login"), 0u);
    eng::NotificationCenter::getInstance().postNotification("start_login");
    step(0.2f);
    EXPECT_EQ(services_.modes.size(), 1u);
}

TEST_F(ZRActivityTest, TerrainActivityHoldsTheWorldMapOfItsModel)
{
    // The data only has to live while the activity is made.
    json_t* war = json_pack("{s:i}", "sence_id", 9);
    ZRTerrainActivity* activity = new ZRTerrainActivity(MAP_MODEL_WAR, war);
    json_decref(war);
    auto* scene = dynamic_cast<ZRTerrainScene*>(activity->getScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getMapModel(), MAP_MODEL_WAR);
    // This activity was never passed to switchActivity, so the test gives back the reference from
    // new itself.
    activity->release();

    // Without data the map still opens, with no one on it.
    ZRApplication::switchActivity(new ZRTerrainActivity(MAP_MODEL_CHOOSE_POSITION, nullptr));
    auto* placement = dynamic_cast<ZRTerrainScene*>(ZRApplication::getCurrentActivity()->getScene());
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->getSelfStronghold(), nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), placement);
}

TEST_F(ZRActivityTest, VisitedHomeKeepsTheVisitedPlayersFacts)
{
    json_t* reply = json_loads(
        R"({"code": 200, "player": {"name": "Ayla", "rank": 1200, "id": 77, "vip": 1700000000, "is_friend": 1},
            "buildings": []})",
        0, nullptr);
    ASSERT_NE(reply, nullptr);
    auto* home = new ZRHomeActivity(*reply, ZR_MAP_SCENE_STATE_VISIT);
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // The names differ between the two sides: the reply's "rank" is read back as honor, its "id"
    // as pid and its "vip" as an unsigned date.
    EXPECT_EQ(store->getOtherUserNickName(), "Ayla");
    EXPECT_EQ(store->getOtherUserHonor(), 1200);
    EXPECT_EQ(store->getOtherUserPid(), 77);
    EXPECT_EQ(store->getOtherUserVipDate(), 1700000000u);
    EXPECT_TRUE(store->getOtherUserIsFriend());
    EXPECT_NE(home->getScene(), nullptr);
    home->release();
    json_decref(reply);
}

} // namespace
