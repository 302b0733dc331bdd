#pragma once

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <jansson.h>

#include "engine/base/Object.h"

namespace eng {
class Scheduler;
}

namespace pomelo {
class Client;
}

class ZRRequest;
class ZRResourcesManager;

// The game's one connection to its game server, over the Pomelo client.
//
// Screens hand requests to send() on the main thread; the link owns each one from then on and
// deletes it exactly once, always on the main thread. A request thread takes them in order and
// gives them to the client. Replies and server pushes arrive on the client's event-loop thread,
// cross to the main thread as plain data through the response lock, and are delivered there by
// a per-frame dispatcher that pauses itself whenever it has drained everything: reply handlers
// first, then pushes (payload stored in the player store, then the push's tag posted).
//
// Handlers and observers run with no lock of the link held, so they may call send(),
// connectServer() or disconnectServer(). Only the main thread creates, retains or releases
// engine objects; the other threads never sleep on a notice, so the client's heartbeats keep
// going whatever arrives.
//
// Notifications: "connect_complete" (a node tagged 1 after a successful connect, 0 after a
// failed one), "NOTIFICATION_TAG_OTHER_LOGIN" (kicked), "NOTIFICATION_TAG_DISCONNECT" (the
// connection dropped without a kick), and the tags of the push table. A connection's own
// notices (its connect result, kick or drop) are dropped once the main thread has closed that
// connection; pushes already received are still delivered after the next connectServer.
class ZRNetworkService : public eng::Object {
public:
    static ZRNetworkService* getInstance();

    // The game server's dotted IPv4 address and port; the login activity sets them just before
    // connectServer(). Main thread.
    std::string _ip;
    int _port = 0;

    // Main thread. Closes a previous connection silently if there is one, schedules the
    // dispatcher and starts connecting; the result comes as "connect_complete". Requests
    // waiting from before are sent once connected.
    void connectServer();
    // Main thread. Ends the connection without a disconnect notice: stops the dispatcher,
    // stops and joins the link's threads, destroys the client and frees every request still
    // waiting to be sent or delivered without running its handler, except those kept for a
    // player's next login, which are held. Pushes already received stay queued for the next
    // connectServer(). Blocks while a connect attempt is under way (bounded by the client's
    // connect timeout).
    void disconnectServer();
    // Main thread. The player's entry succeeded: the requests held for them go out next, in
    // the order they were sent; those held for anyone else are freed.
    void releaseHeldRequests(int playerId);

    // Main thread. Waits, at most the limit, until the request thread has handed every
    // queued request to the client, which writes what it was given before it closes; false
    // when the limit passed first. Returns at once while not connected.
    bool flushRequests(std::chrono::milliseconds limit);

    // Hands the request to the link, which owns it from now on.
    void send(ZRRequest* request);
    // Appends under the request lock and wakes the request thread. A null request is logged
    // and ignored. Any thread.
    void pushRequest(ZRRequest* request);
    // Requests are never withdrawn once sent.
    void cancelRequest(ZRRequest*) {}

    // True from a successful handshake until the connection drops or is closed. Any thread.
    bool isConnected() const { return is_connect.load(); }

    // The per-frame dispatcher, scheduled by connectServer(). Main thread.
    void dispatchResponseCallbacks(float dt);

    // For tests. Empties the request queue and hands its requests, oldest first, to the
    // caller, who now owns them.
    std::deque<ZRRequest*> takeQueuedRequests();
    // Replies and notices waiting for the dispatcher.
    std::size_t queuedDeliveryCount() const;
    // True while a request sent has neither its reply received nor been given up: queued,
    // out to the server, or waiting for the next connection (not one held for a later
    // login). The desktop shell's fast clock stands still meanwhile. Any thread.
    bool awaitsReply() const { return unanswered_.load() > 0; }

private:
    struct JsonRelease {
        void operator()(json_t* value) const { json_decref(value); }
    };

    // A notice on its way to the main thread, as plain data.
    struct NotifyUnit {
        std::string name;   // tag to post; empty posts nothing
        int key = 0;        // push-data key of the payload
        std::unique_ptr<json_t, JsonRelease> payload;
        int nodeTag = -1;   // 0 or above: posted with a new node carrying that tag
        // Non-zero for a connection's own notices: the connection they belong to.
        unsigned connection = 0;
        // The connection is over: the main thread joins its threads and destroys its client.
        bool endsConnection = false;
    };

    struct Transmission;

    // Also sends the client's log lines to the game's log.
    ZRNetworkService();
    ~ZRNetworkService() override;

    // Connect thread.
    void connect_server(pomelo::Client* connecting, sockaddr_in address, unsigned connection);
    void connectSuccess(unsigned connection);
    void connectFail(unsigned connection);
    // Request thread.
    void loop_queue(pomelo::Client* sender);
    // Request thread, or the client thread when a transmission failed. False when the client
    // refused the request, which is then the caller's again.
    bool do_request(pomelo::Client* sender, ZRRequest* request, int attempt);
    // A request that never left the client while its connection went: it goes out first on
    // the next one. Any thread but main.
    void returnRequest(ZRRequest* request);
    // Client thread.
    bool on_handshake_cb(json_t* user);
    void on_request_cb(pomelo::Client* sender, Transmission& transmission, int status,
                       json_t* reply);
    void on_notify(json_t* message);
    void on_kick(unsigned connection);
    void on_disconnect(unsigned connection);
    // Any thread but main: queue for the dispatcher and wake it.
    void post_notify(NotifyUnit unit);
    void abandonRequest(ZRRequest* request);
    void wakeDispatcher();

    // Main thread.
    void closeConnection();
    // Each returns false when a handler or observer called disconnectServer(), which ends the
    // dispatcher's pass.
    bool deliverReplies(std::deque<ZRRequest*>& replies, unsigned long pass);
    bool postUnits(std::deque<NotifyUnit>& units, unsigned long pass);
    void handleUnit(NotifyUnit& unit);
    void requeueUnits(std::deque<NotifyUnit>& units);
    void deleteAbandonedRequests();

    std::unique_ptr<pomelo::Client> client;
    std::thread connect_thread;
    // Written by the connect thread, which the main thread joins before touching it.
    std::thread loop_thread;

    std::mutex request_mutex;
    std::condition_variable request_cond;
    // Guarded by request_mutex.
    std::deque<ZRRequest*> requestQueue;
    bool stopRequested = false;
    // Guarded by request_mutex: the request thread holds a request it took from the queue.
    bool handingOver_ = false;
    // Guarded by request_mutex: requests that never left a connection that went, oldest
    // first; they return to the front of the queue when the connection is closed.
    std::deque<ZRRequest*> returnedRequests_;
    // Main thread only: requests kept for a player's next login, oldest first.
    std::deque<ZRRequest*> heldForLogin_;

    mutable std::mutex response_mutex;
    // Guarded by response_mutex.
    std::deque<ZRRequest*> responseQueue;
    std::deque<NotifyUnit> notifyQueue;
    // Requests the client refused or that were dropped unsent, freed by the main thread.
    std::vector<ZRRequest*> abandonedRequests;

    std::atomic<bool> is_connect{false};
    std::atomic<bool> is_kick{false};
    // The requests awaitsReply() counts.
    std::atomic<int> unanswered_{0};

    // Set by connectServer() before any thread of the connection starts. The dispatcher's
    // scheduler is read by those threads and forgotten by disconnectServer(); the director it
    // belongs to must outlive the open connection.
    ZRResourcesManager* store_ = nullptr;
    std::atomic<eng::Scheduler*> scheduler_{nullptr};

    // Main thread only.
    unsigned connectionCount_ = 0;
    unsigned liveConnection_ = 0;      // 0 while no connection is open
    unsigned long disconnectCount_ = 0;
};
