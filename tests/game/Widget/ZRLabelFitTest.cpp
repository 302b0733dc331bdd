/*
 * Checks that ZRLabelFit cuts a text to a given width and ends it with an ellipsis, for a plain
 * label and for one with a fixed box. The rooms are measured with the same font and size as the
 * label under test, so the expected strings do not depend on exact glyph widths.
 */
#include <gtest/gtest.h>

#include <string>

#include "Widget/ZRLabelFit.h"
#include "engine/label/LabelTTF.h"
#include "support/TestStage.h"

// Long texts shortened with an ellipsis to the room a layout gives them.
namespace {

class ZRLabelFitTest : public ::testing::Test {
protected:
    void SetUp() override { TestStage::open(ZR_TEST_FIXTURES, {}); }
    void TearDown() override { TestStage::close(); }

    // The label's width for the whole text, set directly.
    static float widthOf(const std::string& text)
    {
        eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", 24);
        return label->getContentSize().width;
    }
};

TEST_F(ZRLabelFitTest, ATextThatFitsIsSetWhole)
{
    eng::LabelTTF* label = eng::LabelTTF::create("", "Arial", 24);
    ZRLabelFit::setShortened(*label, "晨风", widthOf("晨风"));
    EXPECT_EQ(label->getString(), "晨风");
}

TEST_F(ZRLabelFitTest, ALongTextKeepsTheLongestStartThatFitsWithAnEllipsis)
{
    const std::string name = "SunWellKeeper";
    // The room is exactly as wide as the expected result, so a text that just fills it counts as
    // fitting, while "SunWellK…" would be too wide.
    const float room = widthOf("SunWell…");
    eng::LabelTTF* label = eng::LabelTTF::create("", "Arial", 24);
    ZRLabelFit::setShortened(*label, name, room);
    EXPECT_EQ(label->getString(), "SunWell…");
    EXPECT_LE(label->getContentSize().width, room);
}

TEST_F(ZRLabelFitTest, WideCharactersAreNeverCutInHalf)
{
    eng::LabelTTF* label = eng::LabelTTF::create("", "Arial", 24);
    // Each of these characters takes three bytes in UTF-8, so a cut counted in bytes could split
    // one. The spare unit is too little for a fourth character.
    ZRLabelFit::setShortened(*label, "北境守望者联盟", widthOf("北境守…") + 1);
    EXPECT_EQ(label->getString(), "北境守…");
}

TEST_F(ZRLabelFitTest, NoRoomLeavesTheEllipsisAlone)
{
    eng::LabelTTF* label = eng::LabelTTF::create("", "Arial", 24);
    // One unit is narrower than the ellipsis itself, which is set all the same.
    ZRLabelFit::setShortened(*label, "Moonhold", 1);
    EXPECT_EQ(label->getString(), "…");
}

TEST_F(ZRLabelFitTest, ABoxedTextIsCutToOneLineEndingShortOfTheRoomGiven)
{
    eng::LabelTTF* label = eng::LabelTTF::create("", "Arial", 24, eng::Size(300, 30), eng::TextAlignment::Left,
                                                 eng::VerticalTextAlignment::Top);
    const float room = widthOf("今晚八点…");
    ZRLabelFit::setShortenedToLine(*label, "今晚八点一起打城，记得带上治疗和援军，守住山头直到天亮", room);
    EXPECT_EQ(label->getString(), "今晚八点…");
    ASSERT_EQ(label->getLines().size(), 1u);
    EXPECT_LE(label->getLines().front().width, room);
    // Without a narrower room the box's own width bounds the line.
    ZRLabelFit::setShortenedToLine(*label, "今晚八点一起打城，记得带上治疗和援军，守住山头直到天亮", 1000);
    ASSERT_EQ(label->getLines().size(), 1u);
    EXPECT_LE(label->getLines().front().width, 300);
    // The ellipsis is one character but three bytes in UTF-8, hence the last three bytes.
    EXPECT_EQ(label->getString().substr(label->getString().size() - 3), "…");
}

} // namespace
