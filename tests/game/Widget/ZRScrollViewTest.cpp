/*
 * Checks the touch registration of scroll views made by each factory, then drags across two pages
 * lying on the same spot to see which one scrolls. A view's registration is looked up after it
 * joins the scene, with its priority and swallowing flag as the evidence. The running scene is
 * retained by the fixture and rebuilt for each test together with the director.
 */
#include <gtest/gtest.h>

#include "Widget/ZRScrollView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

class ZRScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::resetInstance();
        scene_.reset(eng::Scene::create());
        eng::Director::getInstance()->runWithScene(scene_.get());
    }

    void TearDown() override
    {
        // The fixture drops its scene reference before the director is reset, and the pool is
        // drained last to let go of objects still waiting in it.
        scene_.reset();
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
    }

    static eng::TouchDispatcher& touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

    // A 300 by 300 window at (100, 100) onto 300 by 1000 of content.
    ZRScrollView* addPage(ZRScrollView* view)
    {
        view->setViewSize(eng::Size(300, 300));
        view->setContentSize(eng::Size(300, 1000));
        view->setPosition(eng::Point(100, 100));
        scene_->addChild(view);
        return view;
    }

    eng::RetainPtr<eng::Scene> scene_;
};

TEST_F(ZRScrollViewTest, FactoriesRegisterAtTheirPriorityAndSwallow)
{
    struct Case {
        ZRScrollView* view;
        int priority;
        eng::Size viewSize;
    };
    // The priority factory takes no size and starts with a 200 by 200 window; create takes the
    // size and registers at -130.
    const Case cases[] = {
        {ZRScrollView::create(eng::Size(640, 480)), -130, {640, 480}},
        {ZRScrollView::createWithPriority(-131), -131, {200, 200}},
        {ZRScrollView::createWithPriority(-132), -132, {200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priority);
        ASSERT_NE(c.view, nullptr);
        EXPECT_EQ(c.view->getViewSize(), c.viewSize);
        ASSERT_NE(c.view->getContainer(), nullptr);
        // The lookup below needs the view in the running scene, as registration comes with
        // entering it.
        scene_->addChild(c.view);
        const eng::TouchDispatcher::Registration* registration =
            touches().findRegistration(c.view, eng::TouchDispatcher::Kind::Targeted);
        ASSERT_NE(registration, nullptr);
        EXPECT_EQ(registration->priority, c.priority);
        EXPECT_TRUE(registration->swallowsTouches);
    }
}

TEST_F(ZRScrollViewTest, DragOnTheUpperPageNeverReachesThePageBelow)
{
    ZRScrollView* lower = addPage(ZRScrollView::create(eng::Size(300, 300)));
    ZRScrollView* upper = addPage(ZRScrollView::createWithPriority(-131));
    // The press at y 350 is inside both windows, which span 100 to 400. Ten moves of 20 points
    // bring the finger down to 150, so the upper content shifts by -200, well short of its limit
    // of 300 - 1000 = -700. At -131 the upper page is asked before the lower one at -130 and
    // swallows the touch.
    touches().touchesBegan({1}, {{250, 350}});
    for (float y = 330; y >= 150; y -= 20)
        touches().touchesMoved({1}, {{250, y}});
    touches().touchesEnded({1}, {{250, 150}});
    EXPECT_EQ(upper->getContentOffset(), eng::Point(0, -200));
    EXPECT_EQ(lower->getContentOffset(), eng::Point(0, 0));
}

} // namespace
