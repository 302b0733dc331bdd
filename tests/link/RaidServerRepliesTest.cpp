#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/ServerReplyFixture.h"

namespace {

int intAt(const json_t* object, const char* key, const char* member)
{
    return static_cast<int>(json_integer_value(json_object_get(json_object_get(object, key), member)));
}

// The local game server's raid scenario: a different opponent for each search, from its
// fixtures in turn, and a home base after the battle with the loot the heartbeats reported.
class RaidServerRepliesTest : public ServerReplyFixture {
protected:
    void SetUp() override
    {
        ServerReplyFixture::SetUp();
        ASSERT_TRUE(server_.start(ZR_TEST_FIXTURES "/raid/game.json",
                                  {"--base", ZR_SOURCE_DIR "/tests/servers/home_base.json"}))
            << "the test game server did not start (scripts/deps installs it)";
        ASSERT_TRUE(server_.connect());
    }


};

TEST_F(RaidServerRepliesTest, EachSearchFindsTheNextOpponentInTurn)
{
    const int expected[] = {9001, 9002, 9003, 9001};
    std::vector<std::size_t> sizes;
    for (int enemy : expected) {
        SCOPED_TRACE(enemy);
        json_t* reply = send(new ZRRequest("player.playerHandler.rand"));
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(json_integer_value(json_object_get(reply, "code")), 200);
        EXPECT_EQ(intAt(reply, "enemy", "id"), enemy);
        sizes.push_back(json_array_size(json_object_get(reply, "buildings")));
        EXPECT_GT(json_array_size(json_object_get(reply, "army")), 0u);
    }
    EXPECT_NE(sizes[0], sizes[1]);
    EXPECT_NE(sizes[1], sizes[2]);
    EXPECT_EQ(sizes[0], sizes[3]);
}

TEST_F(RaidServerRepliesTest, TheWayHomeCarriesTheLootTheHeartbeatsReported)
{
    auto* heartbeat = new ZRRequest("war.warHandler.update1");
    json_t* steal = json_pack("[{s:i, s:i, s:i}, {s:i, s:i}]", "bid", 4, "gold", 120, "elixir", 30, "bid", 7, "gold", 80);
    json_object_set_new(heartbeat->getMsg(), "steal", steal);
    heartbeat->putInt("t", 1000000);
    ASSERT_NE(send(heartbeat), nullptr);
    ASSERT_NE(send(new ZRRequest("war.warHandler.end")), nullptr);

    auto* home = new ZRRequest("player.playerHandler.show");
    home->putInt("from_war", 1);
    json_t* base = send(home);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(intAt(base, "player", "gold"), 1500 + 200);
    EXPECT_EQ(intAt(base, "player", "elixir"), 1200 + 30);
    EXPECT_GT(json_array_size(json_object_get(base, "buildings")), 0u) << "the home base comes with it";

    auto* again = new ZRRequest("player.playerHandler.show");
    again->putInt("from_war", 1);
    json_t* next = send(again);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(intAt(next, "player", "gold"), 1500) << "the loot is applied once";
}

TEST_F(RaidServerRepliesTest, ACampaignEndOffersFivePrizesAndTheDrawNamesOne)
{
    json_t* end = send(new ZRRequest("fb.fbHandler.end"));
    ASSERT_NE(end, nullptr);
    const json_t* prizes = json_object_get(end, "jiang");
    ASSERT_EQ(json_array_size(prizes), 5u);
    auto* draw = new ZRRequest("fb.fbHandler.openJiang");
    draw->putInt("nodeid", 105);
    json_t* won = send(draw);
    ASSERT_NE(won, nullptr);
    const char* id = json_string_value(json_object_get(json_object_get(won, "data"), "id"));
    ASSERT_NE(id, nullptr);
    bool offered = false;
    for (std::size_t i = 0; i < json_array_size(prizes); ++i)
        offered = offered || std::string(json_string_value(json_object_get(json_array_get(prizes, i), "id"))) == id;
    EXPECT_TRUE(offered) << id;

    json_t* clanWarEnd = send(new ZRRequest("war.cwdetailHandler.end"));
    ASSERT_NE(clanWarEnd, nullptr);
    EXPECT_EQ(json_array_size(json_object_get(clanWarEnd, "prize")), 5u);
    EXPECT_NE(json_object_get(clanWarEnd, "cwar_end"), nullptr);
}

} // namespace
