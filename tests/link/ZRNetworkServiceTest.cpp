/*
 * Runs ZRNetworkService against a local game server and checks what reaches the game: replies,
 * pushes, connection notices and log lines. The fixture's tag recorders and the screens that tests
 * create append text to one shared list, so a single comparison covers both content and order.
 * Deliveries stay queued until a frame is stepped, so a test can hold them back with waitUntil or
 * let them through with stepFrames or pumpUntil. The service and the resource store are singletons
 * that outlive a test, so TearDown has to disconnect the link and release the recorders.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/UnusedPort.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// The recorder turns this notice into "connect_complete 1" for a connection made and
// "connect_complete 0" for a failed one; the digit is the tag of the node that comes with the
// notice.
constexpr const char* tagConnect = "connect_complete";
constexpr const char* tagOtherLogin = "NOTIFICATION_TAG_OTHER_LOGIN";
constexpr const char* tagDisconnect = "NOTIFICATION_TAG_DISCONNECT";
constexpr const char* connectionClosedLog = "game-server connection closed";

// Sorted keys and compact form give equal values equal text whatever order their keys were
// inserted in, so tests can compare strings. A null value, or one jansson can't encode, gives
// "(null)".
std::string dump(const json_t* value)
{
    char* text = json_dumps(value, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
    std::string result = text ? text : "(null)";
    // json_dumps hands its buffer to the caller; free accepts the null of a failed dump.
    free(text);
    return result;
}

// Brings a hand-written literal into the form dump gives a received payload:
// {"route":"msg.unread","count":2} becomes {"count":2,"route":"msg.unread"}.
std::string normalised(const char* json)
{
    json_t* value = json_loads(json, 0, nullptr);
    const std::string text = dump(value);
    json_decref(value);
    return text;
}

// Screens alive, so a test can tell that every request (whose response holds its screen) was
// freed. Main thread only.
int liveScreens = 0;

// A screen that sends requests and records their replies: the echoed body when the server
// echoes, else the whole reply.
class Screen : public eng::Object {
public:
    explicit Screen(std::vector<std::string>& events) : events_(events) { ++liveScreens; }
    ~Screen() override { --liveScreens; }

    // Records the event first, then the number, and calls afterReply last, so a callback that
    // sends or disconnects finds this reply already listed. A reply without an echo, such as
    // {"code":200}, is recorded whole and stops at the missing "seq", because json_object_get
    // returns null for a null object.
    void onReply(json_t& reply)
    {
        const json_t* echo = json_object_get(&reply, "echo");
        events_.push_back("reply " + dump(echo ? echo : &reply));
        const json_t* seq = json_object_get(echo, "seq");
        if (!seq)
            return;
        seqs.push_back(static_cast<int>(json_integer_value(seq)));
        if (afterReply)
            afterReply(seqs.back());
    }

    // Has the extra pointer parameter that the response form with user data calls for.
    void onReplyWithData(json_t& reply, void*) { onReply(reply); }

    // Numbers in the order their handlers ran, which is what the ten-thousand-reply test compares
    // with the log.
    std::vector<int> seqs;
    // Runs after each echoed reply with its "seq", as a screen reacting to it would.
    std::function<void(int seq)> afterReply;

private:
    // Refers to the fixture's list, the same one the recorders write to, so the order between
    // replies and notices is kept.
    std::vector<std::string>& events_;
};

// Observes one tag; for a push tag it also reads and erases the payload stored under its key,
// as the game's observers do.
class TagRecorder : public eng::Object {
public:
    // A key of 0 means the tag carries no stored payload. The registration uses tag_, since the
    // parameter has been moved from by then.
    TagRecorder(std::string tag, int key, std::vector<std::string>& events)
        : tag_(std::move(tag)), key_(key), events_(events)
    {
        eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&TagRecorder::notice), tag_);
    }
    // Ends the registration with the object, so no later notice reaches a recorder whose list
    // belonged to a finished test.
    ~TagRecorder() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }

    // Builds "tag", "tag number" or "tag payload". A push whose payload was already taken by an
    // earlier observer reads "tag (none)".
    void notice(eng::Object* object)
    {
        std::string event = tag_;
        // The cast gives null for a null object or another type, and the event then stays the bare
        // tag.
        if (auto* node = dynamic_cast<eng::Node*>(object))
            event += " " + std::to_string(node->getTag());
        if (key_ != 0) {
            ZRResourcesManager* store = ZRResourcesManager::getInstance();
            // The payload still belongs to the store here, so it is turned into text before the
            // erase below.
            const json_t* payload = store->pendingNotifyDataForKey(key_);
            event += " " + (payload ? dump(payload) : std::string("(none)"));
            store->erasePendingNotifyData(key_);
        }
        events_.push_back(event);
    }

private:
    std::string tag_;
    int key_;
    std::vector<std::string>& events_;
};

struct PushTag {
    const char* tag;
    int key;
};

// Pairs each push tag with the key its payload is stored under. The keys must stay different from
// 0, which TagRecorder takes as "no payload".
const PushTag pushTags[] = {
    {"NOTIFICATION_TAG_MESSAGE_UNREAD", 21}, {"NOTIFICATION_TAG_MESSAGE_BUY_SUCCESS", 22},
    {"NOTIFICATION_TAG_VIP_STATE_CHANGED", 23}, {"NOTIFICATION_TAG_CHAT_CONTENT", 24},
    {"NOTIFICATION_TAG_CLAN_JOINED", 25}, {"NOTIFICATION_TAG_CLAN_DESTORY", 26},
    {"NOTIFICATION_TAG_BROADCAST", 27}, {"NOTIFICATION_TAG_CLAN_KICK", 28},
    {"NOTIFICATION_TAG_CLAN_WAR_UPDATE", 29}, {"NOTIFICATION_TAG_CLAN_WAR_END", 30},
    {"NOTIFICATION_TAG_CLAN_WAR_REVIVE", 31},
};

// Reads the number after the last '=', so "sendRequest:route=test.echo id=17" gives 17; the '=' of
// the route comes earlier and is passed over.
int idInLogLine(const std::string& line)
{
    return std::atoi(line.c_str() + line.rfind('=') + 1);
}

// Takes the process's thread count from Linux's /proc. The label "Threads:" is 8 characters long,
// and atoi skips the blank after it. The result is -1 when the line isn't found.
int threadCount()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0)
            return std::atoi(line.c_str() + 8);
    }
    return -1;
}

class ZRNetworkServiceTest : public testing::Test {
protected:
    // The store must exist before the recorders do: its VIP observer then runs ahead of theirs,
    // and the push test expects the VIP payload to be gone when the recorder looks. The sink goes
    // in before the tests connect, so the link's lines are captured from the start.
    void SetUp() override
    {
        const std::string scenario = std::string(ZR_TEST_FIXTURES) + "/link/game.json";
        ASSERT_TRUE(server_.start(scenario))
            << "the test game server did not start (scripts/deps installs it)";
        previousSink_ = eng::setLogSink([this](eng::LogLevel, const std::string& line) {
            // The link's request thread can log while the main thread searches the lines, hence
            // the lock here and in the readers.
            std::lock_guard<std::mutex> lock(logMutex_);
            logLines_.push_back(line);
        });
        server_.aim();
        // In the game the player's store exists from launch, so its VIP observer is registered
        // before any screen's; make that true here whichever test runs first.
        ZRResourcesManager::getInstance();
        recorders_.push_back(new TagRecorder(tagConnect, 0, events_));
        recorders_.push_back(new TagRecorder(tagOtherLogin, 0, events_));
        recorders_.push_back(new TagRecorder(tagDisconnect, 0, events_));
        for (const PushTag& push : pushTags)
            recorders_.push_back(new TagRecorder(push.tag, push.key, events_));
    }

    // The link is stopped first, so nothing more is queued for the recorders released next. The
    // sink goes back because its lambda holds this fixture, and the screen count is read after the
    // pool is drained, since objects waiting in the pool could still hold screens.
    void TearDown() override
    {
        link_->disconnectServer();
        // Lets go of a clock that a test installed; the ManualClock is a local variable of that
        // test's body.
        eng::Clock::setCurrent(nullptr);
        for (TagRecorder* recorder : recorders_)
            recorder->release();
        eng::AutoreleasePool::current().drain();
        eng::setLogSink(previousSink_);
        EXPECT_EQ(liveScreens, 0) << "a request was not freed";
    }

    // Waits without stepping frames, so whatever arrives stays queued.
    static bool waitUntil(const std::function<bool()>& done, double seconds = 10)
    {
        // The condition is tested before the deadline, so one that already holds succeeds at once.
        // Since no frame runs here, conditions have to look at the queue, the server or the log
        // and not at events_.
        const auto deadline = SteadyClock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (SteadyClock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Runs queued deliveries. Tests also call it after the expected events have arrived, to give
    // an unwanted extra one the chance to show up.
    static void stepFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            eng::Director::getInstance()->stepFrame(1.0f / 60);
    }

    // Counts events by their beginning, so "reply" matches replies whatever their body and
    // tagConnect matches both outcomes.
    int count(const std::string& prefix) const
    {
        return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const std::string& event) {
            return event.rfind(prefix, 0) == 0;
        }));
    }

    // Finds the text anywhere in the lines kept since the last clearLog, so a test that repeats a
    // round must clear the log, or the previous round's line would match.
    bool logged(const std::string& fragment)
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        return std::any_of(logLines_.begin(), logLines_.end(),
                           [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    }

    // Returns copies in the order they were logged, so the caller can go through them without
    // holding the lock.
    std::vector<std::string> logLinesStartingWith(const std::string& prefix)
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        std::vector<std::string> lines;
        for (const std::string& line : logLines_) {
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }

    void clearLog()
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        logLines_.clear();
    }

    // An earlier connect notice left in events_ would end the wait at once, so a test that
    // reconnects clears the list first. The ASSERTs return from this helper alone; after a failure
    // the calling test goes on.
    void connect()
    {
        link_->connectServer();
        ASSERT_TRUE(pumpUntil([this] { return count(tagConnect) > 0; }));
        ASSERT_EQ(events_.back(), std::string(tagConnect) + " 1");
    }

    // Connects and waits for the reply to a first request, so the request thread runs.
    void connectAndWarmUp()
    {
        // The warm-up request counts in the server's "requests", which is why later totals contain
        // an extra 1 for it. Its reply and log lines are cleared, so a test starts with empty
        // lists.
        connect();
        Screen* screen = new Screen(events_);
        send(echo(screen, -1));
        screen->release();
        ASSERT_TRUE(pumpUntil([this] { return count("reply") > 0; }));
        events_.clear();
        clearLog();
    }

    // Builds a request that the caller passes to send and doesn't release. Without a screen no
    // response is set and the reply goes unrecorded. A zero delay is left out of the message, so
    // the echoed body is exactly {"seq":n}.
    static ZRRequest* echo(Screen* screen, int seq, int delayMs = 0, const char* route = "test.echo")
    {
        auto* request = new ZRRequest(route);
        request->putInt("seq", seq);
        if (delayMs > 0)
            request->putInt("delayMs", delayMs);
        if (screen)
            request->setResponse(new ZRResponse(screen, responseSelector(&Screen::onReply)));
        return request;
    }

    void send(ZRRequest* request) { link_->send(request); }

    // One of the test server's counters.
    long long serverStat(const char* name)
    {
        const std::string stats = server_.command(R"({"cmd":"stats"})");
        json_t* parsed = json_loads(stats.c_str(), 0, nullptr);
        // A counter the server doesn't list reads as 0, since jansson's getters accept null.
        const long long value = json_integer_value(json_object_get(parsed, name));
        json_decref(parsed);
        return value;
    }

    void push(const std::string& body) { ASSERT_TRUE(server_.push(body)); }

    LocalGameServer server_;
    // The service is shared by the tests of this process, so a connection left open here would
    // carry over into the next one.
    ZRNetworkService* link_ = ZRNetworkService::getInstance();
    // Replies and notices in the order they were handled. It needs no lock, because handlers run
    // while the main thread steps a frame.
    std::vector<std::string> events_;
    // The fixture owns these through plain pointers; TearDown releases them.
    std::vector<TagRecorder*> recorders_;
    eng::LogSink previousSink_;
    std::mutex logMutex_;
    std::vector<std::string> logLines_;
};

TEST_F(ZRNetworkServiceTest, ConnectReportsItsResultAndTheHandshakeSetsTheTimeDelta)
{
    struct Case {
        const char* ip;
        int port;
        int expectedTag;
    };
    // Each failing row spoils one thing: a port nobody listens on, a host name in place of a
    // numeric address, and a port above 65535, the largest that 16 bits hold.
    const Case cases[] = {
        {"127.0.0.1", server_.port(), 1},
        {"127.0.0.1", unusedPort(), 0},
        {"game.example.com", server_.port(), 0},
        {"127.0.0.1", 70000, 0},
    };
    // The scenario's server time is 1,000,000.
    eng::ManualClock clock(1000000 + 4321.75);
    // The clock shows 1004321.75 and the server 1000000, so the difference is 4321.75; the test
    // expects it stored as 4321, without the fraction.
    eng::Clock::setCurrent(&clock);
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ip) + ":" + std::to_string(c.port));
        // The first row leaves 4321 in the store, so without this reset the failing rows couldn't
        // show that they leave the delta alone.
        store->setTimeDelta(0);
        events_.clear();
        link_->_ip = c.ip;
        link_->_port = c.port;
        link_->connectServer();
        ASSERT_TRUE(pumpUntil([this] { return count(tagConnect) > 0; }));
        EXPECT_EQ(events_, (std::vector<std::string>{std::string(tagConnect) + " " + std::to_string(c.expectedTag)}));
        EXPECT_EQ(link_->isConnected(), c.expectedTag == 1);
        EXPECT_EQ(store->getTimeDelta(), c.expectedTag == 1 ? 4321 : 0);
        // Runs after failed connections too, where there is nothing to close and the link must
        // still end up disconnected.
        link_->disconnectServer();
        EXPECT_FALSE(link_->isConnected());
    }
}

TEST_F(ZRNetworkServiceTest, RequestsSentBeforeConnectingAreSentOnceConnected)
{
    // Has no response at all: the server gets the request, but nothing may be recorded for it.
    auto* silent = new ZRRequest("test.echo");
    silent->putInt("seq", 0);

    // The two-argument form without user data drops its reply.
    Screen* unheard = new Screen(events_);
    auto* dropped = new ZRRequest("test.echo");
    dropped->putInt("seq", 1);
    dropped->setResponse(new ZRResponse(unheard, responseSelector(&Screen::onReplyWithData), nullptr));

    // The test keeps its own reference to this value while the request uses it. The reference
    // count of 1 at the end shows the request has given back whatever it took.
    json_t* kept = json_pack("{s:[i,i]}", "ids", 3, 4);
    Screen* closed = new Screen(events_);
    auto* answered = new ZRRequest("test.echo");
    // The negative number and INT_MIN check that the full int range survives the trip to the
    // server and back.
    answered->putInt("n", -7);
    answered->putInt("min", INT_MIN);
    answered->putJson("kept", kept);
    answered->setResponse(new ZRResponse(closed, responseSelector(&Screen::onReply)));

    // Dropped unsent by the request thread.
    Screen* idle = new Screen(events_);
    ZRRequest* inactive = echo(idle, 2);
    inactive->setActive(false);

    send(silent);
    send(dropped);
    send(inactive);
    // Goes last because one thread sends in queue order: once its reply is here, silent and
    // dropped have been sent as well.
    send(answered);
    // The screens are closed before any reply; their responses keep them.
    unheard->release();
    closed->release();
    idle->release();
    // Three of the four requests have a screen: unheard, closed and idle. With the test's
    // references gone, the responses are what keeps them alive.
    EXPECT_EQ(liveScreens, 3);

    connect();
    ASSERT_TRUE(pumpUntil([this] { return count("reply") > 0; }));
    EXPECT_EQ(events_, (std::vector<std::string>{std::string(tagConnect) + " 1",
                                                 R"(reply {"kept":{"ids":[3,4]},"min":-2147483648,"n":-7})"}));
    EXPECT_EQ(liveScreens, 0);
    // silent, dropped and answered reached the server; the inactive request didn't.
    EXPECT_EQ(serverStat("requests"), 3);
    EXPECT_EQ(dump(kept), R"({"ids":[3,4]})");
    EXPECT_EQ(static_cast<std::size_t>(kept->refcount), 1u);
    json_decref(kept);
}

TEST_F(ZRNetworkServiceTest, PushesStoreTheirPayloadAndPostTheirTag)
{
    struct Case {
        const char* body;
        const char* tag; // null: nothing is stored or posted
    };
    // The last four rows cover a route that posts nothing, an unknown one, a route that isn't text
    // and a body without a route.
    const Case cases[] = {
        {R"({"route":"msg.unread","count":2})", "NOTIFICATION_TAG_MESSAGE_UNREAD"},
        {R"({"route":"msg.purchase","gems":60})", "NOTIFICATION_TAG_MESSAGE_BUY_SUCCESS"},
        {R"({"route":"chat.clan","text":"你好"})", "NOTIFICATION_TAG_CHAT_CONTENT"},
        {R"({"route":"clan.joined","clan":7})", "NOTIFICATION_TAG_CLAN_JOINED"},
        {R"({"route":"clan.destroy","clan":7})", "NOTIFICATION_TAG_CLAN_DESTORY"},
        {R"({"route":"broadcast","n":3})", "NOTIFICATION_TAG_BROADCAST"},
        {R"({"route":"clan.kick","by":9})", "NOTIFICATION_TAG_CLAN_KICK"},
        {R"({"route":"cwar.update","hp":90})", "NOTIFICATION_TAG_CLAN_WAR_UPDATE"},
        {R"({"route":"cwar.end","win":true})", "NOTIFICATION_TAG_CLAN_WAR_END"},
        {R"({"route":"cwar.revive","by":4})", "NOTIFICATION_TAG_CLAN_WAR_REVIVE"},
        {R"({"route":"cwar.start","war":1})", nullptr},
        {R"({"route":"msg.unknown","n":1})", nullptr},
        {R"({"route":42})", nullptr},
        {R"({"count":1})", nullptr},
    };
    connectAndWarmUp();
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        // Every body is pushed, but one without a tag adds nothing to expected, so an event it
        // caused would break the comparison.
        push(c.body);
        if (c.tag)
            expected.push_back(std::string(c.tag) + " " + normalised(c.body));
    }
    // The store's own observer of the VIP tag reads and erases that payload first.
    push(R"({"route":"msg.vip","data":{"end_time":1234}})");
    expected.push_back("NOTIFICATION_TAG_VIP_STATE_CHANGED (none)");

    // The VIP push goes out last, so its notice marks the end of the list. The three extra frames
    // give a surplus event time to appear.
    ASSERT_TRUE(pumpUntil([&] { return events_.size() >= expected.size(); }));
    stepFrames(3);
    EXPECT_EQ(events_, expected);
    // The value comes from "end_time" in the push, which shows that the store's observer did read
    // the payload the recorder found missing.
    EXPECT_EQ(ZRResourcesManager::getInstance()->getVipDate(), 1234u);
    EXPECT_TRUE(ZRResourcesManager::getInstance()->getPendingNotifyData().empty());
}

TEST_F(ZRNetworkServiceTest, RepliesWaitingAtAFrameAreDeliveredBeforeAPush)
{
    for (const bool pushFirst : {true, false}) {
        SCOPED_TRACE(pushFirst ? "push arrived first" : "push arrived last");
        connectAndWarmUp();
        if (pushFirst) {
            push(R"({"route":"clan.joined","clan":1})");
            // Waiting for the count to reach 1 fixes the arrival order: the push is queued before
            // the first request is sent.
            ASSERT_TRUE(waitUntil([this] { return link_->queuedDeliveryCount() == 1; }));
        }
        Screen* screen = new Screen(events_);
        for (int seq = 0; seq < 3; ++seq)
            send(echo(screen, seq));
        screen->release();
        // Three replies, plus the push when it came first, make 4 or 3 deliveries waiting.
        ASSERT_TRUE(waitUntil([&] { return link_->queuedDeliveryCount() == (pushFirst ? 4u : 3u); }));
        if (!pushFirst) {
            push(R"({"route":"clan.joined","clan":1})");
            ASSERT_TRUE(waitUntil([this] { return link_->queuedDeliveryCount() == 4; }));
        }
        EXPECT_TRUE(events_.empty());
        // A single frame has to deliver all four, with the push last in both rounds.
        stepFrames(1);
        EXPECT_EQ(events_, (std::vector<std::string>{R"(reply {"seq":0})", R"(reply {"seq":1})", R"(reply {"seq":2})",
                                                     R"(NOTIFICATION_TAG_CLAN_JOINED {"clan":1,"route":"clan.joined"})"}));
        link_->disconnectServer();
        events_.clear();
    }
}

TEST_F(ZRNetworkServiceTest, HandlersMaySendAndDisconnect)
{
    connectAndWarmUp();
    Screen* screen = new Screen(events_);
    // Reply 0 sends request 10 from inside its handler and reply 1 disconnects. Reply 2 and
    // request 10 are then still waiting and must be dropped without their handlers running.
    screen->afterReply = [this, screen](int seq) {
        if (seq == 0)
            send(echo(screen, 10));
        if (seq == 1)
            link_->disconnectServer();
    };
    for (int seq = 0; seq < 3; ++seq)
        send(echo(screen, seq));
    // With the three replies and then the push queued, the 4 deliveries are in place before a
    // frame runs, so the disconnect happens with work still waiting.
    ASSERT_TRUE(waitUntil([this] { return link_->queuedDeliveryCount() == 3; }));
    push(R"({"route":"clan.joined","clan":2})");
    ASSERT_TRUE(waitUntil([this] { return link_->queuedDeliveryCount() == 4; }));
    stepFrames(3);
    // Disconnecting drops the replies still waiting, the one sent meanwhile included.
    EXPECT_EQ(events_, (std::vector<std::string>{R"(reply {"seq":0})", R"(reply {"seq":1})"}));
    screen->afterReply = nullptr;
    screen->release();
    // The response of each dropped request held the screen too, so a count of 0 shows that
    // requests 2 and 10 were freed.
    EXPECT_EQ(liveScreens, 0);

    // The push waits for the next connection.
    connect();
    // connect() has just checked that the connect notice is the last event, and no frame ran
    // since, so the kept push was delivered ahead of that notice.
    EXPECT_EQ(count(R"(NOTIFICATION_TAG_CLAN_JOINED {"clan":2,"route":"clan.joined"})"), 1);
}

TEST_F(ZRNetworkServiceTest, KickThenCloseGivesOneOtherLoginNoticeAndNoDisconnectNotice)
{
    connectAndWarmUp();
    Screen* screen = new Screen(events_);
    send(echo(screen, 0, 0, "test.kick"));
    screen->release();
    // Waits for the log line and not for an event, because the point is that the closing itself
    // brings no notice of its own.
    ASSERT_TRUE(pumpUntil([this] { return logged(connectionClosedLog); }));
    stepFrames(3);
    EXPECT_EQ(events_, (std::vector<std::string>{R"(reply {"code":200})", tagOtherLogin}));
    EXPECT_FALSE(link_->isConnected());
}

TEST_F(ZRNetworkServiceTest, ServerDroppingMidRequestIsReportedOnceAndTheRequestFreed)
{
    struct Case {
        const char* route;
        bool dropByCommand;
    };
    // The first route makes the server close by itself; the second leaves the request unanswered
    // until the drop command cuts the connection.
    const Case cases[] = {{"test.close", false}, {"test.hang", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        connectAndWarmUp();
        // The server's counters run on across both rounds, so the wait below compares with a
        // starting value.
        const long long before = serverStat("requests");
        Screen* screen = new Screen(events_);
        send(echo(screen, 0, 0, c.route));
        screen->release();
        if (c.dropByCommand) {
            // The drop must come after the request has arrived, or it would test a connection lost
            // before the request and not in the middle of it.
            ASSERT_TRUE(waitUntil([&] { return serverStat("requests") == before + 1; }));
            server_.command(R"({"cmd":"drop"})");
        }
        ASSERT_TRUE(pumpUntil([this] { return logged(connectionClosedLog); }));
        stepFrames(3);
        EXPECT_EQ(events_, (std::vector<std::string>{tagDisconnect}));
        EXPECT_EQ(liveScreens, 0);
        EXPECT_FALSE(link_->isConnected());

        // Sent while disconnected: it waits for the next connection.
        Screen* later = new Screen(events_);
        // There is no connection now, so the request has to stay queued; the reply {"seq":5} after
        // connect() shows it was kept.
        send(echo(later, 5));
        later->release();
        events_.clear();
        connect();
        ASSERT_TRUE(pumpUntil([this] { return count("reply") > 0; }));
        EXPECT_EQ(events_, (std::vector<std::string>{std::string(tagConnect) + " 1", R"(reply {"seq":5})"}));
        link_->disconnectServer();
        events_.clear();
    }
}

TEST_F(ZRNetworkServiceTest, DisconnectFreesWaitingRequestsWithoutRunningTheirHandlers)
{
    // The three places a request can wait when the link is closed: in the send queue, as a reply
    // not yet delivered, or at the server.
    enum class Waiting { ToBeSent, ForDelivery, ForTheServer };
    struct Case {
        const char* name;
        Waiting waiting;
        int reachingServer;
    };
    // The last column counts what the server receives in that round: nothing when the requests
    // never leave, otherwise the warm-up request and the three of the test.
    const Case cases[] = {
        {"queued, not yet sent", Waiting::ToBeSent, 0},
        {"answered, not yet delivered", Waiting::ForDelivery, 1 + 3},
        {"sent, not yet answered", Waiting::ForTheServer, 1 + 3},
    };
    int reachingServer = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* route = c.waiting == Waiting::ForTheServer ? "test.hang" : "test.echo";
        // The request thread starts a while after the connect notice, so these stay queued.
        if (c.waiting == Waiting::ToBeSent)
            link_->connectServer();
        else
            connectAndWarmUp();
        Screen* screen = new Screen(events_);
        for (int seq = 0; seq < 3; ++seq)
            send(echo(screen, seq, 0, route));
        screen->release();
        if (c.waiting == Waiting::ForDelivery) {
            ASSERT_TRUE(waitUntil([this] { return link_->queuedDeliveryCount() == 3; }));
        }
        if (c.waiting == Waiting::ForTheServer) {
            // By the third round the earlier ones have added 0 + 4, so the wait ends at 8, when
            // the warm-up and all three hanging requests have arrived.
            ASSERT_TRUE(waitUntil([&] { return serverStat("requests") == reachingServer + 4; }));
        }
        link_->disconnectServer();
        stepFrames(3);
        EXPECT_EQ(count("reply"), 0);
        EXPECT_EQ(liveScreens, 0);
        reachingServer += c.reachingServer;
        events_.clear();
    }
    connectAndWarmUp();
    // The rounds add up to 0 + 4 + 4 = 8 and this last warm-up makes 9; a queued request surviving
    // its disconnect would raise the number.
    EXPECT_EQ(serverStat("requests"), reachingServer + 1) << "a discarded request was sent later";
}

TEST_F(ZRNetworkServiceTest, BurstOfPushesLeavesTheHeartbeatGoing)
{
    connectAndWarmUp();
    const long long heartbeats = serverStat("heartbeats");
    // The server numbers the copies itself: each arrives with a "seq" from 0 to 49.
    ASSERT_FALSE(server_.command(R"({"cmd":"push","count":50,"body":{"route":"chat.clan"}})").empty());
    Screen* screen = new Screen(events_);
    send(echo(screen, 0));
    screen->release();
    ASSERT_TRUE(pumpUntil([this] { return count("NOTIFICATION_TAG_CHAT_CONTENT") == 50 && count("reply") == 1; }));
    // The server drops a client that stays silent for two heartbeat periods (6 s).
    ASSERT_TRUE(pumpUntil([&] { return serverStat("heartbeats") > heartbeats; }));
    EXPECT_TRUE(link_->isConnected());
    EXPECT_EQ(count(tagDisconnect), 0);
    std::vector<std::string> pushes;
    std::vector<std::string> inOrder;
    for (int seq = 0; seq < 50; ++seq)
        inOrder.push_back(R"(NOTIFICATION_TAG_CHAT_CONTENT {"route":"chat.clan","seq":)" + std::to_string(seq) + "}");
    // The reply may land anywhere among the pushes, so it is filtered out before their order is
    // compared.
    std::copy_if(events_.begin(), events_.end(), std::back_inserter(pushes),
                 [](const std::string& event) { return event.rfind("NOTIFICATION_TAG_CHAT_CONTENT", 0) == 0; });
    EXPECT_EQ(pushes, inOrder);
}

TEST_F(ZRNetworkServiceTest, TenThousandRepliesInRandomOrderAreEachDeliveredOnceInReplyOrder)
{
    constexpr int total = 10000;
    connectAndWarmUp();
    // The fixed seed repeats the same delays on each run. They reach from 0 to 25 with both ends
    // included, enough for later requests to overtake earlier ones.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delay(0, 25);
    Screen* screen = new Screen(events_);
    for (int seq = 0; seq < total; ++seq)
        send(echo(screen, seq, delay(random)));
    ASSERT_TRUE(pumpUntil([&] { return screen->seqs.size() >= total; }, 120));
    // A reply delivered twice could still be waiting when the total is reached; these frames let
    // it show.
    stepFrames(3);

    // One request thread sends in queue order, so the n-th send line is request n; the reply
    // lines give the order the replies came in.
    const std::vector<std::string> sent = logLinesStartingWith("sendRequest:route=test.echo id=");
    ASSERT_EQ(sent.size(), static_cast<std::size_t>(total));
    std::map<int, int> seqOfId;
    // Maps the id the link gave a request to the test's own number. It relies on connectAndWarmUp
    // having cleared the log, since a warm-up line would shift the numbers by one.
    for (int seq = 0; seq < total; ++seq)
        seqOfId[idInLogLine(sent[static_cast<std::size_t>(seq)])] = seq;
    std::vector<int> replyOrder;
    for (const std::string& line : logLinesStartingWith("receiveResponse:route=test.echo id=")) {
        const auto found = seqOfId.find(idInLogLine(line));
        // An unknown id becomes -1, a number no request here has, so the comparison below fails.
        replyOrder.push_back(found == seqOfId.end() ? -1 : found->second);
    }
    EXPECT_EQ(screen->seqs, replyOrder);
    std::vector<int> sorted = screen->seqs;
    // Had the replies come back in sending order, the order check above would prove nothing.
    EXPECT_FALSE(std::is_sorted(sorted.begin(), sorted.end())) << "the replies did not come out of order";
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> everyOnce(total);
    for (int seq = 0; seq < total; ++seq)
        everyOnce[static_cast<std::size_t>(seq)] = seq;
    // Equality with 0 to 9999 rules out losses and repeats together: a second 5 in place of 6
    // would show at index 6.
    EXPECT_EQ(sorted, everyOnce);
    screen->release();
}

TEST_F(ZRNetworkServiceTest, ConnectingAndDisconnectingTwoHundredTimesLeavesNoThreadOrRequest)
{
    // One round first: a sanitizer runtime starts a helper thread of its own on the first
    // thread the process makes, and that one is no thread of the link's.
    link_->connectServer();
    link_->disconnectServer();
    const int threadsBefore = threadCount();
    int answered = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        link_->connectServer();
        Screen* screen = new Screen(events_);
        send(echo(screen, round));
        screen->release();
        // Most rounds end at once, during the connect or just after its notice; a few wait
        // for the reply.
        if (round % 2 == 1) {
            // Even rounds disconnect without waiting for the notice, and so may cut the connect
            // short.
            ASSERT_TRUE(pumpUntil([this] { return count(tagConnect) > 0; }));
        }
        // True for rounds 49, 99, 149 and 199, which gives the 4 answered rounds checked at the
        // end. These are odd, so the connect notice was awaited as well.
        if (round % 50 == 49) {
            ASSERT_TRUE(pumpUntil([this] { return count("reply") > 0; }));
            ++answered;
        }
        link_->disconnectServer();
        stepFrames(1);
        EXPECT_EQ(liveScreens, 0);
        EXPECT_EQ(count("reply"), round % 50 == 49 ? 1 : 0);
        // A disconnect the game asked for must not be announced as a lost connection or as another
        // login.
        EXPECT_EQ(count(tagDisconnect) + count(tagOtherLogin), 0);
        events_.clear();
    }
    EXPECT_EQ(answered, 4);
    EXPECT_EQ(threadCount(), threadsBefore);
}

} // namespace
