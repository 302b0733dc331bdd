/*
 * Lays out one row of the war history once and leaves what differs between wars to three setters.
 * init places the versus mark, flag and name as a chain, each starting where the one before ends,
 * with the time below and the ribbons, title and button to the right. The setters only change
 * texts and pictures on those children. A row taken over for another war therefore needs all three
 * calls, or it keeps showing part of the former one.
 */
#include "UI/ClanWar/ZRGroupBattleHistoryTableViewCell.h"

#include <string>

#include "Data/ZRTimeConvert.h"
#include "UI/Kit/ScreenParts.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const eng::Color3B Ink{62, 44, 14};

// Anchored at the middle of its left edge, so a text set later grows to the right and the start
// stays in place.
ZRShadowLabel* inkLabel(const char* text, const char* font, const eng::Point& at)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, font, 24 * interfaceScale());
    label->setColor(Ink);
    label->setAnchorPoint(eng::Point(0, 0.5f));
    label->setPosition(at);
    return label;
}

// An unknown frame name leaves the sprite with the picture it had.
void showFrame(eng::Sprite* sprite, const std::string& frame)
{
    if (eng::SpriteFrame* found = eng::SpriteFrameCache::getInstance().spriteFrameByName(frame))
        sprite->setDisplayFrame(found);
}

} // namespace

ZRGroupBattleHistoryTableViewCell* ZRGroupBattleHistoryTableViewCell::create(const eng::Size& size)
{
    auto* cell = new ZRGroupBattleHistoryTableViewCell();
    return eng::autoreleasedOrNull(cell, cell->init(size));
}

// The size argument has no effect: the row works out its own 800 by 170 design size, which has to
// agree with the list's cellSizeForTable.
bool ZRGroupBattleHistoryTableViewCell::init(const eng::Size&)
{
    if (!eng::TableViewCell::init())
        return false;
    // At a visible height of 768 the ratio is 1 and, with an interface scale of 1, the row is 170
    // high; at 1536 it is 340. Only the height follows this ratio.
    const float ratio = static_cast<float>(VisibleArea::getVisibleRect().size.height / 768.0);
    const float s = interfaceScale();
    const float w = 800 * s;
    const float h = 170 * ratio * s;
    versusMark_ = ScreenParts::frameSprite("club_vs.png");
    versusMark_->setAnchorPoint(eng::Point(0, 0.5f));
    versusMark_->setPosition(eng::Point(0.06f * w, 0.62f * h));
    addChild(versusMark_);
    flag_ = ScreenParts::frameSprite("icon_club_mark_1.png");
    flag_->setScale(0.7f);
    flag_->setAnchorPoint(eng::Point(0, 0.5f));
    flag_->setPosition(eng::Point(0.06f * w + versusMark_->getContentSize().width + 15 * s, 0.62f * h));
    addChild(flag_);
    // The content size ignores the sprite's scale, hence the 0.7 again. At scale 1, with a mark 60
    // wide and a flag 100 wide, the flag starts at 48 + 60 + 15 = 123 and the name at 123 + 70 +
    // 15 = 208.
    opponentLabel_ = inkLabel("", "Arial-BoldMT",
                              eng::Point(flag_->getPosition().x + flag_->getContentSize().width * 0.7f + 15 * s, 0.62f * h));
    addChild(opponentLabel_);
    endTimeCaption_ = inkLabel("结束时间：", "Arial", eng::Point(0.06f * w, 0.27f * h));
    addChild(endTimeCaption_);
    endTimeLabel_ = inkLabel("", "Arial", eng::Point(0.06f * w + endTimeCaption_->getContentSize().width + 3 * s, 0.27f * h));
    addChild(endTimeLabel_);

    // The ribbons' top edge. With both factors at 1 it is 136 * 1.1 = 149.6 in a row 170 high.
    const float ribbonY = 0.8f * 170 * s * (ratio + 0.1f);
    leftRibbon_ = ScreenParts::frameSprite("warlog_bg_winlose_2.png");
    leftRibbon_->setAnchorPoint(eng::Point(0, 1));
    leftRibbon_->setPosition(eng::Point(0.56f * w, ribbonY));
    addChild(leftRibbon_);
    rightRibbon_ = ScreenParts::frameSprite("warlog_bg_winlose_2.png");
    rightRibbon_->setAnchorPoint(eng::Point(0, 1));
    // Mirrored about its left-edge anchor, so this ribbon reaches leftwards from 0.76 * w, towards
    // the left one.
    rightRibbon_->setScaleX(-1);
    rightRibbon_->setPosition(eng::Point(0.76f * w, ribbonY));
    addChild(rightRibbon_);
    const eng::Size& ribbon = leftRibbon_->getContentSize();
    resultTitle_ = ScreenParts::frameSprite("battlefield_title_lose.png");
    resultTitle_->setPosition(eng::Point(0.56f * w + 1.37f * ribbon.width, ribbonY - 0.5f * ribbon.height));
    resultTitle_->setVisible(false);
    addChild(resultTitle_);

    detailButton_ = ZRButton::createWithImageAndSmallLabel("btn_box2_green.png", "查看战报");
    // The plain button stands in when the picture button cannot be made, because the calls below
    // and the list use the button without a null check.
    if (!detailButton_)
        detailButton_ = ZRButton::create();
    detailButton_->setPreferredSize(detailButton_->getContentSize());
    detailButton_->setTouchPriority(DetailButtonPriority);
    detailButton_->setAnchorPoint(eng::Point(1, 0.5f));
    detailButton_->setPosition(eng::Point(0.99f * w, resultTitle_->getPosition().y));
    addChild(detailButton_);
    if (ZRCarving* separator = ZRCarving::createWithCount(53)) {
        separator->setAnchorPoint(eng::Point(0, 0.5f));
        separator->setPosition(eng::Point(0.045f * w, 0.05f * h));
        addChild(separator);
    }
    return true;
}

void ZRGroupBattleHistoryTableViewCell::setOpponent(const char* name, int flag)
{
    opponentLabel_->setString(name ? name : "");
    // Flag 0 shows mark 1; other numbers go into the name as they are, so 5 gives
    // "icon_club_mark_5.png".
    showFrame(flag_, "icon_club_mark_" + std::to_string(flag == 0 ? 1 : flag) + ".png");
}

void ZRGroupBattleHistoryTableViewCell::setPassTime(int seconds)
{
    endTimeLabel_->setString(timeConvert(seconds, 2));
}

void ZRGroupBattleHistoryTableViewCell::setResult(bool won)
{
    showFrame(resultTitle_, won ? "battlefield_title_win.png" : "battlefield_title_lose.png");
    resultTitle_->setVisible(true);
}
