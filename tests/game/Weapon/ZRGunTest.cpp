/*
 * Fires guns at a target on a real raid map and steps the director by hand to check what each shot
 * reports and what it leaves behind. The fixture builds the stage, a map scene, an owner and a
 * target. A test then creates a gun for the owner, sets its mode and listener, and calls attack.
 * The shot is reported inside attack, while the landing comes from later frames, so nothing lands
 * unless frames are stepped. A recorder keeps the order of the reports and holds the bullet, which
 * lets the tests read its reference count after gun and map have dropped it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/ZRTypes.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapObject.h"
#include "Scene/ZRMapScene.h"
#include "Weapon/Bullet/ZRBullet.h"
#include "Weapon/ZRGun.h"
#include "Weapon/ZRGunListener.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/AnimationCache.h"
#include "tests/support/TestStage.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Records the gun's reports in order and keeps the bullet it was shown.
class ShotRecorder : public ZRGunListener {
public:
    void onShot(ZRBullet* bullet, const eng::Point& point) override
    {
        events.push_back("shot");
        // Retains the bullet, so it can still be examined once it has left the map. This hold is
        // the one reference the tests expect to remain at the end.
        this->bullet.reset(bullet);
        this->point = point;
    }
    void onShotDone() override { events.push_back("done"); }

    std::vector<std::string> events;
    eng::RetainPtr<ZRBullet> bullet;
    eng::Point point;
};

class ZRGunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stage opens first because the scene and the map objects are built on it. The raid
        // state is set before initial(), and the objects are placed only after the scene is
        // initialised and running.
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig"});
        scene_.reset(ZRMapScene::create());
        scene_->setSceneState(ZR_MAP_SCENE_STATE_RAID);
        scene_->initial();
        eng::Director::getInstance()->runWithScene(scene_.get());
        owner_ = placeObject(ZRMapCoordinate(10, 10));
        target_ = placeObject(ZRMapCoordinate(14, 10));
        // 500 layer units apart.
        owner_->setShotPointValue(eng::Point(100, 100));
        target_->setHitPointValue(eng::Point(400, 500));
    }
    void TearDown() override
    {
        // The fixture's members are destroyed only after TearDown returns. Resetting them here
        // drops the objects and the scene while the stage is still open.
        target_.reset();
        owner_.reset();
        scene_.reset();
        TestStage::close();
    }

    eng::RetainPtr<ZRMapObject> placeObject(const ZRMapCoordinate& tile)
    {
        eng::RetainPtr<ZRMapObject> object;
        auto* made = new ZRMapObject();
        made->setTypeCode(ZR_MAP_OBJECT_NPC | 1);
        made->setBodyNode(eng::Node::create());
        object.reset(made);
        // Gives up the reference that came with new. The smart pointer took its own just before,
        // so the object stays alive and the raw pointer can still be handed to the scene.
        made->release();
        scene_->addMapObjectInCoordinate(made, tile);
        return object;
    }

    static void stepFrames(int frames)
    {
        // Steps single frames instead of one long one, so flights that move or check their
        // distance per frame behave as in play. Sixty frames make one second.
        for (int frame = 0; frame < frames; ++frame)
            eng::Director::getInstance()->stepFrame(kFrame);
    }

    std::size_t bulletsOnMap() const { return scene_->getMapLayer()->getBulletLayer()->getChildren().size(); }

    eng::RetainPtr<ZRMapScene> scene_;
    eng::RetainPtr<ZRMapObject> owner_;
    eng::RetainPtr<ZRMapObject> target_;
};

} // namespace

TEST_F(ZRGunTest, EachShotModeReportsTheShotAtOnceAndItsLandingOnce)
{
    struct Case {
        const char* name;
        ShotModes mode;
        BulletTypes kind;
        // The two limits bracket the landing instead of fixing its exact frame. A flight of 0.2 s
        // is 12 frames, checked between 10 and 14, and one of 1.5 s is 90 frames, checked between
        // 84 and 96.
        int stillFlyingAfter;  // frames
        int landedBy;          // frames
    };
    const Case cases[] = {
        // 500 units at speed 750: 0.2 s, straight.
        {"aimed musket ball", SHOT_MODE_AIMED, BULLET_TYPE_B, 10, 14},
        // 500 units at speed 100: 1.5 s, in an arc.
        {"aimed mortar shell", SHOT_MODE_AIMED, BULLET_TYPE_F, 84, 96},
        // 25 units a frame; lands on the first frame closer than 50 units: the 20th.
        {"homing cannon ball", SHOT_MODE_HOMING, BULLET_TYPE_E, 18, 21},
        // Starts where it ends.
        {"lightning strike", SHOT_MODE_STRIKE, BULLET_TYPE_K, 0, 2},
        // No flight at all.
        {"infantry blow", SHOT_MODE_AIMED, BULLET_TYPE_A, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShotRecorder listener;
        ZRGun* gun = new ZRGun(new ZRGunBuilder{c.kind}, owner_.get(), 2);
        gun->setShotMode(c.mode);
        gun->setGunListener(&listener);
        gun->attack(target_.get());

        // Checked before any frame is stepped: attack itself must report the shot, and must not
        // report the landing, even for the kinds without a flight.
        ASSERT_EQ(listener.events, std::vector<std::string>{"shot"});
        ASSERT_TRUE(listener.bullet);
        EXPECT_EQ(listener.bullet->getBulletType(), c.kind);
        EXPECT_EQ(listener.bullet->getLevel(), 2);
        EXPECT_EQ(listener.point, eng::Point(400, 500));
        // With a limit of 0 this steps nothing, so the next check repeats that the landing waits
        // for a frame.
        stepFrames(c.stillFlyingAfter);
        EXPECT_EQ(listener.events.size(), 1u);
        stepFrames(c.landedBy - c.stillFlyingAfter);
        EXPECT_EQ(listener.events, (std::vector<std::string>{"shot", "done"}));
        // Half a second more would bring out a second landing report, and gives a bullet that
        // lingers after landing time to leave the map.
        stepFrames(30);
        EXPECT_EQ(listener.events.size(), 2u);

        // Off the map and let go by the gun: only the test's hold is left.
        EXPECT_EQ(listener.bullet->getScene(), nullptr);
        EXPECT_EQ(listener.bullet->referenceCount(), 1u);
        EXPECT_EQ(bulletsOnMap(), 0u);
        gun->release();
    }
}

TEST_F(ZRGunTest, AGunWithoutAListenerStillFiresAndLetsItsBulletsGo)
{
    ZRGun* gun = new ZRGun(new ZRGunBuilder{BULLET_TYPE_B}, owner_.get(), 1);
    gun->attack(target_.get());
    // The second attack comes while the first bullet is still flying. One gun can have several
    // bullets in the air, and a new shot does not replace the old one.
    gun->attack(target_.get());
    EXPECT_EQ(bulletsOnMap(), 2u);
    // The flight takes about 12 frames, so 20 cover both bullets, which were fired in the same
    // frame.
    stepFrames(20);
    EXPECT_EQ(bulletsOnMap(), 0u);
    gun->release();
}

TEST_F(ZRGunTest, AGunLetGoMidFlightStillLandsItsBullet)
{
    ShotRecorder listener;
    ZRGun* gun = new ZRGun(new ZRGunBuilder{BULLET_TYPE_F}, owner_.get(), 1);
    gun->setGunListener(&listener);
    gun->attack(target_.get());
    // The owner replaces its gun while the shell is in the air.
    gun->setGunListener(nullptr);
    // Drops the test's reference to the gun while its shell still has about 90 frames to go. The
    // shell has to finish without the test keeping the gun alive.
    gun->release();
    stepFrames(100);
    // The listener was cleared before the landing, so it hears of the shot only. The empty bullet
    // layer shows that the landing took place all the same.
    EXPECT_EQ(listener.events, std::vector<std::string>{"shot"});
    EXPECT_EQ(bulletsOnMap(), 0u);
}

TEST_F(ZRGunTest, NoTargetFiresNothing)
{
    ShotRecorder listener;
    ZRGun* gun = new ZRGun(new ZRGunBuilder{BULLET_TYPE_E}, owner_.get(), 1);
    gun->setGunListener(&listener);
    gun->attack(nullptr);
    stepFrames(5);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(bulletsOnMap(), 0u);
    gun->release();
}

TEST_F(ZRGunTest, AnOwnerOnAMapThatIsNotTheGamesMapSceneFiresNothing)
{
    // Reports the raid state like the real scene, so the state cannot be what holds the shot back.
    // What differs is the type of the scene and its null map layer.
    class OtherMap : public ZRMapSceneInterface {
    public:
        ZR_MAP_SCENE_STATE getSceneState() const override { return ZR_MAP_SCENE_STATE_RAID; }
        ZRMapLayer* getMapLayer() const override { return nullptr; }
    } otherMap;
    owner_->setScene(&otherMap);
    ShotRecorder listener;
    ZRGun* gun = new ZRGun(new ZRGunBuilder{BULLET_TYPE_E}, owner_.get(), 1);
    gun->setGunListener(&listener);
    gun->attack(target_.get());
    stepFrames(5);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(bulletsOnMap(), 0u);
    gun->release();
    // otherMap is a local object and is gone when the test body ends. The owner lives on until
    // TearDown, so it must point at the fixture's scene again by then.
    owner_->setScene(scene_.get());
}

TEST_F(ZRGunTest, EveryKindLandsOnceAndLeavesNothingOnTheMap)
{
    struct Case {
        BulletTypes kind;
        ShotModes mode;
    };
    const Case cases[] = {
        {BULLET_TYPE_A, SHOT_MODE_AIMED},   {BULLET_TYPE_B, SHOT_MODE_AIMED},   {BULLET_TYPE_C, SHOT_MODE_AIMED},
        {BULLET_TYPE_D, SHOT_MODE_AIMED},   {BULLET_TYPE_E, SHOT_MODE_HOMING},  {BULLET_TYPE_F, SHOT_MODE_AIMED},
        {BULLET_TYPE_G, SHOT_MODE_HOMING},  {BULLET_TYPE_H, SHOT_MODE_HOMING},  {BULLET_TYPE_I, SHOT_MODE_HOMING},
        {BULLET_TYPE_J, SHOT_MODE_HOMING},  {BULLET_TYPE_K, SHOT_MODE_STRIKE},  {BULLET_TYPE_L, SHOT_MODE_AIMED},
        {BULLET_TYPE_M, SHOT_MODE_AIMED},   {BULLET_TYPE_N, SHOT_MODE_AIMED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ShotRecorder listener;
        ZRGun* gun = new ZRGun(new ZRGunBuilder{c.kind}, owner_.get(), 1);
        gun->setShotMode(c.mode);
        gun->setGunListener(&listener);
        gun->attack(target_.get());
        // Long enough for the slowest flight and the ice effect's fade.
        stepFrames(240);
        EXPECT_EQ(listener.events, (std::vector<std::string>{"shot", "done"}));
        EXPECT_EQ(bulletsOnMap(), 0u);
        ASSERT_TRUE(listener.bullet);
        EXPECT_EQ(listener.bullet->getScene(), nullptr);
        EXPECT_EQ(listener.bullet->referenceCount(), 1u);
        gun->release();
    }
}

TEST_F(ZRGunTest, ALandingShowsTheHitAnimationTheCacheHoldsNow)
{
    const std::string hitName = "anim_hit_type_k_level_1";
    eng::AnimationCache& animations = eng::AnimationCache::getInstance();
    // The checks below need a cache without this animation. Were it already there, the first two
    // calls would prove nothing.
    ASSERT_EQ(animations.animationByName(hitName), nullptr);
    // Whether a shot of a gun of the level is still on the map in the frame its landing is
    // reported: it stays to show a hit animation, and leaves at once when there is none.
    const auto staysToShowTheHit = [this](int level) {
        ShotRecorder listener;
        ZRGun* gun = new ZRGun(new ZRGunBuilder{BULLET_TYPE_K}, owner_.get(), level);
        gun->setShotMode(SHOT_MODE_STRIKE);
        gun->setGunListener(&listener);
        gun->attack(target_.get());
        for (int frame = 0; frame < 10 && listener.events.size() < 2; ++frame)
            stepFrames(1);
        EXPECT_EQ(listener.events, (std::vector<std::string>{"shot", "done"}));
        const bool stays = bulletsOnMap() > 0;
        stepFrames(10);
        EXPECT_EQ(bulletsOnMap(), 0u);
        gun->release();
        return stays;
    };
    // These shots look for the animation before it exists. The later calls pass only if that
    // failed search is not remembered.
    EXPECT_FALSE(staysToShowTheHit(1));
    EXPECT_FALSE(staysToShowTheHit(2));
    eng::Animation* hit = eng::Animation::create();
    hit->setDelayPerUnit(0.1f);
    animations.addAnimation(hit, hitName);
    EXPECT_TRUE(staysToShowTheHit(1));
    EXPECT_TRUE(staysToShowTheHit(1));
    // Only the level the animation is named for shows it.
    EXPECT_FALSE(staysToShowTheHit(2));
    // Removing it again checks the other direction: a shot must not use an animation found by an
    // earlier one. It also leaves the cache as the test found it.
    animations.removeAnimationByName(hitName);
    EXPECT_FALSE(staysToShowTheHit(1));
}

TEST_F(ZRGunTest, TheBulletJoinsTheOwnersMapWhicheverSceneRuns)
{
    // The owner stands on a map that is not the running scene, as during a door change.
    eng::RetainPtr<ZRMapScene> home(ZRMapScene::create());
    home->setSceneState(ZR_MAP_SCENE_STATE_RAID);
    home->initial();
    auto* owner = new ZRMapObject();
    owner->setTypeCode(ZR_MAP_OBJECT_NPC | 1);
    owner->setBodyNode(eng::Node::create());
    home->addMapObjectInCoordinate(owner, ZRMapCoordinate(10, 10));
    const auto bulletsOnHome = [&home] { return home->getMapLayer()->getBulletLayer()->getChildren().size(); };

    ZRGun* gun = new ZRGun(new ZRGunBuilder{BULLET_TYPE_F}, owner, 1);
    // The target stands on the running scene and the owner on home, so the two counts show that
    // the owner's map decides where the bullet goes.
    gun->attack(target_.get());
    EXPECT_EQ(bulletsOnHome(), 1u);
    EXPECT_EQ(bulletsOnMap(), 0u);

    // An owner on no map fires nothing, though a map scene runs.
    auto* stray = new ZRMapObject();
    stray->setTypeCode(ZR_MAP_OBJECT_NPC | 1);
    stray->setBodyNode(eng::Node::create());
    ZRGun* strayGun = new ZRGun(new ZRGunBuilder{BULLET_TYPE_F}, stray, 1);
    strayGun->attack(target_.get());
    EXPECT_EQ(bulletsOnMap(), 0u);
    EXPECT_EQ(bulletsOnHome(), 1u);

    // The shell flies and lands once its own map runs.
    eng::Director::getInstance()->replaceScene(home.get());
    // Two seconds, against a flight of about 1.5. No frame was stepped while home was off stage,
    // so the whole flight happens here.
    stepFrames(120);
    EXPECT_EQ(bulletsOnHome(), 0u);
    strayGun->release();
    stray->release();
    gun->release();
    owner->release();
}

// The result is in degrees, whatever the function's name says, and runs clockwise: right is 90 and
// left is 270, not -90. The point (10, 10) lies equally far right and up, which gives 45.
TEST(ZRBulletTest, HeadingIsClockwiseFromStraightUp)
{
    struct Case {
        eng::Point to;
        float degrees;
    };
    const Case cases[] = {{{0, 10}, 0}, {{10, 0}, 90}, {{0, -10}, 180}, {{-10, 0}, 270}, {{10, 10}, 45}};
    for (const Case& c : cases)
        EXPECT_NEAR(ZRBullet::calculateRadians(eng::Point(0, 0), c.to), c.degrees, 0.001f) << c.to.x << "," << c.to.y;
}
