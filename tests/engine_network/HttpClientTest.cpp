/*
 * Drives the HTTP client against a local Node server and checks what its responses report.
 * Requests are sent from the test's thread and finish in the background; their callbacks run
 * later, when deliverResponses is called directly or by the Director's frame. Most tests let a
 * Recorder copy each reply and then match replies by tag or content, since they may finish in any
 * order. The server is shared by the suite, but the client is destroyed after each test, so its
 * limits and timeouts do not carry over.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <jansson.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/scene/Director.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NodeServerProcess.h"

namespace {

using namespace std::chrono_literals;

// The HTTP client tests' Node server (tests/servers/http), on a free port of 127.0.0.1.
class LocalHttpServer {
public:
    bool start() { return process_.start(ZR_SOURCE_DIR, "http/http_test_server.js", {}); }
    void stop() { process_.stop(); }

    // Without a scheme, as the game's login addresses are written.
    std::string url(const std::string& path) const { return "127.0.0.1:" + std::to_string(process_.port()) + path; }

private:
    NodeServerProcess process_;
};

// A copy of what a response held during its callback, so tests can check it after delivery.
struct Reply {
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string error;
    std::string tag;
    void* userData = nullptr;
    // Not retained, so the request may be gone once the callback returns. Compare the address, but
    // do not follow it.
    eng::HttpRequest* request = nullptr;
    std::thread::id thread;
};

// A response target that records every reply it is given.
class Recorder : public eng::Object {
public:
    // The counter is optional: the fixture's own recorder passes none, while lifetime tests pass
    // one to see when the last reference is dropped.
    explicit Recorder(int* deletions = nullptr) : deletions_(deletions) {}
    ~Recorder() override
    {
        if (deletions_)
            ++*deletions_;
    }

    void onResponse(eng::HttpClient*, eng::HttpResponse* response)
    {
        // The body is copied by its length and not as a C string, so zero bytes inside it survive.
        const std::vector<char>& data = response->getResponseData();
        eng::HttpRequest* request = response->getHttpRequest();
        replies.push_back(Reply{response->isSucceed(), response->getResponseCode(),
                                std::string(data.begin(), data.end()), response->getErrorBuffer(),
                                request->getTag(), request->getUserData(), request,
                                std::this_thread::get_id()});
        // The hook runs after the reply is stored, so it may look at replies or send another
        // request.
        if (onReply)
            onReply(response);
    }

    std::vector<Reply> replies;
    std::function<void(eng::HttpResponse*)> onReply;

private:
    int* deletions_;
};

// Adds one to the test's counter when destroyed, which shows both when a request is freed and that
// it is freed once.
class CountedRequest : public eng::HttpRequest {
public:
    explicit CountedRequest(int* deletions) : deletions_(deletions) {}
    ~CountedRequest() override { ++*deletions_; }

private:
    int* deletions_;
};

// A port on 127.0.0.1 that refuses connections: bound, so nobody else takes it, but not listening.
class RefusingPort {
public:
    RefusingPort()
    {
        // The port is left at zero, which makes the system pick a free one on bind. getsockname
        // then reads the choice back, in network byte order, hence ntohs.
        socket_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    // Closing gives the port up for others to take, so the object has to outlive the requests
    // aimed at it.
    ~RefusingPort() { close(socket_); }
    int port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

class HttpClientTest : public ::testing::Test {
protected:
    // Started once for the whole suite. The result is kept so that SetUp can fail each test with a
    // clear message instead of letting its requests run into a dead port.
    static void SetUpTestSuite() { serverStarted = server.start(); }
    static void TearDownTestSuite() { server.stop(); }

    void SetUp() override
    {
        ASSERT_TRUE(serverStarted) << "the local HTTP server did not start (is node installed?)";
        client = eng::HttpClient::getInstance();
    }

    void TearDown() override
    {
        // The client goes first, because it holds references to the recorder, which is a plain
        // member of the fixture and dies right after this method. The pool is drained last, to
        // free the requests the test created.
        eng::HttpClient::destroyInstance();
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
    }

    // The caller does not own the result and must not release it: tests just pass it to send, and
    // the pool lets go of it in TearDown.
    eng::HttpRequest* makeRequest(eng::HttpRequest::Type type, const std::string& url, const std::string& tag)
    {
        eng::HttpRequest* request = eng::HttpRequest::create();
        request->setRequestType(type);
        request->setUrl(url);
        request->setTag(tag);
        request->setResponseCallback(&recorder, eng::selector(&Recorder::onResponse));
        return request;
    }

    // Waits for real network replies (not game time), running the frame's delivery meanwhile.
    bool deliverUntil(std::size_t replies)
    {
        // The steady clock keeps the 15 seconds true even if the system time is changed. The
        // deadline only bounds a failing run; a passing one leaves as soon as the replies are in.
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (recorder.replies.size() < replies && std::chrono::steady_clock::now() < deadline) {
            client->deliverResponses();
            std::this_thread::sleep_for(2ms);
        }
        // More replies than asked for also count as success, so a test that needs an exact number
        // must check it itself.
        return recorder.replies.size() >= replies;
    }

    // Unlike deliverUntil, this never delivers. Finished replies stay queued, so a test can look
    // at the state between completion and callback.
    bool waitUntilFinished(std::size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (client->finishedCount() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(2ms);
        return client->finishedCount() >= count;
    }

    static LocalHttpServer server;
    static bool serverStarted;
    eng::HttpClient* client = nullptr;
    Recorder recorder;
};

LocalHttpServer HttpClientTest::server;
bool HttpClientTest::serverStarted = false;

std::string textOf(json_t* object, const char* key)
{
    // jansson returns null for a missing key or a value that is not a string, and both become an
    // empty string here. The text belongs to the JSON object, so it is copied before the caller
    // releases that.
    const char* text = json_string_value(json_object_get(object, key));
    return text ? text : "";
}

TEST_F(HttpClientTest, SendsMethodHeadersInOrderAndBodyBytes)
{
    struct Case {
        eng::HttpRequest::Type type;
        std::string scheme;
        std::string body;
        std::string expectedMethod;
        std::string expectedBodyHex;
    };
    // The GET with "ignored=1" expects an empty body, so request data is not sent with that
    // method. The third body is built with its length, 15, since otherwise the string would end at
    // the zero byte; that byte shows up as 00 in the expected hex. Schemes are tried absent, in
    // lower case and in upper case.
    const Case cases[] = {
        {eng::HttpRequest::Type::Get, "", "", "GET", ""},
        {eng::HttpRequest::Type::Get, "http://", "ignored=1", "GET", ""},
        {eng::HttpRequest::Type::Post, "", std::string("token=a&b=c+%\0z", 15), "POST", "746f6b656e3d6126623d632b25007a"},
        {eng::HttpRequest::Type::Post, "HTTP://", "", "POST", ""},
    };
    // Only the address matters: it must come back unchanged with each reply.
    int userData = 0;
    for (const Case& test : cases) {
        eng::HttpRequest* request = makeRequest(test.type, test.scheme + server.url("/echo"), "echo");
        request->setHeaders({"ver: 11", "from: orv", "X-Third: c"});
        request->setRequestData(test.body.data(), test.body.size());
        request->setUserData(&userData);
        client->send(request);
    }
    ASSERT_TRUE(deliverUntil(std::size(cases)));

    // Replies may finish in any order; match them by method and body.
    std::vector<bool> matched(std::size(cases), false);
    for (const Reply& reply : recorder.replies) {
        ASSERT_TRUE(reply.succeed) << reply.error;
        EXPECT_EQ(reply.code, 200);
        EXPECT_EQ(reply.error, "");
        EXPECT_EQ(reply.tag, "echo");
        EXPECT_EQ(reply.userData, &userData);
        // JSON_ALLOW_NUL makes jansson accept strings with zero characters, which it otherwise
        // rejects. The result is a new reference that the json_decref below gives back; values
        // read out of it are borrowed.
        json_t* echo = json_loadb(reply.body.data(), reply.body.size(), JSON_ALLOW_NUL, nullptr);
        ASSERT_NE(echo, nullptr) << reply.body;
        std::vector<std::string> ours;
        std::size_t index;
        json_t* header;
        // Headers come back as an array of name and value pairs, which keeps their order. Those
        // not set by the test are skipped, so the comparison covers just our three, in the order
        // given.
        json_array_foreach(json_object_get(echo, "headers"), index, header) {
            const std::string name = json_string_value(json_array_get(header, 0));
            if (name == "ver" || name == "from" || name == "X-Third")
                ours.push_back(name + ": " + json_string_value(json_array_get(header, 1)));
        }
        EXPECT_EQ(ours, (std::vector<std::string>{"ver: 11", "from: orv", "X-Third: c"}));
        // Each case can be claimed once. The first two both expect GET with an empty body, so they
        // need two separate replies, and one reply must not tick off both.
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            if (!matched[i] && cases[i].expectedMethod == textOf(echo, "method")
                && cases[i].expectedBodyHex == textOf(echo, "bodyHex")) {
                matched[i] = true;
                break;
            }
        }
        json_decref(echo);
    }
    EXPECT_EQ(matched, std::vector<bool>(std::size(cases), true));
}

TEST_F(HttpClientTest, FailuresCarryTheStatusOrNoReply)
{
    // Declared before the requests are sent and alive until the test ends, so the port keeps
    // refusing while the client tries it.
    RefusingPort refusing;
    struct Case {
        std::string name;
        std::string url;
        std::vector<std::string> headers;
        long expectedCode;
        std::string expectedBody;
    };
    // Only status 200 is success, so even 201 fails, though with its code and body kept. A reply
    // cut short likewise keeps status 200 and the part that came. Code -1 stands where no status
    // was received, which includes requests with an empty URL, a file scheme, a blank in the URL,
    // or a line break in a header that would otherwise start a second header.
    const Case cases[] = {
        {"not found", server.url("/status/404"), {}, 404, "status 404"},
        {"server error", server.url("/status/500"), {}, 500, "status 500"},
        {"created is not 200", server.url("/status/201"), {}, 201, "status 201"},
        {"refused", "127.0.0.1:" + std::to_string(refusing.port()) + "/echo", {}, -1, ""},
        {"timed out", server.url("/delay/5000"), {}, -1, ""},
        {"cut short", server.url("/stall"), {}, 200, "only part of it"},
        {"no URL", "", {}, -1, ""},
        {"other scheme", "file:///etc/passwd", {}, -1, ""},
        {"blank in URL", server.url("/echo x"), {}, -1, ""},
        {"header injection", server.url("/echo"), {"ver: 11\r\nX-Evil: 1"}, -1, ""},
    };
    // Long enough for a loaded machine to answer the quick routes, short of the delayed one.
    client->setTotalTimeout(1500ms);
    for (const Case& test : cases) {
        eng::HttpRequest* request = makeRequest(eng::HttpRequest::Type::Get, test.url, test.name);
        request->setHeaders(test.headers);
        client->send(request);
    }
    ASSERT_TRUE(deliverUntil(std::size(cases)));

    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Reply* found = nullptr;
        for (const Reply& reply : recorder.replies) {
            if (reply.tag == test.name)
                found = &reply;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_FALSE(found->succeed);
        EXPECT_EQ(found->code, test.expectedCode);
        EXPECT_EQ(found->body, test.expectedBody);
        // An error text is required for every failure, also where the server answered in full, as
        // with the 404.
        EXPECT_NE(found->error, "");
    }
}

TEST_F(HttpClientTest, BinaryBodiesArriveWhole)
{
    // The tag carries the size, so each reply can be checked alone. The body counts 0 to 255 and
    // starts again, so in the 300-byte one byte 256 is 0; a lost or shifted block would break the
    // pattern.
    const std::size_t sizes[] = {0, 1, 300, 70000};
    for (const std::size_t size : sizes)
        client->send(makeRequest(eng::HttpRequest::Type::Get, server.url("/bytes/" + std::to_string(size)), std::to_string(size)));
    ASSERT_TRUE(deliverUntil(std::size(sizes)));

    for (const Reply& reply : recorder.replies) {
        SCOPED_TRACE(reply.tag);
        ASSERT_TRUE(reply.succeed) << reply.error;
        ASSERT_EQ(reply.body.size(), std::stoul(reply.tag));
        // Where char is signed, bytes from 128 up would compare as negative numbers without the
        // cast.
        for (std::size_t i = 0; i < reply.body.size(); ++i)
            ASSERT_EQ(static_cast<unsigned char>(reply.body[i]), i % 256) << "at byte " << i;
    }
}

TEST_F(HttpClientTest, RepliesLongerThanTheLimitFailWithoutTheirBody)
{
    struct Case {
        std::string path;
        bool tooLong;
        long expectedCode;
    };
    // The limit is inclusive: with 1000 set, a body of 1000 bytes passes and one of 1001 fails, on
    // the plain and the chunked route alike. The endless reply has no final size to check, so
    // bytes must be counted as they arrive.
    const Case cases[] = {
        {"/bytes/1000", false, 200},
        {"/bytes/1001", true, 200},
        {"/chunked/1000", false, 200},
        {"/chunked/1001", true, 200},
        {"/endless", true, 200},
        {"/status/404", false, 404},
    };
    // Capturing starts before the first request, so no error line from this test is missed.
    LogCapture log;
    client->setMaxResponseSize(1000);
    // Far longer than the wait below: the endless reply must be cut off, not timed out.
    client->setTotalTimeout(60s);
    for (const Case& test : cases)
        client->send(makeRequest(eng::HttpRequest::Type::Get, server.url(test.path), test.path));
    ASSERT_TRUE(deliverUntil(std::size(cases)));

    for (const Reply& reply : recorder.replies) {
        SCOPED_TRACE(reply.tag);
        const auto test = std::find_if(std::begin(cases), std::end(cases),
                                       [&reply](const Case& c) { return c.path == reply.tag; });
        ASSERT_NE(test, std::end(cases));
        EXPECT_EQ(reply.code, test->expectedCode);
        // Two separate conditions: a body over the limit fails despite its status 200, and the 404
        // fails despite its short body.
        EXPECT_EQ(reply.succeed, !test->tooLong && test->expectedCode == 200) << reply.error;
        if (test->tooLong) {
            EXPECT_EQ(reply.body, "");
            EXPECT_NE(reply.error.find("longer than the limit of 1000 bytes"), std::string::npos) << reply.error;
        } else if (test->expectedCode == 200) {
            EXPECT_EQ(reply.body.size(), 1000u);
        }
    }
    // The refusals are errors; the 404 stays a warning.
    EXPECT_EQ(log.errors().size(), 3u) << log.all();
    for (const std::string& line : log.errors())
        EXPECT_NE(line.find("longer than the limit"), std::string::npos) << line;
}

TEST_F(HttpClientTest, TheDefaultLimitTakesAConfigurationFileButNotMore)
{
    // Taken from the client's constant, so the edge moves along if the default changes. The sizes
    // are 1048576 bytes, exactly the limit, and one byte more.
    const std::size_t limit = eng::HttpClient::DefaultMaxResponseSize;
    const std::size_t sizes[] = {1u << 20, limit, limit + 1};
    for (const std::size_t size : sizes)
        client->send(makeRequest(eng::HttpRequest::Type::Get, server.url("/bytes/" + std::to_string(size)), std::to_string(size)));
    ASSERT_TRUE(deliverUntil(std::size(sizes)));

    for (const Reply& reply : recorder.replies) {
        SCOPED_TRACE(reply.tag);
        const bool fits = std::stoul(reply.tag) <= limit;
        EXPECT_EQ(reply.succeed, fits) << reply.error;
        // A refused reply hands over no partial body, so a callback cannot mistake the first part
        // for the whole.
        EXPECT_EQ(reply.body.size(), fits ? std::stoul(reply.tag) : 0u);
    }
}

TEST_F(HttpClientTest, RequestsRunTogetherAndAreDeliveredInCompletionOrder)
{
    // The server answers none of the four until all four are open at once.
    const int together = 4;
    // If the client ran fewer than four requests at once, none of these would be answered and the
    // wait below would run out.
    for (int i = 0; i < together; ++i)
        client->send(makeRequest(eng::HttpRequest::Type::Get, server.url("/together/4"), "together"));
    // Sent before the fast one on purpose: delivery in sending order would put "slow" first and
    // fail the last check.
    client->send(makeRequest(eng::HttpRequest::Type::Get, server.url("/delay/1500"), "slow"));
    client->send(makeRequest(eng::HttpRequest::Type::Get, server.url("/echo"), "fast"));
    ASSERT_TRUE(deliverUntil(together + 2));

    std::vector<std::string> tags;
    for (const Reply& reply : recorder.replies) {
        EXPECT_TRUE(reply.succeed) << reply.tag << ": " << reply.error;
        tags.push_back(reply.tag);
    }
    EXPECT_EQ(std::count(tags.begin(), tags.end(), "together"), together);
    const auto fast = std::find(tags.begin(), tags.end(), "fast");
    const auto slow = std::find(tags.begin(), tags.end(), "slow");
    // Both iterators point into the same vector, so the comparison is one of delivery positions.
    EXPECT_LT(fast, slow);
}

TEST_F(HttpClientTest, CallbacksRunOnlyFromDeliverResponsesOnItsThread)
{
    eng::HttpRequest* request = makeRequest(eng::HttpRequest::Type::Get, server.url("/echo"), "one");
    client->send(request);
    // The reply has finished by now, yet nothing is recorded: completion alone must not run a
    // callback.
    ASSERT_TRUE(waitUntilFinished(1));
    EXPECT_TRUE(recorder.replies.empty());

    client->deliverResponses();
    ASSERT_EQ(recorder.replies.size(), 1u);
    EXPECT_EQ(recorder.replies[0].thread, std::this_thread::get_id());
    EXPECT_EQ(recorder.replies[0].request, request);
    // finishedCount covers replies that still wait for delivery, so it drops to 0 here, and the
    // second delivery below finds nothing to repeat.
    EXPECT_EQ(client->finishedCount(), 0u);

    client->deliverResponses();
    EXPECT_EQ(recorder.replies.size(), 1u);
}

TEST_F(HttpClientTest, TheDirectorsFrameDeliversReplies)
{
    client->send(makeRequest(eng::HttpRequest::Type::Get, server.url("/echo"), "framed"));
    ASSERT_TRUE(waitUntilFinished(1));
    EXPECT_TRUE(recorder.replies.empty());

    // A single frame must be enough, because the reply is already waiting when it starts. The test
    // never calls deliverResponses itself.
    eng::Director::getInstance()->stepFrame(1.0f / 60);
    ASSERT_EQ(recorder.replies.size(), 1u);
    EXPECT_TRUE(recorder.replies[0].succeed);
    EXPECT_EQ(recorder.replies[0].tag, "framed");
}

TEST_F(HttpClientTest, RequestAndTargetLiveUntilTheCallbackHasRun)
{
    int requestDeletions = 0;
    int targetDeletions = 0;
    auto* target = new Recorder(&targetDeletions);
    auto* request = new CountedRequest(&requestDeletions);
    request->setUrl(server.url("/echo"));
    request->setResponseCallback(target, eng::selector(&Recorder::onResponse));
    bool aliveInCallback = false;
    // Looks at the counters from inside the callback, the last moment at which both objects must
    // still exist.
    target->onReply = [&](eng::HttpResponse*) { aliveInCallback = requestDeletions == 0 && targetDeletions == 0; };

    client->send(request);
    // Created with new, each object starts with one reference owned by the test. After these
    // releases and the drain, only the client's references keep the two alive until delivery.
    request->release();
    target->release();
    eng::AutoreleasePool::current().drain();
    ASSERT_TRUE(waitUntilFinished(1));
    EXPECT_EQ(requestDeletions, 0);
    EXPECT_EQ(targetDeletions, 0);

    client->deliverResponses();
    EXPECT_TRUE(aliveInCallback);
    // Delivery drops the client's references, so both objects are deleted by the time it returns
    // and neither pointer may be used below.
    EXPECT_EQ(requestDeletions, 1);
    EXPECT_EQ(targetDeletions, 1);
}

TEST_F(HttpClientTest, ShutdownReleasesRequestsInFlightOnceWithoutCallingBack)
{
    int requestDeletions = 0;
    int targetDeletions = 0;
    auto* target = new Recorder(&targetDeletions);
    // One request is still waiting for its answer at shutdown, while the other has finished but is
    // not delivered. The client must let go of both kinds.
    for (const char* path : {"/delay/20000", "/status/404"}) {
        auto* request = new CountedRequest(&requestDeletions);
        request->setUrl(server.url(path));
        request->setResponseCallback(target, eng::selector(&Recorder::onResponse));
        client->send(request);
        request->release();
    }
    target->release();
    ASSERT_TRUE(waitUntilFinished(1));

    // Both requests share one target, hence two request deletions but one target deletion.
    // TearDown calls destroyInstance again, so that call must also work when there is no instance.
    eng::HttpClient::destroyInstance();
    EXPECT_EQ(requestDeletions, 2);
    EXPECT_EQ(targetDeletions, 1);
}

TEST_F(HttpClientTest, CallbackMaySendTheNextRequest)
{
    RefusingPort refusing;
    // The hook sends from within deliverResponses, so the client has to accept a new request while
    // it is delivering. The retry gets a real status, so the condition is false the second time
    // and the chain ends.
    recorder.onReply = [&](eng::HttpResponse* response) {
        if (response->getResponseCode() == eng::HttpResponse::NoReply)
            client->send(makeRequest(eng::HttpRequest::Type::Get, server.url("/echo"), "retry"));
    };
    client->send(makeRequest(eng::HttpRequest::Type::Get, "127.0.0.1:" + std::to_string(refusing.port()), "first"));
    ASSERT_TRUE(deliverUntil(2));
    EXPECT_EQ(recorder.replies[0].tag, "first");
    EXPECT_EQ(recorder.replies[1].tag, "retry");
    EXPECT_TRUE(recorder.replies[1].succeed);
}

TEST_F(HttpClientTest, FailuresNeverLogTheBodyOrTheQuery)
{
    // The sink may be called from a thread other than the test's, so appending to the lines is
    // locked.
    std::mutex linesMutex;
    std::vector<std::string> lines;
    eng::LogSink previous = eng::setLogSink([&](eng::LogLevel, const std::string& line) {
        std::lock_guard<std::mutex> lock(linesMutex);
        lines.push_back(line);
    });
    eng::HttpRequest* request = makeRequest(eng::HttpRequest::Type::Post, server.url("/status/500?token=query-secret"), "secret");
    const std::string body = "token=body-secret";
    request->setRequestData(body.data(), body.size());
    client->send(request);
    // The result is kept and asserted only after the old sink is back. A failing ASSERT leaves the
    // function at once, and the sink refers to local variables that would be gone by then.
    const bool delivered = deliverUntil(1);
    eng::setLogSink(previous);

    ASSERT_TRUE(delivered);
    // Without a logged line the loop below would pass without checking anything.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("body-secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("query-secret"), std::string::npos) << line;
    }
}

} // namespace
