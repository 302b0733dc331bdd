/*
 * Checks what the local game server answers to the war's message, history and detail routes, and
 * that the end of a war it pushes lands in the resources manager. Each test starts the server on a
 * scenario, connects, then reads either the reply to a request or the payload kept under
 * NOTIFYS_DATA_CLAN_WAR_END. A reply is handed back by the request itself, whereas a push has to
 * be waited for by pumping until the store holds it. The store is a singleton, so the key is
 * erased around each test.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/ServerReplyFixture.h"

namespace {

std::size_t sizeOf(const json_t* reply, const char* key)
{
    // Jansson's getters pass a null through and json_array_size gives 0 for it, so a missing reply
    // or list counts as 0 entries.
    return json_array_size(json_object_get(json_object_get(reply, "data"), key));
}

// The local game server's answers to the clan war's panels, over the game's link.
class ClanWarPanelsServerTest : public ServerReplyFixture {
protected:
    void SetUp() override
    {
        ServerReplyFixture::SetUp();
        // A war end left by an earlier test would make endOfWar() non-null before this test's
        // push.
        store()->erasePendingNotifyData(NOTIFYS_DATA_CLAN_WAR_END);
    }

    void TearDown() override
    {
        ServerReplyFixture::TearDown();
        store()->erasePendingNotifyData(NOTIFYS_DATA_CLAN_WAR_END);
    }

    bool open(const char* scenario)
    {
        // The connection is tried only once the server has started.
        return server_.start(std::string(ZR_TEST_FIXTURES "/road/") + scenario) && server_.connect();
    }

    json_t* ask(const char* route) { return send(new ZRRequest(route)); }

    static ZRResourcesManager* store() { return ZRResourcesManager::getInstance(); }

    static const json_t* endOfWar()
    {
        // Borrowed from the store; null before the push and also for a payload without "data".
        return json_object_get(store()->pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_WAR_END), "data");
    }

};

TEST_F(ClanWarPanelsServerTest, TheMessagesHistoryAndDetailAnswerTheirLists)
{
    ASSERT_TRUE(open("game.json")) << "the test game server did not start (scripts/deps installs it)";
    json_t* messages = ask("war.cwarHandler.message");
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(json_array_size(json_object_get(messages, "data")), 4u);
    json_t* history = ask("war.cwarHandler.history");
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(json_array_size(json_object_get(history, "data")), 3u);
    auto* request = new ZRRequest("war.cwarHandler.detail");
    request->putInt("cwid", 30);
    json_t* detail = send(request);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(sizeOf(detail, "detailS"), 2u);
    EXPECT_EQ(sizeOf(detail, "detailF"), 2u);
    EXPECT_EQ(json_integer_value(json_object_get(json_object_get(detail, "data"), "cwid")), 30);
}

TEST_F(ClanWarPanelsServerTest, TheEndOfTheWarPushedByCommandIsKeptForTheResult)
{
    ASSERT_TRUE(open("game.json")) << "the test game server did not start (scripts/deps installs it)";
    EXPECT_FALSE(server_.command(R"({"cmd":"handler","name":"clanwar_panels","push":"end"})").empty());
    // The command's answer comes apart from the push, so the store is polled until the payload is
    // there.
    ASSERT_TRUE(pumpUntil([] { return endOfWar() != nullptr; }));
    EXPECT_EQ(json_array_size(json_object_get(endOfWar(), "info")), 6u);
    EXPECT_EQ(json_integer_value(json_object_get(endOfWar(), "prize_score")), 12);
    EXPECT_EQ(json_integer_value(json_object_get(endOfWar(), "result")), 1);
}

TEST_F(ClanWarPanelsServerTest, TheWarEndedScenarioPushesTheEndRightAfterTheEntry)
{
    ASSERT_TRUE(open("game_war_ended.json")) << "the test game server did not start (scripts/deps installs it)";
    // Still null before the entry is sent, so the end found below came after it.
    EXPECT_EQ(endOfWar(), nullptr);
    ASSERT_NE(ask("connector.entryHandler.entry"), nullptr);
    ASSERT_TRUE(pumpUntil([] { return endOfWar() != nullptr; }));
    EXPECT_EQ(json_array_size(json_object_get(endOfWar(), "prize")), 3u);
}

} // namespace
