/*
 * Chains two replies into one change of screen: the first handler sends the index request and
 * names the second as its receiver, which hands the whole reply to a new terrain activity. A
 * failed index reply ends the chain with the current activity unchanged. The object comes
 * autoreleased, so it must be held until both replies are in.
 */
#include "UI/ClanWar/ClanWarPlacementReturn.h"

#include "Activity/ZRTerrainActivity.h"
#include "Data/ClanWarIndexData.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "ZRApplication.h"

ClanWarPlacementReturn* ClanWarPlacementReturn::create()
{
    auto* receiver = new ClanWarPlacementReturn();
    receiver->autorelease();
    return receiver;
}

void ClanWarPlacementReturn::resultOfEntrySelectBattle(json_t&)
{
    auto* request = new ZRRequest("war.cwarHandler.index");
    request->putInt("id", static_cast<int>(ZRResourcesManager::getInstance()->getGroupId()));
    request->setResponse(new ZRResponse(this, responseSelector(&ClanWarPlacementReturn::resultOfEntrySelectBattleInfo)));
    ZRNetworkService::getInstance()->send(request);
}

void ClanWarPlacementReturn::resultOfEntrySelectBattleInfo(json_t& reply)
{
    if (ClanWarIndexData::succeeded(reply))
        ZRApplication::switchActivity(new ZRTerrainActivity(MAP_MODEL_CHOOSE_POSITION, &reply));
}
