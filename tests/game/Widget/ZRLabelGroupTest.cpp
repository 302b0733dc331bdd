/*
 * Checks how ZRLabelGroup lines up icons, labels and other nodes in a row or column and grows its
 * own size as they are added. Each test fills a new group and reads positions back from its
 * children. The expected numbers combine the children's sizes, the margin and the interface scale,
 * which is the design width divided by 1024.
 */
#include <gtest/gtest.h>

#include <string>

#include "Widget/ZRLabelGroup.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/scene/Director.h"
#include "tests/support/WidgetFixture.h"

namespace {

class ZRLabelGroupTest : public WidgetFixture {
protected:
    void SetUp() override { openStage("widgets2", "widgets2.plist"); }

    // Gives a bare node of a known size, so that the layout sums do not depend on a font or a
    // picture.
    static eng::Node* block(float width, float height)
    {
        eng::Node* node = eng::Node::create();
        node->setContentSize(eng::Size(width, height));
        return node;
    }
};

TEST_F(ZRLabelGroupTest, PlacesChildrenOneAfterAnother)
{
    // The second child stands past the first margin, the icon, a gap of 6 and another margin, with
    // margins and gap scaled: 5 + 40 + 6 + 5 = 56 at scale 1, 10 + 40 + 12 + 10 = 72 at scale 2.
    // The length along the row is cut to a whole number, 46 + 60.7 giving 106, while the size
    // across it keeps its fraction, as the column's 60.7 shows.
    struct Case {
        const char* name;
        float designWidth;
        int orientation;
        int margin;
        eng::Point second;
        eng::Size size;
    };
    // An icon 40 x 30 (icon_capacity.png), then a block 60.7 x 24.
    const Case cases[] = {
        {"row", 1024, 0, 0, {46, 0}, {106, 30}},
        {"row with margin", 1024, 0, 5, {56, 0}, {116, 30}},
        {"row at scale 2", 2048, 0, 5, {72, 0}, {132, 30}},
        {"column", 1024, 1, 0, {0, 36}, {60.7f, 60}},
        {"column with margin", 1024, 1, 5, {0, 46}, {60.7f, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Director::getInstance()->setDesignResolutionSize(eng::Size(c.designWidth, 768));
        ZRLabelGroup* group = ZRLabelGroup::create();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->getContentSize(), eng::Size(0, 0));
        group->setOrientation(c.orientation);
        group->setMargin(c.margin);
        group->addIconWithFrameName("icon_capacity.png");
        eng::Node* second = block(60.7f, 24);
        group->_addChild(second);

        const eng::Node* icon = group->getChildren().front();
        // The first child is already set in by one scaled margin: 5 at width 2048 gives 10.
        const float firstAt = static_cast<float>(static_cast<int>(c.margin * c.designWidth / 1024));
        EXPECT_EQ(icon->getPosition(), c.orientation == 0 ? eng::Point(firstAt, 0) : eng::Point(0, firstAt));
        EXPECT_EQ(icon->getAnchorPoint(), eng::Point(0, 0));
        EXPECT_EQ(second->getPosition(), c.second);
        EXPECT_EQ(second->getAnchorPoint(), eng::Point(0, 0));
        EXPECT_EQ(group->getContentSize(), c.size);
    }
}

TEST_F(ZRLabelGroupTest, GroupIsATransparentAnchoredLayer)
{
    ZRLabelGroup* group = ZRLabelGroup::create();
    EXPECT_FALSE(group->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(group->getOpacity(), 0);
    EXPECT_EQ(group->getColor(), (eng::Color3B{50, 50, 50}));
    EXPECT_EQ(group->getFontSize(), 19);
    EXPECT_STREQ(group->getFontName(), "Arial");
}

TEST_F(ZRLabelGroupTest, LabelsUseTheGroupsSizeAndTheirOwnFonts)
{
    ZRLabelGroup* group = ZRLabelGroup::create();
    group->setFontSize(21);
    {
        // The group keeps its own copy of the name; it changes nothing that is drawn.
        std::string name = "Arial-BoldMT";
        group->setFontName(name.c_str());
    }
    EXPECT_STREQ(group->getFontName(), "Arial-BoldMT");
    group->addLabel(eng::Color3B{255, 255, 0}, "容量：");
    group->addBoldLabel(eng::Color3B{255, 255, 255}, "3000");
    group->addLabel(eng::Color3B{1, 2, 3}, eng::Color3B{4, 5, 6}, "x");
    ASSERT_EQ(group->getChildrenCount(), 3u);

    const auto* label = dynamic_cast<ZRShadowLabel*>(group->getChildren()[0]);
    const auto* bold = dynamic_cast<ZRShadowLabel*>(group->getChildren()[1]);
    const auto* shadowed = dynamic_cast<ZRShadowLabel*>(group->getChildren()[2]);
    ASSERT_TRUE(label && bold && shadowed);
    // Still plain Arial: the name given to setFontName does not reach the labels, whereas the size
    // of 21 does.
    EXPECT_EQ(label->getLabel()->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(label->getLabel()->getFontSize(), 21);
    EXPECT_EQ(label->getLabel()->getColor(), (eng::Color3B{255, 255, 0}));
    EXPECT_EQ(bold->getLabel()->getFontName(), "Arial-BoldMT");
    // With two colours given, the second one goes to the shadow.
    EXPECT_EQ(shadowed->getShadowLabel()->getColor(), (eng::Color3B{4, 5, 6}));

    // The bold value stands right after the label, at the label's truncated width.
    const float labelWidth = label->getContentSize().width;
    // The position is read from the inner label because ZRShadowLabel passes it on and stays at
    // the origin itself. No gap of 6 appears here, unlike after an icon.
    EXPECT_EQ(bold->getLabel()->getPosition(), eng::Point(static_cast<float>(static_cast<int>(labelWidth)), 0));
}

TEST_F(ZRLabelGroupTest, MissingIconAddsNothing)
{
    ZRLabelGroup* group = ZRLabelGroup::create();
    group->addIconWithFrameName("no_icon.png");
    EXPECT_EQ(group->getChildrenCount(), 0u);
    EXPECT_EQ(group->getContentSize(), eng::Size(0, 0));
}

} // namespace
