// The clan window's create page (founding a clan for 500000 gold, buying missing gold with
// gems) and the flag picker that the manage page shares.
#include <cstdio>
#include <string>

#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRNumberAtlas.h"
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
#include "engine/editbox/EditBox.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

// Runs the founding of a clan from form to new window. createGroupBtnClicked checks the input and
// the gold, then sends the create request; when gold is short, a dialog leads to
// exchangeAndCreateGroup, whose successful reply calls createGroupBtnClicked again.
// createGroupResult then updates the store and replaces the window. The approval choice and the
// flag are held in needApproval_ and selectedFlag_, and the marks on screen only mirror them.
constexpr const char* kRouteCreate = "clan.clanHandler.create";
constexpr const char* kRouteReachTo = "player.playerHandler.reachTo";
constexpr const char* kChosen = "club_select_over.png";
constexpr const char* kNotChosen = "club_select.png";
// Flag ids run from 1 to this count and serve as the button tags too. kFlagMarkTag must stay
// outside that range, since the mark and the flags are children of the same layer.
constexpr int kFlagCount = 10;

ZRResourcesManager& store()
{
    return *ZRResourcesManager::getInstance();
}

int replyCode(const json_t& reply)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    return code;
}

}  // namespace

void ZRGroupLayer::createCreateGroupLayer()
{
    // The name box doubles as the sign that the form is built, so a second call adds nothing.
    if (!createPage_ || nameBox_)
        return;
    const float s = interfaceScale();
    const eng::Point namePlace = VisibleArea::top() - eng::Point(110 * hscale_, 300 * vscale_);
    ZRShadowLabel* nameCaption = clanCaption("公会名称:", 38 * s, namePlace);
    // The rows below are spaced by this caption's height, so without it none of the form is built.
    if (!nameCaption)
        return;
    createPage_->addChild(nameCaption);
    const float captionHeight = nameCaption->getContentSize().height;
    // Each row has one place: its caption is made there and its control starts 15 scaled units to
    // the right.
    const eng::Point boxOffset(15 * hscale_, 0);

    nameBox_ = makeClanEditBox(s);
    if (nameBox_) {
        nameBox_->setAnchorPoint(eng::Point(0, 0.5f));
        nameBox_->setPosition(namePlace + boxOffset);
        createPage_->addChild(nameBox_);
    }

    const eng::Point descriptionPlace = namePlace - eng::Point(0, captionHeight + 50 * s);
    if (ZRShadowLabel* caption = clanCaption("公会描述:", 38 * s, descriptionPlace))
        createPage_->addChild(caption);
    descriptionBox_ = makeClanEditBox(s);
    // Stands in for the box's height when no box could be made, so the hint below still gets a
    // place.
    float boxHeight = 50 * s;
    if (descriptionBox_) {
        descriptionBox_->setAnchorPoint(eng::Point(0, 0.5f));
        descriptionBox_->setPosition(descriptionPlace + boxOffset);
        createPage_->addChild(descriptionBox_);
        boxHeight = descriptionBox_->getContentSize().height;
    }
    if (ZRShadowLabel* hint = ZRShadowLabel::create("最多输入 30 个汉字", "Arial", 24 * s)) {
        hint->setColor(kClanInk);
        hint->setAnchorPoint(eng::Point(0, 0.5f));
        hint->setPosition(descriptionPlace + boxOffset - eng::Point(0, 0.85f * boxHeight));
        createPage_->addChild(hint);
    }

    const eng::Point approvalPlace = descriptionPlace - eng::Point(0, captionHeight + 50 * s);
    if (ZRShadowLabel* caption = clanCaption("加入审批:", 38 * s, approvalPlace))
        createPage_->addChild(caption);
    // The choices have to be made before the create button, which is placed by their height: with
    // a choice 60 high it sits 90 below this row.
    createApprovalChoices(createPage_, approvalPlace + boxOffset);

    createButton_ = ZRButton::createWithImage("btn_box2_green.png");
    if (!createButton_)
        return;
    const float choiceHeight = noApprovalChoice_ ? noApprovalChoice_->getContentSize().height : 0;
    createButton_->setAnchorPoint(eng::Point(0, 0.5f));
    createButton_->setPosition(approvalPlace + boxOffset - eng::Point(0, 1.5f * choiceHeight));
    const eng::Size size = createButton_->getContentSize();
    eng::Sprite* gold = clanFrameSprite("icon_money_b.png");
    gold->setScale(0.7f);
    gold->setAnchorPoint(eng::Point(0, 0.5f));
    gold->setPosition(eng::Point(20 * s, size.height / 2));
    createButton_->addChild(gold);
    // The label shows the same constant that the checks and the exchange request use, so a change
    // of the price reaches them all.
    eng::LabelAtlas* price = clanDigits("number/number_5.png", kCreationPrice);
    if (price) {
        price->setScale(0.6f);
        price->setAnchorPoint(eng::Point(0, 0.5f));
        price->setPosition(eng::Point(rightEdgeOf(gold) + 5 * s, size.height / 2));
        createButton_->addChild(price);
    }
    createButton_->setOnClickListener(this, eng::controlSelector(&ZRGroupLayer::createGroupBtnClicked));
    createPage_->addChild(createButton_);
}

void ZRGroupLayer::createApprovalChoices(eng::Layer* page, const eng::Point& first)
{
    const float s = interfaceScale();
    struct Choice {
        int tag;
        const char* mark;
        const char* text;
        ZRButton** button;
        eng::Sprite** markSprite;
    };
    // stateBtnClicked tells the choices apart by tag: 1 is no approval, 2 is approval. The double
    // pointers name the members that receive each button and mark, for setChoiceMarks and the
    // getters. Tag 1 starts as chosen, which matches needApproval_ starting as false.
    const Choice choices[] = {
        {1, kChosen, "无需审批", &noApprovalChoice_, &noApprovalMark_},
        {2, kNotChosen, "需要审批", &approvalChoice_, &approvalMark_},
    };
    eng::Point choicePlace = first;
    for (const Choice& choice : choices) {
        ZRButton* button = ZRButton::createWithImage("btn_box2_green.png");
        // A button that cannot be made takes up no room, because the place moves on only at the
        // end of the loop.
        if (!button)
            continue;
        // The background is made transparent and not removed; the mark, the text and the next
        // choice are all placed by the button's size.
        if (button->getBackgroundSprite())
            button->getBackgroundSprite()->setOpacity(0);
        button->setTag(choice.tag);
        button->setAnchorPoint(eng::Point(0, 0.5f));
        button->setPosition(choicePlace);
        const eng::Size size = button->getContentSize();
        eng::Sprite* mark = clanFrameSprite(choice.mark);
        mark->setAnchorPoint(eng::Point(0, 0.5f));
        mark->setPosition(eng::Point(10 * s, size.height / 2));
        button->addChild(mark);
        if (ZRShadowLabel* text = clanLabel(choice.text, "Arial", 24 * s, kClanRed)) {
            text->setAnchorPoint(eng::Point(0, 0.5f));
            text->setPosition(eng::Point(rightEdgeOf(mark) + 10 * s, size.height / 2));
            button->addChild(text);
        }
        button->setOnClickListener(this, eng::controlSelector(&ZRGroupLayer::stateBtnClicked));
        page->addChild(button);
        *choice.button = button;
        *choice.markSprite = mark;
        // With a button 200 wide and a horizontal scale of 1, the second choice starts 210 to the
        // right of the first.
        choicePlace = choicePlace + eng::Point(size.width + 10 * hscale_, 0);
    }
}

// Both marks are set from the one flag, so the two choices can never both show as chosen.
void ZRGroupLayer::setChoiceMarks(bool needApproval)
{
    showClanFrame(noApprovalMark_, needApproval ? kNotChosen : kChosen);
    showClanFrame(approvalMark_, needApproval ? kChosen : kNotChosen);
}

void ZRGroupLayer::stateBtnClicked(eng::Object* sender, unsigned)
{
    const auto* button = dynamic_cast<const eng::Node*>(sender);
    // Only tag 1 turns approval off; any other tag, or a sender that is not a node, turns it on.
    needApproval_ = !(button && button->getTag() == 1);
    setChoiceMarks(needApproval_);
}

void ZRGroupLayer::createGroupBtnClicked(eng::Object*, unsigned)
{
    // This also runs after an exchange reply, so a player who has joined a clan in the meantime is
    // stopped here.
    if (isMembers() || !nameBox_)
        return;
    // The name is trimmed, so blanks alone count as empty. The description goes out as typed and
    // may be empty.
    const std::string name = trim(nameBox_->getText());
    const std::string description = descriptionBox_ ? descriptionBox_->getText() : std::string();
    if (name.empty()) {
        showClanNotice("公会名称不能为空！");
        return;
    }
    // The storage is tested before the gold: a player whose storage holds 400000 is told to
    // enlarge it and is not offered an exchange up to 500000.
    if (store().getMaxGoldStorage() < static_cast<unsigned>(kCreationPrice)) {
        showClanNotice("你的金库容量不够，请先升级金库，或建造更多金库！");
        return;
    }
    const unsigned gold = store().getCurrentGold();
    // Only the shortfall is converted for the question: with 350000 gold, the gems for 150000 are
    // shown. The test also keeps the cast and the subtraction within int range.
    if (gold < static_cast<unsigned>(kCreationPrice)) {
        char text[160];
        std::snprintf(text, sizeof text, "你的金币不足，是否使用 %d 宝石兌换？",
                      ZRResourcesManager::conversionGoldToDiamond(kCreationPrice - static_cast<int>(gold)));
        auto* dialog = new DialogParam();
        dialog->type = 1;
        dialog->text = text;
        dialog->yesLabel = "是";
        dialog->noLabel = "否";
        dialog->setTarget(this);
        // The yes answer continues in exchangeAndCreateGroup; the create request is not sent from
        // this call.
        dialog->yesCallback = dialogCallback(&ZRGroupLayer::exchangeAndCreateGroup);
        // The dialog copies the text as it is built.
        ZRPopupPanelLayer::getInstance()->showDialog(dialog);
        return;
    }
    auto* request = new ZRRequest(kRouteCreate);
    request->putString("name", name.c_str());
    request->putString("desc", description.c_str());
    request->putInt("needApproval", needApproval_ ? 1 : 0);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRGroupLayer::createGroupResult)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRGroupLayer::exchangeAndCreateGroup(eng::Object*, void*)
{
    if (store().getCurrentGold() >= static_cast<unsigned>(kCreationPrice))
        return;
    auto* request = new ZRRequest(kRouteReachTo);
    // The amount is the full price and not the shortfall: with 350000 gold it still sends 500000.
    request->putInt("cnt", kCreationPrice);
    request->putString("type", "gold");
    request->setResponse(new ZRResponse(this, responseSelector(&ZRGroupLayer::exchangeAndCreateGroupResult)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRGroupLayer::exchangeAndCreateGroupResult(json_t& reply)
{
    const int code = replyCode(reply);
    // Code 500 is read here as too few gems and gets its own notice instead of displayError.
    if (code == 500) {
        showClanNotice("宝石不足，请去商店购买！");
        return;
    }
    if (code != 200)
        return;
    json_t* player = json_object_get(&reply, "player");
    // The player record must reach the store first, because createGroupBtnClicked reads the gold
    // from there.
    if (json_is_object(player))
        store().verify(*player);
    // Goes through every check again and reads the boxes afresh, so the clan gets the text that is
    // in them now. If the gold is still short, the dialog comes up again.
    createGroupBtnClicked();
}

void ZRGroupLayer::createGroupResult(json_t& reply)
{
    if (replyCode(reply) != 200) {
        displayError(reply);
        return;
    }
    int clanId = 0;
    jsonReadInt(json_object_get(&reply, "ret"), "id", clanId);
    // A missing id leaves 0, and a negative one is turned into 0; cast directly, -1 would become
    // the largest unsigned value and pass for a clan.
    store().setGroupId(clanId > 0 ? static_cast<unsigned>(clanId) : 0);
    // The price is taken off the local gold here, as no player record is read from this reply.
    store().updateCurrentGold(-kCreationPrice);
    closeButtonClicked();
    // The new window opens on a member's page, so the clan id has to be in the store before this
    // call.
    showNewWindow(GROUP_TYPE_CHAT);
}

void ZRGroupLayer::createFlag(const eng::Point& caption)
{
    // The picker belongs to the manage page and is made once; an existing flag layer ends the
    // call.
    if (!managePage_ || flagLayer_)
        return;
    const float s = interfaceScale();
    const eng::Point origin = caption + eng::Point(15 * s, -5 * s);
    flagLayer_ = eng::Layer::create();
    managePage_->addChild(flagLayer_);
    eng::Sprite* mark = clanFrameSprite("bg_club_selectmark.png");
    mark->setAnchorPoint(eng::Point(0.5f, 0.5f));
    mark->setTag(kFlagMarkTag);
    // This is where setFlagId(1) would put the mark, as flag 1 sits at the origin.
    mark->setPosition(origin + eng::Point(18 * s, 0));
    flagLayer_->addChild(mark);
    for (int i = 1; i <= kFlagCount; ++i) {
        ZRButton* flag = ZRButton::createWithImage(clanFlagFrame(i), 0.35f);
        if (!flag)
            continue;
        flag->setAnchorPoint(eng::Point(0, 0.5f));
        // Flags stand 50 scaled units apart, counted from flag 1: flag 3 starts 100 to the right
        // of the origin.
        flag->setPosition(origin + eng::Point(50.0f * static_cast<float>(i - 1) * s, 0));
        flag->setZoomOnTouchDown(true);
        flag->setTouchPriority(kTouchPriority);
        flag->setTag(i);
        flag->setOnClickListener(this, eng::controlSelector(&ZRGroupLayer::flagBtnClicked));
        flagLayer_->addChild(flag);
    }
}

void ZRGroupLayer::flagBtnClicked(eng::Object* sender, unsigned)
{
    if (const auto* flag = dynamic_cast<const eng::Node*>(sender))
        setFlagId(flag->getTag());
}

void ZRGroupLayer::setFlagId(int id)
{
    // Ids outside 1 to 10 change nothing. The test also keeps the mark's own tag, 999, from being
    // looked up as a flag.
    if (id < 1 || id > kFlagCount)
        return;
    if (flagLayer_) {
        eng::Node* mark = flagLayer_->getChildByTag(kFlagMarkTag);
        const eng::Node* flag = flagLayer_->getChildByTag(id);
        // Uses the same offset of 18 as createFlag; the two have to change together or the mark
        // shifts at the first choice.
        if (mark && flag)
            mark->setPosition(flag->getPosition() + eng::Point(18 * interfaceScale(), 0));
    }
    // Stored even when there is no picker to move the mark in, so the choice does not depend on
    // what is on screen.
    selectedFlag_ = id;
}
