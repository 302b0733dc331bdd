/*
 * Checks the size, position and rebuilding rules of the small display widgets: shadowed text, icon
 * with text, rows of repeated pictures and a clipped text area. The tests look through each widget
 * at its inner labels, batch children or scroll view, since that is where the layout ends up.
 * Expected values follow from the fixture pictures' sizes, including how fractions are cut off.
 */
#include <gtest/gtest.h>

#include <string>

#include "Widget/ZRCarving.h"
#include "Widget/ZRIconLabel.h"
#include "Widget/ZRIntroArea.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRSoldierStar.h"
#include "engine/scene/Director.h"
#include "engine/scroll/ScrollView.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "tests/support/WidgetFixture.h"

namespace {

class ZRLabelWidgetsTest : public WidgetFixture {
protected:
    void SetUp() override { openStage("widgets", "widgets.plist"); }
};

TEST_F(ZRLabelWidgetsTest, ShadowLabelHandsPositionAndAnchorToBothLabels)
{
    // The drop is 2 design units times the interface scale.
    const float widths[] = {1024, 2048};
    for (float width : widths) {
        eng::Director::getInstance()->setDesignResolutionSize(eng::Size(width, 768));
        ZRShadowLabel* label = ZRShadowLabel::create("金币", "Arial", 20);
        label->setPosition(eng::Point(100, 50));
        label->setAnchorPoint(eng::Point(0, 0.5f));
        // At width 1024 the drop is 2, which puts the shadow at y 48; at 2048 it is 4, which puts
        // it at y 46.
        const float drop = 2 * width / 1024;
        EXPECT_EQ(label->getLabel()->getPosition(), eng::Point(100, 50));
        EXPECT_EQ(label->getShadowLabel()->getPosition(), eng::Point(100, 50 - drop));
        EXPECT_EQ(label->getShadowLabel()->getAnchorPoint(), eng::Point(0, 0.5f));
        // The widget itself must stay at the origin: if it moved as well, the offset would be
        // applied twice to the labels inside it.
        EXPECT_EQ(label->getPosition(), eng::Point(0, 0));
        EXPECT_EQ(label->getAnchorPoint(), eng::Point(0, 0));
    }
}

TEST_F(ZRLabelWidgetsTest, ShadowLabelTextAndSizeFollowTheMainLabel)
{
    ZRShadowLabel* label = ZRShadowLabel::create("中", "Arial", 20);
    EXPECT_EQ(label->getShadowLabel()->getColor(), eng::Color3B(255, 249, 231));
    EXPECT_EQ(label->getShadowLabel()->getOpacity(), 200);
    // The shadow is drawn first, under the text.
    EXPECT_EQ(label->getChildren().front(), label->getShadowLabel());

    const eng::Size before = label->getContentSize();
    label->setString("中文中文");
    EXPECT_EQ(label->getShadowLabel()->getString(), "中文中文");
    EXPECT_EQ(label->getContentSize(), label->getLabel()->getContentSize());
    EXPECT_GT(label->getContentSize().width, before.width);

    label->setColor(eng::Color3B(62, 44, 14));
    EXPECT_EQ(label->getLabel()->getColor(), eng::Color3B(62, 44, 14));
    // Recolouring reaches the main label alone, while text and font size go to both, so the shadow
    // keeps its outline in step but not its colour.
    EXPECT_EQ(label->getShadowLabel()->getColor(), eng::Color3B(255, 249, 231));
    label->setFontSize(40);
    EXPECT_FLOAT_EQ(label->getShadowLabel()->getFontSize(), 40);
    EXPECT_EQ(label->getContentSize(), label->getLabel()->getContentSize());
}

TEST_F(ZRLabelWidgetsTest, IconLabelCoversIconMarginAndText)
{
    ZRIconLabel* label = ZRIconLabel::create("icon_small.png", "威力：12");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getMargin(), 10);
    const eng::Size text = label->getLabel()->getContentSize();
    // The width is icon, margin and text together, and the height is that of the taller part, here
    // the icon's 40. The text starts at 40 + 10 = 50.
    EXPECT_EQ(label->getContentSize(), eng::Size(40 + 10 + text.width, 40));
    EXPECT_EQ(label->getLabel()->getLabel()->getPosition(), eng::Point(50, 0));
    EXPECT_EQ(label->getLabel()->getLabel()->getColor(), eng::Color3B(62, 44, 14));

    label->setDisplayImg("icon_lever.png");  // 12 x 10: the text is now the taller part
    const eng::Size after = label->getContentSize();
    // Swapping the icon lays the widget out again with the same margin and text, so the width
    // becomes 22 plus the text's and the height passes to the text.
    EXPECT_EQ(after, eng::Size(12 + 10 + text.width, text.height));
    // An unknown picture makes creation fail with null instead of giving a label without an icon.
    EXPECT_EQ(ZRIconLabel::create("nowhere.png", "x"), nullptr);
}

TEST_F(ZRLabelWidgetsTest, CarvingRowReportsNoLengthAndStepsByWholeWidths)
{
    // line_shape.png is 7.5 x 4.
    ZRCarving* row = ZRCarving::createWithCount(30);
    ASSERT_NE(row, nullptr);
    // The length along the row is reported as 0 and just the thickness is real, so a parent cannot
    // use this size to place something after the row.
    EXPECT_EQ(row->getContentSize(), eng::Size(0, 4));
    const auto& copies = row->getBatch()->getChildren();
    ASSERT_EQ(copies.size(), 30u);
    int offset = 0;
    for (const eng::Node* copy : copies) {
        EXPECT_EQ(copy->getPosition(), eng::Point(static_cast<float>(offset), 0));
        EXPECT_EQ(copy->getAnchorPoint(), eng::Point(0.5f, 0.5f));
        // The running offset is cut to a whole number after each addition: 0 + 7.5 gives 7, then 7
        // + 7.5 = 14.5 gives 14. The fractions do not add up, so the last of the 30 copies stands
        // at 29 x 7 = 203.
        offset = static_cast<int>(offset + 7.5f);
    }
    EXPECT_EQ(copies[1]->getPositionX(), 7);
    EXPECT_EQ(copies[2]->getPositionX(), 14);

    ZRCarving* column = ZRCarving::createWithCountAndSpriteFrameName(0, "icon_lever.png");
    // The direction is set on an empty row before initWithCount places the copies, so that they
    // are laid out upwards from the start. With a height of 10, the third copy stands at y 20.
    column->setOrientation(ZRCarving_Vertical);
    column->initWithCount(3, "icon_lever.png");
    EXPECT_EQ(column->getContentSize(), eng::Size(12, 0));
    EXPECT_EQ(column->getBatch()->getChildren()[2]->getPosition(), eng::Point(0, 20));
}

TEST_F(ZRLabelWidgetsTest, SoldierStarRowRebuildsToItsCount)
{
    ZRSoldierStar* stars = ZRSoldierStar::createWithCount(3);
    ASSERT_NE(stars, nullptr);
    // Each star is 12 x 10, so three make 36 x 10 and the third begins at 24.
    EXPECT_EQ(stars->getContentSize(), eng::Size(36, 10));
    EXPECT_EQ(stars->getAnchorPoint(), eng::Point(0, 0.5f));
    EXPECT_EQ(stars->getBatch()->getChildren()[2]->getPosition(), eng::Point(24, 0));

    // A smaller count must remove the surplus stars and shrink the width with them; zero is a
    // valid count that leaves an empty row.
    stars->setCount(1);
    EXPECT_EQ(stars->getBatch()->getChildrenCount(), 1u);
    EXPECT_EQ(stars->getContentSize(), eng::Size(12, 10));
    stars->setCount(0);
    EXPECT_EQ(stars->getBatch()->getChildrenCount(), 0u);
    EXPECT_EQ(stars->getContentSize().width, 0);
}

TEST_F(ZRLabelWidgetsTest, IntroAreaClipsItsTextToTheWholePicture)
{
    // bg_building_infobox.png is 90.6 x 50.4: the area takes its whole-number part.
    ZRIntroArea* area = ZRIntroArea::createWithString("金矿每小时生产金币");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getContentSize(), eng::Size(90, 50));
    ASSERT_EQ(area->getChildrenCount(), 1u);
    auto* view = dynamic_cast<eng::ScrollView*>(area->getChildren()[0]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewSize(), eng::Size(90, 50));
    EXPECT_FALSE(view->isTouchEnabled());
    EXPECT_EQ(view->getDirection(), eng::ScrollViewDirection::Vertical);
    EXPECT_EQ(view->getDelegate(), area);

    ZRShadowLabel* text = nullptr;
    for (eng::Node* child : view->getContainer()->getChildren())
        if (auto* label = dynamic_cast<ZRShadowLabel*>(child))
            text = label;
    ASSERT_NE(text, nullptr);
    // The text box is nine tenths of the area, 81 x 45 out of 90 x 50. It hangs by its top centre
    // from (45, 47.5), which leaves 2.5 above and below and 4.5 on either side.
    EXPECT_EQ(text->getLabel()->getDimensions(), eng::Size(81, 45));
    EXPECT_EQ(text->getLabel()->getPosition(), eng::Point(45, 47.5f));
    EXPECT_EQ(text->getLabel()->getAnchorPoint(), eng::Point(0.5f, 1));
}

} // namespace
