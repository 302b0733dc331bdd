/*
 * Builds one hidden popup with two buttons and reuses it for whichever row is touched. show()
 * writes the player and clan ids into the button tags, and a press reads the id back from the tag
 * of the pressed button and posts it as an integer. The tags are the only place where the ids are
 * kept, so show() has to run before a press can lead anywhere.
 */
#include "UI/Home/ZRVisitSwitchLayer.h"

#include "Data/ZRResourcesManager.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/touch/Touch.h"

namespace {

constexpr const char* TagShowUserHome = "NOTIFICATION_TAG_UI_SHOW_USER_HOME";
constexpr const char* TagShowUserGroup = "NOTIFICATION_TAG_UI_SHOW_USER_GROUP";
constexpr const char* LabelFont = "fonts/font_24_building_soldier.fnt";
const eng::Rect kCapInsets{28, 16, 40, 72};
const eng::Size kPopupSize{230, 190};
constexpr float kButtonWidthShare = 0.52f;

}  // namespace

ZRVisitSwitchLayer* ZRVisitSwitchLayer::create()
{
    auto* popup = new ZRVisitSwitchLayer();
    return eng::autoreleasedOrNull(popup, popup->init());
}

bool ZRVisitSwitchLayer::init()
{
    if (!eng::Layer::init())
        return false;
    background_ = eng::Scale9Sprite::createWithSpriteFrameName("bg_mylook_dialog.png", kCapInsets);
    if (!background_) {
        eng::logError("ZRVisitSwitchLayer: no bg_mylook_dialog.png");
        return false;
    }
    const float scale = interfaceScale();
    // Set before the buttons are made, since addButton() places them by shares of this preferred
    // size.
    background_->setPreferredSize(eng::Size(kPopupSize.width * scale, kPopupSize.height * scale));
    // Opens to the right of the screen's centre line.
    background_->setAnchorPoint(eng::Point(0, 0.5f));
    background_->setPosition(VisibleArea::center());
    addChild(background_);
    // With a scale of 1 the background is 230 by 190, so the buttons stand at x = 230 * 0.52 =
    // 119.6, this one at y = 190 * 0.68 = 129.2 and the next at 190 * 0.32 = 60.8.
    baseButton_ = addButton("btn_box2_green.png", "访问主城", 0.68f);
    clanButton_ = addButton("btn_box2_blue.png", "访问公会", 0.32f);
    // A missing button makes the whole popup fail, while a missing label is only logged and leaves
    // its button blank but working.
    if (!baseButton_ || !clanButton_)
        return false;
    setVisible(false);
    return true;
}

ZRButton* ZRVisitSwitchLayer::addButton(const char* frame, const char* text, float heightShare)
{
    ZRButton* button = ZRButton::createWithImage(frame);
    if (!button)
        return nullptr;
    button->setTouchPriority(kTouchPriority);
    // btnClicked() ignores tags below 1, so a button does nothing until show() has given it an id.
    button->setTag(0);
    const eng::Size& size = background_->getPreferredSize();
    button->setPosition(eng::Point(size.width * kButtonWidthShare, size.height * heightShare));
    button->addTargetWithActionForControlEvents(this, eng::controlSelector(&ZRVisitSwitchLayer::btnClicked),
                                                eng::ControlEvent::TouchUpInside);
    if (eng::LabelBMFont* label = eng::LabelBMFont::create(text, LabelFont)) {
        const eng::Size& buttonSize = button->getContentSize();
        label->setPosition(eng::Point(buttonSize.width / 2, buttonSize.height / 2));
        button->addChild(label);
    } else {
        eng::logError("ZRVisitSwitchLayer: the label %s cannot be made with %s", text, LabelFont);
    }
    background_->addChild(button);
    return button;
}

void ZRVisitSwitchLayer::show(int playerId, int clanId, const eng::Touch* touch)
{
    setVisible(true);
    // Only the height follows the touch; x stays where init() put it. Without a touch the popup
    // opens at its last height.
    if (touch)
        background_->setPositionY(touch->getLocation().y);
    baseButton_->setTag(playerId);
    clanButton_->setTag(clanId);
    const int ownId = ZRResourcesManager::getInstance()->getPlayerID();
    // With an own id of 7, player 7 turns the button off and player 9 turns it on again. Id 0
    // leaves it enabled, but its press is dropped in btnClicked().
    baseButton_->setEnabled(!(playerId == ownId && playerId != 0));
    clanButton_->setVisible(clanId != 0);
}

void ZRVisitSwitchLayer::hide()
{
    setVisible(false);
}

void ZRVisitSwitchLayer::btnClicked(eng::Object* button, unsigned)
{
    auto* pressed = dynamic_cast<ZRButton*>(button);
    // The cast gives null for a sender that is no ZRButton, and an id of 0 or less is never
    // posted.
    if (!pressed || pressed->getTag() < 1)
        return;
    const char* tag = pressed == baseButton_ ? TagShowUserHome : TagShowUserGroup;
    eng::NotificationCenter::getInstance().postNotification(tag, eng::Integer::create(pressed->getTag()));
}
