/*
 * Builds one member's row and passes its button taps on to the clan window. init() creates and
 * places the parts; fill() enters the member's data, chooses the visible buttons from the player's
 * id and playerLeads, and keeps the window link. The taps send no request here: both hand
 * memberId_ to ZRGroupLayer, and do nothing when the link is missing or gives no window.
 */
#include "UI/Clan/ZRGroupInfoListTableViewCell.h"

#include <string>

#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "UI/Clan/ClanRowParts.h"
#include "UI/Clan/ZRGroupLayer.h"
#include "UI/Clan/ZRGroupWindowLink.h"
#include "Widget/ZRButton.h"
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
        // The digits are a child of the badge, so half the badge's size is its centre in the
        // badge's own coordinates.
        place_->setPosition(eng::Point(badge.width / 2, badge.height / 2));
        badge_->addChild(place_);
    }

    const ClanMemberName member = addClanMemberName(this, rightEdgeOf(badge_) + 10 * s);
    name_ = member.name;
    vipMark_ = member.vipMark;
    if (!name_)
        return false;

    const ClanMemberStats stats = addClanMemberStats(this, width * 0.38f, "0", 0);
    level_ = stats.level;
    honourIcon_ = stats.honourIcon;
    honour_ = stats.honour;
    if (!level_)
        return false;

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
        // Placed once, after the kick button. fill() switches only visibility, so the visit button
        // stays here and leaves a gap where the kick button is hidden.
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
    // Cleared first, so that a member without an id can't leave the former member's id to the
    // buttons.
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
    setIsVip(vip > 0);
    // Both colours are set explicitly, as the row may have shown the leader before and now shows
    // someone else.
    name_->setColor(memberId_ == leaderId ? kClanRed : kClanBrown);

    // The player's own row has neither button. If player 7 leads, row 7 has none and row 9 has
    // both; if player 9 looks at the same clan without leading it, row 7 has only the visit
    // button.
    const bool ownRow = memberId_ == ZRResourcesManager::getInstance()->getPlayerID();
    if (kickButton_)
        kickButton_->setVisible(!ownRow && playerLeads);
    if (visitButton_)
        visitButton_->setVisible(!ownRow);
    link_.reset(link);
}

void ZRGroupInfoListTableViewCell::setIsVip(bool on)
{
    placeClanVipMark(vipMark_, name_, on);
}

void ZRGroupInfoListTableViewCell::detailBtnClicked(eng::Object*, unsigned)
{
    // The window is looked up at the tap, not kept from fill(), because it may have gone in
    // between.
    if (ZRGroupLayer* window = link_ ? link_->getWindow() : nullptr)
        window->viewUserHome(memberId_);
}

void ZRGroupInfoListTableViewCell::kickBtnClicked(eng::Object*, unsigned)
{
    // memberId_ is the one from the latest fill(), so the tap concerns the member now shown.
    if (ZRGroupLayer* window = link_ ? link_->getWindow() : nullptr)
        window->kickUser(memberId_);
}
