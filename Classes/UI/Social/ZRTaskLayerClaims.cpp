// The missions window's claims, grand reward, tabs and badges.
#include <algorithm>
#include <string>

#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRSound.h"
#include "Data/ZRTypes.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Kit/ZRMessageScreenOutput.h"
#include "UI/Social/MissionEntry.h"
#include "UI/Social/ZRTaskLayer.h"
#include "UI/Social/ZRTaskTableViewCell.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRTableView.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {

// Serves both the row claims and the grand reward, which differ only in the mission id sent.
constexpr const char* RouteReward = "mission.missionHandler.getReward";
constexpr const char* ClaimSound = "music/task_done.wav";
constexpr const char* ClaimFailedText = "领取任务失败！请重试！";
constexpr int CodeSuccess = 200;
// The server's code for a claim it drops without a word.
constexpr int CodeSilent = 4000;
// Indexed by TASK_TYPE, so the order has to match the tab buttons.
const char* const UnreadKeys[3] = {"daily_count", "build_count", "fight_count"};
constexpr int BadgeLimit = 99;

// Lives in the unnamed namespace, so it does not clash with a function of the same name elsewhere
// in the window's code.
int replyCode(const json_t& reply)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    return code;
}

void showToast(const char* text)
{
    if (ZRMessageScreenOutput* toasts = ZRMessageScreenOutput::getInstance())
        toasts->pushMessage(text);
}

// A claim reply that is neither a success nor the silent code shows the failure toast.
bool claimSucceeded(const json_t& reply)
{
    const int code = replyCode(reply);
    if (code == CodeSuccess)
        return true;
    if (code != CodeSilent)
        showToast(ClaimFailedText);
    return false;
}

int grantedId(const json_t* granted)
{
    int id = 0;
    jsonReadInt(granted, "id", id);
    return id;
}

} // namespace

// --- Claims ---------------------------------------------------------------------------------

void ZRTaskLayer::getReward(ZRButton* button)
{
    if (!button)
        return;
    // Disabled before the request goes out, so a second tap does not send the same claim again.
    // showClaimable enables it when a row is next filled as claimable.
    button->setEnabled(false);
    auto* request = new ZRRequest(RouteReward);
    // The tag was set by showClaimable when the row was filled.
    request->putInt("id", button->getTag());
    // The reply goes to the tab of the tapped row, whichever tab is shown when it arrives.
    request->setResponse(new ZRResponse(this, responseSelector(&ZRTaskLayer::resultOfGetReward),
                                        tabAsUserData(currentType_)));
    ZRNetworkService::getInstance()->send(request);
}

// Handles each kind on its own and skips amounts that are missing, zero or negative. A reply with
// gold 100, ex 0 and gem 5 leads to two store updates, gold and diamond. The amount is reset
// between reads so that one kind's number never carries over to the next.
void ZRTaskLayer::creditReply(const json_t* granted)
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    int amount = 0;
    if (jsonReadInt(granted, "gold", amount) && amount > 0)
        store->updateCurrentGold(amount);
    amount = 0;
    if (jsonReadInt(granted, "ex", amount) && amount > 0)
        store->updateCurrentEnergy(amount);
    amount = 0;
    if (jsonReadInt(granted, "gem", amount) && amount > 0)
        store->updateCurrentDiamond(amount);
}

void ZRTaskLayer::resultOfGetReward(json_t& reply, void* tabData)
{
    if (!claimSucceeded(reply))
        return;
    playMusicByPath(ClaimSound);
    const TASK_TYPE tab = tabFromUserData(tabData);
    const json_t* granted = json_object_get(&reply, "ret");
    const int id = grantedId(granted);
    // The list may have been replaced while the claim was under way, so the mission is looked up
    // by id and not by a remembered position.
    json_t* list = lists_[tab];
    for (std::size_t index = 0; index < json_array_size(list); ++index) {
        json_t* mission = json_array_get(list, index);
        if (MissionEntry::id(mission) != id)
            continue;
        // Marks the stored mission as well as the cell, because a row that is recycled or reloaded
        // later is drawn from this list.
        MissionEntry::markClaimed(mission);
        const bool daily = tab == TASK_TYPE_DAILY;
        // Element 0 of the daily list has no row. Daily element 3 is row 2, while on the other
        // tabs element 3 is row 3.
        if (!daily || index > 0) {
            const unsigned row = static_cast<unsigned>(daily ? index - 1 : index);
            // The table may have no cell for a row that is scrolled out of view. The cast then
            // gives null and the mark in the list is enough.
            if (auto* cell = dynamic_cast<ZRTaskTableViewCell*>(tables_[tab]->cellAtIndex(row)))
                cell->showClaimed();
        }
        // Runs at the first match only, and the break keeps a repeated id from being credited
        // twice.
        creditReply(granted);
        break;
    }
    if (tab == TASK_TYPE_DAILY && allDailyMissionsCompleted())
        checkDaily();
}

bool ZRTaskLayer::allDailyMissionsCompleted() const
{
    const json_t* list = lists_[TASK_TYPE_DAILY];
    // Covers a null list, an empty one and one that holds just the grand reward. Without this test
    // the loop would find nothing unfinished and report true.
    if (json_array_size(list) < 2)
        return false;
    // Starts past the grand reward. Completed flags of 1 and 1 after it give true, 1 and 0 give
    // false.
    for (std::size_t index = 1; index < json_array_size(list); ++index) {
        int completed = 0;
        jsonReadInt(json_array_get(list, index), "completed", completed);
        if (completed <= 0)
            return false;
    }
    return true;
}

void ZRTaskLayer::getDailyReward(eng::Object* sender, unsigned /*event*/)
{
    if (auto* button = dynamic_cast<ZRButton*>(sender))
        button->setEnabled(false);
    const json_t* grand = json_array_get(lists_[TASK_TYPE_DAILY], 0);
    if (!grand)
        return;
    int rewarded = 0;
    int completed = 0;
    jsonReadInt(grand, "rewarded", rewarded);
    jsonReadInt(grand, "completed", completed);
    // Tested before the completed flag, so a grand reward with both flags set gets the "already
    // claimed" toast and not a second request.
    if (rewarded >= 1) {
        showToast("已领取任务，请勿重复领取");
    } else if (completed != 1) {
        showToast("您还没有日常任务！");
    } else {
        auto* request = new ZRRequest(RouteReward);
        request->putInt("id", MissionEntry::id(grand));
        // Carries no user data, since this reply always concerns the daily list.
        request->setResponse(new ZRResponse(this, responseSelector(&ZRTaskLayer::resultOfGetDailyReward)));
        ZRNetworkService::getInstance()->send(request);
    }
}

void ZRTaskLayer::resultOfGetDailyReward(json_t& reply)
{
    if (!claimSucceeded(reply))
        return;
    playMusicByPath(ClaimSound);
    const json_t* granted = json_object_get(&reply, "ret");
    json_t* grand = json_array_get(lists_[TASK_TYPE_DAILY], 0);
    // The daily list may have been reloaded since the request. The reward is credited only if
    // element 0 is still the mission that the server granted.
    if (!grand || MissionEntry::id(grand) != grantedId(granted))
        return;
    MissionEntry::markClaimed(grand);
    creditReply(granted);
    showDailyState(false, "已领取");
}

// --- The grand reward and the tabs ------------------------------------------------------------

void ZRTaskLayer::showDailyState(bool claimButton, const char* plateText)
{
    // Exactly one of button and plate is visible afterwards. This leaves out which tab is shown,
    // so callers have to consider that themselves.
    dailyButton_->setVisible(claimButton);
    dailyPlate_->setVisible(!claimButton);
    dailyStateLabel_->setVisible(!claimButton);
    // Null keeps the old text, which does no harm when the button is shown because the label is
    // hidden then.
    if (plateText)
        dailyStateLabel_->setString(plateText);
}

// Draws the grand reward's state from element 0 of the daily list. Without a list it changes
// nothing, so whatever the caller set stays.
void ZRTaskLayer::checkDaily()
{
    const json_t* grand = json_array_get(lists_[TASK_TYPE_DAILY], 0);
    if (!grand)
        return;
    switch (MissionEntry::state(grand)) {
    case MissionEntry::State::Claimed: showDailyState(false, "已领取"); break;
    case MissionEntry::State::Claimable: showDailyState(true, nullptr); break;
    case MissionEntry::State::Unfinished: showDailyState(false, "未完成"); break;
    }
}

void ZRTaskLayer::updateTvEnabled()
{
    for (int tab = 0; tab < 3; ++tab)
        tables_[tab]->setVisible(tab == currentType_);
    const bool daily = currentType_ == TASK_TYPE_DAILY;
    dailyStrip_->setVisible(daily);
    // Both are hidden first, and checkDaily then shows the right one. If the daily list has not
    // arrived, neither appears.
    dailyButton_->setVisible(false);
    dailyPlate_->setVisible(false);
    if (daily)
        checkDaily();
}

// Only the raised row changes; the normal buttons stay visible all the time.
void ZRTaskLayer::checkSelectedBtn()
{
    for (int tab = 0; tab < 3; ++tab)
        raisedTabButtons_[tab]->setVisible(tab == currentType_);
}

void ZRTaskLayer::switchTabBtnHandler(eng::Object* sender, unsigned /*event*/)
{
    // Compares with the normal buttons only. A tap on the raised button matches none, so the tab
    // stays the same and its list is simply requested again.
    for (int tab = 0; tab < 3; ++tab)
        if (sender == tabButtons_[tab])
            currentType_ = static_cast<TASK_TYPE>(tab);
    clearUnreadMissions();
    updateTvEnabled();
    checkSelectedBtn();
    // Has to follow the loop above, as it asks for the tab that was just chosen.
    getTaskListByType(currentType_);
}

void ZRTaskLayer::clearUnreadMissions()
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    if (store->getPendingNotifyData().empty())
        return;
    json_t* unread = store->pendingNotifyDataForKey(NOTIFYS_DATA_MESSAGE_UNREAD);
    if (!unread)
        return;
    // json_object_set_new takes over the reference to the new integer, so it needs no release
    // here. The record is not used again after the erase that follows.
    json_object_set_new(unread, "msg3", json_integer(0));
    store->erasePendingNotifyData(NOTIFYS_DATA_MESSAGE_UNREAD);
}

void ZRTaskLayer::updateUnclaimed(eng::Object* /*unused*/)
{
    const json_t* unread = ZRResourcesManager::getInstance()->pendingNotifyDataForKey(NOTIFYS_DATA_MESSAGE_UNREAD);
    // Without a record the badges keep what they last showed.
    if (!unread)
        return;
    for (int tab = 0; tab < 3; ++tab) {
        eng::Node* badge = tabButtons_[tab]->getChildByTag(kBadgeTags[tab]);
        if (!badge)
            continue;
        int count = 0;
        jsonReadInt(unread, UnreadKeys[tab], count);
        if (count < 1) {
            badge->setVisible(false);
            continue;
        }
        badge->setVisible(true);
        // Drops the label of the previous update, otherwise the new number would be drawn over the
        // old one.
        badge->removeAllChildren();
        // Keeps the text to two digits: 7 shows as "7" and 150 as "99".
        const std::string text = std::to_string(std::min(count, BadgeLimit));
        eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial-BoldMT", 24 * 0.8f);
        label->setAnchorPoint(eng::Point(0.5f, 0.5f));
        label->setPosition(eng::Point(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
        badge->addChild(label);
    }
}

void ZRTaskLayer::closeButtonClicked(eng::Object* /*sender*/, unsigned /*event*/)
{
    // The window does not remove itself. It passes itself along with the notification and leaves
    // the removal to the observer.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER", this);
}
