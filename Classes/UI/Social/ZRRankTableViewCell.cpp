/*
 * Builds one leaderboard row whose nodes are made once in init and then only changed by setters,
 * so a table can reuse it for another entry. The place badge, name, VIP mark and score are common
 * to the boards, while the arrow, caption and figure in the middle are shared by three uses.
 * setRankUp, setRankScorekUp and setMemberTotal each settle the visibility of all three middle
 * nodes, so the last call decides what shows. setName has to come before setIsVip, which measures
 * the name.
 */
#include "UI/Social/ZRRankTableViewCell.h"

#include "Data/ZRNumberAtlas.h"
#include "UI/Kit/ScreenParts.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Log.h"
#include "engine/label/LabelAtlas.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const eng::Color3B Ink{62, 44, 14};
const eng::Color3B FigureBlue{0, 81, 119};
const eng::Color3B RisingRed{228, 0, 0};
const eng::Color3B FallingGreen{46, 114, 0};
constexpr const char* PlaceAtlas = "number/number_6.png";

// A missing frame is logged and the sprite keeps the picture it had.
void showFrame(eng::Sprite* sprite, const char* frame)
{
    if (eng::SpriteFrame* found = eng::SpriteFrameCache::getInstance().spriteFrameByName(frame))
        sprite->setDisplayFrame(found);
    else
        eng::logError("ZRRankTableViewCell: no picture \"%s\"", frame);
}

ZRShadowLabel* rowLabel(const char* text, const char* font, float size, const eng::Color3B& colour)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, font, size);
    label->setColor(colour);
    label->setShadowOpacity(100);
    return label;
}

} // namespace

ZRRankTableViewCell* ZRRankTableViewCell::create()
{
    auto* cell = new ZRRankTableViewCell();
    return eng::autoreleasedOrNull(cell, cell->init());
}

bool ZRRankTableViewCell::init()
{
    if (!eng::TableViewCell::init())
        return false;
    const float s = interfaceScale();
    separator_ = ZRCarving::createWithCount(70);
    if (separator_) {
        separator_->setAnchorPoint(eng::Point(0, 0));
        // The line's bottom edge lies its own height below the row's origin, so it hangs just
        // under the row.
        separator_->setPosition(eng::Point(kWidth * 0.05f * s, -separator_->getContentSize().height));
        addChild(separator_);
    }
    nameLabel_ = rowLabel("", "Arial-BoldMT", 24 * 1.2f * s, Ink);
    nameLabel_->setAnchorPoint(eng::Point(0, 0.5f));
    nameLabel_->setPosition(eng::Point(kWidth * 0.15f * s, kHeight * 0.4f * s));
    addChild(nameLabel_);
    vipMark_ = ScreenParts::frameSprite("icon_mark_vip.png");
    vipMark_->setAnchorPoint(eng::Point(0, 0.5f));
    addChild(vipMark_);
    buildPlace();
    buildScore();
    buildExtras();
    // Zero hides the arrow, caption and figure, so a new row starts without them; buildExtras must
    // have made all three by now.
    setRankUp(0);
    return true;
}

void ZRRankTableViewCell::buildPlace()
{
    const float s = interfaceScale();
    placeBadge_ = ScreenParts::frameSprite("icon_ranking_bg.png");
    placeBadge_->setPosition(eng::Point(kWidth * 0.1f * s, kHeight * 0.4f * s));
    addChild(placeBadge_);
    placeDigits_ = ScreenParts::digitAtlas(PlaceAtlas, "");
    placeDigits_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    placeDigits_->setScale(0.7f);
    // The digits are the badge's child, so they are centred in its own coordinates and vanish with
    // it when setPlace hides the badge.
    placeDigits_->setPosition(
        eng::Point(placeBadge_->getContentSize().width / 2, placeBadge_->getContentSize().height / 2));
    placeBadge_->addChild(placeDigits_);
}

void ZRRankTableViewCell::buildScore()
{
    const float s = interfaceScale();
    scoreIcon_ = ScreenParts::frameSprite("icon_honor_b.png");
    scoreIcon_->setPosition(eng::Point(kWidth * 0.85f * s, kHeight * 0.4f * s));
    addChild(scoreIcon_);
    scoreDigits_ = ScreenParts::digitAtlas(PlaceAtlas, "0");
    scoreDigits_->setAnchorPoint(eng::Point(0, 0));
    scoreDigits_->setScale(0.8f);
    addChild(scoreDigits_);
    placeScoreDigits();
}

void ZRRankTableViewCell::placeScoreDigits()
{
    const float s = interfaceScale();
    const eng::Point icon = scoreIcon_->getPosition();
    // The digits start half the icon's width plus 10 scaled units right of the icon's position: 30
    // for an icon 40 wide at scale 1.
    scoreDigits_->setPosition(eng::Point(icon.x + scoreIcon_->getContentSize().width / 2 + 10 * s,
                                         icon.y - kHeight * s * 0.15f));
}

void ZRRankTableViewCell::buildExtras()
{
    const float s = interfaceScale();
    changeArrow_ = ScreenParts::frameSprite("icon_update.png");
    changeArrow_->setPosition(eng::Point(kWidth * 0.6f * s, kHeight * 0.4f * s));
    addChild(changeArrow_);
    captionLabel_ = rowLabel("本周提升:", "Arial", 24 * s, Ink);
    captionLabel_->setAnchorPoint(eng::Point(0, 0.5f));
    captionLabel_->setPosition(eng::Point(kWidth * 0.5f * s, kHeight * 0.4f * s));
    addChild(captionLabel_);
    figureLabel_ = rowLabel("", "Arial", 24 * s, FigureBlue);
    figureLabel_->setAnchorPoint(eng::Point(0, 0));
    const eng::Point arrow = changeArrow_->getPosition();
    // The figure keeps this spot in all three uses, although it is measured from the arrow, which
    // two of them hide.
    figureLabel_->setPosition(eng::Point(arrow.x + changeArrow_->getContentSize().width * changeArrow_->getScale(),
                                         arrow.y - kHeight * s * 0.16f));
    addChild(figureLabel_);
}

void ZRRankTableViewCell::setIsVip(unsigned long vip, float factor)
{
    const float s = interfaceScale();
    vipMark_->setVisible(vip != 0);
    const eng::Point name = nameLabel_->getLabel()->getPosition();
    // The mark follows the name's end: at scale 1 a name 100 wide puts it 110 from the name's
    // start, or 130 with a factor of 1.2.
    vipMark_->setPosition(eng::Point(name.x + nameLabel_->getContentSize().width * factor + 10 * s, name.y));
}

void ZRRankTableViewCell::showFigure(int value)
{
    setLabelText(figureLabel_, std::to_string(value));
    figureLabel_->setVisible(true);
}

void ZRRankTableViewCell::setRankUp(int change)
{
    captionLabel_->setVisible(false);
    if (change == 0) {
        changeArrow_->setVisible(false);
        figureLabel_->setVisible(false);
        return;
    }
    changeArrow_->setVisible(true);
    showFrame(changeArrow_, change > 0 ? "icon_update.png" : "icon_down.png");
    figureLabel_->setColor(change > 0 ? RisingRed : FallingGreen);
    // The arrow and colour carry the sign, so -3 shows the down arrow and a green 3.
    showFigure(change > 0 ? change : -change);
}

void ZRRankTableViewCell::setRankScorekUp(int rise)
{
    changeArrow_->setVisible(false);
    // setMemberTotal writes another caption into the same label, so the text is set again here.
    setLabelText(captionLabel_, "本周提升:");
    figureLabel_->setColor(FigureBlue);
    if (rise == 0) {
        captionLabel_->setVisible(false);
        figureLabel_->setVisible(false);
        return;
    }
    captionLabel_->setVisible(true);
    showFigure(rise > 0 ? rise : -rise);
}

void ZRRankTableViewCell::setMemberTotal(int members)
{
    // Unlike the other two figures, a total of 0 is shown.
    changeArrow_->setVisible(false);
    setLabelText(captionLabel_, "成员数量:");
    captionLabel_->setVisible(true);
    figureLabel_->setColor(FigureBlue);
    showFigure(members);
}

void ZRRankTableViewCell::setPlace(int place)
{
    placeBadge_->setVisible(place <= kLastNumberedPlace);
    // Places from 4 on share one badge picture with the number over it, and lower ones use a
    // picture without digits. Both branches set frame and digits, so a reused row can change from
    // one kind to the other.
    if (place > 3) {
        showFrame(placeBadge_, "icon_ranking_bg.png");
        placeDigits_->setVisible(true);
        setAtlasText(placeDigits_, std::to_string(place));
        return;
    }
    placeDigits_->setVisible(false);
    showFrame(placeBadge_, place == 1 ? "icon_ranking_first.png"
                           : place == 2 ? "icon_ranking_second.png"
                                        : "icon_ranking_third.png");
}

void ZRRankTableViewCell::setName(const std::string& name)
{
    // The name is passed on as it is, while figures and captions go through converToZRNumberAtlas.
    nameLabel_->setString(name);
}

void ZRRankTableViewCell::setScore(int score, const char* iconFrame)
{
    showFrame(scoreIcon_, iconFrame);
    // The new icon may differ in width, so the digits are placed again after the frame changes.
    placeScoreDigits();
    setAtlasText(scoreDigits_, std::to_string(score));
}

void ZRRankTableViewCell::setSeparatorVisible(bool visible)
{
    // The separator is optional: createWithCount may have returned null in init.
    if (separator_)
        separator_->setVisible(visible);
}

void ZRRankTableViewCell::setAtlasText(eng::LabelAtlas* atlas, const std::string& text)
{
    atlas->setString(converToZRNumberAtlas(text));
}

void ZRRankTableViewCell::setLabelText(ZRShadowLabel* label, const std::string& text)
{
    label->setString(converToZRNumberAtlas(text));
}
