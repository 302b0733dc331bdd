// The sign-up page's main page: its rows as built, the index, cancel and entry replies, the
// state table and the actions of its buttons. The prize row and the rules page are in the
// ClanWarSignupPage*.cpp files beside it.
#include "UI/ClanWar/ClanWarSignupPage.h"

#include <string>

#include "Activity/ZRTerrainActivity.h"
#include "Building/TechnologyConfigCache.h"
#include "Data/ClanWarIndexData.h"
#include "Data/ZRNumberAtlas.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "UI/ClanWar/ClanWarSignupPageParts.h"
#include "UI/ClanWar/ZRGroupCheckBattleHistoryLayer.h"
#include "UI/Kit/ScreenParts.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRGrayConvert.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "ZRApplication.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

using namespace ClanWarSignupPageParts;

namespace {

constexpr const char* kRouteIndex = "war.cwarHandler.index";
constexpr const char* kRouteCancel = "war.cwarHandler.delSignup";
constexpr const char* kRouteEntry = "war.cwarHandler.entry";
constexpr const char* kRuleLine1 = "公会战规则:     公会战报名人数满了以后,系统会自动";
constexpr const char* kRuleLine2 = "匹配一个对手进行对战。匹配成功后会通知开战时间。";
// Compared with >=, so a hall of level 4 itself may sign up. The notice in addSignUpColumn()
// spells out the same number and has to change with it.
constexpr int kHallLevelToSignUp = 4;
const eng::Color3B kMoreLabelColour{233, 203, 122};

// Takes the new reference before dropping the old one: if both are the same value with a single
// reference, the other order would free it first. jansson ignores null in both calls, so a null
// value simply empties the slot.
void keep(json_t*& slot, json_t* value)
{
    json_incref(value);
    json_decref(slot);
    slot = value;
}

// The page's buttons stand still when touched, all but the more-rules one.
ZRButton* pageButton(ZRButton* made, float scale, int priority, bool zooms = false)
{
    // An empty button stands in for one whose picture could not be made, so the rest of the page
    // can place, show and disable its buttons without checking for null.
    ZRButton* button = made ? made : ZRButton::create();
    button->setScale(scale);
    if (!zooms)
        button->setZoomOnTouchDown(false);
    button->setTouchPriority(priority);
    return button;
}

// Centres the text by the button's content size, so a button of 160 by 60 gets its label at (80,
// 30). The caller still has to add the label to the button.
eng::LabelBMFont* buttonLabel(const char* text, const ZRButton* button)
{
    eng::LabelBMFont* label = ScreenParts::smallLabel(text);
    label->setAnchorPoint(eng::Point(0.5f, 0.5f));
    const eng::Size size = button->getContentSize();
    label->setPosition(eng::Point(size.width / 2, size.height / 2));
    return label;
}

}  // namespace

// Fields not set here keep the values that ClanWarPageLook gives them. The two looks share one
// page: only this one asks for backgrounds, while hidden rule copies, a raised re-choose button
// and a list tag are set only for the clan window.
ClanWarPageLook ClanWarPageLook::attackWindow()
{
    ClanWarPageLook look;
    look.backgrounds = true;
    look.topRowsDown = 200;
    look.buttonPriority = -131;
    look.rulesTitle = "公会排位赛说明";
    look.rulesTitleDown = 180;
    look.listHeightShare = 0.57f;
    look.listBottomShare = 0.1f;
    return look;
}

ClanWarPageLook ClanWarPageLook::clanWindow()
{
    ClanWarPageLook look;
    look.topRowsDown = 280;
    look.reChooseRaise = 10;
    look.buttonPriority = -130;
    look.ruleCopiesHidden = true;
    look.rulesTitle = "公会战赛季说明";
    look.rulesTitleDown = 255;
    look.listHeightShare = 0.5f;
    look.listBottomShare = 0.083f;
    look.listTag = 123123;
    return look;
}

ClanWarSignupPage::ClanWarSignupPage(const ClanWarPageLook& look, const ClanWarPageActions& actions)
    : look_(look), actions_(actions)
{
    bagConfig_ = TechnologyConfigCache::getInstance()->getBagConfigDict();
    // The dictionary comes from a shared cache, so the page holds a reference of its own for its
    // lifetime and gives it back in the destructor.
    if (bagConfig_)
        bagConfig_->retain();
    // The result is remembered so that the destructor removes the sheet's frames only if this page
    // did load them.
    sheetLoaded_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    if (!sheetLoaded_)
        eng::logError("clan-war sign-up: missing sprite sheet \"%s\"", kSheet);
}

ClanWarSignupPage::~ClanWarSignupPage()
{
    // Records that never arrived are null, which json_decref() ignores.
    for (json_t* record : {index_, summary_, signup_, entry_})
        json_decref(record);
    if (bagConfig_)
        bagConfig_->release();
    if (sheetLoaded_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(kSheet);
}

// --- Building -------------------------------------------------------------------------

void ClanWarSignupPage::buildMainPage(eng::Layer* page)
{
    // The page is built once and mainPage_ marks it as built; the reply handlers look at it to
    // tell whether there are controls to update.
    if (!page || mainPage_)
        return;
    mainPage_ = page;
    if (look_.backgrounds)
        addBackgrounds(page, true);
    // The order matters, as each step measures from controls made before it: the sign-up column
    // needs the state caption, the count row needs the sign-up button, and the rules need the
    // score caption and the re-choose button.
    addScoreRow(VisibleArea::leftTop());
    addSignUpColumn(VisibleArea::rightTop());
    addCountRow();
    addRules();
}

void ClanWarSignupPage::addBackgrounds(eng::Layer* page, bool tagTopBand) const
{
    const eng::Size visible = VisibleArea::getVisibleRect().size;
    for (const char* file : {"bg_toplist.jpg", "bg_toplist_title.jpg"}) {
        eng::Sprite* picture = eng::Sprite::create(file);
        if (!picture) {
            eng::logError("clan-war sign-up: no picture \"%s\"", file);
            // A missing picture costs only itself; the other one and the top band are still added.
            continue;
        }
        const eng::Size size = picture->getContentSize();
        // Guards the divisions below. Each axis is scaled on its own to fill the screen, so a
        // picture of 320 by 400 on a visible area of 640 by 1200 gets the scales 2 and 3.
        if (size.width > 0 && size.height > 0) {
            picture->setScaleX(visible.width / size.width);
            picture->setScaleY(visible.height / size.height);
        }
        picture->setAnchorPoint(eng::Point(0, 1));
        const bool strip = std::string(file) == "bg_toplist_title.jpg";
        // The full background starts at the top edge, the title picture 13% of the height lower:
        // 130 down on a height of 1000.
        picture->setPosition(VisibleArea::leftTop() - eng::Point(0, strip ? 0.13f * visible.height : 0));
        page->addChild(picture);
    }
    eng::Sprite* band = ScreenParts::frameSprite("bg_top.jpg");
    band->setAnchorPoint(eng::Point(0, 1));
    band->setPosition(VisibleArea::leftTop());
    if (tagTopBand)
        band->setTag(kTopBandTag);
    page->addChild(band);
}

// Lays the row out from left to right, each part starting at the end of the one before, and puts
// the state line under it. The caption's place also serves the state caption and the rules as
// their left edge.
void ClanWarSignupPage::addScoreRow(const eng::Point& leftTop)
{
    const float s = interfaceScale();
    const float r = heightRatio();
    scoreCaption_ = pageLabel("本赛季公会得分:", 24, kBrown, eng::Point(0, 0.5f),
                              leftTop + eng::Point(90 * s, -look_.topRowsDown * s * r), mainPage_);
    const float rowY = placeOf(scoreCaption_).y;
    eng::Sprite* icon = ScreenParts::frameSprite("icon_score_b.png");
    icon->setScale(0.85f);
    icon->setAnchorPoint(eng::Point(0, 0.5f));
    icon->setPosition(eng::Point(rightEnd(scoreCaption_) + 10 * s, rowY));
    mainPage_->addChild(icon);
    scoreDigits_ = ScreenParts::digitAtlas("number/number_6.png", "0");
    // First where the digits begin, then where they end. With the icon ending at 300 and scale 1,
    // digits 40 wide run from 305 to 345 and the button starts at 380; without digits it starts at
    // 340.
    float digitsEnd = rightEnd(icon) + 5 * s;
    if (scoreDigits_) {
        scoreDigits_->setScale(0.8f);
        scoreDigits_->setAnchorPoint(eng::Point(0, 0.5f));
        scoreDigits_->setPosition(eng::Point(digitsEnd, rowY));
        mainPage_->addChild(scoreDigits_);
        digitsEnd = rightEnd(scoreDigits_);
    } else {
        eng::logError("clan-war sign-up: no digits \"number/number_6.png\"; the score is not shown");
    }
    historyButton_ = pageButton(ZRButton::createWithImageAndSmallLabel("btn_box2_green.png", "查看战绩"), 0.78f,
                                look_.buttonPriority);
    historyButton_->setAnchorPoint(eng::Point(0, 0.5f));
    // This place fits the initial "0" only; reload() moves the button when the real score is
    // wider.
    historyButton_->setPosition(eng::Point(digitsEnd + 35 * s, rowY));
    // The clicks go to the object named in the actions, not to this page, and the same holds for
    // the page's other buttons.
    historyButton_->setOnClickListener(actions_.target, actions_.checkBattle);
    mainPage_->addChild(historyButton_);

    stateCaption_ = pageLabel("状态:", 24, kBrown, eng::Point(0, 0.5f),
                              eng::Point(placeOf(scoreCaption_).x, rowY - 60 * s * r), mainPage_);
    statusLine_ = pageLabel("尚未报名,可报名参战。", 24, kRed, eng::Point(0, 0.5f),
                            eng::Point(rightEnd(stateCaption_) + 10 * s, placeOf(stateCaption_).y), mainPage_);
}

void ClanWarSignupPage::addSignUpColumn(const eng::Point& rightTop)
{
    const float s = interfaceScale();
    const float r = heightRatio();
    signUpButton_ = pageButton(ZRButton::createWithImage("btn_box2_red.png"), r, look_.buttonPriority);
    // Hidden until applyState() knows the war's state, as is the re-choose button below; before
    // the first index reply there is nothing to offer.
    signUpButton_->setVisible(false);
    signUpButton_->setAnchorPoint(eng::Point(1, 0.5f));
    signUpButton_->setPosition(rightTop - eng::Point(90 * s, look_.topRowsDown * s * r));
    signUpButton_->setOnClickListener(actions_.target, actions_.signUp);
    mainPage_->addChild(signUpButton_);

    reChooseButton_ = pageButton(ZRButton::createWithImageAndSmallLabel("btn_box2_red.png", "重选位置"), r,
                                 look_.buttonPriority);
    reChooseButton_->setVisible(false);
    reChooseButton_->setAnchorPoint(eng::Point(1, 1));
    // The caption is anchored at its middle, so half its height is added to reach its top. A
    // caption at 600 that is 30 high gives 615, and the clan window's raise of 10 puts the
    // button's top at 625 when s and r are 1.
    const float captionTop = placeOf(stateCaption_).y + stateCaption_->getContentSize().height / 2;
    reChooseButton_->setPosition(
        eng::Point(signUpButton_->getPositionX(), captionTop + look_.reChooseRaise * s * r));
    reChooseButton_->setOnClickListener(actions_.target, actions_.reChoose);
    mainPage_->addChild(reChooseButton_);

    // Both labels lie on the same button at the same spot, so only one may be visible at a time;
    // showSignUpLabel() and showCancelLabel() keep it that way.
    signUpLabel_ = buttonLabel("报名参战", signUpButton_);
    signUpButton_->addChild(signUpLabel_);
    cancelLabel_ = buttonLabel("取消报名", signUpButton_);
    cancelLabel_->setVisible(false);
    signUpButton_->addChild(cancelLabel_);

    const float buttonLeft = signUpButton_->getPositionX() - signUpButton_->getContentSize().width;
    // The re-choose button hangs from its top edge, so this is 23% of its height below that edge.
    // The two do not show together: the notice belongs to a state in which that button is hidden.
    const float noticeY = reChooseButton_->getPositionY() - 0.23f * reChooseButton_->getContentSize().height;
    hallNotice_ = pageLabel("主城4级以上方可报名参战", 19, kRed, eng::Point(0.5f, 0.5f),
                            eng::Point(buttonLeft - 10 * s, noticeY), mainPage_);
    hallNotice_->setShadowOpacity(165);
    // Only applyState() shows it, when the hall's level is too low.
    hallNotice_->setVisible(false);
}

// Built from right to left, starting at the sign-up button, as the row reads caption, count,
// slash, maximum. Every label is anchored at its right end, so a longer number grows to the left
// and the labels before it have to move.
void ClanWarSignupPage::addCountRow()
{
    const float s = interfaceScale();
    const float buttonLeft = signUpButton_->getPositionX() - signUpButton_->getContentSize().width;
    const float y = signUpButton_->getPositionY();
    maxLabel_ = pageLabel("0", 19, kRed, eng::Point(1, 0.5f), eng::Point(buttonLeft - 20 * s, y), mainPage_);
    slashLabel_ = pageLabel("/", 19, kRed, eng::Point(1, 0.5f), eng::Point(leftEnd(maxLabel_) - 5 * s, y), mainPage_);
    countLabel_ = pageLabel("0", 19, kRed, eng::Point(1, 0.5f), eng::Point(leftEnd(slashLabel_) - 5 * s, y), mainPage_);
    countCaption_ = pageLabel("报名人数:", 22, kBrown, eng::Point(1, 0.5f),
                              eng::Point(leftEnd(countLabel_) - 5 * s, y), mainPage_);
}

void ClanWarSignupPage::addRules()
{
    const float s = interfaceScale();
    const float r = heightRatio();
    const float lineX = placeOf(scoreCaption_).x - 13 * s;
    // With s and r at 1 and the re-choose button at 625, the lines are at 560 and 320, the prize
    // icon halfway between them at 440, and the two rule texts at 275 and 245.
    const float upperY = reChooseButton_->getPositionY() - 65 * s * r;
    const float lowerY = upperY - 240 * s * r;
    for (const float y : {upperY, lowerY}) {
        if (ZRCarving* line = ZRCarving::createWithCount(59)) {
            line->setAnchorPoint(eng::Point(0, 0.5f));
            line->setPosition(eng::Point(lineX, y));
            mainPage_->addChild(line);
        }
    }
    prizeIcon_ = ScreenParts::frameSprite("icon_winscore.png");
    prizeIcon_->setAnchorPoint(eng::Point(0, 0.5f));
    prizeIcon_->setPosition(eng::Point(lineX, upperY - 120 * s * r));
    mainPage_->addChild(prizeIcon_);

    ZRShadowLabel* first = pageLabel(kRuleLine1, 22, kBrown, eng::Point(0, 0.5f),
                                     eng::Point(lineX + 145 * s, lowerY - 45 * s * r), mainPage_);
    ZRShadowLabel* second = pageLabel(kRuleLine2, 22, kBrown, eng::Point(0, 0.5f),
                                      eng::Point(placeOf(first).x, placeOf(first).y - 30 * s * r), mainPage_);
    // The looks differ here: one hides the copy of the text behind each rule line, the other
    // leaves it at about half opacity.
    for (ZRShadowLabel* rule : {first, second}) {
        if (look_.ruleCopiesHidden)
            rule->getShadowLabel()->setVisible(false);
        else
            rule->setShadowOpacity(127);
    }

    moreRulesButton_ = pageButton(ZRButton::createWithImage("bg_btn_more.png"), 1, look_.buttonPriority, true);
    moreRulesButton_->setAnchorPoint(eng::Point(0, 1));
    moreRulesButton_->setPosition(
        eng::Point(rightEnd(first) + 30 * s, placeOf(first).y + first->getContentSize().height / 2));
    moreRulesButton_->setOnClickListener(actions_.target, actions_.moreRules);
    mainPage_->addChild(moreRulesButton_);
    ZRShadowLabel* more = ZRShadowLabel::create("更多说明", "Arial", 24 * s);
    more->setColor(kMoreLabelColour);
    more->setShadowColor(kBrown);
    more->setAnchorPoint(eng::Point(0, 0.5f));
    // Given in the button's own coordinates, since the label is its child and moves with it.
    more->setPosition(eng::Point(20 * s, moreRulesButton_->getContentSize().height / 2));
    moreRulesButton_->addChild(more);
}

// --- Requests and replies ---------------------------------------------------------------

void ClanWarSignupPage::requestIndex(int clanId, ZRResponseCallback handler) const
{
    auto* request = new ZRRequest(kRouteIndex);
    request->putInt("id", clanId);
    request->setResponse(new ZRResponse(actions_.target, handler));
    ZRNetworkService::getInstance()->send(request);
}

// Keeps the whole reply for the placement map and the war id, and two parts of it for the page.
// Each slot has its own reference. If "cwar" is no object the summary becomes null and reload()
// then shows nothing new.
void ClanWarSignupPage::keepIndex(json_t& reply)
{
    keep(index_, &reply);
    json_t* summary = json_object_get(&reply, "cwar");
    keep(summary_, json_is_object(summary) ? summary : nullptr);
    keep(signup_, json_object_get(&reply, "signup"));
}

// False means that the reply failed and that neither the records nor the page have changed, so the
// caller can deal with the error.
bool ClanWarSignupPage::takeIndexReply(json_t& reply)
{
    if (!ClanWarIndexData::succeeded(reply))
        return false;
    keepIndex(reply);
    reload();
    return true;
}

// The answer to a cancelled sign-up carries a fresh index, which replaces the kept one. The
// controls are set here directly, without reload(): the count, the sign-up label, the status line
// and both buttons.
bool ClanWarSignupPage::takeCancelReply(json_t& reply)
{
    if (!ClanWarIndexData::succeeded(reply))
        return false;
    keepIndex(reply);
    if (countLabel_)
        countLabel_->setString(std::to_string(ClanWarIndexData::signedUpCount(reply)));
    // The records count as taken even when there is no page to show them on.
    if (!mainPage_)
        return true;
    showSignUpLabel("报名参战");
    statusLine_->setString("报名中，请立即参战");
    reChooseButton_->setVisible(false);
    reChooseButton_->setEnabled(false);
    // signUpPressed() disabled the button before sending the cancel request, so it has to be
    // enabled again for the next sign-up.
    signUpButton_->setEnabled(true);
    return true;
}

bool ClanWarSignupPage::takeEntryReply(json_t& reply)
{
    if (!ClanWarIndexData::succeeded(reply))
        return false;
    // The page takes its own reference first, so the reply that the war map is given does not
    // depend on the caller keeping it.
    keep(entry_, &reply);
    ZRApplication::switchActivity(new ZRTerrainActivity(MAP_MODEL_WAR, entry_));
    return true;
}

// --- Showing the state ------------------------------------------------------------------

void ClanWarSignupPage::reload()
{
    // Needs both the summary and the page, which may come in either order. buildMainPage() does
    // not call this method, so a reply that came before the page shows only at the next reload().
    if (!summary_ || !mainPage_)
        return;
    const ClanWarIndexData data = ClanWarIndexData::fromSummary(summary_);
    const float s = interfaceScale();
    if (scoreDigits_) {
        setDigits(scoreDigits_, data.clanScore);
        // The button follows the end of the digits: a score that ends at 400 puts it at 435 for
        // scale 1.
        historyButton_->setPositionX(rightEnd(scoreDigits_) + 35 * s);
    }
    maxLabel_->setString(std::to_string(data.max));
    countLabel_->setString(std::to_string(data.signuped));
    // Comes after both numbers are set, because the places depend on the width of their texts.
    layoutCountRow();
    addPrizeRow(data);
    applyState(data);
}

// Goes from right to left, as each step reads the left end of the label just moved. With the
// maximum starting at 400 and scale 1, a slash 8 wide ends at 395, a count 20 wide ends at 382,
// and the caption ends at 354.
void ClanWarSignupPage::layoutCountRow()
{
    const float s = interfaceScale();
    slashLabel_->setPosition(eng::Point(leftEnd(maxLabel_) - 5 * s, placeOf(slashLabel_).y));
    countLabel_->setPosition(eng::Point(leftEnd(slashLabel_) - 5 * s, placeOf(countLabel_).y));
    countCaption_->setPosition(eng::Point(leftEnd(countLabel_) - 8 * s, placeOf(countCaption_).y));
}

// One label serves the texts for signing up, for being unable to and for entering the battle; the
// cancel text has a label of its own.
void ClanWarSignupPage::showSignUpLabel(const char* text)
{
    signUpLabel_->setString(text);
    signUpLabel_->setVisible(true);
    cancelLabel_->setVisible(false);
}

void ClanWarSignupPage::showCancelLabel()
{
    signUpLabel_->setVisible(false);
    cancelLabel_->setVisible(true);
}

// Sets the status line and both buttons from the war's state and from whether the player has a
// position. A state not listed leaves the page as it was, which after building means with both
// buttons hidden.
void ClanWarSignupPage::applyState(const ClanWarIndexData& data)
{
    // Visible and enabled are separate, because a player who may not act still sees the sign-up
    // button, only disabled.
    const auto show = [](ZRButton* button, bool shown, bool enabled) {
        button->setVisible(shown);
        button->setEnabled(enabled);
    };
    const auto grey = [this]() {
        // The grey cannot be undone, and the page never changes back from it.
        if (!signUpGrey_)
            gray_convert(signUpButton_);
        // A reload in the same state comes through here again; the flag keeps the conversion to a
        // single time.
        signUpGrey_ = true;
    };
    switch (data.state) {
    case CLAN_WAR_STATE_SIGNUP:
        // A player who is already in may cancel or choose another position, so both buttons are
        // offered.
        if (data.isIn) {
            statusLine_->setString("已报名,等待公会其他成员参战");
            show(signUpButton_, true, true);
            showCancelLabel();
            show(reChooseButton_, true, true);
            return;
        }
        statusLine_->setString("报名中,请立即参战");
        show(reChooseButton_, false, false);
        // Level 4 gets an active button; level 3 gets a disabled grey one and the notice about the
        // hall.
        if (ZRResourcesManager::getInstance()->getHallLevel() >= kHallLevelToSignUp) {
            show(signUpButton_, true, true);
            showSignUpLabel("报名参战");
            return;
        }
        show(signUpButton_, true, false);
        showSignUpLabel("无法报名");
        grey();
        hallNotice_->setVisible(true);
        return;
    // Neither state leaves anything to press, so they differ only in the status text.
    case CLAN_WAR_STATE_MATCHING:
    case CLAN_WAR_STATE_ENDED:
        statusLine_->setString(data.state == CLAN_WAR_STATE_MATCHING ? "正在匹配对手中" : "已结束");
        show(signUpButton_, false, false);
        show(reChooseButton_, false, false);
        return;
    case CLAN_WAR_STATE_FIGHTING:
        statusLine_->setString("战斗进行中");
        showSignUpLabel("进入战斗");
        show(reChooseButton_, false, false);
        // A member without a position has no place on the war map.
        show(signUpButton_, true, data.isIn);
        // For a player outside the war the button stays visible but disabled, and the grey makes
        // that plain.
        if (!data.isIn)
            grey();
        return;
    default:
        return;
    }
}

// --- Actions ----------------------------------------------------------------------------

void ClanWarSignupPage::signUpPressed()
{
    const ClanWarIndexData data = ClanWarIndexData::fromSummary(summary_);
    // Tested before the state: a player without a position signs up by choosing one, so no request
    // is sent here, only the offer to open the placement map.
    if (!data.isIn) {
        auto* dialog = new DialogParam();
        dialog->type = 4;
        dialog->text = "您可以先选定您的据点位置";
        dialog->yesLabel = "取消报名";
        dialog->noLabel = "选择位置";
        dialog->setTarget(actions_.target);
        // The dialog's "no" side is the one that goes on to choose a place, as the labels above
        // show. The "yes" side, which calls the sign-up off, needs no callback.
        dialog->noCallback = actions_.selectPlace;
        ZRPopupPanelLayer::getInstance()->showDialog(dialog);
        return;
    }
    if (data.state == CLAN_WAR_STATE_SIGNUP) {
        // Disabled until the reply, so that a second tap cannot send the request twice;
        // takeCancelReply() enables it again.
        signUpButton_->setEnabled(false);
        auto* request = new ZRRequest(kRouteCancel);
        request->setResponse(new ZRResponse(actions_.target, actions_.cancelReply));
        ZRNetworkService::getInstance()->send(request);
        return;
    }
    if (data.state == CLAN_WAR_STATE_FIGHTING) {
        signUpButton_->setEnabled(false);
        // The war's id is read from the whole index reply, not from the summary, and is stored in
        // the resources manager before the entry request goes out with the same number.
        const int warId = ClanWarIndexData::senceId(index_);
        ZRResourcesManager::getInstance()->setclanWarId(warId);
        auto* request = new ZRRequest(kRouteEntry);
        request->putInt("sence_id", warId);
        request->setResponse(new ZRResponse(actions_.target, actions_.entryReply));
        ZRNetworkService::getInstance()->send(request);
    }
}

void ClanWarSignupPage::selectPlacePressed(eng::Object* button)
{
    // The caller may pass null or an object that is no control; the cast gives null for both, and
    // nothing is disabled.
    if (auto* pressed = dynamic_cast<eng::Control*>(button))
        pressed->setEnabled(false);
    const ClanWarIndexData data = ClanWarIndexData::fromSummary(summary_);
    // Relies on the numeric order of the state constants: every state numbered above matching is
    // refused, so a new state's number decides on which side it falls.
    if (data.state > CLAN_WAR_STATE_MATCHING) {
        // Only a member with a position enters a war under way; the page offers no other.
        eng::logWarning("clan-war sign-up: no position to choose in state %d", data.state);
        return;
    }
    openPlacementMap();
}

// Needs no check of the state, because applyState() shows this button only during sign-up and to a
// player who already has a position.
void ClanWarSignupPage::reChoosePressed(eng::Object* button)
{
    if (auto* pressed = dynamic_cast<eng::Control*>(button))
        pressed->setEnabled(false);
    openPlacementMap();
}

void ClanWarSignupPage::openPlacementMap()
{
    // Before the first index reply there is nothing to open the map with. The map gets the whole
    // reply, not just the summary.
    if (!index_)
        return;
    ZRApplication::switchActivity(new ZRTerrainActivity(MAP_MODEL_CHOOSE_POSITION, index_));
}

void ClanWarSignupPage::openHistory(eng::Node* holder, int z)
{
    if (!holder)
        return;
    if (ZRGroupCheckBattleHistoryLayer* history = ZRGroupCheckBattleHistoryLayer::create())
        holder->addChild(history, z);
}
