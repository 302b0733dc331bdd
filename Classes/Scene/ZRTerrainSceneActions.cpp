/*
 * Carries out what the own player chooses to do on the world map. Visits and attacks are passed on
 * as notifications, while scouting, reviving, signing up, moving and going home each send a server
 * request that is answered later by a callback. The callbacks work on the scene's current state:
 * the node table, the own node and the cooldown may all have changed since the request went out.
 * Results reach the player through the dialog layer, the scroll layer's selection or a refresh of
 * the overlay.
 */
#include "Scene/ZRTerrainScene.h"

#include <algorithm>
#include <string>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRResourcesManager.h"
#include "Map/DialogBuilder.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainDialogLayer.h"
#include "Map/ZRTerrainScrollLayer.h"
#include "Map/ZRWarMapJson.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "Widget/ZRLabelBMTimer.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/sprites/Sprite.h"

namespace {

// The two notifications carry different numbers: a visit sends the occupant's player id, an attack
// sends the node's id. An observer must not read one as the other.
const char* const VisitTag = "NOTIFICATION_TAG_NAVI_GROUP_USER_HOME";
const char* const AttackTag = "NOTIFICATION_TAG_NAVI_GROUP_ATTACK";
constexpr int CodeSuccess = 200;
// Scouting costs 30 gems; the server takes them.
constexpr unsigned MostGemsTooFewToScout = 29;

// Sign-up refusals.
constexpr int CodeSignupFull = 3100;
// This refusal and the town hall one leave the player on the map to choose again; the full and
// matching refusals show a notice whose OK leads home.
constexpr int CodeNodeTakenByTeamMate = 3102;
constexpr int CodeTownHallTooLow = 3104;
constexpr int CodeMatchingStarted = 3105;

// Which sign-up a reply answers, handed to its handler as the response's user data.
const int FirstPlacement = 0;
// The reply handler compares the addresses of these two constants, not their values, so they must
// stay two separate objects that live as long as the program.
const int MovedPlacement = 1;

// Null both for a null node and for one without a player record, so callers need a single test. A
// node with just a guard also counts as having no occupant here.
ZRPlayerStrongholdDataSource* occupantOf(const ZRStronghold* node)
{
    return node ? node->getPlayerDataSource() : nullptr;
}

}  // namespace

void ZRTerrainScene::visitStronghold(ZRStronghold* node)
{
    const ZRPlayerStrongholdDataSource* occupant = occupantOf(node);
    if (!occupant) {
        eng::logWarning("ZRTerrainScene: no player to visit on that node");
        return;
    }
    eng::NotificationCenter::getInstance().postNotification(VisitTag, eng::Integer::create(occupant->pid));
}

void ZRTerrainScene::attackStonghold(ZRStronghold* node)
{
    if (!node)
        return;
    // No occupant is needed, unlike for a visit, because the node id alone names the target; a
    // node held by a guard can be attacked too.
    eng::NotificationCenter::getInstance().postNotification(AttackTag, eng::Integer::create(node->getID()));
}

void ZRTerrainScene::detectStronghold(ZRStronghold* node)
{
    const ZRPlayerStrongholdDataSource* occupant = occupantOf(node);
    if (!occupant) {
        eng::logWarning("ZRTerrainScene: no player to scout on that node");
        return;
    }
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // The bound is the largest amount that is still too small: 29 gems stop here with the notice,
    // 30 go on to the request.
    if (store->getCurrentDiamond() <= MostGemsTooFewToScout) {
        showNotice("宝石不足，无法侦查！");
        return;
    }
    auto* request = new ZRRequest("war.cwarHandler.detect");
    request->putInt("sence_id", store->getclanWarId());
    request->putInt("pid", occupant->pid);
    // The node travels as a plain pointer that may be stale by the time the reply comes. The
    // handler has to look it up with liveStronghold before using it.
    request->setResponse(new ZRResponse(this, responseSelector(&ZRTerrainScene::onDetectReply), node));
    ZRNetworkService::getInstance()->send(request);
}

void ZRTerrainScene::onDetectReply(json_t& reply, void* scouted)
{
    // The war map keeps its nodes for the scene's life; a node no longer on it is not used.
    ZRStronghold* node = liveStronghold(scouted);
    if (!node)
        return;
    ZRPlayerStrongholdDataSource* own = occupantOf(selfStronghold_);
    // The occupant is read again at reply time and may be gone by now, hence the null tests before
    // its id joins the own record's detected set.
    const ZRPlayerStrongholdDataSource* occupant = occupantOf(node);
    // A refused scout reveals nothing; the panel opens again either way.
    if (warMapInt(&reply, "code") == CodeSuccess && own && occupant)
        own->detected.insert(occupant->pid);
    scrollLayer_->selectedStronghold(node);
}

// Compares addresses and never reads through the pointer it is given, so a node that has since
// been destroyed can be passed in. loadingStronghold replaces all the nodes, which is how a
// pointer goes stale.
ZRStronghold* ZRTerrainScene::liveStronghold(const void* node) const
{
    for (const eng::Dictionary::Entry& entry : *strongholds_) {
        if (entry.object == node)
            return static_cast<ZRStronghold*>(entry.object);
    }
    return nullptr;
}

// Serves both the own base and an ally's; the pid in the request is what tells them apart.
void ZRTerrainScene::repairStronghold(ZRStronghold* node)
{
    const ZRPlayerStrongholdDataSource* occupant = occupantOf(node);
    if (!occupant) {
        eng::logWarning("ZRTerrainScene: no player base to rebuild on that node");
        return;
    }
    auto* request = new ZRRequest("war.cwarHandler.revive");
    request->putInt("sence_id", ZRResourcesManager::getInstance()->getclanWarId());
    request->putInt("pid", occupant->pid);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRTerrainScene::onRepairReply)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRTerrainScene::repairSelfStronghold()
{
    if (selfStronghold_)
        repairStronghold(selfStronghold_);
}

void ZRTerrainScene::onRepairReply(json_t& reply)
{
    // A revival without a prize ends silently in the handler, as does a refusal. The dialog is for
    // a rescue that earned an item.
    json_t* prize = json_object_get(&reply, "prize");
    if (warMapInt(&reply, "code") != CodeSuccess || !prize)
        return;
    // The item id may come as text or as a number.
    json_t* id = json_object_get(prize, "id");
    // The bag configuration is keyed by text, so a numeric 7 becomes "7" and a textual "7" is used
    // as it is.
    const std::string itemId = json_is_integer(id) ? std::to_string(warMapInteger(id)) : warMapText(prize, "id");
    // The cast gives null both for an id that is not configured and for an entry that is not a
    // dictionary, so one test covers the two cases.
    auto* item = dynamic_cast<eng::Dictionary*>(TechnologyConfigCache::getInstance()->getBagConfigDict()->objectForKey(itemId));
    if (!item) {
        eng::logError("ZRTerrainScene: the rescue prize \"%s\" is not in the bag configuration", itemId.c_str());
        return;
    }
    const std::string text = "救援成功，您获得一个" + item->valueForKey("name");
    DialogBuilder builder;
    builder.type = DialogBuilder::PictureNotice;
    // The builder holds a pointer into the local string, which therefore has to outlive the
    // showDialog call.
    builder.text = text.c_str();
    builder.picture = eng::Sprite::createWithSpriteFrameName(item->valueForKey("infoPicture"));
    dialogLayer_->showDialog(builder, nullptr, nullptr);
}

void ZRTerrainScene::stationInStronghold(int nodeId)
{
    auto* request = new ZRRequest("war.cwarHandler.signup");
    request->putInt("nodeId", nodeId);
    const int* placement = &FirstPlacement;
    // Having an own node means the player has signed up already, so the request asks for a reset
    // and the reply is handled as a change of place.
    if (selfStronghold_) {
        request->putInt("reset", 1);
        placement = &MovedPlacement;
    }
    request->setResponse(
        new ZRResponse(this, responseSelector(&ZRTerrainScene::onStationReply), const_cast<int*>(placement)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRTerrainScene::onStationReply(json_t& reply, void* placement)
{
    switch (warMapInt(&reply, "code")) {
    case CodeSuccess:
        // A change of place reloads the map first, because in placement mode the reload takes
        // signFull_ from this same reply and the notice depends on it. The first sign-up has one
        // fixed text, so its order does not matter for the wording.
        if (placement == &MovedPlacement) {
            loadingStronghold(&reply);
            showNoticeThenHome(signFull_ ? "公会战组队成功！正在匹配对手，战斗即将开启！"
                                         : "战斗即将开启，请邀请你的公会伙伴们参战吧！");
        } else {
            showNoticeThenHome("驻扎成功,请等待战斗开启！");
            loadingStronghold(&reply);
        }
        break;
    case CodeSignupFull:
        showNoticeThenHome("报名人数已超上限，稍后你可参加下一场战斗！");
        break;
    case CodeNodeTakenByTeamMate:
        showNotice("位置已被队友选择，请重新选择驻扎的城堡！");
        break;
    case CodeTownHallTooLow:
        showNotice("首领您的主城等级太低啦！");
        break;
    case CodeMatchingStarted:
        showNoticeThenHome("公会战已开始匹配，停止选位！");
        break;
    // Other codes leave the map and the player's choice untouched and are just logged.
    default:
        eng::logWarning("ZRTerrainScene: sign-up answered with code %d", warMapInt(&reply, "code"));
        break;
    }
}

void ZRTerrainScene::playerMove(int nodeId)
{
    auto* request = new ZRRequest("war.cwarHandler.move");
    request->putInt("nodeId", nodeId);
    request->putInt("sence_id", ZRResourcesManager::getInstance()->getclanWarId());
    request->setResponse(new ZRResponse(this, responseSelector(&ZRTerrainScene::onMoveReply)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRTerrainScene::onMoveReply(json_t& reply)
{
    // Any code but success is told as an occupied node, and the cooldown stays as it was.
    if (warMapInt(&reply, "code") != CodeSuccess) {
        showNotice("该据点已被占领，移动失败");
        return;
    }
    // The figure walks when the update that carries the move arrives.
    setCooldownFrom(&reply);
    // Must follow the new cooldown, since the overlay is refreshed from the scene's values.
    uiLayer_->upsetView();
}

void ZRTerrainScene::setCooldownFrom(json_t* json)
{
    // A negative time would leave the countdown where it was.
    cooldownTime_ = std::max(0, warMapInt(json, "tick_time"));
}

void ZRTerrainScene::backToHome()
{
    auto* request = new ZRRequest("player.playerHandler.show");
    request->putInt("from_war", 1);
    // The overlay turns the reply into the home base, or stays on the map after a refusal.
    request->setResponse(new ZRResponse(uiLayer_, responseSelector(&ZRTerrainUILayer::onLoadHomeData)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRTerrainScene::backToHomeClicked(eng::Object*, unsigned)
{
    backToHome();
}

// Despite its name this is true when the player may act again, not while the wait lasts. Before
// the overlay has a countdown label, the last time from the server decides: 0 gives true, 45 gives
// false.
bool ZRTerrainScene::isCooldown() const
{
    const ZRLabelBMTimer* label = uiLayer_ ? uiLayer_->getCooldownLabel() : nullptr;
    if (!label)
        return cooldownTime_ <= 0;
    return label->getRemainTime() <= 0;
}

// Runs as the last step of the walker's closing action, after the flag and reach are up to date,
// and lets taps select nodes again.
void ZRTerrainScene::moveDone()
{
    mapState_ = MAP_STATE_IDLE;
}

void ZRTerrainScene::showNotice(const char* text)
{
    DialogBuilder builder;
    builder.type = DialogBuilder::Notice;
    builder.text = text;
    dialogLayer_->showDialog(builder, nullptr, nullptr);
}

void ZRTerrainScene::showNoticeThenHome(const char* text)
{
    DialogBuilder builder;
    builder.type = DialogBuilder::Notice;
    builder.text = text;
    // The scene is the target of the OK button, so confirming the notice calls backToHomeClicked
    // and requests the home base.
    builder.target = this;
    builder.okCallback = eng::controlSelector(&ZRTerrainScene::backToHomeClicked);
    dialogLayer_->showDialog(builder, nullptr, nullptr);
}
