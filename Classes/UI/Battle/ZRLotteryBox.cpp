/*
 * Creates all parts of a card once in init; after that a look is only a matter of card frame,
 * visibility and running actions. There are two base looks, setStateNormal with the prize shown
 * and setStateUnKnown with it hidden. The flash look starts from the first, the moving and
 * question mark looks from the second, so each resets what an earlier look left behind before
 * adding its own part. Everything on the card is centred through cardMiddle.
 */
#include "UI/Battle/ZRLotteryBox.h"

#include "UI/Battle/ZRPrizeRuneArt.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr float LabelFontSize = 19;
constexpr float LabelGap = 10;

// The frame's sprite; an empty one (the cache has logged the missing frame) keeps the card
// whole without its picture.
eng::Sprite* frameSprite(const char* frame)
{
    if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame))
        return sprite;
    return eng::Sprite::create();
}

} // namespace

ZRLotteryBox* ZRLotteryBox::create()
{
    auto* box = new ZRLotteryBox();
    return eng::autoreleasedOrNull(box, box->init());
}

bool ZRLotteryBox::init()
{
    if (!eng::Sprite::init())
        return false;
    card_ = frameSprite("soldier_h.png");
    // The card's lower left corner lies on the box's origin, so a point measured in the card's
    // size is also a point in the box. cardMiddle depends on this.
    card_->setAnchorPoint(eng::Point(0, 0));
    addChild(card_);

    picture_ = eng::Sprite::create();
    picture_->setPosition(cardMiddle());
    addChild(picture_);

    const float cardWidth = card_->getContentSize().width;
    nameLabel_ = ZRShadowLabel::create("重甲兵", "Arial", LabelFontSize);
    nameLabel_->setColor(eng::Color3B(0, 0, 0));
    nameLabel_->setAnchorPoint(eng::Point(0.5f, 1));
    // The labels are anchored at their top edge and lie below the card, hence the negative
    // heights.
    nameLabel_->setPosition(eng::Point(cardWidth / 2, -5));
    card_->addChild(nameLabel_);

    countLabel_ = ZRShadowLabel::create("X 10", "Arial", LabelFontSize);
    countLabel_->setColor(eng::Color3B(138, 0, 0));
    countLabel_->setAnchorPoint(eng::Point(0.5f, 1));
    // The count hangs under the name: with a name 22 high its top is at -5 - 22 - 10 = -37. The
    // height is that of the initial text; later names do not move the count.
    countLabel_->setPosition(eng::Point(cardWidth / 2, -5 - nameLabel_->getContentSize().height - LabelGap));
    card_->addChild(countLabel_);

    questionMark_ = frameSprite("soldier_h_turn_mark.png");
    questionMark_->setPosition(cardMiddle());
    addChild(questionMark_);

    // Added last, so the flash is drawn over the other parts.
    flash_ = frameSprite("soldier_h_turn_flash.png");
    flash_->setPosition(cardMiddle());
    addChild(flash_);

    // Must follow the creation of every child, because it uses the labels, the picture, the
    // question mark and the flash.
    setStateNormal();
    return true;
}

void ZRLotteryBox::setPic(const std::string& frame)
{
    // An unknown frame leaves the earlier picture in place.
    if (eng::SpriteFrame* picture = eng::SpriteFrameCache::getInstance().spriteFrameByName(frame))
        picture_->setDisplayFrame(picture);
    picture_->setPosition(cardMiddle());
}

void ZRLotteryBox::setRunePic(const std::string& itemId)
{
    // The icon is found by its tag alone, so the old one has to go before another with the same
    // tag is added. It goes even when the new item has no icon.
    if (getRuneIcon())
        removeChildByTag(RuneIconTag);
    eng::Node* icon = createPrizeRuneIcon(itemId);
    if (!icon)
        return;
    icon->setTag(RuneIconTag);
    icon->setScale(0.8f);
    icon->setPosition(cardMiddle());
    addChild(icon);
}

// Null for a prize that has no rune icon, so callers test the result.
eng::Node* ZRLotteryBox::getRuneIcon() const
{
    return getChildByTag(RuneIconTag);
}

void ZRLotteryBox::setStateNormal()
{
    setCardFrame("soldier_h.png");
    setPrizeVisible(true);
    questionMark_->setVisible(false);
    // The flash turns in an endless action, which has to be stopped as well as hidden.
    flash_->stopAllActions();
    flash_->setVisible(false);
}

void ZRLotteryBox::setStateFlash()
{
    // This also stops an earlier rotation; otherwise a second call would add another one and the
    // flash would turn twice as fast. One turn takes 12 s, 30 degrees per second.
    setStateNormal();
    flash_->setVisible(true);
    flash_->runAction(eng::RepeatForever::create(eng::RotateBy::create(12, 360)));
}

void ZRLotteryBox::setStateUnKnown()
{
    setCardFrame("soldier_h_turn.png");
    setPrizeVisible(false);
    questionMark_->setVisible(false);
    flash_->setVisible(false);
}

void ZRLotteryBox::setStateAnim()
{
    setStateUnKnown();
    // Comes after setStateUnKnown, which sets the still face-down frame that this one replaces.
    setCardFrame("soldier_h_turn_play.png");
}

void ZRLotteryBox::setStateWenHao()
{
    setStateUnKnown();
    questionMark_->setVisible(true);
    // Stopping and resetting the scale lets a repeated call start afresh from full size. The pulse
    // runs once and takes half a second.
    questionMark_->stopAllActions();
    questionMark_->setScale(1);
    questionMark_->runAction(
        eng::Sequence::create({eng::ScaleTo::create(0.25f, 1.2f), eng::ScaleTo::create(0.25f, 1.0f)}));
}

void ZRLotteryBox::setCardFrame(const char* frame)
{
    // Without the frame the card keeps the one it shows, so the box stays usable.
    if (eng::SpriteFrame* picture = eng::SpriteFrameCache::getInstance().spriteFrameByName(frame))
        card_->setDisplayFrame(picture);
}

void ZRLotteryBox::setPrizeVisible(bool visible)
{
    nameLabel_->setVisible(visible);
    countLabel_->setVisible(visible);
    picture_->setVisible(visible);
    if (eng::Node* icon = getRuneIcon())
        icon->setVisible(visible);
}

eng::Point ZRLotteryBox::cardMiddle() const
{
    const eng::Size& size = card_->getContentSize();
    return eng::Point(size.width / 2, size.height / 2);
}
