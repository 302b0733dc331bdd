/*
 * Sends raid, campaign and clan-war requests to a local test game server and checks its JSON
 * replies. The first fixture gets prepared replies from a scenario, while the second plays against
 * a player model that can be read back over a side command. A test builds a ZRRequest, passes it
 * to the inherited send and looks up single numbers in the reply, then often compares them with
 * the model's. Order matters in the model tests: a search opens the battle, placements and
 * heartbeats follow, and the end request settles troops and honour, while loot shows up at once.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <initializer_list>
#include <string>
#include <utility>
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

// Jansson lookups accept null and give null for a missing key, and json_integer_value gives 0 for
// anything but an integer. A missing member therefore reads as 0, so an expected 0 does not prove
// that the member exists.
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
        // The base fixture is set up first, before its server_ is used. A failed assertion in
        // SetUp makes googletest skip the test body, so no test runs without a connected server.
        ServerReplyFixture::SetUp();
        ASSERT_TRUE(server_.start(ZR_TEST_FIXTURES "/raid/game.json",
                                  {"--base", ZR_SOURCE_DIR "/tests/servers/home_base.json"}))
            << "the test game server did not start (scripts/deps installs it)";
        ASSERT_TRUE(server_.connect());
    }


};

TEST_F(RaidServerRepliesTest, EachSearchFindsTheNextOpponentInTurn)
{
    // Three opponents serve four searches: the fourth wraps round to the first, 9001.
    const int expected[] = {9001, 9002, 9003, 9001};
    std::vector<std::size_t> sizes;
    for (int enemy : expected) {
        SCOPED_TRACE(enemy);
        json_t* reply = send(new ZRRequest("player.playerHandler.rand"));
        // Leaving the test here on a null reply also guarantees that sizes has four elements when
        // it is indexed after the loop.
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(json_integer_value(json_object_get(reply, "code")), 200);
        EXPECT_EQ(intAt(reply, "enemy", "id"), enemy);
        sizes.push_back(json_array_size(json_object_get(reply, "buildings")));
        EXPECT_GT(json_array_size(json_object_get(reply, "army")), 0u);
    }
    // The building count tells the bases apart. Neighbouring opponents must differ, and the
    // wrapped search must bring the first base again, not just its id.
    EXPECT_NE(sizes[0], sizes[1]);
    EXPECT_NE(sizes[1], sizes[2]);
    EXPECT_EQ(sizes[0], sizes[3]);
}

TEST_F(RaidServerRepliesTest, TheWayHomeCarriesTheLootTheHeartbeatsReported)
{
    auto* heartbeat = new ZRRequest("war.warHandler.update1");
    // The second object has no elixir, so the reported totals are 120 + 80 = 200 gold and 30
    // elixir. The arguments must follow the format key by key, since json_pack cannot check them.
    json_t* steal = json_pack("[{s:i, s:i, s:i}, {s:i, s:i}]", "bid", 4, "gold", 120, "elixir", 30, "bid", 7, "gold", 80);
    // json_object_set_new takes over the reference to steal, so it must not be released here.
    json_object_set_new(heartbeat->getMsg(), "steal", steal);
    heartbeat->putInt("t", 1000000);
    ASSERT_NE(send(heartbeat), nullptr);
    ASSERT_NE(send(new ZRRequest("war.warHandler.end")), nullptr);

    auto* home = new ZRRequest("player.playerHandler.show");
    // Both home requests carry this flag, so the second one shows that the loot was used up by the
    // first and not merely left out for lack of the flag.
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
    // prizes is borrowed from the end reply and read again after the draw, so that reply has to
    // stay alive across the next send.
    const json_t* prizes = json_object_get(end, "jiang");
    ASSERT_EQ(json_array_size(prizes), 5u);
    auto* draw = new ZRRequest("fb.fbHandler.openJiang");
    draw->putInt("nodeid", 105);
    json_t* won = send(draw);
    ASSERT_NE(won, nullptr);
    const char* id = json_string_value(json_object_get(json_object_get(won, "data"), "id"));
    ASSERT_NE(id, nullptr);
    // The draw may name any of the five prizes, so the test asks only that the drawn id is among
    // those offered and does not fix which one.
    bool offered = false;
    for (std::size_t i = 0; i < json_array_size(prizes); ++i)
        offered = offered || std::string(json_string_value(json_object_get(json_array_get(prizes, i), "id"))) == id;
    EXPECT_TRUE(offered) << id;

    // The clan war lists its prizes under "prize" where the campaign uses "jiang". Of cwar_end
    // only the presence is checked, not the content.
    json_t* clanWarEnd = send(new ZRRequest("war.cwdetailHandler.end"));
    ASSERT_NE(clanWarEnd, nullptr);
    EXPECT_EQ(json_array_size(json_object_get(clanWarEnd, "prize")), 5u);
    EXPECT_NE(json_object_get(clanWarEnd, "cwar_end"), nullptr);
}

// The raid routes answered from the player model: searches, loot, troops, honour, replays
// and mercenaries against the stored opponents, the account of tests/fixtures/battle.
class ModelRaidTest : public ServerReplyFixture {
protected:
    // Virtual so that a derived fixture can swap the account and inherit the rest. SetUp runs
    // after construction, so its call reaches the override.
    virtual const char* scenario() const { return ZR_TEST_FIXTURES "/battle/model_raid.json"; }

    void SetUp() override
    {
        ServerReplyFixture::SetUp();
        ASSERT_TRUE(server_.start(scenario())) << "the test game server did not start (scripts/deps installs it)";
        ASSERT_TRUE(server_.connect());
    }

    void TearDown() override
    {
        // json_decref ignores null, so this also holds for tests that never asked for the model.
        json_decref(model_);
        ServerReplyFixture::TearDown();
    }

    // Builds a request whose body has integer fields only; string or array fields need a request
    // put together by hand, as in place and steal.
    json_t* sendWith(const char* route, std::initializer_list<std::pair<const char*, int>> fields)
    {
        auto* request = new ZRRequest(route);
        for (const auto& [name, value] : fields)
            request->putInt(name, value);
        return send(request);
    }

    // Gives 0 for a null reply, so a lost answer fails a comparison with 200 instead of crashing.
    static int code(const json_t* reply) { return static_cast<int>(json_integer_value(json_object_get(reply, "code"))); }

    // The player model as the server holds it now (kept until the next call).
    const json_t* model()
    {
        // Frees the previous snapshot, so every pointer into it dies here. Since figure and troops
        // also call model, copy numbers out before calling any of them again.
        json_decref(model_);
        // json_loads copies what it parses, so the temporary string may go at the end of the
        // statement. Text that does not parse leaves a null model, which then reads as 0
        // everywhere.
        model_ = json_loads(server_.command(R"({"cmd":"model"})").c_str(), 0, nullptr);
        return model_;
    }

    // Fetches a new snapshot on each call, so calls before and after a request show what that
    // request changed.
    int figure(const char* name) { return intAt(model(), "player", name); }

    // The count of the army's entry of that kind and level, 0 without one.
    int troops(int type, int level)
    {
        const json_t* army = json_object_get(model(), "army");
        for (std::size_t i = 0; i < json_array_size(army); ++i) {
            const json_t* entry = json_array_get(army, i);
            // Kind and level must both match: s01 of level 1 and s01 of level 2 are counted apart,
            // which is how the tests tell army troops from mercenaries.
            if (json_integer_value(json_object_get(entry, "type")) == type &&
                json_integer_value(json_object_get(entry, "level")) == level)
                return static_cast<int>(json_integer_value(json_object_get(entry, "cnt")));
        }
        return 0;
    }

    // The first building of the kind in a battle's base.
    static const json_t* buildingOf(const json_t* battle, int kind)
    {
        // The result is borrowed from the battle reply and valid only as long as it. The tests use
        // kind 100 for the hall and 300 for a gold storage.
        const json_t* buildings = json_object_get(battle, "buildings");
        for (std::size_t i = 0; i < json_array_size(buildings); ++i) {
            const json_t* building = json_array_get(buildings, i);
            if (json_integer_value(json_object_get(building, "kind")) == kind)
                return building;
        }
        return nullptr;
    }

    static int field(const json_t* object, const char* name)
    {
        return static_cast<int>(json_integer_value(json_object_get(object, name)));
    }

    // A heartbeat reporting one building's loot.
    json_t* steal(int building, int gold, int elixir)
    {
        auto* heartbeat = new ZRRequest("war.warHandler.update1");
        // Both amounts are always sent, a zero included. The server adds up the reports of one
        // building, so a second call for the same id continues the first.
        json_object_set_new(heartbeat->getMsg(), "steal",
                            json_pack("[{s:i, s:i, s:i}]", "bid", building, "gold", gold, "elixir", elixir));
        heartbeat->putInt("t", 1000000);
        return send(heartbeat);
    }

    // Places a single soldier. The time follows from x, so x = 3 is sent at 3000, and calls with
    // rising x give placements in time order.
    json_t* place(const char* kind, int level, int x)
    {
        auto* placement = new ZRRequest("war.warHandler.soldierSend");
        placement->putInt("t", 1000 * x);
        placement->putInt("x", x);
        placement->putInt("y", 2);
        placement->putString("st", kind);
        placement->putInt("sc", 1);
        placement->putInt("level", level);
        return send(placement);
    }

    // Owned here: replaced by each call of model and released in TearDown.
    json_t* model_ = nullptr;
};

TEST_F(ModelRaidTest, EachSearchCostsItsGoldAndFindsTheNextStoredOpponent)
{
    // The account's hall is at level 5: a search costs 170 gold.
    const int halls[] = {3, 5, 7, 3};
    // Runs parallel to halls, so the fourth search must bring back both the first id and the first
    // hall level.
    const int enemies[] = {9101, 9102, 9103, 9101};
    int gold = figure("gold");
    for (int search = 0; search < 4; ++search) {
        SCOPED_TRACE(search);
        json_t* battle = send(new ZRRequest("player.playerHandler.rand"));
        ASSERT_EQ(code(battle), 200);
        // The expected gold is carried along from the starting figure, so every search must cost
        // exactly 170, and reply and model must agree on it. Four searches take 680.
        gold -= 170;
        EXPECT_EQ(intAt(battle, "player", "gold"), gold);
        EXPECT_EQ(figure("gold"), gold);
        EXPECT_EQ(intAt(battle, "enemy", "id"), enemies[search]);
        const json_t* hall = buildingOf(battle, 100);
        ASSERT_NE(hall, nullptr);
        EXPECT_EQ(field(hall, "level"), halls[search]);
        EXPECT_GT(field(hall, "goldStorage"), 0) << "the hall holds loot";
        EXPECT_FALSE(json_equal(json_object_get(battle, "my_tech"), json_object_get(battle, "enemy_tech")))
            << "the opponent's research is its own";
        EXPECT_EQ(json_array_size(json_object_get(battle, "army")), 2u);
        EXPECT_EQ(json_object_size(json_object_get(battle, "mercenary")), 3u);
    }
}

TEST_F(ModelRaidTest, LootIsHeldToTheBuildingsShareAndToTheStorageRoom)
{
    json_t* battle = send(new ZRRequest("player.playerHandler.rand"));
    ASSERT_EQ(code(battle), 200);
    const int room = figure("maxGold");
    const int elixir = figure("elixir");
    const json_t* storage = buildingOf(battle, 300);
    const json_t* hall = buildingOf(battle, 100);
    ASSERT_NE(storage, nullptr);
    ASSERT_NE(hall, nullptr);
    // Kept as plain numbers because the expectations below are worked out from the stock before
    // any loot.
    const int stored = field(storage, "goldStorage");
    const int storageId = field(storage, "id");
    const int hallId = field(hall, "id");

    // A storage gives a quarter of what it holds, however much is reported.
    const int goldBefore = figure("gold");
    // The whole stock is reported but only a quarter is credited, rounded down: a stock of 1003
    // would give 250. goldBefore was read after the search, so its price does not disturb the sum.
    ASSERT_EQ(code(steal(storageId, stored, 0)), 200);
    EXPECT_EQ(figure("gold"), goldBefore + stored / 4);
    // The share covers all reports on a building together. It is used up by now, so even one more
    // gold adds nothing.
    ASSERT_EQ(code(steal(storageId, 1, 0)), 200);
    EXPECT_EQ(figure("gold"), goldBefore + stored / 4) << "nothing beyond the storage's share";
    // The hall gives its whole stock, the gold no more than the storages hold.
    ASSERT_EQ(code(steal(hallId, field(hall, "goldStorage"), 40)), 200);
    // This needs a fixture in which the hall's gold is enough to fill the player's storages;
    // otherwise the limit would not be reached.
    EXPECT_EQ(figure("gold"), room);
    EXPECT_EQ(figure("elixir"), elixir + 40);
    ASSERT_EQ(code(sendWith("war.warHandler.end", {{"t", 2000000}})), 200);

    // The opponent's storage has lost it when the search comes round to it again.
    for (int search = 0; search < 2; ++search)
        ASSERT_EQ(code(send(new ZRRequest("player.playerHandler.rand"))), 200);
    // This is the fourth search in all, so with three stored opponents it returns to the first
    // one.
    json_t* again = send(new ZRRequest("player.playerHandler.rand"));
    ASSERT_EQ(intAt(again, "enemy", "id"), intAt(battle, "enemy", "id"));
    // Only the credited quarter is missing, not the full amount that was reported.
    EXPECT_EQ(field(buildingOf(again, 300), "goldStorage"), stored - stored / 4);
}

TEST_F(ModelRaidTest, TroopsPlacedLeaveTheArmyAndMercenariesComeOnTop)
{
    ASSERT_EQ(code(send(new ZRRequest("player.playerHandler.rand"))), 200);
    // Offer 1101 brings ten s01 of level 2 for 10 gems.
    json_t* bought = sendWith("war.warHandler.buy", {{"itemid", 1101}});
    ASSERT_EQ(code(bought), 200);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(code(place("s01", 1, x)), 200);
    // Level 2 marks these as bought ones, since the army itself has no s01 of that level.
    for (int x = 3; x < 5; ++x)
        EXPECT_EQ(code(place("s01", 2, x)), 200);
    EXPECT_EQ(code(place("s03", 1, 5)), 400) << "the army has no s03";
    EXPECT_EQ(troops(1, 1), 20) << "troops leave the camps when the raid ends";
    ASSERT_EQ(code(sendWith("war.warHandler.end", {{"t", 3000000}})), 200);
    // Three soldiers of level 1 were placed, so 20 - 3 = 17. The two mercenaries placed are not
    // charged to the army.
    EXPECT_EQ(troops(1, 1), 17);
    EXPECT_EQ(troops(2, 1), 10);
    // Ten were bought and two placed; the eight left over are not added to the camps.
    EXPECT_EQ(troops(1, 2), 0) << "mercenaries never join the army";
}

TEST_F(ModelRaidTest, MercenaryPricesFollowThePurchasesAndAShortPurchaseChangesNothing)
{
    ASSERT_EQ(code(send(new ZRRequest("player.playerHandler.rand"))), 200);
    // Offer 1101 costs 10, 20 and then 40 gems; the account has 100.
    const struct {
        int code;
        int price;
        int buyTimes;
        int gems;
    } purchases[] = {{200, 10, 1, 90}, {200, 20, 2, 70}, {200, 40, 3, 30}, {501, 0, 0, 30}};
    for (const auto& purchase : purchases) {
        SCOPED_TRACE(purchase.gems);
        json_t* reply = sendWith("war.warHandler.buy", {{"itemid", 1101}});
        ASSERT_EQ(code(reply), purchase.code);
        // The refused row has zeros for price and count only as filler; they are not compared.
        if (purchase.code == 200) {
            EXPECT_EQ(intAt(reply, "data", "price"), purchase.price);
            // storge lies three levels deep, so the lookup starts from the data object.
            EXPECT_EQ(intAt(json_object_get(reply, "data"), "storge", "buyTimes"), purchase.buyTimes);
        }
        EXPECT_EQ(figure("gem"), purchase.gems);
    }
    EXPECT_EQ(code(sendWith("war.warHandler.buy", {{"itemid", 4242}})), 400) << "no such offer";
}

TEST_F(ModelRaidTest, CampaignAndClanWarMercenariesStartAgainFromTheFirstPriceInTheNextBattle)
{
    // The campaign's offer 5001 is its level's own: 10, 20 and 30 gems; the clan war's 1102
    // costs 15 and then 30.
    const struct {
        const char* route;
        const char* end;
        int item;
        int first;
        int second;
    } battles[] = {{"fb.fbHandler.buy", "fb.fbHandler.end", 5001, 10, 20},
                   {"war.cwdetailHandler.buy", "war.cwdetailHandler.end", 1102, 15, 30}};
    for (const auto& battle : battles) {
        SCOPED_TRACE(battle.route);
        EXPECT_EQ(intAt(sendWith(battle.route, {{"itemid", battle.item}}), "data", "price"), battle.first);
        EXPECT_EQ(intAt(sendWith(battle.route, {{"itemid", battle.item}}), "data", "price"), battle.second);
        // Ending the battle is what resets the price: without it the third purchase would go on
        // from the second price.
        ASSERT_NE(send(new ZRRequest(battle.end)), nullptr);
        EXPECT_EQ(intAt(sendWith(battle.route, {{"itemid", battle.item}}), "data", "price"), battle.first);
    }
    // The balance runs 100, 90, 70, 60, 45, 15, 0, so the last purchase also shows that a price
    // equal to the balance is accepted.
    EXPECT_EQ(figure("gem"), 100 - (10 + 20 + 10) - (15 + 30 + 15));
}

TEST_F(ModelRaidTest, ACampaignBattleGivesItsLootUpToTheLevelsAndTakesTheTroopsPlacedButNotTheMercenaries)
{
    // Level 101 holds 4000 gold and 4000 elixir; its offer 5001 brings five s01 of level 1.
    ASSERT_EQ(code(sendWith("fb.fbHandler.buy", {{"itemid", 5001}})), 200);
    // Seven soldiers of the same kind and level as the five bought ones are placed, so the request
    // cannot say which are mercenaries. The final count shows that the bought ones are used up
    // first.
    for (int x = 0; x < 7; ++x) {
        auto* placement = new ZRRequest("fb.fbHandler.soldierSend");
        placement->putInt("fbid", 100);
        placement->putInt("nodeid", 101);
        placement->putInt("t", 1000 * x);
        placement->putInt("x", x);
        placement->putInt("y", 2);
        placement->putString("st", "s01");
        placement->putInt("sc", 1);
        placement->putInt("level", 1);
        ASSERT_EQ(code(send(placement)), 200);
    }
    const int gold = figure("gold");
    const int elixir = figure("elixir");
    ASSERT_EQ(code(sendWith("fb.fbHandler.update", {{"gold", 100}, {"elixir", 3000}})), 200);
    // Two reports of 3000 elixir make 6000 and are held to the level's 4000. The missing gold
    // field leaves the gold alone.
    ASSERT_EQ(code(sendWith("fb.fbHandler.update", {{"elixir", 3000}})), 200);
    EXPECT_EQ(figure("gold"), gold + 100);
    EXPECT_EQ(figure("elixir"), elixir + 4000) << "no more than the level holds";
    EXPECT_EQ(troops(1, 1), 20) << "troops leave the camps when the battle ends";
    ASSERT_NE(send(new ZRRequest("fb.fbHandler.end")), nullptr);
    // Two of the seven came from the army, which leaves 18.
    EXPECT_EQ(troops(1, 1), 20 - (7 - 5));
}

TEST_F(ModelRaidTest, TheHonourOfTheStarsWonGoesToThePlayer)
{
    // The first opponent's honour is 300 and the player's 400: a loss costs 25, one star wins 7.
    json_t* lost = send(new ZRRequest("player.playerHandler.rand"));
    ASSERT_EQ(code(lost), 200);
    // One soldier is placed and no building reported ruined, so the end counts as a loss.
    ASSERT_EQ(code(place("s01", 1, 1)), 200);
    ASSERT_EQ(code(sendWith("war.warHandler.end", {{"t", 1000000}})), 200);
    EXPECT_EQ(figure("rank"), 400 - 25);

    // Passes over the other two opponents to reach 9101 again. These searches are left without an
    // attack, and the final figure shows that they cost no honour.
    for (int search = 0; search < 2; ++search)
        ASSERT_EQ(code(send(new ZRRequest("player.playerHandler.rand"))), 200);
    json_t* won = send(new ZRRequest("player.playerHandler.rand"));
    ASSERT_EQ(intAt(won, "enemy", "id"), 9101);
    ASSERT_EQ(code(place("s01", 1, 1)), 200);
    // Reporting the hall as ruined earns the one star that turns this raid into a win.
    ASSERT_EQ(code(sendWith("war.warHandler.update1", {{"ruins_build", field(buildingOf(won, 100), "id")}})), 200);
    ASSERT_EQ(code(sendWith("war.warHandler.end", {{"t", 1000000}})), 200);
    // The win starts from the 375 left by the loss and makes 382.
    EXPECT_EQ(figure("rank"), 375 + 7);
}

TEST_F(ModelRaidTest, AKeptRaidIsReplayedByItsIdFromTheBaseItWasFoughtOn)
{
    json_t* battle = send(new ZRRequest("player.playerHandler.rand"));
    ASSERT_EQ(code(battle), 200);
    const json_t* hall = buildingOf(battle, 100);
    ASSERT_EQ(code(place("s02", 1, 4)), 200);
    // Takes loot between the placements so that the replay can show that the stored base is the
    // one from before the raid.
    ASSERT_EQ(code(steal(field(hall, "id"), 100, 0)), 200);
    ASSERT_EQ(code(place("s01", 1, 6)), 200);
    ASSERT_EQ(code(sendWith("war.warHandler.end", {{"t", 7800000}})), 200);

    json_t* replay = sendWith("war.warHandler.get", {{"wid", 1}});
    ASSERT_EQ(code(replay), 200);
    const json_t* data = json_object_get(replay, "data");
    EXPECT_EQ(field(data, "end_time"), 7800000);
    // The key is spelled "sence" in the reply and must be looked up that way.
    const json_t* scene = json_object_get(data, "sence");
    EXPECT_EQ(intAt(scene, "enemy", "id"), intAt(battle, "enemy", "id"));
    EXPECT_TRUE(json_equal(json_object_get(scene, "buildings"), json_object_get(battle, "buildings")))
        << "the base as it was before the loot";
    const json_t* log = json_object_get(data, "soldier_log");
    ASSERT_EQ(json_array_size(log), 2u);
    // A log row is an array: index 3 holds the kind and index 1 the x position. The rows keep the
    // order of placement, s02 at 4 and then s01 at 6.
    EXPECT_STREQ(json_string_value(json_array_get(json_array_get(log, 0), 3)), "s02");
    EXPECT_EQ(json_integer_value(json_array_get(json_array_get(log, 1), 1)), 6);

    // Only one raid has been kept, so the next id is not found.
    EXPECT_EQ(code(sendWith("war.warHandler.get", {{"wid", 2}})), 404);
}

TEST_F(ModelRaidTest, AStoredOpponentsBaseIsVisitedAsItsRaidFindsIt)
{
    auto* visit = new ZRRequest("player.playerHandler.show");
    visit->putInt("pid", 9101);
    json_t* visited = send(visit);
    ASSERT_EQ(code(visited), 200);
    EXPECT_STREQ(json_string_value(json_object_get(json_object_get(visited, "player"), "name")), "北岭守军");
    json_t* raided = send(new ZRRequest("player.playerHandler.rand"));
    ASSERT_EQ(intAt(raided, "enemy", "id"), 9101);
    // The visit comes before any loot is taken, so both replies must describe the same untouched
    // buildings.
    EXPECT_TRUE(json_equal(json_object_get(visited, "buildings"), json_object_get(raided, "buildings")));
    EXPECT_EQ(json_array_size(json_object_get(visited, "main_tech")), 4u);

    auto* nobody = new ZRRequest("player.playerHandler.show");
    nobody->putInt("pid", 4242);
    EXPECT_EQ(code(send(nobody)), 500);
}

// The same account with 200 gold.
class ModelRaidPoorTest : public ModelRaidTest {
protected:
    // Only the account changes. googletest does not run the tests of ModelRaidTest again for this
    // class.
    const char* scenario() const override { return ZR_TEST_FIXTURES "/battle/model_raid_poor.json"; }
};

TEST_F(ModelRaidPoorTest, ASearchThePlayerCannotPayForIsRefusedAndCostsNothing)
{
    ASSERT_EQ(code(send(new ZRRequest("player.playerHandler.rand"))), 200);
    // 200 - 170 = 30, too little for a second search.
    EXPECT_EQ(figure("gold"), 30);
    json_t* refused = send(new ZRRequest("player.playerHandler.rand"));
    EXPECT_EQ(code(refused), 501);
    // The refusal still carries the player's figures, and they must match the model.
    EXPECT_EQ(intAt(refused, "player", "gold"), 30);
    EXPECT_EQ(figure("gold"), 30);
}

} // namespace
