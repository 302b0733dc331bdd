#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/base/Object.h"

class ZRRequest;

// The game's one link to its game server. Screens hand requests to send() on the main
// thread; the link owns each request from then on. Requests wait in order in the request
// queue, guarded by the request lock, until the request thread takes them.
class ZRNetworkService : public eng::Object {
public:
    static ZRNetworkService* getInstance();

    void send(ZRRequest* request);
    // Appends under the request lock and wakes every waiter of the request queue. A null
    // request is logged and ignored.
    void pushRequest(ZRRequest* request);
    // Requests are never withdrawn once sent.
    void cancelRequest(ZRRequest*) {}

    // Empties the request queue and hands its requests, oldest first, to the caller, who
    // now owns them. For tests standing in for the request thread.
    std::deque<ZRRequest*> takeQueuedRequests();

private:
    ZRNetworkService() = default;

    std::mutex requestMutex_;
    std::condition_variable requestCondition_;
    std::deque<ZRRequest*> requestQueue_;
};
