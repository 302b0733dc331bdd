// The game-server link against the local Node.js game server: round trips per second from
// send() to the reply handler with 1 and 64 requests in flight, next to the raw Pomelo client
// doing the same; and the per-frame cost of the link's dispatcher, idle and delivering 100
// replies.
//
// Frames are stepped back to back, so the round-trip figures are the link's own ceiling; in
// the game each reply waits for the next 60 Hz frame on top.
#include <arpa/inet.h>

#include <benchmark/benchmark.h>

#include <jansson.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/scene/Director.h"
#include "pomelo/PomeloClient.h"
#include "tests/support/NodeServerProcess.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int roundTripsPerIteration = 2000;
constexpr const char* echoRoute = "test.echo";

std::string sourceDir()
{
    const std::string file = __FILE__;
    return file.substr(0, file.rfind("/bench/"));
}

NodeServerProcess* gameServer()
{
    static std::unique_ptr<NodeServerProcess> server = [] {
        auto process = std::make_unique<NodeServerProcess>();
        const std::string scenario = sourceDir() + "/tests/fixtures/link/game.json";
        if (!process->start(sourceDir(), "game_server.js", {"--port", "0", "--scenario", scenario}))
            process.reset();
        return process;
    }();
    return server.get();
}

// The link logs every request at debug level; the table stays readable with warnings only.
void keepWarningsOnly()
{
    eng::setLogSink([](eng::LogLevel level, const std::string& line) {
        if (level >= eng::LogLevel::Warning)
            std::fprintf(stderr, "%s\n", line.c_str());
    });
}

void stepFrame()
{
    eng::Director::getInstance()->stepFrame(1.0f / 60);
}

// Receives replies on the main thread and keeps a fixed number of requests in flight.
class Pipeline : public eng::Object {
public:
    explicit Pipeline(int toSend) : left_(toSend) {}

    void sendNext()
    {
        if (left_ == 0)
            return;
        --left_;
        auto* request = new ZRRequest(echoRoute);
        request->putInt("n", 12345);
        request->putString("text", "bench");
        request->setResponse(new ZRResponse(this, responseSelector(&Pipeline::onReply)));
        ZRNetworkService::getInstance()->send(request);
    }

    void onReply(json_t&)
    {
        ++received;
        sendNext();
    }

    int received = 0;

private:
    int left_;
};

// Connects the link once and waits until a first reply has come back, so the request thread runs.
bool linkReady()
{
    ZRNetworkService* link = ZRNetworkService::getInstance();
    if (link->isConnected())
        return true;
    NodeServerProcess* server = gameServer();
    if (!server)
        return false;
    keepWarningsOnly();
    link->_ip = "127.0.0.1";
    link->_port = server->port();
    link->connectServer();
    auto* warmUp = new Pipeline(1);
    warmUp->sendNext();
    const auto deadline = SteadyClock::now() + std::chrono::seconds(10);
    while (warmUp->received == 0 && SteadyClock::now() < deadline)
        stepFrame();
    const bool ready = warmUp->received == 1;
    warmUp->release();
    return ready;
}

void BM_LinkRoundTrips(benchmark::State& state)
{
    if (!linkReady()) {
        state.SkipWithError("the test game server or the link did not come up");
        return;
    }
    const int inFlight = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto* pipeline = new Pipeline(roundTripsPerIteration);
        for (int i = 0; i < inFlight; ++i)
            pipeline->sendNext();
        const auto deadline = SteadyClock::now() + std::chrono::seconds(60);
        while (pipeline->received < roundTripsPerIteration && SteadyClock::now() < deadline)
            stepFrame();
        const bool finished = pipeline->received == roundTripsPerIteration;
        pipeline->release();
        if (!finished) {
            state.SkipWithError("replies missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * roundTripsPerIteration);
}
BENCHMARK(BM_LinkRoundTrips)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

// The raw client: each completion, on the client thread, sends the next request.
class RawPipeline {
public:
    RawPipeline(pomelo::Client& client, int total) : client_(client), left_(total), total_(total)
    {
        body_ = json_pack("{s:i,s:s}", "n", 12345, "text", "bench");
    }
    ~RawPipeline() { json_decref(body_); }

    bool run(int inFlight)
    {
        for (int i = 0; i < inFlight; ++i)
            sendNext();
        std::unique_lock<std::mutex> lock(mutex_);
        return done_.wait_for(lock, std::chrono::seconds(60), [this] { return completed_ == total_; }) &&
               failures_ == 0;
    }

private:
    void sendNext()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (left_ == 0)
                return;
            --left_;
        }
        auto* request = new pomelo::Request;
        const int result = client_.send(request, echoRoute, body_, [this](pomelo::Request* done, int status, json_t*) {
            delete done;
            finish(status == 0);
            sendNext();
        });
        if (result != 0) {
            delete request;
            finish(false);
        }
    }

    void finish(bool succeeded)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++completed_;
        if (!succeeded)
            ++failures_;
        if (completed_ == total_)
            done_.notify_all();
    }

    pomelo::Client& client_;
    json_t* body_;
    std::mutex mutex_;
    std::condition_variable done_;
    int left_;
    const int total_;
    int completed_ = 0;
    int failures_ = 0;
};

void BM_RawClientRoundTrips(benchmark::State& state)
{
    NodeServerProcess* server = gameServer();
    if (!server) {
        state.SkipWithError("the test game server did not start");
        return;
    }
    keepWarningsOnly();
    pomelo::Client client;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(server->port()));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (client.connect(address) != 0) {
        state.SkipWithError("no connection");
        return;
    }
    const int inFlight = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RawPipeline pipeline(client, roundTripsPerIteration);
        if (!pipeline.run(inFlight)) {
            state.SkipWithError("replies missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * roundTripsPerIteration);
}
BENCHMARK(BM_RawClientRoundTrips)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame with nothing scheduled, as the floor for the next one.
void BM_FrameWithoutLink(benchmark::State& state)
{
    ZRNetworkService::getInstance()->disconnectServer();
    for (auto _ : state)
        stepFrame();
}
BENCHMARK(BM_FrameWithoutLink);

// A frame while connected and nothing arrives: the dispatcher stays paused.
void BM_FrameWithIdleLink(benchmark::State& state)
{
    if (!linkReady()) {
        state.SkipWithError("the test game server or the link did not come up");
        return;
    }
    for (int i = 0; i < 3; ++i)
        stepFrame();
    for (auto _ : state)
        stepFrame();
}
BENCHMARK(BM_FrameWithIdleLink);

// The one frame that delivers 100 replies waiting in the queue.
void BM_FrameDelivering100Replies(benchmark::State& state)
{
    if (!linkReady()) {
        state.SkipWithError("the test game server or the link did not come up");
        return;
    }
    constexpr int replies = 100;
    ZRNetworkService* link = ZRNetworkService::getInstance();
    for (auto _ : state) {
        auto* pipeline = new Pipeline(replies);
        for (int i = 0; i < replies; ++i)
            pipeline->sendNext();
        const auto deadline = SteadyClock::now() + std::chrono::seconds(10);
        while (link->queuedDeliveryCount() < replies && SteadyClock::now() < deadline)
            std::this_thread::yield();
        const auto start = SteadyClock::now();
        stepFrame();
        state.SetIterationTime(std::chrono::duration<double>(SteadyClock::now() - start).count());
        const bool delivered = pipeline->received == replies;
        pipeline->release();
        if (!delivered) {
            state.SkipWithError("replies missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * replies);
}
BENCHMARK(BM_FrameDelivering100Replies)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
