// The notices of the home overlay: the unread badges, the clan pushes, and what it shows once
// when it is made (the offline-attack report, the clan-war cool-down and result, the account
// tip or the daily gift).
#include <jansson.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "UI/ClanWar/ZRClanWarResultPanel.h"
#include "UI/Home/HomeUILayer.h"
#include "UI/Home/ZRAttackedTips.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Social/ZRDailyGiftLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRShadowLabelTTFTimer.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/UserDefault.h"
#include "engine/sprites/Sprite.h"

namespace {

// Caps the messages badge and the missions badge, each on its own. The clan badge does not use it.
constexpr int kMessagesBadgeLimit = 99;
constexpr const char* kBadgeFont = "Arial-BoldMT";
constexpr float kBadgeFontSize = 24 * 0.8f;
constexpr int kBadgeZOrder = 10;
constexpr int kTutorialFinished = 100;
constexpr int kAccountTipHallLevel = 4;
constexpr int kGuestLogin = 0;
constexpr const char* kLoginModeKey = "CCUSERDEFAULT_LOGIN_MODE";
constexpr const char* kAccountTipKey = "CCUSERDEFAULT_USERACCOUNT_TIP";
constexpr const char* kAccountTipText = "您的账号安全级别较低，注册绑定账号即送50宝石，是否立即绑定？";
constexpr const char* kClanApprovedText = "恭喜你，您申请加入公会已获得批准！";
constexpr const char* kClanKickedText = "抱歉，您已被公会会长踢出公会!";
constexpr const char* kCooldownText = "公会战冷却时间：";
constexpr float kCooldownBelowTop = 90;

ZRResourcesManager& store()
{
    return *ZRResourcesManager::getInstance();
}

// A count field of a push; missing or unreadable counts 0.
int countOf(const json_t* payload, const char* key)
{
    // A failed read gives 0 whatever it left in count, so callers can test for > 0 and need no
    // error path of their own.
    int count = 0;
    return jsonReadInt(payload, key, count) ? count : 0;
}

} // namespace

// --- Badges ---------------------------------------------------------------------------------

void HomeUILayer::addBadge(ZRButton* button, float widthFraction)
{
    if (!button)
        return;
    // Without the picture the button simply has no badge child. showBadgeCount and hideBadge look
    // the child up by tag and do nothing when it is absent, so the button itself still works.
    eng::Sprite* badge = eng::Sprite::createWithSpriteFrameName("icon_noti.png");
    if (!badge) {
        eng::logError("HomeUILayer: missing picture \"icon_noti.png\"");
        return;
    }
    const eng::Size size = button->getContentSize();
    // The place is in the button's own coordinates: on a button of 100 by 100 with a fraction of
    // 0.75 the badge is centred at (75, 80).
    badge->setPosition(eng::Point(size.width * widthFraction, size.height * 0.8f));
    badge->setVisible(false);
    // The tag is the only link to the badge, as no pointer to it is kept. Another child of the
    // button with the same tag would be mistaken for it.
    button->addChild(badge, kBadgeZOrder, kBadgeTag);
}

void HomeUILayer::showBadgeCount(ZRButton* button, int count)
{
    eng::Node* badge = button ? button->getChildByTag(kBadgeTag) : nullptr;
    if (!badge)
        return;
    badge->setVisible(true);
    // The number is a child label made anew on each call. Without this removal the new digits
    // would be drawn over the old ones.
    badge->removeAllChildrenWithCleanup(true);
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    eng::LabelTTF* label = eng::LabelTTF::create(text, kBadgeFont, kBadgeFontSize);
    label->setPosition(eng::Point(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
    badge->addChild(label);
}

void HomeUILayer::hideBadge(ZRButton* button)
{
    if (eng::Node* badge = button ? button->getChildByTag(kBadgeTag) : nullptr)
        badge->setVisible(false);
}

void HomeUILayer::updateUnreadMsg(eng::Object* /*unused*/)
{
    // With no entry in the store both badges stay as they are. The entry is read and not erased,
    // so calling this again draws the same numbers.
    const json_t* unread = store().pendingNotifyDataForKey(NOTIFYS_DATA_MESSAGE_UNREAD);
    if (!unread)
        return;
    const int battles = countOf(unread, "msg1");
    const int friends = countOf(unread, "msg2");
    const int missions = countOf(unread, "msg3");
    const int mails = countOf(unread, "msg4");
    if (battles > 0 || friends > 0 || mails > 0) {
        // The sum is made in long long because three large int counts could overflow an int.
        // Counts of 60, 30 and 20 give 110, which is shown as 99; 2, 0 and 1 give 3.
        const long long sum = static_cast<long long>(battles) + friends + mails;
        showBadgeCount(messagesButton_, static_cast<int>(std::min<long long>(sum, kMessagesBadgeLimit)));
    } else {
        hideBadge(messagesButton_);
    }
    // Missions have a badge of their own and are left out of the sum above.
    if (missions < 1)
        hideBadge(missionsButton_);
    else
        showBadgeCount(missionsButton_, std::min(missions, kMessagesBadgeLimit));
}

void HomeUILayer::resetChatNumber()
{
    // The badge is drawn from the store alone, so whoever changes the unread count must call this
    // afterwards to make the change visible.
    const unsigned unread = store().getgroupUnread();
    if (unread == 0) {
        hideBadge(clanButton_);
        return;
    }
    // The count has no upper limit; one beyond the int range is shown at the top of it.
    showBadgeCount(clanButton_, static_cast<int>(std::min<unsigned>(unread, INT_MAX)));
}

// --- Clan pushes ----------------------------------------------------------------------------

void HomeUILayer::updateNewChat(eng::Object* /*unused*/)
{
    // Wraps on purpose: the clan window leaves the count at all bits set when it closes, so
    // this brings it back to 0.
    store().setgroupUnread(store().getgroupUnread() + 1);
    // Must follow the increment, since it reads the count back. A stored 4 has become 5 and is
    // shown; all bits set has become 0, which hides the badge.
    resetChatNumber();
}

void HomeUILayer::updateGroupJoined(eng::Object* /*unused*/)
{
    const json_t* joined = store().pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_JOINED);
    if (!joined)
        return;
    // A separate flag from jsonReadUnsigned decides whether the id is stored. When clan_id cannot
    // be read the stored group id is left alone, but the approval tip still appears.
    unsigned clanId = 0;
    if (jsonReadUnsigned(joined, "clan_id", clanId))
        store().setGroupId(clanId);
    showTips(kClanApprovedText);
}

void HomeUILayer::updateGroupDestory(eng::Object* /*unused*/)
{
    // A clan id of 0 in the store means no clan. An entry whose clan_id is missing or not positive
    // changes nothing, and no tip is shown in either case.
    const json_t* dissolved = store().pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_DESTROYED);
    if (dissolved && countOf(dissolved, "clan_id") > 0)
        store().setGroupId(0);
}

void HomeUILayer::updateGroupKicked(eng::Object* /*unused*/)
{
    // Only the presence of the entry counts here; its fields are not read.
    if (!store().pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_KICKED))
        return;
    store().setGroupId(0);
    showTips(kClanKickedText);
}

// --- Notices of creation --------------------------------------------------------------------

void HomeUILayer::showOfflineAttackReport()
{
    json_t* unread = store().pendingNotifyDataForKey(NOTIFYS_DATA_MESSAGE_UNREAD);
    if (!unread)
        return;
    // The count is taken before it is set to 0 in the store's own object. From then on
    // updateUnreadMsg, reading the same field, leaves these raids out of the messages badge until
    // new data brings a count again.
    const int raids = countOf(unread, "msg1");
    // Shown once per batch of raids: a later overlay finds the count at 0.
    json_object_set_new(unread, "msg1", json_integer(0));
    if (raids > 0)
        addChild(ZRAttackedTips::create(raids));
}

void HomeUILayer::showClanWarCooldown()
{
    // Zero means that no cool-down is running, and then nothing is added to the overlay.
    const int seconds = store().getClanWarCoolTime();
    if (seconds == 0)
        return;
    const eng::Color3B colour(0, 246, 255);
    const eng::Color3B shadow(62, 44, 14);
    ZRShadowLabel* label = ZRShadowLabel::create(kCooldownText, "Arial", 24);
    ZRShadowLabelTTFTimer* timer = ZRShadowLabelTTFTimer::create("Arial", 24);
    if (!label || !timer)
        return;
    eng::Node* line = eng::Node::create();
    // The cast gives both items one pointer type, which the braced list needs. Both parts are
    // anchored at the middle of their left edge, so the timer can start exactly where the label's
    // width ends.
    for (ZRShadowLabel* part : {label, static_cast<ZRShadowLabel*>(timer)}) {
        part->setColor(colour);
        part->setShadowColor(shadow);
        part->setAnchorPoint(eng::Point(0, 0.5f));
        line->addChild(part);
    }
    label->setPosition(eng::Point(0, 0));
    timer->setPosition(eng::Point(label->getContentSize().width, 0));
    // The target is the parent of both parts, so at the end of the count the caption and the time
    // leave the screen together.
    timer->setCompleteSelector(line, eng::selector(&eng::Node::removeFromParent));
    timer->startCountDown(seconds);
    // Measured after the countdown has started, and needed for the centring below. With a caption
    // 200 wide and a timer 100 wide the line is 300 wide and begins 150 left of the centre.
    line->setContentSize(eng::Size(label->getContentSize().width + timer->getContentSize().width,
                                   std::max(label->getContentSize().height, timer->getContentSize().height)));
    line->setAnchorPoint(eng::Point(0.5f, 0.5f));
    line->setPosition(eng::Point(VisibleArea::top().x, VisibleArea::top().y - kCooldownBelowTop));
    addChild(line);
}

void HomeUILayer::showClanWarResult()
{
    const json_t* ended = store().pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_WAR_END);
    if (!ended)
        return;
    // Shown once, on the first overlay after the war's end.
    if (ZRClanWarResultPanel* result = ZRClanWarResultPanel::createWithEndData(ended)) {
        result->setFrom(CLAN_WAR_RESULT_FROM_HOME);
        addChild(result);
    }
    // Comes last because ended was obtained from this entry. It also runs when no panel could be
    // made, so a result that cannot be shown is not tried again by the next overlay.
    store().erasePendingNotifyData(NOTIFYS_DATA_CLAN_WAR_END);
}

void HomeUILayer::showAccountTipOrDailyGift()
{
    // Before the tutorial is finished neither the tip nor the gift appears.
    if (store().getGuideStep() != kTutorialFinished)
        return;
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    const int loginMode = settings.getIntegerForKey(kLoginModeKey, 0);
    const int hallLevel = store().getHallLevel();
    const int tipLevel = settings.getIntegerForKey(kAccountTipKey, 0);
    // The tip is for guests from hall level 4 on, once per hall level. At level 4 with 0 stored
    // the tip is shown and 4 is stored; the next overlay finds 4 >= 4 and shows the gift; reaching
    // level 5 brings the tip back once.
    if (loginMode != kGuestLogin || hallLevel < kAccountTipHallLevel || tipLevel >= hallLevel) {
        if (ZRDailyGiftLayer* gift = ZRDailyGiftLayer::create())
            addChild(gift);
        return;
    }
    // Stored and flushed before the dialog is answered, so a "no", or leaving the game with the
    // dialog open, also counts as having seen the tip for this level.
    settings.setIntegerForKey(kAccountTipKey, hallLevel);
    settings.flush();
    auto* dialog = new DialogParam();
    dialog->type = 1;
    dialog->text = kAccountTipText;
    dialog->yesLabel = "是";
    dialog->noLabel = "否";
    // The callback is a member function of this overlay, so the dialog needs the overlay as its
    // target to call it on.
    dialog->setTarget(this);
    dialog->yesCallback = dialogCallback(&HomeUILayer::onAccountTipYes);
    ZRPopupPanelLayer::getInstance()->showDialog(dialog);
}

void HomeUILayer::onAccountTipYes(eng::Object* /*sender*/, void* /*data*/)
{
    showSettingLayer();
}
