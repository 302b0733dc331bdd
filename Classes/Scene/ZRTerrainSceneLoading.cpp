/*
 * Builds the contents of the world map from a server reply. Nodes are first created from the tile
 * map's object group and stored under their id as text; the player and guard entries are then
 * matched to them by that id. In the war model the clans, cooldown and reach follow, while
 * placement just reads the sign-ups and whether the list is full. The guard and clan loaders also
 * serve the update pushes, so they must work on a map that is already populated.
 */
#include "Scene/ZRTerrainScene.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Data/ZRResourcesManager.h"
#include "Map/ZRClanDataSource.h"
#include "Map/ZRFBStrongholdDataSource.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainScrollLayer.h"
#include "Map/ZRWarMapJson.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"

// The order matters: entries can be matched only once placeNodes has filled the table, and
// checkReachable needs the own node from loadPlayers and the node types that loadGuards may
// change.
void ZRTerrainScene::loadingStronghold(json_t* json)
{
    scrollLayer_->reset();
    strongholds_->removeAllObjects();
    // Walking figures are children of this layer as well, so a reload also takes away any that are
    // still on their way.
    objectLayer_->removeAllChildrenWithCleanup(true);
    // This is a plain pointer to a node just dropped. It stays null if no entry belongs to the own
    // player, which leaves nothing in reach.
    selfStronghold_ = nullptr;
    placeNodes();
    const bool war = mapModel_ != MAP_MODEL_CHOOSE_POSITION;
    json_t* data = json_object_get(json, "data");
    if (war) {
        loadClans(json);
        loadPlayers(json_object_get(data, "player"));
        loadGuards(json_object_get(data, "nodes"));
        setCooldownFrom(json);
        checkReachable();
        flashMovableStrongholds(false);
        flashAttackableStrongholds(false);
    } else {
        // Any number but 0 counts as full; onStationReply picks its notice by this flag.
        signFull_ = warMapInt(json, "reach_max") != 0;
        loadPlayers(json_object_get(json, "signup"));
    }
    uiLayer_->upsetView();
}

void ZRTerrainScene::placeNodes()
{
    eng::TMXObjectGroup* group = terrainMap_ ? terrainMap_->objectGroupNamed(PointGroup) : nullptr;
    if (!group) {
        eng::logError("ZRTerrainScene: the map has no \"%s\" group", PointGroup);
        return;
    }
    for (eng::Object* object : *group->getObjects()) {
        auto* properties = static_cast<eng::Dictionary*>(object);
        const std::string& name = properties->valueForKey("name");
        ZRStronghold* node = ZRStronghold::createWithProperty(group->objectNamed(name), this);
        node->setPosition(eng::Point{static_cast<float>(properties->intForKey("x")),
                                     static_cast<float>(properties->intForKey("y"))});
        node->setSelectedEnable(true);
        // In placement, blue positions cannot be selected and red ones get a blue halo as an
        // offer. loadPlayers later takes the halo off those that are occupied.
        if (mapModel_ == MAP_MODEL_CHOOSE_POSITION) {
            if (node->getType() == TYPE_OF_STRONGHOLD_BLUE_POSITION)
                node->setSelectedEnable(false);
            if (node->getType() == TYPE_OF_STRONGHOLD_RED_POSITION)
                node->showHaloAnimation(COLOR_OF_HALO_BLUE);
        }
        addStrongholdToScene(node);
    }
}

void ZRTerrainScene::addStrongholdToScene(ZRStronghold* node)
{
    const float anchorY = node->getFlag() ? node->getFlag()->getAnchorPointInPoints().y : 0;
    // The smaller y plus flag anchor is, the larger the depth. With a content height of 1000, a
    // node at y 300 with anchor 20 gets 680, and one at y 600 with the same anchor gets 380. Nodes
    // without a flag count the anchor as 0.
    const int depth = static_cast<int>(std::trunc(scrollLayer_->getContentSize().height - (node->getPosition().y + anchorY)));
    objectLayer_->addChild(node, depth);
    // The key is the id in decimal, such as "12". Lookups by entry, neighbour id and previous node
    // all build the same text, so the format must not change in one place alone.
    strongholds_->setObject(node, std::to_string(node->getID()));
}

void ZRTerrainScene::loadClans(json_t* json)
{
    json_t* clans = json_object_get(json_object_get(json, "data"), "clan");
    // Both records are replaced together, so call this just with JSON that carries the clans; a
    // missing side ends up as an empty record.
    clans_->removeAllObjects();
    for (const char* side : {"1", "2"}) {
        ZRClanDataSource* clan = ZRClanDataSource::createWithJson(json_object_get(clans, side));
        if (!clan) {
            // A side the server left out still needs a record that the overlay and marks read.
            eng::logError("ZRTerrainScene: the war map has no clan \"%s\"", side);
            json_t* empty = json_object();
            clan = ZRClanDataSource::createWithJson(empty);
            // json_object returned a reference owned here, unlike the borrowed ones from
            // json_object_get, so it has to be released.
            json_decref(empty);
        }
        clans_->setObject(clan, side);
    }
}

ZRStronghold* ZRTerrainScene::strongholdForEntry(json_t* entry) const
{
    return static_cast<ZRStronghold*>(strongholds_->objectForKey(std::to_string(warMapInt(entry, "nodeId"))));
}

void ZRTerrainScene::reportUnknownNodes(std::size_t count, const char* list)
{
    if (count == 0)
        return;
    char message[128];
    std::snprintf(message, sizeof message, "找不到对应的据点: %zu 个%s条目被跳过", count, list);
    eng::reportAssertion(__FILE__, __func__, __LINE__, message);
}

void ZRTerrainScene::loadPlayers(json_t* players)
{
    const bool placement = mapModel_ == MAP_MODEL_CHOOSE_POSITION;
    const int ownId = ZRResourcesManager::getInstance()->getPlayerID();
    std::size_t unknown = 0;
    // Jansson gives size 0 for a null or non-array value, so a reply without the list simply loads
    // nobody.
    for (std::size_t i = 0; i < json_array_size(players); ++i) {
        json_t* entry = json_array_get(players, i);
        ZRStronghold* node = strongholdForEntry(entry);
        if (!node) {
            ++unknown;
            continue;
        }
        ZRPlayerStrongholdDataSource* record = ZRPlayerStrongholdDataSource::createWithJson(entry);
        node->setPlayerDataSource(record);
        node->updateFlagImg();
        if (placement)
            node->hideHaloAnimation();
        // Comes after the placement halo is hidden; the other way round the own node would lose
        // its yellow halo at once.
        if (record->pid == ownId) {
            selfStronghold_ = node;
            node->showTitle();
            node->showHaloAnimation(COLOR_OF_HALO_YELLOW);
            if (record->state == STRONGHOLD_STATE_IN_BATTLE)
                uiLayer_->showAttackedPanel();
        }
        if (record->state == STRONGHOLD_STATE_RECOVERING)
            node->showRecoverProgress();
    }
    reportUnknownNodes(unknown, "玩家");
}

void ZRTerrainScene::loadGuards(json_t* guards)
{
    std::size_t unknown = 0;
    for (std::size_t i = 0; i < json_array_size(guards); ++i) {
        json_t* entry = json_array_get(guards, i);
        ZRStronghold* node = strongholdForEntry(entry);
        if (!node) {
            ++unknown;
            continue;
        }
        ZRFBStrongholdDataSource* record = ZRFBStrongholdDataSource::createWithJson(entry);
        node->setFBDataSource(record);
        // When the entry's type differs from the node's, the node takes the new type and its guard
        // record is removed again. The flag is redrawn afterwards so that it shows the final type
        // and record.
        if (record->type != node->getType()) {
            node->setType(record->type);
            node->setFBDataSource(nullptr);
        }
        node->updateFlagImg();
        node->showClanFlagIcon();
    }
    reportUnknownNodes(unknown, "守军");
}
