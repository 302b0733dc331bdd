/*
 * Shows a clan's header and lets the player join, leave or dissolve the clan. init() builds the
 * parts with a loading text; fill() enters the clan's record and compares its id and leader with
 * the player's in ZRResourcesManager to choose the button. Joining is one request and its reply,
 * while leaving first asks in a dialog. The replies update the stored clan id, which the next
 * fill() reads, and go to the window through its link when there is one.
 */
#include "UI/Clan/ZRGroupInfoTableViewCell.h"

#include <algorithm>
#include <cstdio>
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
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Array.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr const char* kRouteJoin = "clan.clanHandler.join";
constexpr const char* kRouteExit = "clan.clanHandler.exit";
constexpr const char* kButtonFont = "fonts/font_24_building_soldier.fnt";
// The header's own height, not ZRGroupLayer::kRowHeight, which the list rows use.
constexpr float kRowHeight = ZRGroupLayer::kHeaderRowHeight;

ZRResourcesManager& store()
{
    return *ZRResourcesManager::getInstance();
}

// The background panel, its corners kept at 23 units.
eng::Node* headerBackground(float s)
{
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName("bg_myclub.png");
    // Without the frame, or without a panel made from it, a plain sprite of the same name stands
    // in, so the header still gets a background node.
    if (!frame)
        return clanFrameSprite("bg_myclub.png");
    const eng::Size size = frame->getOriginalSize();
    // The inset is limited so that a middle part is left to stretch. At scale 1 a frame of 40 by
    // 60 gives min(23, 40 / 2 - 1) = 19 and a middle of 2 by 22; an inset of 23 would make its
    // width negative.
    const float inset = std::min(23 * s, std::min(size.width, size.height) / 2 - 1);
    eng::Scale9Sprite* panel = eng::Scale9Sprite::createWithSpriteFrame(
        frame, eng::Rect(inset, inset, size.width - 2 * inset, size.height - 2 * inset));
    if (!panel)
        return clanFrameSprite("bg_myclub.png");
    panel->setPreferredSize(eng::Size(875 * s, 141 * s));
    if (eng::Sprite* pattern = clanFrameSprite("bg_myclub_pattern.png")) {
        pattern->setAnchorPoint(eng::Point(0, 0.5f));
        // Half of the panel's preferred height of 141 units, so the two numbers must change
        // together.
        pattern->setPosition(eng::Point(10 * s, 141 * s / 2));
        panel->addChild(pattern);
    }
    return panel;
}

const char* exitFailureText(int code)
{
    // Codes without a case of their own, also the 0 that outGroupResult() starts from, get the
    // last text.
    switch (code) {
    case 201: return "操作超时，请重试！";
    case 202:
    case 203:
    case 207: return "系统错误，请重试！";
    default: return "退出公会失败，公会战过程中不能退出，如有问题请联系GM！";
    }
}

}  // namespace

ZRGroupInfoTableViewCell* ZRGroupInfoTableViewCell::create()
{
    auto* cell = new ZRGroupInfoTableViewCell();
    return eng::autoreleasedOrNull(cell, cell->init());
}

bool ZRGroupInfoTableViewCell::init()
{
    if (!eng::TableViewCell::init())
        return false;
    const float s = interfaceScale();
    const float width = ZRGroupLayer::kRowWidth * s;
    const float height = kRowHeight * s;

    eng::Node* background = headerBackground(s);
    background->setAnchorPoint(eng::Point(0.5f, 0.5f));
    background->setPosition(eng::Point(width / 2, height / 2));
    addChild(background);

    flag_ = clanFrameSprite("icon_club_mark_1.png");
    flag_->setAnchorPoint(eng::Point(0, 0.5f));
    flag_->setPosition(eng::Point(20 * s, 75 * s));
    addChild(flag_);

    name_ = clanLabel("加载中...", "Arial-BoldMT", 24 * s, kClanInk);
    name_->setAnchorPoint(eng::Point(0, 0));
    const float nameX = flag_->getContentSize().width + 35 * s;
    // Measured while the label holds the loading text. The score line hangs from this height and
    // is not moved when fill() sets the real name.
    const float nameHeight = name_->getContentSize().height;
    // The anchor is the lower left corner, so the label's own height comes off too: with a row 150
    // high and a name 28 high, at scale 1, y is 150 - 23 - 28 = 99, and the name's top lies 23
    // below the row's.
    const eng::Point namePlace(nameX, height - 23 * s - nameHeight);
    name_->setPosition(namePlace);
    addChild(name_);

    scoreIcon_ = clanFrameSprite("icon_score_b.png");
    scoreIcon_->setAnchorPoint(eng::Point(0, 0.3f));
    // Goes down by the name's height and 10 units: from a name at y 99 and 28 high, the line is at
    // 99 - 38 = 61.
    const eng::Point iconPlace = namePlace + eng::Point(width * 0.35f, -(nameHeight + 10 * s));
    scoreIcon_->setPosition(iconPlace);
    addChild(scoreIcon_);

    scoreCaption_ = clanLabel("公会积分：", "Arial_BoldMT", 24 * 0.9f * s, kClanBrown);
    scoreCaption_->setAnchorPoint(eng::Point(0, 0));
    // The caption stands on the icon's anchor line. With that anchor at 0.3 of its height, the
    // icon reaches a little below the text.
    scoreCaption_->setPosition(iconPlace + eng::Point(scoreIcon_->getContentSize().width + 10 * s, 0));
    addChild(scoreCaption_);

    score_ = clanDigits("number/number_6.png", 0);
    if (score_) {
        score_->setScale(0.7f);
        score_->setAnchorPoint(eng::Point(0, 0));
        const float atlasHeight = score_->getContentSize().height;
        score_->setPosition(eng::Point(rightEdgeOf(scoreCaption_) + 5 * s,
                                       scoreCaption_->getLabel()->getPositionY() - 0.03f * atlasHeight));
        addChild(score_);
    }

    description_ = clanBoxLabel("", "Arial", 24 * 0.8f * s, kClanBrown, eng::Size(300 * s, 50 * s));
    description_->setAnchorPoint(eng::Point(0, 0.5f));
    description_->setPosition(eng::Point(nameX, height * 0.45f));
    addChild(description_);

    memberCaption_ = clanLabel("公会成员：", "Arial_BoldMT", 24 * 0.8f * s, kClanBrown);
    memberCaption_->setAnchorPoint(eng::Point(0, 0));
    addChild(memberCaption_);
    memberCount_ = clanLabel("", "Arial", 24 * 0.8f * s, kClanRed);
    memberCount_->setAnchorPoint(eng::Point(0, 0));
    addChild(memberCount_);
    // Needs the description's position and both member labels, so it comes after them. The
    // description is still empty here, which puts the member line at its higher place.
    resetPosition();

    exitButton_ = ZRButton::createWithImage("btn_box2_blue.png");
    if (exitButton_) {
        // The caption is a separate label kept in a member because fill() changes it between
        // leaving and dissolving.
        exitLabel_ = eng::LabelBMFont::create("退出公会", kButtonFont);
        if (exitLabel_) {
            const eng::Size size = exitButton_->getContentSize();
            exitLabel_->setPosition(eng::Point(size.width / 2, size.height / 2));
            exitButton_->addChild(exitLabel_);
        }
        exitButton_->setAnchorPoint(eng::Point(1, 0.5f));
        // The exit button, the join button and the applied mark share this place and would overlap
        // if shown together. fill() hides both buttons before it shows one, and setApplied()
        // switches the join button against the mark.
        exitButton_->setPosition(eng::Point(850 * s, 75 * s));
        exitButton_->setOnClickListener(this, eng::controlSelector(&ZRGroupInfoTableViewCell::outButtonClicked));
        addChild(exitButton_);
    }
    joinButton_ = ZRButton::createWithImageAndSmallLabel("btn_box2_green.png", "加入公会");
    if (joinButton_) {
        joinButton_->setAnchorPoint(eng::Point(1, 0.5f));
        joinButton_->setPosition(eng::Point(850 * s, 75 * s));
        joinButton_->setOnClickListener(this, eng::controlSelector(&ZRGroupInfoTableViewCell::joinButtonClicked));
        addChild(joinButton_);
    }
    appliedMark_ = eng::LabelBMFont::create("已申请", "fonts/font_32_building_soldier.fnt");
    if (appliedMark_) {
        appliedMark_->setScale(0.66f);
        appliedMark_->setAnchorPoint(eng::Point(1, 0.5f));
        appliedMark_->setPosition(eng::Point(850 * s, 75 * s));
        appliedMark_->setVisible(false);
        addChild(appliedMark_);
    }
    return true;
}

ZRGroupLayer* ZRGroupInfoTableViewCell::window() const
{
    return link_ ? link_->getWindow() : nullptr;
}

void ZRGroupInfoTableViewCell::fill(const json_t* clan, ZRGroupWindowLink* link)
{
    // Without a record the row stays as it is, with its earlier texts, ids and link.
    if (!clan)
        return;
    int flag = 0;
    int approval = 0;
    int members = 0;
    int score = 0;
    jsonReadInt(clan, "flag_id", flag);
    jsonReadInt(clan, "need_approval", approval);
    jsonReadInt(clan, "members", members);
    jsonReadInt(clan, "score", score);
    // Cleared first, so that a record without ids can't leave the former clan's behind.
    clanId_ = 0;
    leaderId_ = 0;
    jsonReadInt(clan, "id", clanId_);
    jsonReadInt(clan, "pid", leaderId_);
    setFlag(flag);
    // Kept for joinGroupResult(), where it decides whether a 200 means membership or only an
    // application.
    needApproval_ = approval > 0;
    const char* name = jsonReadString(clan, "name");
    const char* description = jsonReadString(clan, "desc");
    name_->setString(name ? name : "");
    description_->setString(description ? description : "");
    char count[32];
    // Two 32-bit numbers of at most 11 characters each, the 3 between them and the end mark make
    // 26, so 32 is enough.
    std::snprintf(count, sizeof count, "%d / %d", members, ZRGroupLayer::kClanCapacity);
    memberCount_->setString(count);
    setClanDigits(score_, score);

    // Set before the choice of buttons, whose last case reaches the window through this link.
    link_.reset(link);
    // Both buttons start hidden, as the cases below only turn one on; a player who belongs to
    // another clan matches none of them and sees neither.
    if (exitButton_)
        exitButton_->setVisible(false);
    if (joinButton_)
        joinButton_->setVisible(false);
    // Follows the new description, since the member line's height depends on whether there is one.
    resetPosition();
    const int player = store().getPlayerID();
    const int ownClan = static_cast<int>(store().getGroupId());
    // The leader is tested first, because the leader's stored clan can match as well and the
    // button would then offer leaving, not dissolving. For player 7 in clan 12: clan 12 led by 7
    // offers dissolving, clan 12 led by 9 offers leaving, and clan 15 led by 9 offers nothing.
    // With a stored clan of 0, clan 15 offers joining.
    if (leaderId_ == player) {
        if (exitButton_)
            exitButton_->setVisible(true);
        if (exitLabel_)
            exitLabel_->setString("解散公会");
    } else if (ownClan == clanId_) {
        if (exitButton_)
            exitButton_->setVisible(true);
        if (exitLabel_)
            exitLabel_->setString("退出公会");
    } else if (ownClan == 0) {
        if (joinButton_)
            joinButton_->setVisible(true);
        // Only a list with entries is searched; if this clan is in it, the join button just shown
        // gives way to the mark.
        const ZRGroupLayer* shown = window();
        if (shown && shown->getAppliedClans()->count() > 0)
            setApplied(shown->hasAppliedTo(clanId_));
    }
}

void ZRGroupInfoTableViewCell::setFlag(int flag)
{
    showClanFlag(flag_, flag);
}

void ZRGroupInfoTableViewCell::resetPosition()
{
    const float s = interfaceScale();
    const float height = kRowHeight * s;
    // Without a description the member line moves up into its place: in a row 150 high it stands
    // at 67.5, otherwise at 15.
    const bool described = !description_->getString().empty();
    const float memberLine = (described ? 0.1f : 0.45f) * height;
    // This x is read from the label and written back below, so the column chosen in init() is
    // kept.
    const float x = description_->getLabel()->getPositionX();
    memberCaption_->setPosition(eng::Point(x, memberLine));
    // Placed from the caption's right edge, so the caption has to be moved first.
    memberCount_->setPosition(eng::Point(rightEdgeOf(memberCaption_) + 5 * s, memberLine));
    description_->setPosition(eng::Point(x, height * 0.45f));
}

// Passing false shows the join button, so this suits only a clan the player could join, as in the
// last case of fill().
void ZRGroupInfoTableViewCell::setApplied(bool applied)
{
    if (appliedMark_)
        appliedMark_->setVisible(applied);
    if (joinButton_)
        joinButton_->setVisible(!applied);
}

void ZRGroupInfoTableViewCell::joinButtonClicked(eng::Object*, unsigned)
{
    // Ids start at 1; 0 means that no clan has been filled in, and nothing is sent.
    if (clanId_ < 1)
        return;
    auto* request = new ZRRequest(kRouteJoin);
    request->putInt("id", clanId_);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRGroupInfoTableViewCell::joinGroupResult)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRGroupInfoTableViewCell::joinGroupResult(json_t& reply)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    // The clan's own rule decides, whatever the reply says of an application.
    if (code == 200 && !needApproval_) {
        // Stored before the window opens, so that a header filled from then on finds the player in
        // this clan. Nothing of this row is used after the call.
        store().setGroupId(static_cast<unsigned>(clanId_));
        ZRGroupLayer::showNewWindow(GROUP_TYPE_CHAT);
        return;
    }
    // Here a 200 means that the application was taken, and 300 is shown the same way. The window's
    // list remembers the clan, so a later fill() can show the mark again.
    if (code == 200 || code == 300) {
        setApplied(true);
        if (ZRGroupLayer* shown = window())
            shown->addAppliedClan(clanId_);
        return;
    }
    // This code also clears the stored clan, then gets its notice like the other refusals.
    if (code == 208)
        store().setGroupId(0);
    showClanNotice(ClanResultCode(ClanResultTable::HeaderJoin, reply));
}

// Only asks; the request goes out from doOutButtonClicked() after the player confirms. The leader
// is warned that the clan will be dissolved, since for them the same button does that.
void ZRGroupInfoTableViewCell::outButtonClicked(eng::Object*, unsigned)
{
    if (clanId_ < 1)
        return;
    auto* dialog = new DialogParam();
    dialog->type = 1;
    dialog->text = leaderId_ == store().getPlayerID()
                       ? "你是公会会长，解散公会后，所有成员将被踢出，公会不可恢复，确认这样操作吗？"
                       : "确认要退出公会吗？";
    dialog->yesLabel = "是";
    dialog->noLabel = "否";
    dialog->setTarget(this);
    dialog->yesCallback = dialogCallback(&ZRGroupInfoTableViewCell::doOutButtonClicked);
    ZRPopupPanelLayer::getInstance()->showDialog(dialog);
}

void ZRGroupInfoTableViewCell::doOutButtonClicked(eng::Object*, void*)
{
    // The leader sends the same request; the server dissolves the clan.
    auto* request = new ZRRequest(kRouteExit);
    request->putInt("id", clanId_);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRGroupInfoTableViewCell::outGroupResult)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRGroupInfoTableViewCell::outGroupResult(json_t& reply)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    // A refusal changes neither the stored clan nor the window; the player only sees the reason.
    if (code != 200) {
        showClanNotice(exitFailureText(code));
        return;
    }
    // The stored clan is cleared whether or not the window is still there. The notice comes after
    // the window has been told to close and doesn't depend on it.
    store().setGroupId(0);
    if (ZRGroupLayer* shown = window())
        shown->closeButtonClicked();
    showClanNotice("退出公会成功！");
}
