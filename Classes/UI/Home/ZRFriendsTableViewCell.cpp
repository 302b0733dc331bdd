/*
 * Draws one row of the friends list: name, honour score with icon, divider, arrow, VIP mark and a
 * highlight behind them. init builds the row once, and the setters then refill it each time the
 * table reuses the cell. Only the name label is required; the other parts may be null when their
 * picture is missing, so code that uses them checks first. The VIP mark follows the end of the
 * name, so both setName and setIsVip place it again.
 */
#include "UI/Home/ZRFriendsTableViewCell.h"

#include "Data/ZRNumberAtlas.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelFit.h"
#include "engine/base/Log.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {

const eng::Color3B kNameColour{201, 195, 179};
const eng::Color3B kHighlightColour{0, 25, 46};
constexpr unsigned char kHighlightOpacity = 153;
constexpr float kMargin = 15.0f;  // unscaled
constexpr float kRowWidth = 175.0f;
constexpr float kArrowGap = 4.0f;
// The name sits a tenth of the row below its top; the digits half that below the icon's top.
constexpr float kTopGap = ZRFriendsTableViewCell::kHeight / 10;
constexpr float kHonourScale = 0.7f;
// The character in the atlas's first cell; the others follow in ASCII order, so '0' (48) is cell
// 4, counting from 0 at ',' (44).
constexpr unsigned kFirstAtlasGlyph = ',';

eng::Sprite* frameSprite(const char* name)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name);
    if (!sprite)
        eng::logError("ZRFriendsTableViewCell: no %s", name);
    return sprite;
}

}  // namespace

ZRFriendsTableViewCell* ZRFriendsTableViewCell::create()
{
    auto* cell = new ZRFriendsTableViewCell();
    return eng::autoreleasedOrNull(cell, cell->init());
}

bool ZRFriendsTableViewCell::init()
{
    if (!eng::TableViewCell::init())
        return false;
    const float scale = interfaceScale();
    // The upper edge of the name, measured from the row's bottom: a height of 80 would give a gap
    // of 8 and a top of 72 times the scale.
    const float top = (kHeight - kTopGap) * scale;

    highlight_ = frameSprite("bg_friendslist_over.png");
    if (highlight_) {
        highlight_->setAnchorPoint(eng::Point(0, 0));
        highlight_->setScaleX(1.35f);
        highlight_->setScaleY(0.95f);
        highlight_->setColor(kHighlightColour);
        highlight_->setOpacity(kHighlightOpacity);
        highlight_->setVisible(false);
        addChild(highlight_);
    }

    // The placeholder text gives the label a line height, which the honour row below is placed by
    // before a real name is set.
    nameLabel_ = eng::LabelTTF::create("username", "Arial", 24 * scale);
    if (!nameLabel_)
        return false;
    nameLabel_->setColor(kNameColour);
    nameLabel_->setAnchorPoint(eng::Point(0, 1));
    nameLabel_->setPosition(eng::Point(kMargin, top));
    addChild(nameLabel_);

    const eng::Point honourPlace(kMargin, top - nameLabel_->getContentSize().height);
    honorIcon_ = frameSprite("icon_honor_b.png");
    float iconWidth = 0;
    if (honorIcon_) {
        honorIcon_->setScale(kHonourScale);
        honorIcon_->setAnchorPoint(eng::Point(0, 1));
        honorIcon_->setPosition(honourPlace);
        addChild(honorIcon_);
        iconWidth = honorIcon_->getContentSize().width;
    }

    honorLabel_ = eng::LabelAtlas::create("0", "number/number_6.png", static_cast<unsigned>(23 * scale),
                                          static_cast<unsigned>(40 * scale), kFirstAtlasGlyph);
    if (honorLabel_) {
        honorLabel_->setScale(kHonourScale);
        honorLabel_->setAnchorPoint(eng::Point(0, 1));
        // The content width ignores the icon's own scale, so it is multiplied in: a 40-unit icon
        // takes 28, and the digits start 28 + 15 = 43 to the right of its left edge.
        honorLabel_->setPosition(honourPlace + eng::Point(iconWidth * kHonourScale + kMargin, -kTopGap / 2 * scale));
        addChild(honorLabel_);
    } else {
        eng::logError("ZRFriendsTableViewCell: the honour digits cannot be made");
    }

    divider_ = frameSprite("line_friendslist.png");
    if (divider_) {
        divider_->setAnchorPoint(eng::Point(0, 0));
        addChild(divider_);
    }
    nextArrow_ = frameSprite("icon_next.png");
    if (nextArrow_) {
        nextArrow_->setAnchorPoint(eng::Point(0, 0.5f));
        nextArrow_->setPosition(honourPlace + eng::Point(145 * scale, -2 * scale));
        addChild(nextArrow_);
    }
    vipMark_ = frameSprite("icon_mark_vip.png");
    if (vipMark_) {
        vipMark_->setAnchorPoint(eng::Point(0, 1));
        vipMark_->setVisible(false);
        addChild(vipMark_);
    }
    return true;
}

void ZRFriendsTableViewCell::onSelected(bool selected)
{
    if (highlight_)
        highlight_->setVisible(selected);
}

void ZRFriendsTableViewCell::setName(const std::string& name)
{
    name_ = name;
    // A name that would reach the row's arrow ends in an ellipsis before it.
    const float arrowX = nextArrow_ ? nextArrow_->getPositionX() : kRowWidth * interfaceScale();
    // The room runs from the label's left edge to just before the arrow. At interface scale 1 the
    // arrow stands at 15 + 145 = 160, leaving 160 - 4 - 15 = 141; without an arrow the row's width
    // of 175 leaves 156. name_ keeps the full name, so getName is not affected by the shortening.
    ZRLabelFit::setShortened(*nameLabel_, name, arrowX - kArrowGap - nameLabel_->getPositionX());
    placeVipMark();
}

const std::string& ZRFriendsTableViewCell::getName() const
{
    return name_;
}

void ZRFriendsTableViewCell::setHonorScore(int honour)
{
    if (honorLabel_)
        honorLabel_->setString(converToZRNumberAtlas(std::to_string(honour)));
}

void ZRFriendsTableViewCell::setIsVip(unsigned long vip)
{
    if (!vipMark_)
        return;
    vipMark_->setVisible(vip != 0);
    placeVipMark();
}

void ZRFriendsTableViewCell::placeVipMark()
{
    if (!vipMark_)
        return;
    const float scale = interfaceScale();
    // Uses the width of the text as shown, so it must run after the label changes. At scale 1 a
    // name 60 wide puts the mark at x 15 + 60 + 5 = 80, three units below the name's top.
    vipMark_->setPosition(nameLabel_->getPosition() +
                          eng::Point(nameLabel_->getContentSize().width + 5 * scale, -3 * scale));
}
