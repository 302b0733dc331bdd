/*
 * Checks the point, size and rectangle types through exact values: overlap and containment with
 * the edges included, the brace text form, and small distance, angle and union sums.
 */
#include <gtest/gtest.h>

#include "engine/base/Geometry.h"

namespace {

using eng::Point;
using eng::Rect;

TEST(Geometry, ClosedBoundsContainment)
{
    // The last two numbers are a width and a height, so the rectangle spans x 10 to 40 and y 20 to
    // 60.
    const Rect rect(10, 20, 30, 40);
    struct Case { Point point; bool inside; };
    const Case cases[] = {
        {{10, 20}, true}, {{40, 60}, true}, {{25, 40}, true},
        {{9.9f, 30}, false}, {{40.1f, 30}, false}, {{20, 60.5f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rect.containsPoint(c.point), c.inside) << c.point.toString();
}

TEST(Geometry, TouchingRectanglesIntersect)
{
    const Rect base(0, 0, 10, 10);
    struct Case { Rect other; bool intersects; };
    const Case cases[] = {
        {{10, 0, 5, 5}, true},    // shares the right edge
        {{10, 10, 5, 5}, true},   // shares one corner
        {{3, 3, 2, 2}, true},     // inside
        {{10.5f, 0, 5, 5}, false},
        {{0, -6, 5, 5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base.intersectsRect(c.other), c.intersects);
}

TEST(Geometry, TextForms)
{
    EXPECT_EQ(Point::fromString("{12,-3.5}"), Point(12, -3.5f));
    EXPECT_EQ(Point::fromString(" { 1 , 2 } "), Point(1, 2));
    // Text that does not parse gives the zero point as a whole: "{7}" yields (0, 0), not (7, 0).
    EXPECT_EQ(Point::fromString("garbage"), Point(0, 0));
    EXPECT_EQ(Point::fromString("{7}"), Point(0, 0));
    EXPECT_EQ(Point(3, 4.5f).toString(), "{3,4.5}");
    EXPECT_EQ(Rect::fromString("{{1,2},{30,40}}"), Rect(1, 2, 30, 40));
    EXPECT_EQ(eng::Size::fromString("{64,32}"), eng::Size(64, 32));
}

TEST(Geometry, DistanceAngleUnion)
{
    EXPECT_FLOAT_EQ(Point(0, 0).distance(Point(3, 4)), 5);
    EXPECT_FLOAT_EQ(Point(0, 1).angle(), 1.5707964f);
    EXPECT_EQ(Point(2, 4).midpoint(Point(4, 8)), Point(3, 6));
    // The union covers x 0 to 6 and y -1 to 2, hence a height of 3.
    EXPECT_EQ(Rect(0, 0, 2, 2).unionWith(Rect(5, -1, 1, 1)), Rect(0, -1, 6, 3));
}

// Each square is rounded before the sum, on every processor: a multiply fused into the add,
// as arm64 compilers do by default, ends these one unit in the last place away.
TEST(Geometry, LengthRoundsEachSquareBeforeTheSum)
{
    // Hexadecimal literals name the exact float, and the plain equality below is needed because
    // EXPECT_FLOAT_EQ would accept a result one last place off.
    const struct {
        Point point;
        float length;
    } cases[] = {
        {Point(0x1.007bp+0f, 0x1.829148p-2f), 0x1.12157p+0f},
        {Point(0x1.008ep+0f, 0x1.83c148p-2f), 0x1.124208p+0f},
        {Point(0x1.00afp+0f, 0x1.85d148p-2f), 0x1.128fa8p+0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.point.length(), c.length) << c.point.toString();
}

} // namespace
