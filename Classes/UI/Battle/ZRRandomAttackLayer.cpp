/*
 * Lays out the random raid page from the top down, placing each part from the lower edge of the
 * one above, so moving or resizing the button shifts the description and the cost row with it.
 * Gaps and text sizes follow the frame width relative to 1024, and narrow screens get a smaller,
 * lower button. A tap does not start the raid here: it asks the resource store for permission and
 * then posts a notification.
 */
#include "UI/Battle/ZRRandomAttackLayer.h"

#include "Data/ZRCommon.h"
#include "Data/ZRNumberAtlas.h"
#include "Data/ZRResourcesManager.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelAtlas.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr float FontSize = 24;

float scaleFactor()
{
    return eng::Director::getInstance()->getFrameSize().width / 1024.0f;
}

bool isNarrowScreen()
{
    // The limit is inclusive: a 16:9 screen (0.5625) counts as narrow, a 4:3 screen (0.75) does
    // not.
    return VisibleArea::getAspectRatio() <= 0.6;
}

ZRShadowLabel* shadowLabel(const char* text, float size, const eng::Color3B& colour)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, "Arial-BoldMT", size);
    label->setColor(colour);
    label->setShadowColor(eng::Color3B(0, 0, 0));
    return label;
}

} // namespace

ZRRandomAttackLayer* ZRRandomAttackLayer::create(const eng::Size& size)
{
    auto* page = new ZRRandomAttackLayer();
    return eng::autoreleasedOrNull(page, page->initWithSize(size));
}

bool ZRRandomAttackLayer::initWithSize(const eng::Size& size)
{
    if (!eng::Layer::init())
        return false;
    setContentSize(size);
    const float s = scaleFactor();

    if (eng::Sprite* background = eng::Sprite::create("bg_fuben_player.jpg")) {
        const eng::Size& picture = background->getContentSize();
        background->setPosition(eng::Point(size.width / 2, size.height / 2));
        // Each axis is stretched on its own, so the picture covers the page without keeping its
        // proportions. The test avoids dividing by an empty picture's size.
        if (picture.width > 0 && picture.height > 0) {
            background->setScaleX(size.width / picture.width);
            background->setScaleY(size.height / picture.height);
        }
        addChild(background);
    }

    attackButton_ = ZRButton::createWithImage("FB_war.png");
    // The button is the one required picture: without it creation fails, whereas a missing
    // background is just left out.
    if (!attackButton_)
        return false;
    attackButton_->setTouchPriority(ButtonTouchPriority);
    attackButton_->setOnClickListener(this, static_cast<eng::ControlSelector>(&ZRRandomAttackLayer::roundAttackBtnClicked));
    eng::Point buttonPlace(size.width / 2, size.height * 0.62f);
    if (isNarrowScreen()) {
        attackButton_->setScale(0.7f);
        buttonPlace.y -= 22 * s;
    }
    attackButton_->setPosition(buttonPlace);
    addChild(attackButton_);

    // Half the scaled height below the button's centre. A centre at 400 with a height of 200 at
    // scale 0.7 gives 330.
    const float buttonBottom = buttonPlace.y - attackButton_->getContentSize().height * attackButton_->getScale() / 2;
    ZRShadowLabel* description =
        shadowLabel("通过互联网联机，随机选择一名玩家进行战斗", FontSize * 0.8f * s, eng::Color3B(123, 123, 123));
    description->setAnchorPoint(eng::Point(0.5f, 1));
    description->setPosition(eng::Point(size.width / 2, buttonBottom - 10 * s));
    addChild(description);

    // The description hangs from its top edge, so its height is subtracted to find its lower end
    // before the gap of 20 units.
    addCostRow(buttonBottom - 10 * s - description->getContentSize().height - 20 * s);
    return true;
}

void ZRRandomAttackLayer::addCostRow(float top)
{
    const float s = scaleFactor();
    const float shift = isNarrowScreen() ? -10 * s : 0;
    // The row's parts are anchored by their lower edges and grow upwards, so the line lies 40
    // units below the given top.
    const float baseline = top - 40 * s;
    // The caption ends at this x and the gold icon starts 10 units to its right.
    const float middle = getContentSize().width / 2 + shift;

    ZRShadowLabel* caption = shadowLabel("所需消耗:", FontSize * s, eng::Color3B(255, 255, 255));
    caption->setAnchorPoint(eng::Point(1, 0));
    caption->setPosition(eng::Point(middle, baseline));
    addChild(caption);

    eng::Sprite* gold = eng::Sprite::createWithSpriteFrameName("icon_golds.png");
    // An empty sprite stands in for a missing icon, because the price below is positioned from it.
    if (!gold)
        gold = eng::Sprite::create();
    gold->setScale(0.6f);
    gold->setAnchorPoint(eng::Point(0, 0));
    gold->setPosition(eng::Point(middle + 10 * s, baseline));
    addChild(gold);

    const int price = ZRResourcesManager::getInstance()->getAttackGlod();
    priceLabel_ = eng::LabelAtlas::create(converToZRNumberAtlas(intToString(price)), "number/number_5.png",
                                          static_cast<unsigned>(23 * s), static_cast<unsigned>(40 * s), ',');
    // The page stays usable without the digits; getPriceLabel then returns null.
    if (!priceLabel_)
        return;
    priceLabel_->setScale(0.7f);
    priceLabel_->setColor(eng::Color3B(255, 255, 0));
    priceLabel_->setAnchorPoint(eng::Point(0, 0));
    // Uses a fixed distance from the icon's left edge, so the icon's width has no effect on the
    // price.
    priceLabel_->setPosition(eng::Point(gold->getPositionX() + 50 * s, baseline + 3 * s));
    addChild(priceLabel_);
}

void ZRRandomAttackLayer::roundAttackBtnClicked(eng::Object*, unsigned)
{
    // The store tells a refusal itself; the hub sends the search and starts the raid.
    if (ZRResourcesManager::getInstance()->canAttack())
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_NAVI_ATTACK_USER", nullptr);
}
