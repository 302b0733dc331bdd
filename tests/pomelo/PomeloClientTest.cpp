/*
 * Runs the pomelo client against a real game server process and checks what it reports for
 * replies, pushes, kicks, lost connections and malformed bytes. The fixture starts the server with
 * a scenario file, and a test then connects a ClientProbe, sends requests over the socket and
 * scripts the server through separate commands. Results arrive on the client's loop thread, so a
 * test waits for a count or a disconnect before it reads them. Tests that loop over cases destroy
 * the client and stop the server at the end of each round, so the next case starts with request id
 * 1 again.
 */
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/pomelo/ClientProbe.h"
#include "tests/support/PomeloLogCapture.h"
#include "tests/support/NodeServerProcess.h"
#include "tests/support/UnusedPort.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string scenario(const char* name)
{
    return std::string(ZR_TEST_FIXTURES) + "/pomelo/" + name;
}

class PomeloClientTest : public ::testing::Test {
protected:
    // A fatal assertion returns from the function that holds it, which therefore has to be void.
    // Port 0 lets the system pick a free port, and `connect` asks the server object which one it
    // was.
    void startServer(const char* name)
    {
        ASSERT_TRUE(server_.start(ZR_SOURCE_DIR, "game_server.js",
                                  {"--port", "0", "--scenario", scenario(name)}))
            << "the test game server did not start (scripts/deps installs it)";
    }

    void connect(ClientProbe& probe)
    {
        ASSERT_EQ(probe.connect(server_.port()), 0) << logs_.all();
    }

    // The server's stdin and the client's socket are separate roads: before scripting bytes
    // that answer a request, wait until the server has really received that request.
    bool waitForServerRequests(int count)
    {
        // The opening quote is part of the search text, so the `compressedRequests` counter in the
        // same stats reply cannot match by its ending.
        const std::string wanted = "\"requests\":" + std::to_string(count);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (server_.command(R"({"cmd":"stats"})").find(wanted) != std::string::npos)
                return true;
            // Each round asks the server again, so a short sleep keeps the poll from spinning. The
            // steady clock keeps the ten-second limit unaffected by changes to the system time.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Members are destroyed in reverse order, so the log capture outlives the server process. A
    // probe local to a test body is gone before either of them.
    PomeloLogCapture logs_;
    NodeServerProcess server_;
};

TEST_F(PomeloClientTest, HandshakeDeliversUserAndRequestsWorkWithEveryServerSetting)
{
    struct Case {
        const char* scenario;
        bool compressed;
    };
    // The flag says whether the one request sent below should be counted as compressed, which is
    // expected only with the dictionary scenario.
    const Case cases[] = {{"plain.json", false}, {"heartbeat.json", false}, {"dictionary.json", true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scenario);
        startServer(test.scenario);
        ClientProbe probe;
        connect(probe);

        json_error_t error;
        json_t* user = json_loads(probe.handshakeUser().c_str(), 0, &error);
        ASSERT_TRUE(json_is_integer(json_object_get(user, "serverTime")));
        // `serverTime` is compared with this machine's clock in seconds. The margin of 5 allows
        // for the time between the handshake and this line.
        EXPECT_NEAR(double(json_integer_value(json_object_get(user, "serverTime"))),
                    double(std::time(nullptr)), 5.0);
        json_decref(user);

        ASSERT_EQ(probe.send("test.echo", R"({"text":"首领","n":1})"), 0);
        ASSERT_TRUE(probe.waitForCompletions(1));
        EXPECT_EQ(probe.completions()[0].status, 0);
        // The keys come back sorted by the probe's dump, so `n` stands before `text` although the
        // request was written the other way round.
        EXPECT_EQ(probe.completions()[0].reply,
                  R"({"code":200,"echo":{"n":1,"text":"首领"},"route":"test.echo"})");

        const std::string stats = server_.command(R"({"cmd":"stats"})");
        EXPECT_NE(stats.find(test.compressed ? R"("compressedRequests":1)"
                                             : R"("compressedRequests":0)"),
                  std::string::npos) << stats;
        EXPECT_NE(stats.find(R"("droppedBeforeAck":0)"), std::string::npos) << stats;
        // The client goes first, so stopping the server cannot be what ends its connection. Both
        // must be finished before the next case reuses `server_`.
        probe.destroyClient();
        server_.stop();
    }
}

TEST_F(PomeloClientTest, IdsCountUpFromOneAndUnknownRoutesGetCode500)
{
    startServer("plain.json");
    ClientProbe probe;
    connect(probe);
    const char* routes[] = {"test.echo", "no.such.route", "connector.entryHandler.entry"};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(probe.send(routes[i], "{}"), 0);
        // Waiting for the total of `i + 1` before the next send keeps one request in flight at a
        // time, so position `i` in the completions belongs to `routes[i]`.
        ASSERT_TRUE(probe.waitForCompletions(i + 1));
    }
    const auto done = probe.completions();
    EXPECT_EQ(done[0].id, 1u);
    EXPECT_EQ(done[1].id, 2u);
    EXPECT_EQ(done[2].id, 3u);
    // The server's refusal of an unknown route is an ordinary reply with a code in its body. A
    // request that failed in the client would have left an empty reply here.
    EXPECT_EQ(done[1].reply, R"({"code":500})");
    EXPECT_EQ(done[2].reply, R"({"code":200,"player":{"gold":500,"name":"首领"}})");
}

TEST_F(PomeloClientTest, ResponsesArriveOutOfOrderAndMatchTheirRequests)
{
    startServer("plain.json");
    ClientProbe probe;
    connect(probe);
    // All three are sent before any wait. Request 1 is held for 400 ms, request 2 not at all and
    // request 3 for 200 ms, so the replies come back as 2, 3, 1. Each tag equals its request's id,
    // which shows that a reply was matched by id and not by arrival.
    const int delays[] = {400, 0, 200};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(probe.send("test.echo", R"({"delayMs":)" + std::to_string(delays[i]) +
                                              R"(,"tag":)" + std::to_string(i + 1) + "}"), 0);
    ASSERT_TRUE(probe.waitForCompletions(3));
    const auto done = probe.completions();
    const uint32_t expectedOrder[] = {2, 3, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(done[i].id, expectedOrder[i]);
        EXPECT_NE(done[i].reply.find(R"("tag":)" + std::to_string(done[i].id)), std::string::npos)
            << done[i].reply;
    }
}

TEST_F(PomeloClientTest, AThousandRequestsInFlightEachGetTheirOwnReply)
{
    startServer("plain.json");
    ClientProbe probe;
    connect(probe);
    constexpr int kRequests = 1000;
    for (int i = 1; i <= kRequests; ++i)
        ASSERT_EQ(probe.send("test.echo", R"({"n":)" + std::to_string(i) + "}"), 0);
    ASSERT_TRUE(probe.waitForCompletions(kRequests));
    // One extra slot lets an id index the vector directly, from 1 to 1000, with slot 0 unused. A
    // second completion for the same id finds its slot already set.
    std::vector<bool> seen(kRequests + 1, false);
    for (const auto& done : probe.completions()) {
        ASSERT_EQ(done.status, 0);
        ASSERT_GE(done.id, 1u);
        ASSERT_LE(done.id, uint32_t(kRequests));
        EXPECT_FALSE(seen[done.id]);
        // The closing brace is part of the search, so the text for id 1, `"n":1}`, does not match
        // a reply that carries `"n":10}`.
        seen[done.id] = true;
        // Requests were sent in order from one thread, so id i carried n = i.
        EXPECT_NE(done.reply.find(R"("n":)" + std::to_string(done.id) + "}"), std::string::npos);
    }
}

TEST_F(PomeloClientTest, PushesArriveInOrderAfterTheReplyWithPlainAndCompressedRoutes)
{
    struct Case {
        const char* scenario;
        std::vector<std::string> pushes;
    };
    const Case cases[] = {
        {"plain.json", {R"({"count":1,"route":"msg.unread"})", R"({"route":"chat.clan","text":"你好"})",
                        R"({"n":3,"route":"broadcast"})"}},
        {"dictionary.json", {R"({"clan":7,"route":"clan.joined"})", R"({"hp":90,"route":"cwar.update"})"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scenario);
        startServer(test.scenario);
        ClientProbe probe;
        connect(probe);
        ASSERT_EQ(probe.send("test.pushes", "{}"), 0);
        ASSERT_TRUE(probe.waitForNotifies(test.pushes.size()));
        EXPECT_EQ(probe.notifies(), test.pushes);
        // The timeline must hold the reply first and then one "notify" for each push. For the
        // plain scenario that is "response:1" followed by three entries. The contents of the
        // pushes were compared just above, since the timeline keeps only event names.
        std::vector<std::string> expected = {"response:1"};
        expected.insert(expected.end(), test.pushes.size(), "notify");
        EXPECT_EQ(probe.timeline(), expected);
        probe.destroyClient();
        server_.stop();
    }
}

TEST_F(PomeloClientTest, EscapedNulsInTextsAreDecodedAndKeepTheLink)
{
    startServer("plain.json");
    ClientProbe probe;
    connect(probe);
    // This request gets no answer of its own, so id 1 stays open for the scripted reply below.
    // Waiting for the server to count it keeps that reply from arriving before the request.
    ASSERT_EQ(probe.send("test.hang", "{}"), 0);
    ASSERT_TRUE(waitForServerRequests(1));
    // The reply {"t":"a\u0000b"} to request 1, then a push of {"text":"a\u0000b","route":"chat"}.
    ASSERT_FALSE(server_.command(R"({"cmd":"raw","hex":"0400001204017b2274223a22615c753030303062227d"})").empty());
    ASSERT_FALSE(server_.command(R"({"cmd":"raw","hex":"0400002a06066e6f746966797b2274657874223a22615c7530303030)"
                                 R"(62222c22726f757465223a2263686174227d"})")
                     .empty());
    ASSERT_TRUE(probe.waitForNotifies(1));
    EXPECT_EQ(probe.notifies(), std::vector<std::string>{R"({"route":"chat","text":"a\u0000b"})"});
    // A further request that gets its reply shows that the connection outlived both messages.
    ASSERT_EQ(probe.send("test.echo", "{}"), 0);
    ASSERT_TRUE(probe.waitForCompletions(2));
    EXPECT_EQ(probe.timeline(), (std::vector<std::string>{"response:1", "notify", "response:2"}));
    probe.destroyClient();
}

TEST_F(PomeloClientTest, PushesMergedByTheDozenAndDrippedByteByByteAllArrive)
{
    startServer("dictionary.json");
    ClientProbe probe;
    connect(probe);
    // Twelve pushes come from this command and two more from the "test.pushes" request, hence the
    // 14 below. The drip command is given before that request, so the reply and its two pushes are
    // the ones sent after the switch.
    ASSERT_FALSE(server_.command(R"({"cmd":"push","count":12,"body":{"route":"msg.vip"}})").empty());
    ASSERT_FALSE(server_.command(R"({"cmd":"drip"})").empty());
    ASSERT_EQ(probe.send("test.pushes", "{}"), 0);
    ASSERT_TRUE(probe.waitForNotifies(14));
    const auto notifies = probe.notifies();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(notifies[i], R"({"route":"msg.vip","seq":)" + std::to_string(i) + "}");
    EXPECT_EQ(notifies[12], R"({"clan":7,"route":"clan.joined"})");
    EXPECT_EQ(notifies[13], R"({"hp":90,"route":"cwar.update"})");
    EXPECT_EQ(probe.count("response:1"), 1);
}

TEST_F(PomeloClientTest, KickRaisesOneKickThenOneDisconnect)
{
    struct Case {
        const char* name;
        bool byRoute;
    };
    const Case cases[] = {{"after a reply", true}, {"on its own", false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        startServer("plain.json");
        ClientProbe probe;
        connect(probe);
        if (test.byRoute)
            ASSERT_EQ(probe.send("test.kick", "{}"), 0);
        else
            ASSERT_FALSE(server_.command(R"({"cmd":"kick","reason":"other login"})").empty());
        // The disconnect is the last event expected, so once it has been recorded the whole
        // timeline can be compared without another wait.
        ASSERT_TRUE(probe.waitForDisconnect());
        std::vector<std::string> expected = {"onKick", "disconnect"};
        // Only the kick that was asked for by a request has a reply in front of it. The full
        // expectation is then "response:1", "onKick", "disconnect".
        if (test.byRoute)
            expected.insert(expected.begin(), "response:1");
        EXPECT_EQ(probe.timeline(), expected);
        EXPECT_EQ(probe.kicks(), std::vector<std::string>{R"({"reason":"other login"})"});
        // Once the disconnect has been reported, a send is refused with -1 and its callback does
        // not run, so the probe deletes that request itself.
        EXPECT_EQ(probe.send("test.echo", "{}"), -1);
        probe.destroyClient();
        EXPECT_EQ(probe.count("disconnect"), 1) << "destroying must not report the drop again";
        server_.stop();
    }
}

// The kick comes in the same read as the handshake reply, so the connection stands and ends
// before `connect` has woken up: it still reports the connection it made, and the drop comes
// as the one "disconnect". Repeated, since which thread runs first varies.
TEST_F(PomeloClientTest, AKickRightBehindTheHandshakeStillReportsTheConnection)
{
    startServer("kicked_at_handshake.json");
    // One server serves all the rounds, but each round needs a new probe because a client can
    // connect only once.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        ClientProbe probe;
        ASSERT_EQ(probe.connect(server_.port()), 0) << logs_.all();
        ASSERT_TRUE(probe.waitForDisconnect());
        EXPECT_EQ(probe.timeline(), (std::vector<std::string>{"onKick", "disconnect"}));
        EXPECT_EQ(probe.send("test.echo", "{}"), -1);
        probe.destroyClient();
        EXPECT_EQ(probe.count("disconnect"), 1);
    }
}

TEST_F(PomeloClientTest, DropMidRequestFailsItOnceAndLaterSendsAreRefused)
{
    struct Case {
        const char* name;
        const char* route;
        bool dropByCommand;
    };
    const Case cases[] = {{"server closes on the request", "test.close", false},
                          {"server drops while the request waits", "test.hang", true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        startServer("plain.json");
        ClientProbe probe;
        connect(probe);
        ASSERT_EQ(probe.send(test.route, "{}"), 0);
        if (test.dropByCommand) {
            // The first request is never answered, so a second one on the same connection shows
            // how far the server has got. When the reply to id 2 is back, the server has also read
            // id 1, and the drop strikes a request that is really waiting there.
            ASSERT_EQ(probe.send("test.echo", "{}"), 0);
            ASSERT_TRUE(probe.waitForCompletions(1));
            ASSERT_FALSE(server_.command(R"({"cmd":"drop"})").empty());
        }
        ASSERT_TRUE(probe.waitForDisconnect());
        EXPECT_EQ(probe.count("failed:1"), 1);
        EXPECT_EQ(probe.count("disconnect"), 1);
        EXPECT_EQ(probe.send("test.echo", "{}"), -1);
        // Destroying the client also fails what is still pending, so the counts are taken again
        // afterwards: neither the failed request nor the drop may be reported twice.
        probe.destroyClient();
        EXPECT_EQ(probe.count("failed:1"), 1);
        EXPECT_EQ(probe.count("disconnect"), 1);
        server_.stop();
    }
}

// Whether a failed request may have reached the server decides whether it may be sent again:
// one too large to send never left; one the connection lost after writing it did.
TEST_F(PomeloClientTest, AFailedRequestTellsWhetherItLeft)
{
    struct Case {
        const char* name;
        const char* route;
        bool tooLarge;
        bool dropByCommand;
        bool left;
    };
    const Case cases[] = {
        {"too large to send", "test.echo", true, false, false},
        {"the server closes on it", "test.close", false, false, true},
        {"the server drops while it waits", "test.hang", false, true, true},
    };
    // The text alone fills the whole bound and the JSON around it adds 11 more characters, so the
    // body is over the limit whatever value the constant has.
    const std::string largeBody = "{\"text\":\"" + std::string(pomelo::kMaxPackageBody, 'x') + "\"}";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        startServer("plain.json");
        ClientProbe probe;
        connect(probe);
        // Even the body that is too large is accepted with 0. Its failure comes later through the
        // completion, unlike a refused send, which returns -1 and never completes.
        ASSERT_EQ(probe.send(test.route, test.tooLarge ? largeBody : "{}"), 0);
        if (test.dropByCommand) {
            ASSERT_EQ(probe.send("test.echo", "{}"), 0);
            ASSERT_TRUE(probe.waitForCompletions(1));
            ASSERT_FALSE(server_.command(R"({"cmd":"drop"})").empty());
        }
        // With the drop by command the echo completes first and the waiting request second, so two
        // completions are needed. That is also why the failed one is looked up by id and not taken
        // from the front.
        ASSERT_TRUE(probe.waitForCompletions(test.dropByCommand ? 2 : 1));
        const std::vector<ClientProbe::Completion> completions = probe.completions();
        const auto failed = std::find_if(completions.begin(), completions.end(),
                                         [](const ClientProbe::Completion& c) { return c.id == 1; });
        ASSERT_NE(failed, completions.end());
        EXPECT_EQ(failed->status, -1);
        EXPECT_EQ(failed->left, test.left);
        // Only a lost connection ends the client; an unsendable request leaves it working.
        EXPECT_EQ(probe.send("test.echo", "{}"), test.tooLarge ? 0 : -1);
        probe.destroyClient();
        server_.stop();
    }
}

TEST_F(PomeloClientTest, ResendingFromAFailedCompletionIsRefusedOnTheLoopThread)
{
    startServer("plain.json");
    ClientProbe probe;
    connect(probe);
    // These are written on the loop thread and read by the test's thread, hence the atomics.
    std::atomic<int> resendResult{0};
    std::atomic<bool> done{false};
    json_t* body = json_object();
    auto* request = new pomelo::Request();
    // This send goes straight to the client, so the probe does not record its completion and
    // `waitForCompletions` would not see it. The test waits for the disconnect, which the probe
    // still records.
    ASSERT_EQ(probe.client().send(request, "test.close", body,
                                  [&](pomelo::Request* failed, int status, json_t*) {
        EXPECT_EQ(status, -1);
        // What the game's link does on a failure: send the same thing again at once.
        auto* again = new pomelo::Request();
        resendResult = probe.client().send(again, "test.echo", body, [](pomelo::Request* r, int, json_t*) {
            delete r;
        });
        // A refused send leaves the request with its caller and never runs the callback, so it is
        // deleted here. Had it been accepted, the callback would delete it.
        if (resendResult != 0)
            delete again;
        delete failed;
        done = true;
    }), 0);
    ASSERT_TRUE(probe.waitForDisconnect());
    // This joins the loop thread, so the callback, which uses `body` and the two results by
    // reference, can no longer be running when they are released and read.
    probe.destroyClient();
    json_decref(body);
    EXPECT_TRUE(done);
    EXPECT_EQ(resendResult, -1);
}

// Each completion sends the next request from the loop thread, as the game's link and the
// benchmarks do; one in the chain is too large to send and fails. Every request completes
// once, in order, and none inside the `send` that was sending another.
TEST_F(PomeloClientTest, RequestsSentFromCompletionsCompleteInOrderAndNeverInsideSend)
{
    startServer("plain.json");
    ClientProbe probe;
    connect(probe);
    constexpr int kChain = 200;
    constexpr int kTooLarge = 100;
    json_t* smallBody = json_object();
    json_t* largeBody = json_pack("{s:s}", "text", std::string(pomelo::kMaxPackageBody, 'x').c_str());
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<std::pair<int, int>> completed; // (index, status)
    bool insideSend = false;
    bool completedInsideSend = false;

    std::function<void(int)> sendFrom = [&](int index) {
        // The index travels in the request's user data pointer and is read back in the completion.
        // Going through `intptr_t` gives the integer the width of a pointer.
        auto* request = new pomelo::Request(reinterpret_cast<void*>(static_cast<intptr_t>(index)));
        // The same object is changed for every send. That works because the chain has one request
        // in flight: the next index is written only after the previous completion has come.
        json_object_set_new(smallBody, "n", json_integer(index));
        // Only the loop thread touches the flag: the first send comes from the test's thread.
        const bool fromLoop = index > 0;
        if (fromLoop)
            insideSend = true;
        const int result = probe.client().send(request, "test.echo", index == kTooLarge ? largeBody : smallBody,
                                               [&](pomelo::Request* done, int status, json_t*) {
            // If the client completed a request from within `send`, this would run while the flag
            // is still set. The result is kept once true, so one such case among the 200 is enough
            // to fail the test.
            completedInsideSend = completedInsideSend || insideSend;
            const int doneIndex = static_cast<int>(reinterpret_cast<intptr_t>(done->userData()));
            delete done;
            {
                std::lock_guard<std::mutex> lock(mutex);
                completed.emplace_back(doneIndex, status);
            }
            // Sending from here continues the chain even after a failure, so index 101 follows the
            // oversized index 100. Since no completion runs inside `send`, the calls do not nest
            // and the stack does not grow with the chain.
            if (doneIndex + 1 < kChain)
                sendFrom(doneIndex + 1);
            else
                finished.notify_all();
        });
        if (fromLoop)
            insideSend = false;
        EXPECT_EQ(result, 0) << index;
    };
    sendFrom(0);
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(finished.wait_for(lock, std::chrono::seconds(20),
                                      [&] { return completed.size() == size_t(kChain); }))
            << completed.size() << " completed\n" << logs_.all();
    }
    // After the join no callback can touch `completed` or the bodies, so the checks below read the
    // vector without the lock.
    probe.destroyClient();
    json_decref(smallBody);
    json_decref(largeBody);

    EXPECT_FALSE(completedInsideSend);
    for (int i = 0; i < kChain; ++i) {
        EXPECT_EQ(completed[size_t(i)].first, i);
        EXPECT_EQ(completed[size_t(i)].second, i == kTooLarge ? -1 : 0) << i;
    }
    EXPECT_TRUE(logs_.contains("too large to send")) << logs_.all();
}

TEST_F(PomeloClientTest, DestroyFailsEveryPendingRequestOnceFromAnotherThread)
{
    startServer("plain.json");
    ClientProbe probe;
    connect(probe);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(probe.send("test.hang", "{}"), 0);
    // Nothing has to be waited for afterwards: destroying the client joins its loop thread, and
    // joining this thread makes all that was recorded visible to the test.
    std::thread([&] { probe.destroyClient(); }).join();
    const auto done = probe.completions();
    ASSERT_EQ(done.size(), 5u);
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(done[i].id, i + 1);
        EXPECT_EQ(done[i].status, -1);
    }
    EXPECT_EQ(probe.count("disconnect"), 1);
}

TEST_F(PomeloClientTest, HeartbeatsKeepAnIdleConnectionAlive)
{
    startServer("heartbeat.json");
    ClientProbe probe;
    connect(probe);
    // Three intervals of idling: without heartbeats the server would close after two.
    EXPECT_FALSE(probe.waitForDisconnect(3200));
    ASSERT_EQ(probe.send("test.echo", "{}"), 0);
    ASSERT_TRUE(probe.waitForCompletions(1));
    EXPECT_EQ(probe.completions()[0].status, 0);
    const std::string stats = server_.command(R"({"cmd":"stats"})");
    json_error_t error;
    json_t* parsed = json_loads(stats.c_str(), 0, &error);
    // The count is parsed as a number because only a lower bound is certain. About three
    // heartbeats fit into 3.2 seconds at one per second, and asking for two leaves room for one
    // that is late.
    EXPECT_GE(json_integer_value(json_object_get(parsed, "heartbeats")), 2) << stats;
    json_decref(parsed);
}

TEST_F(PomeloClientTest, ASilentServerIsDetectedWithinTwoHeartbeatIntervals)
{
    startServer("heartbeat.json");
    ClientProbe probe;
    connect(probe);
    ASSERT_FALSE(server_.command(R"({"cmd":"stall"})").empty());
    const auto stalled = Clock::now();
    // The send is still accepted, since the client cannot know yet that the server has gone quiet.
    // The request stays pending and fails when the heartbeat time-out closes the connection.
    ASSERT_EQ(probe.send("test.echo", "{}"), 0);
    // This limit is wider than the 2.9 seconds checked below, so a late detection shows up as a
    // failed time check and not merely as a missing disconnect.
    ASSERT_TRUE(probe.waitForDisconnect(5000));
    const auto elapsed = Clock::now() - stalled;
    // The last thing heard came at most one interval before the stall (1 s heartbeat), so the
    // time-out falls between one and two intervals after it; the margin covers a loaded
    // machine and stays short of a third interval.
    EXPECT_LT(elapsed, std::chrono::milliseconds(2900));
    EXPECT_TRUE(logs_.contains("heartbeat timeout")) << logs_.all();
    EXPECT_EQ(probe.timeline(), (std::vector<std::string>{"failed:1", "disconnect"}));
}

TEST_F(PomeloClientTest, FailedConnectsReturnMinusOneWithinTheirBound)
{
    struct Case {
        const char* name;
        const char* scenario; // null: nothing listens
        bool acceptHandshake;
        const char* reason;
    };
    const Case cases[] = {
        {"connection refused", nullptr, true, "connect: connection refused"},
        {"handshake never answered", "silent.json", true, "no handshake before the time-out"},
        {"handshake refused by the server", "refused.json", true, "refused with code 501"},
        {"handshake refused by the application", "plain.json", false, "refused by the application"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        int port = unusedPort();
        if (test.scenario) {
            startServer(test.scenario);
            port = server_.port();
        }
        // Declared before the client, so it is still alive if a listener runs while the client is
        // being destroyed.
        std::atomic<int> events{0};
        pomelo::Client client;
        for (const char* event : {pomelo::Client::kEventDisconnect, pomelo::Client::kEventKick})
            client.addListener(event, [&](const char*, json_t*) { ++events; });
        // Only the last case answers false: there the server accepts the handshake and the
        // application turns it down.
        client.setHandshakeCallback([&](json_t*) { return test.acceptHandshake; });
        // With a bound of 500 ms the unanswered handshake ends well inside the two seconds allowed
        // below, which leave room for a slow machine.
        ASSERT_TRUE(client.setConnectTimeout(500));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);

        const auto started = Clock::now();
        EXPECT_EQ(client.connect(address), -1);
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(2));
        EXPECT_TRUE(logs_.contains(test.reason)) << logs_.all();
        EXPECT_EQ(client.connect(address), -1) << "a client connects once";
        auto* request = new pomelo::Request();
        json_t* body = json_object();
        EXPECT_EQ(client.send(request, "test.echo", body, [](pomelo::Request*, int, json_t*) {}), -1);
        json_decref(body);
        delete request;
        EXPECT_EQ(events, 0) << "a connection that never stood raises no events";
        server_.stop();
    }
}

TEST_F(PomeloClientTest, SendRefusesBeforeConnectAndUnusableArguments)
{
    startServer("plain.json");
    ClientProbe probe;
    EXPECT_EQ(probe.send("test.echo", "{}"), -1);
    connect(probe);
    EXPECT_FALSE(probe.client().addListener(pomelo::Client::kEventNotify, [](const char*, json_t*) {}))
        << "listeners are fixed once connecting";
    EXPECT_EQ(probe.send("", "{}"), -1);
    EXPECT_EQ(probe.send(std::string(300, 'r').c_str(), "{}"), -1);
    // The probe cannot parse this text and passes a null body on, so this checks that the client
    // refuses a request without a body.
    EXPECT_EQ(probe.send("test.echo", "not json"), -1);
    // Only refused sends so far: the first accepted request still gets id 1.
    ASSERT_EQ(probe.send("test.echo", "{}"), 0);
    ASSERT_TRUE(probe.waitForCompletions(1));
    EXPECT_EQ(probe.completions()[0].id, 1u);
}

// Bytes a broken server might send while request 1 ("test.hang") waits.
TEST_F(PomeloClientTest, BadServerBytesCloseWithAReasonOrAreSkipped)
{
    struct Case {
        const char* name;
        const char* hex;
        // True when the bytes must end the connection, false when the client must log the message,
        // skip it and carry on.
        bool closes;
        const char* reason;
    };
    const Case cases[] = {
        {"unknown package type", "06000000", true, "unknown package type 6"},
        {"oversized length", "04ffffff", true, "over the bound"},
        {"truncated id", "040000020481", true, "message id is truncated"},
        {"id longer than 32 bits", "0400000604ffffffff7f", true, "longer than 32 bits"},
        {"route length past the body", "04000004061061 62", true, "route runs past the end"},
        {"response body not JSON", "04000006" "0401" "6e6f7065", true, "response body is not JSON"},
        {"push body not JSON", "0400000a" "06066e6f74696679" "7b7b", true, "push body is not JSON"},
        {"gzip body", "04000004" "14017b7d", true, "gzip"},
        {"data message type 5", "040000020a00", true, "unknown message type 5"},
        {"response to an unknown id", "04000004" "04637b7d", false, "unknown request 99"},
        {"push with an unknown route code", "04000005" "0709997b7d", false, "unknown route code 2457"},
        {"push on another route", "04000008" "0604636861747b7d", false, "push on route \"chat\" skipped"},
        {"push body that is not an object", "0400000a" "06066e6f74696679" "5b5d", false, "not an object"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        startServer("plain.json");
        ClientProbe probe;
        connect(probe);
        // Request 1 stays open in every case. Where the connection closes, it is the one that must
        // fail, and where it survives, it must remain untouched.
        ASSERT_EQ(probe.send("test.hang", "{}"), 0);
        ASSERT_TRUE(waitForServerRequests(1));
        std::string hex = test.hex;
        // One of the literals holds a blank to set its bytes apart, and the command is given plain
        // hex digits without gaps.
        hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
        ASSERT_FALSE(server_.command(R"({"cmd":"raw","hex":")" + hex + "\"}").empty());
        if (test.closes) {
            ASSERT_TRUE(probe.waitForDisconnect());
            EXPECT_EQ(probe.timeline(), (std::vector<std::string>{"failed:1", "disconnect"}));
        } else {
            // The echo is request 2, and its reply shows that the client read on past the skipped
            // message. A timeline holding only "response:2" also shows that the bad message raised
            // no event and did not complete request 1.
            ASSERT_EQ(probe.send("test.echo", "{}"), 0);
            ASSERT_TRUE(probe.waitForCompletions(1));
            EXPECT_EQ(probe.timeline(), (std::vector<std::string>{"response:2"}));
        }
        EXPECT_TRUE(logs_.contains(test.reason)) << logs_.all();
        probe.destroyClient();
        server_.stop();
    }
}

} // namespace
