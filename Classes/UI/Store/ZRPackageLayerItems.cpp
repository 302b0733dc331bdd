/*
 * Reads the server's JSON item records into plain values and builds the requests the bag window
 * sends. Missing data turns into an empty string, 0 or null instead of an error, so callers can
 * chain the readers without checks. A troop item leads from its configuration to a kind, from the
 * kind to the player's level, and from both to its housing space.
 */
#include "UI/Store/ZRPackageLayerItems.h"

#include "Building/ZRMapBuilding.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Role/ZRRoleConfigCache.h"
#include "Scene/ZRMapScene.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZRTabBasePanel.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"

namespace BagItems {

namespace {

std::string textOf(const json_t* item, const char* key)
{
    const char* text = item ? jsonReadString(item, key) : nullptr;
    return text ? text : "";
}

} // namespace

bool succeeded(const json_t& reply)
{
    int code = 0;
    // Both must hold: a reply without a readable "code" counts as failed, just like one whose code
    // isn't 200.
    return jsonReadInt(&reply, "code", code) && code == 200;
}

std::string id(const json_t* item)
{
    return textOf(item, "id");
}

std::string type(const json_t* item)
{
    return textOf(item, "type");
}

std::string name(const json_t* item)
{
    return textOf(item, "name");
}

int count(const json_t* item)
{
    int value = 0;
    return item && jsonReadInt(item, "cnt", value) ? value : 0;
}

int usedCount(const json_t& reply)
{
    return count(json_object_get(&reply, "data"));
}

bool names(const std::string& type, const char* word)
{
    // A substring match, so one type text can satisfy several words and the order in which callers
    // test them matters.
    return type.find(word) != std::string::npos;
}

int troopKind(const eng::Dictionary* config)
{
    return config ? config->intForKey("subType") : 0;
}

int troopLevel(int kind)
{
    const eng::Array* levels = ZRResourcesManager::getInstance()->getTroopsLevel();
    // Kinds count from 1 and the array from 0: kind 3 needs at least three entries and reads index
    // 2.
    if (!levels || kind < FirstTroopKind || kind > LastTroopKind || static_cast<std::size_t>(kind) > levels->count())
        return 0;
    const auto* level = dynamic_cast<const eng::Integer*>(levels->objectAtIndex(static_cast<std::size_t>(kind - 1)));
    return level ? level->value() : 0;
}

int housingSpace(int kind)
{
    if (kind < FirstTroopKind || kind > LastTroopKind)
        return 0;
    const eng::Dictionary* config = ZRRoleConfigCache::getInstance()->getRoleConfigDict(kind, troopLevel(kind));
    const eng::Dictionary* base = config ? config->dictionaryForKey("property_base") : nullptr;
    return base ? base->intForKey("housing_space") : 0;
}

ZRMapBuilding* firstHall()
{
    // Any missing link, from the scene to the hall list, ends in null, so callers must check the
    // result.
    ZRMapScene* scene = ZRResourcesManager::getInstance()->getMapScene();
    ZRMapObjectManager* objects = scene ? scene->getObjectManager() : nullptr;
    const eng::Array* halls = objects ? objects->getBuildingByType(ZR_BUILDING_HALL) : nullptr;
    if (!halls || halls->count() == 0)
        return nullptr;
    return dynamic_cast<ZRMapBuilding*>(halls->objectAtIndex(0));
}

void setPanelBuilding(eng::Layer* panel, ZRMapBuilding* building)
{
    // The two panel classes are told apart by their runtime type; a panel of neither class, or
    // null, is left alone.
    if (auto* tabbed = dynamic_cast<ZRTabBasePanel*>(panel))
        tabbed->setBuilding(building);
    else if (auto* medium = dynamic_cast<ZRMediumBasePanel*>(panel))
        medium->setBuilding(building);
}

ZRRequest* itemRequest(const char* route, const std::string& id, int count)
{
    auto* request = new ZRRequest(route);
    request->putString("item_id", id.c_str());
    request->putInt("cnt", count);
    return request;
}

void send(ZRRequest* request, ZRResponse* response)
{
    // The response is attached before sending, so the request already knows its receiver when it
    // goes out.
    request->setResponse(response);
    ZRNetworkService::getInstance()->send(request);
}

} // namespace BagItems
