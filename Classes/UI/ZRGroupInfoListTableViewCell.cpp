/*
 * Builds the parts of one clan member's row once and refills them for whichever member the row has
 * to show. init places the parts from left to right with empty or zero texts, several of them
 * measured from the right edge of a neighbour. fill then writes the member's values, decides which
 * buttons show, and stores the member id and the window link. The click handlers use only those
 * two stored values, so a click acts on the member of the latest fill.
 */
#include "UI/ZRGroupInfoListTableViewCell.h"

#include <string>

#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "UI/ClanRowParts.h"
#include "UI/ZRGroupLayer.h"
#include "UI/ZRGroupWindowLink.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/label/LabelAtlas.h"
#include "engine/sprites/Sprite.h"

ZRGroupInfoListTableViewCell* ZRGroupInfoListTableViewCell::create()
{
    auto* cell = new ZRGroupInfoListTableViewCell();
    return eng::autoreleasedOrNull(cell, cell->init());
}

bool ZRGroupInfoListTableViewCell::init()
{
    if (!eng::TableViewCell::init())
        return false;
    const float s = interfaceScale();
    const float width = ZRGroupLayer::kRowWidth * s;
    const float middle = ZRGroupLayer::kRowHeight * s / 2;

    badge_ = clanFrameSprite("icon_ranking_bg.png");
    badge_->setAnchorPoint(eng::Point(0, 0.5f));
    badge_->setPosition(eng::Point(0, middle));
    addChild(badge_);
    place_ = clanDigits("number/number_6.png", 0);
    if (place_) {
        place_->setScale(0.7f);
        place_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        const eng::Size badge = badge_->getContentSize();
        // The number is a child of the badge, so its position counts from the badge's own corner
        // and half the badge's size centres it.
        place_->setPosition(eng::Point(badge.width / 2, badge.height / 2));
        badge_->addChild(place_);
    }

    name_ = clanLabel("", "Arial-BoldMT", 24 * s, kClanBrown);
    name_->setAnchorPoint(eng::Point(0, 0.5f));
    name_->setPosition(eng::Point(rightEdgeOf(badge_) + 10 * s, middle));
    addChild(name_);

    vipMark_ = clanFrameSprite("icon_mark_vip.png");
    vipMark_->setAnchorPoint(eng::Point(0, 0.5f));
    // The mark gets no position here because it follows the name, whose width is known only after
    // fill; setIsVip places it.
    vipMark_->setVisible(false);
    addChild(vipMark_);

    if (ZRCarving* line = ZRCarving::createWithCountAndSpriteFrameName(215, "club_line.png")) {
        line->setAnchorPoint(eng::Point(0, 0));
        line->setPosition(eng::Point(0, 0));
        addChild(line);
    }

    ZRShadowLabel* levelCaption = clanLabel("主城等级:", "Arial", 24 * 0.8f * s, kClanBrown);
    levelCaption->setAnchorPoint(eng::Point(0, 0.5f));
    // A fixed share of the row width, not the end of the name, so the level column lines up from
    // row to row whatever the length of the names.
    levelCaption->setPosition(eng::Point(width * 0.38f, middle));
    addChild(levelCaption);
    level_ = clanLabel("0", "Arial", 24 * s, kClanRed);
    level_->setAnchorPoint(eng::Point(0, 0.5f));
    level_->setPosition(eng::Point(rightEdgeOf(levelCaption) + 5 * s, middle));
    addChild(level_);

    honourIcon_ = clanFrameSprite("icon_honor_b.png");
    honourIcon_->setScale(0.7f);
    honourIcon_->setAnchorPoint(eng::Point(0, 0.5f));
    // Measured while the level reads "0". fill does not move the icon, so a longer level takes its
    // room from the gap of 20 * s.
    honourIcon_->setPosition(eng::Point(rightEdgeOf(level_) + 20 * s, middle));
    addChild(honourIcon_);
    honour_ = clanDigits("number/number_6.png", 0);
    if (honour_) {
        honour_->setScale(0.7f);
        honour_->setAnchorPoint(eng::Point(0, 0.5f));
        honour_->setPosition(eng::Point(rightEdgeOf(honourIcon_) + 10 * s, ZRGroupLayer::kRowHeight * s * 0.52f));
        addChild(honour_);
    }

    kickButton_ = clanRowButton("btn_box2_red.png", 0.6f, "踢出公会");
    if (kickButton_) {
        kickButton_->setAnchorPoint(eng::Point(0, 0.5f));
        kickButton_->setPosition(eng::Point(width * 0.74f, middle));
        kickButton_->setOnClickListener(this, eng::controlSelector(&ZRGroupInfoListTableViewCell::kickBtnClicked));
        addChild(kickButton_);
    }
    visitButton_ = clanRowButton("btn_box2_green.png", 0.6f, "访问主城");
    if (visitButton_) {
        visitButton_->setAnchorPoint(eng::Point(0, 0.5f));
        // The place is fixed beside the kick button and stays the same when fill hides that
        // button.
        visitButton_->setPosition(eng::Point(rightEdgeOf(kickButton_) + 5 * s, middle));
        visitButton_->setOnClickListener(this, eng::controlSelector(&ZRGroupInfoListTableViewCell::detailBtnClicked));
        addChild(visitButton_);
    }
    return true;
}

void ZRGroupInfoListTableViewCell::fill(const json_t* member, int place, int leaderId, bool playerLeads,
                                        ZRGroupWindowLink* link)
{
    int level = 0;
    int honour = 0;
    int vip = 0;
    // The id is a field and the row is refilled, so it is cleared before reading; the id of the
    // member shown before must not stay behind for the click handlers.
    memberId_ = 0;
    jsonReadInt(member, "level", level);
    jsonReadInt(member, "rank", honour);
    jsonReadInt(member, "vip", vip);
    jsonReadInt(member, "id", memberId_);
    const char* name = jsonReadString(member, "name");
    name_->setString(name ? name : "");
    level_->setString(std::to_string(level));
    setClanDigits(honour_, honour);
    setClanDigits(place_, place);
    // Must follow the name's setString, since the mark is placed from the right edge of the new
    // text.
    setIsVip(vip > 0);
    name_->setColor(memberId_ == leaderId ? kClanRed : kClanBrown);

    const bool ownRow = memberId_ == ZRResourcesManager::getInstance()->getPlayerID();
    // With a leader of id 7 looking at the list, the row of member 9 shows both buttons and row 7
    // shows neither. A player who does not lead sees only the visit button, on the rows of others.
    if (kickButton_)
        kickButton_->setVisible(!ownRow && playerLeads);
    if (visitButton_)
        visitButton_->setVisible(!ownRow);
    link_.reset(link);
}

void ZRGroupInfoListTableViewCell::setIsVip(bool on)
{
    vipMark_->setVisible(on);
    const eng::Point name = name_->getLabel()->getPosition();
    vipMark_->setPosition(eng::Point(rightEdgeOf(name_) + 10 * interfaceScale(), name.y));
}

void ZRGroupInfoListTableViewCell::detailBtnClicked(eng::Object*, unsigned)
{
    // The window is asked for at each click instead of being kept, so a click does nothing when
    // there is no link or the link has no window to give.
    if (ZRGroupLayer* window = link_ ? link_->getWindow() : nullptr)
        window->viewUserHome(memberId_);
}

void ZRGroupInfoListTableViewCell::kickBtnClicked(eng::Object*, unsigned)
{
    if (ZRGroupLayer* window = link_ ? link_->getWindow() : nullptr)
        window->kickUser(memberId_);
}
