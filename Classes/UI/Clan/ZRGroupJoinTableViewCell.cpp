/*
 * Shows one clan as a row and sends the player's request to join it. init lays the children out
 * from left to right, fill writes a record into them and keeps the window's link, and setApplied
 * swaps the join button for the mark. A tap on join sends clanId_, and joinGroupResult then opens
 * a member window, marks the row as applied or shows a notice. The window is looked up through the
 * link at each use, since it may be gone by the time a tap or a reply comes.
 */
#include "UI/Clan/ZRGroupJoinTableViewCell.h"

#include <string>

#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Clan/ClanResultCode.h"
#include "UI/Clan/ClanRowParts.h"
#include "UI/Clan/ZRGroupLayer.h"
#include "UI/Clan/ZRGroupWindowLink.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Array.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr const char* kRouteJoin = "clan.clanHandler.join";

}  // namespace

ZRGroupJoinTableViewCell* ZRGroupJoinTableViewCell::create()
{
    auto* cell = new ZRGroupJoinTableViewCell();
    return eng::autoreleasedOrNull(cell, cell->init());
}

bool ZRGroupJoinTableViewCell::init()
{
    if (!eng::TableViewCell::init())
        return false;
    const float s = interfaceScale();
    const float width = ZRGroupLayer::kRowWidth * s;
    const float middle = ZRGroupLayer::kRowHeight * s / 2;

    flag_ = clanFrameSprite("icon_club_mark_1.png");
    flag_->setScale(0.5f);
    flag_->setAnchorPoint(eng::Point(0, 0.5f));
    flag_->setPosition(eng::Point(0, middle));
    addChild(flag_);

    name_ = clanLabel("公会", "Arial-BoldMT", 24 * s, kClanBrown);
    name_->setAnchorPoint(eng::Point(0, 0.5f));
    // Several children are placed from the right edge of the one before, so a child needs its
    // scale, anchor and position before rightEdgeOf measures it.
    name_->setPosition(eng::Point(rightEdgeOf(flag_) + 10 * s, middle));
    addChild(name_);

    ZRCarving* line = ZRCarving::createWithCountAndSpriteFrameName(215, "club_line.png");
    if (line) {
        line->setAnchorPoint(eng::Point(0, 0));
        line->setPosition(eng::Point(0, 0));
        addChild(line);
    }

    memberCaption_ = clanLabel("成员数:", "Arial", 24 * 0.8f * s, kClanBrown);
    memberCaption_->setAnchorPoint(eng::Point(0, 0.5f));
    memberCaption_->setPosition(eng::Point(width * 0.3f, middle));
    addChild(memberCaption_);

    memberCount_ = clanLabel("0", "Arial", 24 * s, kClanRed);
    memberCount_->setAnchorPoint(eng::Point(0, 0.5f));
    memberCount_->setPosition(eng::Point(rightEdgeOf(memberCaption_) + 5 * s, middle));
    addChild(memberCount_);

    scoreIcon_ = clanFrameSprite("icon_score_b.png");
    scoreIcon_->setScale(0.7f);
    scoreIcon_->setAnchorPoint(eng::Point(0, 0.5f));
    addChild(scoreIcon_);
    score_ = clanDigits("number/number_6.png", 0);
    if (score_) {
        score_->setScale(0.7f);
        score_->setAnchorPoint(eng::Point(0, 0.5f));
        addChild(score_);
    }
    // Measures memberCount_ and scoreIcon_, so it can run only once both exist; fill runs it again
    // when the real count is known.
    placeScore();

    detailButton_ = clanRowButton("btn_box2_blue.png", 0.6f, "查看详情");
    if (detailButton_) {
        detailButton_->setAnchorPoint(eng::Point(0, 0.5f));
        detailButton_->setPosition(eng::Point(width * 0.65f, middle));
        detailButton_->setOnClickListener(this, eng::controlSelector(&ZRGroupJoinTableViewCell::detailBtnClicked));
        addChild(detailButton_);
    }
    joinButton_ = clanRowButton("btn_box2_green.png", 0.6f, "加入公会");
    if (joinButton_) {
        joinButton_->setAnchorPoint(eng::Point(0, 0.5f));
        joinButton_->setPosition(eng::Point(rightEdgeOf(detailButton_) + 5 * s, middle));
        joinButton_->setOnClickListener(this, eng::controlSelector(&ZRGroupJoinTableViewCell::joinButtonClicked));
        addChild(joinButton_);
    }

    approval_ = clanLabel("无需审批", "Arial", 24 * 0.8f * s, kClanBrown);
    approval_->setAnchorPoint(eng::Point(0, 0.5f));
    approval_->setPosition(eng::Point(rightEdgeOf(joinButton_) + 10 * s, middle));
    addChild(approval_);

    appliedMark_ = eng::LabelBMFont::create("已申请", "fonts/font_24_building_soldier.fnt");
    if (appliedMark_) {
        appliedMark_->setScale(0.66f);
        appliedMark_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        if (joinButton_) {
            // The mark and the button have the same parent, so the button's box gives the centre
            // directly: a box at x 400 and 90 wide puts the mark at 445.
            const eng::Rect box = joinButton_->boundingBox();
            appliedMark_->setPosition(eng::Point(box.origin.x + box.size.width / 2, middle));
        }
        appliedMark_->setVisible(false);
        addChild(appliedMark_);
    }
    return true;
}

void ZRGroupJoinTableViewCell::fill(const json_t* clan, ZRGroupWindowLink* link)
{
    int flag = 0;
    int members = 0;
    int score = 0;
    int needApproval = 0;
    jsonReadInt(clan, "flag_id", flag);
    jsonReadInt(clan, "members", members);
    jsonReadInt(clan, "score", score);
    jsonReadInt(clan, "need_approval", needApproval);
    // Zeroed first so that a row filled again does not keep the former clan's id when the record
    // has none; joinButtonClicked sends nothing for an id below 1.
    clanId_ = 0;
    jsonReadInt(clan, "id", clanId_);
    setFlag(flag);
    const char* name = jsonReadString(clan, "name");
    name_->setString(name ? name : "");
    memberCount_->setString(std::to_string(members));
    setClanDigits(score_, score);
    placeScore();
    approval_->setString(needApproval < 1 ? "无需审批" : "需要审批");
    link_.reset(link);
    const ZRGroupLayer* window = link ? link->getWindow() : nullptr;
    // An empty list leaves the row as it stands; a fresh row offers the join.
    if (window && window->getAppliedClans()->count() > 0)
        setApplied(window->hasAppliedTo(clanId_));
}

void ZRGroupJoinTableViewCell::placeScore()
{
    // After the count, which may be wider than the one the row was built with.
    const float s = interfaceScale();
    // The icon moves first, because the digits are then measured from its right edge.
    scoreIcon_->setPosition(eng::Point(rightEdgeOf(memberCount_) + 10 * s, ZRGroupLayer::kRowHeight * s / 2));
    if (score_)
        score_->setPosition(eng::Point(rightEdgeOf(scoreIcon_) + 10 * s, ZRGroupLayer::kRowHeight * s * 0.52f));
}

void ZRGroupJoinTableViewCell::setFlag(int flag)
{
    showClanFlag(flag_, flag);
}

void ZRGroupJoinTableViewCell::setApplied(bool applied)
{
    // The mark lies on the button's place, so one of the two is shown at a time and nothing has to
    // be laid out again.
    if (appliedMark_)
        appliedMark_->setVisible(applied);
    if (joinButton_)
        joinButton_->setVisible(!applied);
}

void ZRGroupJoinTableViewCell::detailBtnClicked(eng::Object*, unsigned)
{
    if (ZRGroupLayer* window = link_ ? link_->getWindow() : nullptr)
        window->viewGroupDetail(clanId_);
}

void ZRGroupJoinTableViewCell::joinButtonClicked(eng::Object*, unsigned)
{
    if (clanId_ < 1)
        return;
    auto* request = new ZRRequest(kRouteJoin);
    request->putInt("id", clanId_);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRGroupJoinTableViewCell::joinGroupResult)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRGroupJoinTableViewCell::joinGroupResult(json_t& reply)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    // Stays 0 when the reply has no "ret" or no "applyId", which together with code 200 means the
    // player is a member at once.
    int applyId = 0;
    jsonReadInt(json_object_get(&reply, "ret"), "applyId", applyId);
    if (code == 200 && applyId < 1) {
        // The id must be stored before the window is created: its updateType reads it through
        // isMembers and would turn the chat page into the join page while the id is still 0.
        ZRResourcesManager::getInstance()->setGroupId(static_cast<unsigned>(clanId_));
        ZRGroupLayer::showNewWindow(GROUP_TYPE_CHAT);
        return;
    }
    // The application waits for approval: code 200 with applyId 37 fails the test above and ends
    // here, as does code 300 with any applyId.
    if (code == 200 || code == 300) {
        setApplied(true);
        // The window remembers the clan too, so that a later fill for the same clan shows the mark
        // again.
        if (ZRGroupLayer* window = link_ ? link_->getWindow() : nullptr)
            window->addAppliedClan(clanId_);
        return;
    }
    showClanNotice(ClanResultCode(ClanResultTable::JoinRow, reply));
}
