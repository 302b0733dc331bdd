/*
 * Checks that the loading layer takes the size of the visible rectangle and keeps touches from
 * everything beneath it until it is removed by its tag. Two touch probes on the same scene count
 * what gets through.
 */
#include <gtest/gtest.h>

#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRLoadingLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/TestStage.h"
#include "tests/support/TouchProbe.h"

namespace {

class ZRLoadingLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_TEST_FIXTURES "/popups", {""});
        // The reading is cached, so an earlier one has to go before the frame size changes;
        // otherwise the layer would be laid out for the old screen.
        VisibleArea::reset();
        // A wide screen: the visible rectangle is (0, 64) to (1024, 704).
        eng::Director::getInstance()->setFrameSize(eng::Size(1280, 800));
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override
    {
        TestStage::close();
        VisibleArea::reset();
    }

    eng::Scene* scene_ = nullptr;
};

} // namespace

TEST_F(ZRLoadingLayerTest, CoversTheVisibleRectangleAndSwallowsEveryTouchUntilRemovedByItsTag)
{
    TouchProbe* map = TouchProbe::create(-129);
    TouchProbe* button = TouchProbe::create(-130);
    scene_->addChild(map);
    scene_->addChild(button);
    ZRLoadingLayer* loading = ZRLoadingLayer::create();
    ASSERT_NE(loading, nullptr);
    scene_->addChild(loading, 100);

    EXPECT_EQ(loading->getTag(), 998);
    EXPECT_EQ(loading->getPosition(), eng::Point(0, 64));
    EXPECT_EQ(loading->getContentSize(), eng::Size(1024, 640));

    eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
    // The visible rectangle spans y from 64 to 704, so (0, 0) and (1023, 767) lie outside the
    // layer and must be swallowed as well.
    const eng::Point places[] = {{512, 384}, {0, 0}, {1023, 767}, {5, 700}};
    int id = 1;
    for (const eng::Point& place : places) {
        touches.touchesBegan({id}, {place});
        touches.touchesEnded({id}, {place});
        ++id;
    }
    EXPECT_EQ(map->began, 0);
    EXPECT_EQ(button->began, 0);

    scene_->removeChildByTag(ZRLoadingLayer::LoadingTag);
    EXPECT_EQ(scene_->getChildByTag(ZRLoadingLayer::LoadingTag), nullptr);
    // The same spot as the first touch, now without the layer: the count of 1 proves that the
    // layer alone had been holding touches back.
    touches.touchesBegan({id}, {{512, 384}});
    touches.touchesEnded({id}, {{512, 384}});
    EXPECT_EQ(button->began, 1);
}
