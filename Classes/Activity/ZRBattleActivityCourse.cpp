// The battle's course: its phases, the placements by touch, the server log (placements,
// loot heartbeat, end), the destroy percentage, the end screen and the way home.
#include "Activity/ZRBattleActivity.h"

#include <algorithm>
#include <cmath>

#include "Activity/ZRBattleStealLog.h"
#include "Activity/ZRHomeActivity.h"
#include "Activity/ZRTerrainActivity.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRBattleScene.h"
#include "Scene/ZRMapScene.h"
#include "UI/Battle/ZRBattleEndLayer.h"
#include "UI/Kit/ZRMessageScreenOutput.h"
#include "UI/Kit/ZROverLayer.h"
#include "ZRApplication.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kReplyOk = 200;
constexpr int kCampaignId = 100;
// Seconds between calls of the three timers that perpareBattleStart schedules; the decision tick
// runs ten times as often as the defence loop and the loot heartbeat.
constexpr float kDefenceInterval = 1.0f;
constexpr float kDecisionInterval = 0.1f;
constexpr float kHeartbeatInterval = 1.0f;
constexpr int64_t kMicrosecondsPerSecond = 1000000;
// Microseconds added to a reported end time for each whole second fought, so one second of
// fighting counts as 1.3 s in the end request.
constexpr int64_t kEndAllowancePerSecond = 300000;
constexpr int kLowestTroopLevel = 1;
constexpr int kHighestTroopLevel = 7;

ZRBattleUnitDataSource* record()
{
    return ZRBattleUnitDataSource::getInstance();
}

void post(const char* tag, eng::Object* object = nullptr)
{
    eng::NotificationCenter::getInstance().postNotification(tag, object);
}

// Without a message output the text is dropped, so callers must not rely on the player having seen
// it.
void toast(const char* text)
{
    if (ZRMessageScreenOutput* output = ZRMessageScreenOutput::getInstance())
        output->pushMessage(text);
}

int replyCode(const json_t& reply)
{
    // Starting from 0 makes a reply whose code is not read count as failed, since only 200 is
    // success.
    int code = 0;
    jsonReadInt(&reply, "code", code);
    return code;
}

// The server reads its times as whole numbers; a long one stays exact.
void putTime(ZRRequest& request, int64_t microseconds)
{
    // json_integer hands out a new reference, and this function gives up its own once the request
    // has been given the value.
    json_t* value = json_integer(static_cast<json_int_t>(microseconds));
    request.putJson("t", value);
    json_decref(value);
}

eng::Scheduler& scheduler()
{
    return eng::Director::getInstance()->getScheduler();
}

}  // namespace

// --- placements ----------------------------------------------------------------------------

void ZRBattleActivity::placeSolider(const eng::Point&, const ZRMapCoordinate& tile)
{
    ZRBattleUnitDataSource* battleRecord = record();
    const eng::Array* items = battleRecord->getDataSource();
    if (!items || items->count() == 0) {
        toast("没有可以使用的兵力了");
        return;
    }
    if (phase_ == PhaseEnded)
        return;
    ZRBattleUnitItem* item = battleRecord->getSelectedUnitItem();
    if (!item)
        return;
    // The record keeps a used-up troop kind selectable, so the count is checked here before
    // anything is placed.
    if (item->count <= 0) {
        toast("这个兵种已经没有了");
        return;
    }
    // The count drops only after sendSolider reports success; a refused tile or a troop that
    // cannot be made costs the player nothing.
    if (sendSolider(tile.x, tile.y, static_cast<ZR_ROLE_TYPE>(item->roleType), item->level))
        battleRecord->updateSelectedUnitCount(item->count - 1);
}

bool ZRBattleActivity::isPlaceable(int x, int y, int type, int level)
{
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    // Both ends of each range are allowed, so on a side of 44 tiles the coordinates run from 0 to
    // 43: (43, 0) passes and (44, 0) does not.
    const int lastTile = ZRMapScene::kGridSide - 1;
    return within(x, 0, lastTile) && within(y, 0, lastTile) && within(type, ZR_ROLE_INFANTRY, ZR_ROLE_WAR_LORD) &&
           within(level, kLowestTroopLevel, kHighestTroopLevel);
}

bool ZRBattleActivity::sendSolider(int x, int y, ZR_ROLE_TYPE type, int level)
{
    // A raid must not place what its replay would skip: the fight would part from its log.
    if (!isPlaceable(x, y, type, level)) {
        eng::logError("ZRBattleActivity: no troop of kind %d at level %d can go on (%d, %d); nothing placed",
                      static_cast<int>(type), level, x, y);
        return false;
    }
    // The first placement ends the scouting. The fight must begin before the report below, because
    // the report's time is read from the clock that this call starts.
    if (phase_ == PhaseWaiting)
        perpareBattleStart();
    if (phase_ == PhaseEnded)
        return false;
    // The troop is made before anything is reported, so the server never hears of a placement that
    // failed here. The level of the attack research goes in at creation, which in a replay is the
    // recorded attacker's.
    ZRSoldier* troop = ZRSoldier::create(type, level, attackTechnology_);
    ZRMapScene* scene = getMapScene();
    if (!troop || !scene) {
        eng::logError("ZRBattleActivity: no troop of kind %d at level %d; nothing placed", static_cast<int>(type), level);
        return false;
    }
    // A replay's placements come from a log the server already holds, so they are not sent again.
    if (state_ != ZR_MAP_SCENE_STATE_REPLAY)
        reportPlacement(x, y, type, level);
    ZRBattleUnitDataSource* battleRecord = record();
    // This flag does more than mark the first troop: the heartbeat stays silent until it is set,
    // and the end of the battle reads it to choose between the end screen and leaving without one.
    if (!battleRecord->getHasSentSoldier()) {
        post("NOTIFICATION_TAG_BATTLE_SENT_FIRST_SOLDIER");
        battleRecord->setHasSentSoldier(true);
    }
    // The troop must stand on its tile, with its delegate set and its place in soldiers_ taken,
    // before BattleAI runs below, because the decision starts from where the troop stands.
    scene->addMapObjectInCoordinate(troop, ZRMapCoordinate(x, y));
    troop->updateZOrder();
    troop->setBattleDelegate(this);
    soldiers_.emplace_back(troop);
    troop->onPutSoldier();
    troop->setNeedNewAI(true);
    // A replay that parts from its raid shows here first.
    eng::logDebug("ZRBattleActivity: %s level %d at (%d, %d) on step %lld of the fight", ZRSoldier::getServerID(type),
                  level, x, y, static_cast<long long>(clock_.steps()));
    // The first decision is made at once, with the placed flag set, instead of waiting for the
    // decision timer to reach this troop.
    BattleAI(troop, true);
    return true;
}

void ZRBattleActivity::reportPlacement(int x, int y, ZR_ROLE_TYPE type, int level)
{
    // The last route is the raid's. A replay would fall into it too, but sendSolider does not call
    // this for a replay.
    const char* route = state_ == ZR_MAP_SCENE_STATE_CAMPAIGN ? "fb.fbHandler.soldierSend"
                        : state_ == ZR_MAP_SCENE_STATE_CLAN_WAR ? "war.cwdetailHandler.soldierSend"
                                                                : "war.warHandler.soldierSend";
    auto* request = new ZRRequest(route);
    if (state_ == ZR_MAP_SCENE_STATE_CAMPAIGN) {
        request->putInt("fbid", kCampaignId);
        request->putInt("nodeid", targetId_);
    }
    putTime(*request, clock_.microseconds());
    request->putInt("x", x);
    request->putInt("y", y);
    request->putString("st", ZRSoldier::getServerID(type));
    request->putInt("sc", 1);
    request->putInt("level", level);
    if (state_ == ZR_MAP_SCENE_STATE_RAID) {
        request->putInt("tpid", targetId_);
        const ZRBattleUnitDataSource* battleRecord = record();
        // The two revenge ids travel together, and only when the message id is above 0; an
        // ordinary raid leaves both out.
        if (battleRecord->getRevengeMsgID() > 0) {
            request->putInt("revenge_msg_id", battleRecord->getRevengeMsgID());
            request->putInt("revenge_war_id", battleRecord->getRevengeWarID());
        }
    }
    request->setResponse(new ZRResponse(this, responseSelector(&ZRBattleActivity::responseHandler)));
    sendReport(request);
}

// A raid's reports are kept for the player's next login: after a dropped link the server
// still gets the whole raid, in order, once the player is back.
void ZRBattleActivity::sendReport(ZRRequest* request)
{
    if (state_ == ZR_MAP_SCENE_STATE_RAID)
        request->keepForPlayer(ZRResourcesManager::getInstance()->getPlayerID());
    ZRNetworkService::getInstance()->send(request);
}

// --- the fight -----------------------------------------------------------------------------

void ZRBattleActivity::perpareBattleStart()
{
    // A scouting time-up after the first placement, or after the end, starts nothing again.
    if (phase_ != PhaseWaiting)
        return;
    post("NOTIFICATION_TAG_BATTLE_START");
    phase_ = PhaseFighting;
    clock_.start();
    // The same seed in a raid and in its replay, so every draw of the fight repeats.
    battleRandom_.seed(BattleRandomSeed);
    // The current source now points at a member of this activity, so it has to be given back
    // before the activity goes.
    eng::Random::setCurrent(&battleRandom_);

    // Time ends the fight on the clock's own steps, never on a screen's timer.
    clock_.setBeforeStep([this] { beforeFightStep(); });

    eng::Scheduler& timers = scheduler();
    // All of these timers have this activity as their target, which lets perpareBattleEnd remove
    // them with one call.
    timers.schedule(eng::selector(&ZRBattleActivity::BattleLogicLoop), this, kDefenceInterval, false);
    timers.schedule(eng::selector(&ZRBattleActivity::updateBattleAICount), this, kDecisionInterval, false);
    // A replay earns and reports nothing, so it runs without the heartbeat, and the destroy
    // percentage is not set here for it.
    if (state_ != ZR_MAP_SCENE_STATE_REPLAY) {
        timers.schedule(eng::selector(&ZRBattleActivity::checkStealResourceLoop), this, kHeartbeatInterval, false);
        calculateDestroyPercent();
    }
}

void ZRBattleActivity::waitTimeUp()
{
    // Does nothing when a placement has already begun the fight; the check for having nothing to
    // field is made either way.
    perpareBattleStart();
    endBattleWithNothingToField();
}

int64_t ZRBattleActivity::getTimeLimitSteps() const
{
    return state_ == ZR_MAP_SCENE_STATE_CAMPAIGN ? -1 : TimeLimitSteps;
}

int64_t ZRBattleActivity::fightEndStep() const
{
    // A recorded end step takes the place of the time limit. A replay without one falls back to
    // the same limit as a raid, and a campaign battle gets -1.
    if (state_ == ZR_MAP_SCENE_STATE_REPLAY && replayEndStep_ >= 0)
        return replayEndStep_;
    return getTimeLimitSteps();
}

void ZRBattleActivity::beforeFightStep()
{
    if (state_ == ZR_MAP_SCENE_STATE_REPLAY)
        sendSoldierLoop();
    // Between steps, after the placements of this moment, as the end button and the time
    // limit end a raid.
    const int64_t endStep = fightEndStep();
    // The phase is read after the placements, since they can end the battle themselves. Comparing
    // with >= also ends a fight whose end step is 0 or has already been passed.
    if (phase_ == PhaseFighting && endStep >= 0 && clock_.steps() >= endStep)
        showBattleEndInfo();
}

// Besides the timer, perpareBattleEnd calls this once directly to send what is still queued, so
// the elapsed time passed in is not used.
void ZRBattleActivity::checkStealResourceLoop(float)
{
    if (!record()->getHasSentSoldier())
        return;
    const bool reportsLoot = !pendingLootLog_.empty() && lootCounts_;
    // A raid reports even with no loot pending, and the request then carries only the time. The
    // other two battles send nothing without loot.
    if (state_ == ZR_MAP_SCENE_STATE_RAID) {
        auto* request = new ZRRequest("war.warHandler.update1");
        if (reportsLoot) {
            json_t* steal = json_array();
            for (const eng::RetainPtr<ZRBattleStealLog>& entry : pendingLootLog_) {
                json_t* item = json_object();
                json_object_set_new(item, "bid", json_integer(entry->getBid()));
                // An amount of zero is left out of the entry: a hit on building 7 that took 120
                // gold and no elixir becomes bid 7 and gold 120.
                if (entry->getGold() > 0)
                    json_object_set_new(item, "gold", json_integer(entry->getGold()));
                if (entry->getElixir() > 0)
                    json_object_set_new(item, "elixir", json_integer(entry->getElixir()));
                // The append takes over the reference to item, so it must not be released here,
                // unlike steal below.
                json_array_append_new(steal, item);
            }
            request->putJson("steal", steal);
            json_decref(steal);
        }
        const int64_t now = clock_.microseconds();
        putTime(*request, now);
        eng::logInfo("战斗心跳:%lld", static_cast<long long>(now));
        request->setResponse(new ZRResponse(this, responseSelector(&ZRBattleActivity::responseHandler)));
        sendReport(request);
    } else if (reportsLoot && (state_ == ZR_MAP_SCENE_STATE_CAMPAIGN || state_ == ZR_MAP_SCENE_STATE_CLAN_WAR)) {
        // Campaign and clan war report totals without building ids or a time: hits of 100 gold and
        // of 50 gold with 30 elixir go out as gold 150 and elixir 30.
        int gold = 0;
        int elixir = 0;
        for (const eng::RetainPtr<ZRBattleStealLog>& entry : pendingLootLog_) {
            gold += entry->getGold();
            elixir += entry->getElixir();
        }
        auto* request = new ZRRequest(state_ == ZR_MAP_SCENE_STATE_CAMPAIGN ? "fb.fbHandler.update"
                                                                            : "war.cwdetailHandler.update");
        if (gold > 0)
            request->putInt("gold", gold);
        if (elixir > 0)
            request->putInt("elixir", elixir);
        request->setResponse(new ZRResponse(this, responseSelector(&ZRBattleActivity::responseHandler)));
        sendReport(request);
    }
    // The entries leave the queue when the request is sent, not when it is answered, so the next
    // heartbeat does not count them twice.
    if (reportsLoot) {
        sentLootLog_.insert(sentLootLog_.end(), pendingLootLog_.begin(), pendingLootLog_.end());
        pendingLootLog_.clear();
    }
}

void ZRBattleActivity::appendLootLog(ZRBattleStealLog* entry)
{
    if (entry && lootCounts_)
        pendingLootLog_.emplace_back(entry);
}

void ZRBattleActivity::calculateDestroyPercent()
{
    // The total is the fallen plus the standing buildings, so a building must be in exactly one of
    // the two lists or the percentage shifts.
    const std::size_t destroyed = destroyedBuildings_.size();
    const std::size_t all = destroyed + buildings_.size();
    // Single precision, rounded half away from zero, as the end screen's peers show it.
    const float percent = all == 0 ? 0.0f : static_cast<float>(destroyed) / static_cast<float>(all) * 100.0f;
    record()->setDestroyPercent(static_cast<unsigned>(std::lround(percent)));
}

// --- the end -------------------------------------------------------------------------------

int64_t ZRBattleActivity::reportedEndTime(int64_t elapsed)
{
    // The integer division counts whole seconds only: 2,500,000 fought gives 2,500,000 + 2 x
    // 300,000 = 3,100,000.
    return elapsed + elapsed / kMicrosecondsPerSecond * kEndAllowancePerSecond;
}

int64_t ZRBattleActivity::elapsedOfReportedEndTime(int64_t reported)
{
    if (reported <= 0)
        return 0;
    // Second k of fighting is reported from 1.3 k s on, and only within its first second.
    const int64_t reportedSecond = kMicrosecondsPerSecond + kEndAllowancePerSecond;
    // For 3,100,000 this gives 2 whole seconds with 500,000 left over, hence 2,500,000. A time
    // that is never reported, such as 3,700,000, leaves 1,100,000, which is capped at 999,999 and
    // gives 2,999,999.
    const int64_t seconds = reported / reportedSecond;
    const int64_t within = std::min(reported - seconds * reportedSecond, kMicrosecondsPerSecond - 1);
    return seconds * kMicrosecondsPerSecond + within;
}

void ZRBattleActivity::perpareBattleEnd()
{
    // Every way of ending the battle comes through here, and some do so more than once; only the
    // first call stops the fight and sends the end request.
    if (phase_ == PhaseEnded)
        return;
    // Set before the rest, so that no placement is accepted while the battle is being closed.
    phase_ = PhaseEnded;
    endStep_ = clock_.steps();
    stopAllSoldierAction();
    stopAllDefenseAction();
    // Removes every timer of this activity, so the delayed end screen may only be scheduled after
    // this function has run.
    scheduler().unscheduleAllForTarget(this);
    clock_.setBeforeStep(nullptr);
    // The last loot has to go out before the end request. The timer is already gone, so the
    // heartbeat is called by hand.
    checkStealResourceLoop(0);
    sendEndRequest();
    restoreViewerRunes();
}

void ZRBattleActivity::sendEndRequest()
{
    // Only the end request carries the stretched time; placements and heartbeats send the clock's
    // plain microseconds.
    const int64_t endTime = reportedEndTime(clock_.microseconds());
    ZRRequest* request = nullptr;
    if (state_ == ZR_MAP_SCENE_STATE_RAID) {
        request = new ZRRequest("war.warHandler.end");
        putTime(*request, endTime);
    } else if (state_ == ZR_MAP_SCENE_STATE_CAMPAIGN) {
        request = new ZRRequest("fb.fbHandler.end");
        putTime(*request, endTime);
        request->setResponse(new ZRResponse(this, responseSelector(&ZRBattleActivity::setJiang)));
    } else if (state_ == ZR_MAP_SCENE_STATE_CLAN_WAR) {
        request = new ZRRequest("war.cwdetailHandler.end");
        request->setResponse(new ZRResponse(this, responseSelector(&ZRBattleActivity::setJiang)));
    }
    // A replay matches none of the branches and sends nothing. Of the three that do send, the raid
    // sets no response handler and the clan war sends no time.
    if (request)
        sendReport(request);
}

void ZRBattleActivity::showBattleEndInfo()
{
    perpareBattleEnd();
    if (state_ == ZR_MAP_SCENE_STATE_REPLAY) {
        if (!endScreenShown_)
            post("NOTIFICATION_TAG_BATTLE_REPLAY_END");
        endScreenShown_ = true;
        return;
    }
    // A second end signal (a clock running out while the end screen waits) changes nothing.
    if (endScreenQueued_ || endScreenShown_)
        return;
    // Without a single placement there is no result to show, so the player is taken home directly.
    if (!record()->getHasSentSoldier()) {
        goHomeWithoutScreen();
        return;
    }
    const ZRMapScene* scene = getMapScene();
    // The blocker is optional: with no interface root, or when the layer cannot be made, the end
    // screen is still scheduled.
    if (eng::Node* root = scene ? scene->getInterfaceRoot() : nullptr) {
        if (ZROverLayer* blocker = ZROverLayer::create())
            root->addChild(blocker, 0, EndOverlayTag);
    }
    endScreenQueued_ = true;
    // Fires once after the delay. It comes after perpareBattleEnd, which would otherwise have
    // removed it with the other timers.
    scheduler().schedule(eng::selector(&ZRBattleActivity::postEndScreenAfterDelay), this, 0, 0, EndScreenDelaySeconds,
                         false);
}

void ZRBattleActivity::postEndScreenAfterDelay(float)
{
    postBattleEndNotification();
}

void ZRBattleActivity::postBattleEndNotification()
{
    // ConfirmToShowBattleEndInfo can get here before the delay has run out, so the waiting timer
    // is dropped first.
    scheduler().unschedule(eng::selector(&ZRBattleActivity::postEndScreenAfterDelay), this);
    const ZRMapScene* scene = getMapScene();
    if (eng::Node* root = scene ? scene->getInterfaceRoot() : nullptr) {
        // Removed before the end screen is posted, so it does not stay on the interface root; it
        // may never have been added.
        if (eng::Node* blocker = root->getChildByTag(EndOverlayTag))
            root->removeChild(blocker, true);
    }
    showEndScreen();
}

void ZRBattleActivity::showEndScreen()
{
    if (endScreenShown_)
        return;
    endScreenShown_ = true;
    endScreenQueued_ = false;
    post("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER", ZRBattleEndLayer::create(eng::Dictionary::create()));
    post("NOTIFICATION_TAG_BATTLE_UI_VISABLE_UPDATE", eng::Bool::create(false));
}

void ZRBattleActivity::goHomeWithoutScreen()
{
    // No screen was shown, but setting the flag keeps later end signals from resetting the record
    // and asking for the way home again.
    endScreenShown_ = true;
    record()->resetData();
    post("NOTIFICATION_TAG_NAVI_USER_HOME");
}

void ZRBattleActivity::ConfirmToShowBattleEndInfo()
{
    // Unlike showBattleEndInfo this answers the player directly: there is no blocker and no delay,
    // and an unfought clan-war battle returns to the war map.
    perpareBattleEnd();
    if (state_ == ZR_MAP_SCENE_STATE_REPLAY) {
        if (!endScreenShown_)
            post("NOTIFICATION_TAG_BATTLE_REPLAY_END");
        endScreenShown_ = true;
        return;
    }
    if (endScreenShown_)
        return;
    if (!record()->getHasSentSoldier()) {
        // endScreenShown_ stays false on this branch, so if the entry request fails, confirming
        // again sends a new one.
        if (state_ == ZR_MAP_SCENE_STATE_CLAN_WAR) {
            auto* request = new ZRRequest("war.cwarHandler.entry");
            request->putInt("sence_id", ZRResourcesManager::getInstance()->getclanWarId());
            request->setResponse(new ZRResponse(this, responseSelector(&ZRBattleActivity::resultOfEntryBattle)));
            ZRNetworkService::getInstance()->send(request);
            return;
        }
        goHomeWithoutScreen();
        return;
    }
    // The player does not wait for a delayed end screen.
    postBattleEndNotification();
}

void ZRBattleActivity::battleEnd()
{
    // Holds back further requests while the home data is on its way; onLoadHomeData clears the
    // flag when the reply comes, whatever its code.
    if (isLeaving_)
        return;
    // Closes a battle still running, so its end request is sent before the home data is asked for.
    perpareBattleEnd();
    auto* request = new ZRRequest("player.playerHandler.show");
    request->putInt("from_war", 1);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRBattleActivity::onLoadHomeData)));
    ZRNetworkService::getInstance()->send(request);
    stopAllSoldierAction();
    isLeaving_ = true;
}

// --- replies -------------------------------------------------------------------------------

void ZRBattleActivity::responseHandler(json_t& reply)
{
    const int code = replyCode(reply);
    if (code == kReplyOk)
        return;
    // A failed report is only logged, and only when the reply has an error text; the fight goes on
    // regardless.
    if (const char* error = jsonReadString(&reply, "error"))
        eng::logWarning("请求有错误:code:%d %s", code, error);
}

void ZRBattleActivity::setJiang(json_t& reply)
{
    ZRBattleUnitDataSource* battleRecord = record();
    if (replyCode(reply) == kReplyOk) {
        // The prize is a borrowed reference into the reply, null when the key is absent; the key
        // depends on whether this is a group battle.
        battleRecord->setJiang(json_object_get(&reply, battleRecord->getisGroupBattle() ? "prize" : "jiang"));
        int warEnded = 0;
        jsonReadInt(&reply, "cwar_end", warEnded);
        battleRecord->setisGroupBattleEnd(warEnded != 0);
    }
    // Set on failure as well, so that whatever waits for the prize learns that the answer has come
    // even when it brought none.
    battleRecord->setPrizeAnswered(true);
    post("NOTIFICATION_TAG_POP_PRIZE_LAYER");
}

void ZRBattleActivity::resultOfEntryBattle(json_t& reply)
{
    // On any other code nothing changes and the battle scene stays up.
    if (replyCode(reply) == kReplyOk)
        ZRApplication::switchActivity(new ZRTerrainActivity(MAP_MODEL_WAR, &reply));
}

void ZRBattleActivity::onLoadHomeData(json_t& reply)
{
    // Cleared before the code is checked, so battleEnd accepts a new try after a failed load.
    isLeaving_ = false;
    if (replyCode(reply) != kReplyOk) {
        // The player can press the way home again.
        eng::logWarning("ZRBattleActivity: the home base did not load (code %d)", replyCode(reply));
        toast("回到营地失败，请重试");
        return;
    }
    ZRApplication::switchActivity(new ZRHomeActivity(reply, ZR_MAP_SCENE_STATE_HOME));
}
