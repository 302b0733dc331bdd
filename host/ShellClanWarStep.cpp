/*
 * Opens the clan-war maps from a script: each request function sends one request, and its reply
 * comes back to onIndex() or onEntry(), which switches to a terrain activity built from that
 * reply. A reply without the success code is logged and changes nothing.
 */
#include "ShellClanWarStep.h"

#include <cstdio>

#include "Activity/ZRTerrainActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "ZRApplication.h"

namespace {

constexpr int CodeSuccess = 200;

bool succeeded(const json_t& reply, const char* route)
{
    // A missing or non-integer code reads as 0 in Jansson and so counts as a failure.
    const int code = static_cast<int>(json_integer_value(json_object_get(&reply, "code")));
    if (code == CodeSuccess)
        return true;
    std::fprintf(stderr, "shell: %s answered code %d; the world map stays closed\n", route, code);
    return false;
}

}  // namespace

void ShellClanWarStep::requestIndex()
{
    auto* step = new ShellClanWarStep();
    auto* request = new ZRRequest(IndexRoute);
    request->putInt("id", static_cast<int>(ZRResourcesManager::getInstance()->getGroupId()));
    request->setResponse(new ZRResponse(step, responseSelector(&ShellClanWarStep::onIndex)));
    // Gives up the creator's reference, so it must follow the making of the response that is to
    // call the step.
    step->release();
    ZRNetworkService::getInstance()->send(request);
}

void ShellClanWarStep::requestEntry()
{
    auto* step = new ShellClanWarStep();
    auto* request = new ZRRequest(EntryRoute);
    request->putInt("sence_id", ZRResourcesManager::getInstance()->getclanWarId());
    request->setResponse(new ZRResponse(step, responseSelector(&ShellClanWarStep::onEntry)));
    step->release();
    ZRNetworkService::getInstance()->send(request);
}

void ShellClanWarStep::onIndex(json_t& reply)
{
    if (!succeeded(reply, IndexRoute))
        return;
    // Without an integer here the stored id stays as it was; requestEntry() later sends whatever
    // id is stored.
    if (json_is_integer(json_object_get(&reply, "sence_id")))
        ZRResourcesManager::getInstance()->setclanWarId(
            static_cast<int>(json_integer_value(json_object_get(&reply, "sence_id"))));
    std::printf("shell: clan-war placement map\n");
    ZRApplication::switchActivity(new ZRTerrainActivity(MAP_MODEL_CHOOSE_POSITION, &reply));
}

void ShellClanWarStep::onEntry(json_t& reply)
{
    if (!succeeded(reply, EntryRoute))
        return;
    std::printf("shell: clan-war war map\n");
    ZRApplication::switchActivity(new ZRTerrainActivity(MAP_MODEL_WAR, &reply));
}
