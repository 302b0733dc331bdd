/*
 * Checks which part of the 1024 by 768 design a frame leaves visible, and the edge, corner and
 * center points derived from it. VisibleArea keeps its first reading until reset, so the fixture
 * resets it together with the director before and after each test.
 */
#include <gtest/gtest.h>

#include "UI/Kit/VisibleArea.h"
#include "engine/scene/Director.h"

namespace {

using eng::Point;

class VisibleAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::resetInstance();
        VisibleArea::reset();
    }
    void TearDown() override
    {
        eng::Director::resetInstance();
        VisibleArea::reset();
    }
};

TEST_F(VisibleAreaTest, EdgesAndCornersOfTheVisiblePartOfTheDesignArea)
{
    struct Case {
        eng::Size frame;
        // For a frame of 1280 by 800 the larger scale wins, 1280 / 1024 = 1.25. The height then
        // shows 800 / 1.25 = 640 units, and the 128 units left over are cut as 64 at each end.
        eng::Rect visible;
        // Height over width of the visible part, so 640 / 1024 = 0.625.
        double aspectRatio;
    };
    // The 1024 by 768 design fills the frame; what overflows is cropped evenly.
    const Case cases[] = {
        {eng::Size(1024, 768), eng::Rect(0, 0, 1024, 768), 0.75},
        {eng::Size(2048, 1536), eng::Rect(0, 0, 1024, 768), 0.75},
        {eng::Size(1280, 800), eng::Rect(0, 64, 1024, 640), 0.625},
        {eng::Size(1024, 1024), eng::Rect(128, 0, 768, 768), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.toString());
        // Without this each row would be measured against the reading of the row before it.
        VisibleArea::reset();
        eng::Director::getInstance()->setFrameSize(c.frame);
        const eng::Rect& v = c.visible;
        EXPECT_EQ(VisibleArea::getVisibleRect().origin, v.origin);
        EXPECT_EQ(VisibleArea::getVisibleRect().size, v.size);
        EXPECT_EQ(VisibleArea::left(), Point(v.minX(), v.midY()));
        EXPECT_EQ(VisibleArea::right(), Point(v.maxX(), v.midY()));
        EXPECT_EQ(VisibleArea::top(), Point(v.midX(), v.maxY()));
        EXPECT_EQ(VisibleArea::bottom(), Point(v.midX(), v.minY()));
        EXPECT_EQ(VisibleArea::center(), Point(v.midX(), v.midY()));
        EXPECT_EQ(VisibleArea::leftTop(), Point(v.minX(), v.maxY()));
        EXPECT_EQ(VisibleArea::rightTop(), Point(v.maxX(), v.maxY()));
        EXPECT_EQ(VisibleArea::leftBottom(), Point(v.minX(), v.minY()));
        EXPECT_EQ(VisibleArea::rightBottom(), Point(v.maxX(), v.minY()));
        EXPECT_DOUBLE_EQ(VisibleArea::getAspectRatio(), c.aspectRatio);
    }
}

TEST_F(VisibleAreaTest, KeepsTheFirstReadingWhenTheViewChangesLater)
{
    eng::Director::getInstance()->setFrameSize(eng::Size(1280, 800));
    const eng::Rect first = VisibleArea::getVisibleRect();
    eng::Director::getInstance()->setFrameSize(eng::Size(1024, 768));
    // A new reading would give the full 1024 by 768 and a ratio of 0.75; the old values stay
    // because no reset came in between.
    EXPECT_EQ(VisibleArea::getVisibleRect().origin, first.origin);
    EXPECT_EQ(VisibleArea::getVisibleRect().size, first.size);
    EXPECT_DOUBLE_EQ(VisibleArea::getAspectRatio(), 0.625);
}

} // namespace
