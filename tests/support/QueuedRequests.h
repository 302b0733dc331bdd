#pragma once

#include <jansson.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"

// The requests the game queued on the fake network service, and the JSON they carry, for
// the tests that check what a building or a scene sends.

// The JSON text parsed; a failure of the test (with the parser's reason) when it is not JSON.
inline json_t* parseJson(const std::string& text)
{
    json_error_t error;
    json_t* value = json_loads(text.c_str(), 0, &error);
    EXPECT_NE(value, nullptr) << error.text << " in " << text;
    return value;
}

// The requests queued since the last take, oldest first, now owned by the caller.
inline std::vector<std::unique_ptr<ZRRequest>> takeQueuedRequests()
{
    std::vector<std::unique_ptr<ZRRequest>> taken;
    for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests())
        taken.emplace_back(request);
    return taken;
}

// The home overlay's daily gift asks for its record whenever an overlay is built on the own
// base after the tutorial; suites about other screens leave that request out.
inline bool isDailyGiftRecordRequest(const ZRRequest& request)
{
    return std::string(request.getRoute()) == "mission.missionHandler.getDailyLogins";
}

// Forgets the requests queued so far.
inline void dropQueuedRequests()
{
    takeQueuedRequests();
}

// The request's message as compact JSON with sorted keys, so tests compare it as text.
inline std::string requestBody(const ZRRequest& request)
{
    char* text = json_dumps(request.getMsg(), JSON_SORT_KEYS | JSON_COMPACT);
    std::string result = text ? text : "";
    free(text);
    return result;
}
