/*
 * Runs server-backed navigation in two halves that meet through the reply: a navi method checks
 * the flags, reads its payload and sends a request, and a resultOf method later checks the code
 * and the members before it switches activity. Both halves share the busy flag and the battle
 * record in ZRBattleUnitDataSource, which has to be reset and filled before the new activity is
 * built. Raids can stop at a dialog on the way, for the shield before the request and for a
 * repeated attack after the reply. The clan-war requests and the purchase receipt leave the busy
 * flag alone.
 */
#include "Activity/ZRActivityNaviManager.h"

#include <cstdio>
#include <string>

#include "Activity/ZRBattleActivity.h"
#include "Activity/ZRHomeActivity.h"
#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "UI/Campaign/CampaignLevelConfig.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/ZRMessageScreenOutput.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Social/RevengeWarInfo.h"
#include "ZRApplication.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/platform/MessageBox.h"

namespace {

constexpr int CodeSuccess = 200;
constexpr int CodeTargetOnline = 2100;
constexpr int CodeTargetShielded = 2101;
constexpr int CodeReceiptExpired = 3050;
constexpr int CodeServerBusy = 3051;

// Some routes serve several uses. Show is sent bare for the own home, with pid for a visit and
// with from_war after a declined repeat attack; attack serves both friend raids and revenge, which
// differ in their reply handlers.
constexpr const char* RouteShow = "player.playerHandler.show";
constexpr const char* RouteRandom = "player.playerHandler.rand";
constexpr const char* RouteAttack = "player.playerHandler.attack";
constexpr const char* RouteWar = "war.warHandler.get";
constexpr const char* RouteClanWarAttack = "war.cwarHandler.attack";
constexpr const char* RoutePurchase = "player.playerHandler.purchase";

constexpr const char* UnusableReplyTip = "数据异常，请稍后再试！";
constexpr const char* VisitRefusedTip = "暂时无法访问该玩家的基地，请稍后再试！";
constexpr const char* PurchaseFailedTitle = "购买失败";
constexpr const char* PurchaseUnconfirmedText = "购买结果未能确认，如已付款请联系GM！";

// What a battle's troop bar can field: the trainable kinds at the levels they have, and no
// more of one kind than any set of army camps could house.
constexpr long long FirstTroopKind = 1;
constexpr long long LastTroopKind = 10;
constexpr long long LowestTroopLevel = 1;
constexpr long long HighestTroopLevel = 7;
constexpr long long MostTroopsOfAKind = 10000;

int replyCode(const json_t& reply)
{
    // The starting 0 equals none of the codes above, so a code that is not read counts as a
    // refusal and not as success.
    int code = 0;
    jsonReadInt(&reply, "code", code);
    return code;
}

bool holdsWholeNumber(const json_t* entry, const char* key, long long low, long long high)
{
    // An entry that is no object, or lacks the key, gives null here, and json_is_integer rejects
    // null as it does strings and reals. Both bounds are included: for 1 to 7, levels 1 and 7 pass
    // while 0 and 8 fail.
    const json_t* member = json_object_get(entry, key);
    return json_is_integer(member) && json_integer_value(member) >= low && json_integer_value(member) <= high;
}

// An army a battle can field: an array of {"cnt", "type", "level"} whole numbers in range.
bool isFieldableArmy(const json_t* army)
{
    // An empty array passes, since the loop then has nothing to reject; resultOfGroupBattle turns
    // that case away itself before it asks.
    if (!json_is_array(army))
        return false;
    std::size_t index = 0;
    const json_t* entry = nullptr;
    json_array_foreach(army, index, entry)
    {
        // One bad entry rejects the whole army. An entry with cnt 0, type 3 and level 7 passes,
        // but the same entry with type 11 does not.
        if (!holdsWholeNumber(entry, "cnt", 0, MostTroopsOfAKind)
            || !holdsWholeNumber(entry, "type", FirstTroopKind, LastTroopKind)
            || !holdsWholeNumber(entry, "level", LowestTroopLevel, HighestTroopLevel))
            return false;
    }
    return true;
}

// The first member a controller of that state is built from that the reply lacks, or null.
const char* missingControllerField(const json_t& reply, ZR_MAP_SCENE_STATE state)
{
    // A replay keeps its map under data.sence, so none of the top-level members tested further
    // down are asked of it.
    if (state == ZR_MAP_SCENE_STATE_REPLAY) {
        const json_t* stored = json_object_get(&reply, "data");
        if (!json_is_object(stored))
            return "data";
        return json_is_object(json_object_get(stored, "sence")) ? nullptr : "data.sence";
    }
    if (!json_is_object(json_object_get(&reply, "player")))
        return "player";
    if (!json_is_array(json_object_get(&reply, "buildings")))
        return "buildings";
    // Showing a home takes only the player and the buildings. Raid, clan-war and campaign states
    // go on to the army and the enemy.
    if (state == ZR_MAP_SCENE_STATE_HOME || state == ZR_MAP_SCENE_STATE_VISIT
        || state == ZR_MAP_SCENE_STATE_CLAN_WAR_VISIT)
        return nullptr;
    if (!isFieldableArmy(json_object_get(&reply, "army")))
        return "army";
    return json_is_object(json_object_get(&reply, "enemy")) ? nullptr : "enemy";
}

// Logs and tells the player when the reply cannot make the controller.
bool isUsableFor(const json_t& reply, ZR_MAP_SCENE_STATE state)
{
    const char* missing = missingControllerField(reply, state);
    if (!missing)
        return true;
    eng::logError("ZRActivityNaviManager: the reply for scene state %d has no usable \"%s\"", static_cast<int>(state),
                  missing);
    showTips(UnusableReplyTip);
    return false;
}

bool readInteger(const eng::Object* object, const char* what, int& value)
{
    // The cast yields null for a null object as well as for another type, so both end in the same
    // log line and value keeps what it held.
    const auto* integer = dynamic_cast<const eng::Integer*>(object);
    if (!integer) {
        eng::logError("ZRActivityNaviManager: %s is not given as an integer", what);
        return false;
    }
    value = integer->value();
    return true;
}

// A reply kept by the repeat-attack dialog until it is answered or goes, with the question
// the dialog shows (its record does not copy texts).
class HeldReply : public eng::Object {
public:
    // json_incref returns the same value with one more reference, so the reply is shared and not
    // copied; the destructor gives that reference back.
    HeldReply(json_t& reply, int attackCount) : reply_(json_incref(&reply))
    {
        // The sentence takes about a hundred bytes in UTF-8 and the number at most 11, so 256
        // leaves room; snprintf would cut a longer text instead of overrunning.
        char text[256];
        std::snprintf(text, sizeof text, "您今天已攻打过%d次对方了，重复攻打不能抢夺资源和荣誉哦！是否继续？", attackCount);
        question_ = text;
    }
    ~HeldReply() override { json_decref(reply_); }

    json_t& reply() const { return *reply_; }
    const char* question() const { return question_.c_str(); }

private:
    json_t* reply_;
    std::string question_;
};

// Callers hand their record over and must not touch it afterwards: it goes to the popup manager
// or, when there is none, is released here.
void showConfirmDialog(DialogParam* param)
{
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    if (!popups) {
        eng::logError("ZRActivityNaviManager: no popup manager; dialog not shown: %s", param->text);
        param->release();
        return;
    }
    popups->showDialog(param);
}

// The raid overlay that asked for the next opponent lifts its touch blocker.
void refuseRandomOpponent()
{
    eng::NotificationCenter::getInstance().postNotification(NOTIFICATION_TAG_NAVI_ATTACK_USER_REFUSED);
}

} // namespace

// The reply the busy flag waits for. Dropped unanswered, it frees navigation again.
class ZRActivityNaviManager::BusyResponse : public ZRResponse {
public:
    BusyResponse(ZRActivityNaviManager* hub, ZRResponseCallback callback) : ZRResponse(hub, callback), hub_(hub) {}

    ~BusyResponse() override
    {
        // Tells the awaited response from one that no longer matters. setOnLoadData sets
        // busyResponse_ to null, so a response whose handler has already freed navigation is
        // destroyed here without a warning and without clearing the flag of a later request.
        if (hub_->busyResponse_ != this)
            return;
        eng::logWarning("ZRActivityNaviManager: a navigation request went unanswered; navigation is free again");
        hub_->setOnLoadData(false);
    }

private:
    ZRActivityNaviManager* hub_;
};

ZRActivityNaviManager* ZRActivityNaviManager::sharedNaviManager()
{
    // Never deleted, so a response still pending can use its plain hub_ pointer whenever it is
    // destroyed.
    static ZRActivityNaviManager* const manager = new ZRActivityNaviManager();
    return manager;
}

ZRActivityNaviManager::ZRActivityNaviManager()
{
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRActivityNaviManager::iapBuyProductSuccess),
                                                       "NOTIFICATION_TAG_STORE_IAP_SUCCESS");
    initObservers();
}

void ZRActivityNaviManager::initObservers()
{
    struct Observation {
        const char* tag;
        void (ZRActivityNaviManager::*operation)(eng::Object*);
    };
    // Each row binds one tag to one handler; a further notification needs a row here and a member
    // function taking an eng::Object pointer.
    static const Observation observations[] = {
        {"NOTIFICATION_TAG_NAVI_USER_HOME", &ZRActivityNaviManager::naviToUserHome},
        {"NOTIFICATION_TAG_UI_SHOW_USER_HOME", &ZRActivityNaviManager::naviToUserHomeByUserID},
        {"NOTIFICATION_TAG_FB_ATTACK_LAYER", &ZRActivityNaviManager::naviToSingleBattleGame},
        {"NOTIFICATION_TAG_NAVI_ATTACK_USER", &ZRActivityNaviManager::naviToBattle},
        {"NOTIFICATION_TAG_UI_MESSAGE_REPLAY_WAR", &ZRActivityNaviManager::naviToBattleReplay},
        {"NOTIFICATION_TAG_UI_MESSAGE_REVENGE_WAR", &ZRActivityNaviManager::naviToRevengeBattle},
        {"NOTIFICATION_TAG_NAVI_GROUP_ATTACK", &ZRActivityNaviManager::naviToGroupBattle},
        {"NOTIFICATION_TAG_NAVI_GROUP_USER_HOME", &ZRActivityNaviManager::naviToUserHomeFromGroupBattle},
    };
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    for (const Observation& observation : observations)
        centre.addObserver(this, eng::selector(observation.operation), observation.tag);
}

void ZRActivityNaviManager::setOnLoadData(bool busy)
{
    onLoadData_ = busy;
    // Forgets the awaited response whichever value is set, so once a handler has cleared the flag
    // the destructor of its response finds no match.
    busyResponse_ = nullptr;
}

// With a null field the request carries no argument and value is ignored. Callers test onLoadData_
// first: a second call while busy would replace busyResponse_, and the first response could then
// no longer free navigation when dropped.
void ZRActivityNaviManager::sendWhileBusy(const char* route, const char* field, int value,
                                          void (ZRActivityNaviManager::*handler)(json_t&))
{
    auto* request = new ZRRequest(route);
    if (field)
        request->putInt(field, value);
    auto* response = new BusyResponse(this, responseSelector(handler));
    request->setResponse(response);
    setOnLoadData(true);
    // Must follow setOnLoadData, which sets this pointer to null; the other way round, a dropped
    // request would leave navigation locked. Both steps come before send, so a response that ends
    // during the send already finds the busy state complete.
    busyResponse_ = response;
    ZRNetworkService::getInstance()->send(request);
}

// Uses a plain ZRResponse, so this request neither sets the busy flag nor clears it when it is
// dropped.
void ZRActivityNaviManager::sendHomeShow(int playerId, void (ZRActivityNaviManager::*handler)(json_t&))
{
    auto* request = new ZRRequest(RouteShow);
    request->putInt("pid", playerId);
    request->setResponse(new ZRResponse(this, responseSelector(handler)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRActivityNaviManager::naviToUserHome(eng::Object*)
{
    // A request made while another is out or a scene is changing is ignored, not queued.
    if (onTransition_ || onLoadData_)
        return;
    sendWhileBusy(RouteShow, nullptr, 0, &ZRActivityNaviManager::resultOfSelfHomeData);
}

void ZRActivityNaviManager::naviToUserHomeByUserID(eng::Object* object)
{
    if (onTransition_ || onLoadData_)
        return;
    int playerId = 0;
    // The payload is read before anything is sent, so a bad one leaves the busy flag as it was.
    if (!readInteger(object, "the player to visit", playerId))
        return;
    sendWhileBusy(RouteShow, "pid", playerId, &ZRActivityNaviManager::resultOfVisitUserHomeData);
}

void ZRActivityNaviManager::naviToSingleBattleGame(eng::Object* object)
{
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    // The record and the other player's store are reset before the level is read, so nothing of an
    // earlier battle stays in them even when the level proves unusable.
    record->resetData();
    ZRResourcesManager::getOtherInstance()->reset();
    json_t* battle = CampaignLevelConfig::createBattleJson(object);
    if (!battle) {
        showTips(UnusableReplyTip);
        return;
    }
    if (isUsableFor(*battle, ZR_MAP_SCENE_STATE_CAMPAIGN)) {
        int levelId = 0;
        // The enemy object is known to exist here, as isUsableFor has just checked it for the
        // campaign state.
        jsonReadInt(json_object_get(battle, "enemy"), "id", levelId);
        // The record is filled before the activity is built, so the level is already in place when
        // its constructor runs.
        record->setIsFuben(true);
        record->setfid(levelId);
        ZRApplication::switchActivity(new ZRBattleActivity(*battle, ZR_MAP_SCENE_STATE_CAMPAIGN, false));
    }
    // This function owns the reference from createBattleJson and gives it up whether or not a
    // battle started.
    json_decref(battle);
}

void ZRActivityNaviManager::naviToBattle(eng::Object* object)
{
    if (onTransition_ || !ZRResourcesManager::getInstance()->canAttack()) {
        // Without an object the raid overlay is waiting behind its touch blocker, so giving up has
        // to be announced to it.
        if (!object)
            refuseRandomOpponent();
        return;
    }
    if (ZRResourcesManager::getInstance()->getShieldTime() == 0) {
        // There is no shield to lose, so the question is skipped and the confirm handler runs at
        // once, with a null sender because no button was pressed.
        onConfirmToBattle(nullptr, object);
        return;
    }
    auto* param = new DialogParam();
    param->type = 1;
    param->text = "现在发起攻击，您的魔法护盾将会消失！确认攻击对方吗？";
    param->yesLabel = "是";
    param->noLabel = "否";
    param->setTarget(this);
    param->yesCallback = dialogCallback(&ZRActivityNaviManager::onConfirmToBattle);
    param->noCallback = dialogCallback(&ZRActivityNaviManager::onCancelToBattle);
    // The object goes with both answers, because each handler tells a visited player from a random
    // search by whether its data is null.
    if (object) {
        param->setYesData(object);
        param->setNoData(object);
    }
    showConfirmDialog(param);
}

void ZRActivityNaviManager::onCancelToBattle(eng::Object*, void* object)
{
    if (!object)
        refuseRandomOpponent();
}

void ZRActivityNaviManager::onConfirmToBattle(eng::Object*, void* object)
{
    if (!object) {
        // The busy flag is tested at the answer, since another request may have gone out while the
        // shield dialog stood open.
        if (onLoadData_)
            refuseRandomOpponent();
        else
            sendWhileBusy(RouteRandom, nullptr, 0, &ZRActivityNaviManager::resultOfRandomBattle);
        return;
    }
    // The object only marks that a visited player is meant and is not read. Friendship and the
    // target's id come from the store as it stands at the moment of the answer.
    const ZRResourcesManager* store = ZRResourcesManager::getInstance();
    if (!store->getOtherUserIsFriend()) {
        if (ZRMessageScreenOutput* toasts = ZRMessageScreenOutput::getInstance())
            toasts->pushMessage("需要添加对方为好友才能发起攻击哦~！");
        return;
    }
    if (onLoadData_)
        return;
    sendWhileBusy(RouteAttack, "target_id", store->getOtherUserPid(), &ZRActivityNaviManager::resultOfFriendBattleData);
}

void ZRActivityNaviManager::naviToBattleReplay(eng::Object* object)
{
    eng::logInfo("ZRActivityNaviManager::naviToBattleReplay");
    if (onLoadData_)
        return;
    RevengeWarInfo info;
    if (!RevengeWarInfo::read(object, info))
        return;
    // Stored before the reply is in: resultOfWarData does not reset the record, so the war id is
    // still there when the replay is built.
    ZRBattleUnitDataSource::getInstance()->setRevengeWarID(info.revengeWarId);
    sendWhileBusy(RouteWar, "wid", info.revengeWarId, &ZRActivityNaviManager::resultOfWarData);
}

void ZRActivityNaviManager::naviToRevengeBattle(eng::Object* object)
{
    if (onLoadData_)
        return;
    RevengeWarInfo info;
    if (!RevengeWarInfo::read(object, info))
        return;
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    // The reset has to come before the setters, or it would wipe the ids and the steal flag that
    // the revenge battle relies on.
    record->resetData();
    record->setRevengeMsgID(info.revengeMsgId);
    record->setRevengeWarID(info.revengeWarId);
    record->setShouldStealResource(true);
    sendWhileBusy(RouteAttack, "target_id", info.targetPlayerId, &ZRActivityNaviManager::resultOfRevengeBattleDate);
}

void ZRActivityNaviManager::naviToGroupBattle(eng::Object* object)
{
    int nodeId = 0;
    if (!readInteger(object, "the clan-war node", nodeId))
        return;
    // Built by hand because it carries two numbers, the war and the node, where sendWhileBusy
    // takes one.
    auto* request = new ZRRequest(RouteClanWarAttack);
    request->putInt("sence_id", ZRResourcesManager::getInstance()->getclanWarId());
    request->putInt("nodeId", nodeId);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRActivityNaviManager::resultOfGroupBattle)));
    ZRNetworkService::getInstance()->send(request);
    // Keeps the node id in the record while the request is out; resultOfGroupBattle reads it back
    // to carry it over its own reset.
    ZRBattleUnitDataSource::getInstance()->setfid(nodeId);
}

void ZRActivityNaviManager::naviToUserHomeFromGroupBattle(eng::Object* object)
{
    int playerId = 0;
    if (readInteger(object, "the player to visit", playerId))
        sendHomeShow(playerId, &ZRActivityNaviManager::resultOfVisitFromGroupBattle);
}

void ZRActivityNaviManager::resultOfSelfHomeData(json_t& reply)
{
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    record->resetData();
    record->setIsFuben(false);
    // Cleared before the code is looked at, so a refused reply frees navigation as well.
    setOnLoadData(false);
    if (replyCode(reply) == CodeSuccess)
        switchToHome(reply, ZR_MAP_SCENE_STATE_HOME);
}

void ZRActivityNaviManager::resultOfVisitUserHomeData(json_t& reply)
{
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    record->resetData();
    record->setIsFuben(false);
    setOnLoadData(false);
    if (replyCode(reply) == CodeSuccess)
        switchToHome(reply, ZR_MAP_SCENE_STATE_VISIT);
    else
        showTips(VisitRefusedTip);
}

void ZRActivityNaviManager::resultOfRandomBattle(json_t& reply)
{
    setOnLoadData(false);
    // A refusal leaves the record alone: the raid that asked for the next opponent goes on.
    if (replyCode(reply) != CodeSuccess || !isUsableFor(reply, ZR_MAP_SCENE_STATE_RAID)) {
        // Covers a refusal by the server and a success reply with unusable members; in the second
        // case isUsableFor has already shown its toast.
        refuseRandomOpponent();
        return;
    }
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    record->resetData();
    ZRResourcesManager::getOtherInstance()->reset();
    record->setIsFuben(false);
    switchToBattle(reply, ZR_MAP_SCENE_STATE_RAID, true);
    // Attacking costs the shield, but only once the battle is on its way, so the refusals above
    // leave it untouched. With the time at 0, the next naviToBattle goes ahead without the shield
    // question.
    ZRResourcesManager::getInstance()->setShieldTime(0);
}

void ZRActivityNaviManager::resultOfFriendBattleData(json_t& reply)
{
    // A friend raid stores nothing in the record before its request, so there is nothing to carry
    // over this reset.
    ZRBattleUnitDataSource::getInstance()->resetData();
    startRaidOnPlayer(reply);
}

void ZRActivityNaviManager::resultOfRevengeBattleDate(json_t& reply)
{
    // The battle record keeps the revenge ids naviToRevengeBattle stored.
    startRaidOnPlayer(reply);
}

void ZRActivityNaviManager::startRaidOnPlayer(json_t& reply)
{
    setOnLoadData(false);
    // Only the two known refusals have a text of their own; any other code ends quietly, with
    // navigation already free again.
    switch (replyCode(reply)) {
    case CodeSuccess:
        break;
    case CodeTargetOnline:
        showTips("对方在线哦，不能发起进攻！");
        return;
    case CodeTargetShielded:
        showTips("对方正被魔法护盾保护着，不能发起进攻！");
        return;
    default:
        return;
    }
    if (!isUsableFor(reply, ZR_MAP_SCENE_STATE_RAID))
        return;
    int isFriend = 0;
    int attackCount = 0;
    jsonReadInt(&reply, "is_friend", isFriend);
    jsonReadInt(&reply, "attack_cnt", attackCount);
    // Only a friend attacked before leads to the question: is_friend 1 with attack_cnt 2 asks,
    // while is_friend 0 with attack_cnt 2, or is_friend 1 with attack_cnt 0, starts the raid at
    // once.
    if (isFriend != 1 || attackCount <= 0) {
        startRaid(reply);
        return;
    }
    auto* held = new HeldReply(reply, attackCount);
    auto* param = new DialogParam();
    param->type = 1;
    param->text = held->question();
    param->yesLabel = "是";
    param->noLabel = "否";
    param->setTarget(this);
    param->yesCallback = dialogCallback(&ZRActivityNaviManager::onConfirmToFriendBattle);
    param->noCallback = dialogCallback(&ZRActivityNaviManager::onCancelToFriendBattle);
    param->setYesData(held);
    // Drops the reference from new and leaves the record's own, which keeps both the reply and the
    // question text alive. Released before setYesData, the object would be gone while param->text
    // still pointed into it.
    held->release();
    showConfirmDialog(param);
}

// Expects a reply that startRaidOnPlayer has already checked, whether it comes straight from there
// or later through the confirmed dialog.
void ZRActivityNaviManager::startRaid(json_t& reply)
{
    switchToBattle(reply, ZR_MAP_SCENE_STATE_RAID, false);
    ZRResourcesManager::getInstance()->setShieldTime(0);
}

// The cast from void is unchecked. It holds because startRaidOnPlayer, where this callback is set,
// gives a HeldReply as the yes data.
void ZRActivityNaviManager::onConfirmToFriendBattle(eng::Object*, void* reply)
{
    // The dialog's record holds the reply until the answer is done.
    if (auto* held = static_cast<HeldReply*>(reply))
        startRaid(held->reply());
}

void ZRActivityNaviManager::onCancelToFriendBattle(eng::Object*, void*)
{
    // No response is set, so the answer reaches no handler of the hub and the busy flag is not
    // involved.
    auto* request = new ZRRequest(RouteShow);
    request->putInt("from_war", 1);
    ZRNetworkService::getInstance()->send(request);
}

void ZRActivityNaviManager::resultOfWarData(json_t& reply)
{
    setOnLoadData(false);
    // The code is tested first, so the toast of isUsableFor appears only for a reply that reports
    // success. The record is not reset here, as it holds the war id.
    if (replyCode(reply) == CodeSuccess && isUsableFor(reply, ZR_MAP_SCENE_STATE_REPLAY))
        switchToBattle(reply, ZR_MAP_SCENE_STATE_REPLAY, false);
}

void ZRActivityNaviManager::resultOfGroupBattle(json_t& reply)
{
    // A refusal returns before the reset and leaves the record as it was.
    if (replyCode(reply) != CodeSuccess)
        return;
    // The reset must not lose the node that was attacked: the battle reports against it.
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    const int nodeId = record->getfid();
    record->resetData();
    record->setfid(nodeId);
    const json_t* army = json_object_get(&reply, "army");
    // Only an army that is present but empty gets this hint. A missing one falls through to
    // isUsableFor and its general toast, while an empty one would pass there and start a battle
    // without troops.
    if (json_is_array(army) && json_array_size(army) == 0) {
        showTips("您还没有任何士兵，先去兵工厂造兵吧！");
        return;
    }
    if (!isUsableFor(reply, ZR_MAP_SCENE_STATE_CLAN_WAR))
        return;
    int campaignStage = 0;
    jsonReadInt(&reply, "is_fb", campaignStage);
    // Any non-zero is_fb counts as true. The flag is set after the reset and before the activity
    // is built, so it is neither wiped nor late.
    record->setisGroupFubenBattle(campaignStage != 0);
    switchToBattle(reply, ZR_MAP_SCENE_STATE_CLAN_WAR, false);
}

void ZRActivityNaviManager::resultOfVisitFromGroupBattle(json_t& reply)
{
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    record->resetData();
    if (replyCode(reply) != CodeSuccess) {
        showTips(VisitRefusedTip);
        return;
    }
    // switchToHome makes the same check again, but it is needed here so that the visit flag is not
    // set for a reply that opens no scene.
    if (!isUsableFor(reply, ZR_MAP_SCENE_STATE_CLAN_WAR_VISIT))
        return;
    record->setisGroupBattleVisit(true);
    switchToHome(reply, ZR_MAP_SCENE_STATE_CLAN_WAR_VISIT);
}

void ZRActivityNaviManager::switchToHome(json_t& reply, ZR_MAP_SCENE_STATE state)
{
    if (isUsableFor(reply, state))
        ZRApplication::switchActivity(new ZRHomeActivity(reply, state));
}

// Checks nothing itself, unlike switchToHome: the reply must already have passed isUsableFor for
// this state.
void ZRActivityNaviManager::switchToBattle(json_t& reply, ZR_MAP_SCENE_STATE state, bool randomOpponent)
{
    ZRApplication::switchActivity(new ZRBattleActivity(reply, state, randomOpponent));
}

void ZRActivityNaviManager::iapBuyProductSuccess(eng::Object* object)
{
    const auto* receipt = dynamic_cast<const eng::String*>(object);
    // No object, an object of another type and an empty text are treated alike: nothing is sent,
    // and the log line names no content.
    if (!receipt || receipt->text().empty()) {
        eng::logError("ZRActivityNaviManager: a finished purchase came without its receipt");
        return;
    }
    auto* request = new ZRRequest(RoutePurchase);
    request->putString("receipt", receipt->text().c_str());
    request->setResponse(new ZRResponse(this, responseSelector(&ZRActivityNaviManager::resultOfBuyGem)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRActivityNaviManager::resultOfBuyGem(json_t& reply)
{
    switch (replyCode(reply)) {
    case CodeReceiptExpired:
        eng::showMessageBox("支付凭证已过期。", PurchaseFailedTitle);
        break;
    case CodeServerBusy:
        eng::showMessageBox("服务器繁忙，请稍后再试。", PurchaseFailedTitle);
        break;
    case CodeSuccess:
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_HIDE_LODADING_LAYER");
        // json_object_get lends its reference, so player is not released here, and verify is
        // reached only with a real object.
        if (json_t* player = json_object_get(&reply, "player"); json_is_object(player)) {
            ZRResourcesManager::getInstance()->verify(*player);
            eng::showMessageBox("首领调拨的军费，将在这次战斗中起到关键的作用。", "购买成功");
        } else {
            // Without the record the gems cannot be shown: the player is not told of a success.
            eng::logError("ZRActivityNaviManager: the purchase reply has no player record");
            eng::showMessageBox(PurchaseUnconfirmedText, PurchaseFailedTitle);
        }
        break;
    // A reply whose code was not read lands here too, as 0. The text speaks of an unconfirmed
    // result because the player may have paid.
    default:
        eng::logError("ZRActivityNaviManager: the purchase reply has the unknown code %d", replyCode(reply));
        eng::showMessageBox(PurchaseUnconfirmedText, PurchaseFailedTitle);
        break;
    }
    // Every branch has to reach this line, so they end in break; a return inside the switch would
    // skip the notification.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_HIDE_ON_SHOW_MODAL");
}
