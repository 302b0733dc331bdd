/*
 * Turns what a pomelo client reports through callbacks into records that a test can wait for and
 * compare. The constructor attaches the listeners, which must happen before connecting, and `send`
 * adds a completion callback for each request. The callbacks store JSON as text under one mutex
 * and, except for the handshake, signal one condition variable. The wait methods sleep on that
 * variable, and the getters return copies taken under the same mutex.
 */
#include "tests/pomelo/ClientProbe.h"

#include <arpa/inet.h>

#include <algorithm>

namespace {

std::string dump(const json_t* value)
{
    // A failed request completes with no reply, so null becomes an empty string instead of
    // reaching the dump.
    if (!value)
        return {};
    // Sorted keys and compact form give one spelling per value, so tests can compare whole
    // strings: `{"text":"a","n":1}` is stored as `{"n":1,"text":"a"}`.
    char* text = json_dumps(value, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
    std::string result = text ? text : "";
    free(text);
    return result;
}

} // namespace

ClientProbe::ClientProbe() : client_(std::make_unique<pomelo::Client>())
{
    client_->addListener(pomelo::Client::kEventDisconnect,
                         [this](const char* name, json_t*) { record(name); });
    client_->addListener(pomelo::Client::kEventKick, [this](const char* name, json_t* message) {
        std::lock_guard<std::mutex> lock(mutex_);
        kicks_.push_back(dump(message));
        timeline_.push_back(name);
        changed_.notify_all();
    });
    client_->addListener(pomelo::Client::kEventNotify, [this](const char* name, json_t* message) {
        std::lock_guard<std::mutex> lock(mutex_);
        notifies_.push_back(dump(message));
        timeline_.push_back(name);
        changed_.notify_all();
    });
    client_->setHandshakeCallback([this](json_t* user) {
        std::lock_guard<std::mutex> lock(mutex_);
        handshakeUser_ = dump(user);
        return true;
    });
}

ClientProbe::~ClientProbe()
{
    // The callbacks lock `mutex_` and append to the vectors, so the client has to be gone before
    // those members are.
    destroyClient();
}

int ClientProbe::connect(int port, int timeoutMs)
{
    client_->setConnectTimeout(timeoutMs);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    return client_->connect(address);
}

int ClientProbe::send(const char* route, const std::string& bodyJson)
{
    json_error_t error;
    // Text that does not parse leaves `body` null, and the client then gets a null body. The later
    // `json_decref` accepts null too.
    json_t* body = json_loads(bodyJson.c_str(), 0, &error);
    auto* request = new pomelo::Request(this);
    const int result = client_->send(request, route, body, [this](pomelo::Request* done,
                                                                  int status, json_t* reply) {
        {
            // The inner block ends the lock before the request is deleted, and the id and the
            // `left` flag are read while the request still exists.
            std::lock_guard<std::mutex> lock(mutex_);
            completions_.push_back({done->id(), status, dump(reply), done->left()});
            timeline_.push_back((status == 0 ? "response:" : "failed:") + std::to_string(done->id()));
            changed_.notify_all();
        }
        delete done;
    });
    json_decref(body);
    // Once accepted the request may complete (and be deleted) at any moment.
    if (result != 0)
        delete request;
    return result;
}

bool ClientProbe::waitUntil(const std::function<bool()>& ready, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // `wait_for` tests `ready` before sleeping, so records that came before the call count. The
    // result is false only if the condition still fails when time is up.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
}

bool ClientProbe::waitForCompletions(size_t count, int timeoutMs)
{
    // Counts run from the probe's creation and never shrink: after one completion, waiting for the
    // next means asking for 2.
    return waitUntil([&] { return completions_.size() >= count; }, timeoutMs);
}

bool ClientProbe::waitForNotifies(size_t count, int timeoutMs)
{
    return waitUntil([&] { return notifies_.size() >= count; }, timeoutMs);
}

bool ClientProbe::waitForDisconnect(int timeoutMs)
{
    return waitUntil([&] {
        return std::count(timeline_.begin(), timeline_.end(), "disconnect") > 0;
    }, timeoutMs);
}

std::vector<ClientProbe::Completion> ClientProbe::completions()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return completions_;
}

std::vector<std::string> ClientProbe::notifies()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return notifies_;
}

std::vector<std::string> ClientProbe::kicks()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return kicks_;
}

std::vector<std::string> ClientProbe::timeline()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return timeline_;
}

std::string ClientProbe::handshakeUser()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return handshakeUser_;
}

int ClientProbe::count(const std::string& event)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(std::count(timeline_.begin(), timeline_.end(), event));
}

void ClientProbe::destroyClient()
{
    client_.reset();
}

void ClientProbe::record(const std::string& entry)
{
    std::lock_guard<std::mutex> lock(mutex_);
    timeline_.push_back(entry);
    changed_.notify_all();
}
