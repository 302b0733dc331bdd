/*
 * Checks how the medium and small base frames lay themselves out, scale, block touches and end.
 * Expected positions are worked out from the sizes of the fixture pictures, and button clicks are
 * collected in one counter that the fixture owns. The touch tests place probes and buttons at set
 * priorities, where the lower number is served first, and then tap at screen points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZRSmallBasePanel.h"
#include "Widget/ZRButton.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/Taps.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/WidgetFixture.h"

namespace {

// Keeps the sender of each click in order, so comparing the whole list checks which button clicked
// and also that it clicked only once.
class ClickCounter : public eng::Object {
public:
    void onClick(eng::Object* sender, unsigned) { senders.push_back(sender); }
    std::vector<eng::Object*> senders;
};

class ZRPanelTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        openStage("widgets", "widgets.plist");
    }

    // A medium frame centred in the window, with a close button.
    ZRMediumBasePanel* shownMediumFrame()
    {
        ZRMediumBasePanel* panel = ZRMediumBasePanel::create();
        panel->ignoreAnchorPointForPosition(false);
        panel->setPosition(eng::Point(512, 384));
        panel->addCloseBtn(&counter_, eng::controlSelector(&ClickCounter::onClick));
        scene_->addChild(panel);
        return panel;
    }

    // Where a child of a frame stands on the screen.
    static eng::Point onScreen(const eng::Node* node)
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    ClickCounter counter_;
};

// Layout products such as 0.16 x 80 are not exact in floats.
void expectNear(const eng::Point& actual, const eng::Point& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(ZRPanelTest, MediumFrameLaysOutTitleContentAndButtonsOnItsPicture)
{
    ZRMediumBasePanel* panel = ZRMediumBasePanel::create();
    ASSERT_NE(panel, nullptr);
    int data = 7;
    panel->addCloseBtn(&counter_, eng::controlSelector(&ClickCounter::onClick));
    panel->addBackBtn(&counter_, eng::controlSelector(&ClickCounter::onClick));
    panel->addConfirmBtn(&counter_, eng::controlSelector(&ClickCounter::onClick), &data);
    panel->setTitle("训练3/20");

    // bg_box1.png is 100 x 80; the buttons 20 x 16 (close), 24 x 18 (back), 40 x 20 (confirm).
    EXPECT_EQ(panel->getContentSize(), eng::Size(100, 80));
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    EXPECT_EQ(panel->getTitleLabel()->getString(), "训练3/20");
    // The title stands at 0.92 of the picture's height: 0.92 x 80 = 73.6.
    expectNear(panel->getTitleLabel()->getPosition(), eng::Point(50, 73.6f));
    // The content takes 0.7 of the height, 56, and starts at 0.16 of it, 12.8. It therefore ends
    // at 68.8, below the title's position.
    EXPECT_EQ(panel->getContentLayer()->getContentSize(), eng::Size(100, 56));
    expectNear(panel->getContentLayer()->getPosition(), eng::Point(0, 12.8f));
    EXPECT_EQ(panel->getChildByTag(1), panel->getContentLayer());
    expectNear(panel->getCloseBtn()->getPosition(), eng::Point(88, 77.2f));
    expectNear(panel->getBackBtn()->getPosition(), eng::Point(8, 75.6f));
    expectNear(panel->getConfirmBtn()->getPosition(), eng::Point(50, 15));
    EXPECT_EQ(panel->getConfirmBtn()->getUserData(), &data);
    EXPECT_EQ(panel->getBuilding(), nullptr);
}

// The design area is 1024 x 768. For 2048 x 1152 the larger ratio wins, 2048 / 1024 = 2, so 1152 /
// 2 = 576 of the design height is visible and the scale is 576 / 768 = 0.75. For 1024 x 1024 the
// ratio is 1024 / 768, the full 768 stays visible and the scale is 1.
TEST_F(ZRPanelTest, MediumFrameShrinksWithTheVisibleHeight)
{
    struct Case {
        eng::Size frame;
        float scale;
    };
    const Case cases[] = {
        {{1024, 768}, 1.0f},
        {{2048, 1536}, 1.0f},
        {{2048, 1152}, 0.75f},  // a wide screen crops the design area top and bottom
        {{1024, 1024}, 1.0f},   // a tall one crops the sides
    };
    for (const Case& c : cases) {
        // The scale is read straight after create, so the frame size has to be in place before it.
        eng::Director::getInstance()->setFrameSize(c.frame);
        ZRMediumBasePanel* panel = ZRMediumBasePanel::create();
        EXPECT_FLOAT_EQ(panel->getScale(), c.scale) << c.frame.width << " x " << c.frame.height;
    }
}

TEST_F(ZRPanelTest, SmallFrameIsItsPictureUnscaled)
{
    // The same wide screen gives the medium frame a scale of 0.75; the small one must stay at 1.
    eng::Director::getInstance()->setFrameSize(eng::Size(2048, 1152));
    ZRSmallBasePanel* panel = ZRSmallBasePanel::create();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), eng::Size(60, 40));
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    EXPECT_EQ(panel->getOpacity(), 0);
}

// The probes stand in for what lies under a panel. Neither may see a touch, even one far from the
// picture, while the close button must still get its own.
TEST_F(ZRPanelTest, MediumFrameStopsEveryTouchButItsOwnButtons)
{
    TouchProbe* map = TouchProbe::create(-129);
    TouchProbe* interfaceButtons = TouchProbe::create(-130);
    scene_->addChild(map);
    scene_->addChild(interfaceButtons);
    ZRMediumBasePanel* panel = shownMediumFrame();

    tap(eng::Point(5, 5));        // far outside the picture
    tap(eng::Point(1000, 700));
    EXPECT_EQ(map->began, 0);
    EXPECT_EQ(interfaceButtons->began, 0);
    EXPECT_TRUE(counter_.senders.empty());

    tap(onScreen(panel->getCloseBtn()));
    EXPECT_EQ(counter_.senders, std::vector<eng::Object*>{panel->getCloseBtn()});
    EXPECT_EQ(map->began, 0);
}

TEST_F(ZRPanelTest, SmallFrameOverAMediumFrameTakesTouchesFirst)
{
    ZRMediumBasePanel* medium = shownMediumFrame();
    ZRSmallBasePanel* dialog = ZRSmallBasePanel::create();
    ZRButton* dialogButton = ZRButton::createWithImage("button.png");
    dialogButton->setTouchPriority(-131);
    // The point is the middle of the 60 x 40 picture.
    dialogButton->setPosition(eng::Point(30, 20));
    dialogButton->setOnClickListener(&counter_, eng::controlSelector(&ClickCounter::onClick));
    dialog->addChild(dialogButton);
    scene_->addChild(dialog);

    // The medium frame's close button lies under the dialog's blocking: nothing clicks.
    tap(onScreen(medium->getCloseBtn()));
    EXPECT_TRUE(counter_.senders.empty());
    tap(onScreen(dialogButton));
    EXPECT_EQ(counter_.senders, std::vector<eng::Object*>{dialogButton});

    // The blocking must end with the dialog: the same tap that did nothing before now reaches the
    // close button.
    dialog->removeFromParent();
    tap(onScreen(medium->getCloseBtn()));
    EXPECT_EQ(counter_.senders.back(), medium->getCloseBtn());
}

TEST_F(ZRPanelTest, MediumFrameWithoutBuildingClosesAndLogsItsEnd)
{
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous sink is put back before the assertions,
    // where a failed ASSERT would leave the test early.
    eng::LogSink previous = eng::setLogSink([&](eng::LogLevel, const std::string& line) { lines.push_back(line); });
    ZRMediumBasePanel* panel = shownMediumFrame();
    panel->removeFromParent();
    // Leaving the scene drops only the scene's reference. The pool still holds the panel, and the
    // destructor's line appears when it drains.
    eng::AutoreleasePool::current().drain();
    eng::setLogSink(previous);

    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("~ZRMediumBasePanel"), std::string::npos);
}

TEST_F(ZRPanelTest, MissingPicturesGiveNoFrame)
{
    // Only the two background pictures are taken away. Without its background, create has to give
    // null and not a partly built frame.
    eng::SpriteFrameCache::getInstance().removeSpriteFrameByName("bg_box1.png");
    eng::SpriteFrameCache::getInstance().removeSpriteFrameByName("dialog_bg.png");
    EXPECT_EQ(ZRMediumBasePanel::create(), nullptr);
    EXPECT_EQ(ZRSmallBasePanel::create(), nullptr);
}

} // namespace
