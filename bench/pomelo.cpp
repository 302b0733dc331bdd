// Round trips and pushes through the Pomelo client against the local Node.js game server,
// next to a bare blocking-socket client of the same server (what one request in flight can
// cost at the least) and a raw TCP echo of the same request bytes through a Node.js echo
// server: the physical floor of loopback plus Node, so the ratios show what the protocol
// and the client cost on top.
#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pomelo/PomeloClient.h"
#include "pomelo/PomeloMessage.h"
#include "pomelo/PomeloPackage.h"
#include "tests/support/NodeServerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
// One benchmark iteration covers this many round trips; SetItemsProcessed multiplies by it to
// report a rate for single trips.
constexpr int kRoundTripsPerIteration = 2000;
constexpr int kPushesPerIteration = 20000;
constexpr const char* kRoute = "test.echo";
constexpr const char* kBody = R"({"n":12345,"text":"bench"})";

std::string sourceDir()
{
    const std::string file = __FILE__;
    // The last "/bench/" is the one that counts, so /bench/game/bench/pomelo.cpp gives
    // /bench/game.
    return file.substr(0, file.rfind("/bench/"));
}

// Servers are started once per run and killed at exit.
NodeServerProcess* startServer(const char* script, std::vector<std::string> arguments)
{
    // The caller owns the result. Null means that the server did not start, and the benchmarks
    // turn it into a skip.
    auto* server = new NodeServerProcess;
    if (!server->start(sourceDir(), script, arguments)) {
        delete server;
        return nullptr;
    }
    return server;
}

NodeServerProcess* gameServer()
{
    // The static holds a failed start as null too, so later benchmarks skip at once and do not try
    // again. Port 0 asks the system for a free port, which is why callers read port() afterwards.
    static std::unique_ptr<NodeServerProcess> server(startServer(
        "game_server.js", {"--port", "0", "--scenario", sourceDir() + "/tests/fixtures/pomelo/plain.json"}));
    return server.get();
}

NodeServerProcess* echoServer()
{
    static std::unique_ptr<NodeServerProcess> server(startServer("echo_server.js", {"--port", "0"}));
    return server.get();
}

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    return address;
}

// Keeps the run's output to the table: connects and destroys are logged at info level.
void warningsOnly(pomelo::LogLevel level, const char* line)
{
    if (level >= pomelo::LogLevel::Warning)
        std::fprintf(stderr, "[pomelo] %s\n", line);
}

// Sorts the caller's samples in place and picks by index. With 2000 samples the median is element
// 1000 and the 99th percentile element 1980; an even count takes the upper of the two middle
// values. Without samples no counter is set.
void reportLatencies(benchmark::State& state, std::vector<double>& micros)
{
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

// Keeps `inFlight` requests outstanding: each completion, on the loop thread, sends the next.
class Pipeline {
public:
    // started_ gets its full size here, so it does not reallocate while the calling thread and the
    // loop thread write to their own elements. The body is parsed once and reused for each
    // request.
    Pipeline(pomelo::Client& client, int inFlight, int total)
        : client_(client), inFlight_(inFlight), total_(total), started_(total)
    {
        body_ = json_loads(kBody, 0, nullptr);
    }
    ~Pipeline() { json_decref(body_); }

    // Sends the opening batch from the calling thread and then sleeps, while the completions on
    // the loop thread keep the pipeline full. It returns false on a failed request or when 60
    // seconds pass before the last completion.
    bool run(std::vector<double>& micros)
    {
        for (int i = 0; i < inFlight_ && i < total_; ++i)
            sendNext();
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate is checked before sleeping, so a last completion that arrived before this
        // point is not missed.
        const bool finished = done_.wait_for(lock, std::chrono::seconds(60),
                                             [this] { return completed_ == total_; });
        micros.insert(micros.end(), latencies_.begin(), latencies_.end());
        return finished && failures_ == 0;
    }

private:
    void sendNext()
    {
        const int index = sent_++;
        // The clock starts before the request is allocated and sent, so the latency includes the
        // client's own sending work.
        started_[static_cast<size_t>(index)] = Clock::now();
        // The index travels as the request's user data and is never used as an address. The
        // completion turns it back into a number to find the matching start time.
        auto* request = new pomelo::Request(reinterpret_cast<void*>(static_cast<intptr_t>(index)));
        const int result = client_.send(request, kRoute, body_, [this](pomelo::Request* done,
                                                                       int status, json_t*) {
            const auto index = static_cast<size_t>(reinterpret_cast<intptr_t>(done->userData()));
            // Taken before the next send and before waiting for the mutex, so neither is added to
            // this request's latency.
            const double micros =
                std::chrono::duration<double, std::micro>(Clock::now() - started_[index]).count();
            delete done;
            // The next request goes out before this one is counted, for two reasons. A failed send
            // locks mutex_, which would deadlock if it were already held here. And while this
            // completion is uncounted, run() cannot see the total reached and let the pipeline be
            // destroyed under the call.
            if (sent_ < total_)
                sendNext();
            std::lock_guard<std::mutex> lock(mutex_);
            latencies_.push_back(micros);
            // The comparison adds 1 for a nonzero status and 0 otherwise.
            failures_ += status != 0;
            if (++completed_ == total_)
                done_.notify_all();
        });
        // A refused send is handled here as one whose completion will not run: the request is
        // deleted on the spot and counted as both failed and completed.
        if (result != 0) {
            delete request;
            std::lock_guard<std::mutex> lock(mutex_);
            ++failures_;
            if (++completed_ == total_)
                done_.notify_all();
        }
    }

    pomelo::Client& client_;
    const int inFlight_;
    const int total_;
    json_t* body_;
    // Atomic because the calling thread may still be sending the opening batch while completions
    // already send from the loop thread.
    std::atomic<int> sent_{0};
    std::vector<Clock::time_point> started_;
    // Guards completed_, failures_ and latencies_, which the loop thread updates and run() reads.
    std::mutex mutex_;
    std::condition_variable done_;
    int completed_ = 0;
    int failures_ = 0;
    std::vector<double> latencies_;
};

void PomeloRoundTrip(benchmark::State& state)
{
    pomelo::setLogSink(warningsOnly);
    NodeServerProcess* server = gameServer();
    pomelo::Client client;
    // The connection is made once, outside the timed loop, and serves each iteration. The null
    // test comes first, so port() is not called without a server.
    if (!server || client.connect(loopback(server->port())) != 0) {
        state.SkipWithError("the test game server is not available (scripts/deps)");
        return;
    }
    std::vector<double> micros;
    for (auto _ : state) {
        // A new pipeline starts its counters at zero, while micros keeps growing, so the
        // percentiles cover the whole run.
        Pipeline pipeline(client, static_cast<int>(state.range(0)), kRoundTripsPerIteration);
        if (!pipeline.run(micros)) {
            state.SkipWithError("requests failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRoundTripsPerIteration);
    reportLatencies(state, micros);
}
// The work happens on the loop thread and in the server process, so wall time is used; the calling
// thread's CPU time would miss most of it.
BENCHMARK(PomeloRoundTrip)->Arg(1)->Arg(64)->UseRealTime()->Unit(benchmark::kMillisecond);

// write may accept only part of the data, so the loop continues from the offset reached. An error
// or a zero result ends it with false.
bool writeAll(int fd, const std::string& bytes)
{
    size_t offset = 0;
    while (offset < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + offset, bytes.size() - offset);
        if (written <= 0)
            return false;
        offset += static_cast<size_t>(written);
    }
    return true;
}

// TCP keeps no message boundaries: a reply of 60 bytes may arrive as 40 and then 20. A zero result
// means that the peer closed the connection and counts as failure.
bool readExactly(int fd, char* buffer, size_t size)
{
    size_t offset = 0;
    while (offset < size) {
        const ssize_t got = read(fd, buffer + offset, size - offset);
        if (got <= 0)
            return false;
        offset += static_cast<size_t>(got);
    }
    return true;
}

// The least a client can do for a round trip over the same protocol, on the calling thread
// with blocking calls: the reference the Pomelo client's one-in-flight figure is held to.
// It writes the body as JSON, frames the request, writes it, reads until the response
// package is whole, decodes it and parses the reply, as the client does.
class BlockingClient {
public:
    ~BlockingClient()
    {
        if (fd_ >= 0)
            close(fd_);
    }

    // Opens the socket and then goes through the protocol's opening in order: handshake out,
    // handshake reply in, acknowledgement out. Data packages may follow only after that. On
    // failure fd_ stays set and the destructor closes it.
    bool connect(int port)
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = loopback(port);
        if (fd_ < 0 || ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return false;
        const int on = 1;
        // Turns off Nagle's algorithm, which could hold a small package back until earlier data is
        // acknowledged and so distort the latency.
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::string bytes;
        pomelo::encodePackage(pomelo::PackageType::Handshake,
                              R"({"sys":{"type":"bench","version":"1.0.0"},"user":{}})", bytes);
        pomelo::Package reply;
        if (!writeAll(fd_, bytes) || !readPackage(reply) || reply.type != pomelo::PackageType::Handshake)
            return false;
        pomelo::encodePackage(pomelo::PackageType::HandshakeAck, {}, bytes);
        return writeAll(fd_, bytes);
    }

    bool roundTrip(const json_t* body)
    {
        char* text = json_dumps(body, JSON_COMPACT);
        pomelo::Message request;
        // Ids start at 1 and differ for each request, so the reply can be matched to it below.
        request.id = ++lastId_;
        request.route = kRoute;
        request.body = text;
        // json_dumps returns a malloc'ed string that belongs to the caller.
        free(text);
        std::string messageBytes;
        std::string package;
        pomelo::encodeMessage(request, messageBytes);
        pomelo::encodePackage(pomelo::PackageType::Data, messageBytes, package);
        if (!writeAll(fd_, package))
            return false;
        pomelo::Package reply;
        // Packages of other types that arrive in between are read and dropped.
        do {
            if (!readPackage(reply))
                return false;
        } while (reply.type != pomelo::PackageType::Data);
        pomelo::Message response;
        std::string error;
        // With one request outstanding, the next message must answer it; another id fails the
        // trip.
        if (!pomelo::decodeMessage(reply.body, response, error) || response.id != request.id)
            return false;
        json_t* json = json_loadb(response.body.data(), response.body.size(), 0, nullptr);
        const bool parsed = json != nullptr;
        json_decref(json);
        return parsed;
    }

private:
    bool readPackage(pomelo::Package& package)
    {
        // The reader is asked before the socket, because one read may have brought several
        // packages and the rest wait in it. Reading first could block although a whole package is
        // already there. Leftover bytes stay in reader_ for the next call.
        while (!reader_.next(package)) {
            if (reader_.failed())
                return false;
            const ssize_t got = read(fd_, buffer_, sizeof buffer_);
            if (got <= 0)
                return false;
            reader_.append(buffer_, static_cast<size_t>(got));
        }
        return true;
    }

    int fd_ = -1;
    uint32_t lastId_ = 0;
    pomelo::PackageReader reader_;
    char buffer_[64 * 1024];
};

void BlockingSocketRoundTrip(benchmark::State& state)
{
    NodeServerProcess* server = gameServer();
    BlockingClient client;
    if (!server || !client.connect(server->port())) {
        state.SkipWithError("the test game server is not available (scripts/deps)");
        return;
    }
    json_t* body = json_loads(kBody, 0, nullptr);
    std::vector<double> micros;
    for (auto _ : state) {
        for (int i = 0; i < kRoundTripsPerIteration; ++i) {
            // The trip runs entirely on this thread, so start and end need no index or lock.
            const Clock::time_point started = Clock::now();
            if (!client.roundTrip(body)) {
                state.SkipWithError("round trip failed");
                json_decref(body);
                return;
            }
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - started).count());
        }
    }
    json_decref(body);
    state.SetItemsProcessed(state.iterations() * kRoundTripsPerIteration);
    reportLatencies(state, micros);
}
BENCHMARK(BlockingSocketRoundTrip)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same package the client writes for one request, echoed back unchanged.
void RawTcpEcho(benchmark::State& state)
{
    NodeServerProcess* server = echoServer();
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 is a placeholder for a server that did not start; the test below then stops before
    // connecting.
    const sockaddr_in address = loopback(server ? server->port() : 0);
    if (!server || connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        state.SkipWithError("the echo server is not available");
        return;
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // The package is encoded once, before timing, so the loop measures socket and echo work
    // without the protocol's encoding.
    pomelo::Message message;
    message.id = 12345;
    message.route = kRoute;
    message.body = kBody;
    std::string messageBytes;
    std::string package;
    pomelo::encodeMessage(message, messageBytes);
    pomelo::encodePackage(pomelo::PackageType::Data, messageBytes, package);

    const int inFlight = static_cast<int>(state.range(0));
    std::vector<double> micros;
    std::vector<Clock::time_point> started(kRoundTripsPerIteration);
    std::string reply(package.size(), '\0');
    for (auto _ : state) {
        int sent = 0;
        // Fills the window before the first read. started has 2000 elements, so inFlight must not
        // exceed that.
        for (; sent < inFlight; ++sent) {
            started[static_cast<size_t>(sent)] = Clock::now();
            writeAll(fd, package);
        }
        for (int received = 0; received < kRoundTripsPerIteration; ++received) {
            if (!readExactly(fd, reply.data(), reply.size())) {
                state.SkipWithError("echo failed");
                close(fd);
                return;
            }
            // One TCP stream echoes bytes in order, so reply number n belongs to send number n and
            // no id is needed.
            micros.push_back(std::chrono::duration<double, std::micro>(
                                 Clock::now() - started[static_cast<size_t>(received)]).count());
            // Each reply lets one more package out. With 64 in flight, reply 0 releases send 64
            // and reply 1935 releases send 1999, the last; the remaining 64 replies empty the
            // stream for the next iteration.
            if (sent < kRoundTripsPerIteration) {
                started[static_cast<size_t>(sent++)] = Clock::now();
                writeAll(fd, package);
            }
        }
    }
    close(fd);
    state.SetItemsProcessed(state.iterations() * kRoundTripsPerIteration);
    reportLatencies(state, micros);
}
BENCHMARK(RawTcpEcho)->Arg(1)->Arg(64)->UseRealTime()->Unit(benchmark::kMillisecond);

// Pushes as the server sends them in a burst, counted as the "notify" listener sees them.
void PomeloPushes(benchmark::State& state)
{
    pomelo::setLogSink(warningsOnly);
    NodeServerProcess* server = gameServer();
    std::mutex mutex;
    std::condition_variable arrived;
    int count = 0;
    // Declared after the mutex, condition and counter that its listener captures by reference, so
    // it is destroyed before them. The listener is added before connecting, so no push can arrive
    // without it.
    pomelo::Client client;
    client.addListener(pomelo::Client::kEventNotify, [&](const char*, json_t*) {
        std::lock_guard<std::mutex> lock(mutex);
        ++count;
        arrived.notify_all();
    });
    if (!server || client.connect(loopback(server->port())) != 0) {
        state.SkipWithError("the test game server is not available (scripts/deps)");
        return;
    }
    // Gives {"cmd":"push","count":20000,"body":{...}}, one command that makes the server send the
    // whole burst.
    const std::string command = R"({"cmd":"push","count":)" + std::to_string(kPushesPerIteration) +
                                R"(,"body":{"route":"msg.unread","count":1}})";
    for (auto _ : state) {
        {
            // The counter goes back to zero before the command is sent; afterwards, the reset
            // could wipe out pushes that had already arrived.
            std::lock_guard<std::mutex> lock(mutex);
            count = 0;
        }
        server->command(command);
        std::unique_lock<std::mutex> lock(mutex);
        // The listener wakes this wait on each push, and the count is compared under the mutex, so
        // a burst that finished before the wait began is still noticed.
        if (!arrived.wait_for(lock, std::chrono::seconds(60),
                              [&] { return count == kPushesPerIteration; })) {
            state.SkipWithError("pushes went missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPushesPerIteration);
}
BENCHMARK(PomeloPushes)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
