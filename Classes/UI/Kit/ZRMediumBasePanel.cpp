/*
 * Assembles the framed panel that other screens fill: init scales the frame, adds picture and
 * title, and places an empty content layer, after which callers add the buttons they want.
 * Positions are derived from the picture's size, so the content size has to be set before the
 * parts are placed. The title and button methods rely on a successful init.
 */
#include "UI/Kit/ZRMediumBasePanel.h"

#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Log.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr int FrameTouchPriority = -130;
constexpr int ContentLayerTag = 1;
const char* const FramePicture = "bg_box1.png";
const char* const TitleFont = "fonts/font_32_building_soldier.fnt";

} // namespace

ZRMediumBasePanel* ZRMediumBasePanel::create()
{
    auto* panel = new ZRMediumBasePanel();
    return eng::autoreleasedOrNull(panel, panel->init());
}

ZRMediumBasePanel::~ZRMediumBasePanel()
{
    eng::logInfo("~ZRMediumBasePanel");
}

bool ZRMediumBasePanel::init()
{
    if (!ZRPanel::init())
        return false;
    setTouchEnabled(true);
    setTouchPriority(FrameTouchPriority);

    const eng::Director* director = eng::Director::getInstance();
    // With 640 of 768 design units visible in height the panel is drawn at 640 / 768, about 0.83.
    setScale(director->getVisibleSize().height / director->getDesignResolutionSize().height);

    eng::Sprite* background = eng::Sprite::createWithSpriteFrameName(FramePicture);
    titleLabel_ = eng::LabelBMFont::create("", TitleFont);
    if (!background || !titleLabel_) {
        eng::logError("ZRMediumBasePanel: missing \"%s\" or \"%s\"", FramePicture, TitleFont);
        // A false result makes create return null, so titleLabel_ is set in every panel that
        // create hands out and setTitle can use it unchecked.
        return false;
    }
    background->setAnchorPoint(eng::Point(0, 0));
    addChild(background);
    const eng::Size size = background->getContentSize();
    setContentSize(size);

    titleLabel_->setPosition(eng::Point(0.5f * size.width, 0.92f * size.height));
    addChild(titleLabel_);

    contentLayer_ = eng::Layer::create();
    // The layer covers 0.16 to 0.86 of the frame's height, leaving the title at 0.92 and the strip
    // at the bottom free.
    contentLayer_->setContentSize(eng::Size(size.width, 0.7f * size.height));
    setContentLayer(contentLayer_);
    return true;
}

void ZRMediumBasePanel::setContentLayer(eng::Layer* layer)
{
    layer->setPosition(eng::Point(0, 0.16f * getContentSize().height));
    addChild(layer, 0, ContentLayerTag);
}

void ZRMediumBasePanel::setTitle(const std::string& text)
{
    titleLabel_->setString(text);
}

ZRButton* ZRMediumBasePanel::addButton(const std::string& frame, eng::Object* target, eng::ControlSelector selector)
{
    ZRButton* button = ZRButton::createWithImage(frame);
    if (!button)
        return nullptr;
    addChild(button);
    button->setOnClickListener(target, selector);
    return button;
}

void ZRMediumBasePanel::addCloseBtn(eng::Object* target, eng::ControlSelector selector)
{
    closeBtn_ = addButton("button_close.png", target, selector);
    if (!closeBtn_)
        return;
    const float scale = interfaceScale();
    const eng::Size& frame = getContentSize();
    const eng::Size& button = closeBtn_->getContentSize();
    // For a button of 60 by 60 in a frame of 800 by 600 at scale 1 this gives (748, 562).
    closeBtn_->setPosition(eng::Point(frame.width - button.width + 8 * scale,
                                      frame.height - 0.8f * button.height + 10 * scale));
}

void ZRMediumBasePanel::addBackBtn(eng::Object* target, eng::ControlSelector selector)
{
    backBtn_ = addButton("btn_back.png", target, selector);
    if (!backBtn_)
        return;
    const float scale = interfaceScale();
    const eng::Size& frame = getContentSize();
    const eng::Size& button = backBtn_->getContentSize();
    backBtn_->setPosition(eng::Point(button.width - 16 * scale, frame.height - 0.8f * button.height + 10 * scale));
}

void ZRMediumBasePanel::addConfirmBtn(eng::Object* target, eng::ControlSelector selector, void* userData)
{
    confirmBtn_ = addButton("button_confirm.png", target, selector);
    if (!confirmBtn_)
        return;
    // The raw pointer is handed over as it is, so what it points to must live as long as the click
    // handler may read it.
    confirmBtn_->setUserData(userData);
    confirmBtn_->setPosition(eng::Point(0.5f * getContentSize().width, 0.75f * confirmBtn_->getContentSize().height));
}
