/*
 * Drives the war map's dialog layer inside a real scene: a test fills a DialogBuilder, shows it,
 * taps through the touch dispatcher, and then reads back the node tree and the recorded callbacks.
 * The fixture opens a war map for the test and hands its dialog layer to the recording target, so
 * that a callback can itself show another box. Boxes are the layer's direct children, and a
 * confirmation's buttons come in child order, OK before cancel. A box has to be shown before it is
 * pressed, because the tap point is worked out from the button's place in the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Map/DialogBuilder.h"
#include "Map/ZRTerrainDialogLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Value.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/WarMapFixture.h"

namespace {

// The callbacks' target: it notes each call with the user object its sender carried.
class DialogAnswers : public eng::Object {
public:
    void onOk(eng::Object* sender, unsigned) { note("ok", sender); }
    void onCancel(eng::Object* sender, unsigned) { note("cancel", sender); }
    // Answers a confirmation with a notice, as a scouting result does.
    void onOkShowNotice(eng::Object* sender, unsigned)
    {
        note("ok", sender);
        DialogBuilder notice;
        notice.type = DialogBuilder::Notice;
        notice.text = "侦查成功";
        dialog->showDialog(notice, nullptr, nullptr);
    }

    std::vector<std::string> calls;
    std::vector<eng::Object*> senders;
    // Set by the fixture's SetUp. onOkShowNotice uses it without a check, so it has to be set
    // before a box with that callback is pressed.
    ZRTerrainDialogLayer* dialog = nullptr;

private:
    // Both vectors grow by one entry per call, so index i of senders belongs to index i of calls.
    // The sender must be a node, as the cast is unchecked; a node without a user object is
    // recorded as null.
    void note(const char* what, eng::Object* sender)
    {
        calls.push_back(what);
        senders.push_back(static_cast<eng::Node*>(sender)->getUserObject());
    }
};

class ZRTerrainDialogLayerTest : public WarMapFixture {
protected:
    void SetUp() override
    {
        WarMapFixture::SetUp();
        scene_ = open(MAP_MODEL_WAR, warW(2));
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // goes on with dialog_ still null.
        ASSERT_NE(scene_, nullptr);
        dialog_ = scene_->getDialogLayer();
        answers_.dialog = dialog_;
    }

    // The boxes on show, and the buttons of one.
    std::vector<eng::Node*> boxes() const { return dialog_->getChildren(); }

    // Looks at direct children only and keeps their order. The tests rely on it: in a confirmation
    // index 0 is OK and index 1 is cancel.
    static std::vector<ZRButton*> buttons(eng::Node* box)
    {
        std::vector<ZRButton*> found;
        for (eng::Node* child : box->getChildren()) {
            if (auto* button = dynamic_cast<ZRButton*>(child))
                found.push_back(button);
        }
        return found;
    }

    // Finds the message because it is the box's own TTF child; a button's caption is a bitmap-font
    // label one level further down. Null if the box has no such label.
    static eng::LabelTTF* text(eng::Node* box)
    {
        for (eng::Node* child : box->getChildren()) {
            if (auto* label = dynamic_cast<eng::LabelTTF*>(child))
                return label;
        }
        return nullptr;
    }

    static std::string caption(ZRButton* button)
    {
        for (eng::Node* child : button->getChildren()) {
            if (auto* label = dynamic_cast<eng::LabelBMFont*>(child))
                return label->getString();
        }
        return "";
    }

    // Leaves the type at the builder's default, which is expected to give the two-button
    // confirmation. Tests change single fields of the returned builder for their own case.
    DialogBuilder confirm()
    {
        DialogBuilder builder;
        builder.text = "确定要进攻吗？";
        builder.target = &answers_;
        builder.okCallback = eng::controlSelector(&DialogAnswers::onOk);
        builder.cancelCallback = eng::controlSelector(&DialogAnswers::onCancel);
        return builder;
    }

    // Begins and ends the touch at the same point, so that it counts as a tap and not a drag. The
    // id goes up afterwards, so two taps of a test are distinct touches, and the frame is stepped
    // with zero time so that timed actions do not advance.
    void tapAt(const eng::Point& at)
    {
        eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({nextId_}, {at});
        touches.touchesEnded({nextId_}, {at});
        ++nextId_;
        eng::Director::getInstance()->stepFrame(0);
    }

    // A node's position is given in its parent's space, hence the conversion through the parent
    // and not through the button.
    void press(ZRButton* button) { tapAt(button->getParent()->convertToWorldSpace(button->getPosition())); }

    ZRTerrainScene* scene_ = nullptr;
    ZRTerrainDialogLayer* dialog_ = nullptr;
    DialogAnswers answers_;
    int nextId_ = 1;
};

TEST_F(ZRTerrainDialogLayerTest, AConfirmationHasOkOnTheRightAndCancelOnTheLeft)
{
    EXPECT_FALSE(dialog_->isVisible());
    DialogBuilder builder = confirm();
    dialog_->showDialog(builder, nullptr, nullptr);
    eng::Director::getInstance()->stepFrame(0);
    ASSERT_TRUE(dialog_->isVisible());
    ASSERT_EQ(boxes().size(), 1u);
    eng::Node* box = boxes()[0];
    EXPECT_EQ(box->getPosition(), VisibleArea::center());
    const float w = box->getContentSize().width;
    const float h = box->getContentSize().height;
    ASSERT_EQ(buttons(box).size(), 2u);
    EXPECT_FLOAT_EQ(buttons(box)[0]->getPosition().x, 0.7f * w);
    EXPECT_EQ(caption(buttons(box)[0]), "确定");
    EXPECT_FLOAT_EQ(buttons(box)[1]->getPosition().x, 0.3f * w);
    EXPECT_EQ(caption(buttons(box)[1]), "取消");
    // Numerically below the -130 of the probe that gets no touch while a box is up, in the
    // swallowing test further down.
    EXPECT_EQ(buttons(box)[0]->getTouchPriority(), -132);
    ASSERT_NE(text(box), nullptr);
    EXPECT_FLOAT_EQ(text(box)->getPosition().y, 0.5f * h + 38 * interfaceScale());
    press(buttons(box)[1]);
    EXPECT_EQ(answers_.calls, std::vector<std::string>{"cancel"});
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ZRTerrainDialogLayerTest, NoticesHaveOneCentredOkButtonWhateverTheCancelHolds)
{
    // The builder still carries the cancel callback from confirm() and gets a cancel label too, so
    // a single button shows that the type decides and not what the cancel fields hold.
    for (int type : {DialogBuilder::Notice, DialogBuilder::PictureNotice}) {
        DialogBuilder builder = confirm();
        builder.type = type;
        builder.cancelLabel = "不要";
        dialog_->showDialog(builder, nullptr, nullptr);
        eng::Node* box = boxes().back();
        ASSERT_EQ(buttons(box).size(), 1u) << type;
        EXPECT_FLOAT_EQ(buttons(box)[0]->getPosition().x, 0.5f * box->getContentSize().width);
        // Without a picture the text stands where a notice's does.
        EXPECT_FLOAT_EQ(text(box)->getPosition().y, 0.5f * box->getContentSize().height + 38 * interfaceScale());
        dialog_->hideDialog();
    }
}

TEST_F(ZRTerrainDialogLayerTest, APictureNoticeShowsThePictureAboveTheText)
{
    DialogBuilder builder;
    builder.type = DialogBuilder::PictureNotice;
    builder.text = "救援成功";
    builder.picture = eng::Sprite::createWithSpriteFrameName("icon_map_redpoint_2.png");
    ASSERT_NE(builder.picture, nullptr);
    dialog_->showDialog(builder, nullptr, nullptr);
    eng::Node* box = boxes()[0];
    // The box takes the builder's own sprite as its child, not a copy of it.
    EXPECT_EQ(builder.picture->getParent(), box);
    EXPECT_FLOAT_EQ(builder.picture->getPosition().y, 0.7f * box->getContentSize().height);
    // The text hangs below the picture's lower edge with a gap of 10 scaled units. In a box 300
    // high with a picture 60 high at scale 1, it stands at 210 - 30 - 10 = 170.
    EXPECT_FLOAT_EQ(text(box)->getPosition().y, builder.picture->getPosition().y -
                                                    builder.picture->getContentSize().height / 2 -
                                                    10 * interfaceScale());
}

TEST_F(ZRTerrainDialogLayerTest, ATextTooLongForTheBoxEndsInAnEllipsisBetweenItsTopAndItsButtons)
{
    std::string longText;
    for (int sentence = 0; sentence < 12; ++sentence)
        longText += "是否花费20个宝石使盟友立即复活？";
    for (int type : {DialogBuilder::Confirm, DialogBuilder::Notice}) {
        SCOPED_TRACE(type);
        for (const std::string& said : {std::string("确定要进攻吗？"), longText}) {
            DialogBuilder builder = confirm();
            builder.type = type;
            builder.text = said.c_str();
            dialog_->showDialog(builder, nullptr, nullptr);
            eng::Node* box = boxes().back();
            const eng::LabelTTF* label = text(box);
            ASSERT_NE(label, nullptr);
            // Half the height of the drawn block, taken as centred on the label's position: 3
            // lines of 30 reach 45 above and 45 below it. The upper edge must stay inside the box
            // and the lower one clear of the buttons.
            const float half = label->getLines().size() * label->getLineHeight() / 2;
            EXPECT_LE(label->getPosition().y + half, box->getContentSize().height);
            for (ZRButton* button : buttons(box))
                EXPECT_GE(label->getPosition().y - half, button->boundingBox().maxY());
            if (said == longText) {
                // The ellipsis takes three bytes in UTF-8, so the last three chars of the string
                // are compared as one character.
                EXPECT_EQ(label->getString().substr(label->getString().size() - 3), "…");
                // Guards against cutting too much: the long text still has to fill at least three
                // lines.
                EXPECT_GT(label->getLines().size(), 2u);
            } else {
                EXPECT_EQ(label->getString(), said);
            }
            dialog_->hideDialog();
        }
    }
}

TEST_F(ZRTerrainDialogLayerTest, AQuotedNameIsShortenedToHalfALineOfTheText)
{
    EXPECT_EQ(ZRTerrainDialogLayer::quotedName("Harrow"), "Harrow");
    EXPECT_EQ(ZRTerrainDialogLayer::quotedName(""), "");
    const std::string quoted = ZRTerrainDialogLayer::quotedName(std::string(80, 'W'));
    EXPECT_EQ(quoted.substr(quoted.size() - 3), "…");
    EXPECT_EQ(quoted.substr(0, 3), "WWW");
    DialogBuilder builder = confirm();
    builder.text = quoted.c_str();
    dialog_->showDialog(builder, nullptr, nullptr);
    const eng::LabelTTF* label = text(boxes().back());
    // One line is required before front() is read, and it also shows that the shortened name does
    // not wrap.
    ASSERT_EQ(label->getLines().size(), 1u);
    EXPECT_LE(label->getLines().front().width, label->getDimensions().width / 2);
}

TEST_F(ZRTerrainDialogLayerTest, AnEmptyCallbackOnlyClosesTheBox)
{
    DialogBuilder builder = confirm();
    builder.okCallback = nullptr;
    dialog_->showDialog(builder, nullptr, nullptr);
    press(buttons(boxes()[0])[0]);
    EXPECT_TRUE(answers_.calls.empty());
    EXPECT_FALSE(dialog_->isVisible());
}

TEST_F(ZRTerrainDialogLayerTest, EachButtonCarriesItsOwnObject)
{
    eng::RetainPtr<eng::Integer> node(eng::Integer::create(10));
    DialogBuilder builder = confirm();
    dialog_->showDialog(builder, node.get(), nullptr);
    // Counted while the box is up. The RetainPtr keeps the object alive after the box has gone, so
    // the count can still be read then.
    const unsigned held = node->referenceCount();
    press(buttons(boxes()[0])[0]);
    ASSERT_EQ(answers_.senders.size(), 1u);
    EXPECT_EQ(answers_.senders[0], node.get());
    // The box let go of the object with its buttons.
    EXPECT_LT(node->referenceCount(), held);
    dialog_->showDialog(builder, node.get(), nullptr);
    press(buttons(boxes()[0])[1]);
    EXPECT_EQ(answers_.senders[1], nullptr);
}

TEST_F(ZRTerrainDialogLayerTest, OnePressClosesEveryStackedBoxAndCallsOnlyItsOwnCallback)
{
    DialogBuilder builder = confirm();
    dialog_->showDialog(builder, nullptr, nullptr);
    dialog_->showDialog(builder, nullptr, nullptr);
    ASSERT_EQ(boxes().size(), 2u);
    // Both boxes come from the same builder and share the centre, so their OK buttons coincide. A
    // single "ok" shows that the tap did not run through to the second box.
    press(buttons(boxes()[1])[0]);
    EXPECT_EQ(answers_.calls, std::vector<std::string>{"ok"});
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(dialog_->isVisible());
}

TEST_F(ZRTerrainDialogLayerTest, ANoticeShownByTheCallbackStaysUntilItsOwnOk)
{
    DialogBuilder builder = confirm();
    builder.okCallback = eng::controlSelector(&DialogAnswers::onOkShowNotice);
    dialog_->showDialog(builder, nullptr, nullptr);
    press(buttons(boxes()[0])[0]);
    // The old box has to be cleared without taking the new one along. If the layer emptied itself
    // after running the callback, the notice would vanish with the confirmation.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(text(boxes()[0])->getString(), "侦查成功");
    ASSERT_EQ(buttons(boxes()[0]).size(), 1u);
    // The notice was built without a target or callbacks, so its OK does nothing but close it.
    press(buttons(boxes()[0])[0]);
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(dialog_->isVisible());
}

TEST_F(ZRTerrainDialogLayerTest, AShownBoxSwallowsTouchesAndAClosedOneLetsThemThrough)
{
    TouchProbe* panel = TouchProbe::create(-130);
    TouchProbe* map = TouchProbe::create(0);
    scene_->addChild(panel);
    scene_->addChild(map);
    eng::Director::getInstance()->stepFrame(0);
    DialogBuilder builder = confirm();
    dialog_->showDialog(builder, nullptr, nullptr);
    eng::Director::getInstance()->stepFrame(0);
    // A point near the corner, away from the centred box: the layer holds back touches beside its
    // box as well as those on it.
    tapAt(eng::Point{20, 20});
    EXPECT_EQ(panel->began, 0);
    EXPECT_EQ(map->began, 0);
    press(buttons(boxes()[0])[0]);
    // The press that closes the box is itself kept from the panel; the next tap is the first one
    // to get through.
    EXPECT_EQ(panel->began, 0);
    tapAt(eng::Point{20, 20});
    EXPECT_EQ(panel->began, 1);
}

}  // namespace
