/*
 * Shows a modal dialog that asks for a friend's nickname and hands the outcome to a delegate. It
 * sends nothing itself: on confirm or cancel the delegate is called with the dialog and can read
 * the entry through getText. init makes the frame first, since the title, edit box and buttons are
 * its children and are laid out as fractions of its size. Because of that the whole dialog moves
 * with the frame when editing starts and ends.
 */
#include "UI/Home/ZRFriendsAddLayer.h"

#include "UI/Home/ZRFriendsAddLayerDelegate.h"
#include "UI/Kit/ZRMessageScreenOutput.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/actions/Move.h"
#include "engine/base/Log.h"
#include "engine/editbox/EditBox.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const eng::Color4B kDimming{0, 0, 0, 110};
const eng::Color3B kTitleColour{90, 57, 0};
const eng::Color3B kPlaceholderColour{173, 137, 73};
constexpr float kTitleSize = 24;
constexpr float kTitleScale = 1.3f;
constexpr float kReturnToCentre = 0.2f;

eng::Point windowCentre()
{
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    return eng::Point(window.width / 2, window.height / 2);
}

// Null when the button can't be made, which makes addButtons and with it init fail.
ZRButton* dialogButton(const char* frame, const char* text, const eng::Size& preferred)
{
    ZRButton* button = ZRButton::createWithImageAndSmallLabel(frame, text);
    if (!button)
        return nullptr;
    button->setPreferredSize(preferred);
    button->setZoomOnTouchDown(true);
    button->setTouchPriority(ZRFriendsAddLayer::kTouchPriority);
    return button;
}

}  // namespace

ZRFriendsAddLayer* ZRFriendsAddLayer::create()
{
    auto* dialog = new ZRFriendsAddLayer();
    return eng::autoreleasedOrNull(dialog, dialog->init());
}

bool ZRFriendsAddLayer::init()
{
    if (!eng::LayerColor::initWithColor(kDimming))
        return false;
    // Needed for the dialog to receive touches at all; the priority and swallowing are set in
    // registerWithTouchDispatcher.
    setTouchEnabled(true);
    frame_ = eng::Sprite::createWithSpriteFrameName("dialog_bg.png");
    if (!frame_) {
        eng::logError("ZRFriendsAddLayer: no dialog_bg.png");
        return false;
    }
    frame_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    frame_->setPosition(windowCentre());
    addChild(frame_);
    const eng::Size frameSize = frame_->getContentSize();
    // Stops at the first part that fails, and create then returns null instead of a half-built
    // dialog.
    return addTitle(frameSize) && addEditBox(frameSize) && addButtons(frameSize);
}

bool ZRFriendsAddLayer::addTitle(const eng::Size& frameSize)
{
    const float size = kTitleSize * interfaceScale();
    eng::LabelTTF* title = eng::LabelTTF::create("添加好友", "Arial-BoldMT", size);
    eng::LabelTTF* shade = eng::LabelTTF::create("添加好友", "Arial-BoldMT", size);
    if (!title || !shade)
        return false;
    // A frame of 400 by 300 puts the title at (202, 220.2). The shade is added first and the title
    // lies over it, one unit left and up.
    const eng::Point place(frameSize.width * 0.505f, frameSize.height * 0.734f);
    shade->setScale(kTitleScale);
    shade->setPosition(place);
    frame_->addChild(shade);
    title->setScale(kTitleScale);
    title->setColor(kTitleColour);
    title->setPosition(place + eng::Point(-1, 1));
    frame_->addChild(title);
    return true;
}

bool ZRFriendsAddLayer::addEditBox(const eng::Size& frameSize)
{
    eng::Scale9Sprite* background = eng::Scale9Sprite::createWithSpriteFrameName("textbox.png");
    if (!background) {
        eng::logError("ZRFriendsAddLayer: no textbox.png");
        return false;
    }
    editBox_ = eng::EditBox::create(eng::Size(frameSize.width * 0.7f, frameSize.height * 0.13f), background);
    if (!editBox_)
        return false;
    editBox_->setPlaceHolder("   请输入好友昵称");
    editBox_->setPlaceholderFontColor(kPlaceholderColour);
    // The inner cast cuts the size to a whole number: at scale 1.2, 28.8 becomes 28.
    editBox_->setFont("Arial", static_cast<float>(static_cast<int>(24 * interfaceScale())));
    editBox_->setTouchPriority(kTouchPriority);
    editBox_->setDelegate(this);
    editBox_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    frame_->addChild(editBox_);
    placeEditBox();
    return true;
}

bool ZRFriendsAddLayer::addButtons(const eng::Size& frameSize)
{
    eng::SpriteFrame* blue = eng::SpriteFrameCache::getInstance().spriteFrameByName("btn_box2_blue.png");
    if (!blue) {
        eng::logError("ZRFriendsAddLayer: no btn_box2_blue.png");
        return false;
    }
    // Both buttons take the size of the blue picture, so they match even if the green one is drawn
    // at another size.
    const eng::Size preferred = blue->getOriginalSize();
    cancelButton_ = dialogButton("btn_box2_blue.png", "取消", preferred);
    confirmButton_ = dialogButton("btn_box2_green.png", "确认", preferred);
    if (!cancelButton_ || !confirmButton_)
        return false;
    cancelButton_->setPosition(eng::Point(frameSize.width * 0.3f, frameSize.height * 0.2f));
    confirmButton_->setPosition(eng::Point(frameSize.width * 0.7f, frameSize.height * 0.2f));
    cancelButton_->addTargetWithActionForControlEvents(
        this, eng::controlSelector(&ZRFriendsAddLayer::cancelBtnDidTouchUpInside), eng::ControlEvent::TouchUpInside);
    confirmButton_->addTargetWithActionForControlEvents(
        this, eng::controlSelector(&ZRFriendsAddLayer::confirmBtnDidTouchUpInside), eng::ControlEvent::TouchUpInside);
    frame_->addChild(cancelButton_);
    frame_->addChild(confirmButton_);
    return true;
}

// The place is relative to the frame, so the box keeps it wherever the frame moves. Needs frame_
// and editBox_ to be set.
void ZRFriendsAddLayer::placeEditBox()
{
    const eng::Size& frameSize = frame_->getContentSize();
    editBox_->setPosition(eng::Point(frameSize.width * 0.5f, frameSize.height * 0.53f));
}

bool ZRFriendsAddLayer::touchBegan(eng::Touch*)
{
    // Claiming every touch, together with the swallowing registration below, keeps touches from
    // reaching layers of later priority under the dialog.
    return true;
}

void ZRFriendsAddLayer::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

void ZRFriendsAddLayer::editBoxEditingDidBegin(eng::EditBox*)
{
    // The keyboard covers the lower half of the window: the dialog jumps above it.
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    // Stops a return move that is still running, which would otherwise pull the dialog back down
    // during editing.
    frame_->stopAllActions();
    // Brings the frame's upper edge to the top of the window: with a window 640 high and a frame
    // 300 high, the centre goes to 640 - 150 = 490.
    frame_->setPosition(eng::Point(frame_->getPositionX(), window.height - frame_->getContentSize().height / 2));
    placeEditBox();
    editBox_->setPlaceholderFontColor(kPlaceholderColour);
    if (ZRMessageScreenOutput* toasts = ZRMessageScreenOutput::getInstance())
        toasts->removeAllMessage();
}

void ZRFriendsAddLayer::editBoxEditingDidEnd(eng::EditBox*)
{
    // Glides back to the centre that init used, whether or not a name was entered.
    frame_->runAction(eng::MoveTo::create(kReturnToCentre, windowCentre()));
}

// Nothing to do while typing, as the text is read from the box on confirm.
void ZRFriendsAddLayer::editBoxTextChanged(eng::EditBox*, const std::string&) {}

void ZRFriendsAddLayer::editBoxReturn(eng::EditBox*)
{
    // The return key takes the same path as the confirm button, so an empty entry is ignored here
    // too.
    confirmBtnDidTouchUpInside(confirmButton_, eng::ControlEvent::TouchUpInside);
}

std::string ZRFriendsAddLayer::getText() const
{
    return editBox_->getText();
}

void ZRFriendsAddLayer::cancelBtnDidTouchUpInside(eng::Object*, unsigned)
{
    if (!delegate_)
        return;
    // Disabled before the call so that a second press can't report again. The delegate call comes
    // last and no member is used after it, so the delegate may remove the dialog.
    cancelButton_->setEnabled(false);
    delegate_->ZRFriendsAddLayerDidCancel(this);
}

void ZRFriendsAddLayer::confirmBtnDidTouchUpInside(eng::Object*, unsigned)
{
    // An empty name leaves the button enabled, so the player can type one and confirm again. A
    // name made of spaces is not empty and is passed on.
    if (!delegate_ || getText().empty())
        return;
    confirmButton_->setEnabled(false);
    delegate_->ZRFriendsAddLayerDidConfirm(this);
}
