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
    const float room = widthOf("SunWell…");
    eng::LabelTTF* label = eng::LabelTTF::create("", "Arial", 24);
    ZRLabelFit::setShortened(*label, name, room);
    EXPECT_EQ(label->getString(), "SunWell…");
    EXPECT_LE(label->getContentSize().width, room);
}

TEST_F(ZRLabelFitTest, WideCharactersAreNeverCutInHalf)
{
    eng::LabelTTF* label = eng::LabelTTF::create("", "Arial", 24);
    ZRLabelFit::setShortened(*label, "北境守望者联盟", widthOf("北境守…") + 1);
    EXPECT_EQ(label->getString(), "北境守…");
}

TEST_F(ZRLabelFitTest, NoRoomLeavesTheEllipsisAlone)
{
    eng::LabelTTF* label = eng::LabelTTF::create("", "Arial", 24);
    ZRLabelFit::setShortened(*label, "Moonhold", 1);
    EXPECT_EQ(label->getString(), "…");
}

} // namespace
