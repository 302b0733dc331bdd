/*
 * Checks the tutorial's dialog on a running scene: which touches it claims and reports, which
 * parts it shows, and where its lines, tip box and hand stand. Taps go through the director's
 * dispatcher, and a probe beneath the dialog tells whether they got past it. SetUp loads the
 * shared sheets before the dialog is created and then sets a step below 100. The last test covers
 * the portrait sheet, which must go with its last user and not before.
 */
#include <string>
#include <vector>

#include "UI/Tutorial/ZRGuideDialog.h"
#include "UI/Tutorial/ZRGuideDialogDelegate.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/game/UI/Tutorial/GuideStageFixture.h"

namespace {

// Keeps the calls in the order they arrive, so a test can check their sequence as well as their
// number.
class DialogListener : public ZRGuideDialogDelegate {
public:
    void onDialogTouchBegan(eng::Touch*) override { events.push_back("began"); }
    void onDialogTouchEnded(eng::Touch*) override { events.push_back("ended"); }
    std::vector<std::string> events;
};

class ZRGuideDialogTest : public GuideStageFixture {
protected:
    void SetUp() override
    {
        GuideStageFixture::SetUp();
        // The common sheets the road preloads hold the arrow; the dialog loads the portraits.
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("uihub_normal_1.plist");
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("uihub_normal_3.plist");
        dialog_ = ZRGuideDialog::create();
        ASSERT_NE(dialog_, nullptr);
        scene_->addChild(dialog_);
        // The tutorial counts as over from step 100 on, so a lower step is needed for touches to
        // be claimed.
        arriveAtStep(5);
    }

    // Kept alive by the scene it was added to; a test that removes it sets this to null.
    ZRGuideDialog* dialog_ = nullptr;
};

} // namespace

TEST_F(ZRGuideDialogTest, WithoutADelegateAClaimedTouchIsStillClaimed)
{
    // No enable rectangle is set, so the dialog claims the tap although it has no one to report it
    // to.
    EXPECT_FALSE(tapReachesBeneath(eng::Point(512, 384)));
}

TEST_F(ZRGuideDialogTest, OnlyClaimedTouchesReachTheDelegate)
{
    DialogListener listener;
    dialog_->setDialogDelegate(&listener);
    EXPECT_EQ(dialog_->getDialogDelegate(), &listener);
    // The rectangle runs from 100 to 180 both ways: (140, 140) falls inside and passes unreported,
    // while (600, 400) is claimed and reported.
    dialog_->addEnableRect(eng::Rect(100, 100, 80, 80));
    EXPECT_TRUE(tapReachesBeneath(eng::Point(140, 140)));
    EXPECT_TRUE(listener.events.empty());
    EXPECT_FALSE(tapReachesBeneath(eng::Point(600, 400)));
    // The extra parentheses keep the macro from splitting its arguments at the comma in the
    // braces.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(ZRGuideDialogTest, HidingEveryPartStillBlocks)
{
    // showAll is not literal: the right portrait, the tip box and the hand stay hidden.
    dialog_->showAll();
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_TRUE(dialog_->getBox()->isVisible());
    EXPECT_TRUE(dialog_->getArrow()->isVisible());
    EXPECT_TRUE(dialog_->getLeftPortrait()->isVisible());
    EXPECT_FALSE(dialog_->getRightPortrait()->isVisible());
    EXPECT_FALSE(dialog_->getTipBox()->isVisible());
    EXPECT_FALSE(dialog_->getHand()->isVisible());

    // Hides the dialog node along with its parts, yet the tap below is still claimed, so blocking
    // does not depend on visibility.
    dialog_->hideAll();
    for (const eng::Node* part : std::vector<const eng::Node*>{dialog_, dialog_->getBox(), dialog_->getArrow(),
                                                               dialog_->getLeftPortrait(), dialog_->getRightPortrait(),
                                                               dialog_->getTipBox(), dialog_->getHand()})
        EXPECT_FALSE(part->isVisible());
    EXPECT_FALSE(tapReachesBeneath(eng::Point(512, 384)));

    dialog_->showHand(eng::Point(300, 200));
    EXPECT_TRUE(dialog_->getHand()->isVisible());
    EXPECT_EQ(dialog_->getHand()->getPosition(), eng::Point(300, 200));
}

TEST_F(ZRGuideDialogTest, TheLinesStandFivePointsApartUnderTheFirst)
{
    dialog_->getLine1()->setString("欢迎来到你的主城！");
    dialog_->getLine2()->setString("这里是第二行");
    dialog_->getLine3()->setString("第三行");
    // Must follow the strings, because the height of a line decides where the next one goes. A
    // line at 120 that is 30 high puts the next at 120 - 30 - 5 = 85.
    dialog_->resetLabelPosition();
    const eng::LabelTTF* lines[] = {dialog_->getLine1(), dialog_->getLine2(), dialog_->getLine3()};
    const float boxHeight = dialog_->getBox()->getContentSize().height;
    EXPECT_EQ(lines[0]->getPosition(), eng::Point(70, 0.6f * boxHeight));
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]->getPosition().x, 70);
        EXPECT_FLOAT_EQ(lines[i]->getPosition().y,
                        lines[i - 1]->getPosition().y - lines[i - 1]->getContentSize().height - 5);
        EXPECT_EQ(lines[i]->getAnchorPoint(), eng::Point(0, 0));
    }
    dialog_->resetLabelPosition1();
    EXPECT_EQ(lines[2]->getPosition().x, 35);
}

TEST_F(ZRGuideDialogTest, TheTipBoxStandsOnThePoint)
{
    dialog_->showTipText("可增加建造队列", eng::Point(400, 300), eng::Size(180, 60));
    const eng::Scale9Sprite* tip = dialog_->getTipBox();
    EXPECT_TRUE(tip->isVisible());
    const eng::Rect box = tip->boundingBox();
    EXPECT_EQ(box.size, eng::Size(180, 60));
    // The given point is the middle of the bottom edge, so this box spans 310 to 490 across and
    // 300 to 360 up.
    EXPECT_EQ(eng::Point(box.midX(), box.minY()), eng::Point(400, 300));
    EXPECT_EQ(dialog_->getTipLabel()->getString(), "可增加建造队列");
    // In the box's own coordinates: half the width of 180, and six tenths of the height of 60.
    EXPECT_EQ(dialog_->getTipLabel()->getPosition(), eng::Point(90, 36));
}

TEST_F(ZRGuideDialogTest, TheArrowPulsesBetweenAlmostOneAndOneTenth)
{
    dialog_->getArrow()->setVisible(true);
    eng::Director* director = eng::Director::getInstance();
    // Sampled every 0.3 seconds. 0.9 comes up once, at the start; after that the samples alternate
    // between 1.1 and 0.99.
    const float expected[] = {0.9f, 1.1f, 0.99f, 1.1f, 0.99f};
    for (float scale : expected) {
        director->stepFrame(0.3f);
        EXPECT_NEAR(dialog_->getArrow()->getScale(), scale, 1e-4);
    }
}

TEST_F(ZRGuideDialogTest, ThePortraitSheetStaysWhileAnotherScreenUsesIt)
{
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    // Without this check the final expectation of a missing frame could pass because it had never
    // been loaded.
    ASSERT_NE(frames.spriteFrameByName(ZRGuideDialog::LeftPortraitFrame), nullptr);
    // The splash screen loaded the sheet for the road too: the dialog's going leaves it.
    frames.addSpriteFramesWithFile(ZRGuideDialog::PortraitSheet);
    dialog_->removeFromParent();
    dialog_ = nullptr;
    // Drops references still waiting in the pool, so the dialog is really gone before the frame is
    // looked up.
    eng::AutoreleasePool::current().drain();
    EXPECT_NE(frames.spriteFrameByName(ZRGuideDialog::LeftPortraitFrame), nullptr);

    // A dialog that is the sheet's last user takes it with it.
    frames.removeSpriteFramesFromFile(ZRGuideDialog::PortraitSheet);
    ZRGuideDialog* alone = ZRGuideDialog::create();
    ASSERT_NE(alone, nullptr);
    // The drain then takes just the reference from create, which leaves the release below as the
    // last one and destroys the dialog there.
    alone->retain();
    eng::AutoreleasePool::current().drain();
    alone->release();
    EXPECT_EQ(frames.spriteFrameByName(ZRGuideDialog::LeftPortraitFrame), nullptr);
}
