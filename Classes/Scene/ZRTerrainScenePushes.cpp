/*
 * Applies the war's pushes to a map that is already on show. Each observer fetches its payload
 * from the resources manager, applies it and then erases it. An update changes the occupants at
 * once but lets a walking figure catch up: flags, titles and halos at the destination wait for the
 * action that ends the walk. The own node is replaced last within its entry, since the walk still
 * needs the former one.
 */
#include "Scene/ZRTerrainScene.h"

#include <string>

#include "Data/ZRResourcesManager.h"
#include "Map/DialogBuilder.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainDialogLayer.h"
#include "Map/ZRTerrainScrollLayer.h"
#include "Map/ZRWarMapJson.h"
#include "Role/ZRTerrainChessman.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/base/RetainPtr.h"

void ZRTerrainScene::onMapDataChanged(eng::Object*)
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // The data comes from the store and not from the notification's argument. A null here means
    // there is nothing pending, so a repeated notification does no harm.
    json_t* payload = store->pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_WAR_UPDATE);
    if (!payload)
        return;
    onStrongholdDataChanged(payload);
    // Erased after use because the JSON just applied belongs to the store.
    store->erasePendingNotifyData(NOTIFYS_DATA_CLAN_WAR_UPDATE);
}

void ZRTerrainScene::onStrongholdDataChanged(json_t* json)
{
    scrollLayer_->reset();
    json_t* data = json_object_get(json, "data");
    json_t* players = json_object_get(data, "player");
    std::size_t unknown = 0;
    for (std::size_t i = 0; i < json_array_size(players); ++i)
        unknown += applyPlayerUpdate(json_array_get(players, i)) ? 0 : 1;
    reportUnknownNodes(unknown, "玩家");
    loadGuards(json_object_get(data, "nodes"));
    // Has to come before checkReachable, which empties both sets; after that, nobody would know
    // which old halos to switch off.
    clearOption();
    checkReachable();
    flashMovableStrongholds(false);
    flashAttackableStrongholds(false);
    // Updates may leave the clans out, and loadClans would then replace both with empty records.
    if (json_object_get(data, "clan"))
        loadClans(json);
    if (mapModel_ != MAP_MODEL_CHOOSE_POSITION)
        setCooldownFrom(json);
    uiLayer_->upsetView();
}

bool ZRTerrainScene::applyPlayerUpdate(json_t* entry)
{
    ZRStronghold* node = strongholdForEntry(entry);
    const int id = warMapInt(entry, "nodeId");
    const int previous = warMapInt(entry, "pre_nodeId");
    // With nodeId 7, a pre_nodeId of 4 is a walk from 4 to 7, while 0 or 7 updates the node in
    // place.
    const bool moved = previous != 0 && previous != id;
    ZRStronghold* from = moved ? static_cast<ZRStronghold*>(strongholds_->objectForKey(std::to_string(previous))) : nullptr;
    // Tested before anything is changed, so an entry with an unknown destination or origin is
    // skipped whole and counted by the caller.
    if (!node || (moved && !from))
        return false;

    ZRPlayerStrongholdDataSource* record = ZRPlayerStrongholdDataSource::createWithJson(entry);
    // The destination gets its new occupant before the figure arrives, so reach is worked out from
    // the new positions. For a move its flag is not redrawn until the walk ends.
    node->setPlayerDataSource(record);
    if (record->state == STRONGHOLD_STATE_RECOVERING)
        node->showRecoverProgress();
    else
        node->hideRecoverProgress();
    const bool own = record->pid == ZRResourcesManager::getInstance()->getPlayerID();
    if (moved) {
        mapState_ = MAP_STATE_WALKING;
        from->hideHaloAnimation();
        startWalk(record, from, node, own);
        const ZRPlayerStrongholdDataSource* left = from->getPlayerDataSource();
        // The origin is emptied only if it still holds the walker. If an earlier entry of the same
        // update has put another player there, that one stays.
        if (left && left->pid == record->pid) {
            from->hideRecoverProgress();
            from->setPlayerDataSource(nullptr);
            from->updateFlagImg();
        }
    } else {
        node->updateFlagImg();
    }
    // Must follow startWalk, which takes selfStronghold_ as the node being left; applyOwnUpdate
    // overwrites it with the destination.
    if (own)
        applyOwnUpdate(node, record);
    return true;
}

void ZRTerrainScene::startWalk(ZRPlayerStrongholdDataSource* record, ZRStronghold* from, ZRStronghold* to, bool own)
{
    ZRTerrainChessman* walker = ZRTerrainChessman::createWithType(static_cast<TYPE_OF_PLAYER>(record->site));
    walker->setTerrainScene(this);
    walker->setPosition(from->getPosition());
    if (own) {
        // The actions run later, so the nodes and the record they use are retained by the closures
        // and outlast a change of the node table or occupant.
        eng::RetainPtr<ZRStronghold> formerOwn(selfStronghold_);
        walker->setPrefixAction(eng::CallFunc::create([this, formerOwn] {
            if (formerOwn)
                formerOwn->hideTitle();
            clearOption();
        }));
    }
    eng::RetainPtr<ZRStronghold> target(to);
    eng::RetainPtr<ZRPlayerStrongholdDataSource> mover(record);
    // One call, because removing the walker ends the sequence it runs.
    walker->setSuffixAction(eng::CallFunc::create([this, walker, target, mover, own] {
        walker->removeFromParentAndCleanup(true);
        target->updateFlagImg();
        // The opening action switched the halos off, so reach is computed and shown afresh on
        // arrival, with whatever other updates have changed meanwhile. A player who arrives
        // recovering gets no title.
        if (own) {
            checkReachable();
            flashMovableStrongholds(false);
            flashAttackableStrongholds(false);
            if (mover->state != STRONGHOLD_STATE_RECOVERING)
                target->showTitle();
            target->showYallowHaloAnimation();
        }
        moveDone();
    }));
    walker->move(record, from, to);
    objectLayer_->addChild(walker, 0);
}

void ZRTerrainScene::applyOwnUpdate(ZRStronghold* node, const ZRPlayerStrongholdDataSource* record)
{
    selfStronghold_ = node;
    if (record->state == STRONGHOLD_STATE_IN_BATTLE)
        uiLayer_->showAttackedPanel();
    else
        uiLayer_->hideAttackedPanel();
    const std::string attacker = ZRTerrainDialogLayer::quotedName(record->attacker);
    // 1 means the attack was beaten off and 2 that the base fell; other values show no dialog. In
    // the second case the gem price in the question comes from the record, so a gem of 50 asks for
    // 50.
    if (record->defend == 1) {
        const std::string text = "您成功抵御了" + attacker + "的攻击！";
        showNotice(text.c_str());
    } else if (record->defend == 2) {
        const std::string text =
            "你的基地已被" + attacker + "攻占！是否花费" + std::to_string(record->gem) + "个宝石复活";
        DialogBuilder builder;
        builder.type = DialogBuilder::Confirm;
        builder.text = text.c_str();
        builder.target = this;
        builder.okCallback = eng::controlSelector(&ZRTerrainScene::reviveClicked);
        dialogLayer_->showDialog(builder, nullptr, nullptr);
    }
}

void ZRTerrainScene::reviveClicked(eng::Object*, unsigned)
{
    // Works on the own node at the time of the click, which may differ from the one the question
    // was about.
    repairSelfStronghold();
}

// Just tells the player who helped; the node's state and recovery display are not touched here.
void ZRTerrainScene::onSupportSelf(eng::Object*)
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    json_t* payload = store->pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_WAR_REVIVE);
    if (!payload)
        return;
    const std::string ally = ZRTerrainDialogLayer::quotedName(warMapText(json_object_get(payload, "data"), "sname"));
    const std::string text = "您收到盟友\"" + ally + "\"的救援,已经重建家园，可以重返战场了！";
    showNotice(text.c_str());
    store->erasePendingNotifyData(NOTIFYS_DATA_CLAN_WAR_REVIVE);
}
