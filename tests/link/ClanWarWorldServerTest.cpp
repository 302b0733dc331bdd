/*
 * Plays a clan war against the local game server: moves, sign-ups, scouting, rescues, visits and
 * attacks are sent as requests, and the replies' codes and fields are compared with the scenario's
 * world. Changes the server announces by itself are read from the resources manager, where the
 * link stores them under a notify key until they are cleared. A test first calls startOn, then
 * asks routes with JSON bodies, and waits with awaitPush where a change is pushed. The
 * parameterized test at the end drives the server's control input instead and checks one field per
 * kind of push.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/ServerReplyFixture.h"

namespace {

std::string textOf(const json_t* value)
{
    // Sorted keys and compact form make the text independent of member order, so replies compare
    // as plain strings. JSON_ENCODE_ANY admits bare values: the number 10 gives 10, a string keeps
    // its quotes. A null pointer makes json_dumps return null, which reads as "null" here. The
    // dumped text is the caller's to free.
    char* text = json_dumps(value, JSON_SORT_KEYS | JSON_COMPACT | JSON_ENCODE_ANY);
    std::string result = text ? text : "null";
    free(text);
    return result;
}

int intAt(const json_t* object, const char* key)
{
    // A null object, a missing key and a value that is no integer all read as 0.
    return static_cast<int>(json_integer_value(json_object_get(object, key)));
}

// The first player entry of a stored war update.
const json_t* updatedPlayer(const json_t* update)
{
    return json_array_get(json_object_get(json_object_get(update, "data"), "player"), 0);
}

// The local game server's clan-war world of tests/fixtures/clanwar (the road's player 7001 on
// node 3, a recovering ally on 2, the blue Harrow on 10): what its routes answer, how they
// change the world, and the pushes of its input.
class ClanWarWorldServerTest : public ServerReplyFixture {
protected:
    void SetUp() override
    {
        ServerReplyFixture::SetUp();
        // Every pending payload goes, since the tests wait on several keys and awaitPush would
        // take an old one for the new push.
        ZRResourcesManager::getInstance()->clearPendingNotifyData();
    }

    void TearDown() override
    {
        ServerReplyFixture::TearDown();
        ZRResourcesManager::getInstance()->clearPendingNotifyData();
    }

    void startOn(const char* scenario)
    {
        // ASSERT macros need a function returning void, and a failure leaves only this helper.
        ASSERT_TRUE(server_.start(std::string(ZR_TEST_FIXTURES "/clanwar/") + scenario,
                                  {"--base", ZR_SOURCE_DIR "/tests/servers/home_base.json"}))
            << "the test game server did not start (scripts/deps installs it)";
        ASSERT_TRUE(server_.connect());
    }

    // The reply to the route with the body's JSON text; null when none came.
    json_t* ask(const char* route, const char* body)
    {
        auto* request = new ZRRequest(route);
        json_t* fields = json_loads(body, 0, nullptr);
        const char* key;
        json_t* value;
        // A body that does not parse gives null, over which the loop runs zero times, so the
        // request would go out without fields.
        json_object_foreach(fields, key, value) request->putJson(key, value);
        json_decref(fields);
        return send(request);
    }

    // No reply reads as code 0, which none of the tests expects.
    int codeOf(const char* route, const char* body) { return intAt(ask(route, body), "code"); }

    // The payload the link stored under the key once it has come.
    static json_t* awaitPush(NOTIFYS_DATA_ID key)
    {
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        // The outcome of the wait is not needed: without a push the second lookup gives null. A
        // payload already stored under the key ends the wait at once.
        pumpUntil([store, key] { return store->pendingNotifyDataForKey(key) != nullptr; });
        return store->pendingNotifyDataForKey(key);
    }

};

TEST_F(ClanWarWorldServerTest, AMoveToAFreeNodeIsPushedASecondLaterAndShowsInTheNextWarMap)
{
    startOn("game_road.json");
    // Harrow holds node 10, so the move there is refused; node 7 below is free.
    EXPECT_EQ(codeOf("war.cwarHandler.move", R"({"nodeId":10,"sence_id":31})"), 3200);
    json_t* moved = ask("war.cwarHandler.move", R"({"nodeId":7,"sence_id":31})");
    EXPECT_EQ(textOf(moved), R"({"code":200,"tick_time":600})");
    // The reply alone stores no update, which shows that the one awaited next is a push of its
    // own.
    EXPECT_EQ(ZRResourcesManager::getInstance()->pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_WAR_UPDATE), nullptr);
    const json_t* own = updatedPlayer(awaitPush(NOTIFYS_DATA_CLAN_WAR_UPDATE));
    EXPECT_EQ(intAt(own, "pid"), 7001);
    EXPECT_EQ(intAt(own, "nodeId"), 7);
    EXPECT_EQ(intAt(own, "pre_nodeId"), 3);
    json_t* map = ask("war.cwarHandler.entry", R"({"sence_id":31})");
    const json_t* first = json_array_get(json_object_get(json_object_get(map, "data"), "player"), 0);
    EXPECT_EQ(intAt(first, "nodeId"), 7);
    // The move set 600; the margin of ten allows for the time the test itself takes, so 598 would
    // pass.
    EXPECT_GT(intAt(map, "tick_time"), 590);
    EXPECT_EQ(codeOf("war.cwarHandler.resetTickTime", R"({"sence_id":31})"), 200);
    EXPECT_EQ(intAt(ask("war.cwarHandler.entry", R"({"sence_id":31})"), "tick_time"), 0);
}

TEST_F(ClanWarWorldServerTest, ARescueBringsAPrizeAndTheBasesOfTheWarCanBeVisited)
{
    startOn("game_road.json");
    // Node 2 is taken by the ally. With node 0 the server answers with a list whose second entry
    // stands on node 1.
    EXPECT_EQ(codeOf("war.cwarHandler.signup", R"({"nodeId":2})"), 3102);
    json_t* placed = ask("war.cwarHandler.signup", R"({"nodeId":0})");
    EXPECT_EQ(intAt(placed, "code"), 200);
    EXPECT_EQ(intAt(json_array_get(json_object_get(placed, "signup"), 1), "nodeId"), 1);
    EXPECT_EQ(codeOf("war.cwarHandler.detect", R"({"pid":8101,"sence_id":31})"), 200);
    // The prize is in the reply, while the ally's new state arrives separately as a war update.
    EXPECT_EQ(textOf(ask("war.cwarHandler.revive", R"({"pid":7002,"sence_id":31})")),
              R"({"code":200,"prize":{"id":"p300"}})");
    EXPECT_EQ(intAt(updatedPlayer(awaitPush(NOTIFYS_DATA_CLAN_WAR_UPDATE)), "state"), 1);
    // The own base stands: there is nothing to revive.
    EXPECT_EQ(codeOf("war.cwarHandler.revive", R"({"pid":7001,"sence_id":31})"), 500);
    json_t* member = ask("player.playerHandler.show", R"({"pid":8101})");
    EXPECT_NE(textOf(json_object_get(member, "player")).find(R"("name":"Harrow")"), std::string::npos);
    // Without a pid the route shows the asking player's own base.
    json_t* home = ask("player.playerHandler.show", R"({"from_war":1})");
    EXPECT_EQ(intAt(json_object_get(home, "player"), "id"), 7001);
    EXPECT_TRUE(json_is_array(json_object_get(home, "buildings")));
    json_t* battle = ask("war.cwarHandler.attack", R"({"nodeId":10,"sence_id":31})");
    EXPECT_EQ(textOf(json_object_get(battle, "enemy")), R"({"id":10,"name":"Harrow"})");
}

TEST_F(ClanWarWorldServerTest, TheRefusingScenarioRefusesSignUpScoutResetAndTheWayHome)
{
    startOn("game_refusing.json");
    // The scout, reset and homecoming requests below have the same bodies that game_road.json
    // answers with success, so the refusals come from the scenario.
    EXPECT_EQ(codeOf("war.cwarHandler.signup", R"({"nodeId":7})"), 3105);
    EXPECT_EQ(codeOf("war.cwarHandler.detect", R"({"pid":8101,"sence_id":31})"), 3300);
    EXPECT_EQ(codeOf("war.cwarHandler.resetTickTime", R"({"sence_id":31})"), 3400);
    EXPECT_EQ(codeOf("player.playerHandler.show", R"({"from_war":1})"), 500);
}

struct PushCase {
    const char* name;
    // Members of a JSON object without the braces; the test puts them into the whole command.
    const char* command;
    NOTIFYS_DATA_ID key;
    const char* field;  // of the update's player entry, or of the payload's "data"
    const char* value;  // as compact JSON
};

// In the first case player 8101 goes from node 10 to 12, so the update names 10 as the node
// before. String values carry their quotes because textOf keeps them. The names become parts of
// test names and must be unique, of letters and digits.
const PushCase PushCases[] = {
    {"EnemyMoves", R"("push":"move","pid":8101,"to":12)", NOTIFYS_DATA_CLAN_WAR_UPDATE, "pre_nodeId", "10"},
    {"OwnNodeAttacked", R"("push":"attacked","attacker":"Harrow")", NOTIFYS_DATA_CLAN_WAR_UPDATE, "state", "3"},
    {"OwnNodeHeld", R"("push":"defend","defend":1,"attacker":"Harrow")", NOTIFYS_DATA_CLAN_WAR_UPDATE, "defend", "1"},
    {"OwnNodeTaken", R"("push":"defend","defend":2,"attacker":"Harrow","gem":25)", NOTIFYS_DATA_CLAN_WAR_UPDATE, "gem",
     "25"},
    {"OwnBaseRebuilt", R"("push":"revive","sname":"铁壁将军")", NOTIFYS_DATA_CLAN_WAR_REVIVE, "sname", "\"铁壁将军\""},
    {"WarOver", R"("push":"end","result":1)", NOTIFYS_DATA_CLAN_WAR_END, "result", "1"},
};

class ClanWarWorldPushTest : public ClanWarWorldServerTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(ClanWarWorldPushTest, TheControlInputPushesTheWar)
{
    const PushCase& push = GetParam();
    startOn("game_road.json");
    // The server pushes only to a connection whose handshake it has acknowledged; a reply on
    // the link comes after the client's acknowledgement, so the push cannot overtake it.
    ASSERT_EQ(codeOf("war.cwarHandler.entry", R"({"sence_id":31})"), 200);
    // For WarOver the command becomes {"cmd":"handler","name":"clanwar","push":"end","result":1}.
    EXPECT_NE(server_.command(std::string(R"({"cmd":"handler","name":"clanwar",)") + push.command + "}"), "");
    json_t* payload = awaitPush(push.key);
    ASSERT_NE(payload, nullptr);
    // A war update lists players under "data", so the field is in the first entry; the revive and
    // end payloads hold it in "data" directly.
    const json_t* holder =
        push.key == NOTIFYS_DATA_CLAN_WAR_UPDATE ? updatedPlayer(payload) : json_object_get(payload, "data");
    EXPECT_EQ(textOf(json_object_get(holder, push.field)), push.value) << textOf(payload);
}

// The case's name replaces the running index, so a failure reads .../EnemyMoves instead of .../0.
INSTANTIATE_TEST_SUITE_P(Commands, ClanWarWorldPushTest, ::testing::ValuesIn(PushCases),
                         [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

}  // namespace
