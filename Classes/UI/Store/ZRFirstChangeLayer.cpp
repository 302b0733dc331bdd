/*
 * Builds the VIP offer window once and afterwards just posts notifications when a button is
 * clicked. The init method works out the VIP days left, creates frame_ and then lets three build
 * methods hang their parts on it at fractions of its size, so frame_ and daysLeft_ must be set
 * before they run. Both states of the status line are created, and daysLeft_ decides which one is
 * visible. The sprite sheet is taken in init and given back by the destructor.
 */
#include "UI/Store/ZRFirstChangeLayer.h"

#include <string>

#include "Data/ZRNumberAtlas.h"
#include "Data/ZRResourcesManager.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelAtlas.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr long long kSecondsPerDay = 86400;
const eng::Color3B kBenefitColour(138, 0, 0);
const eng::Color3B kStatusColour(90, 57, 0);

float s()
{
    return interfaceScale();
}

// Falls back to a blank sprite when the sheet has no such frame, so callers can position and add
// the result without a null check.
eng::Sprite* frameOrEmpty(const std::string& frame)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : eng::Sprite::create();
}

}  // namespace

ZRFirstChangeLayer* ZRFirstChangeLayer::create()
{
    auto* layer = new ZRFirstChangeLayer();
    return eng::autoreleasedOrNull(layer, layer->init());
}

// Gives the sheet back just when init managed to load it, so that loads and removals stay in
// balance.
ZRFirstChangeLayer::~ZRFirstChangeLayer()
{
    if (sheetLoaded_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(kSheet);
}

// Works on a signed 64-bit difference, so an end in the past comes out negative and is caught by
// the test below.
unsigned ZRFirstChangeLayer::daysLeft(unsigned vipEnd, long long serverNow)
{
    const long long left = static_cast<long long>(vipEnd) - serverNow;
    // A vipEnd of 0 means no VIP and is tested by itself: with a negative serverNow the difference
    // alone would be positive.
    if (vipEnd == 0 || left <= 0)
        return 0;
    // Rounds up by adding a day less one second before the division. With 90000 seconds left,
    // 176399 / 86400 gives 2; with exactly 86400 left, 172799 / 86400 gives 1.
    return static_cast<unsigned>((left + kSecondsPerDay - 1) / kSecondsPerDay);
}

bool ZRFirstChangeLayer::init()
{
    if (!eng::Layer::init())
        return false;
    sheetLoaded_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    if (!sheetLoaded_)
        eng::logError("ZRFirstChangeLayer: the sheet %s could not be loaded", kSheet);
    const ZRResourcesManager& store = *ZRResourcesManager::getInstance();
    // The store keeps when VIP ends in server time, not the seconds left.
    const long long serverNow =
        static_cast<long long>(eng::Clock::current().wallSeconds()) - static_cast<long long>(store.getTimeDelta());
    eng::logInfo("vipDate: %u", store.getVipDate());
    // Must come before buildStatus, which prints this number and picks the visible line by it.
    daysLeft_ = daysLeft(store.getVipDate(), serverNow);
    setTouchEnabled(true);
    frame_ = frameOrEmpty("bg_box1.png");
    frame_->setPosition(VisibleArea::center());
    // Scales the frame, and with it all its children, to the screen height relative to 768. A
    // screen 640 high gives about 0.83.
    frame_->setScale(VisibleArea::getVisibleRect().size.height / 768.0f);
    addChild(frame_);
    buildBenefits();
    buildStatus();
    buildButtons();
    return true;
}

// Lays out three columns centred at 0.2, 0.5 and 0.8 of the frame's width: an icon, a caption
// below it and a second line that mixes words with atlas digits.
void ZRFirstChangeLayer::buildBenefits()
{
    const eng::Size size = frame_->getContentSize();
    // Turns fractions of the frame into its own unscaled coordinates; the frame's scale is applied
    // on top when it is drawn.
    const auto at = [&size](float x, float y) { return eng::Point(x * size.width, y * size.height); };
    eng::Sprite* title = frameOrEmpty("packs_title.png");
    title->setPosition(at(0.5f, 0.88f));
    frame_->addChild(title);
    const auto text = [this, &at](const char* words, const eng::Point& anchor, float x, float y) {
        if (ZRShadowLabel* label = ZRShadowLabel::create(words, "Arial", 24 * s())) {
            label->setAnchorPoint(anchor);
            label->setPosition(at(x, y));
            label->setColor(kBenefitColour);
            frame_->addChild(label);
        }
    };
    // Digits go through converToZRNumberAtlas first, because the atlas picture starts at ',' and
    // has its own cell order. The cell size is cut to whole pixels after scaling.
    const auto number = [this, &at](const char* digits, float x, float y) {
        eng::LabelAtlas* label = eng::LabelAtlas::create(converToZRNumberAtlas(digits), "number/number_6.png",
                                                         static_cast<unsigned>(23 * s()), static_cast<unsigned>(40 * s()), ',');
        if (!label)
            return;
        label->setAnchorPoint(eng::Point(0, 0.5f));
        label->setPosition(at(x, y));
        label->setScale(0.9f);
        frame_->addChild(label);
    };
    const eng::Point centre(0.5f, 0.5f);
    const eng::Point left(0, 0.5f);
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* icon = frameOrEmpty("icon_vip" + std::to_string(i + 1) + ".png");
        icon->setPosition(at(0.2f + 0.3f * static_cast<float>(i), 0.6f));
        frame_->addChild(icon);
    }
    text("每天登录送", centre, 0.2f, 0.43f);
    // Numbers are anchored at their left edge, so the x values of a number and of the words beside
    // it are tuned to each other; a longer number needs the neighbour moved.
    number("30", 0.137f, 0.38f);
    text("宝石", left, 0.193f, 0.38f);
    text("金币、圣水储量", centre, 0.5f, 0.43f);
    text("上限提升", left, 0.39f, 0.38f);
    // The atlas draws a per-cent sign in the cell of ','.
    number("50,", 0.518f, 0.38f);
    text("资源生产效率", centre, 0.8f, 0.43f);
    text("增加", left, 0.725f, 0.38f);
    number("50,", 0.79f, 0.38f);
    if (ZRCarving* separator = ZRCarving::createWithCount(44)) {
        separator->setAnchorPoint(left);
        separator->setPosition(at(0.08f, 0.31f));
        frame_->addChild(separator);
    }
}

// Creates the "not a VIP" line and the three parts of the "days left" line at the same height,
// then shows one or the other.
void ZRFirstChangeLayer::buildStatus()
{
    const eng::Size size = frame_->getContentSize();
    const float y = 0.23f * size.height;
    // Hands back null when the label can't be created; the caller checks all four results together
    // before using them.
    const auto statusLabel = [this](const std::string& words, const char* font, float fontSize, const eng::Color3B& colour,
                                    const eng::Point& anchor) {
        ZRShadowLabel* label = ZRShadowLabel::create(words, font, fontSize * s());
        if (!label)
            return label;
        label->setAnchorPoint(anchor);
        label->setColor(colour);
        label->setShadowOpacity(100);
        frame_->addChild(label);
        return label;
    };
    notVipLine_ = statusLabel("您还不是VIP会员，立即充值成为VIP会员", "Arial", 24, kStatusColour, eng::Point(0.5f, 0.5f));
    dayCount_ = statusLabel(std::to_string(daysLeft_), "Arial-BoldMT", 38, kBenefitColour, eng::Point(0.5f, 0.5f));
    vipLeftLine_ = statusLabel("您的VIP会员期限剩余", "Arial", 24, kStatusColour, eng::Point(1, 0.5f));
    dayUnit_ = statusLabel("天", "Arial", 24, kStatusColour, eng::Point(0, 0.5f));
    if (!notVipLine_ || !dayCount_ || !vipLeftLine_ || !dayUnit_)
        return;
    notVipLine_->setPosition(eng::Point(0.5f * size.width, y));
    const float countX = 0.643f * size.width;
    dayCount_->setPosition(eng::Point(countX, y));
    // The count is centred on countX, and its neighbours are placed from its measured width so
    // that more digits push them apart. With a count 40 wide and a scale of 1, the sentence ends
    // at countX - 25 and the unit starts at countX + 25.
    const float halfCount = dayCount_->getContentSize().width / 2;
    vipLeftLine_->setPosition(eng::Point(countX - halfCount - 5 * s(), y));
    dayUnit_->setPosition(eng::Point(countX + halfCount + 5 * s(), y));
    // Since a part day counts as one, the last seconds of VIP still show the count of 1 and not
    // the other line.
    const bool vip = daysLeft_ >= 1;
    notVipLine_->setVisible(!vip);
    dayCount_->setVisible(vip);
    vipLeftLine_->setVisible(vip);
    dayUnit_->setVisible(vip);
}

// Both buttons come from one table of frame, place and action; a further button needs just one
// more row.
void ZRFirstChangeLayer::buildButtons()
{
    const eng::Size size = frame_->getContentSize();
    const struct {
        const char* frame;
        float x;
        float y;
        void (ZRFirstChangeLayer::*action)(eng::Object*, unsigned);
    } buttons[] = {
        {"button_quickbuy.png", 0.5f, 0.1f, &ZRFirstChangeLayer::payButtonClicked},
        {"button_close.png", 0.92f, 0.92f, &ZRFirstChangeLayer::closeButtonClicked},
    };
    for (const auto& spec : buttons) {
        ZRButton* button = ZRButton::createWithImage(spec.frame);
        // A button that can't be created is left out without stopping the next one.
        if (!button)
            continue;
        button->setPosition(eng::Point(spec.x * size.width, spec.y * size.height));
        button->setTouchPriority(kTouchPriority);
        button->setOnClickListener(this, eng::controlSelector(spec.action));
        frame_->addChild(button);
    }
}

// Asks for the exchange page by notification; this window neither opens it nor closes itself here.
void ZRFirstChangeLayer::payButtonClicked(eng::Object* /*sender*/, unsigned /*event*/)
{
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_SHOW_HALL_BUY_LAYER", this);
}

// The layer doesn't remove itself: closing is left to whoever observes the notification.
void ZRFirstChangeLayer::closeButtonClicked(eng::Object* /*sender*/, unsigned /*event*/)
{
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER", this);
}

// Registers as a swallowing delegate. Together with touchBegan, which accepts each touch, this
// keeps touches from what lies beneath the window.
void ZRFirstChangeLayer::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

bool ZRFirstChangeLayer::touchBegan(eng::Touch* /*touch*/)
{
    return true;
}
