/*
 * Builds a small framed pop-up for one rune, with texts from the bag configuration and an optional
 * action button. Creation makes the frame and, if the rune is configured, its two labels; adding a
 * button later makes the frame taller and moves those labels up. A press on the button is passed
 * to the stored target and handler, while a touch that reaches the menu itself closes it. The
 * layout sizes are unscaled and are multiplied by the interface scale where they are used.
 */
#include "UI/Store/ZRRuneQuickMenu.h"

#include "Building/TechnologyConfigCache.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

constexpr const char* kFrame = "bg_mylook_dialog_2.png";
constexpr const char* kLabelFont = "Arial-BoldMT";
constexpr float kWidth = 230;
constexpr float kHeight = 130;
constexpr float kHeightWithButton = 200;
constexpr float kLabelLeft = 30;
constexpr float kNameBelowTop = 20;
constexpr float kInfoBelowTop = 60;
constexpr unsigned char kPopInOpacity = 76;

struct ButtonLook {
    const char* picture;
    const char* label;
};

// Indexed directly by the menu kind, so the order must follow _RuneQuickMenuType: 0 removes, 1
// sets, 2 chooses.
constexpr ButtonLook kButtons[] = {
    {"btn_box2_red.png", "卸下符文"},
    {"btn_box2_green.png", "镶嵌符文"},
    {"btn_box2_blue.png", "选择符文"},
};

} // namespace

ZRRuneQuickMenu* ZRRuneQuickMenu::create(const std::string& pid)
{
    auto* menu = new ZRRuneQuickMenu();
    return eng::autoreleasedOrNull(menu, menu->init(pid));
}

bool ZRRuneQuickMenu::init(const std::string& pid)
{
    if (!eng::Layer::init())
        return false;
    setTouchEnabled(true);
    const float s = interfaceScale();
    frame_ = eng::Scale9Sprite::createWithSpriteFrameName(kFrame, eng::Rect(28 * s, 58 * s, 1 * s, 1 * s));
    // An empty sprite stands in for a missing picture, so the other methods can use frame_ without
    // a null check.
    if (!frame_)
        frame_ = eng::Scale9Sprite::create();
    frame_->setContentSize(eng::Size(kWidth * s, kHeight * s));
    frame_->setAnchorPoint(eng::Point(0, 0.5f));
    addChild(frame_);

    const eng::Dictionary* item = TechnologyConfigCache::getInstance()->getBagConfigDict()->dictionaryForKey(pid);
    // Still a success, but both label pointers stay null, which is why addMenuButton tests them.
    if (!item)
        return true;
    const float top = frame_->getContentSize().height;
    nameLabel_ = makeLabel(item->valueForKey("name"), eng::Color3B{255, 223, 127}, top - kNameBelowTop * s);
    infoLabel_ = makeLabel(item->valueForKey("info"), eng::Color3B{255, 255, 255}, top - kInfoBelowTop * s);
    return true;
}

// The label hangs from its top left corner, so top is the height of its upper edge above the
// frame's bottom. The text box starts at 30 and is 200 wide, ending at the frame's width of 230.
ZRShadowLabel* ZRRuneQuickMenu::makeLabel(const std::string& text, const eng::Color3B& colour, float top)
{
    const float s = interfaceScale();
    ZRShadowLabel* label = ZRShadowLabel::create(text, kLabelFont, 19 * s, eng::Size(200 * s, 70 * s),
                                                 eng::TextAlignment::Left, eng::VerticalTextAlignment::Top);
    label->setColor(colour);
    label->setShadowColor(eng::Color3B{0, 0, 0});
    label->setAnchorPoint(eng::Point(0, 1));
    label->setPosition(eng::Point(kLabelLeft * s, top));
    frame_->addChild(label);
    return label;
}

// Pops in from opacity 76: within 0.1 s the frame becomes opaque and overshoots to 1.1 times its
// size, then settles at 1.0 in another 0.05 s.
void ZRRuneQuickMenu::onEnter()
{
    eng::Layer::onEnter();
    frame_->setOpacity(kPopInOpacity);
    frame_->runAction(eng::Sequence::create({
        eng::Spawn::create({eng::ScaleTo::create(0.1f, 1.1f), eng::FadeTo::create(0.1f, 255)}),
        eng::ScaleTo::create(0.05f, 1.0f),
    }));
}

void ZRRuneQuickMenu::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, TouchPriority, true);
}

bool ZRRuneQuickMenu::touchBegan(eng::Touch*)
{
    // The button, registered after the menu at the same priority, is asked first: any touch
    // that reaches the menu closes it and goes no further.
    removeFromParentAndCleanup(true);
    return true;
}

void ZRRuneQuickMenu::setMenuPosition(const eng::Point& point)
{
    frame_->setPosition(point);
}

// Needs the frame from init. The target is kept as a plain pointer without a retain, so it must
// outlive the menu or take it down first.
void ZRRuneQuickMenu::addMenuButton(int kind, eng::Object* target, eng::CallSelector handler)
{
    // Also guards the kButtons lookup below, which has no bounds check.
    if (kind < RUNE_QUICK_MENU_REMOVE || kind > RUNE_QUICK_MENU_CHOOSE)
        return;
    target_ = target;
    handler_ = handler;
    const float s = interfaceScale();
    const ButtonLook& look = kButtons[kind];
    ZRButton* button = ZRButton::createWithImageAndLabelScale(look.picture, look.label, 1.0f);
    if (button) {
        button->setPosition(eng::Point(frame_->getContentSize().width * 0.5f + 5 * s, 50 * s));
        button->setTouchPriority(TouchPriority);
        button->setOnClickListener(this, eng::controlSelector(&ZRRuneQuickMenu::menuButtonClicked));
        frame_->addChild(button);
    }
    // Label positions count from the frame's bottom, so a taller frame would leave them too low.
    // At scale 1 the name moves from 110 to 180 and the description from 70 to 140.
    const float height = kHeightWithButton * s;
    frame_->setContentSize(eng::Size(frame_->getContentSize().width, height));
    if (nameLabel_)
        nameLabel_->setPosition(eng::Point(kLabelLeft * s, height - kNameBelowTop * s));
    if (infoLabel_)
        infoLabel_->setPosition(eng::Point(kLabelLeft * s, height - kInfoBelowTop * s));
}

// The handler may take the menu down, so nothing follows the call. The menu doesn't close itself
// here.
void ZRRuneQuickMenu::menuButtonClicked(eng::Object*, unsigned)
{
    if (target_ && handler_)
        (target_->*handler_)();
}
