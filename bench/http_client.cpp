// Round trips per second of the HTTP client against the local Node test server, with one
// request at a time and with several in flight.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawnp so that the server
// inherits this process's environment.
extern char** environ;

namespace {

// CMake compiles with absolute source paths, so the repository is this file's grandparent.
std::string repositoryRoot()
{
    const std::string source = __FILE__;
    // Cuts at the last "bench/" and keeps the slash before it: /src/bench/http_client.cpp gives
    // /src/, so callers append a relative path directly.
    return source.substr(0, source.rfind("bench/"));
}

class Server {
public:
    Server()
    {
        // The server exits when its input closes, so it gets a pipe that stays open.
        int input[2];
        int output[2];
        if (pipe(input) != 0 || pipe(output) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        // The child must not keep the write end of its own input, or it would never see that input
        // close.
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        std::string script = repositoryRoot() + "tests/servers/http/http_test_server.js";
        char node[] = "node";
        char* arguments[] = {node, script.data(), nullptr};
        const bool spawned = posix_spawnp(&pid_, "node", &actions, nullptr, arguments, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        // The parent drops the child's ends. With no writer left here, a server that dies before
        // printing ends the wait below at once with an empty read, not after the full ten seconds.
        close(input[0]);
        close(output[1]);
        input_ = input[1];
        char line[64] = {};
        pollfd ready{output[0], POLLIN, 0};
        // Waits up to 10 seconds for the server's first line: "listening 8123" sets port_ to 8123.
        // On a timeout or other text port_ stays 0, which roundTrips takes as a failed start.
        if (spawned && poll(&ready, 1, 10000) > 0 && read(output[0], line, sizeof line - 1) > 0)
            std::sscanf(line, "listening %d", &port_);
        close(output[0]);
    }

    ~Server()
    {
        // The check matters because kill with -1 would signal every process this one may signal.
        // waitpid then reaps the child.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (input_ >= 0)
            close(input_);
    }

    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int port_ = 0;
};

// Tallies replies for roundTrips. The counts are plain longs, so onResponse has to run on the
// thread that reads them.
class Counter : public eng::Object {
public:
    void onResponse(eng::HttpClient*, eng::HttpResponse* response)
    {
        ++replies;
        failures += response->isSucceed() ? 0 : 1;
    }
    long replies = 0;
    long failures = 0;
};

void roundTrips(benchmark::State& state)
{
    // One server process serves all the runs and is stopped when the program exits.
    static Server server;
    if (server.port() == 0) {
        state.SkipWithError("the local HTTP server did not start");
        return;
    }
    const long inFlight = state.range(0);
    const std::string url = "127.0.0.1:" + std::to_string(server.port()) + "/echo";
    eng::HttpClient* client = eng::HttpClient::getInstance();
    Counter counter;
    for (auto _ : state) {
        // Only replies starts again for each batch; failures adds up over the run and is checked
        // once at the end.
        counter.replies = 0;
        for (long i = 0; i < inFlight; ++i) {
            eng::HttpRequest* request = eng::HttpRequest::create();
            request->setUrl(url);
            request->setHeaders({"ver: 11", "from: orv"});
            request->setResponseCallback(&counter, eng::selector(&Counter::onResponse));
            client->send(request);
        }
        eng::AutoreleasePool::current().drain();
        // A new batch starts only when the whole last one is answered. Failed requests must be
        // reported too, or this loop would not end. It also ensures that no callback is still due
        // when the local counter goes away.
        while (counter.replies < inFlight) {
            client->deliverResponses();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }
    if (counter.failures > 0)
        state.SkipWithError("some requests failed");
    state.SetItemsProcessed(state.iterations() * inFlight);
    eng::HttpClient::destroyInstance();
}

} // namespace

// Real time is used because the thread mostly sleeps while the server works, which CPU time would
// not show.
BENCHMARK(roundTrips)->Arg(1)->Arg(16)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
