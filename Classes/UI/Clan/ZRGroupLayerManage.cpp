// The clan window's manage page, the leader's: the clan's name, its description, flag and
// approval rule sent with the edit; and expelling a member from the member list, confirmed
// first. Both refresh the own clan's record when they succeed.
#include <string>

#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Clan/ClanResultCode.h"
#include "UI/Clan/ClanRowParts.h"
#include "UI/Clan/ZRGroupLayer.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Value.h"
#include "engine/editbox/EditBox.h"
#include "engine/scene/Layer.h"

namespace {

constexpr const char* kRouteEdit = "clan.clanHandler.edit";
constexpr const char* kRouteKick = "clan.clanHandler.kick";
const eng::Color3B kNameColour{160, 0, 0};

// The 0 for a missing or unreadable "code" can never pass for the 200 that the result handlers ask
// for.
int replyCode(const json_t& reply)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    return code;
}

}  // namespace

// Places each row from the one above it, so moving one moves all that follow. With s, r and
// vertical scale at 1 and captions 28 high, the name is 290 below the top, the description 290 +
// 28 + 50 = 368, the flag 368 + 28 + 60 = 456 and the approval row 456 + 28 + 50 = 534.
// manageName_ marks the page as built.
void ZRGroupLayer::createManageLayer()
{
    if (!managePage_ || manageName_)
        return;
    const float s = interfaceScale();
    const float r = clanHeightRatio();
    const eng::Point boxOffset(15 * hscale_, 0);
    const eng::Point namePlace = VisibleArea::top() - eng::Point(110 * hscale_, 290 * s * r);
    ZRShadowLabel* nameCaption = clanCaption("公会名称:", 24 * s, namePlace);
    manageName_ = clanLabel("", "Arial", 24 * s, kNameColour);
    if (!nameCaption || !manageName_)
        return;
    managePage_->addChild(nameCaption);
    const float captionHeight = nameCaption->getContentSize().height;
    manageName_->setAnchorPoint(eng::Point(0, 0.5f));
    manageName_->setPosition(namePlace + boxOffset);
    managePage_->addChild(manageName_);

    const eng::Point descriptionPlace = namePlace - eng::Point(0, captionHeight + 50 * s * r);
    if (ZRShadowLabel* caption = clanCaption("公会描述:", 24 * s, descriptionPlace))
        managePage_->addChild(caption);
    // Its return key only ends the editing: changes go with the confirm button.
    descriptionBox_ = makeClanEditBox(s);
    // Stands in for the box's height when there is no box, because the hint below is placed by it.
    float boxHeight = 50 * s;
    if (descriptionBox_) {
        descriptionBox_->setAnchorPoint(eng::Point(0, 0.5f));
        descriptionBox_->setPosition(descriptionPlace + boxOffset);
        descriptionBox_->setReturnType(eng::EditBox::ReturnType::Done);
        managePage_->addChild(descriptionBox_);
        boxHeight = descriptionBox_->getContentSize().height;
    }
    if (ZRShadowLabel* hint = clanLabel("最多输入 30 个汉字", "Arial", 19 * s, kClanInk)) {
        hint->setAnchorPoint(eng::Point(0, 0.5f));
        // The box is anchored at its middle, so for a height of 50 the hint's middle is 42.5 down,
        // which is 17.5 under the box's lower edge.
        hint->setPosition(descriptionPlace + boxOffset - eng::Point(0, 0.85f * boxHeight));
        managePage_->addChild(hint);
    }

    const eng::Point flagPlace = descriptionPlace - eng::Point(0, captionHeight + 60 * s * r);
    if (ZRShadowLabel* caption = clanCaption("公会战旗:", 24 * s, flagPlace))
        managePage_->addChild(caption);
    createFlag(flagPlace);

    const eng::Point approvalPlace = flagPlace - eng::Point(0, captionHeight + 50 * s);
    if (ZRShadowLabel* caption = clanCaption("加入审批:", 24 * s, approvalPlace))
        managePage_->addChild(caption);
    createApprovalChoices(managePage_, approvalPlace + boxOffset);

    editButton_ = ZRButton::createWithImageAndSmallLabel("btn_box2_green.png", "确 定");
    if (!editButton_)
        return;
    // A missing choice counts as height 0, which leaves the button level with the approval row; a
    // choice 40 high puts it 56 * r lower.
    const float choiceHeight = noApprovalChoice_ ? noApprovalChoice_->getContentSize().height : 0;
    editButton_->setAnchorPoint(eng::Point(0, 0.5f));
    editButton_->setPosition(approvalPlace + boxOffset - eng::Point(0, 1.4f * choiceHeight * r));
    editButton_->setOnClickListener(this, eng::controlSelector(&ZRGroupLayer::editGroupBtnClicked));
    managePage_->addChild(editButton_);
}

// Copies the kept clan record into the page's controls, replacing edits that were not sent.
// Without a record nothing changes, and controls that were not built are passed over.
void ZRGroupLayer::reloadManageLayer()
{
    if (!myClan_)
        return;
    int flag = 0;
    jsonReadInt(myClan_, "flag_id", flag);
    // This has to come before the write-back, which stores selectedFlag_ and not the number read.
    // A record without a readable "flag_id" passes 0.
    setFlagId(flag);
    // The kept record says what the picker shows.
    json_object_set_new(myClan_, "flag_id", json_integer(selectedFlag_));
    const char* name = jsonReadString(myClan_, "name");
    const char* description = jsonReadString(myClan_, "desc");
    if (manageName_)
        manageName_->setString(name ? name : "");
    if (descriptionBox_)
        descriptionBox_->setText(description ? description : "");
    int needApproval = 0;
    jsonReadInt(myClan_, "need_approval", needApproval);
    // Only exactly 1 means that approval is needed; a missing field or any other number means that
    // it is not.
    needApproval_ = needApproval == 1;
    setChoiceMarks(needApproval_);
}

// Sends what the page holds now, not what the record says: the picked flag, the typed description
// and the marked approval rule.
void ZRGroupLayer::editGroupBtnClicked(eng::Object*, unsigned)
{
    int id = 0;
    // Nothing is sent unless the record carries an id of at least 1.
    if (!myClan_ || !jsonReadInt(myClan_, "id", id) || id < 1)
        return;
    auto* request = new ZRRequest(kRouteEdit);
    request->putInt("id", id);
    request->putInt("flag_id", selectedFlag_);
    request->putString("desc", descriptionBox_ ? descriptionBox_->getText().c_str() : "");
    // The request spells this key "needApproval", while the record read in reloadManageLayer() has
    // "need_approval"; the two are not interchangeable.
    request->putInt("needApproval", needApproval_ ? 1 : 0);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRGroupLayer::editGroupResult)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRGroupLayer::editGroupResult(json_t& reply)
{
    if (replyCode(reply) != 200) {
        displayError(reply);
        return;
    }
    // The edit's own reply is not used as the new record. The clan is fetched again, so the notice
    // can appear before the refreshed data arrives.
    reLoadMyGroupList();
    showClanNotice("公会资料修改成功！");
}

// Only asks. The request is sent by doKickUser() after a yes, and a no has no callback set, so it
// leaves the clan as it is.
void ZRGroupLayer::kickUser(int playerId)
{
    auto* dialog = new DialogParam();
    dialog->type = 1;
    dialog->text = "确认要把该用户踢出群组吗？";
    dialog->yesLabel = "是";
    dialog->noLabel = "否";
    dialog->setTarget(this);
    dialog->yesCallback = dialogCallback(&ZRGroupLayer::doKickUser);
    // The callback receives a bare pointer, so the id is wrapped in an Integer, which doKickUser()
    // unwraps.
    dialog->setYesData(eng::Integer::create(playerId));
    ZRPopupPanelLayer::getInstance()->showDialog(dialog);
}

void ZRGroupLayer::doKickUser(eng::Object*, void* memberId)
{
    // A void pointer cannot be cast with a check, so it is first taken as an eng::Object. Null or
    // another kind of object then gives null, and no request is sent.
    const auto* member = dynamic_cast<const eng::Integer*>(static_cast<eng::Object*>(memberId));
    if (!member)
        return;
    auto* request = new ZRRequest(kRouteKick);
    // This is the player's own clan, even if another clan's record was viewed last.
    request->putInt("id", static_cast<int>(ZRResourcesManager::getInstance()->getGroupId()));
    request->putInt("pid", member->value());
    request->setResponse(new ZRResponse(this, responseSelector(&ZRGroupLayer::kickUserResult)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRGroupLayer::kickUserResult(json_t& reply)
{
    if (replyCode(reply) != 200) {
        displayError(reply);
        return;
    }
    // The expelled member's row goes only when this refresh is answered and the info table
    // reloads.
    reLoadMyGroupList();
    showClanNotice("成功将该成员踢出公会！");
}
