#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pomelo/PomeloClient.h"

// A client with every listener attached, recording what arrives on the loop thread so a
// test can wait for it and read it back in order.
class ClientProbe {
public:
    struct Completion {
        uint32_t id;
        int status;
        std::string reply; // compact JSON, empty on failure
        bool left;         // the request's bytes had all gone to the socket
    };

    ClientProbe();
    ~ClientProbe();

    pomelo::Client& client() { return *client_; }
    int connect(int port, int timeoutMs = pomelo::Client::kDefaultConnectTimeoutMs);
    // Sends `bodyJson` on `route`; the probe owns the request and records its completion.
    // Returns what `send` returned.
    int send(const char* route, const std::string& bodyJson);

    // Each waits until enough has arrived or the time is up.
    bool waitForCompletions(size_t count, int timeoutMs = 10000);
    bool waitForNotifies(size_t count, int timeoutMs = 10000);
    bool waitForDisconnect(int timeoutMs = 10000);

    // Everything below is read under the lock; call after waiting.
    std::vector<Completion> completions();
    std::vector<std::string> notifies();
    std::vector<std::string> kicks();
    // Every event and completion in arrival order: "disconnect", "onKick", "notify",
    // "response:<id>", "failed:<id>".
    std::vector<std::string> timeline();
    std::string handshakeUser();
    int count(const std::string& event);
    // Destroys the client now (joining its thread), keeping what was recorded.
    void destroyClient();

private:
    // `ready` is checked under the probe's lock.
    bool waitUntil(const std::function<bool()>& ready, int timeoutMs);
    void record(const std::string& entry);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Completion> completions_;
    std::vector<std::string> notifies_;
    std::vector<std::string> kicks_;
    std::vector<std::string> timeline_;
    std::string handshakeUser_;
    std::unique_ptr<pomelo::Client> client_;
};
