#include "Network/ZRNetworkService.h"

#include <utility>

#include "engine/base/Log.h"

ZRNetworkService* ZRNetworkService::getInstance()
{
    static ZRNetworkService* instance = new ZRNetworkService;
    return instance;
}

void ZRNetworkService::send(ZRRequest* request)
{
    pushRequest(request);
}

void ZRNetworkService::pushRequest(ZRRequest* request)
{
    if (!request) {
        eng::logError("请求为空");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(requestMutex_);
        requestQueue_.push_back(request);
    }
    requestCondition_.notify_all();
}

std::deque<ZRRequest*> ZRNetworkService::takeQueuedRequests()
{
    std::lock_guard<std::mutex> lock(requestMutex_);
    return std::exchange(requestQueue_, {});
}
