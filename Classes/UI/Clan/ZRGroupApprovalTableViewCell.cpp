/*
 * Builds one row of the clan's join applications and carries the player's answer to the server.
 * init() lays out the labels and the two buttons; fill() then enters an application's data and
 * keeps its ids and the window link. A tap runs buttonClicked(), which notes the answer in
 * approval_ and sends it with applicationId_; buttonClickedResult() reads approval_ back when the
 * reply comes. A code other than 200 ends in a dialog, whose confirmation runs reloadTv().
 */
#include "UI/Clan/ZRGroupApprovalTableViewCell.h"

#include <string>

#include "Data/ZRJson.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Clan/ClanRowParts.h"
#include "UI/Clan/ZRGroupLayer.h"
#include "UI/Clan/ZRGroupWindowLink.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/label/LabelAtlas.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr const char* kRouteApproval = "clan.clanHandler.approval";

// The notice of a refused answer, by the reply's code.
const char* refusalText(int code)
{
    // A code not listed, also the 0 that buttonClickedResult() starts from, gets the general
    // request to try again.
    switch (code) {
    case 302: return "操作失败，用户已取消申请！";
    case 303: return "操作失败，用户已加入其他公会！";
    default: return "操作失败，请重试！";
    }
}

}  // namespace

ZRGroupApprovalTableViewCell* ZRGroupApprovalTableViewCell::create()
{
    auto* cell = new ZRGroupApprovalTableViewCell();
    return eng::autoreleasedOrNull(cell, cell->init());
}

bool ZRGroupApprovalTableViewCell::init()
{
    if (!eng::TableViewCell::init())
        return false;
    const float s = interfaceScale();
    const float width = ZRGroupLayer::kRowWidth * s;
    const float middle = ZRGroupLayer::kRowHeight * s / 2;

    const ClanMemberName member = addClanMemberName(this, 0);
    name_ = member.name;
    vipMark_ = member.vipMark;
    result_ = clanLabel("已同意", "Arial-BoldMT", 24 * s, kClanBrown);
    if (!name_ || !result_)
        return false;

    const ClanMemberStats stats = addClanMemberStats(this, width * 0.38f, "10", 123456);
    level_ = stats.level;
    honour_ = stats.honour;
    if (!level_)
        return false;

    agreeButton_ = clanRowButton("btn_box2_green.png", 0.6f, "同 意");
    ignoreButton_ = clanRowButton("btn_box2_red.png", 0.6f, "忽 略");
    if (!agreeButton_ || !ignoreButton_)
        return false;
    // Both buttons share one listener, and the tag is what tells them apart in buttonClicked().
    agreeButton_->setTag(kAgree);
    agreeButton_->setAnchorPoint(eng::Point(0, 0.5f));
    agreeButton_->setPosition(eng::Point(width * 0.74f, middle));
    ignoreButton_->setTag(kIgnore);
    ignoreButton_->setAnchorPoint(eng::Point(0, 0.5f));
    // Placed from the agree button's right edge, so that button needs its anchor and position
    // first.
    ignoreButton_->setPosition(eng::Point(rightEdgeOf(agreeButton_) + 5 * s, middle));
    for (ZRButton* button : {agreeButton_, ignoreButton_}) {
        button->setOnClickListener(this, eng::controlSelector(&ZRGroupApprovalTableViewCell::buttonClicked));
        addChild(button);
    }

    result_->setAnchorPoint(eng::Point(0, 0.5f));
    // The answer takes the ignore button's place, which is free by then: the buttons are hidden
    // when the label is shown.
    result_->setPosition(ignoreButton_->getPosition());
    result_->setVisible(false);
    addChild(result_);
    return true;
}

void ZRGroupApprovalTableViewCell::fill(const json_t* application, ZRGroupWindowLink* link)
{
    // A borrowed reference, so it is not released here; it is null if the application has no
    // "player".
    const json_t* player = json_object_get(application, "player");
    int level = 0;
    int honour = 0;
    int vip = 0;
    // Cleared first, so that a record without ids can't leave the row answering for the
    // application it showed before.
    applicationId_ = 0;
    playerId_ = 0;
    jsonReadInt(player, "level", level);
    jsonReadInt(player, "rank", honour);
    jsonReadInt(player, "vip", vip);
    jsonReadInt(player, "id", playerId_);
    jsonReadInt(application, "id", applicationId_);
    const char* name = jsonReadString(player, "name");
    name_->setString(name ? name : "");
    level_->setString(std::to_string(level));
    setClanDigits(honour_, honour);
    setIsVip(vip > 0);
    link_.reset(link);
}

void ZRGroupApprovalTableViewCell::setIsVip(bool on)
{
    placeClanVipMark(vipMark_, name_, on);
}

// Null before fill() has given a link and once the link has no window, so callers ask again at
// each use and check the result.
ZRGroupLayer* ZRGroupApprovalTableViewCell::window() const
{
    return link_ ? link_->getWindow() : nullptr;
}

void ZRGroupApprovalTableViewCell::buttonClicked(eng::Object* sender, unsigned)
{
    const auto* button = dynamic_cast<const eng::Node*>(sender);
    // Only the kAgree tag agrees; another tag, or a sender that is no Node, counts as kIgnore. The
    // choice is kept in a member because the reply arrives in a later call.
    approval_ = button && button->getTag() == kAgree ? kAgree : kIgnore;
    auto* request = new ZRRequest(kRouteApproval);
    request->putInt("id", applicationId_);
    request->putInt("approval", approval_);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRGroupApprovalTableViewCell::buttonClickedResult)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRGroupApprovalTableViewCell::buttonClickedResult(json_t& reply)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    if (code == 200) {
        // A new member shows in the member list once the own clan's record comes back.
        if (ZRGroupLayer* owner = window())
            owner->reLoadMyGroupList();
        // The text follows the answer noted at the tap, not anything in the reply.
        result_->setString(approval_ == kAgree ? "已同意" : "已忽略");
        result_->setVisible(true);
        agreeButton_->setVisible(false);
        ignoreButton_->setVisible(false);
        return;
    }
    // A refused answer leaves the buttons as they are; confirming the dialog asks for the current
    // list.
    auto* dialog = new DialogParam();
    dialog->type = 2;
    dialog->text = refusalText(code);
    dialog->yesLabel = "确定";
    dialog->setTarget(this);
    dialog->yesCallback = dialogCallback(&ZRGroupApprovalTableViewCell::reloadTv);
    ZRPopupPanelLayer::getInstance()->showDialog(dialog);
}

void ZRGroupApprovalTableViewCell::reloadTv(eng::Object*, void*)
{
    if (ZRGroupLayer* owner = window())
        owner->getApprovalData(&ZRGroupLayer::getApprovalDataResult);
}
