/*
 * Drives a scroll view as a running program would: touches go in through the director's
 * dispatcher, time passes by stepping frames by hand, and results are read from the view or from a
 * delegate that records what it was told. The fixture builds a scene and a view for each test and
 * then resets the director, a singleton that would otherwise carry state into the next test.
 * Offsets are the container's position, so 300 of content in a view of 100 gives a range of -200
 * to 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollView.h"

namespace {

// Stores the value the view shows during the call, not just a count, so a test can check how often
// it was told and also that the view had already changed by then.
class CountingDelegate : public eng::ScrollViewDelegate {
public:
    void scrollViewDidScroll(eng::ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    void scrollViewDidZoom(eng::ScrollView* view) override { zooms.push_back(view->getZoomScale()); }
    std::vector<eng::Point> offsets;
    std::vector<float> zooms;
};

// A 100 x 100 view at the window's origin onto 300 x 300 of content.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = eng::Scene::create();
        director()->runWithScene(scene);
        // No container is handed in; the view still has one, which the pinch test gets from
        // getContainer().
        view = eng::ScrollView::create(eng::Size(100, 100), nullptr);
        view->setContentSize(eng::Size(300, 300));
        // The view is given the address of a fixture member. The fixture is destroyed only after
        // TearDown, so the delegate outlasts the scene that is dropped there.
        view->setDelegate(&delegate);
        scene->addChild(view);
    }

    void TearDown() override
    {
        // The reset comes before the drain, so that whatever the director lets go into the pool is
        // released here and not during a later test.
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    static eng::TouchDispatcher& touches() { return director()->getTouchDispatcher(); }

    // Each step is a sixtieth of a second, so 60 frames stand for about one second of gliding or
    // sliding back.
    void stepFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            director()->stepFrame(1.0f / 60);
    }

    eng::Scene* scene = nullptr;
    eng::ScrollView* view = nullptr;
    CountingDelegate delegate;
};

TEST_F(ScrollViewTest, RegistersAtPriorityZeroWithoutSwallowing)
{
    // The view registered itself when it joined the running scene; the test never calls the
    // dispatcher to add it.
    const auto* registration = touches().findRegistration(view, eng::TouchDispatcher::Kind::Targeted);
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->priority, 0);
    EXPECT_FALSE(registration->swallowsTouches);
}

// The offset follows the finger one to one, with the axis the direction excludes held at 0: a move
// from (50, 50) to (30, 20) gives (-20, -30) for Both but (0, -30) for Vertical.
TEST_F(ScrollViewTest, OneFingerPansAlongTheDirection)
{
    struct Case {
        eng::ScrollViewDirection direction;
        bool bounceable;
        std::vector<eng::Point> path;
        eng::Point offset;  // at the end of the path, before the finger lifts
    };
    const Case cases[] = {
        {eng::ScrollViewDirection::Both, false, {{50, 50}, {40, 45}, {30, 20}}, {-20, -30}},
        {eng::ScrollViewDirection::Vertical, false, {{50, 50}, {30, 20}}, {0, -30}},
        {eng::ScrollViewDirection::Horizontal, false, {{50, 50}, {30, 20}}, {-20, 0}},
        {eng::ScrollViewDirection::Both, false, {{50, 50}, {90, 90}}, {0, 0}},          // clamped at the edge
        {eng::ScrollViewDirection::Both, false, {{90, 90}, {5, 5}, {5, 5}}, {-85, -85}},
        {eng::ScrollViewDirection::Both, true, {{50, 50}, {60, 60}}, {10, 10}},         // past the edge
    };
    for (const Case& c : cases) {
        // All cases share one view, so offset, direction and bouncing are set afresh for each of
        // them.
        view->setContentOffset(eng::Point(0, 0));
        view->setDirection(c.direction);
        view->setBounceable(c.bounceable);
        touches().touchesBegan({1}, {c.path.front()});
        for (std::size_t i = 1; i < c.path.size(); ++i)
            touches().touchesMoved({1}, {c.path[i]});
        EXPECT_EQ(view->getContentOffset(), c.offset) << c.path.back().x;
        touches().touchesEnded({1}, {c.path.back()});
        // Two seconds let any glide or slide back run out; otherwise it would go on moving the
        // offset during the next case.
        stepFrames(120);
        EXPECT_FALSE(view->isDragging());
        EXPECT_FALSE(view->isTouchMoved());
    }
}

TEST_F(ScrollViewTest, ABouncingDragPullsPastTheEdgeByAFifthAndSlidesBack)
{
    touches().touchesBegan({1}, {eng::Point(10, 10)});
    touches().touchesMoved({1}, {eng::Point(60, 60)});
    // The finger went 50 past the edge but the content follows only 20, a fifth of the view's 100.
    // The shorter pull of 10 in the test above stays under that limit and is followed in full.
    EXPECT_EQ(view->getContentOffset(), eng::Point(20, 20));
    EXPECT_TRUE(view->isTouchMoved());
    touches().touchesEnded({1}, {eng::Point(60, 60)});
    stepFrames(60);
    EXPECT_EQ(view->getContentOffset(), eng::Point(0, 0));
    EXPECT_FALSE(view->isAnimating());
}

TEST_F(ScrollViewTest, ReleasedDragDeceleratesThenStops)
{
    // With bouncing off, the glide must stay within the range, which the lower bound of -200 below
    // relies on.
    view->setBounceable(false);
    touches().touchesBegan({1}, {eng::Point(80, 50)});
    touches().touchesMoved({1}, {eng::Point(70, 50)});
    touches().touchesMoved({1}, {eng::Point(60, 50)});
    touches().touchesEnded({1}, {eng::Point(60, 50)});
    EXPECT_EQ(view->getContentOffset(), eng::Point(-20, 0));

    stepFrames(1);
    const float afterOne = view->getContentOffset().x;
    // The finger has lifted at -20, so any further movement in this frame comes from the glide
    // alone.
    EXPECT_LT(afterOne, -20);
    stepFrames(300);
    const float settled = view->getContentOffset().x;
    EXPECT_LT(settled, afterOne);
    EXPECT_GE(settled, -200);
    // Once settled, the delegate must hear nothing more: ten further frames may add no entry.
    const std::size_t told = delegate.offsets.size();
    stepFrames(10);
    EXPECT_EQ(view->getContentOffset().x, settled);
    EXPECT_EQ(delegate.offsets.size(), told);
}

TEST_F(ScrollViewTest, OffsetsSetByCodeAreToldAtOnceOrEveryFrame)
{
    view->setContentOffset(eng::Point(-40, -10));
    ASSERT_EQ(delegate.offsets.size(), 1u);
    EXPECT_EQ(delegate.offsets.back(), eng::Point(-40, -10));

    delegate.offsets.clear();
    view->setContentOffsetInDuration(eng::Point(-100, -50), 1.0f);
    // Steps of 0.125 are exact in binary, so four make exactly 0.5 s. Half of the way from (-40,
    // -10) to (-100, -50) is (-70, -30).
    for (int i = 0; i < 4; ++i)
        director()->stepFrame(0.125f);
    EXPECT_EQ(view->getContentOffset(), eng::Point(-70, -30));
    for (int i = 0; i < 6; ++i)
        director()->stepFrame(0.125f);
    EXPECT_EQ(view->getContentOffset(), eng::Point(-100, -50));
    // The move takes eight steps of 0.125 s and ten are run: one call for each step of the move,
    // none for the two after it.
    EXPECT_EQ(delegate.offsets.size(), 8u);
    EXPECT_FALSE(view->isAnimating());

    // Without bouncing an offset set by code is clamped.
    view->setBounceable(false);
    view->setContentOffset(eng::Point(50, -500));
    EXPECT_EQ(view->getContentOffset(), eng::Point(0, -200));
}

// The minimum is view size less zoomed content, per axis: 100 - 300 x 2 = -500 and 100 - 200 x 2 =
// -300. Content narrower than the view puts the minimum above the maximum, as 100 - 50 = 50
// against 0 shows.
TEST_F(ScrollViewTest, OffsetBoundsFollowContentAndZoom)
{
    struct Case {
        eng::Size content;
        float zoom;
        eng::Point minimum;
    };
    const Case cases[] = {
        {{300, 300}, 1, {-200, -200}},
        {{300, 200}, 1, {-200, -100}},
        {{300, 200}, 2, {-500, -300}},
        {{50, 100}, 1, {50, 0}},
    };
    for (const Case& c : cases) {
        view->setContentSize(c.content);
        view->setZoomScale(c.zoom);
        EXPECT_EQ(view->minContainerOffset(), c.minimum);
        EXPECT_EQ(view->maxContainerOffset(), eng::Point(0, 0));
    }
}

TEST_F(ScrollViewTest, ZoomIsClampedAndToldAlsoWhenSetByCode)
{
    view->setMinZoomScale(0.5f);
    view->setMaxZoomScale(2.0f);
    // 5.0 is cut to the maximum and 0.1 raised to the minimum. The second 0.1 ends at the 0.5
    // already shown, hence three notices for four calls.
    const float asked[] = {1.5f, 5.0f, 0.1f, 0.1f};
    const float shown[] = {1.5f, 2.0f, 0.5f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        view->setZoomScale(asked[i]);
        EXPECT_EQ(view->getZoomScale(), shown[i]);
    }
    // An unchanged scale is not told again.
    EXPECT_EQ(delegate.zooms, (std::vector<float>{1.5f, 2.0f, 0.5f}));
}

TEST_F(ScrollViewTest, PinchZoomsByTheFingerRatioAboutTheirMidpoint)
{
    view->setContentOffset(eng::Point(-50, -50));
    eng::Node* container = view->getContainer();
    // Taken before the zoom, as the content point under the midpoint; at offset -50 that is (100,
    // 100). It must still be under the midpoint afterwards.
    const eng::Point underFingers = container->convertToNodeSpace(eng::Point(50, 50));

    touches().touchesBegan({1}, {eng::Point(40, 50)});
    touches().touchesBegan({2}, {eng::Point(60, 50)});
    EXPECT_FALSE(view->isDragging());
    // Both fingers move in one call. Their distance grows from 20 to 30, a ratio of 1.5, while the
    // midpoint stays at (50, 50).
    touches().touchesMoved({1, 2}, {eng::Point(35, 50), eng::Point(65, 50)});
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.5f);
    const eng::Point stillUnder = container->convertToWorldSpace(underFingers);
    EXPECT_NEAR(stillUnder.x, 50, 1e-3);
    EXPECT_NEAR(stillUnder.y, 50, 1e-3);

    // A third finger is refused; the flags clear when the last finger lifts.
    touches().touchesBegan({3}, {eng::Point(50, 80)});
    touches().touchesEnded({1, 2, 3}, {eng::Point(35, 50), eng::Point(65, 50), eng::Point(50, 80)});
    EXPECT_FALSE(view->isDragging());
    EXPECT_FALSE(view->isTouchMoved());
    touches().setTraceEnabled(true);
    // A new finger is claimed only if the view has let go of the earlier ones, so this shows that
    // no stale touch still counts as one of its two.
    touches().touchesBegan({4}, {eng::Point(50, 50)});
    touches().touchesEnded({4}, {eng::Point(50, 50)});
    ASSERT_FALSE(touches().claimTrace().empty());
    EXPECT_TRUE(touches().claimTrace().back().claimed);
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrOnAHiddenViewAreRefused)
{
    touches().setTraceEnabled(true);
    touches().touchesBegan({1}, {eng::Point(150, 50)});
    touches().touchesEnded({1}, {eng::Point(150, 50)});
    view->setVisible(false);
    touches().touchesBegan({2}, {eng::Point(50, 50)});
    touches().touchesEnded({2}, {eng::Point(50, 50)});
    // The trace holds one entry for each touch that began; the two ends add none.
    ASSERT_EQ(touches().claimTrace().size(), 2u);
    EXPECT_FALSE(touches().claimTrace()[0].claimed);
    EXPECT_FALSE(touches().claimTrace()[1].claimed);
}

} // namespace
