/*
 * Checks the resource bar: its layout, the digits that count towards a new value and the fill that
 * follows value over maximum. SetUp adds one bar to the fixture's scene; the tests set values on
 * it and step frames by hand to move digits and fill along. The two run apart: the digits go to
 * whatever value is set, while the fill moves only for a ratio from 0 to 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Widget/ZRUIProgressBar.h"
#include "engine/label/LabelAtlas.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/scene/Director.h"
#include "tests/support/WidgetFixture.h"

namespace {

// Seconds between two counting steps. The tests step frames 0.001 longer, so that each frame is
// sure to reach the next step.
constexpr float CountStep = 0.03f;

class ZRUIProgressBarTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        openStage("widgets2", "widgets2.plist");
        bar_ = goldBar();
        ASSERT_NE(bar_, nullptr);
        scene_->addChild(bar_);
    }

    static ZRUIProgressBar* goldBar()
    {
        return ZRUIProgressBar::createWithSpriteFrameName("icon_golds.png", "frame_resources_gold.png",
                                                          "frame_resources.png", "number/number_3.png",
                                                          "number/number_1.png");
    }

    static void step(float seconds) { eng::Director::getInstance()->stepFrame(seconds); }
    // Frames enough for any count to finish: counting takes one step per frame at most.
    static void settle()
    {
        // Each step takes about a fifth of the gap, so even the 4294967295 between the int limits
        // closes in about a hundred steps.
        for (int i = 0; i < 200; ++i)
            step(CountStep + 0.001f);
    }

    // The digits shown after each counting step until the bar stops changing.
    std::vector<int> countedValues()
    {
        // Starts with the digits already on show, which after setCurrentValue include the first
        // step. stoi cannot read the '.' that stands for a minus, so this helper is for amounts
        // from 0 up.
        std::vector<int> shown{std::stoi(bar_->getCurrentLabel()->getString())};
        for (int i = 0; i < 100; ++i) {
            step(CountStep + 0.001f);
            const int value = std::stoi(bar_->getCurrentLabel()->getString());
            // The first repeat ends the list, so a frame without a counting step would cut it
            // short.
            if (value == shown.back())
                break;
            shown.push_back(value);
        }
        return shown;
    }

    ZRUIProgressBar* bar_ = nullptr;
};

TEST_F(ZRUIProgressBarTest, LaysOutFrameBarIconAndDigits)
{
    // frame_resources.png is 120 x 24, icon_golds.png 20 x 30.
    EXPECT_EQ(bar_->getContentSize(), eng::Size(120, 24));
    EXPECT_EQ(bar_->getIcon()->getAnchorPoint(), eng::Point(0.5f, 0));
    EXPECT_EQ(bar_->getCurrentLabel()->getPosition(), eng::Point(10, 12));
    EXPECT_EQ(bar_->getCurrentLabel()->getString(), "0");
    EXPECT_EQ(bar_->getCurrentLabel()->getItemSize(), eng::Size(14, 22));
    EXPECT_EQ(bar_->getCurrentLabel()->getStartCharacter(), static_cast<unsigned>(','));
    EXPECT_EQ(bar_->getMaxLabel()->getString(), "0");
    EXPECT_FLOAT_EQ(bar_->getMaxLabel()->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(bar_->getBar()->getPercentage(), 0);

    bar_->setCurrentLabelOffset(eng::Point(5, -2));
    // The offset is added to the default place: (10, 12) plus (5, -2) gives (15, 10). The
    // maximum's label lands on its offset (80, 6) itself.
    EXPECT_EQ(bar_->getCurrentLabel()->getPosition(), eng::Point(15, 10));
    bar_->setMaxLabelOffset(eng::Point(80, 6));
    EXPECT_EQ(bar_->getMaxLabel()->getPosition(), eng::Point(80, 6));
}

TEST_F(ZRUIProgressBarTest, CellsGrowWithTheInterfaceScale)
{
    eng::Director::getInstance()->setDesignResolutionSize(eng::Size(1536, 1152));
    // Made after the resolution changes, as the bar from SetUp already has its cells. At 1.5 times
    // the scale, 14 x 22 becomes 21 x 33.
    ZRUIProgressBar* bar = goldBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getCurrentLabel()->getItemSize(), eng::Size(21, 33));
}

TEST_F(ZRUIProgressBarTest, FirstValueShowsAtOnceAndLaterOnesCountFrameByFrame)
{
    bar_->setCurrentValue(5000);
    EXPECT_EQ(bar_->getCurrentLabel()->getString(), "5000");
    step(CountStep + 0.001f);
    EXPECT_EQ(bar_->getCurrentLabel()->getString(), "5000");

    bar_->setCurrentValue(6000);
    // A step is a fifth of the gap, cut to a whole number: 1000 gives 200, then 800 gives 160. The
    // first step is taken inside setCurrentValue, so the list begins at 5200. At 5991 the gap of 9
    // would give only 1, and the digits jump to 6000 instead.
    const std::vector<int> expected{5200, 5360, 5488, 5590, 5672, 5737, 5789, 5831, 5864, 5891, 5912, 5929,
                                    5943, 5954, 5963, 5970, 5976, 5980, 5984, 5987, 5989, 5991, 6000};
    EXPECT_EQ(countedValues(), expected);
    EXPECT_EQ(bar_->getShownValue(), 6000);
}

TEST_F(ZRUIProgressBarTest, CountsDownAndWritesSignsInTheAtlasCells)
{
    bar_->setCurrentValue(6000);
    bar_->setCurrentValue(5987);
    EXPECT_EQ(countedValues(), (std::vector<int>{5998, 5996, 5987}));

    // A gap of -13 moves by -2; a negative amount writes its minus in the '.' cell.
    bar_->setCurrentValue(-5);
    settle();
    EXPECT_EQ(bar_->getCurrentLabel()->getString(), ".5");
    bar_->setMaxValue(-20);
    EXPECT_EQ(bar_->getMaxLabel()->getString(), ".20");
}

TEST_F(ZRUIProgressBarTest, GapsAcrossTheWholeRangeCountWithoutOverflow)
{
    // Written as a subtraction because 2147483648 does not fit an int. The gap to the other limit
    // does not fit one either.
    bar_->setCurrentValue(-2147483647 - 1);
    bar_->setCurrentValue(2147483647);
    settle();
    EXPECT_EQ(bar_->getShownValue(), 2147483647);
    EXPECT_EQ(bar_->getCurrentLabel()->getString(), "2147483647");
}

TEST_F(ZRUIProgressBarTest, BarFollowsTheRatioOnlyWithinItsRange)
{
    struct Case {
        const char* name;
        int maximum;
        int value;
        float percentage;
    };
    // Each case starts from 20 % of 1000; the fill takes 0.5 s to arrive.
    const Case cases[] = {
        {"half", 1000, 500, 50},
        {"full", 1000, 1000, 100},
        {"above the maximum", 1000, 1500, 20},
        {"below zero", 1000, -1, 20},
        {"no maximum", 0, 500, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZRUIProgressBar* bar = goldBar();
        scene_->addChild(bar);
        bar->setMaxValue(1000);
        bar->setCurrentValue(200);
        step(0.6f);
        ASSERT_FLOAT_EQ(bar->getBar()->getPercentage(), 20);

        bar->setMaxValue(c.maximum);
        bar->setCurrentValue(c.value);
        // Halfway through, a moving fill lies between its two ends; the 0.3 s further down then
        // carry it past 0.5 s.
        step(0.25f);
        if (c.percentage != 20) {
            EXPECT_GT(bar->getBar()->getPercentage(), 20);
            EXPECT_LT(bar->getBar()->getPercentage(), c.percentage);
        }
        step(0.3f);
        EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), c.percentage);
        settle();
        EXPECT_EQ(bar->getShownValue(), c.value) << "the digits count whatever the bar does";
    }
}

TEST_F(ZRUIProgressBarTest, MaximumBeforeAnyValueMovesTheBarToEmpty)
{
    // Put at 40 by hand, since a new bar is at 0 and a move to 0 of 300 could not be seen.
    bar_->getBar()->setPercentage(40);
    bar_->setMaxValue(300);
    EXPECT_EQ(bar_->getMaxLabel()->getString(), "300");
    step(0.6f);
    EXPECT_FLOAT_EQ(bar_->getBar()->getPercentage(), 0);
}

TEST_F(ZRUIProgressBarTest, MissingPictureMakesNoBar)
{
    EXPECT_EQ(ZRUIProgressBar::createWithSpriteFrameName("no_icon.png", "frame_resources_gold.png",
                                                         "frame_resources.png", "number/number_3.png",
                                                         "number/number_1.png"),
              nullptr);
}

} // namespace
