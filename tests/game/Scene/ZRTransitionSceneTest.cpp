/*
 * Runs a door transition on a freshly built director, stepping frames by hand, and checks what
 * stands on screen, which taps reach the next scene and which scene runs in the end. SetUp starts
 * a plain scene so that a test has something to replace; the test then wraps the next scene in a
 * transition and steps time past the wait and the door movement. The director, the caches and the
 * file utilities are shared by the whole process, so TearDown resets them for the next test.
 */
#include <gtest/gtest.h>

#include "Activity/ZRActivityNaviManager.h"
#include "Scene/ZRTransitionScene.h"
#include "UI/Kit/VisibleArea.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/TouchProbe.h"

namespace {

using eng::Director;
using eng::Point;

constexpr float Frame = 1.0f / 60;

class ZRTransitionSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/app");
        Director::resetInstance();
        Director::getInstance()->setFrameSize(eng::Size(1280, 800));
        // Reset after the frame size is set, so that what the tests read from VisibleArea belongs
        // to the 1280 by 800 screen.
        VisibleArea::reset();
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("transition.plist");
        Director::getInstance()->runWithScene(eng::Scene::create());
    }

    void TearDown() override
    {
        // The director lets go of its scenes before the caches they draw from are dropped;
        // draining the pool then frees objects a test created but never attached.
        Director::resetInstance();
        eng::SpriteFrameCache::resetInstance();
        eng::TextureCache::resetInstance();
        eng::AutoreleasePool::current().drain();
        eng::FileUtils::resetInstance();
        VisibleArea::reset();
    }

    static void tap(int id)
    {
        eng::TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({id}, {Point(500, 400)});
        touches.touchesEnded({id}, {Point(500, 400)});
    }

    static void step(float seconds)
    {
        // Adding a half rounds to the nearest frame: 0.1 s is 6 frames, and a quotient just under
        // 6 would be cut to 5 without it.
        const int frames = static_cast<int>(seconds / Frame + 0.5f);
        for (int i = 0; i < frames; ++i)
            Director::getInstance()->stepFrame(Frame);
    }
};

TEST_F(ZRTransitionSceneTest, ShowsTheNextSceneBehindClosedDoorsThenOpensThemAndClearsTheFlag)
{
    eng::Scene* next = eng::Scene::create();
    TouchProbe* button = TouchProbe::create(0);
    next->addChild(button);
    ZRTransitionScene* transition = ZRTransitionScene::create(0.1f, next);
    ASSERT_NE(transition, nullptr);
    // Set by hand because the test goes to the director directly; the transition itself has to
    // clear it.
    ZRActivityNaviManager::sharedNaviManager()->setOnTransition(true);
    Director::getInstance()->replaceScene(transition);
    Director::getInstance()->stepFrame(Frame);

    // Held here: the doors go with the transition once it gives way.
    eng::RetainPtr<eng::Node> left(transition->getChildByTag(ZRTransitionScene::LeftDoorTag));
    eng::RetainPtr<eng::Node> right(transition->getChildByTag(ZRTransitionScene::RightDoorTag));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(transition->getChildByTag(ZRTransitionScene::BlockingLayerTag), nullptr);
    // A 1280 by 800 screen shows 640 of the 768 design rows: the doors take that height.
    EXPECT_FLOAT_EQ(left->getScale(), 640.0f / 64);
    EXPECT_EQ(left->getPosition(), VisibleArea::center());
    EXPECT_EQ(right->getPosition(), VisibleArea::center());
    EXPECT_TRUE(next->isVisible());

    tap(1);
    // Stops short of the end of the door movement, so the second tap still meets the blocking
    // layer and the flag is still up.
    step(0.1f + ZRTransitionScene::DoorMoveSeconds - 2 * Frame);
    tap(2);
    EXPECT_EQ(button->began, 0);
    EXPECT_TRUE(ZRActivityNaviManager::sharedNaviManager()->getOnTransition());

    // Four frames cover the two held back above and leave two to spare for the scene change.
    step(4 * Frame);
    EXPECT_EQ(left->getPosition(), VisibleArea::left());
    EXPECT_EQ(right->getPosition(), VisibleArea::right());
    EXPECT_FALSE(ZRActivityNaviManager::sharedNaviManager()->getOnTransition());
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
    tap(3);
    // A count of one also shows that the two earlier taps were not delivered late.
    EXPECT_EQ(button->began, 1);
}

TEST_F(ZRTransitionSceneTest, RefusesAMissingOrRunningScene)
{
    EXPECT_EQ(ZRTransitionScene::create(0.1f, nullptr), nullptr);
    EXPECT_EQ(ZRTransitionScene::create(0.1f, Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(ZRTransitionSceneTest, MissingDoorPicturesStillChangeTheScene)
{
    // Throws away the door frames that SetUp loaded.
    eng::SpriteFrameCache::resetInstance();
    eng::Scene* next = eng::Scene::create();
    Director::getInstance()->replaceScene(ZRTransitionScene::create(0.1f, next));
    step(0.1f + ZRTransitionScene::DoorMoveSeconds + 3 * Frame);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
}

} // namespace
