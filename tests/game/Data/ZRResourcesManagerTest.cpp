/*
 * Feeds JSON records and entry replies into the two resource stores, the player's own and the
 * other one, and checks the values, notifications, log errors, stored player id and queued
 * requests that result. Data goes in through verify, init or the setters and is read back with
 * getters, often gathered in a Snapshot, while TagListener objects write the posts into one shared
 * list. The stores, notification centre, network queue and user defaults are process-wide, so the
 * fixture puts them into a known state before a test and cleans up after it. Tests that compare
 * posts empty that list just before the call they examine.
 */
#include <gtest/gtest.h>

#include <jansson.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Role/ZRSoldier.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

// A post is heard only if its tag is listed here. A test that expects silence proves it for these
// tags and no others.
const char* const resourceTags[] = {
    "NOTIFICATION_TAG_RESOURCE_CURRENT_HONOR_UPDATE",  "NOTIFICATION_TAG_RESOURCE_CURRENT_GOLD_UPDATE",
    "NOTIFICATION_TAG_RESOURCE_CURRENT_ELIXIR_UPDATE", "NOTIFICATION_TAG_RESOURCE_CURRENT_DIAMOND_UPDATE",
    "NOTIFICATION_TAG_RESOURCE_SHIELDTIME_UPDATE",     "NOTIFICATION_TAG_RESOURCE_MAX_GOLD_UPDATE",
    "NOTIFICATION_TAG_RESOURCE_MAX_ELIXIR_UPDATE",     "NOTIFICATION_TAG_RESOURCE_CURRENT_BUILDER_UPDATE",
    "NOTIFICATION_TAG_RESOURCE_MAX_BUILDER_UPDATE",    "NOTIFICATION_TAG_RESOURCE_NICKNAME_UPDATE",
    "NOTIFICATION_TAG_RESOURCE_VIP_UPDATE",            "NOTIFICATION_TAG_SHOW_MESSAGE_BY_TEXT",
};

// Writes "TAG=value" for every post of its tag; the tag's common prefix is left out.
class TagListener : public eng::Object {
public:
    // The listeners share one vector, so posts of different tags keep their relative order. The
    // vector is held by reference and must outlive the listener.
    TagListener(std::string tag, std::vector<std::string>& heard) : tag_(std::move(tag)), heard_(heard)
    {
        eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&TagListener::onPost), tag_);
    }
    // Unregisters the listener so that no later post reaches a destroyed object.
    ~TagListener() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }

private:
    void onPost(eng::Object* object)
    {
        // The 5 is the length of "_TAG_", so NOTIFICATION_TAG_RESOURCE_VIP_UPDATE becomes
        // "RESOURCE_VIP_UPDATE=". A null object, or one that is neither Integer nor String, leaves
        // nothing after the equals sign.
        std::string line = tag_.substr(tag_.rfind("_TAG_") + 5) + "=";
        if (auto* integer = dynamic_cast<eng::Integer*>(object))
            line += std::to_string(integer->value());
        else if (auto* text = dynamic_cast<eng::String*>(object))
            line += text->text();
        heard_.push_back(line);
    }

    const std::string tag_;
    std::vector<std::string>& heard_;
};

// Returns a new reference that the caller must release. Bad text marks the test as failed but
// still returns null. With flags 0 jansson accepts only an object or an array at the top level.
json_t* parse(const char* text)
{
    json_error_t error;
    json_t* value = json_loads(text, 0, &error);
    EXPECT_NE(value, nullptr) << error.text << " in " << text;
    return value;
}

// Reads the count straight from jansson's public struct, so a test can see who still holds a
// value.
std::size_t references(const json_t* value)
{
    return value->refcount;
}

// Everything verify can write, to compare a store before and after.
struct Snapshot {
    unsigned honour, gold, elixir, gems, crystal, shield, maxGold, maxElixir, freeBuilders, totalBuilders;
    std::string name;
    int id;
    unsigned vip, clan;
    int guideStep;
    // Not a field of the record: it is computed from the inlaid runes and so shows whether "rune"
    // was taken over.
    int campBonus;

    // The getters must stand in the order of the members above. Most are plain unsigned numbers,
    // so two swapped ones would compile and fill the wrong members.
    static Snapshot of(const ZRResourcesManager* store)
    {
        return {store->getCurrentTrophies(), store->getCurrentGold(),      store->getCurrentEnergy(),
                store->getCurrentDiamond(),  store->getCurrentQuartz(),    store->getShieldTime(),
                store->getMaxGoldStorage(),  store->getMaxEnergyStorage(), store->getFreeBuilder(),
                store->getTotalBuilder(),    store->getNickName(),         store->getPlayerID(),
                store->getVipDate(),         store->getGroupId(),          store->getGuideStep(),
                store->getArmyCampsCapacityPlus()};
    }
    // The defaulted operator compares all members, so a new member joins the comparison by itself,
    // but it has to be filled in by of() as well.
    bool operator==(const Snapshot&) const = default;
};

// The numbers all differ, so a value that lands in the wrong field shows up. The rune camp_10
// yields the camp bonus of 10 expected in the tests.
const char* const fullRecord = R"({"rank":1200,"gold":5000,"elixir":6000,"gem":70,"crystal":8,"shield":3600,
    "maxGold":10000,"maxElixir":20000,"freeFammer":2,"totalFammer":3,"name":"首领","id":4242,"vip":99999,
    "clan_id":17,"init":100,"rune":[{"id":"camp_10"}]})";

// Gives a test its own writable directory, reset stores and attached listeners. The order of steps
// in SetUp and TearDown matters because the objects involved outlive the single test.
class ZRResourcesManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/zr-store-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        writableDirectory_ = pattern;
        eng::FileUtils::getInstance().setSearchPaths({std::string(ZR_TEST_FIXTURES) + "/store"});
        eng::FileUtils::getInstance().setWritablePath(writableDirectory_);
        // Drops the instance used by the previous test, so that p_id is written under the new
        // directory, where storedPlayerId looks for it.
        eng::UserDefault::resetInstance();
        for (ZRResourcesManager* store : {player(), other()}) {
            // reset keeps name, id, crystal, shield time and some other fields, so values of an
            // earlier test may still be there. Tests that compare whole snapshots therefore load a
            // full record or clear the account first.
            store->reset();
            store->setHallLevel(0);
        }
        // Pushes of earlier tests in this process may have left payloads waiting.
        std::vector<int> pendingKeys;
        // The keys are collected first, because erasing entries inside this loop could invalidate
        // the iterator it runs on.
        for (const auto& [key, payload] : player()->getPendingNotifyData())
            pendingKeys.push_back(key);
        for (int key : pendingKeys)
            player()->erasePendingNotifyData(key);
        // Attached after the stores are reset, so that posts caused by the preparation do not end
        // up in heard_.
        for (const char* tag : resourceTags)
            listeners_.push_back(std::make_unique<TagListener>(tag, heard_));
        // The sink captures this fixture, so the former sink must be back in place before the
        // fixture is destroyed. Only messages of level Error are counted.
        previousSink_ = eng::setLogSink([this](eng::LogLevel level, const std::string&) {
            if (level == eng::LogLevel::Error)
                ++errors_;
        });
    }

    void TearDown() override
    {
        eng::setLogSink(previousSink_);
        // Detached before the stores are reset, so posts from the cleanup find no listener.
        listeners_.clear();
        for (ZRResourcesManager* store : {player(), other()})
            store->reset();
        // takeQueuedRequests hands the requests over to the caller, who must delete them.
        // Otherwise the next test would find them in the queue.
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests())
            delete request;
        eng::UserDefault::resetInstance();
        eng::AutoreleasePool::current().drain();
        std::filesystem::remove_all(writableDirectory_);
    }

    static ZRResourcesManager* player() { return ZRResourcesManager::getInstance(); }
    static ZRResourcesManager* other() { return ZRResourcesManager::getOtherInstance(); }

    // Releases the parsed record as soon as the call returns, so whatever the store wants to keep
    // of it needs its own reference or copy.
    static void verify(ZRResourcesManager* store, const char* record)
    {
        json_t* json = parse(record);
        store->verify(*json);
        json_decref(json);
    }

    // Unlike verify, which takes a bare player record, init takes a whole reply that carries such
    // a record under "player".
    static void init(ZRResourcesManager* store, const char* reply)
    {
        json_t* json = parse(reply);
        store->init(*json);
        json_decref(json);
    }

    // Reads the player id back from the file, as the Java side would.
    int storedPlayerId() const
    {
        // A second reader on the file bypasses the shared instance and its memory, so this proves
        // the id was really written. The default of -1 stands for a missing key.
        eng::UserDefault reader(writableDirectory_ + "/UserDefault.xml");
        return reader.getIntegerForKey("p_id", -1);
    }

    std::string writableDirectory_;
    std::vector<std::string> heard_;
    std::vector<std::unique_ptr<TagListener>> listeners_;
    eng::LogSink previousSink_;
    int errors_ = 0;
};

TEST_F(ZRResourcesManagerTest, UpdatesStopAtCapacityAndAtZeroAndAGainNeverLowers)
{
    using Getter = unsigned (ZRResourcesManager::*)() const;
    using Setter = void (ZRResourcesManager::*)(unsigned);
    using Update = void (ZRResourcesManager::*)(int);
    // Bundles the member functions of one resource, so that a single loop can run the same steps
    // for all ten of them.
    struct Field {
        Getter get;
        Setter set;
        Update update;
        const char* posted; // null: nothing is announced
    };
    const Field gold{&ZRResourcesManager::getCurrentGold, &ZRResourcesManager::setCurrentGold,
                     &ZRResourcesManager::updateCurrentGold, "RESOURCE_CURRENT_GOLD_UPDATE"};
    const Field elixir{&ZRResourcesManager::getCurrentEnergy, &ZRResourcesManager::setCurrentEnergy,
                       &ZRResourcesManager::updateCurrentEnergy, "RESOURCE_CURRENT_ELIXIR_UPDATE"};
    const Field gems{&ZRResourcesManager::getCurrentDiamond, &ZRResourcesManager::setCurrentDiamond,
                     &ZRResourcesManager::updateCurrentDiamond, "RESOURCE_CURRENT_DIAMOND_UPDATE"};
    const Field crystal{&ZRResourcesManager::getCurrentQuartz, &ZRResourcesManager::setCurrentQuartz,
                        &ZRResourcesManager::updateCurrentQuartz, nullptr};
    const Field honour{&ZRResourcesManager::getCurrentTrophies, &ZRResourcesManager::setCurrentTrophies,
                       &ZRResourcesManager::updateCurrentTrophies, "RESOURCE_CURRENT_HONOR_UPDATE"};
    const Field shield{&ZRResourcesManager::getShieldTime, &ZRResourcesManager::setShieldTime,
                       &ZRResourcesManager::updateShieldTime, "RESOURCE_SHIELDTIME_UPDATE"};
    const Field freeBuilders{&ZRResourcesManager::getFreeBuilder, &ZRResourcesManager::setFreeBuilder,
                             &ZRResourcesManager::updateFreeBuilder, "RESOURCE_CURRENT_BUILDER_UPDATE"};
    const Field totalBuilders{&ZRResourcesManager::getTotalBuilder, &ZRResourcesManager::setTotalBuilder,
                              &ZRResourcesManager::updateTotalBuilder, "RESOURCE_MAX_BUILDER_UPDATE"};
    const Field maxGold{&ZRResourcesManager::getMaxGoldStorage, &ZRResourcesManager::setMaxGoldStorage,
                        &ZRResourcesManager::updateMaxGoldStorage, "RESOURCE_MAX_GOLD_UPDATE"};
    const Field maxElixir{&ZRResourcesManager::getMaxEnergyStorage, &ZRResourcesManager::setMaxEnergyStorage,
                          &ZRResourcesManager::updateMaxEnergyStorage, "RESOURCE_MAX_ELIXIR_UPDATE"};
    // The capacity is set as both the gold and the elixir maximum. It limits those two resources,
    // while gems, for instance, rise to 1000005 with a capacity of 0.
    struct Case {
        const Field& field;
        unsigned start;
        unsigned capacity;
        int delta;
        unsigned expected;
    };
    // A gain stops at the capacity: 900 + 500 with room for 1000 gives 1000. If the value is
    // already above the capacity it stays, so 900 with capacity 0 remains 900. A loss ignores the
    // capacity, 1500 - 200 giving 1300, and ends at 0. The rows with INT_MIN and INT_MAX need
    // arithmetic wider than 32 bits: 4000000000 + 2147483647 exceeds the unsigned range and must
    // end at 4294967295 instead of wrapping.
    const Case cases[] = {
        {gold, 900, 1000, 500, 1000},
        {gold, 900, 0, 500, 900},
        {gold, 1500, 0, 1500, 1500},
        {gold, 0, 0, 1500, 0},
        {gold, 1500, 1000, -200, 1300},
        {gold, 1000, 1000, 1, 1000},
        {gold, 100, 1000, -100, 0},
        {gold, 100, 1000, -500, 0},
        {gold, 100, 1000, INT_MIN, 0},
        {gold, 4000000000u, 4294967295u, INT_MAX, 4294967295u},
        {elixir, 10, 50, 40, 50},
        {elixir, 10, 50, 39, 49},
        {elixir, 10, 50, -11, 0},
        {elixir, 80, 50, 10, 80},
        {gems, 5, 0, 1000000, 1000005},
        {gems, 5, 0, -6, 0},
        {gems, 4000000000u, 0, INT_MAX, 4294967295u},
        {crystal, 3, 0, -4, 0},
        {crystal, 3, 0, 4, 7},
        {honour, 10, 0, -20, 0},
        {shield, 60, 0, -61, 0},
        {freeBuilders, 1, 0, -2, 0},
        {totalBuilders, 2, 0, 1, 3},
        {maxGold, 100, 0, -200, 0},
        {maxElixir, 100, 0, 900, 1000},
    };
    ZRResourcesManager* store = player();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.field.posted ? c.field.posted : "crystal") << " " << c.start << " cap "
                                        << c.capacity << " delta " << c.delta);
        // The capacities come before the start value, because in the maxGold and maxElixir rows
        // the tested field is itself one of them and the start value must win.
        store->setMaxGoldStorage(c.capacity);
        store->setMaxEnergyStorage(c.capacity);
        (store->*c.field.set)(c.start);
        // Forgets the posts of the setters above, so that only those of the update are compared.
        heard_.clear();
        (store->*c.field.update)(c.delta);
        EXPECT_EQ((store->*c.field.get)(), c.expected);
        std::vector<std::string> expectedPosts;
        if (c.field.posted) {
            // The posted Integer holds an int, so larger amounts are announced as INT_MAX:
            // 4294967295 is posted as 2147483647 while the getter returns the full value.
            const long long boxed = c.expected > INT_MAX ? INT_MAX : c.expected;
            expectedPosts.push_back(std::string(c.field.posted) + "=" + std::to_string(boxed));
        }
        // Exactly one post is expected even when the amount did not change, as with 1000 + 1 at a
        // capacity of 1000. Crystal is the one resource here that posts nothing.
        EXPECT_EQ(heard_, expectedPosts);
    }
}

TEST_F(ZRResourcesManagerTest, TroopCountsAddWithoutOverflow)
{
    ZRResourcesManager* store = player();
    store->updateCurrTroopCount(30);
    store->updateCurrTroopCount(-5);
    // The second call would wrap to a negative number in plain int arithmetic; the sum has to stay
    // at INT_MAX. No runes are set after the reset, so the getter adds no bonus.
    store->updateArmyCampsCapacity(INT_MAX);
    store->updateArmyCampsCapacity(1);
    EXPECT_EQ(store->getCurrTroopCount(), 25);
    EXPECT_EQ(store->getArmyCampsCapacity(), INT_MAX);
    EXPECT_TRUE(heard_.empty());
}

TEST_F(ZRResourcesManagerTest, VerifyAppliesARecordAndAnnouncesEachField)
{
    verify(player(), fullRecord);
    const Snapshot expected{1200, 5000, 6000, 70, 8, 3600, 10000, 20000, 2, 3, "首领", 4242, 99999, 17, 100, 10};
    EXPECT_EQ(Snapshot::of(player()), expected);
    // The order is part of the check. Crystal, id, clan and guide step cause no post under the
    // listened tags, and neither does "vip", although its tag is among them.
    const std::vector<std::string> posts = {
        "RESOURCE_CURRENT_HONOR_UPDATE=1200",   "RESOURCE_CURRENT_GOLD_UPDATE=5000",
        "RESOURCE_CURRENT_ELIXIR_UPDATE=6000",  "RESOURCE_CURRENT_DIAMOND_UPDATE=70",
        "RESOURCE_SHIELDTIME_UPDATE=3600",      "RESOURCE_MAX_GOLD_UPDATE=10000",
        "RESOURCE_MAX_ELIXIR_UPDATE=20000",     "RESOURCE_CURRENT_BUILDER_UPDATE=2",
        "RESOURCE_MAX_BUILDER_UPDATE=3",        "RESOURCE_NICKNAME_UPDATE=首领",
    };
    EXPECT_EQ(heard_, posts);
    EXPECT_EQ(storedPlayerId(), 4242);
    EXPECT_EQ(errors_, 0);
}

TEST_F(ZRResourcesManagerTest, OnlyThePlayersOwnStoreWritesThePlayerId)
{
    verify(player(), R"({"id":4242})");
    // The other store takes the id into memory but leaves the saved p_id alone, as the checks
    // below show for both the file and the shared instance.
    verify(other(), R"({"id":77,"gold":5})");
    EXPECT_EQ(other()->getPlayerID(), 77);
    EXPECT_EQ(player()->getPlayerID(), 4242);
    EXPECT_EQ(storedPlayerId(), 4242);
    EXPECT_EQ(eng::UserDefault::getInstance().getIntegerForKey("p_id"), 4242);
    // Repeating the known id must do no harm, and a changed one must reach the file.
    verify(player(), R"({"id":4242})");
    verify(player(), R"({"id":5})");
    EXPECT_EQ(storedPlayerId(), 5);
}

TEST_F(ZRResourcesManagerTest, MissingNullAndMistypedFieldsLeaveTheStoreAsItWas)
{
    // Covers an empty object, nulls, wrong types in all fields, and top-level values that are not
    // objects. A wrong type counts as missing: "4242" as text is not converted to an id.
    const char* const damagedRecords[] = {
        R"({})",
        R"({"rank":null,"gold":null,"elixir":null,"gem":null,"crystal":null,"shield":null,"maxGold":null,
            "maxElixir":null,"freeFammer":null,"totalFammer":null,"name":null,"id":null,"vip":null,
            "clan_id":null,"init":null,"rune":null})",
        R"({"rank":"1","gold":[1],"elixir":{},"gem":true,"crystal":"8","shield":"x","maxGold":"1",
            "maxElixir":[],"freeFammer":false,"totalFammer":{"a":1},"name":5,"id":"4242","vip":"1",
            "clan_id":[],"init":"3","rune":{"id":"camp_20"}})",
        R"([1,2,3])",
        R"("player")",
        R"({"gold":1e400})",
    };
    verify(player(), fullRecord);
    const Snapshot before = Snapshot::of(player());
    for (const char* record : damagedRecords) {
        SCOPED_TRACE(record);
        json_error_t error;
        // parse is not used here, because it would refuse the bare string "player" without
        // JSON_DECODE_ANY and would report a failure for the number that jansson rejects.
        json_t* json = json_loads(record, JSON_DECODE_ANY, &error);
        if (!json)
            continue; // jansson itself refuses numbers beyond double range
        heard_.clear();
        player()->verify(*json);
        json_decref(json);
        // The fields still hold the values of fullRecord, so a field set to zero by a bad value
        // would be noticed.
        EXPECT_EQ(Snapshot::of(player()), before);
        EXPECT_TRUE(heard_.empty());
    }
    // Some of these records must log an error. How many is left open.
    EXPECT_GT(errors_, 0);
}

TEST_F(ZRResourcesManagerTest, VerifyClampsNumbersOutOfRange)
{
    struct Case {
        const char* record;
        unsigned gold;
        int id;
    };
    // Integers are clamped to the range of the field: gold to 0..4294967295, the id to the int
    // range. Reals lose their fraction towards zero, 12.7 giving 12 and -3.9 giving -3. A real far
    // out of range is not clamped to the limit: 1e30 ends as 0 and not as 4294967295.
    const Case cases[] = {
        {R"({"gold":-5,"id":-7})", 0, -7},
        {R"({"gold":5000000000,"id":9999999999})", 4294967295u, INT_MAX},
        {R"({"gold":12.7,"id":-3.9})", 12, -3},
        {R"({"gold":1e30,"id":-1e30})", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        player()->setCurrentGold(0);
        // Runs on the other store, whose id is not written to the user defaults.
        verify(other(), c.record);
        EXPECT_EQ(other()->getCurrentGold(), c.gold);
        EXPECT_EQ(other()->getPlayerID(), c.id);
        // Puts both fields back to 0, so that no row starts with the result of the one before.
        verify(other(), R"({"gold":0,"id":0})");
    }
}

TEST_F(ZRResourcesManagerTest, ResetKeepsIdentityCrystalShieldAndTheVisitedPlayer)
{
    ZRResourcesManager* store = player();
    verify(store, fullRecord);
    // init resets the store before reading the reply, and this reply has no "player", so gold and
    // the like are already 0 here. The call supplies the troops and technologies that the reset
    // below has to remove.
    init(store, R"({"tech":[1,2],"main_tech":[{"level":4}],"army":[{"cnt":2,"type":1,"level":1}]})");
    json_t* bag = parse(R"([{"id":"camp_20"}])");
    store->setPackageRunes(bag);
    json_decref(bag);
    store->setArmyCampsCapacity(40);
    store->setOtherUserNickName("邻居");
    store->setOtherUserHonor(300);

    store->reset();

    // Crystal, shield time, total builders, name, id, vip, clan and guide step survive. The camp
    // bonus drops to 0 because the runes are gone.
    EXPECT_EQ(Snapshot::of(store), (Snapshot{0, 0, 0, 0, 8, 3600, 0, 0, 0, 3, "首领", 4242, 99999, 17, 100, 0}));
    EXPECT_EQ(store->getArmyCampsCapacity(), 0);
    EXPECT_EQ(store->getCurrTroopCount(), 0);
    EXPECT_EQ(store->getArmy()->count(), 0u);
    EXPECT_EQ(store->getTroopsLevel()->count(), 0u);
    EXPECT_EQ(store->getMainTech(), nullptr);
    EXPECT_EQ(store->getMainRune(), nullptr);
    EXPECT_EQ(store->getPackageRunes(), nullptr);
    // The data about the visited player is separate from the player's own and outlives a reset.
    EXPECT_EQ(store->getOtherUserNickName(), "邻居");
    EXPECT_EQ(store->getOtherUserHonor(), 300);
}

TEST_F(ZRResourcesManagerTest, ClearingTheAccountLeavesNothingOfIt)
{
    ZRResourcesManager* store = player();
    // Nests fullRecord under "player", so that the fields kept by reset hold values too and
    // clearAccount has something to clear in them.
    init(store, (std::string(R"({"tech":[1,2],"army":[{"cnt":2,"type":1,"level":1}],"cwar_time":30,"clan_unread":4,
                   "news":{"show":1,"url":"http://news","time":7},"player":)") + fullRecord + "}").c_str());
    store->setToken("secret");
    store->setclanWarId(12);
    store->setClanWarMapModel(MAP_MODEL_WAR);
    store->setOtherUserNickName("邻居");
    store->setOtherUserPid(77);
    store->setOtherUserIsFriend(true);
    store->setHallLevel(5);
    json_t* payload = parse(R"({"vip":1})");
    store->storePendingNotifyData(23, payload);
    json_decref(payload);

    store->clearAccount();

    // Here even the fields that reset keeps must be empty, so that nothing passes to the next
    // account.
    EXPECT_EQ(Snapshot::of(store), (Snapshot{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", 0, 0, 0, 0, 0}));
    EXPECT_EQ(store->getToken(), "");
    EXPECT_EQ(store->getArmy()->count(), 0u);
    EXPECT_EQ(store->getgroupUnread(), 0u);
    EXPECT_FALSE(store->getShowNews());
    EXPECT_EQ(store->getNewsUrl(), "");
    EXPECT_EQ(store->getClanWarCoolTime(), 0);
    EXPECT_EQ(store->getclanWarId(), 0);
    EXPECT_EQ(store->getClanWarMapModel(), MAP_MODEL_CHOOSE_POSITION);
    EXPECT_EQ(store->getOtherUserNickName(), "");
    EXPECT_EQ(store->getOtherUserPid(), 0);
    EXPECT_FALSE(store->getOtherUserIsFriend());
    EXPECT_EQ(store->getHallLevel(), 0);
    // Payloads still waiting belong to the old account, so the one stored under key 23 has to go
    // as well.
    EXPECT_TRUE(store->getPendingNotifyData().empty());
}

TEST_F(ZRResourcesManagerTest, InitFillsTheStoreFromAnEntryReply)
{
    ZRResourcesManager* store = player();
    // The reply below has no "clan_unread". Starting from 5 shows that init sets the count to 0 in
    // that case instead of keeping it.
    store->setgroupUnread(5);
    init(store, R"({
        "player": {"gold": 300, "maxGold": 1000, "name": "首领", "rune": [{"id": "camp_10"}]},
        "tech": [1, 2, "x", 3],
        "main_tech": [{"level": 1}, {"level": 2}, {"level": 0}, {"level": 3, "per": 50}],
        "army": [{"cnt": 3, "type": 1, "level": 2}, {"cnt": 2, "type": 4, "level": 1},
                 {"cnt": 1, "type": 1, "level": 3}, {"cnt": -1, "type": 9, "level": 1},
                 {"cnt": 2, "type": 9}, "junk"],
        "news": {"show": 1, "url": "http://news.example/1", "time": 123},
        "cwar_time": 30})");

    EXPECT_EQ(store->getCurrentGold(), 300u);
    EXPECT_EQ(store->getNickName(), "首领");
    EXPECT_EQ(store->getArmyCampsCapacityPlus(), 10);
    std::vector<int> troopLevels;
    for (eng::Object* level : *store->getTroopsLevel())
        troopLevels.push_back(static_cast<eng::Integer*>(level)->value());
    // The text "x" becomes level 0 instead of being dropped, because the position in the array
    // matters: skipping it would move the 3 one place forward.
    EXPECT_EQ(troopLevels, (std::vector<int>{1, 2, 0, 3}));
    // main_tech is read by position: its second entry gives the training level 2 and its fourth
    // the attack level 3.
    EXPECT_EQ(store->getTechnologyLevelByType(MAIN_TECHNOLOGY_TRAIN), 2);
    EXPECT_EQ(store->getTechnologyLevelByType(MAIN_TECHNOLOGY_ATTACK), 3);

    // Both entries of kind 1 are housed; the later one replaces the earlier in the army.
    EXPECT_EQ(store->getCurrTroopCount(), 3 * 1 + 2 * 5 + 1 * 1);
    eng::Dictionary* army = store->getArmy();
    // The entry with count -1, the one without a level and the bare text are left out. The order
    // is checked too: kind 1, whose entry was replaced, comes after kind 4.
    EXPECT_EQ(army->allKeys(), (std::vector<std::string>{"4", "1"}));
    eng::Dictionary* infantry = army->dictionaryForKey("1");
    ASSERT_NE(infantry, nullptr);
    EXPECT_EQ(static_cast<eng::Integer*>(infantry->objectForKey("cnt"))->value(), 1);
    EXPECT_EQ(static_cast<eng::Integer*>(infantry->objectForKey("level"))->value(), 3);
    EXPECT_EQ(static_cast<eng::Integer*>(infantry->objectForKey("type"))->value(), 1);
    eng::Dictionary* heavy = army->dictionaryForKey("4");
    ASSERT_NE(heavy, nullptr);
    eng::Array* troops = heavy->arrayForKey("troops");
    ASSERT_NE(troops, nullptr);
    // The entry had "cnt" 2, and the list holds one soldier object for each unit counted.
    ASSERT_EQ(troops->count(), 2u);
    auto* soldier = dynamic_cast<ZRSoldier*>(troops->objectAtIndex(0));
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->getRoleType(), ZR_ROLE_HEAVY_INFANTRY);
    // This 3 is the attack level from main_tech, not the army entry's own level, which is 1.
    EXPECT_EQ(soldier->getAttackTechnology(), 3);

    EXPECT_TRUE(store->getShowNews());
    EXPECT_EQ(store->getNewsUrl(), "http://news.example/1");
    EXPECT_EQ(store->getNewsTime(), 123);
    EXPECT_EQ(store->getClanWarCoolTime(), 30);
    // The count of 5 set at the start is gone.
    EXPECT_EQ(store->getgroupUnread(), 0u);
}

TEST_F(ZRResourcesManagerTest, InitOfADamagedReplyLeavesAResetStore)
{
    ZRResourcesManager* store = other();
    // Loads values into all fields first, so that the snapshot below can tell a reset store from
    // an untouched one.
    verify(store, fullRecord);
    // A negative unread count ends as 0. A troop count of 99999999 is refused as a whole instead
    // of being housed or cut down, so the army stays empty.
    const char* const replies[] = {
        R"({})",
        R"({"player":5,"tech":{},"main_tech":"x","army":"x","news":[],"cwar_time":"1","clan_unread":-4})",
        R"({"player":null,"tech":null,"army":[null,{"cnt":99999999,"type":1,"level":1}],"news":{"show":"x","url":3}})",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        init(store, reply);
        // The same result as after a plain reset: the kept fields still come from fullRecord,
        // whatever is wrong with the reply.
        EXPECT_EQ(Snapshot::of(store), (Snapshot{0, 0, 0, 0, 8, 3600, 0, 0, 0, 3, "首领", 4242, 99999, 17, 100, 0}));
        EXPECT_EQ(store->getArmy()->count(), 0u);
        EXPECT_EQ(store->getCurrTroopCount(), 0);
        EXPECT_EQ(store->getTroopsLevel()->count(), 0u);
        EXPECT_EQ(store->getMainTech(), nullptr);
        EXPECT_EQ(store->getgroupUnread(), 0u);
    }
}

TEST_F(ZRResourcesManagerTest, AttackGoldByHallLevel)
{
    // The index is the hall level. Levels 0 and 11 lie outside the ten priced ones and cost 1000,
    // the same as level 10.
    const int goldByLevel[] = {1000, 10, 50, 75, 110, 170, 250, 380, 580, 750, 1000, 1000};
    for (int level = 0; level <= 11; ++level) {
        player()->setHallLevel(level);
        EXPECT_EQ(player()->getAttackGlod(), goldByLevel[level]) << "hall level " << level;
    }
}

TEST_F(ZRResourcesManagerTest, CanAttackChecksTroopsThenGold)
{
    struct Case {
        int troops;
        int guideStep;
        unsigned gold;
        int hallLevel;
        bool canAttack;
        const char* toast; // null: no toast
    };
    // Missing troops matter only from guide step 100 on: at steps 5 and 99 an empty army passes on
    // to the gold check. The troop check comes first, so the row with 1000000 gold shows only the
    // troop message. Gold equal to the price is enough, as 10 at hall level 1; 9 is not, and the
    // message names the price.
    const Case cases[] = {
        {0, 5, 10, 1, true, nullptr},
        {0, 5, 9, 1, false, "SHOW_MESSAGE_BY_TEXT=您的金币不足10，不能发起战斗！"},
        {0, 99, 749, 9, false, "SHOW_MESSAGE_BY_TEXT=您的金币不足750，不能发起战斗！"},
        {0, 100, 1000000, 1, false, "SHOW_MESSAGE_BY_TEXT=您还没有任何士兵，先去兵工厂造兵吧！"},
        {5, 100, 1000, 0, true, nullptr},
        {5, 100, 999, 11, false, "SHOW_MESSAGE_BY_TEXT=您的金币不足1000，不能发起战斗！"},
    };
    ZRResourcesManager* store = player();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "troops " << c.troops << " step " << c.guideStep << " gold " << c.gold);
        store->setCurrTroopCount(c.troops);
        // Sets the guide step through a record, because setGuideStep would also queue a request to
        // the server.
        verify(store, ("{\"init\":" + std::to_string(c.guideStep) + "}").c_str());
        store->setCurrentGold(c.gold);
        store->setHallLevel(c.hallLevel);
        heard_.clear();
        EXPECT_EQ(store->canAttack(), c.canAttack);
        EXPECT_EQ(heard_, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
        // canAttack only checks the gold; it must not take the price.
        EXPECT_EQ(store->getCurrentGold(), c.gold);
    }
}

TEST_F(ZRResourcesManagerTest, GuideStepIsSentAndConfirmedByTheReply)
{
    struct Case {
        const char* reply;
        int guideStep;
    };
    // The step in the reply counts only if "code" is the number 200 and "init" is a number. In the
    // other rows the value set locally, 12, stays.
    const Case cases[] = {
        {R"({"code":200,"init":13})", 13}, {R"({"code":500,"init":13})", 12}, {R"({"init":13})", 12},
        {R"({"code":200})", 12},           {R"({"code":"200","init":13})", 12}, {R"({"code":200,"init":"13"})", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        player()->setGuideStep(12);
        // The new step is visible at once, before any reply has arrived.
        EXPECT_EQ(player()->getGuideStep(), 12);
        // Empties the queue and takes ownership of the request, which is deleted below. Anything
        // left in it would spoil the count of 1 in the next round.
        std::deque<ZRRequest*> sent = ZRNetworkService::getInstance()->takeQueuedRequests();
        ASSERT_EQ(sent.size(), 1u);
        ZRRequest* request = sent.front();
        EXPECT_STREQ(request->getRoute(), "player.playerHandler.update");
        char* body = json_dumps(request->getMsg(), JSON_COMPACT);
        EXPECT_STREQ(body, R"({"init":12})");
        // json_dumps returns a string allocated with malloc, which the caller has to free.
        free(body);
        ASSERT_NE(request->getResponse(), nullptr);
        json_t* reply = parse(c.reply);
        request->getResponse()->setData(reply);
        // Drops the test's own reference before delivery, so the response must hold one of its own
        // until deliver is done.
        json_decref(reply);
        request->getResponse()->deliver();
        // The response was reached through the request, so the request is deleted only after
        // delivery.
        delete request;
        EXPECT_EQ(player()->getGuideStep(), c.guideStep);
    }
}

TEST_F(ZRResourcesManagerTest, VipPushTakesTheEndTimeFromTheStoredPayload)
{
    struct Case {
        const char* payload; // null: nothing stored
        unsigned vipDate;
        bool announced;
    };
    // Only an object under "data" with a numeric "end_time" changes the date. Text such as "5000"
    // is not converted.
    const Case cases[] = {
        {R"({"data":{"end_time":5000}})", 5000, true},
        {nullptr, 1, false},
        {R"({"data":"x"})", 1, false},
        {R"({"data":{"end_time":"5000"}})", 1, false},
    };
    ZRResourcesManager* store = player();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload ? c.payload : "no payload");
        // A start value of 1 makes it visible whether the date was left alone or set to zero.
        store->setVipDate(1);
        if (c.payload) {
            json_t* payload = parse(c.payload);
            store->storePendingNotifyData(NOTIFYS_DATA_VIP, payload);
            json_decref(payload);
        }
        heard_.clear();
        // The post carries no object, so the store can get the end time only from the payload put
        // aside under NOTIFYS_DATA_VIP.
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_VIP_STATE_CHANGED");
        EXPECT_EQ(store->getVipDate(), c.vipDate);
        // The announcement carries no number or text, hence nothing after the equals sign;
        // listeners have to ask the store for the date.
        EXPECT_EQ(heard_, c.announced ? std::vector<std::string>{"RESOURCE_VIP_UPDATE="} : std::vector<std::string>{});
        // The payload is used up by the push even if it was unusable, so a later push cannot pick
        // up an old one.
        EXPECT_EQ(store->pendingNotifyDataForKey(NOTIFYS_DATA_VIP), nullptr);
    }
}

TEST_F(ZRResourcesManagerTest, PendingPayloadsHoldOneReferenceEach)
{
    ZRResourcesManager* store = player();
    json_t* first = json_object();
    json_t* second = json_object();
    store->storePendingNotifyData(NOTIFYS_DATA_BROADCAST, first);
    // One reference belongs to the test, from json_object, and one to the store.
    EXPECT_EQ(references(first), 2u);
    store->storePendingNotifyData(NOTIFYS_DATA_BROADCAST, second);
    // Storing under the same key replaces the payload and must release the former one, or it would
    // leak.
    EXPECT_EQ(references(first), 1u);
    EXPECT_EQ(references(second), 2u);
    EXPECT_EQ(store->getPendingNotifyData().size(), 1u);
    EXPECT_EQ(store->pendingNotifyDataForKey(NOTIFYS_DATA_BROADCAST), second);
    store->erasePendingNotifyData(NOTIFYS_DATA_BROADCAST);
    EXPECT_EQ(references(second), 1u);
    EXPECT_TRUE(store->getPendingNotifyData().empty());
    // After the erase the test holds the last reference to both objects, so these calls free them.
    json_decref(first);
    json_decref(second);
}

TEST_F(ZRResourcesManagerTest, TechnologyLevelOfMissingEntriesIsZero)
{
    ZRResourcesManager* store = other();
    // With no technologies set at all the level is 0 too, so callers need no null check.
    EXPECT_EQ(store->getTechnologyLevelByType(MAIN_TECHNOLOGY_COLLECT), 0);
    // Three ways to get 0: an entry without "level", an entry that is not an object, and, for the
    // attack technology, a fourth entry that does not exist.
    json_t* technologies = parse(R"([{"level":6},{"per":30},"x"])");
    store->setMainTech(technologies);
    json_decref(technologies);
    EXPECT_EQ(store->getTechnologyLevelByType(MAIN_TECHNOLOGY_COLLECT), 6);
    EXPECT_EQ(store->getTechnologyLevelByType(MAIN_TECHNOLOGY_TRAIN), 0);
    EXPECT_EQ(store->getTechnologyLevelByType(MAIN_TECHNOLOGY_DEFEND), 0);
    EXPECT_EQ(store->getTechnologyLevelByType(MAIN_TECHNOLOGY_ATTACK), 0);
}

TEST_F(ZRResourcesManagerTest, RoundingByTheFirstDecimal)
{
    struct Case {
        double x;
        int rounded;
    };
    // Only the first decimal decides. 2.45 has a 4 there and gives 2; it is not first rounded to
    // 2.5, which would give 3.
    const Case cases[] = {{0.0, 0}, {2.4, 2}, {2.45, 2}, {2.5, 3}, {7.99, 8}, {10.0, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(ZRResourcesManager::she(c.x), c.rounded) << c.x;
}

} // namespace
