/*
 * Checks which part of its sprite a progress timer shows, as a polygon in unit coordinates with
 * (0, 0) at the bottom left and (1, 1) at the top right. Bars and radial sweeps are compared point
 * by point, then the percentage is pushed past its limits and driven by an action. The last test
 * follows a polygon through the draw list, where it is scaled to the sprite's size and moved to
 * world space.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/Progress.h"
#include "engine/base/Log.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/render/DrawList.h"
#include "tests/support/DisplayFixture.h"

namespace {

class ProgressTimerTest : public DisplayFixture {
protected:
    static eng::ProgressTimer* timer() { return eng::ProgressTimer::create(eng::Sprite::create("button.png")); }

    static void expectPolygon(const std::vector<eng::Point>& actual, const std::vector<eng::Point>& expected)
    {
        // The sizes must match before the loop indexes both lists. A failure here leaves only this
        // helper, not the test that called it. The order and the first point count too: the same
        // outline begun at another corner fails.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t index = 0; index < expected.size(); ++index) {
            EXPECT_NEAR(actual[index].x, expected[index].x, 1e-5f) << "point " << index;
            EXPECT_NEAR(actual[index].y, expected[index].y, 1e-5f) << "point " << index;
        }
    }
};

TEST_F(ProgressTimerTest, BarShowsAWindowGrowingFromTheMidpoint)
{
    struct Case {
        const char* label;
        eng::Point midpoint;
        eng::Point rate;
        bool reverse;
        float percentage;
        std::vector<eng::Point> polygon;
    };
    // An axis with rate 0 keeps its full extent, so 30 percent from the bottom is full width and
    // 0.3 high. From the centre at 50 percent the window is 0.5 wide around 0.5, hence 0.25 to
    // 0.75. Reversing mirrors the window: 0 to 0.25 becomes 0.75 to 1.
    const Case cases[] = {
        {"empty", {0, 0}, {1, 0}, false, 0, {}},
        {"from the left, half", {0, 0}, {1, 0}, false, 50, {{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}}},
        {"from the left, full", {0, 0}, {1, 0}, false, 100, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"reversed, from the right", {0, 0}, {1, 0}, true, 25, {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}},
        {"from the centre, both ways", {0.5f, 0.5f}, {1, 1}, false, 50,
         {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}}},
        {"from the bottom", {0, 0}, {0, 1}, false, 30, {{0, 0}, {1, 0}, {1, 0.3f}, {0, 0.3f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        eng::ProgressTimer* bar = timer();
        bar->setType(eng::ProgressTimer::Type::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setReverseDirection(c.reverse);
        bar->setPercentage(c.percentage);
        expectPolygon(bar->shownPolygon(), c.polygon);
    }
}

TEST_F(ProgressTimerTest, RadialSweepsFromTwelveOClock)
{
    struct Case {
        const char* label;
        bool reverse;
        float percentage;
        std::vector<eng::Point> polygon;
    };
    const eng::Point m(0.5f, 0.5f);
    // Each polygon starts at the centre and the top middle, then takes in the corners the sweep
    // has passed, then its end point. At 12.5 percent, 45 degrees, the end falls exactly on the
    // corner (1, 1), which must appear once and not twice. The full sweep comes back to the top
    // middle as a point of its own.
    const Case cases[] = {
        {"quarter", false, 25, {m, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
        {"half", false, 50, {m, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        {"eighth", false, 12.5f, {m, {0.5f, 1}, {1, 1}}},
        {"quarter anticlockwise", true, 25, {m, {0.5f, 1}, {0, 1}, {0, 0.5f}}},
        {"full", false, 100, {m, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // No type or midpoint is set, so these cases also pin the defaults: radial, about the
        // centre.
        eng::ProgressTimer* radial = timer();
        radial->setReverseDirection(c.reverse);
        radial->setPercentage(c.percentage);
        expectPolygon(radial->shownPolygon(), c.polygon);
    }
}

TEST_F(ProgressTimerTest, PercentageStaysWithinTheScale)
{
    // Pairs of the value set and the value read back. NaN compares false with everything, so a
    // clamp made only of comparisons can let it through. It comes right after a 100, so ignoring
    // it would fail as well.
    const float inputs[][2] = {{-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {150, 100}, {NAN, 0}};
    eng::ProgressTimer* bar = timer();
    for (const auto& input : inputs) {
        bar->setPercentage(input[0]);
        EXPECT_EQ(bar->getPercentage(), input[1]) << "set " << input[0];
    }
}

TEST_F(ProgressTimerTest, ProgressActionsDriveIt)
{
    eng::ProgressTimer* bar = timer();
    eng::ProgressFromTo* action = eng::ProgressFromTo::create(2, 50, 100);
    // Stepped by hand without an action manager, so the target has to be set before the first
    // step. One second of two gives 50 + 50 / 2 = 75.
    action->startWithTarget(bar);
    action->step(1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 75);
    action->step(1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
}

TEST_F(ProgressTimerTest, DrawsThePolygonOverTheSpriteInWorldSpace)
{
    eng::ProgressTimer* bar = timer();
    bar->setType(eng::ProgressTimer::Type::Bar);
    bar->setMidpoint(eng::Point(0, 0));
    bar->setBarChangeRate(eng::Point(1, 0));
    // With the anchor at the corner, the position is the sprite's bottom left, so local x 0 to 15
    // becomes 100 to 115.
    bar->setAnchorPoint(eng::Point(0, 0));
    bar->setPosition(100, 10);
    eng::DrawList list;
    list.capture(*bar);
    // A new timer stands at 0 percent, and an empty polygon adds no command at all.
    EXPECT_TRUE(list.commands().empty());

    bar->setPercentage(50);
    list.capture(*bar);
    ASSERT_EQ(list.commands().size(), 1u);
    const eng::RenderCommand& command = list.commands().front();
    EXPECT_EQ(command.kind, eng::RenderCommand::Kind::Polygon);
    // The sprite is 30 x 20: half of it from the left.
    expectPolygon(command.vertices, {{100, 10}, {115, 10}, {115, 30}, {100, 30}});
    // The rectangle stays that of the whole sprite; only the vertices say which half is shown.
    EXPECT_EQ(command.textureRect, eng::Rect(0, 0, 30, 20));
    EXPECT_EQ(eng::ProgressTimer::create(nullptr), nullptr);
}

} // namespace
