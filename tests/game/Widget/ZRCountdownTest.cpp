/*
 * Checks the countdown's text and tick rules on their own, then the three timer labels that use
 * them. A label takes a count in startCountDown, shows it at once and schedules a tick whose
 * interval depends on the time left and the permitted number of units. Each tick lowers the count,
 * renews text and interval, writes the synced integer and, at zero, reports completion once. The
 * labels tick only while they are on the running scene, so most tests place them there first and
 * then step whole seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Widget/ZRCountdown.h"
#include "Widget/ZRLabelBMTimer.h"
#include "Widget/ZRLabelTTFTimer.h"
#include "Widget/ZRShadowLabelTTFTimer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "tests/support/WidgetFixture.h"

namespace {

constexpr int Minute = 60;
constexpr int Hour = 3600;
constexpr int Day = 86400;
const std::string Font24 = "fonts/font_24_building_soldier.fnt";

// Counts the completions the labels report.
class CompletionCounter : public eng::Object {
public:
    void onComplete() { ++calls; }
    int calls = 0;
};

class ZRCountdownTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        // No sprite sheet is loaded, as the labels need fonts only.
        openStage("widgets", nullptr);
    }

    // Steps whole seconds one frame at a time, as the counts only see whole seconds.
    static void runSeconds(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            eng::Director::getInstance()->stepFrame(1.0f);
    }

    template <typename Label>
    Label* onStage(Label* label)
    {
        // Adding the label to the scene is what lets its ticks run. The selector is set here too,
        // so each test can count completions.
        scene_->addChild(label);
        label->setCompleteSelector(&counter_, eng::selector(&CompletionCounter::onComplete));
        return label;
    }

    CompletionCounter counter_;
};

TEST_F(ZRCountdownTest, TextsFollowTheUnitRulesForEveryLength)
{
    struct Case {
        int seconds;
        // The length limits the units that are not zero. Zeros in between are written but not
        // counted: 86401 s at length 2 reads 1天0小时0分1秒. Minutes end in 分钟 when no seconds are left
        // and in 分 when there are some, even if they are cut off, so 60 s gives 1分钟 and 61 s at
        // length 1 gives 1分.
        const char* texts[4];  // lengths 1 to 4
    };
    const Case cases[] = {
        {0, {"0秒", "0秒", "0秒", "0秒"}},
        {45, {"45秒", "45秒", "45秒", "45秒"}},
        {60, {"1分钟", "1分钟", "1分钟", "1分钟"}},
        {61, {"1分", "1分1秒", "1分1秒", "1分1秒"}},
        {3601, {"1小时", "1小时0分1秒", "1小时0分1秒", "1小时0分1秒"}},
        {3660, {"1小时", "1小时1分钟", "1小时1分钟", "1小时1分钟"}},
        {3661, {"1小时", "1小时1分", "1小时1分1秒", "1小时1分1秒"}},
        {Day + 1, {"1天", "1天0小时0分1秒", "1天0小时0分1秒", "1天0小时0分1秒"}},
        {Day + Minute, {"1天", "1天0小时1分钟", "1天0小时1分钟", "1天0小时1分钟"}},
        {Day + Hour + Minute + 1, {"1天", "1天1小时", "1天1小时1分", "1天1小时1分1秒"}},
    };
    // The first argument is the text for zero. It is the one point in which the two countdowns
    // differ here, so the table serves both.
    const ZRCountdown ttf("0秒", nullptr, nullptr);
    const ZRCountdown bitmap("无", nullptr, nullptr);
    for (const Case& c : cases) {
        for (int length = 1; length <= 4; ++length) {
            EXPECT_EQ(ttf.convertSecond(c.seconds, length), c.texts[length - 1]) << c.seconds << " / " << length;
            const std::string bitmapText = c.seconds == 0 ? "无" : c.texts[length - 1];
            EXPECT_EQ(bitmap.convertSecond(c.seconds, length), bitmapText) << c.seconds << " / " << length;
        }
    }
}

TEST_F(ZRCountdownTest, IntervalIsTheSmallestUnitTheTextShows)
{
    struct Case {
        int seconds;
        // Here zero units do count: a full day at length 3 spans days, hours and minutes, so it
        // ticks every 60 s although its hours and minutes are zero.
        int intervals[4];  // lengths 1 to 4
    };
    const Case cases[] = {
        {45, {1, 1, 1, 1}},
        {Minute, {60, 1, 1, 1}},
        {Hour, {3600, 60, 1, 1}},
        {Hour + Minute, {60, 60, 1, 1}},
        {Day, {86400, 3600, 60, 1}},
        {Day + 5, {86400, 3600, 60, 1}},
    };
    for (const Case& c : cases)
        for (int length = 1; length <= 4; ++length)
            EXPECT_EQ(ZRCountdown::calculateDelta(c.seconds, length), c.intervals[length - 1])
                << c.seconds << " / " << length;
}

TEST_F(ZRCountdownTest, ThreeThousandSixHundredSixtyOneSecondsNarrowToSecondTicks)
{
    ZRLabelTTFTimer* label = onStage(ZRLabelTTFTimer::create("Arial", 20));
    // The default length shows two units. The first tick comes after 60 s and leaves 3601, and the
    // next leaves 3541, which is 59 minutes and 1 second. Only then does the interval drop to 1.
    label->startCountDown(3661);
    EXPECT_EQ(label->getString(), "1小时1分");
    EXPECT_EQ(label->getInterval(), 60);

    runSeconds(59);
    EXPECT_EQ(label->getString(), "1小时1分");
    runSeconds(1);
    // The seconds appear because the minutes are zero and do not use up a unit. The interval is
    // still 60, so this text stays for a whole minute.
    EXPECT_EQ(label->getString(), "1小时0分1秒");
    EXPECT_EQ(label->getInterval(), 60);
    runSeconds(60);
    EXPECT_EQ(label->getString(), "59分1秒");
    EXPECT_EQ(label->getInterval(), 1);
    runSeconds(1);
    EXPECT_EQ(label->getString(), "59分钟");
    EXPECT_EQ(label->getRemainTime(), 3540);
    EXPECT_EQ(counter_.calls, 0);
}

TEST_F(ZRCountdownTest, MinuteWithOneUnitTicksOnceAndCompletesOnce)
{
    ZRLabelTTFTimer* label = onStage(ZRLabelTTFTimer::create("Arial", 20));
    // The length is set before the start, because the start works out the first text and interval
    // from it. With one unit, 60 s is a single tick of 60.
    label->setLength(1);
    label->startCountDown(60);
    EXPECT_EQ(label->getString(), "1分钟");
    EXPECT_EQ(label->getInterval(), 60);

    runSeconds(59);
    EXPECT_EQ(label->getString(), "1分钟");
    runSeconds(1);
    EXPECT_EQ(label->getString(), "0秒");
    EXPECT_EQ(counter_.calls, 1);
    // Two more minutes would bring two more ticks if the label were still scheduled after reaching
    // zero.
    runSeconds(120);
    EXPECT_EQ(counter_.calls, 1);
    EXPECT_EQ(label->getString(), "0秒");
}

TEST_F(ZRCountdownTest, TtfAndShadowTimersIgnoreCountsBelowOne)
{
    ZRLabelTTFTimer* ttf = onStage(ZRLabelTTFTimer::create("Arial", 20));
    ZRShadowLabelTTFTimer* shadow = onStage(ZRShadowLabelTTFTimer::create("Arial", 20));
    // A refused count leaves the text empty, schedules nothing and reports no completion, so
    // whoever starts a timer with 0 cannot wait for the callback. The bitmap timer treats 0
    // differently.
    for (int seconds : {0, -5}) {
        ttf->startCountDown(seconds);
        shadow->startCountDown(seconds);
    }
    runSeconds(5);
    EXPECT_EQ(ttf->getString(), "");
    EXPECT_EQ(shadow->getString(), "");
    EXPECT_FALSE(ttf->isScheduled(eng::selector(&ZRLabelTTFTimer::timeUpdate)));
    EXPECT_FALSE(shadow->isScheduled(eng::selector(&ZRShadowLabelTTFTimer::timeUpdate)));
    EXPECT_EQ(counter_.calls, 0);
}

TEST_F(ZRCountdownTest, BitmapTimerStartedAtZeroCompletesAtTheFirstTick)
{
    ZRLabelBMTimer* label = onStage(ZRLabelBMTimer::create(Font24));
    ASSERT_NE(label, nullptr);
    label->startCountDown(0);
    EXPECT_EQ(label->getString(), "无");
    // The completion is not reported from inside startCountDown but a second later, so a caller
    // can finish its own work before the callback runs.
    EXPECT_EQ(counter_.calls, 0);
    runSeconds(1);
    EXPECT_EQ(label->getString(), "无");
    EXPECT_EQ(counter_.calls, 1);
    runSeconds(3);
    EXPECT_EQ(counter_.calls, 1);
}

TEST_F(ZRCountdownTest, BitmapTimerRefusesANegativeCount)
{
    std::vector<std::string> lines;
    eng::LogSink previous = eng::setLogSink([&](eng::LogLevel, const std::string& line) { lines.push_back(line); });
    ZRLabelBMTimer* label = onStage(ZRLabelBMTimer::create(Font24));
    label->startCountDown(-1);
    // The sink writes to a local vector, so the previous one is put back before the checks, where
    // a failed assertion could leave the test early.
    eng::setLogSink(previous);

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("时间不能为负数"), std::string::npos);
    EXPECT_FALSE(label->isScheduled(eng::selector(&ZRLabelBMTimer::timeUpdate)));
    runSeconds(2);
    EXPECT_EQ(counter_.calls, 0);
}

TEST_F(ZRCountdownTest, EveryTextCarriesThePrefix)
{
    ZRLabelTTFTimer* ttf = onStage(ZRLabelTTFTimer::create("Arial", 20));
    ZRLabelBMTimer* bitmap = onStage(ZRLabelBMTimer::create(Font24));
    ZRShadowLabelTTFTimer* shadow = onStage(ZRShadowLabelTTFTimer::create("Arial", 20));
    ttf->setPrefix("剩余:");
    bitmap->setPrefix("剩余:");
    shadow->setPrefix("剩余:");
    ttf->startCountDown(2);
    bitmap->startCountDown(2);
    shadow->startCountDown(2);
    const char* expected[] = {"剩余:2秒", "剩余:1秒", "剩余:0秒"};
    // The text is compared before each step, so the first round sees the starting value and the
    // third sees zero. The shadow is a label of its own and must get the same text each time.
    for (int second = 0; second < 3; ++second) {
        EXPECT_EQ(ttf->getString(), expected[second]);
        EXPECT_EQ(shadow->getString(), expected[second]);
        EXPECT_EQ(shadow->getShadowLabel()->getString(), expected[second]);
        runSeconds(1);
    }
    // Checked apart from the others because its text for zero is its own. The prefix stays in
    // front of it.
    EXPECT_EQ(bitmap->getString(), "剩余:无");
}

TEST_F(ZRCountdownTest, SyncIntegerFollowsEveryTick)
{
    ZRLabelTTFTimer* label = onStage(ZRLabelTTFTimer::create("Arial", 20));
    int leftTime = -1;
    // The label writes through this pointer on each tick, so the integer must live as long as the
    // count runs. The start value of -1 shows that starting writes nothing.
    label->setSyncObject(&leftTime);
    label->startCountDown(62);
    EXPECT_EQ(leftTime, -1);  // written by ticks only
    const std::pair<int, const char*> ticks[] = {{61, "1分1秒"}, {60, "1分钟"}, {59, "59秒"}};
    for (const auto& [left, text] : ticks) {
        runSeconds(1);
        EXPECT_EQ(leftTime, left);
        EXPECT_EQ(label->getString(), text);
    }
}

TEST_F(ZRCountdownTest, StopKeepsTheTextAndNeverCompletes)
{
    ZRShadowLabelTTFTimer* label = onStage(ZRShadowLabelTTFTimer::create("Arial", 20));
    label->startCountDown(5);
    runSeconds(2);
    label->stopCountDown();
    EXPECT_EQ(label->getString(), "3秒");
    // Stopping clears the time left but not the text, so the remaining 3 seconds can no longer be
    // read from the label afterwards.
    EXPECT_EQ(label->getRemainTime(), 0);
    runSeconds(10);
    EXPECT_EQ(label->getString(), "3秒");
    EXPECT_EQ(counter_.calls, 0);
}

TEST_F(ZRCountdownTest, OffStageTheCountWaits)
{
    ZRLabelTTFTimer* label = ZRLabelTTFTimer::create("Arial", 20);
    label->setCompleteSelector(&counter_, eng::selector(&CompletionCounter::onComplete));
    label->startCountDown(2);
    // Five seconds pass for a count of two, but the label is not on the scene and loses none of
    // them. Once added, it still needs its full two seconds.
    runSeconds(5);
    EXPECT_EQ(label->getString(), "2秒");
    EXPECT_EQ(counter_.calls, 0);

    scene_->addChild(label);
    runSeconds(2);
    EXPECT_EQ(label->getString(), "0秒");
    EXPECT_EQ(counter_.calls, 1);
}

TEST_F(ZRCountdownTest, StallLongerThanTheCountEndsAtZero)
{
    ZRLabelTTFTimer* label = onStage(ZRLabelTTFTimer::create("Arial", 20));
    int leftTime = -1;
    label->setSyncObject(&leftTime);
    label->startCountDown(3);
    // One frame longer than the whole count. The time left stops at zero instead of going
    // negative, and completion is still reported once.
    eng::Director::getInstance()->stepFrame(10.5f);
    EXPECT_EQ(label->getString(), "0秒");
    EXPECT_EQ(leftTime, 0);
    EXPECT_EQ(counter_.calls, 1);
}

TEST_F(ZRCountdownTest, FractionsOfATickAreDropped)
{
    ZRLabelTTFTimer* label = onStage(ZRLabelTTFTimer::create("Arial", 20));
    label->startCountDown(10);
    // Ticks of 1.5 s each take one second off: the count runs behind the clock.
    for (int i = 0; i < 4; ++i)
        eng::Director::getInstance()->stepFrame(1.5f);
    // Four ticks take 4 from 10, although 6 seconds have passed. The half second over in each tick
    // is not carried to the next.
    EXPECT_EQ(label->getRemainTime(), 6);
}

} // namespace
