/*
 * Checks how a request's JSON body is built, how a reply travels back to the screen that asked,
 * and how requests queue for sending. A request owns its ZRResponse, which keeps the receiver
 * alive and holds its own copy of the reply from setData() until deliver() calls the receiver. The
 * tests play the network's part: they hand in replies themselves and take queued requests from the
 * shared service. Whoever takes the queue must delete the requests in it.
 */
#include <gtest/gtest.h>

#include <jansson.h>
#include <stdlib.h>

#include <string>
#include <thread>
#include <vector>

#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "engine/base/AutoreleasePool.h"

namespace {

// Sorted keys make the text independent of the order in which fields were put, so it can be
// compared with a literal. json_dumps returns an allocated buffer, or null on failure, and the
// caller frees it.
std::string dump(const json_t* value)
{
    char* text = json_dumps(value, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
    std::string result = text ? text : "(null)";
    free(text);
    return result;
}

// A screen that receives replies and notes when it is destroyed.
class Screen : public eng::Object {
public:
    explicit Screen(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Screen() override
    {
        if (destroyed_)
            *destroyed_ = true;
    }

    // Stores the reply as text, so the tests can still compare it after the request and its JSON
    // are gone.
    void onReply(json_t& reply) { replies.push_back(dump(&reply)); }
    void onReplyWithData(json_t& reply, void* userData)
    {
        replies.push_back(dump(&reply) + " " + static_cast<const char*>(userData));
    }

    std::vector<std::string> replies;

private:
    // Borrowed from the test, so the flag must outlive the screen.
    bool* destroyed_;
};

class ZRRequestTest : public testing::Test {
protected:
    // The service outlives each test, so requests left in its queue are deleted here and cannot
    // show up in the next test.
    void TearDown() override
    {
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests())
            delete request;
        eng::AutoreleasePool::current().drain();
    }
};

// A second putInt on level replaces the 3 with 4. A null key, a null text, a null JSON value and
// text that is not valid UTF-8 each add no field, so just three fields remain.
TEST_F(ZRRequestTest, BodyFieldsAreSetAndReplaced)
{
    ZRRequest request("player.playerHandler.show");
    request.putInt("id", -42);
    request.putString("name", "首领");
    request.putInt("level", 3);
    request.putInt("level", 4);
    request.putString(nullptr, "ignored");
    request.putString("missing", nullptr);
    request.putString("broken", "\xff\xfe");
    request.putJson("none", nullptr);
    EXPECT_STREQ(request.getRoute(), "player.playerHandler.show");
    EXPECT_TRUE(request.getActive());
    EXPECT_EQ(request.getResponse(), nullptr);
    EXPECT_EQ(dump(request.getMsg()), R"({"id":-42,"level":4,"name":"首领"})");
}

TEST_F(ZRRequestTest, PutJsonLeavesTheCallersValueValid)
{
    json_t* list = json_pack("[i,i]", 1, 2);
    {
        // The request dies at the end of this block. The count of 1 checked afterwards shows that
        // it neither took over the caller's reference nor left one of its own behind.
        ZRRequest request("building.buildHandler.move");
        request.putJson("list", list);
        EXPECT_EQ(dump(request.getMsg()), R"({"list":[1,2]})");
    }
    EXPECT_EQ(dump(list), "[1,2]");
    EXPECT_EQ(static_cast<std::size_t>(list->refcount), 1u);
    json_decref(list);
}

// Covers the callback that takes just the reply and the one that also takes a context pointer. In
// the last case that pointer is null, and the expected empty list means the callback is not run.
TEST_F(ZRRequestTest, ReplyReachesTheCallbackOfEitherForm)
{
    struct Case {
        bool withData;
        const char* userData;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, nullptr, {R"({"code":200})"}},
        {true, "ctx", {R"({"code":200} ctx)"}},
        {true, nullptr, {}},
    };
    for (const Case& c : cases) {
        Screen* screen = new Screen;
        auto* request = new ZRRequest("player.playerHandler.show");
        if (c.withData) {
            request->setResponse(new ZRResponse(screen, responseSelector(&Screen::onReplyWithData),
                                                const_cast<char*>(c.userData)));
        } else {
            request->setResponse(new ZRResponse(screen, responseSelector(&Screen::onReply)));
        }
        json_t* reply = json_pack("{s:i}", "code", 200);
        request->getResponse()->setData(reply);
        json_decref(reply);
        request->getResponse()->deliver();
        EXPECT_EQ(screen->replies, c.expected);
        delete request;
        screen->release();
    }
}

// The reply is changed after setData() and before deliver(). The screen must still see gold as 5,
// which a shared reference or a shallow copy would turn into 9.
TEST_F(ZRRequestTest, ResponseKeepsADeepCopyOfTheReply)
{
    Screen* screen = new Screen;
    ZRRequest request("player.playerHandler.show");
    request.setResponse(new ZRResponse(screen, responseSelector(&Screen::onReply)));
    json_t* reply = json_pack("{s:i,s:{s:i}}", "code", 200, "player", "gold", 5);
    request.getResponse()->setData(reply);
    // json_object_get lends the inner object, while json_object_set_new takes over the new
    // integer, so neither needs a json_decref.
    json_object_set_new(json_object_get(reply, "player"), "gold", json_integer(9));
    json_decref(reply);
    request.getResponse()->deliver();
    const std::vector<std::string> expected = {R"({"code":200,"player":{"gold":5}})"};
    EXPECT_EQ(screen->replies, expected);
    screen->release();
}

// The callback takes a reference and cannot be handed null, so a null reply arrives as {}.
TEST_F(ZRRequestTest, MissingReplyIsDeliveredAsAnEmptyObject)
{
    Screen* screen = new Screen;
    ZRRequest request("player.playerHandler.show");
    request.setResponse(new ZRResponse(screen, responseSelector(&Screen::onReply)));
    request.getResponse()->setData(nullptr);
    request.getResponse()->deliver();
    EXPECT_EQ(screen->replies, (std::vector<std::string>{"{}"}));
    screen->release();
}

TEST_F(ZRRequestTest, ClosedScreenStillGetsItsReplyAndGoesWithTheRequest)
{
    bool destroyed = false;
    Screen* screen = new Screen(&destroyed);
    auto* request = new ZRRequest("player.playerHandler.show");
    request->setResponse(new ZRResponse(screen, responseSelector(&Screen::onReply)));
    screen->release(); // the screen is closed before the reply arrives
    // The test has given up its own reference, so the one held through the request is what keeps
    // the screen alive until the request is deleted.
    ASSERT_FALSE(destroyed);
    json_t* reply = json_pack("{s:i}", "code", 500);
    request->getResponse()->setData(reply);
    json_decref(reply);
    request->getResponse()->deliver();
    EXPECT_EQ(screen->replies, (std::vector<std::string>{R"({"code":500})"}));
    delete request;
    EXPECT_TRUE(destroyed);
}

// The null is skipped and takes no place in the queue. Taking the queue empties it, so the second
// call returns nothing.
TEST_F(ZRRequestTest, SentRequestsWaitInOrder)
{
    ZRNetworkService* link = ZRNetworkService::getInstance();
    auto* first = new ZRRequest("player.playerHandler.show");
    auto* second = new ZRRequest("player.reportHandler.onHome");
    link->send(first);
    link->send(nullptr);
    link->send(second);
    const std::deque<ZRRequest*> queued = link->takeQueuedRequests();
    EXPECT_EQ(queued, (std::deque<ZRRequest*>{first, second}));
    EXPECT_TRUE(link->takeQueuedRequests().empty());
    for (ZRRequest* request : queued)
        delete request;
}

// Four threads push 250 requests each, so 1000 must be queued; a push lost to a race would lower
// the count. Order between threads is not checked. All threads are joined before the queue is
// taken.
TEST_F(ZRRequestTest, RequestsFromSeveralThreadsAreAllQueued)
{
    constexpr int threads = 4;
    constexpr int perThread = 250;
    std::vector<std::thread> senders;
    for (int t = 0; t < threads; ++t) {
        senders.emplace_back([] {
            for (int i = 0; i < perThread; ++i)
                ZRNetworkService::getInstance()->pushRequest(new ZRRequest("player.playerHandler.show"));
        });
    }
    for (std::thread& sender : senders)
        sender.join();
    const std::deque<ZRRequest*> queued = ZRNetworkService::getInstance()->takeQueuedRequests();
    EXPECT_EQ(queued.size(), static_cast<std::size_t>(threads * perThread));
    for (ZRRequest* request : queued)
        delete request;
}

} // namespace
