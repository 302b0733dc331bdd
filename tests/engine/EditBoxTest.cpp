/*
 * Tests a single-line text field together with the on-screen keyboard that feeds it. A tap or
 * openKeyboard() starts editing, the keyboard singleton passes typed text to the open box, and the
 * box reports to a listener that records each callback as a string. Further cases cover the
 * character limit, placeholder and masking, and which part of a long text is shown. The keyboard
 * and the director are both shared singletons, so both are reset after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/editbox/EditBox.h"
#include "engine/editbox/EditBoxDelegate.h"
#include "engine/editbox/Keyboard.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Scale9Sprite.h"
#include "tests/support/Taps.h"

namespace {

class Listener : public eng::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(eng::EditBox*) override { events.push_back("began"); }
    // Reads the text from the box at the time of the callback, which shows that the final text is
    // already in place when editing ends.
    void editBoxEditingDidEnd(eng::EditBox* box) override { events.push_back("ended " + box->getText()); }
    void editBoxTextChanged(eng::EditBox*, const std::string& text) override { events.push_back("changed " + text); }
    void editBoxReturn(eng::EditBox* box) override { events.push_back("return " + box->getText()); }
    std::vector<std::string> events;
};

// A 200 x 50 box centred at (300, 300).
class EditBoxTest : public ::testing::Test {
protected:
    // The scene has to be running before the box is added, so the box enters the stage at once and
    // can receive taps.
    void SetUp() override
    {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        box = makeBox(eng::Point(300, 300));
    }

    void TearDown() override
    {
        // The keyboard keeps its own records and open state, so it needs a reset of its own beside
        // the director's.
        eng::Keyboard::resetInstance();
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
    }

    // The box belongs to the scene after addChild. It keeps a pointer to the fixture's single
    // listener, so events of several boxes land in one list.
    eng::EditBox* makeBox(const eng::Point& position)
    {
        eng::EditBox* made = eng::EditBox::create(eng::Size(200, 50), eng::Scale9Sprite::create());
        made->setPosition(position);
        made->setTouchPriority(-131);
        made->setDelegate(&listener);
        scene->addChild(made);
        return made;
    }

    static eng::Keyboard& keyboard() { return eng::Keyboard::getInstance(); }

    Listener listener;
    eng::Scene* scene = nullptr;
    eng::EditBox* box = nullptr;
};

TEST_F(EditBoxTest, ATapOpensTheKeyboardAndReturnEndsTheEditing)
{
    EXPECT_EQ(box->getContentSize(), eng::Size(200, 50));
    const auto* registration = eng::Director::getInstance()->getTouchDispatcher().findRegistration(
        box, eng::TouchDispatcher::Kind::Targeted);
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->priority, -131);

    // The box spans x 200 to 400 and y 275 to 325, so this point is inside but off centre.
    tap(eng::Point(250, 310));
    EXPECT_TRUE(box->isEditing());
    keyboard().typeText("好友");
    keyboard().typeText("A");
    // Deletes the whole last character, here the "A", and reports the shortened text as a change.
    keyboard().deleteBackward();
    keyboard().pressReturn();
    EXPECT_FALSE(keyboard().isOpen());
    // The end of editing is reported before the return, and each change carries the complete text,
    // not just the part typed.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"began", "changed 好友", "changed 好友A", "changed 好友",
                                                         "ended 好友", "return 好友"}));
    using Record = eng::Keyboard::Record;
    EXPECT_EQ(keyboard().getRecords(), (std::vector<Record>{{eng::Keyboard::Change::Opened, box->objectId()},
                                                            {eng::Keyboard::Change::Closed, box->objectId()}}));
    // Typing with the keyboard closed changes nothing.
    keyboard().typeText("x");
    EXPECT_EQ(box->getText(), "好友");
}

TEST_F(EditBoxTest, LengthLimitCountsCharactersAndIsOffByDefault)
{
    struct Case {
        int maxLength;
        std::vector<std::string> typed;
        std::string text;
    };
    // A limit of 0 means no limit. With 3, "ab" plus "中文" keeps "ab中": three characters, although
    // they take five bytes. Text that would overflow is cut to fit, not refused as a whole.
    const Case cases[] = {
        {0, {"一二三四五六七八九十", "abcdefghij"}, "一二三四五六七八九十abcdefghij"},
        {3, {"ab", "中文"}, "ab中"},
        {3, {"abcd"}, "abc"},
        {2, {"a\nb", "c"}, "ab"},           // one line: line breaks are dropped
        {0, {"\xE4\xB8"}, "\xEF\xBF\xBD\xEF\xBF\xBD"},  // malformed bytes become replacement characters
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, as the same box is used throughout.
        box->setText("");
        box->setMaxLength(c.maxLength);
        box->openKeyboard();
        for (const std::string& text : c.typed)
            keyboard().typeText(text);
        keyboard().dismiss();
        EXPECT_EQ(box->getText(), c.text) << c.maxLength;
    }
}

TEST_F(EditBoxTest, ShowsThePlaceholderWhileEmptyAndMasksSensitiveInput)
{
    box->setPlaceHolder("   请输入好友昵称");
    box->setPlaceholderFontColor(eng::Color3B{173, 137, 73});
    box->setFont("Arial", 24);
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
    EXPECT_FALSE(box->getTextLabel()->isVisible());
    EXPECT_EQ(box->getPlaceholderLabel()->getString(), "   请输入好友昵称");
    EXPECT_EQ(box->getPlaceholderLabel()->getColor(), (eng::Color3B{173, 137, 73}));
    EXPECT_EQ(box->getPlaceholderLabel()->getFontSize(), 24);

    box->setInputFlag(eng::EditBox::InputFlag::Sensitive);
    box->setText("密码ab");
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
    // One asterisk per character: the text has four characters in eight bytes. Only the label is
    // masked; getText() still returns the real text.
    EXPECT_EQ(box->getTextLabel()->getString(), "****");
    EXPECT_EQ(box->getText(), "密码ab");
}

TEST_F(EditBoxTest, ALongTextShowsItsTypedEndInsideTheBoxAndItsStartAtRest)
{
    box->setFont("Arial", 24);
    // Leaves 5 units free on either side, so 200 - 10 = 190 remain for the label.
    const float room = box->getContentSize().width - 2 * 5;
    const std::string text = "今晚八点一起打城记得带上治疗和援军守住山头直到天亮abc";
    box->openKeyboard();
    keyboard().typeText(text);
    const std::string typing = box->getTextLabel()->getString();
    EXPECT_LE(box->getTextLabel()->getContentSize().width, room);
    EXPECT_LT(typing.size(), text.size());
    // Checks that the shown part is a suffix of the full text. Comparing bytes also catches a cut
    // through the middle of a multi-byte character.
    EXPECT_EQ(text.substr(text.size() - typing.size()), typing);
    keyboard().typeText("d");
    // The view follows the typing: the newest character must be in sight after each input.
    EXPECT_EQ(box->getTextLabel()->getString().back(), 'd');
    EXPECT_LE(box->getTextLabel()->getContentSize().width, room);

    keyboard().pressReturn();
    const std::string resting = box->getTextLabel()->getString();
    EXPECT_LE(box->getTextLabel()->getContentSize().width, room);
    // Once editing ends the cut moves to the other side, and the shown part is now a prefix.
    EXPECT_EQ(text.substr(0, resting.size()), resting);
    EXPECT_EQ(box->getText(), text + "d");
    // A text that fits shows whole, and so does a placeholder.
    box->setText("短");
    EXPECT_EQ(box->getTextLabel()->getString(), "短");
    box->setText("");
    box->setPlaceHolder("请输入你要发送的内容请输入你要发送的内容");
    EXPECT_LE(box->getPlaceholderLabel()->getContentSize().width, room);
    // rfind with position 0 only matches at the start, so this tests that the label begins with
    // the placeholder's first characters.
    EXPECT_EQ(box->getPlaceholderLabel()->getString().rfind("请输入", 0), 0u);
}

TEST_F(EditBoxTest, OpeningAnotherBoxEndsTheFirstAndLeavingTheStageClosesTheKeyboard)
{
    eng::EditBox* other = makeBox(eng::Point(300, 500));
    box->openKeyboard();
    // The other box spans y 475 to 525, clear of the first, so the tap can only hit that one.
    tap(eng::Point(300, 500));
    EXPECT_TRUE(other->isEditing());
    EXPECT_FALSE(box->isEditing());
    // "ended " has nothing after the space because the first box was still empty. Switching boxes
    // gives no "return" event.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"began", "ended ", "began"}));

    listener.events.clear();
    other->removeFromParent();
    EXPECT_FALSE(keyboard().isOpen());
    // Leaving the stage closes the keyboard silently: the delegate gets no end event, though the
    // keyboard still records the closing.
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(keyboard().getRecords().back().change, eng::Keyboard::Change::Closed);
}

TEST_F(EditBoxTest, AHiddenBoxTakesNoTap)
{
    box->setVisible(false);
    tap(eng::Point(300, 300));
    EXPECT_FALSE(keyboard().isOpen());
    EXPECT_TRUE(listener.events.empty());
}

} // namespace
