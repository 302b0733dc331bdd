#pragma once

#include <netinet/in.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <jansson.h>
#include <uv.h>

#include "pomelo/PomeloLog.h"
#include "pomelo/PomeloPackage.h"
#include "pomelo/PomeloRequest.h"
#include "pomelo/PomeloRouteDictionary.h"

namespace pomelo {

// A client of a Pomelo game server over TCP with JSON bodies. It runs its own event-loop
// thread from `connect` on; every callback (listeners, handshake, request completions) runs
// on that thread, one after another, in the order things arrived.
//
// Events: "disconnect" (message null) once when an established connection ends for any
// reason; "onKick" (the kick's JSON) when the server kicks the client, followed by
// "disconnect"; "notify" (the push body, a JSON object) for each push on the route "notify".
// The message is valid for the duration of the call.
class Client {
public:
    using EventListener = std::function<void(const char* event, json_t* message)>;
    // Receives the handshake reply's "user" object; returning false refuses the connection.
    using HandshakeCallback = std::function<bool(json_t* user)>;

    static constexpr const char* kEventDisconnect = "disconnect";
    static constexpr const char* kEventKick = "onKick";
    static constexpr const char* kEventNotify = "notify";
    static constexpr int kDefaultConnectTimeoutMs = 10000;

    Client();
    // Closes the connection (raising "disconnect" and failing what is pending, as any drop),
    // stops and joins the loop thread. Call it from any thread but the loop thread, and not
    // while `connect` runs on another thread.
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Listeners and the handshake callback are set before `connect`; afterwards they are
    // refused (false), so the loop thread never sees them change.
    bool addListener(const char* event, EventListener listener);
    bool setHandshakeCallback(HandshakeCallback callback);
    // Bounds the TCP connect and the handshake together.
    bool setConnectTimeout(int milliseconds);

    // Blocks until the handshake is done (0) or the attempt failed (-1). Once per client.
    // A connection that stood, even if it has dropped again by the time this returns, gives 0:
    // its "disconnect" is raised, so the caller learns of the drop the usual way.
    int connect(const sockaddr_in& address);

    // Thread-safe, the loop thread included. Returns 0 when the request was accepted: its
    // callback will run exactly once, never inside this call. Returns -1 when the client is
    // not connected or the arguments are unusable; the callback is then never called.
    // Requests sent from the client's own callbacks are written together once the callback
    // returns, without waking the loop.
    int send(Request* request, const char* route, const json_t* body, RequestCallback callback);
    // Thread-safe. True from the handshake until the connection ends; a send refused while
    // it holds had unusable arguments.
    bool isConnected();

private:
    enum class State { Idle, Connecting, Connected, Closed };
    enum EventIndex { DisconnectEvent, KickEvent, NotifyEvent, EventCount };

    // Where a request's bytes end in a write: the request has left once the socket took
    // that many bytes.
    struct RequestEnd {
        uint32_t id;
        size_t end;
    };

    struct Write {
        uv_write_t request;
        std::string bytes;
        std::vector<RequestEnd> requests;  // ends counted from the start of `bytes`
    };

    // Loop thread only, from here to the end of the private functions.
    void runLoop();
    void startConnect();
    void onConnected(int status);
    void onRead(ssize_t size, const uv_buf_t* buffer);
    void readPackages(ssize_t size, const uv_buf_t* buffer);
    void onWakeup();
    void handlePackage(const Package& package);
    void handleHandshake(const std::string& body);
    void handleData(const std::string& body);
    void handleResponse(uint32_t id, const std::string& body);
    void handlePush(const std::string& route, const std::string& body);
    void handleKick(const std::string& body);
    // Writes what `send` queued, in id order, until the queue stays empty.
    void flushOutgoing();
    void writeRequests(std::vector<Request*>& requests);
    void writeBytes(std::string bytes, std::vector<RequestEnd> requests = {});
    // Marks the requests whose bytes the socket took (the first `taken` bytes) as left and
    // returns the others, their ends counted from `taken`.
    std::vector<RequestEnd> markLeft(const std::vector<RequestEnd>& requests, size_t taken);
    void sendHeartbeat();
    void restartTimeout();
    // Ends the connection or the attempt: logs why, fails every pending request, raises
    // "disconnect" when it was established. Later calls do nothing.
    void closeConnection(LogLevel level, const char* reason);
    void closeHandles();
    void complete(Request* request, int status, json_t* reply);
    void emit(EventIndex event, json_t* message);

    static void readAllocate(uv_handle_t* handle, size_t suggested, uv_buf_t* buffer);

    std::mutex mutex_;
    std::condition_variable stateChanged_;
    // Guarded by mutex_.
    State state_ = State::Idle;
    bool established_ = false;
    bool stopRequested_ = false;
    std::vector<Request*> outgoing_;
    uint32_t lastId_ = 0;

    // Set before the loop thread starts, read only afterwards.
    std::vector<EventListener> listeners_[EventCount];
    HandshakeCallback handshakeCallback_;
    int connectTimeoutMs_ = kDefaultConnectTimeoutMs;
    sockaddr_in address_{};
    std::thread loopThread_;

    // Written by the loop thread during the handshake, before the state becomes Connected
    // under mutex_; read by `send` only after it saw that state.
    RouteDictionary dictionary_;

    // Loop thread only.
    uv_loop_t loop_{};
    uv_async_t wakeup_{};
    uv_tcp_t socket_{};
    uv_connect_t connectRequest_{};
    uv_timer_t connectTimer_{};
    uv_timer_t heartbeatTimer_{};
    uv_timer_t timeoutTimer_{};
    bool closed_ = false;
    // True while the loop runs our callbacks and writes the outgoing queue when they return.
    bool dispatching_ = false;
    uint64_t heartbeatMs_ = 0;
    PackageReader reader_;
    std::unordered_map<uint32_t, Request*> pending_;
    char readBuffer_[64 * 1024];
};

} // namespace pomelo
