#include "Network/ZRNetworkService.h"

#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <utility>

#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "pomelo/PomeloClient.h"
#include "pomelo/PomeloLog.h"

namespace {

constexpr const char* tagConnectComplete = "connect_complete";
constexpr const char* tagOtherLogin = "NOTIFICATION_TAG_OTHER_LOGIN";
constexpr const char* tagDisconnect = "NOTIFICATION_TAG_DISCONNECT";

// A transmission that failed before it left the client is tried again a few times; one that
// may have reached the server is never sent twice (a purchase would be paid twice).
constexpr int sendAttempts = 3;

// The pause between the connect notice and the start of the request thread.
constexpr std::chrono::seconds requestThreadDelay{1};

struct PushRoute {
    const char* route;
    const char* tag;
    NOTIFYS_DATA_ID key;
};

// "cwar.start" is received like any unlisted route: it changes nothing.
constexpr PushRoute pushRoutes[] = {
    {"msg.unread", "NOTIFICATION_TAG_MESSAGE_UNREAD", NOTIFYS_DATA_MESSAGE_UNREAD},
    {"msg.purchase", "NOTIFICATION_TAG_MESSAGE_BUY_SUCCESS", NOTIFYS_DATA_PURCHASE},
    {"msg.vip", "NOTIFICATION_TAG_VIP_STATE_CHANGED", NOTIFYS_DATA_VIP},
    {"chat.clan", "NOTIFICATION_TAG_CHAT_CONTENT", NOTIFYS_DATA_CLAN_CHAT},
    {"clan.joined", "NOTIFICATION_TAG_CLAN_JOINED", NOTIFYS_DATA_CLAN_JOINED},
    {"clan.destroy", "NOTIFICATION_TAG_CLAN_DESTORY", NOTIFYS_DATA_CLAN_DESTROYED},
    {"broadcast", "NOTIFICATION_TAG_BROADCAST", NOTIFYS_DATA_BROADCAST},
    {"clan.kick", "NOTIFICATION_TAG_CLAN_KICK", NOTIFYS_DATA_CLAN_KICKED},
    {"cwar.update", "NOTIFICATION_TAG_CLAN_WAR_UPDATE", NOTIFYS_DATA_CLAN_WAR_UPDATE},
    {"cwar.end", "NOTIFICATION_TAG_CLAN_WAR_END", NOTIFYS_DATA_CLAN_WAR_END},
    {"cwar.revive", "NOTIFICATION_TAG_CLAN_WAR_REVIVE", NOTIFYS_DATA_CLAN_WAR_REVIVE},
};

const PushRoute* findPushRoute(const char* route)
{
    for (const PushRoute& push : pushRoutes) {
        if (std::strcmp(push.route, route) == 0)
            return &push;
    }
    return nullptr;
}

// The client's diagnostics join the game's own log.
void forwardClientLog(pomelo::LogLevel level, const char* line)
{
    switch (level) {
    case pomelo::LogLevel::Debug: eng::logDebug("pomelo: %s", line); break;
    case pomelo::LogLevel::Info: eng::logInfo("pomelo: %s", line); break;
    case pomelo::LogLevel::Warning: eng::logWarning("pomelo: %s", line); break;
    case pomelo::LogLevel::Error: eng::logError("pomelo: %s", line); break;
    }
}

bool parseAddress(const std::string& ip, int port, sockaddr_in& address)
{
    if (port <= 0 || port > 65535)
        return false;
    address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    return inet_pton(AF_INET, ip.c_str(), &address.sin_addr) == 1;
}

void deleteRequests(std::deque<ZRRequest*>& requests)
{
    for (ZRRequest* request : requests)
        delete request;
    requests.clear();
}

} // namespace

// One transmission of a request. The sending thread logs the client's route copy and id after
// the client accepted it, while the completion may already run on the client thread, so both
// hold it and the last one frees it.
struct ZRNetworkService::Transmission {
    Transmission(ZRRequest* request, int attempt) : clientRequest(request), attempt(attempt) {}

    ZRRequest* request() const { return static_cast<ZRRequest*>(clientRequest.userData()); }

    void dropHold()
    {
        if (holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

    pomelo::Request clientRequest;
    const int attempt;
    std::atomic<int> holders{2};
};

ZRNetworkService* ZRNetworkService::getInstance()
{
    static ZRNetworkService* instance = new ZRNetworkService;
    return instance;
}

ZRNetworkService::ZRNetworkService()
{
    pomelo::setLogSink(&forwardClientLog);
}

ZRNetworkService::~ZRNetworkService()
{
    closeConnection();
}

void ZRNetworkService::connectServer()
{
    if (client) {
        eng::logWarning("connectServer: the connection still open is closed first");
        closeConnection();
    }
    // The store is made here, on the main thread; the client thread only sets its time delta.
    store_ = ZRResourcesManager::getInstance();
    eng::Scheduler* scheduler = &eng::Director::getInstance()->getScheduler();
    scheduler_ = scheduler;
    scheduler->schedule(eng::selector(&ZRNetworkService::dispatchResponseCallbacks), this, 0, true);
    // Pushes left from an earlier connection are delivered now.
    scheduler->wakeTarget(this);

    const unsigned connection = ++connectionCount_;
    liveConnection_ = connection;
    sockaddr_in address{};
    if (!parseAddress(_ip, _port, address)) {
        eng::logError("connectServer: \"%s\" port %d is not an IPv4 address and port", _ip.c_str(), _port);
        connectFail(connection);
        return;
    }
    client = std::make_unique<pomelo::Client>();
    pomelo::Client* connecting = client.get();
    connecting->addListener(pomelo::Client::kEventDisconnect,
                            [this, connection](const char*, json_t*) { on_disconnect(connection); });
    connecting->addListener(pomelo::Client::kEventKick,
                            [this, connection](const char*, json_t*) { on_kick(connection); });
    connecting->addListener(pomelo::Client::kEventNotify,
                            [this](const char*, json_t* message) { on_notify(message); });
    connecting->setHandshakeCallback([this](json_t* user) { return on_handshake_cb(user); });
    connect_thread = std::thread(&ZRNetworkService::connect_server, this, connecting, address, connection);
}

void ZRNetworkService::disconnectServer()
{
    eng::logInfo("disconnectServer()");
    // Forgotten first, so the closing connection's last events wake nothing. The scheduler
    // belongs to the director it was taken from; when that director is gone, so is the
    // scheduler, and there is nothing to unschedule.
    eng::Scheduler* scheduler = scheduler_.exchange(nullptr);
    if (scheduler && scheduler == &eng::Director::getInstance()->getScheduler())
        scheduler->unschedule(eng::selector(&ZRNetworkService::dispatchResponseCallbacks), this);
    ++disconnectCount_;
    closeConnection();

    // Emptied after the client is gone, so no reply can still slip into the queue.
    std::deque<ZRRequest*> unsent;
    {
        std::lock_guard<std::mutex> lock(request_mutex);
        unsent.swap(requestQueue);
    }
    unanswered_ -= static_cast<int>(unsent.size());
    std::deque<ZRRequest*> undelivered;
    {
        std::lock_guard<std::mutex> lock(response_mutex);
        undelivered.swap(responseQueue);
    }
    for (ZRRequest*& request : unsent) {
        if (request->getKeptForPlayer() == 0)
            continue;
        // The screens that asked are gone by the next login.
        request->setResponse(nullptr);
        heldForLogin_.push_back(std::exchange(request, nullptr));
    }
    deleteRequests(unsent);
    deleteRequests(undelivered);
}

void ZRNetworkService::releaseHeldRequests(int playerId)
{
    std::deque<ZRRequest*> held = std::exchange(heldForLogin_, {});
    std::size_t released = 0;
    {
        std::lock_guard<std::mutex> lock(request_mutex);
        for (ZRRequest*& request : held) {
            if (playerId == 0 || request->getKeptForPlayer() != playerId)
                continue;
            requestQueue.push_back(std::exchange(request, nullptr));
            ++released;
        }
    }
    unanswered_ += static_cast<int>(released);
    request_cond.notify_all();
    if (released > 0)
        eng::logInfo("%zu requests kept from the last session sent after the entry", released);
    const std::size_t dropped = held.size() - released;
    if (dropped > 0)
        eng::logWarning("%zu requests kept for another player dropped", dropped);
    deleteRequests(held);
}

bool ZRNetworkService::flushRequests(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(request_mutex);
    return request_cond.wait_for(lock, limit, [this] {
        return !is_connect || stopRequested || (requestQueue.empty() && !handingOver_);
    });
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
        std::lock_guard<std::mutex> lock(request_mutex);
        requestQueue.push_back(request);
    }
    ++unanswered_;
    request_cond.notify_all();
}

std::deque<ZRRequest*> ZRNetworkService::takeQueuedRequests()
{
    std::lock_guard<std::mutex> lock(request_mutex);
    unanswered_ -= static_cast<int>(requestQueue.size());
    return std::exchange(requestQueue, {});
}

std::size_t ZRNetworkService::queuedDeliveryCount() const
{
    std::lock_guard<std::mutex> lock(response_mutex);
    return responseQueue.size() + notifyQueue.size();
}

void ZRNetworkService::connect_server(pomelo::Client* connecting, sockaddr_in address, unsigned connection)
{
    if (connecting->connect(address) != 0) {
        eng::logError("fail to connect server.");
        is_connect = false;
        connectFail(connection);
        return;
    }
    connectSuccess(connection);
    {
        std::unique_lock<std::mutex> lock(request_mutex);
        if (request_cond.wait_for(lock, requestThreadDelay, [this] { return stopRequested; }))
            return;
    }
    loop_thread = std::thread(&ZRNetworkService::loop_queue, this, connecting);
}

void ZRNetworkService::connectSuccess(unsigned connection)
{
    NotifyUnit unit;
    unit.name = tagConnectComplete;
    unit.nodeTag = 1;
    unit.connection = connection;
    post_notify(std::move(unit));
}

void ZRNetworkService::connectFail(unsigned connection)
{
    NotifyUnit unit;
    unit.name = tagConnectComplete;
    unit.nodeTag = 0;
    unit.connection = connection;
    unit.endsConnection = true;
    post_notify(std::move(unit));
}

void ZRNetworkService::loop_queue(pomelo::Client* sender)
{
    for (;;) {
        ZRRequest* request = nullptr;
        {
            std::unique_lock<std::mutex> lock(request_mutex);
            request_cond.wait(lock, [this] { return stopRequested || !is_connect || !requestQueue.empty(); });
            if (stopRequested || !is_connect)
                break;
            request = requestQueue.front();
            requestQueue.pop_front();
            handingOver_ = true;
        }
        // Sent outside the lock: the main thread may queue meanwhile.
        bool refused = false;
        if (request->getActive())
            refused = !do_request(sender, request, 1);
        else
            abandonRequest(request);
        {
            std::lock_guard<std::mutex> lock(request_mutex);
            handingOver_ = false;
            // Refused as the connection went: it is still the oldest request waiting.
            if (refused)
                requestQueue.push_front(request);
        }
        request_cond.notify_all();
    }
    eng::logInfo("请求循环退出");
}

bool ZRNetworkService::do_request(pomelo::Client* sender, ZRRequest* request, int attempt)
{
    auto* transmission = new Transmission(request, attempt);
    const int result = sender->send(
        &transmission->clientRequest, request->getRoute(), request->getMsg(),
        [this, sender, transmission](pomelo::Request*, int status, json_t* reply) {
            on_request_cb(sender, *transmission, status, reply);
            transmission->dropHold();
        });
    if (result != 0) {
        delete transmission;
        if (!sender->isConnected()) {
            eng::logInfo("request \"%s\" waits for the next connection", request->getRoute());
            return false;
        }
        eng::logWarning("request \"%s\" given up: the client refused it", request->getRoute());
        abandonRequest(request);
        return true;
    }
    eng::logDebug("sendRequest:route=%s id=%d", transmission->clientRequest.route().c_str(),
                  static_cast<int>(transmission->clientRequest.id()));
    transmission->dropHold();
    return true;
}

void ZRNetworkService::returnRequest(ZRRequest* request)
{
    std::lock_guard<std::mutex> lock(request_mutex);
    returnedRequests_.push_back(request);
}

bool ZRNetworkService::on_handshake_cb(json_t* user)
{
    eng::logInfo("on_handshake_cb");
    const json_t* serverTime = json_object_get(user, "serverTime");
    if (json_is_integer(serverTime)) {
        const long long local = static_cast<long long>(eng::Clock::current().wallSeconds());
        const long long delta = local - static_cast<long long>(json_integer_value(serverTime));
        store_->setTimeDelta(static_cast<int>(std::clamp<long long>(delta, INT_MIN, INT_MAX)));
    } else {
        eng::logError("handshake without an integer \"serverTime\"; the time delta is kept");
    }
    // Set here, on the client thread, so a kick or drop right after the handshake (handled
    // on this same thread) always comes after them.
    is_kick = false;
    is_connect = true;
    return true;
}

void ZRNetworkService::on_request_cb(pomelo::Client* sender, Transmission& transmission, int status,
                                     json_t* reply)
{
    ZRRequest* request = transmission.request();
    if (status == -1) {
        eng::logWarning("Fail to send request to server.");
        if (transmission.clientRequest.left()) {
            eng::logWarning("request \"%s\" not sent again: it left, and the server may have it", request->getRoute());
            abandonRequest(request);
            return;
        }
        if (transmission.attempt >= sendAttempts) {
            eng::logWarning("request \"%s\" given up after %d tries", request->getRoute(), sendAttempts);
            abandonRequest(request);
            return;
        }
        eng::logWarning("try again.");
        if (!do_request(sender, request, transmission.attempt + 1))
            returnRequest(request);
        return;
    }
    eng::logDebug("receiveResponse:route=%s id=%d", transmission.clientRequest.route().c_str(),
                  static_cast<int>(transmission.clientRequest.id()));
    if (ZRResponse* response = request->getResponse())
        response->setData(reply);
    {
        std::lock_guard<std::mutex> lock(response_mutex);
        responseQueue.push_back(request);
    }
    // Counted off once the reply is queued, so the next frame's dispatcher delivers it.
    --unanswered_;
    wakeDispatcher();
}

void ZRNetworkService::on_notify(json_t* message)
{
    const char* route = json_string_value(json_object_get(message, "route"));
    const PushRoute* push = route ? findPushRoute(route) : nullptr;
    if (!push) {
        eng::logInfo("push \"%s\" ignored", route ? route : "(no route)");
        return;
    }
    NotifyUnit unit;
    unit.name = push->tag;
    unit.key = push->key;
    unit.payload.reset(json_deep_copy(message));
    if (!unit.payload) {
        eng::logError("push \"%s\" could not be copied; dropped", route);
        return;
    }
    post_notify(std::move(unit));
}

void ZRNetworkService::on_kick(unsigned connection)
{
    eng::logWarning("帐号在别处登录");
    // Before the drop that follows on this same thread, which must then stay silent.
    is_kick = true;
    NotifyUnit unit;
    unit.name = tagOtherLogin;
    unit.connection = connection;
    post_notify(std::move(unit));
}

void ZRNetworkService::on_disconnect(unsigned connection)
{
    is_connect = false;
    {
        // Taken so that the request thread cannot miss the change between its check and its wait.
        std::lock_guard<std::mutex> lock(request_mutex);
    }
    request_cond.notify_all();
    eng::logWarning("网络断线");
    NotifyUnit unit;
    if (!is_kick)
        unit.name = tagDisconnect;
    unit.connection = connection;
    unit.endsConnection = true;
    post_notify(std::move(unit));
}

void ZRNetworkService::post_notify(NotifyUnit unit)
{
    {
        std::lock_guard<std::mutex> lock(response_mutex);
        notifyQueue.push_back(std::move(unit));
    }
    wakeDispatcher();
}

void ZRNetworkService::abandonRequest(ZRRequest* request)
{
    {
        std::lock_guard<std::mutex> lock(response_mutex);
        abandonedRequests.push_back(request);
    }
    --unanswered_;
    wakeDispatcher();
}

// Woken only after the response lock is released; the dispatcher pauses itself while holding
// it, so an entry queued after a drain always finds the dispatcher woken again.
void ZRNetworkService::wakeDispatcher()
{
    if (eng::Scheduler* scheduler = scheduler_.load())
        scheduler->wakeTarget(this);
}

void ZRNetworkService::closeConnection()
{
    liveConnection_ = 0;
    {
        std::lock_guard<std::mutex> lock(request_mutex);
        stopRequested = true;
    }
    request_cond.notify_all();
    // The client may only go once nobody else uses it: the connect attempt has returned and
    // the request thread has ended.
    if (connect_thread.joinable())
        connect_thread.join();
    if (loop_thread.joinable())
        loop_thread.join();
    is_kick = true;
    is_connect = false;
    // Joins the client thread; requests still in flight are given up on it, or returned
    // when they never left.
    if (client) {
        client.reset();
        eng::logInfo("game-server connection closed");
    }
    {
        std::lock_guard<std::mutex> lock(request_mutex);
        stopRequested = false;
        requestQueue.insert(requestQueue.begin(), returnedRequests_.begin(), returnedRequests_.end());
        returnedRequests_.clear();
    }
    deleteAbandonedRequests();
}

void ZRNetworkService::deleteAbandonedRequests()
{
    std::vector<ZRRequest*> abandoned;
    {
        std::lock_guard<std::mutex> lock(response_mutex);
        abandoned.swap(abandonedRequests);
    }
    for (ZRRequest* request : abandoned)
        delete request;
}

void ZRNetworkService::dispatchResponseCallbacks(float)
{
    const unsigned long pass = disconnectCount_;
    for (;;) {
        std::deque<ZRRequest*> replies;
        std::deque<NotifyUnit> units;
        {
            std::lock_guard<std::mutex> lock(response_mutex);
            if (responseQueue.empty() && notifyQueue.empty() && abandonedRequests.empty()) {
                // Only the scheduler running this dispatcher calls it.
                eng::Director::getInstance()->getScheduler().pauseTarget(this);
                return;
            }
            replies.swap(responseQueue);
            units.swap(notifyQueue);
        }
        deleteAbandonedRequests();
        // Replies taken with a push are delivered before it.
        if (!deliverReplies(replies, pass)) {
            requeueUnits(units);
            return;
        }
        if (!postUnits(units, pass))
            return;
    }
}

bool ZRNetworkService::deliverReplies(std::deque<ZRRequest*>& replies, unsigned long pass)
{
    while (!replies.empty()) {
        ZRRequest* request = replies.front();
        replies.pop_front();
        if (ZRResponse* response = request->getResponse())
            response->deliver();
        delete request;
        if (disconnectCount_ != pass) {
            // Disconnected from a handler: the rest are discarded like the queued ones.
            deleteRequests(replies);
            return false;
        }
    }
    return true;
}

bool ZRNetworkService::postUnits(std::deque<NotifyUnit>& units, unsigned long pass)
{
    while (!units.empty()) {
        NotifyUnit unit = std::move(units.front());
        units.pop_front();
        handleUnit(unit);
        if (disconnectCount_ != pass) {
            requeueUnits(units);
            return false;
        }
    }
    return true;
}

// After a disconnect from a handler or observer, the notices not yet posted wait, in order, for
// the next connection.
void ZRNetworkService::requeueUnits(std::deque<NotifyUnit>& units)
{
    std::lock_guard<std::mutex> lock(response_mutex);
    notifyQueue.insert(notifyQueue.begin(), std::make_move_iterator(units.begin()),
                       std::make_move_iterator(units.end()));
    units.clear();
}

void ZRNetworkService::handleUnit(NotifyUnit& unit)
{
    if (unit.connection != 0 && unit.connection != liveConnection_)
        return;
    if (unit.endsConnection)
        closeConnection();
    if (unit.payload)
        store_->storePendingNotifyData(unit.key, unit.payload.get());
    if (unit.name.empty())
        return;
    eng::NotificationCenter& center = eng::NotificationCenter::getInstance();
    if (unit.nodeTag >= 0) {
        eng::Node* result = eng::Node::create();
        result->setTag(unit.nodeTag);
        center.postNotification(unit.name, result);
    } else {
        center.postNotification(unit.name);
    }
}
