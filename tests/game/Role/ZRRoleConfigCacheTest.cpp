#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRResourcesManager.h"
#include "Role/ZRRole.h"
#include "Role/ZRRoleConfigCache.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/LogCapture.h"

namespace {

class ZRRoleConfigCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot(ZR_SOURCE_DIR "/assets");
        files.setSearchPaths({"ZRConfig"});
        // Configurations another suite read from its own fixtures are not these.
        ZRRoleConfigCache::getInstance()->purge();
        ZRResourcesManager::getInstance()->reset();
    }
    void TearDown() override
    {
        // The rune bonuses read the item catalogue of these search paths; later suites read their own.
        TechnologyConfigCache::getInstance()->purge();
        eng::FileUtils::resetInstance();
        eng::AutoreleasePool::current().drain();
    }

    static const eng::Dictionary* animation(const eng::Dictionary& config, const char* name)
    {
        return config.dictionaryForKey("animations")->dictionaryForKey(name);
    }
    static std::string firstFrame(const eng::Dictionary& animation)
    {
        const eng::Array* frames = animation.arrayForKey("frames");
        const auto* first = frames && frames->count() > 0 ? dynamic_cast<const eng::Dictionary*>(frames->objectAtIndex(0))
                                                           : nullptr;
        return first ? first->valueForKey("spriteframe") : std::string();
    }
};

} // namespace

TEST_F(ZRRoleConfigCacheTest, AConfigurationIsAdaptedToItsLevelAndWalkingSpeedOnce)
{
    // The builder walks at 12: a run frame lasts 10 / 12 s. Level 1 draws art level 1.
    eng::Dictionary* builder = ZRRoleConfigCache::getInstance()->getRoleConfigDict(999, 1);
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(ZRRoleConfigCache::getInstance()->getRoleConfigDict(999, 1), builder);

    const char* const runs[] = {"run_up", "run_up_right", "run_right", "run_down_right",
                                "run_down", "run_down_left", "run_left", "run_up_left"};
    for (const char* run : runs) {
        const eng::Dictionary* walk = animation(*builder, run);
        ASSERT_NE(walk, nullptr) << run;
        EXPECT_EQ(walk->valueForKey("delayPerUnit"), "0.833333") << run;
        // The name the units play is the same animation.
        EXPECT_EQ(animation(*builder, (std::string(run) + "_999_1").c_str()), walk) << run;
    }
    EXPECT_EQ(firstFrame(*animation(*builder, "run_left")), "soldier_999_1_run_left_1.png");
    EXPECT_EQ(animation(*builder, "stand")->floatForKey("delayPerUnit"), 0.1f);
    EXPECT_EQ(animation(*builder, "attack_left")->floatForKey("delayPerUnit"), 0.1f);
    EXPECT_EQ(animation(*builder, "stand_999_1"), animation(*builder, "stand"));
}

TEST_F(ZRRoleConfigCacheTest, EachLevelDrawsItsOwnArt)
{
    struct Case {
        int level;
        const char* frame;
    };
    // Art levels go up every second troop level.
    const Case cases[] = {{1, "soldier_1_1_stand_1.png"}, {3, "soldier_1_2_stand_1.png"}, {6, "soldier_1_3_stand_1.png"}};
    for (const Case& c : cases) {
        eng::Dictionary* infantry = ZRRoleConfigCache::getInstance()->getRoleConfigDict(1, c.level);
        ASSERT_NE(infantry, nullptr) << c.level;
        EXPECT_EQ(firstFrame(*animation(*infantry, "stand")), c.frame);
        const std::string longName = "stand_1_" + std::to_string(c.level);
        EXPECT_NE(animation(*infantry, longName.c_str()), nullptr) << longName;
    }
}

TEST_F(ZRRoleConfigCacheTest, AKindWithoutAFileHasNoConfiguration)
{
    EXPECT_EQ(ZRRoleConfigCache::getInstance()->getRoleConfigDict(55, 1), nullptr);
}

// A unit walks a tile in 10 / speed seconds: a kind that cannot walk is refused, and only once.
TEST_F(ZRRoleConfigCacheTest, AKindThatCannotWalkIsRefusedAndReportedOnce)
{
    eng::FileUtils::getInstance().setSearchPaths({ZR_TEST_FIXTURES "/still_roles", "ZRConfig"});
    const LogCapture log;
    EXPECT_EQ(ZRRoleConfigCache::getInstance()->getRoleConfigDict(3, 1), nullptr);
    EXPECT_EQ(ZRRoleConfigCache::getInstance()->getRoleConfigDict(3, 1), nullptr);
    EXPECT_EQ(log.errors().size(), 1u);
    // The other kinds of the folder still walk.
    EXPECT_NE(ZRRoleConfigCache::getInstance()->getRoleConfigDict(1, 1), nullptr);
}

// Units are made in bursts: their animations are built once per configuration, and again only
// when the animation cache lost them or holds another copy's under the same names.
TEST_F(ZRRoleConfigCacheTest, AnimationsAreAddedOnceAndAgainOnlyWhenTheCacheNoLongerHoldsThisCopys)
{
    eng::FileUtils::getInstance().setSearchPaths({"ZRConfig", "android-img"});
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("role_big_img.plist");
    eng::AnimationCache::resetInstance();
    ZRRoleConfigCache* cache = ZRRoleConfigCache::getInstance();
    const auto stand = [] { return eng::AnimationCache::getInstance().animationByName("stand_1_1"); };

    eng::Dictionary* plain = cache->getRoleConfigWithAnimations(ZR_ROLE_INFANTRY, 1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(cache->getRoleConfigDict(ZR_ROLE_INFANTRY, 1), plain);
    eng::Animation* first = stand();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->getRoleConfigWithAnimations(ZR_ROLE_INFANTRY, 1), plain);
    EXPECT_EQ(stand(), first) << "built again for the same copy";

    // Another copy of the names (here put there by hand) is replaced by this copy's.
    eng::AnimationCache::getInstance().addAnimationsWithDictionary(*plain);
    eng::Animation* other = stand();
    ASSERT_NE(other, first);
    cache->getRoleConfigWithAnimations(ZR_ROLE_INFANTRY, 1);
    EXPECT_NE(stand(), other);
    EXPECT_NE(stand(), nullptr);

    // An emptied animation cache gets them back.
    eng::AnimationCache::resetInstance();
    EXPECT_EQ(stand(), nullptr);
    cache->getRoleConfigWithAnimations(ZR_ROLE_INFANTRY, 1);
    EXPECT_NE(stand(), nullptr);

    eng::AnimationCache::resetInstance();
    eng::SpriteFrameCache::resetInstance();
}

TEST_F(ZRRoleConfigCacheTest, TheUnitsOfACachedConfigurationShareOneFacingsTable)
{
    ZRRoleConfigCache* cache = ZRRoleConfigCache::getInstance();
    eng::Dictionary* infantry = cache->getRoleConfigWithAnimations(ZR_ROLE_INFANTRY, 1);
    ASSERT_NE(infantry, nullptr);
    ZRRoleFacingTable* shared = cache->getFacingTable(ZR_ROLE_INFANTRY, 1, infantry);
    EXPECT_EQ(cache->getFacingTable(ZR_ROLE_INFANTRY, 1, infantry), shared);
    EXPECT_NE(cache->getFacingTable(ZR_ROLE_INFANTRY, 2, cache->getRoleConfigWithAnimations(ZR_ROLE_INFANTRY, 2)), shared);
    EXPECT_NE(cache->getFacingTable(ZR_ROLE_MUSKETEER, 1, infantry), shared);

    const ZRRoleFacingTable::Values& left = shared->valuesOf(ZRRole::FACE_LEFT);
    ASSERT_TRUE(left.hitOffset && left.shotOffset);
    EXPECT_EQ(*left.hitOffset, eng::Point(0, 20));
    EXPECT_EQ(*left.shotOffset, eng::Point(0, 30));
    EXPECT_EQ(left.runAnimation, "run_left_1_1");
    EXPECT_EQ(left.attackAnimation, "attack_left_1_1");
    EXPECT_EQ(&shared->valuesOf(ZRRole::FACE_LEFT), &left);

    // A configuration the cache no longer holds gets a table of its own at every request.
    cache->purge();
    ZRRoleFacingTable* own = cache->getFacingTable(ZR_ROLE_INFANTRY, 1, infantry);
    EXPECT_NE(own, shared);
    EXPECT_NE(cache->getFacingTable(ZR_ROLE_INFANTRY, 1, infantry), own);
    EXPECT_EQ(own->getConfig(), infantry);
    eng::Dictionary* reread = cache->getRoleConfigWithAnimations(ZR_ROLE_INFANTRY, 1);
    EXPECT_EQ(cache->getFacingTable(ZR_ROLE_INFANTRY, 1, reread), cache->getFacingTable(ZR_ROLE_INFANTRY, 1, reread));
}

TEST_F(ZRRoleConfigCacheTest, StatisticsComeFromTheCachedCopyAndAreReadAnewFromAnyOtherConfiguration)
{
    ZRRoleConfigCache* cache = ZRRoleConfigCache::getInstance();
    eng::Dictionary* infantry = cache->getRoleConfigDict(ZR_ROLE_INFANTRY, 1);
    ASSERT_NE(infantry, nullptr);
    // A configuration the cache does not hold, with stronger troops.
    eng::Dictionary* stronger = infantry->deepCopy();
    stronger->dictionaryForKey("property_base")->setObject(eng::String::create("90"), "hitpoints");

    struct Case {
        const char* name;
        const eng::Dictionary* config;
        int level;
        std::optional<int> hitPoints;
        int damage;
    };
    // Infantry has 60 hit points and 10 damage; level 2 adds 7 and 1.
    const Case cases[] = {
        {"the cached copy", infantry, 1, 60, 10},
        {"the cached copy at another level", infantry, 2, 67, 11},
        {"a copy the cache does not hold", stronger, 1, 90, 10},
        {"no configuration", nullptr, 1, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ZRRoleStatistics> statistics = cache->getStatistics(ZR_ROLE_INFANTRY, c.level, c.config);
        ASSERT_EQ(statistics.has_value(), c.hitPoints.has_value());
        if (!statistics)
            continue;
        EXPECT_EQ(statistics->hitPoints, *c.hitPoints);
        EXPECT_EQ(statistics->damage, c.damage);
        EXPECT_EQ(statistics->targets, ZR_NPC_GROUP_GROUND);
    }
}

TEST_F(ZRRoleConfigCacheTest, AFacingsTableWithoutAConfigurationHasNoOffsetsAndPlaysTheLeftAnimations)
{
    ZRRoleFacingTable* table = ZRRoleConfigCache::getInstance()->getFacingTable(ZR_ROLE_MUSKETEER, 3, nullptr);
    const ZRRoleFacingTable::Values& up = table->valuesOf(ZRRole::FACE_UP);
    EXPECT_FALSE(up.hitOffset);
    EXPECT_FALSE(up.shotOffset);
    EXPECT_EQ(up.runAnimation, "run_left_2_3");
    EXPECT_EQ(up.attackAnimation, "attack_left_2_3");
}

// Walks and attacks ask the table for their animations at every step; what it kept must follow
// every change of the animation cache, a name put there, replaced, removed or the cache emptied.
TEST_F(ZRRoleConfigCacheTest, AFacingsTableGivesWhatTheAnimationCacheHoldsNowUnderItsNames)
{
    eng::AnimationCache::resetInstance();
    eng::AnimationCache& animations = eng::AnimationCache::getInstance();
    // Without a configuration every facing plays run_left_2_3 and attack_left_2_3.
    ZRRoleFacingTable* table = ZRRoleConfigCache::getInstance()->getFacingTable(ZR_ROLE_MUSKETEER, 3, nullptr);
    eng::Animation* firstRun = eng::Animation::create();
    eng::Animation* secondRun = eng::Animation::create();
    eng::Animation* attack = eng::Animation::create();

    struct Change {
        const char* what;
        std::function<void()> change;
        eng::Animation* run;
        eng::Animation* attack;
    };
    const Change changes[] = {
        {"none yet", [] {}, nullptr, nullptr},
        {"a run added", [&] { animations.addAnimation(firstRun, "run_left_2_3"); }, firstRun, nullptr},
        {"the run replaced", [&] { animations.addAnimation(secondRun, "run_left_2_3"); }, secondRun, nullptr},
        {"an attack added", [&] { animations.addAnimation(attack, "attack_left_2_3"); }, secondRun, attack},
        {"the run removed", [&] { animations.removeAnimationByName("run_left_2_3"); }, nullptr, attack},
        {"the cache emptied", [] { eng::AnimationCache::resetInstance(); }, nullptr, nullptr},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        for (const int facing : {ZRRole::FACE_UP, ZRRole::FACE_LEFT}) {
            EXPECT_EQ(table->runAnimationOf(facing), c.run) << facing;
            EXPECT_EQ(table->attackAnimationOf(facing), c.attack) << facing;
            // Asked again without a change, the answer stays.
            EXPECT_EQ(table->runAnimationOf(facing), c.run) << facing;
        }
    }
}
