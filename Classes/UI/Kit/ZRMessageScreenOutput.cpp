/*
 * Shows two kinds of text over the game: toasts that stack upwards and fade, and a single
 * broadcast banner that is reused. The banner is built once in init and hidden between broadcasts,
 * while each toast is a fresh label that its own action sequence removes. Both are children of
 * this layer, so code that walks the children tells them apart by kBannerTag. While the layer is
 * on the stage it also turns posted text notifications into toasts.
 */
#include "UI/Kit/ZRMessageScreenOutput.h"

#include <vector>

#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {

const char* const kShowMessageTag = "NOTIFICATION_TAG_SHOW_MESSAGE_BY_TEXT";
const char* const kToastFont = "fonts/font_24_Message.fnt";

constexpr int kToastZ = 0;
constexpr int kBannerZ = 1;
constexpr float kToastStep = 36.0f;
constexpr float kToastHeight = 0.711f;  // of the window height
constexpr float kToastShown = 3.0f;
constexpr float kToastFade = 2.0f;
constexpr float kBroadcastShown = 7.0f;
constexpr float kBroadcastFade = 3.0f;

const eng::Color3B kBannerTextColor{230, 234, 62};
constexpr unsigned char kBannerShadowOpacity = 60;

}  // namespace

ZRMessageScreenOutput* ZRMessageScreenOutput::instance_ = nullptr;

// instance_ does not hold a reference: the new object is autoreleased, so the caller has to add it
// to the stage to keep it. After its destruction the next call makes another.
ZRMessageScreenOutput* ZRMessageScreenOutput::getInstance()
{
    if (!instance_)
        instance_ = create();
    return instance_;
}

ZRMessageScreenOutput* ZRMessageScreenOutput::create()
{
    auto* overlay = new ZRMessageScreenOutput();
    return eng::autoreleasedOrNull(overlay, overlay->init());
}

ZRMessageScreenOutput::~ZRMessageScreenOutput()
{
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    // An overlay made directly through create must not clear the pointer to the shared one.
    if (instance_ == this)
        instance_ = nullptr;
}

bool ZRMessageScreenOutput::init()
{
    if (!eng::Layer::init())
        return false;
    buildBanner();
    return true;
}

void ZRMessageScreenOutput::onEnter()
{
    eng::Layer::onEnter();
    // Registered in onEnter and removed in onExit, so notifications posted while the layer is off
    // the stage show nothing.
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRMessageScreenOutput::showMessageByText),
                                                       kShowMessageTag);
}

void ZRMessageScreenOutput::onExit()
{
    eng::NotificationCenter::getInstance().removeObserver(this, kShowMessageTag);
    eng::Layer::onExit();
}

void ZRMessageScreenOutput::buildBanner()
{
    const float scale = interfaceScale();
    const eng::Size size(800 * scale, 39 * scale);
    banner_ = eng::Scale9Sprite::createWithSpriteFrameName(
        "bg_speaker.png", eng::Rect(75 * scale, 0, 75 * scale, 39 * scale));
    if (!banner_) {
        eng::logError("ZRMessageScreenOutput: no bg_speaker.png; broadcasts cannot be shown");
        // init still succeeds, so toasts work without the banner.
        return;
    }
    banner_->setPreferredSize(size);
    banner_->setAnchorPoint(eng::Point(0.5f, 1.0f));
    banner_->setPosition(VisibleArea::top() - eng::Point(0, 108 * scale));
    // The fade of a broadcast takes its lines and text along.
    banner_->setCascadeOpacityEnabled(true);
    addChild(banner_, kBannerZ, kBannerTag);

    if (eng::Sprite* topLine = eng::Sprite::createWithSpriteFrameName("bg_speaker_line_1.png")) {
        topLine->setAnchorPoint(eng::Point(0.5f, 0.0f));
        topLine->setPosition(eng::Point(size.width * 0.5f, size.height));
        banner_->addChild(topLine);
    }
    if (eng::Sprite* bottomLine = eng::Sprite::createWithSpriteFrameName("bg_speaker_line_2.png")) {
        bottomLine->setAnchorPoint(eng::Point(0.5f, 1.0f));
        bottomLine->setPosition(eng::Point(size.width * 0.5f, 0));
        banner_->addChild(bottomLine);
    }

    // The text box is 700 wide in a banner of 800, which leaves 50 on each side at scale 1.
    bannerText_ = ZRShadowLabel::create("", "Arial", 24 * scale, eng::Size(700 * scale, 39 * scale),
                                        eng::TextAlignment::Center, eng::VerticalTextAlignment::Center);
    if (bannerText_) {
        bannerText_->setColor(kBannerTextColor);
        bannerText_->setShadowOpacity(kBannerShadowOpacity);
        bannerText_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        bannerText_->setPosition(eng::Point(size.width * 0.5f, size.height * 0.5f));
        banner_->addChild(bannerText_);
    } else {
        eng::logError("ZRMessageScreenOutput: the broadcast text label could not be made");
    }
    banner_->setVisible(false);
}

void ZRMessageScreenOutput::pushMessage(const char* text)
{
    const float scale = interfaceScale();
    // Older toasts move up before the new one is added, so the new one keeps the base position. In
    // a window 768 high at scale 1 a toast appears at about 546, and stands at 582 and 618 after
    // one and two more messages.
    for (eng::Node* child : getChildren()) {
        if (child->getTag() != kBannerTag)
            child->setPositionY(child->getPositionY() + kToastStep * scale);
    }

    eng::LabelBMFont* toast = eng::LabelBMFont::create(text ? text : "", kToastFont);
    if (!toast) {
        eng::logError("ZRMessageScreenOutput: toast \"%s\" not shown, font %s unavailable", text ? text : "",
                      kToastFont);
        return;
    }
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    toast->setPosition(eng::Point(window.width * 0.5f, window.height * kToastHeight));
    addChild(toast, kToastZ);
    // Shown for 3 seconds and faded for 2, then CallFuncN passes the label itself to
    // removeMessage.
    toast->runAction(eng::Sequence::create({
        eng::DelayTime::create(kToastShown),
        eng::FadeOut::create(kToastFade),
        eng::CallFuncN::create(this, eng::selector(&ZRMessageScreenOutput::removeMessage)),
    }));
}

void ZRMessageScreenOutput::pushBoardcastMessage(const char* text)
{
    if (!banner_ || !bannerText_) {
        eng::logError("ZRMessageScreenOutput: broadcast \"%s\" not shown, the banner is missing", text ? text : "");
        return;
    }
    const eng::Size& size = banner_->getPreferredSize();
    // A broadcast may interrupt the previous one. The old sequence has to stop, or its
    // hideBoardcast would cut the new text short, and the opacity has to be restored because the
    // fade may have been under way.
    banner_->stopAllActions();
    banner_->setVisible(true);
    banner_->setOpacity(255);
    bannerText_->setString(text ? text : "");
    bannerText_->setPosition(eng::Point(size.width * 0.5f, size.height * 0.5f));
    banner_->runAction(eng::Sequence::create({
        eng::DelayTime::create(kBroadcastShown),
        eng::FadeOut::create(kBroadcastFade),
        eng::CallFunc::create(this, eng::selector(&ZRMessageScreenOutput::hideBoardcast)),
    }));
}

void ZRMessageScreenOutput::hideBoardcast()
{
    if (!banner_)
        return;
    banner_->setVisible(false);
    if (bannerText_)
        bannerText_->setString("");
}

void ZRMessageScreenOutput::removeMessage(eng::Node* label)
{
    // The parent check skips a label that has already left this layer, and the tag check protects
    // the reusable banner.
    if (label && label->getParent() == this && label->getTag() != kBannerTag)
        removeChild(label, true);
}

void ZRMessageScreenOutput::removeAllMessage()
{
    // Collected first because removeChild changes the child list that the loop would be walking.
    std::vector<eng::Node*> toasts;
    for (eng::Node* child : getChildren()) {
        if (child->getTag() != kBannerTag)
            toasts.push_back(child);
    }
    for (eng::Node* toast : toasts)
        removeChild(toast, true);
}

void ZRMessageScreenOutput::showMessageByText(eng::Object* text)
{
    // The cast yields null for a null object as well as for one of another type, so both end in
    // the log.
    const auto* message = dynamic_cast<const eng::String*>(text);
    if (!message) {
        eng::logError("ZRMessageScreenOutput: %s posted without a text; no toast shown", kShowMessageTag);
        return;
    }
    pushMessage(message->text().c_str());
}
