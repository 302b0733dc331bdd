/*
 * Runs one TCP connection to a Pomelo server on a libuv loop thread and turns its packages into
 * callbacks. `connect` prepares the loop, starts the thread and sleeps until the handshake settles
 * the state. From then on `send` only queues requests under the mutex and wakes the loop, which
 * encodes, writes and files them by id until a response or a close completes them. Incoming bytes
 * go through the package reader to `handlePackage` and on to the completions and listeners.
 * Failures on the loop thread end in `closeConnection`, and the destructor then closes the
 * remaining handles so the thread can finish.
 */
#include "pomelo/PomeloClient.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cstring>

#include "pomelo/PomeloMessage.h"

namespace pomelo {

namespace {

constexpr const char* kHandshakeRequest =
    "{\"sys\":{\"type\":\"zr-cpp\",\"version\":\"1.0.0\"},\"user\":{}}";
// The only push route the game's server uses; the game's own route is inside the body.
constexpr const char* kPushRoute = "notify";
constexpr int kHandshakeOk = 200;
// Intervals beyond a day are taken as a server fault rather than waited for.
constexpr double kMaxHeartbeatSeconds = 86400.0;

// The client whose loop runs on this thread, so `send` knows when it is called from one of
// that client's own callbacks.
thread_local const Client* loopThreadClient = nullptr;

// Works for the handles whose `data` `connect` points at the client; libuv handle types share the
// leading fields of `uv_handle_t`, so the casts at the call sites are valid.
Client* owner(uv_handle_t* handle)
{
    return static_cast<Client*>(handle->data);
}

// Parses a body as JSON; null (and a logged reason) when it is not. An escaped NUL inside a
// text is legal JSON and is kept: a chat line holding one must not cost the link.
json_t* parseJson(const std::string& text, const char* what)
{
    // `JSON_DECODE_ANY` also admits bare values: the body `5` parses to an integer, so a caller
    // that needs an object must check for one. The caller owns the returned reference and must
    // release it with `json_decref`.
    json_error_t error;
    json_t* value = json_loadb(text.data(), text.size(), JSON_DECODE_ANY | JSON_ALLOW_NUL, &error);
    if (!value)
        log(LogLevel::Error, "%s is not JSON: %s", what, error.text);
    return value;
}

} // namespace

Client::Client() = default;

Client::~Client()
{
    // Without a joinable thread, `connect` was never called or got no event loop, so there is no
    // wake-up handle to signal and no loop left to close.
    if (!loopThread_.joinable())
        return;
    {
        // The loop closes the wake-up handle only after it has seen the stop under the lock,
        // so signalling it while holding the lock cannot race with that close.
        std::lock_guard<std::mutex> lock(mutex_);
        stopRequested_ = true;
        uv_async_send(&wakeup_);
    }
    // The join returns only after `uv_run` has drained the closing handles, which is what
    // `uv_loop_close` needs: it refuses a loop that still has open ones.
    loopThread_.join();
    uv_loop_close(&loop_);
}

bool Client::addListener(const char* event, EventListener listener)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty `std::function` is refused here because `emit` calls every stored listener without
    // a check, and calling an empty one throws.
    if (state_ != State::Idle || !event || !listener)
        return false;
    if (std::strcmp(event, kEventDisconnect) == 0)
        listeners_[DisconnectEvent].push_back(std::move(listener));
    else if (std::strcmp(event, kEventKick) == 0)
        listeners_[KickEvent].push_back(std::move(listener));
    else if (std::strcmp(event, kEventNotify) == 0)
        listeners_[NotifyEvent].push_back(std::move(listener));
    else
        return false;
    return true;
}

bool Client::setHandshakeCallback(HandshakeCallback callback)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::Idle)
        return false;
    handshakeCallback_ = std::move(callback);
    return true;
}

bool Client::setConnectTimeout(int milliseconds)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::Idle || milliseconds <= 0)
        return false;
    connectTimeoutMs_ = milliseconds;
    return true;
}

int Client::connect(const sockaddr_in& address)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::Idle) {
            log(LogLevel::Error, "connect: a client connects only once");
            return -1;
        }
        // Leaving Idle under the lock makes a second `connect` fail and freezes the listeners, the
        // handshake callback and the time-out before the loop thread exists. The state never
        // returns to Idle, even when the attempt fails.
        state_ = State::Connecting;
    }
    address_ = address;
    int result = uv_loop_init(&loop_);
    if (result == 0) {
        result = uv_async_init(&loop_, &wakeup_, [](uv_async_t* handle) {
            owner(reinterpret_cast<uv_handle_t*>(handle))->onWakeup();
        });
        if (result != 0)
            uv_loop_close(&loop_);
    }
    if (result != 0) {
        log(LogLevel::Error, "connect: no event loop: %s", uv_strerror(result));
        std::lock_guard<std::mutex> lock(mutex_);
        state_ = State::Closed;
        return -1;
    }
    uv_tcp_init(&loop_, &socket_);
    uv_timer_init(&loop_, &connectTimer_);
    uv_timer_init(&loop_, &heartbeatTimer_);
    uv_timer_init(&loop_, &timeoutTimer_);
    // The `data` pointers must be in place before the thread starts, since its first callbacks
    // already go through them to find the client.
    for (uv_handle_t* handle : {reinterpret_cast<uv_handle_t*>(&wakeup_),
                                reinterpret_cast<uv_handle_t*>(&socket_),
                                reinterpret_cast<uv_handle_t*>(&connectTimer_),
                                reinterpret_cast<uv_handle_t*>(&heartbeatTimer_),
                                reinterpret_cast<uv_handle_t*>(&timeoutTimer_)})
        handle->data = this;
    connectRequest_.data = this;
    loopThread_ = std::thread([this] { runLoop(); });

    std::unique_lock<std::mutex> lock(mutex_);
    // The loop thread may go from Connecting to Connected and on to Closed before this thread
    // wakes. The result is therefore taken from `established_`, which is never cleared, and not
    // from the state.
    stateChanged_.wait(lock, [this] { return state_ != State::Connecting; });
    return established_ ? 0 : -1;
}

int Client::send(Request* request, const char* route, const json_t* body, RequestCallback callback)
{
    if (!request || !route || !*route || !body || !callback) {
        log(LogLevel::Error, "send: a request needs a route, a body and a callback");
        return -1;
    }
    // Writing the body out before taking the lock keeps a large one from holding up the loop
    // thread, and leaves the caller's JSON unused after this call. `JSON_ENCODE_ANY` allows a body
    // that is neither an object nor an array.
    char* text = json_dumps(body, JSON_COMPACT | JSON_ENCODE_ANY);
    if (!text) {
        log(LogLevel::Error, "send: the body of \"%s\" cannot be written as JSON", route);
        return -1;
    }
    std::string bodyText(text);
    free(text);

    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::Connected) {
        log(LogLevel::Warning, "send: \"%s\" refused, not connected", route);
        return -1;
    }
    uint16_t code = 0;
    // A route in the dictionary travels as its code, so its length does not matter; only a route
    // that must be written out is held to the limit. The lookup comes after the state check
    // because the dictionary is complete only once the state is Connected.
    if (std::strlen(route) > kMaxRouteLength && !dictionary_.codeForRoute(route, code)) {
        log(LogLevel::Error, "send: route \"%.40s...\" is longer than %zu bytes", route,
            kMaxRouteLength);
        return -1;
    }
    // Id 0 is never given out: after 4294967295 the increment wraps to 0 and the next request gets
    // 1.
    if (++lastId_ == 0)
        lastId_ = 1;
    // The request is changed only after every check has passed, so a refused one keeps its old
    // contents. From here on the client holds a bare pointer, and the request must stay alive
    // until its callback runs.
    request->route_ = route;
    request->id_ = lastId_;
    request->body_ = std::move(bodyText);
    request->callback_ = std::move(callback);
    // The id and the place in the queue are given under one lock, so requests from several threads
    // are queued in the order of their ids. The same lock protects the wake-up below: while the
    // state is Connected, the loop cannot have closed the handle.
    outgoing_.push_back(request);
    // From inside one of our callbacks the loop writes the queue as soon as the callback
    // returns, so waking it would only cost two system calls and a loop turn.
    if (loopThreadClient != this || !dispatching_)
        uv_async_send(&wakeup_);
    return 0;
}

bool Client::isConnected()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == State::Connected;
}

void Client::runLoop()
{
    // Writing to a socket the server reset raises SIGPIPE, which would end the whole game;
    // blocked on this thread, where every write happens, the write just fails with EPIPE.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    loopThreadClient = this;
    startConnect();
    // The wake-up handle stays open after the connection has ended, so the loop keeps running,
    // idle, until the destructor asks it to stop.
    uv_run(&loop_, UV_RUN_DEFAULT);
}

void Client::startConnect()
{
    // A repeat of 0 makes the timer fire once. It runs on through the TCP connect and is stopped
    // by a completed handshake or by a close.
    uv_timer_start(&connectTimer_, [](uv_timer_t* timer) {
        owner(reinterpret_cast<uv_handle_t*>(timer))
            ->closeConnection(LogLevel::Error, "connect: no handshake before the time-out");
    }, static_cast<uint64_t>(connectTimeoutMs_), 0);
    const int result = uv_tcp_connect(&connectRequest_, &socket_,
                                      reinterpret_cast<const sockaddr*>(&address_),
                                      [](uv_connect_t* request, int status) {
        static_cast<Client*>(request->data)->onConnected(status);
    });
    if (result < 0) {
        const std::string reason = std::string("connect: ") + uv_strerror(result);
        closeConnection(LogLevel::Error, reason.c_str());
    }
}

void Client::onConnected(int status)
{
    // Closing the socket during the attempt, as the time-out does, makes libuv call this with a
    // cancelled status; the reason has been logged by then and the client must not start reading.
    if (closed_)
        return;
    if (status < 0) {
        const std::string reason = std::string("connect: ") + uv_strerror(status);
        closeConnection(LogLevel::Error, reason.c_str());
        return;
    }
    uv_tcp_nodelay(&socket_, 1);
    uv_read_start(reinterpret_cast<uv_stream_t*>(&socket_), readAllocate,
                  [](uv_stream_t* stream, ssize_t size, const uv_buf_t* buffer) {
        owner(reinterpret_cast<uv_handle_t*>(stream))->onRead(size, buffer);
    });
    std::string bytes;
    encodePackage(PackageType::Handshake, kHandshakeRequest, bytes);
    writeBytes(std::move(bytes));
}

void Client::readAllocate(uv_handle_t* handle, size_t, uv_buf_t* buffer)
{
    // Reads share this one buffer, which the next read overwrites, so `onRead` has to take the
    // bytes before it returns.
    Client* client = owner(handle);
    buffer->base = client->readBuffer_;
    buffer->len = sizeof client->readBuffer_;
}

void Client::onRead(ssize_t size, const uv_buf_t* buffer)
{
    // While this is set, a `send` from a callback skips the wake-up and relies on the flush below.
    // `send` tests the thread first, so other threads never read this unguarded flag. Clearing it
    // before the flush would bring back needless wake-ups from callbacks of requests that fail
    // there.
    dispatching_ = true;
    readPackages(size, buffer);
    // One write for every request the completions and listeners sent.
    flushOutgoing();
    dispatching_ = false;
}

void Client::readPackages(ssize_t size, const uv_buf_t* buffer)
{
    if (size < 0) {
        const std::string reason = size == UV_EOF
                                       ? std::string("the server closed the connection")
                                       : std::string("read: ") + uv_strerror(static_cast<int>(size));
        closeConnection(LogLevel::Warning, reason.c_str());
        return;
    }
    reader_.append(buffer->base, static_cast<size_t>(size));
    Package package;
    // One read can hold several packages, or a piece of one. Checking `closed_` each time drops
    // whatever follows a package that ended the connection, such as data behind a kick.
    while (!closed_ && reader_.next(package))
        handlePackage(package);
    if (!closed_ && reader_.failed()) {
        const std::string reason = "protocol error: " + reader_.error();
        closeConnection(LogLevel::Error, reason.c_str());
    }
}

void Client::onWakeup()
{
    // libuv may merge several signals into one call, so this cannot count on one call per request:
    // it empties the whole queue and then looks at the stop flag. Flushing first hands requests
    // accepted before the destructor to the socket before the connection is closed.
    dispatching_ = true;
    flushOutgoing();
    dispatching_ = false;
    bool stop = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop = stopRequested_;
    }
    if (stop) {
        closeConnection(LogLevel::Info, "client destroyed");
        closeHandles();
    }
}

void Client::handlePackage(const Package& package)
{
    // Any package counts as a sign of life, not just a heartbeat. During the handshake this does
    // nothing, as the interval is still 0.
    restartTimeout();
    switch (package.type) {
    case PackageType::Handshake:
        // The state is read without the lock here and in the cases below. That is sound because,
        // once the loop thread runs, it is the only one that writes the state.
        if (state_ == State::Connecting)
            handleHandshake(package.body);
        else
            log(LogLevel::Warning, "a second handshake reply was ignored");
        break;
    case PackageType::Heartbeat:
        // A heartbeat is answered one interval after it arrives, not at once. Starting a running
        // timer again resets it, so two heartbeats in quick succession lead to one answer.
        if (heartbeatMs_ > 0)
            uv_timer_start(&heartbeatTimer_, [](uv_timer_t* timer) {
                owner(reinterpret_cast<uv_handle_t*>(timer))->sendHeartbeat();
            }, heartbeatMs_, 0);
        break;
    case PackageType::Data:
        if (state_ == State::Connected)
            handleData(package.body);
        else
            closeConnection(LogLevel::Error, "protocol error: data before the handshake");
        break;
    case PackageType::Kick:
        handleKick(package.body);
        break;
    case PackageType::HandshakeAck:
        log(LogLevel::Warning, "a handshake ack from the server was ignored");
        break;
    }
}

void Client::handleHandshake(const std::string& body)
{
    json_t* reply = parseJson(body, "handshake reply");
    // Jansson's type checks, `json_object_get` and `json_decref` all accept null, so a reply that
    // failed to parse and a missing "sys" need no branches of their own.
    if (!json_is_object(reply)) {
        json_decref(reply);
        closeConnection(LogLevel::Error, "handshake: the reply is not a JSON object");
        return;
    }
    const json_t* code = json_object_get(reply, "code");
    if (!json_is_integer(code) || json_integer_value(code) != kHandshakeOk) {
        // The text is built before the release because `code` is a borrowed pointer into `reply`.
        const std::string reason =
            "handshake: refused with code " +
            (json_is_integer(code) ? std::to_string(json_integer_value(code)) : "(none)");
        json_decref(reply);
        closeConnection(LogLevel::Error, reason.c_str());
        return;
    }
    const json_t* sys = json_object_get(reply, "sys");
    const json_t* heartbeat = json_object_get(sys, "heartbeat");
    if (json_is_number(heartbeat)) {
        // A heartbeat of 3 gives 3000 ms, and 0.5 gives 500. An ignored or absent value leaves the
        // interval at 0, which turns off both the answers and the silence time-out.
        const double seconds = json_number_value(heartbeat);
        if (seconds > 0 && seconds <= kMaxHeartbeatSeconds)
            heartbeatMs_ = static_cast<uint64_t>(seconds * 1000.0);
        else
            log(LogLevel::Warning, "handshake: heartbeat %g s ignored", seconds);
    }
    dictionary_.load(sys);

    json_t* user = json_object_get(reply, "user");
    // The callback gets an object even when "user" is missing or of another type. `user` is
    // borrowed from `reply`, so both are released only after the callback has returned.
    json_t* emptyUser = json_is_object(user) ? nullptr : json_object();
    const bool accepted = !handshakeCallback_ || handshakeCallback_(emptyUser ? emptyUser : user);
    json_decref(emptyUser);
    json_decref(reply);
    if (!accepted) {
        closeConnection(LogLevel::Error, "handshake: refused by the application");
        return;
    }

    std::string ack;
    encodePackage(PackageType::HandshakeAck, {}, ack);
    writeBytes(std::move(ack));
    // The write can fail and close the client. Going on would turn Closed back into Connected and
    // make `connect` report success on a dead socket.
    if (closed_)
        return;
    uv_timer_stop(&connectTimer_);
    {
        // The ack has been handed to the socket before this point, and `send` refuses requests
        // until it, so no request can get ahead of the ack.
        std::lock_guard<std::mutex> lock(mutex_);
        state_ = State::Connected;
        established_ = true;
    }
    stateChanged_.notify_all();
    // The call made when this package arrived came before the interval was known, so the silence
    // time-out first starts here.
    restartTimeout();
}

void Client::handleData(const std::string& body)
{
    Message message;
    std::string error;
    if (!decodeMessage(body, message, error)) {
        const std::string reason = "protocol error: " + error;
        closeConnection(LogLevel::Error, reason.c_str());
        return;
    }
    switch (message.type) {
    case MessageType::Response:
        handleResponse(message.id, message.body);
        break;
    case MessageType::Push:
        if (message.compressedRoute) {
            const std::string* route = dictionary_.routeForCode(message.routeCode);
            if (!route) {
                log(LogLevel::Warning, "push with unknown route code %u skipped",
                    unsigned{message.routeCode});
                return;
            }
            handlePush(*route, message.body);
        } else {
            handlePush(message.route, message.body);
        }
        break;
    case MessageType::Request:
    case MessageType::Notify:
        log(LogLevel::Warning, "a request from the server was skipped");
        break;
    }
}

void Client::handleResponse(uint32_t id, const std::string& body)
{
    const auto found = pending_.find(id);
    if (found == pending_.end()) {
        log(LogLevel::Warning, "response for unknown request %u skipped", id);
        return;
    }
    json_t* reply = parseJson(body, "response body");
    if (!reply) {
        // Its request stays pending, so closing fails it like every other one.
        closeConnection(LogLevel::Error, "protocol error: a response body is not JSON");
        return;
    }
    Request* request = found->second;
    // The entry goes before the callback runs, so a second response with the same id is skipped as
    // unknown, and a later close cannot complete the request twice.
    pending_.erase(found);
    complete(request, 0, reply);
    json_decref(reply);
}

void Client::handlePush(const std::string& route, const std::string& body)
{
    if (route != kPushRoute) {
        log(LogLevel::Warning, "push on route \"%s\" skipped", route.c_str());
        return;
    }
    json_t* message = parseJson(body, "push body");
    if (!message) {
        closeConnection(LogLevel::Error, "protocol error: a push body is not JSON");
        return;
    }
    if (json_is_object(message))
        emit(NotifyEvent, message);
    else
        log(LogLevel::Warning, "push whose body is not an object skipped");
    json_decref(message);
}

void Client::handleKick(const std::string& body)
{
    // A kick during the handshake counts as a failed attempt: `connect` returns -1 and no listener
    // is called.
    if (state_ != State::Connected) {
        closeConnection(LogLevel::Error, "handshake: kicked by the server");
        return;
    }
    json_t* message = parseJson(body, "kick");
    // Listeners get a null message when the kick's body is not JSON; the client is disconnected
    // all the same.
    emit(KickEvent, message);
    json_decref(message);
    // The server closes after a kick; closing here too means a server that forgets to
    // cannot leave a kicked client connected.
    closeConnection(LogLevel::Info, "kicked by the server");
}

void Client::flushOutgoing()
{
    // A request failed while writing may have its callback send another one.
    for (;;) {
        // The queue is swapped out so the lock is free while requests are written. A callback may
        // call `send`, which takes the same non-recursive mutex.
        std::vector<Request*> requests;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests.swap(outgoing_);
        }
        if (requests.empty())
            return;
        writeRequests(requests);
    }
}

void Client::writeRequests(std::vector<Request*>& requests)
{
    // Never called once closed: closing empties the outgoing queue under the lock, and send
    // adds to it only while connected.
    if (requests.empty())
        return;
    // One write for the whole batch: under load many requests arrive between two wake-ups.
    std::string bytes;
    std::string messageBytes;
    std::string packageBytes;
    std::vector<RequestEnd> ends;
    ends.reserve(requests.size());
    for (Request* request : requests) {
        // Filing the request before it is written means a failed write finds it in `pending_` and
        // completes it with the others.
        pending_[request->id_] = request;
        Message message;
        message.type = MessageType::Request;
        message.id = request->id_;
        message.compressedRoute = dictionary_.codeForRoute(request->route_, message.routeCode);
        if (!message.compressedRoute)
            message.route = request->route_;
        message.body = std::move(request->body_);
        request->body_.clear();
        if (!encodeMessage(message, messageBytes) ||
            !encodePackage(PackageType::Data, messageBytes, packageBytes)) {
            log(LogLevel::Error, "request %u on \"%s\" is too large to send", request->id_,
                request->route_.c_str());
            // Only the oversized request fails; the rest of the batch still goes out. It is
            // unfiled first because its callback may destroy it.
            pending_.erase(request->id_);
            complete(request, -1, nullptr);
            continue;
        }
        bytes += packageBytes;
        ends.push_back({request->id_, bytes.size()});
    }
    requests.clear();
    writeBytes(std::move(bytes), std::move(ends));
}

void Client::writeBytes(std::string bytes, std::vector<RequestEnd> requests)
{
    if (closed_ || bytes.empty())
        return;
    // Nearly every write leaves whole at once; only what the socket does not take now waits
    // for a write request, whose completion costs the loop a re-arm of the socket's poll.
    uv_buf_t now = uv_buf_init(bytes.data(), static_cast<unsigned>(bytes.size()));
    // `uv_try_write` gives `UV_EAGAIN` when the socket is full or earlier writes are still queued,
    // so new bytes never overtake old ones. That counts as 0 bytes sent, and everything goes into
    // a queued write.
    const int written = uv_try_write(reinterpret_cast<uv_stream_t*>(&socket_), &now, 1);
    if (written < 0 && written != UV_EAGAIN) {
        const std::string reason = std::string("write: ") + uv_strerror(written);
        closeConnection(LogLevel::Warning, reason.c_str());
        return;
    }
    const size_t sent = written > 0 ? static_cast<size_t>(written) : 0;
    std::vector<RequestEnd> waiting = markLeft(requests, sent);
    if (sent == bytes.size())
        return;
    // libuv does not copy the bytes, so they and the request live on the heap until the write
    // callback. The callback can cast its request back to `Write` because `request` is the first
    // member.
    auto* write = new Write;
    write->request.data = this;
    write->bytes = bytes.substr(sent);
    write->requests = std::move(waiting);
    uv_buf_t buffer = uv_buf_init(write->bytes.data(), static_cast<unsigned>(write->bytes.size()));
    const int result = uv_write(&write->request, reinterpret_cast<uv_stream_t*>(&socket_),
                                &buffer, 1, [](uv_write_t* request, int status) {
        Client* client = static_cast<Client*>(request->data);
        Write* finished = reinterpret_cast<Write*>(request);
        // Requests already failed by a close are no longer pending and stay as they were.
        if (status == 0)
            client->markLeft(finished->requests, finished->bytes.size());
        delete finished;
        if (status < 0 && status != UV_ECANCELED) {
            const std::string reason = std::string("write: ") + uv_strerror(status);
            client->closeConnection(LogLevel::Warning, reason.c_str());
        }
    });
    if (result < 0) {
        // When `uv_write` itself fails, its callback does not run, so the block is freed here.
        delete write;
        const std::string reason = std::string("write: ") + uv_strerror(result);
        closeConnection(LogLevel::Warning, reason.c_str());
    }
}

std::vector<Client::RequestEnd> Client::markLeft(const std::vector<RequestEnd>& requests, size_t taken)
{
    std::vector<RequestEnd> waiting;
    for (const RequestEnd& request : requests) {
        // With ends 40, 100 and 130 and 100 bytes taken, the first two requests have left and the
        // third is returned with end 30, matching the remaining bytes that `writeBytes` copies.
        if (request.end > taken) {
            waiting.push_back({request.id, request.end - taken});
            continue;
        }
        const auto found = pending_.find(request.id);
        if (found != pending_.end())
            found->second->left_ = true;
    }
    return waiting;
}

void Client::sendHeartbeat()
{
    std::string bytes;
    encodePackage(PackageType::Heartbeat, {}, bytes);
    writeBytes(std::move(bytes));
}

void Client::restartTimeout()
{
    if (heartbeatMs_ == 0 || closed_)
        return;
    // Starting the timer again pushes the deadline back. At an interval of 3000 ms the connection
    // ends after 6000 ms without a package, which leaves room for one late heartbeat.
    uv_timer_start(&timeoutTimer_, [](uv_timer_t* timer) {
        owner(reinterpret_cast<uv_handle_t*>(timer))
            ->closeConnection(LogLevel::Warning, "heartbeat timeout: the server went silent");
    }, 2 * heartbeatMs_, 0);
}

void Client::closeConnection(LogLevel level, const char* reason)
{
    if (closed_)
        return;
    // Set before anything else, so a nested call made from the steps below returns at once.
    closed_ = true;
    // Logged first, so a failed `connect` has its reason on record when it returns.
    log(level, "%s", reason);
    State previous;
    std::vector<Request*> failed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        previous = state_;
        // Closed is set under the lock that empties the queue, so no request can slip in
        // afterwards; a callback below that tries to send is refused.
        state_ = State::Closed;
        failed.swap(outgoing_);
    }
    if (previous == State::Connecting)
        stateChanged_.notify_all();

    uv_timer_stop(&connectTimer_);
    uv_timer_stop(&heartbeatTimer_);
    uv_timer_stop(&timeoutTimer_);
    uv_handle_t* socket = reinterpret_cast<uv_handle_t*>(&socket_);
    if (!uv_is_closing(socket))
        uv_close(socket, nullptr);

    for (const auto& [id, request] : pending_)
        failed.push_back(request);
    // The requests are moved to a local list and the map is emptied before any callback runs. The
    // sort then gives the callbacks a fixed order by id, which the unordered map would not.
    pending_.clear();
    std::sort(failed.begin(), failed.end(),
              [](const Request* a, const Request* b) { return a->id_ < b->id_; });
    for (Request* request : failed)
        complete(request, -1, nullptr);
    // Raised last, so listeners hear of the drop after every request has been failed. An attempt
    // that never got through the handshake raises nothing.
    if (previous == State::Connected)
        emit(DisconnectEvent, nullptr);
}

void Client::closeHandles()
{
    for (uv_handle_t* handle : {reinterpret_cast<uv_handle_t*>(&wakeup_),
                                reinterpret_cast<uv_handle_t*>(&socket_),
                                reinterpret_cast<uv_handle_t*>(&connectTimer_),
                                reinterpret_cast<uv_handle_t*>(&heartbeatTimer_),
                                reinterpret_cast<uv_handle_t*>(&timeoutTimer_)}) {
        // `uv_close` must not be called twice on a handle, and `closeConnection` has usually
        // closed the socket by now. With the last handle closed, `uv_run` returns and the thread
        // ends.
        if (!uv_is_closing(handle))
            uv_close(handle, nullptr);
    }
}

void Client::complete(Request* request, int status, json_t* reply)
{
    // The callback may destroy the request, so nothing of it is touched afterwards.
    RequestCallback callback = std::move(request->callback_);
    // Cleared before the call, so a callback that sends the same request again keeps the new
    // callback it stores there.
    request->callback_ = nullptr;
    callback(request, status, reply);
}

void Client::emit(EventIndex event, json_t* message)
{
    // Indexed by `EventIndex`, so the names must stay in the order of that enum.
    static constexpr const char* names[EventCount] = {kEventDisconnect, kEventKick, kEventNotify};
    for (const EventListener& listener : listeners_[event])
        listener(names[event], message);
}

} // namespace pomelo
