// libFuzzer target of the Pomelo client's own read path: the input is everything a hostile
// server sends, delivered over a loopback socket by a server thread in this process. The
// server writes the input's first package (normally the handshake reply), waits for the
// client's acknowledgement and probe requests, then writes the rest and closes. The client
// must end every request exactly once and raise at most one disconnect, whatever arrives.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <jansson.h>

#include "pomelo/PomeloClient.h"
#include "pomelo/PomeloLog.h"
#include "pomelo/PomeloPackage.h"

namespace {

constexpr int kProbeRequests = 3;
// The client's handshake, its acknowledgement and the probe requests.
constexpr int kClientPackages = 2 + kProbeRequests;
constexpr int kServerWaitMs = 500;
constexpr auto kClientDeadline = std::chrono::seconds(10);

void quiet(pomelo::LogLevel, const char*) {}

// A listening loopback socket, opened once per process.
class Listener {
public:
    Listener()
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(fd_, 4) != 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        port_ = ntohs(address.sin_port);
    }
    ~Listener() { close(fd_); }

    static sockaddr_in loopback(uint16_t port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    int fd() const { return fd_; }
    uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

bool readable(int fd, int timeoutMs)
{
    pollfd watch{fd, POLLIN, 0};
    return poll(&watch, 1, timeoutMs) > 0;
}

void writeAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = send(fd, data, size, MSG_NOSIGNAL);
        if (written <= 0)
            return;
        data += written;
        size -= static_cast<size_t>(written);
    }
}

// The body length the first package's header declares; the input holds at least a header.
size_t declaredBody(const uint8_t* data)
{
    return (size_t{data[1]} << 16) | (size_t{data[2]} << 8) | data[3];
}

// Bytes up to the end of the first package, or the whole input when that is not complete.
size_t firstPackageLength(const uint8_t* data, size_t size)
{
    if (size < pomelo::kPackageHeaderSize)
        return size;
    return std::min(size, pomelo::kPackageHeaderSize + declaredBody(data));
}

// One connection of the hostile server.
void serve(int listenFd, const uint8_t* data, size_t size)
{
    if (!readable(listenFd, kServerWaitMs))
        return;
    const int fd = accept(listenFd, nullptr, nullptr);
    if (fd < 0)
        return;
    const size_t first = firstPackageLength(data, size);
    writeAll(fd, data, first);
    // Only a whole handshake reply makes the client answer; after anything else it keeps
    // waiting for one, so the rest follows at once.
    const bool handshake = size >= pomelo::kPackageHeaderSize &&
                           data[0] == static_cast<uint8_t>(pomelo::PackageType::Handshake) &&
                           first == pomelo::kPackageHeaderSize + declaredBody(data);
    pomelo::PackageReader reader;
    pomelo::Package package;
    char buffer[4096];
    int received = handshake ? 0 : kClientPackages;
    while (received < kClientPackages && readable(fd, kServerWaitMs)) {
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        reader.append(buffer, static_cast<size_t>(got));
        while (reader.next(package))
            ++received;
    }
    writeAll(fd, data + first, size - first);
    shutdown(fd, SHUT_WR);
    while (readable(fd, kServerWaitMs) && recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
    close(fd);
}

// What the client reported, checked when it is done.
struct Outcome {
    std::mutex mutex;
    std::condition_variable changed;
    int completions[kProbeRequests] = {};
    int disconnects = 0;
};

void sendProbes(pomelo::Client& client, Outcome& outcome, pomelo::Request* requests)
{
    json_t* body = json_object();
    for (int i = 0; i < kProbeRequests; ++i) {
        const int result = client.send(&requests[i], "test.echo", body, [&outcome, i](pomelo::Request*, int, json_t*) {
            std::lock_guard<std::mutex> lock(outcome.mutex);
            ++outcome.completions[i];
            outcome.changed.notify_all();
        });
        if (result != 0) {
            // Refused (the connection already dropped): it will never complete.
            std::lock_guard<std::mutex> lock(outcome.mutex);
            ++outcome.completions[i];
        }
    }
    json_decref(body);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Listener listener;
    pomelo::setLogSink(quiet);
    std::thread server(serve, listener.fd(), data, size);

    Outcome outcome;
    pomelo::Request requests[kProbeRequests];
    {
        pomelo::Client client;
        client.setConnectTimeout(kServerWaitMs);
        client.addListener(pomelo::Client::kEventDisconnect, [&outcome](const char*, json_t*) {
            std::lock_guard<std::mutex> lock(outcome.mutex);
            ++outcome.disconnects;
            outcome.changed.notify_all();
        });
        client.addListener(pomelo::Client::kEventNotify, [](const char*, json_t* message) {
            if (!json_is_object(message))
                std::abort();
        });
        const bool connected = client.connect(Listener::loopback(listener.port())) == 0;
        if (connected) {
            sendProbes(client, outcome, requests);
            // The server closes after the input, so the client has to see the end.
            std::unique_lock<std::mutex> lock(outcome.mutex);
            if (!outcome.changed.wait_for(lock, kClientDeadline, [&outcome] { return outcome.disconnects > 0; }))
                std::abort();
        }
    }
    server.join();
    std::lock_guard<std::mutex> lock(outcome.mutex);
    if (outcome.disconnects > 1)
        std::abort();
    for (int count : outcome.completions) {
        if (outcome.disconnects == 1 && count != 1)
            std::abort();
    }
    return 0;
}
