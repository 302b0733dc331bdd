/*
 * Sends touches to a two-picture check box and checks its state, the picture it shows and the
 * reports its listener gets. A touch takes the full path through the dispatcher, while setState
 * changes state and picture without a report. The listener notes sender and state of each report
 * in order, so both missing and surplus reports show up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Widget/ZRCheckBox.h"
#include "engine/scene/Director.h"
#include "tests/support/WidgetFixture.h"

namespace {

class StateListener : public eng::Object {
public:
    void onChange(eng::Object* sender, bool state)
    {
        senders.push_back(sender);
        states.push_back(state);
    }
    std::vector<eng::Object*> senders;
    std::vector<bool> states;
};

class ZRCheckBoxTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        // The sheet must be loaded before the box is created, because the box takes both pictures
        // from it by name.
        openStage("widgets", "widgets.plist");
        // A 30 x 14 box centred on (100, 100).
        box_ = ZRCheckBox::create("on_bnt.png", "off_bnt.png");
        box_->setPosition(eng::Point(100, 100));
        scene_->addChild(box_);
    }

    static eng::TouchDispatcher& touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

    bool showsSecond() const
    {
        const std::vector<eng::Node*>& pictures = box_->getChildren();
        // Relies on the pictures being the first two children, in the order given to create. Both
        // flags are checked, so two pictures shown at once do not count as the second.
        return !pictures[0]->isVisible() && pictures[1]->isVisible();
    }

    ZRCheckBox* box_ = nullptr;
    StateListener listener_;
};

TEST_F(ZRCheckBoxTest, TouchStartedOnTheBoxFlipsWhereverItIsLifted)
{
    box_->setStateChangeSelector(&listener_, checkBoxSelector(&StateListener::onChange));
    EXPECT_EQ(box_->getContentSize(), eng::Size(30, 14));
    EXPECT_FALSE(showsSecond());

    touches().touchesBegan({1}, {{110, 104}});
    // Lifted far outside and still a flip: unlike the button, the box looks only at where the
    // touch began.
    touches().touchesEnded({1}, {{600, 600}});
    EXPECT_TRUE(box_->getState());
    EXPECT_TRUE(showsSecond());
    // The box covers x from 85 to 115 and y from 93 to 107, so this point is just inside the
    // corner.
    touches().touchesBegan({1}, {{86, 94}});
    touches().touchesEnded({1}, {{86, 94}});
    EXPECT_FALSE(box_->getState());

    EXPECT_EQ(listener_.states, (std::vector<bool>{true, false}));
    EXPECT_EQ(listener_.senders, (std::vector<eng::Object*>{box_, box_}));
}

TEST_F(ZRCheckBoxTest, MissesAndCancellationsChangeNothing)
{
    box_->setStateChangeSelector(&listener_, checkBoxSelector(&StateListener::onChange));
    // Each point lies one unit beyond one edge: left, right, bottom and top.
    const eng::Point misses[] = {{84, 100}, {116, 100}, {100, 92}, {100, 108}};
    for (const eng::Point& point : misses) {
        touches().touchesBegan({1}, {point});
        touches().touchesEnded({1}, {point});
    }
    touches().touchesBegan({1}, {{100, 100}});
    touches().touchesCancelled({1}, {{100, 100}});
    EXPECT_FALSE(box_->getState());
    EXPECT_TRUE(listener_.states.empty());
}

TEST_F(ZRCheckBoxTest, SetStateShowsThePictureWithoutReporting)
{
    box_->setStateChangeSelector(&listener_, checkBoxSelector(&StateListener::onChange));
    box_->setState(true);
    EXPECT_TRUE(showsSecond());
    // Going back to the first picture shows that setState sets the given value and does not simply
    // flip.
    box_->setState(false);
    EXPECT_FALSE(showsSecond());
    EXPECT_TRUE(listener_.states.empty());

    // Without a listener the box still flips.
    box_->setStateChangeSelector(nullptr, nullptr);
    touches().touchesBegan({1}, {{100, 100}});
    touches().touchesEnded({1}, {{100, 100}});
    EXPECT_TRUE(box_->getState());
}

TEST_F(ZRCheckBoxTest, TakesTouchesAtButtonPriorityAndSwallowsThem)
{
    const eng::TouchDispatcher::Registration* registration =
        touches().findRegistration(box_, eng::TouchDispatcher::Kind::Targeted);
    ASSERT_NE(registration, nullptr);
    // The same priority as the image and label buttons have. As the box swallows its touches, a
    // touch it claims is not passed on to targets behind it.
    EXPECT_EQ(registration->priority, -130);
    EXPECT_TRUE(registration->swallowsTouches);
    // One missing picture is enough for create to return null.
    EXPECT_EQ(ZRCheckBox::create("on_bnt.png", "nowhere.png"), nullptr);
}

} // namespace
