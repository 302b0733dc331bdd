/*
 * Drives ZRMapBuildingFactory through its two ways of making a building, from a type code with a
 * level and from a server record, and then checks the configuration those buildings are made from.
 * The fixture points the file search paths at the shipped assets before a test body runs; some
 * tests switch to a small fixture folder instead. The factory holds one configuration for the
 * whole process, so a change of paths takes effect only together with purgeConfig(). Pointers into
 * that configuration are compared by identity, which ties a building's entry and property to the
 * shared dictionaries and not to copies. The Kinds table is the common input that several tests
 * walk.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Activity/ZRBaseMapActivity.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapObjectManager.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OpenMapActivity.h"

namespace {

// Returns a new jansson reference that the caller must give up with json_decref. The expectation
// is non-fatal: malformed text fails the test with the parser's message, yet the function still
// returns null and the caller goes on.
json_t* parse(const char* text)
{
    json_error_t error;
    json_t* value = json_loads(text, 0, &error);
    EXPECT_NE(value, nullptr) << error.text << " in " << text;
    return value;
}

// Each building the factory makes is released at the end of the test.
struct BuildingRelease {
    // The building is reference counted, so its owner gives back one reference instead of deleting
    // it. unique_ptr does not run its deleter on null, which lets a refused building travel as an
    // empty OwnedBuilding.
    void operator()(ZRMapBuilding* building) const { building->release(); }
};
using OwnedBuilding = std::unique_ptr<ZRMapBuilding, BuildingRelease>;

// Reads the shipped configuration, or a fixture one, through the search paths.
class ZRMapBuildingFactoryTest : public ::testing::Test {
protected:
    // The order matters: the configuration and the sprite sheets are in place before a scene
    // exists, and the scene has its state before initial() runs. The assertion inside
    // useShippedConfig() leaves just that helper when it fails, so a sheet that cannot be loaded
    // marks the test as failed but the rest of this method still runs.
    void SetUp() override
    {
        eng::Director::resetInstance();
        useShippedConfig();
        scene_.reset(ZRMapScene::create());
        scene_->setSceneState(ZR_MAP_SCENE_STATE_VISIT);
        scene_->initial();
    }

    // Drops the fixture's scene reference and the director first, then drains the pool, so that
    // autoreleased objects go while the configuration, frame and texture caches are still there.
    // Resetting the shared instances last keeps one test's paths and frames from leaking into the
    // next.
    void TearDown() override
    {
        scene_.reset();
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        ZRMapBuildingFactory::purgeConfig();
        eng::SpriteFrameCache::resetInstance();
        eng::TextureCache::resetInstance();
        eng::FileUtils::resetInstance();
    }

    // Starting from a reset FileUtils discards the root and paths of an earlier setup. The purge
    // makes the next shareBuildingConfig() read again; without it a configuration held from other
    // paths would keep answering, as ConfigurationIsReadOnceAndHeld shows.
    static void useShippedConfig()
    {
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_SOURCE_DIR "/assets");
        eng::FileUtils::getInstance().setSearchPaths({"ZRConfig", "android-img"});
        ZRMapBuildingFactory::purgeConfig();
        for (const char* sheet : {"building1.plist", "building2.plist"})
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
    }

    // Replaces the search paths with a single fixture folder and forgets the held configuration.
    // The sprite frames loaded in SetUp stay in their cache, since just the file lookup and the
    // configuration change here. Entry pointers taken before this call belong to the purged
    // configuration and must not be used after it.
    static void useFixtureConfig(const std::string& folder)
    {
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setSearchPaths({std::string(ZR_TEST_FIXTURES) + "/" + folder});
        ZRMapBuildingFactory::purgeConfig();
    }

    // Makes a building in the fixture's scene from JSON text. The record is released as soon as
    // the factory returns, so the checks that follow see what the building took from it, not the
    // record itself. A record the factory refuses comes back as an empty pointer.
    OwnedBuilding fromRecord(const char* text)
    {
        json_t* record = parse(text);
        OwnedBuilding building(ZRMapBuildingFactory::createMapBuilding(*record, scene_.get()));
        json_decref(record);
        return building;
    }

    // The result is borrowed from the factory's held configuration: don't release it, and fetch it
    // again after a purge. A key without an entry gives null, which is why callers assert on it
    // before reading.
    static eng::Dictionary* entryOf(const char* key)
    {
        return ZRMapBuildingFactory::shareBuildingConfig()->dictionaryForKey(key);
    }

    eng::RetainPtr<ZRMapScene> scene_;
};

// Every kind with its type code, server kind and configuration key; decorations and
// obstacles by their first and last kinds.
struct Kind {
    int typeCode;
    int serverKind;
    // Spelled as the configuration spells it, which for the mortar is "motar". The hall's
    // per-level counts use the same keys, so one string serves both lookups.
    const char* key;
};

// Server kinds don't follow the order of the rows: the mortar is 404 while the archer tower is 402
// and the air defence 403. A new kind added here is picked up by the key, creation, record and
// consistency tests, but the list of level keys further down is separate and needs its own row.
const Kind Kinds[] = {
    {ZR_BUILDING_HALL, 100, "hall"},
    {ZR_BUILDING_BARRACK, 500, "barrack"},
    {ZR_BUILDING_ARMY_CAMP, 501, "army_camp"},
    {ZR_BUILDING_LABORATORY, 502, "laboratory"},
    {ZR_BUILDING_BUILDER_HUT, 101, "builder_hut"},
    {ZR_BUILDING_WALL, 400, "wall"},
    {ZR_BUILDING_GOLD_MINE, 200, "gold_mine"},
    {ZR_BUILDING_SUN_WELL, 201, "sun_well"},
    {ZR_BUILDING_GOLD_STORAGE, 300, "gold_storage"},
    {ZR_BUILDING_WATER_STORAGE, 301, "water_storage"},
    {ZR_BUILDING_CANNON, 401, "cannon"},
    {ZR_BUILDING_MORTAR, 404, "motar"},
    {ZR_BUILDING_ARCHER_TOWER, 402, "archer_tower"},
    {ZR_BUILDING_AIR_DEFENSE, 403, "air_defense"},
    {ZR_BUILDING_LIGHTNING_TOWER, 408, "lightning_tower"},
    {ZR_BUILDING_FIRE_TOWER, 409, "fire_tower"},
    {ZR_BUILDING_BLIZZARD_TOWER, 410, "blizzard_tower"},
    {ZR_BUILDING_BOMB, 405, "bomb"},
    {ZR_BUILDING_TRAP, 406, "trap"},
    {ZR_BUILDING_SUPER_BOMB, 407, "super_bomb"},
    {ZR_BUILDING_DECORATION_FIRST, 600, "decoration"},
    {ZR_BUILDING_DECORATION_LAST, 610, "decoration"},
    {ZR_BUILDING_OBSTACLE_FIRST, 700, "obstacle"},
    {ZR_BUILDING_OBSTACLE_LAST, 706, "obstacle"},
};

// Compares as std::string because comparing two const char* would compare addresses. The two kinds
// it rejects keep their property dictionaries under server kinds such as "600" or "700", not under
// levels, so the level checks don't apply to them.
bool hasLevels(const Kind& kind)
{
    return std::string(kind.key) != "decoration" && std::string(kind.key) != "obstacle";
}

TEST_F(ZRMapBuildingFactoryTest, KeyOfEveryKindAndNoneForOtherCodes)
{
    for (const Kind& kind : Kinds)
        EXPECT_STREQ(ZRMapBuildingFactory::getBuildingKeyTypeByType(kind.typeCode), kind.key) << std::hex << kind.typeCode;
    // Codes from inside the two ranges, since the table names just their ends.
    EXPECT_STREQ(ZRMapBuildingFactory::getBuildingKeyTypeByType(0x12007), "decoration");
    EXPECT_STREQ(ZRMapBuildingFactory::getBuildingKeyTypeByType(0x14003), "obstacle");
    // Probes both sides of the ranges. 0x12000 and 0x1200C are refused, leaving the eleven codes
    // 0x12001 to 0x1200B for the eleven decoration kinds 600 to 610; 0x14000 and 0x14008 leave
    // seven codes for the obstacle kinds 700 to 706.
    for (int code : {0x10805, 0x10806, 0x10000, 0x10100, 0x12000, 0x1200C, 0x14000, 0x14008, 0x20201, 0})
        EXPECT_EQ(ZRMapBuildingFactory::getBuildingKeyTypeByType(code), nullptr) << std::hex << code;
}

// Every level of every kind, with its pictures found in the shipped sheets.
TEST_F(ZRMapBuildingFactoryTest, MakesEveryKindAtEveryLevelFromTypeAndLevel)
{
    for (const Kind& kind : Kinds) {
        SCOPED_TRACE(kind.key);
        const eng::Dictionary* entry = entryOf(kind.key);
        ASSERT_NE(entry, nullptr);
        // Kinds without levels go through the loop once with level 1, a value the building is then
        // expected to ignore by reporting level 0.
        const int maxLevel = hasLevels(kind) ? entry->intForKey("max_level") : 1;
        for (int level = 1; level <= maxLevel; ++level) {
            SCOPED_TRACE(level);
            // A new capture for each level, so an error line is reported under the kind and level
            // that caused it.
            LogCapture log;
            OwnedBuilding building(ZRMapBuildingFactory::createMapBuilding(kind.typeCode, level));
            ASSERT_NE(building, nullptr);
            EXPECT_EQ(building->getTypeCode(), kind.typeCode);
            // Decorations and obstacles have no level and read their entry in their own way.
            EXPECT_EQ(building->getLevel(), hasLevels(kind) ? level : 0);
            // The checks below read width, height and a per-level property from the entry itself,
            // and decorations and obstacles keep their area one step deeper, per server kind.
            if (!hasLevels(kind))
                continue;
            // Pointer equality: the building refers to the shared entry, so a purge while
            // buildings are alive concerns them too.
            EXPECT_EQ(building->getEntry(), entry);
            EXPECT_TRUE(log.errors().empty()) << log.all();
            // The area is unsigned and intForKey() is signed; the cast avoids a mixed comparison.
            EXPECT_EQ(building->getAreaSize().w, static_cast<uint32_t>(entry->intForKey("width")));
            EXPECT_EQ(building->getAreaSize().h, static_cast<uint32_t>(entry->intForKey("height")));
            ASSERT_NE(building->getProperty(), nullptr);
            // The building and a direct lookup must arrive at the same dictionary object, so the
            // costs read below come from the level asked for.
            EXPECT_EQ(building->getProperty(), ZRMapBuildingFactory::getPropertyByTypeAndLevel(kind.typeCode, level));
            EXPECT_EQ(building->getTimeCost(), building->getProperty()->intForKey("time_cost"));
            EXPECT_EQ(building->getResourceCost(), building->getProperty()->intForKey("resource_cost"));
        }
    }
}

TEST_F(ZRMapBuildingFactoryTest, MakesEveryKindFromAServerRecord)
{
    for (const Kind& kind : Kinds) {
        SCOPED_TRACE(kind.key);
        // The same id and coordinates serve all kinds, so the server kind is the one part of the
        // record that varies. For the hall the text is
        // {"id":77,"kind":100,"level":1,"x":12,"y":9,"state":0}.
        const std::string record = R"({"id":77,"kind":)" + std::to_string(kind.serverKind) +
                                   R"(,"level":1,"x":12,"y":9,"state":0})";
        OwnedBuilding building = fromRecord(record.c_str());
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->getTypeCode(), kind.typeCode);
        EXPECT_EQ(building->getLevel(), hasLevels(kind) ? 1 : 0);
        EXPECT_EQ(building->getId(), 77);
        EXPECT_EQ(building->getCoordinate(), ZRMapCoordinate(12, 9));
        // The record path hands the scene on to the building; the type and level overload used in
        // the previous test takes none.
        EXPECT_EQ(building->getScene(), scene_.get());
        // As above, entry and property are compared by identity, now reached through the server
        // kind instead of the type code.
        if (hasLevels(kind)) {
            EXPECT_EQ(building->getEntry(), entryOf(kind.key));
            EXPECT_EQ(building->getProperty(), ZRMapBuildingFactory::getPropertyByTypeAndLevel(kind.typeCode, 1));
        }
    }
    // The builder hut's second server kind.
    OwnedBuilding hut = fromRecord(R"({"id":5,"kind":102,"level":1,"x":1,"y":1})");
    ASSERT_NE(hut, nullptr);
    // 101 and 102 both end at the builder hut, so the way from server kind to type is not one to
    // one. The neighbouring 103 is refused in NoBuildingForUnknownKindsOrBrokenRecords.
    EXPECT_EQ(hut->getTypeCode(), ZR_BUILDING_BUILDER_HUT);
}

TEST_F(ZRMapBuildingFactoryTest, MagicTowerAndMortarTakeTheirOwnEntries)
{
    OwnedBuilding tower(ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_FIRE_TOWER, 3));
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->getTypeCode(), ZR_BUILDING_FIRE_TOWER);
    EXPECT_EQ(tower->getEntry(), entryOf("fire_tower"));
    // Level properties are keyed by the level as text, so level 3 is found under "3".
    EXPECT_EQ(tower->getProperty(), entryOf("fire_tower")->dictionaryForKey("property")->dictionaryForKey("3"));

    OwnedBuilding mortar = fromRecord(R"({"id":3,"kind":404,"level":2,"x":4,"y":4})");
    ASSERT_NE(mortar, nullptr);
    EXPECT_EQ(mortar->getTypeCode(), ZR_BUILDING_MORTAR);
    EXPECT_EQ(mortar->getLevel(), 2);
    // Server kind 404 has to land on the mortar's type and its "motar" entry; taking the entry of
    // another defence would still make a building, which is why the entry is checked and not just
    // the result.
    EXPECT_EQ(mortar->getEntry(), entryOf("motar"));
}

TEST_F(ZRMapBuildingFactoryTest, NoBuildingForUnknownKindsOrBrokenRecords)
{
    for (int code : {0x10805, 0x10000, 0x12000, 0x1200C, 0x20201})
        EXPECT_EQ(ZRMapBuildingFactory::createMapBuilding(code, 1), nullptr) << std::hex << code;
    // All of these are valid JSON, so parse() succeeds and the refusal comes from the factory. In
    // order: three unknown kinds, a kind given as a string, no kind, no level, and an array where
    // an object is expected.
    for (const char* record : {R"({"kind":0,"level":1})", R"({"kind":999,"level":1})", R"({"kind":103,"level":1})",
                               R"({"kind":"100","level":1})", R"({"level":1})", R"({"kind":100})", R"([100,1])"}) {
        EXPECT_EQ(fromRecord(record), nullptr) << record;
    }
}

TEST_F(ZRMapBuildingFactoryTest, PropertyOfALevelOrNull)
{
    const eng::Dictionary* cannonLevels = entryOf("cannon")->dictionaryForKey("property");
    // Taken from the entry, so the upper boundary checked below moves with the configuration.
    const int maxLevel = entryOf("cannon")->intForKey("max_level");
    EXPECT_EQ(ZRMapBuildingFactory::getPropertyByTypeAndLevel(ZR_BUILDING_CANNON, 2), cannonLevels->dictionaryForKey("2"));
    EXPECT_NE(ZRMapBuildingFactory::getPropertyByTypeAndLevel(ZR_BUILDING_CANNON, maxLevel), nullptr);
    // One past the last level gives null, as do 0, a negative level and a type code without a key.
    // Callers can therefore ask for a next level and treat null as "there is none".
    EXPECT_EQ(ZRMapBuildingFactory::getPropertyByTypeAndLevel(ZR_BUILDING_CANNON, maxLevel + 1), nullptr);
    EXPECT_EQ(ZRMapBuildingFactory::getPropertyByTypeAndLevel(ZR_BUILDING_CANNON, 0), nullptr);
    EXPECT_EQ(ZRMapBuildingFactory::getPropertyByTypeAndLevel(ZR_BUILDING_CANNON, -1), nullptr);
    EXPECT_EQ(ZRMapBuildingFactory::getPropertyByTypeAndLevel(0x10805, 1), nullptr);
}

TEST_F(ZRMapBuildingFactoryTest, ConfigurationIsReadOnceAndHeld)
{
    useFixtureConfig("buildings_data");
    eng::Dictionary* config = ZRMapBuildingFactory::shareBuildingConfig();
    ASSERT_NE(config->dictionaryForKey("hall"), nullptr);
    // With the file out of reach the held configuration still answers.
    eng::FileUtils::getInstance().setSearchPaths({std::string(ZR_TEST_FIXTURES) + "/buildings_data/none"});
    // The same pointer as before, although the paths no longer lead to the file: the lookup
    // returns the held dictionary and doesn't look at the disk again.
    EXPECT_EQ(ZRMapBuildingFactory::shareBuildingConfig(), config);
    OwnedBuilding hall(ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_HALL, 2));
    ASSERT_NE(hall, nullptr);
    // 900 is the fixture's value for hall level 2, so the building was made from the held fixture
    // configuration.
    EXPECT_EQ(hall->getProperty()->intForKey("hitpoints"), 900);
}

TEST_F(ZRMapBuildingFactoryTest, MissingFileOrEntryMakesNoBuildingAndIsLogged)
{
    useFixtureConfig("buildings_data");
    LogCapture log;
    EXPECT_EQ(ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_CANNON, 1), nullptr);
    // The fixture has a file but no cannon in it, and the log line must name the missing key in
    // quotes.
    EXPECT_TRUE(log.contains("\"cannon\"")) << log.all();

    useFixtureConfig("buildings_data/none");
    // Without this the lines of the first half would still be in the capture when the second half
    // is checked.
    log.clear();
    // A missing file gives an empty dictionary, not null, so the chained lookups in entryOf() and
    // in the factory have something to ask.
    EXPECT_EQ(ZRMapBuildingFactory::shareBuildingConfig()->count(), 0u);
    EXPECT_EQ(ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_HALL, 1), nullptr);
    EXPECT_TRUE(log.contains("BuildingConfig.plist")) << log.all();
}

TEST_F(ZRMapBuildingFactoryTest, MapSkipsARecordOfAnUnknownKindWithALogLine)
{
    OpenMapActivity activity(scene_.get());
    // The unknown kind stands in the middle on purpose of the check: the record after it must
    // still become a building, so skipping one record may not end the loop.
    json_t* buildings = parse(R"([{"id":1,"kind":401,"level":1,"x":5,"y":5},{"id":2,"kind":999,"level":1,"x":9,"y":9},)"
                              R"({"id":3,"kind":200,"level":1,"x":20,"y":20}])");
    json_t* technologies = parse("[]");
    LogCapture log;
    activity.initMapScene(buildings, technologies);
    // Both arrays stay this test's own references and are released once the scene has been filled.
    json_decref(buildings);
    json_decref(technologies);

    EXPECT_EQ(scene_->getObjectManager()->allMapObjectByType(ZR_MAP_OBJECT_BUILDING)->count(), 2u);
    EXPECT_EQ(scene_->getObjectManager()->buildingInCoordinate(ZRMapCoordinate(9, 9)), nullptr);
    // The log counts records from 0, so record 1 is the second one, with id 2.
    EXPECT_TRUE(log.contains("building record 1 makes no building")) << log.all();
}

// The shipped configuration, level by level: what every reader of it relies on.
TEST_F(ZRMapBuildingFactoryTest, ShippedConfigurationIsConsistent)
{
    const eng::Dictionary* hall = entryOf("hall");
    ASSERT_NE(hall, nullptr);
    const int hallLevels = hall->intForKey("max_level");
    // Pins the shipped hall at ten levels. The hall_level of the other kinds is bounded by this
    // number, so changing it means revisiting them.
    EXPECT_EQ(hallLevels, 10);
    for (const Kind& kind : Kinds) {
        if (!hasLevels(kind))
            continue;
        SCOPED_TRACE(kind.key);
        const eng::Dictionary* entry = entryOf(kind.key);
        ASSERT_NE(entry, nullptr);
        const eng::Dictionary* properties = entry->dictionaryForKey("property");
        const int maxLevel = entry->intForKey("max_level");
        ASSERT_GT(maxLevel, 0);
        ASSERT_NE(properties, nullptr);
        // Together with the loop, which finds each level from 1 to maxLevel, the equal count rules
        // out gaps as well as surplus keys.
        EXPECT_EQ(properties->count(), static_cast<std::size_t>(maxLevel));
        // Null on the first pass, so level 1 is not compared with anything.
        const eng::Dictionary* previous = nullptr;
        for (int level = 1; level <= maxLevel; ++level) {
            SCOPED_TRACE(level);
            const eng::Dictionary* property = properties->dictionaryForKey(std::to_string(level));
            ASSERT_NE(property, nullptr);
            const int hallLevel = property->intForKey("hall_level");
            EXPECT_GE(hallLevel, 1);
            EXPECT_LE(hallLevel, hallLevels);
            EXPECT_GT(property->intForKey("hitpoints"), 0);
            // The hall is left out because its property counts the other kinds. A cannon level
            // asking for hall level 3, say, needs "cannon" to be at least 1 in the hall's property
            // "3"; otherwise that level could not be reached at the hall level it names.
            if (kind.typeCode != ZR_BUILDING_HALL) {
                // The hall level a level asks for allows at least one building of the kind.
                const eng::Dictionary* hallProperty = hall->dictionaryForKey("property")->dictionaryForKey(
                    std::to_string(hallLevel));
                ASSERT_NE(hallProperty, nullptr);
                EXPECT_GE(hallProperty->intForKey(kind.key), 1);
            }
            if (previous) {
                // Values may stay equal from one level to the next but may not fall.
                EXPECT_GE(hallLevel, previous->intForKey("hall_level"));
                EXPECT_GE(property->intForKey("time_cost"), previous->intForKey("time_cost"));
                EXPECT_GE(property->intForKey("hitpoints"), previous->intForKey("hitpoints"));
                // Costs are compared just while the currency stays the same: 500 of one resource
                // followed by 20 of another is not a fall in price.
                if (property->intForKey("resource_type") == previous->intForKey("resource_type")) {
                    EXPECT_GE(property->intForKey("resource_cost"), previous->intForKey("resource_cost"));
                }
            }
            const int resourceType = property->intForKey("resource_type");
            // Gold, elixir, gems (builder huts) or crystal.
            EXPECT_TRUE(resourceType == 0 || resourceType == 1 || resourceType == 100 || resourceType == 101)
                << resourceType;
            previous = property;
        }
    }
}

// The keys each kind's class reads, present at every level.
TEST_F(ZRMapBuildingFactoryTest, ShippedConfigurationHasTheKeysOfEachKind)
{
    struct KindKeys {
        const char* key;
        // Strings that must be present in each level's property; an absent key and an empty value
        // count the same in the check below.
        std::vector<const char*> levelKeys;
    };
    const KindKeys kindKeys[] = {
        {"hall", {"storage_gold_max", "storage_water_max", "gold_storage", "water_storage", "gold_mine", "sun_well",
                  "barrack", "army_camp", "builder_hut", "laboratory", "wall", "cannon", "archer_tower",
                  "air_defense", "motar", "lightning_tower", "fire_tower", "blizzard_tower", "bomb", "trap",
                  "super_bomb"}},
        {"gold_mine", {"generation_per_hour", "generation_max"}},
        {"sun_well", {"generation_per_hour", "generation_max"}},
        {"gold_storage", {"storage_gold_max"}},
        {"water_storage", {"storage_gold_max"}},
        {"army_camp", {"capacity"}},
        {"barrack", {"max_training", "unlock_soldier"}},
        {"cannon", {"fire_rate", "range", "min_range", "damage", "damage_range", "freeze_duration"}},
        {"motar", {"fire_rate", "range", "min_range", "damage", "damage_range", "freeze_duration"}},
        {"archer_tower", {"fire_rate", "range", "min_range", "damage", "damage_range", "freeze_duration"}},
        {"air_defense", {"fire_rate", "range", "min_range", "damage", "damage_range", "freeze_duration"}},
        {"lightning_tower", {"fire_rate", "range", "min_range", "damage", "damage_range", "freeze_duration"}},
        {"fire_tower", {"fire_rate", "range", "min_range", "damage", "damage_range", "freeze_duration"}},
        {"blizzard_tower", {"fire_rate", "range", "min_range", "damage", "damage_range", "freeze_duration"}},
        {"bomb", {"fire_rate", "range", "min_range", "damage", "damage_range"}},
        {"trap", {"fire_rate", "range", "min_range", "damage", "damage_range"}},
        {"super_bomb", {"fire_rate", "range", "min_range", "damage", "damage_range"}},
    };
    for (const KindKeys& kind : kindKeys) {
        const eng::Dictionary* entry = entryOf(kind.key);
        ASSERT_NE(entry, nullptr) << kind.key;
        const eng::Dictionary* properties = entry->dictionaryForKey("property");
        for (const eng::Dictionary::Entry& level : *properties) {
            // The dictionary stores plain objects, so the cast also proves that the level holds a
            // dictionary and not a text value.
            const auto* property = dynamic_cast<const eng::Dictionary*>(level.object);
            ASSERT_NE(property, nullptr);
            for (const char* key : kind.levelKeys)
                EXPECT_FALSE(property->valueForKey(key).empty()) << kind.key << " " << level.key << " " << key;
        }
    }
    for (const eng::Dictionary::Entry& level : *entryOf("barrack")->dictionaryForKey("property")) {
        // A static_cast is enough here, because the loop above has already checked the type of
        // each barrack level.
        const int unlocked = static_cast<const eng::Dictionary*>(level.object)->intForKey("unlock_soldier");
        EXPECT_TRUE(unlocked >= 1 && unlocked <= 10) << level.key;
    }
    // Defences and traps name the troop classes they aim at; defences carry their firing
    // animation, traps their attack frames.
    for (const char* key : {"cannon", "motar", "archer_tower", "air_defense", "lightning_tower", "fire_tower",
                            "blizzard_tower", "bomb", "trap", "super_bomb"}) {
        // The value is searched for either word, so a text naming both classes passes too.
        const std::string& target = entryOf(key)->valueForKey("target_prefer");
        EXPECT_TRUE(target.find("ground") != std::string::npos || target.find("air") != std::string::npos) << key;
    }
    for (const char* key : {"cannon", "motar", "archer_tower", "air_defense", "lightning_tower", "fire_tower",
                            "blizzard_tower"}) {
        const eng::Dictionary* animations = entryOf(key)->dictionaryForKey("animations");
        ASSERT_NE(animations, nullptr) << key;
        // The animation's name is built from the entry's key, for example "cannon_attack", so
        // renaming an entry means renaming its animation.
        EXPECT_NE(animations->dictionaryForKey(std::string(key) + "_attack"), nullptr) << key;
    }
    for (const char* key : {"bomb", "trap", "super_bomb"}) {
        const eng::Dictionary* animation = entryOf(key)->dictionaryForKey("animation");
        ASSERT_NE(animation, nullptr) << key;
        ASSERT_NE(animation->arrayForKey("attack"), nullptr) << key;
        EXPECT_GT(animation->arrayForKey("attack")->count(), 0u) << key;
    }
    // The cannon's offsets have a level layer; everyone else's are by facing.
    const eng::Dictionary* cannonOffsets = entryOf("cannon")->dictionaryForKey("offset_config");
    // A flat layout, as the other kinds have, would give null under "1" and fail here.
    for (int level = 1; level <= entryOf("cannon")->intForKey("max_level"); ++level) {
        const eng::Dictionary* facing = cannonOffsets->dictionaryForKey(std::to_string(level));
        ASSERT_NE(facing, nullptr) << level;
        EXPECT_FALSE(facing->dictionaryForKey("up_left")->valueForKey("shot").empty()) << level;
    }
    EXPECT_FALSE(entryOf("hall")->dictionaryForKey("offset_config")->dictionaryForKey("left")->valueForKey("hit").empty());
    // Wall pictures: four joints per level.
    const eng::Dictionary* wallBodies = entryOf("wall")->dictionaryForKey("image_path")->dictionaryForKey("body");
    for (int level = 1; level <= entryOf("wall")->intForKey("max_level"); ++level) {
        ASSERT_NE(wallBodies->arrayForKey(std::to_string(level)), nullptr) << level;
        EXPECT_EQ(wallBodies->arrayForKey(std::to_string(level))->count(), 4u) << level;
    }
    // Decorations and obstacles keep their area per server kind.
    for (const auto& [key, first, last] : {std::tuple{"decoration", 600, 610}, std::tuple{"obstacle", 700, 706}}) {
        for (int serverKind = first; serverKind <= last; ++serverKind) {
            const eng::Dictionary* property =
                entryOf(key)->dictionaryForKey("property")->dictionaryForKey(std::to_string(serverKind));
            ASSERT_NE(property, nullptr) << serverKind;
            EXPECT_GT(property->intForKey("width"), 0) << serverKind;
            EXPECT_GT(property->intForKey("height"), 0) << serverKind;
        }
    }
}

} // namespace
