/*
 * Exercises the slider through real touch dispatch and through its setters, reading back the
 * value, the look of thumb and bar, and the events sent. A touch probe at priority 0 lies behind
 * the slider, which listens at -133 and is therefore asked first, so the probe's count tells which
 * touches the slider let through. Positions are given in bar units from 0 to 200 and turned into
 * screen points by onBar. Tests that drag over a real range call setRange first, because a fresh
 * slider's drags all end at zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Widget/ZRScale9ControlSlider.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/WidgetFixture.h"

namespace {

class Listener : public eng::Object {
public:
    void onValueChanged(eng::Object* sender, unsigned)
    {
        auto* slider = static_cast<ZRScale9ControlSlider*>(sender);
        values.push_back(slider->getValue());
        // The value is stored before the count is compared, so removeAtEvent 3 removes the slider
        // during the third event. Zero turns this off.
        if (removeAtEvent != 0 && values.size() == removeAtEvent)
            slider->removeFromParent();
    }
    std::vector<float> values;
    std::size_t removeAtEvent = 0;
};

class ZRScale9ControlSliderTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        openStage("widgets2", "widgets2.plist");
        floor_ = TouchProbe::create(0);
        scene_->addChild(floor_);

        // A 200-unit bar with a 20 x 20 thumb, centred on (512, 300): the bar runs from
        // x 412 to 612 on the screen.
        slider_ = ZRScale9ControlSlider::create(eng::Scale9Sprite::createWithSpriteFrameName("slider_bg.png"),
                                                eng::Scale9Sprite::createWithSpriteFrameName("slider_progress.png"),
                                                eng::Sprite::createWithSpriteFrameName("slider_thumb.png"));
        ASSERT_NE(slider_, nullptr);
        slider_->setPosition(eng::Point(512, 300));
        slider_->setTouchPriority(-133);
        slider_->addTargetWithActionForControlEvents(&listener_,
                                                     eng::controlSelector(&Listener::onValueChanged),
                                                     eng::ControlEvent::ValueChanged);
        scene_->addChild(slider_);
    }

    static eng::TouchDispatcher& touches() { return eng::Director::getInstance()->getTouchDispatcher(); }
    // The bar is 200 wide and centred on x 512, so its left end is at 412; bar x 50 becomes screen
    // x 462.
    static eng::Point onBar(float x) { return eng::Point(412 + x, 300); }

    // Presses at the bar's x and lifts the finger there; the value the end reports.
    float dragTo(float x)
    {
        // The press is made at the middle of the bar whatever x is, so the touch is accepted even
        // when x lies past an end, such as 260.
        touches().touchesBegan({1}, {onBar(100)});
        touches().touchesMoved({1}, {onBar(x)});
        touches().touchesEnded({1}, {onBar(x)});
        return slider_->getValue();
    }

    // Either setter may push the opposite end to keep the range open, so the end set last is the
    // one sure to hold. From -4 to -3, setRange(0, 1) first lifts the maximum above the new
    // minimum 0, and then sets it to 1.
    void setRange(float minimum, float maximum)
    {
        slider_->setMinimumValue(minimum);
        slider_->setMaximumValue(maximum);
    }

    TouchProbe* floor_ = nullptr;
    ZRScale9ControlSlider* slider_ = nullptr;
    Listener listener_;
};

TEST_F(ZRScale9ControlSliderTest, FreshSliderHoldsZeroAndDragsToZero)
{
    EXPECT_EQ(slider_->getContentSize(), eng::Size(200, 20));
    EXPECT_FLOAT_EQ(slider_->getValue(), 0);
    EXPECT_FLOAT_EQ(slider_->getMinimumValue(), 0);
    EXPECT_FLOAT_EQ(slider_->getMaximumValue(), 1);
    // Bar x 150 would be 0.75 on the 0-to-1 scale, yet the drag gives 0: the allowed range of a
    // new slider is still closed at zero until a setter opens it.
    EXPECT_FLOAT_EQ(dragTo(150), 0);
    EXPECT_FLOAT_EQ(dragTo(200), 0);
}

TEST_F(ZRScale9ControlSliderTest, DragsMapTheBarOntoTheAllowedRange)
{
    struct Case {
        const char* name;
        float minimumAllowed;
        float maximumAllowed;
        float x;
        float value;
    };
    // A drag to x gives 1 + x / 200 * 4 on the 1-to-5 scale, so 30 gives 1.6 with no rounding to
    // steps. The result is then held within the allowed bounds. When these are crossed, 4 and 2,
    // the lower bound wins: the middle of the bar would be 3 but yields 4.
    const Case cases[] = {
        {"left end", 1, 5, 0, 1},
        {"right end", 1, 5, 200, 5},
        {"middle", 1, 5, 100, 3},
        {"not rounded", 1, 5, 30, 1.6f},
        {"past the right end", 1, 5, 260, 5},
        {"narrowed, left", 2, 4, 0, 2},
        {"narrowed, right", 2, 4, 200, 4},
        {"crossed bounds", 4, 2, 100, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the ends of the scale also resets the allowed bounds, so the scale has to come
        // first and the narrower bounds after it.
        setRange(1, 5);
        slider_->setMinimumAllowedValue(c.minimumAllowed);
        slider_->setMaximumAllowedValue(c.maximumAllowed);
        EXPECT_FLOAT_EQ(dragTo(c.x), c.value);
    }
    // The bounds left by the last case are 4 and 2, and setValue still reaches 5: it is limited by
    // the scale alone.
    slider_->setValue(5);
    EXPECT_FLOAT_EQ(slider_->getValue(), 5) << "programmatic values may leave the allowed range";
}

TEST_F(ZRScale9ControlSliderTest, ScaleEndsKeepAGapAndClampTheValue)
{
    struct Case {
        const char* name;
        bool setMinimum;
        float end;
        float minimum;
        float maximum;
        float value;
    };
    // Each case starts on the 0-to-1 scale at 0.5.
    const Case cases[] = {
        {"minimum above the maximum", true, 10, 10, 11, 10},
        {"maximum below the minimum", false, -3, -4, -3, -3},
        {"minimum inside", true, 0.25f, 0.25f, 1, 0.5f},
        {"maximum inside", false, 0.25f, 0, 0.25f, 0.25f},
    };
    // An end moved past the other pushes that one along to a distance of 1: minimum 10 makes the
    // maximum 11, maximum -3 makes the minimum -4. The value 0.5 is then brought inside, to 10 or
    // -3. With a maximum of 0.25 nothing needs pushing, but the value still drops to 0.25.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRange(0, 1);
        slider_->setValue(0.5f);
        if (c.setMinimum)
            slider_->setMinimumValue(c.end);
        else
            slider_->setMaximumValue(c.end);
        EXPECT_FLOAT_EQ(slider_->getMinimumValue(), c.minimum);
        EXPECT_FLOAT_EQ(slider_->getMaximumValue(), c.maximum);
        EXPECT_FLOAT_EQ(slider_->getValue(), c.value);
    }
}

TEST_F(ZRScale9ControlSliderTest, ThumbAndProgressFollowTheValue)
{
    setRange(1, 5);
    slider_->setValue(2);
    // Value 2 is a quarter of the way from 1 to 5, hence x 50 of 200. The thumb sits at half the
    // bar's height, and the progress sprite changes in width while its height stays 10.
    EXPECT_FLOAT_EQ(slider_->getThumbSprite()->getPositionX(), 50);
    EXPECT_FLOAT_EQ(slider_->getThumbSprite()->getPositionY(), 10);
    EXPECT_FLOAT_EQ(slider_->getProgressSprite()->getContentSize().width, 50);
    EXPECT_FLOAT_EQ(slider_->getProgressSprite()->getContentSize().height, 10);
    // A value under the scale is raised to its minimum 1, where the progress sprite has no width
    // left.
    slider_->setValue(-7);
    EXPECT_FLOAT_EQ(slider_->getValue(), 1);
    EXPECT_FLOAT_EQ(slider_->getProgressSprite()->getContentSize().width, 0);
}

TEST_F(ZRScale9ControlSliderTest, EveryMoveAndTheEndSendValueChanged)
{
    setRange(1, 5);
    // Events sent while the range was being set up are dropped, so the counts below start from
    // zero.
    listener_.values.clear();
    slider_->setValue(slider_->getValue());
    EXPECT_EQ(listener_.values.size(), 1u) << "an unchanged value is sent too";

    listener_.values.clear();
    touches().touchesBegan({1}, {onBar(0)});
    EXPECT_TRUE(slider_->isSelected());
    EXPECT_EQ(slider_->getThumbSprite()->getColor(), (eng::Color3B{166, 166, 166}));
    touches().touchesMoved({1}, {onBar(50)});
    touches().touchesMoved({1}, {onBar(150)});
    touches().touchesEnded({1}, {onBar(150)});
    // The press sends 1, the moves send 2 and 4, and the lift sends 4 once more, so a listener
    // sees the final value twice.
    EXPECT_EQ(listener_.values, (std::vector<float>{1, 2, 4, 4}));
    EXPECT_FALSE(slider_->isSelected());
    EXPECT_EQ(slider_->getThumbSprite()->getColor(), (eng::Color3B{255, 255, 255}));

    // A cancelled drag keeps the thumb pressed and sends nothing more.
    listener_.values.clear();
    touches().touchesBegan({2}, {onBar(100)});
    touches().touchesCancelled({2}, {onBar(100)});
    EXPECT_EQ(listener_.values, std::vector<float>{3});
    EXPECT_TRUE(slider_->isSelected());
    EXPECT_EQ(slider_->getThumbSprite()->getColor(), (eng::Color3B{166, 166, 166}));
    EXPECT_EQ(floor_->began, 0);
}

TEST_F(ZRScale9ControlSliderTest, TakesTouchesOnTheBarAndHalfAThumbBeyondIt)
{
    struct Case {
        const char* name;
        eng::Point point;
        bool taken;
    };
    // The bar spans x 412 to 612 and y 290 to 310. Half of the 20-point thumb widens it sideways
    // to 402 and 622, which takes in 403 and 621 but not 400. There is no such margin upwards, so
    // y 312 misses.
    const Case cases[] = {
        {"on the bar", {512, 300}, true},
        {"half a thumb left", {403, 300}, true},
        {"half a thumb right", {621, 300}, true},
        {"beyond half a thumb", {400, 300}, false},
        {"above", {512, 312}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The probe counts across all cases, so each case compares with the count just before its
        // own touch.
        const int before = floor_->began;
        touches().touchesBegan({1}, {c.point});
        touches().touchesEnded({1}, {c.point});
        EXPECT_EQ(floor_->began - before, c.taken ? 0 : 1);
    }
}

TEST_F(ZRScale9ControlSliderTest, DisabledSliderFadesItsThumbAndTakesNoTouch)
{
    slider_->setEnabled(false);
    EXPECT_EQ(slider_->getThumbSprite()->getOpacity(), 128);
    touches().touchesBegan({1}, {onBar(100)});
    touches().touchesEnded({1}, {onBar(100)});
    // A disabled slider does not swallow the touch either; it passes on to the probe behind.
    EXPECT_EQ(floor_->began, 1);
    slider_->setEnabled(true);
    EXPECT_EQ(slider_->getThumbSprite()->getOpacity(), 255);
}

TEST_F(ZRScale9ControlSliderTest, ListenerMayRemoveTheSliderAtTheEndOfADrag)
{
    setRange(1, 5);
    // The press, the move and the end each send one event.
    listener_.values.clear();
    listener_.removeAtEvent = 3;
    // The touches are sent by hand because dragTo reads the slider afterwards, and here the slider
    // is removed inside its own callback.
    touches().touchesBegan({1}, {onBar(0)});
    touches().touchesMoved({1}, {onBar(200)});
    touches().touchesEnded({1}, {onBar(200)});
    EXPECT_EQ(listener_.values, (std::vector<float>{1, 5, 5}));
    // The probe is the one child left. The frame stepped next shows that the director carries on
    // without the slider.
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    eng::Director::getInstance()->stepFrame(0.1f);
}

TEST_F(ZRScale9ControlSliderTest, MissingSpriteIsReportedAndMakesNoSlider)
{
    std::vector<std::string> lines;
    eng::LogSink previous = eng::setLogSink([&lines](eng::LogLevel, const std::string& line) { lines.push_back(line); });
    ZRScale9ControlSlider* slider = ZRScale9ControlSlider::create(
        eng::Scale9Sprite::createWithSpriteFrameName("slider_bg.png"),
        eng::Scale9Sprite::createWithSpriteFrameName("slider_progress.png"), nullptr);
    // The sink holds a reference to the local lines, so the earlier sink goes back before that
    // vector leaves scope, and before the checks.
    eng::setLogSink(previous);
    EXPECT_EQ(slider, nullptr);
    bool reported = false;
    for (const std::string& line : lines)
        reported = reported || line.find("Thumb sprite must be not nil") != std::string::npos;
    EXPECT_TRUE(reported);
}

} // namespace
