/*
 * Checks that the process-wide technology and bag cache reads its two files separately, holds what
 * it read, and answers a missing file with an empty container and one logged error. Each test
 * points the file lookup at a folder before its first getter call, because that first call fixes
 * the contents until purge(). Later tests of the same process share the cache, so the fixture
 * purges it on both sides. The last test reads the shipped technology file and compares it with
 * the shipped building configuration, level by level.
 */
#include <gtest/gtest.h>

#include <string>

#include "Building/TechnologyConfigCache.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRTypes.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/LogCapture.h"

namespace {

// The cache lives for the process; each test starts it empty and leaves it empty, so the
// suites that read their own item catalogue find theirs.
class TechnologyConfigCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::resetInstance();
        TechnologyConfigCache::getInstance()->purge();
    }

    void TearDown() override
    {
        TechnologyConfigCache::getInstance()->purge();
        // The shipped data test loads the shipped building configuration into the factory, which
        // would otherwise keep it for the suites that follow.
        ZRMapBuildingFactory::purgeConfig();
        eng::AutoreleasePool::current().drain();
        eng::FileUtils::resetInstance();
    }

    static void searchFixture(const std::string& folder)
    {
        // The single folder takes the place of the earlier paths. The read-once test relies on
        // this to put a file out of reach by naming another folder.
        eng::FileUtils::getInstance().setSearchPaths({std::string(ZR_TEST_FIXTURES) + "/" + folder});
    }

    static TechnologyConfigCache& cache() { return *TechnologyConfigCache::getInstance(); }
};

TEST_F(TechnologyConfigCacheTest, OneCachePerProcess)
{
    EXPECT_EQ(TechnologyConfigCache::getInstance(), TechnologyConfigCache::getInstance());
}

TEST_F(TechnologyConfigCacheTest, TechnologiesAreReadOnceAndHeld)
{
    searchFixture("buildings_data");
    eng::Array* technologies = cache().getTechnologyConfigDict();
    ASSERT_EQ(technologies->count(), 4u);
    // With the file out of reach the held array still answers.
    searchFixture("buildings_data/none");
    // Comparing pointers proves the same array came back, not an equal one read again or a new
    // empty one.
    EXPECT_EQ(cache().getTechnologyConfigDict(), technologies);
    // The enum value serves as the array index, so the order of the lines in the file has to
    // follow MAIN_TECHNOLOGY.
    const eng::Dictionary* defend = technologies->dictionaryAtIndex(MAIN_TECHNOLOGY_DEFEND)->dictionaryForKey("levels");
    ASSERT_NE(defend, nullptr);
    // The path reads: research level 1, its effect, the kind "hall", building level "1", which is
    // 12 in this fixture.
    EXPECT_EQ(defend->dictionaryForKey("1")->dictionaryForKey("effect")->dictionaryForKey("hall")->intForKey("1"), 12);
}

TEST_F(TechnologyConfigCacheTest, BagCatalogueIsReadApartFromTheTechnologies)
{
    searchFixture("buildings_data/bag_only");
    // The capture has to exist before the first getter call, since a file is read and its absence
    // logged only then.
    LogCapture log;
    eng::Dictionary* items = cache().getBagConfigDict();
    EXPECT_EQ(items->dictionaryForKey("3001")->valueForKey("type"), "box");
    EXPECT_TRUE(log.errors().empty()) << log.all();

    // The technology file is not beside it: an empty array, logged, and the bag stays.
    EXPECT_EQ(cache().getTechnologyConfigDict()->count(), 0u);
    EXPECT_TRUE(log.contains("TechnologyConfig.plist")) << log.all();
    EXPECT_EQ(cache().getBagConfigDict(), items);
}

TEST_F(TechnologyConfigCacheTest, MissingFilesLeaveEmptyContentsOnce)
{
    searchFixture("buildings_data/none");
    LogCapture log;
    // Counts the error lines that mention the cache, so errors logged by other code for the same
    // files do not disturb the number. Each comparison adds 0 or 1.
    auto cacheReports = [&log] {
        std::size_t count = 0;
        for (const std::string& line : log.errors())
            count += line.find("TechnologyConfigCache") != std::string::npos;
        return count;
    };
    EXPECT_EQ(cache().getTechnologyConfigDict()->count(), 0u);
    EXPECT_EQ(cache().getBagConfigDict()->count(), 0u);
    // One report for each of the two files.
    EXPECT_EQ(cacheReports(), 2u) << log.all();
    // Read once: asking again neither reads nor reports again.
    log.clear();
    cache().getTechnologyConfigDict();
    cache().getBagConfigDict();
    // Looks at lines of every level, not just errors, so a second attempt to read would show up
    // even as a lesser message.
    EXPECT_TRUE(log.lines().empty()) << log.all();
}

// The shipped file: four lines in MAIN_TECHNOLOGY order, ten levels each, with the effect
// each reader expects.
TEST_F(TechnologyConfigCacheTest, ShippedTechnologiesHaveEveryLevelAndEffect)
{
    eng::FileUtils::getInstance().setResourceRoot(ZR_SOURCE_DIR "/assets");
    eng::FileUtils::getInstance().setSearchPaths({"ZRConfig"});
    // A building configuration loaded by an earlier suite would be returned again, so it is
    // dropped to make shareBuildingConfig() read from the paths just set.
    ZRMapBuildingFactory::purgeConfig();
    const eng::Array* technologies = cache().getTechnologyConfigDict();
    ASSERT_EQ(technologies->count(), 4u);
    const eng::Dictionary* buildings = ZRMapBuildingFactory::shareBuildingConfig();
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        const std::string levelKey = std::to_string(level);
        // Gives the entry of one technology at the current level, or null if the line has no
        // "levels" or lacks this level. The assertion below checks all four before they are used.
        auto effectOf = [&](MAIN_TECHNOLOGY line) -> const eng::Dictionary* {
            const eng::Dictionary* levels = technologies->dictionaryAtIndex(line)->dictionaryForKey("levels");
            return levels ? levels->dictionaryForKey(levelKey) : nullptr;
        };
        ASSERT_TRUE(effectOf(MAIN_TECHNOLOGY_COLLECT) && effectOf(MAIN_TECHNOLOGY_TRAIN) &&
                    effectOf(MAIN_TECHNOLOGY_DEFEND) && effectOf(MAIN_TECHNOLOGY_ATTACK));
        // For collecting, "effect" is a plain fraction strictly between 0 and 1; for the other
        // three lines it is a dictionary.
        const float share = effectOf(MAIN_TECHNOLOGY_COLLECT)->floatForKey("effect");
        EXPECT_GT(share, 0.0f);
        EXPECT_LT(share, 1.0f);
        const eng::Dictionary* trainTimes = effectOf(MAIN_TECHNOLOGY_TRAIN)->dictionaryForKey("effect");
        const eng::Dictionary* hitPoints = effectOf(MAIN_TECHNOLOGY_DEFEND)->dictionaryForKey("effect");
        const eng::Dictionary* damage = effectOf(MAIN_TECHNOLOGY_ATTACK)->dictionaryForKey("effect");
        ASSERT_TRUE(trainTimes && hitPoints && damage);
        for (int kind = 1; kind <= 10; ++kind) {
            EXPECT_GT(trainTimes->intForKey(std::to_string(kind)), 0) << kind;
            ASSERT_NE(damage->dictionaryForKey(std::to_string(kind)), nullptr) << kind;
            // The research strengthens every kind's shot; the healer's heals more.
            const int bonus = damage->dictionaryForKey(std::to_string(kind))->intForKey("1");
            // The healer's bonus has to be negative: its damage is healing, so a lower number
            // heals more.
            if (kind == ZR_ROLE_PRIEST) {
                EXPECT_LT(bonus, 0);
            } else {
                EXPECT_GT(bonus, 0) << kind;
            }
        }
        // Every levelled kind has its technology hit points at each of its levels.
        for (const eng::Dictionary::Entry& kind : *buildings) {
            // These two kinds are left out because no technology hit points are expected for them.
            if (kind.key == "decoration" || kind.key == "obstacle")
                continue;
            const eng::Dictionary* perLevel = hitPoints->dictionaryForKey(kind.key);
            ASSERT_NE(perLevel, nullptr) << kind.key;
            const int maxLevel = static_cast<const eng::Dictionary*>(kind.object)->intForKey("max_level");
            // Level keys run from 1 to max_level inclusive, so a kind with max_level 3 needs "1",
            // "2" and "3" at each of the ten research levels.
            for (int buildingLevel = 1; buildingLevel <= maxLevel; ++buildingLevel)
                EXPECT_GT(perLevel->intForKey(std::to_string(buildingLevel)), 0) << kind.key << " " << buildingLevel;
        }
    }
}

} // namespace
