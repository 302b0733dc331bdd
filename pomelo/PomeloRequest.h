#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <jansson.h>

namespace pomelo {

class Request;

// Status 0: `reply` is the server's answer, valid for the duration of the call (copy or
// incref what you keep). Status -1: no answer came (the request was too large to send, the
// connection dropped or the client was destroyed first); `reply` is null, and the request's
// `left()` tells whether it may have reached the server.
using RequestCallback = std::function<void(Request* request, int status, json_t* reply)>;

// One request to the server. The caller creates it and owns it, except between an accepted
// `Client::send` and its completion callback: then the client holds it, and the caller must
// not destroy it. From the callback on it is the caller's again, and the callback may
// destroy it on the spot. Since the callback may run as soon as `send` has accepted the
// request, another thread reads `route` and `id` in the callback; the loop thread may also
// read them right after its own `send`, as no completion runs in the middle of a callback.
class Request {
public:
    explicit Request(void* userData = nullptr) : userData_(userData) {}
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    void* userData() const { return userData_; }
    // The client's copy of the route, set when the request was accepted; empty before.
    const std::string& route() const { return route_; }
    // Assigned when accepted: 1 for a client's first request, then counting up; 0 before.
    uint32_t id() const { return id_; }
    // True once all of the request's bytes were handed to the socket. A failure reported
    // after that may follow a request the server did get; before it, the server never saw
    // the request whole. Read in the completion callback.
    bool left() const { return left_; }

private:
    friend class Client;

    void* userData_;
    std::string route_;
    uint32_t id_ = 0;
    bool left_ = false;
    std::string body_;
    RequestCallback callback_;
};

} // namespace pomelo
