#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"
#include "engine/network/HttpRequest.h"

namespace eng {

// The engine's asynchronous HTTP client. Requests run on one background worker, several
// at a time; their callbacks run on the main thread, from deliverResponses(), in the order
// the transfers finished. The client made by getInstance has the director call
// deliverResponses after each frame's scheduler tick; resetting the director drops that
// hook, so tests that reset both reset the client first.
//
// Threads: send, deliverResponses and the settings belong to the main thread. The worker
// only sees plain copies of the requests; finished transfers wait in a locked queue until
// the main thread takes them. Request bodies are never logged: they can carry a token.
class HttpClient : public Object {
public:
    static constexpr std::chrono::milliseconds DefaultConnectTimeout{10000};
    static constexpr std::chrono::milliseconds DefaultTotalTimeout{30000};
    // Room for the largest configuration file with a wide margin.
    static constexpr std::size_t DefaultMaxResponseSize = 8u << 20;

    static HttpClient* getInstance();
    // Joins the worker and drops every request still in flight, without calling back: each
    // request and target is released exactly once. The next getInstance starts afresh.
    static void destroyInstance();

    // Starts the request and returns at once. From here until its callback has run, the
    // client retains the request and its target. A request that cannot be sent (no URL, a
    // scheme other than HTTP or HTTPS, a header line with a line break) fails with code
    // HttpResponse::NoReply through the same callback.
    void send(HttpRequest* request);

    // Runs the callbacks of every transfer finished so far, on the main thread; the
    // director's frame does it. Callbacks may send new requests.
    void deliverResponses();

    // Finished transfers whose callbacks have not run yet. Safe from any thread.
    std::size_t finishedCount() const;

    // Limits for requests sent from now on: to set up the connection, and for the whole
    // exchange. Running out of either means no reply.
    void setConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
    std::chrono::milliseconds getConnectTimeout() const { return connectTimeout_; }
    void setTotalTimeout(std::chrono::milliseconds timeout) { totalTimeout_ = timeout; }
    std::chrono::milliseconds getTotalTimeout() const { return totalTimeout_; }
    // The most bytes a reply body may hold, for requests sent from now on. A longer reply is
    // cut off as soon as it is known to be too long and fails with its status and no body.
    void setMaxResponseSize(std::size_t bytes) { maxResponseSize_ = bytes; }
    std::size_t getMaxResponseSize() const { return maxResponseSize_; }

private:
    class Worker;
    struct Outcome;

    // What the main thread keeps of a request until its callback has run.
    struct InFlight {
        RetainPtr<HttpRequest> request;
        RetainPtr<Object> target;
        HttpResponseSelector selector = nullptr;
    };

    HttpClient();
    ~HttpClient() override;

    void shutdown();
    void deliver(InFlight& inFlight, Outcome& outcome);

    std::unique_ptr<Worker> worker_;
    std::unordered_map<unsigned long, InFlight> inFlight_;
    unsigned long nextTransferId_ = 1;
    std::chrono::milliseconds connectTimeout_ = DefaultConnectTimeout;
    std::chrono::milliseconds totalTimeout_ = DefaultTotalTimeout;
    std::size_t maxResponseSize_ = DefaultMaxResponseSize;
};

} // namespace eng
