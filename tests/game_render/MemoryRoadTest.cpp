#include <gtest/gtest.h>

#include <jansson.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Activity/ZRBattleActivity.h"
#include "Activity/ZRHomeActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "UI/Battle/BattleUILayer.h"
#include "UI/Home/HomeUILayer.h"
#include "UI/Kit/UILayer.h"
#include "ZRApplication.h"
#include "engine/render/gl/GLTextureStore.h"
#include "tests/support/BattleHarness.h"
#include "tests/support/ScreenshotStage.h"

namespace {

constexpr double MB = 1e6;

// Peak resident memory of the process in bytes since the last reset, from the kernel.
class PeakResidentMemory {
public:
    // Starts a new peak at what is resident now.
    static void reset() { std::ofstream("/proc/self/clear_refs") << "5"; }

    static double bytes()
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmHWM:", 0) == 0)
                return std::stod(line.substr(6)) * 1024;
        }
        return 0;
    }
};

// The sanitizers' shadow memory and quarantine make resident figures meaningless.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool ResidentFiguresHold = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool ResidentFiguresHold = false;
#else
constexpr bool ResidentFiguresHold = true;
#endif
#else
constexpr bool ResidentFiguresHold = true;
#endif

// What the GPU held at the end of a phase, and the process's peak during it.
struct Phase {
    std::size_t textureBytes = 0;
    std::set<std::string> textures;
    double peakResident = 0;
};

// The road a player takes most: the own base of the desktop road, a raid on the town hall 5
// base with the troops of the battle tests placed, and home again, switched as the game
// switches activities (doors, the scenes' purges of the texture cache), drawn off-screen at
// 1024 x 768 with the shipped art.
class MemoryRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sheets the start road loads before any scene.
        ASSERT_TRUE(stage_.open("zr-memory", {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                              "uihub_normal_rgba8888.plist", "building1.plist", "building2.plist",
                                              "transition.plist", "friends.plist", "battle_overlay.plist",
                                              "clan.plist"}));
        ASSERT_NE(stage_.beginDirector(), nullptr);
        UILayer::setDisplayCreator(UILayer::DISPLAY_HOME, &HomeUILayer::createDisplay);
        UILayer::setDisplayCreator(UILayer::DISPLAY_BATTLE, &BattleUILayer::createDisplay);
        ZRResourcesManager::getInstance()->reset();
        ZRResourcesManager::getInstance()->setGuideStep(100);
        ZRBattleUnitDataSource::getInstance()->resetData();
        base_ = battle_harness::loadJson(ZR_TEST_FIXTURES "/battle_core/town_hall_5.json");
        army_ = battle_harness::loadJson(ZR_TEST_FIXTURES "/battle_core/army_50.json");
        ASSERT_NE(base_, nullptr);
        ASSERT_NE(army_, nullptr);
        // The game arrives at the base through the doors of a scene change, as every later
        // phase does.
        ZRApplication::switchActivity(homeActivity());
        stage_.runFrames(2);
    }

    void TearDown() override
    {
        ZRApplication::dropActivities();
        json_decref(base_);
        json_decref(army_);
        ZRBattleUnitDataSource::getInstance()->resetData();
        UILayer::setDisplayCreator(UILayer::DISPLAY_HOME, nullptr);
        UILayer::setDisplayCreator(UILayer::DISPLAY_BATTLE, nullptr);
        stage_.close();
    }

    // The own base of the desktop road's entry reply.
    static ZRHomeActivity* homeActivity()
    {
        json_t* reply = battle_harness::loadJson(ZR_SOURCE_DIR "/tests/servers/home_base.json");
        EXPECT_NE(reply, nullptr);
        json_object_set_new(reply, "code", json_integer(200));
        json_object_set_new(reply, "player", json_pack("{s:i, s:s, s:i, s:i, s:i}", "id", 7001, "name", "Ayla", "gold",
                                                       1500, "elixir", 1200, "gem", 250));
        auto* home = new ZRHomeActivity(*reply, ZR_MAP_SCENE_STATE_HOME);
        json_decref(reply);
        return home;
    }

    Phase home()
    {
        PeakResidentMemory::reset();
        ZRApplication::switchActivity(homeActivity());
        // The doors, then past the second after which what the battle drew leaves the GPU.
        stage_.runFrames(110);
        return measured();
    }

    // Scouting, then troops placed along the edge and a few seconds of the fight.
    Phase raid()
    {
        PeakResidentMemory::reset();
        ZRBattleUnitDataSource::getInstance()->resetData();
        json_t* battle = battle_harness::battleJson(*base_, *army_);
        auto* activity = new ZRBattleActivity(*battle, ZR_MAP_SCENE_STATE_RAID, false);
        json_decref(battle);
        ZRApplication::switchActivity(activity);
        stage_.runFrames(40);
        const std::vector<battle_harness::Placement> placements = battle_harness::placementsOf(army_);
        for (std::size_t index = 0; index < placements.size() && index < 10; ++index) {
            const battle_harness::Placement& placement = placements[index];
            activity->sendSolider(placement.x, placement.y, static_cast<ZR_ROLE_TYPE>(placement.type), placement.level);
            stage_.runFrames(2);
        }
        stage_.runFrames(10);
        ScreenshotStage::dropQueuedRequests();
        return measured();
    }

    Phase measured()
    {
        Phase phase;
        eng::GLTextureStore& store = stage_.display()->renderer().textureStore();
        phase.textureBytes = store.bytes();
        for (const std::string& key : store.keys())
            phase.textures.insert(key);
        phase.peakResident = PeakResidentMemory::bytes();
        return phase;
    }

    static void report(const char* name, const Phase& phase)
    {

        std::printf("memory road: %s: textures %.1f MB, peak resident %.1f MB\n", name, phase.textureBytes / MB,
                    phase.peakResident / MB);
    }

    ScreenshotStage stage_;
    json_t* base_ = nullptr;
    json_t* army_ = nullptr;
};

// The battle's pictures leave the GPU when home is back, and raids one after another hold no
// more than the first: nothing builds up however long the game is played.
TEST_F(MemoryRoadTest, TheBattlesTexturesGoWhenHomeIsBackAndRaidsDoNotAddUp)
{
    const Phase firstHome = home();
    const Phase firstRaid = raid();
    const Phase homeAgain = home();
    report("home", firstHome);
    report("raid", firstRaid);
    report("home after the raid", homeAgain);

    std::vector<std::string> battleOnly;
    std::set_difference(firstRaid.textures.begin(), firstRaid.textures.end(), firstHome.textures.begin(),
                        firstHome.textures.end(), std::back_inserter(battleOnly));
    EXPECT_FALSE(battleOnly.empty()) << "the raid drew nothing of its own";
    for (const std::string& key : battleOnly)
        EXPECT_EQ(homeAgain.textures.count(key), 0u) << key << " stays on the GPU at home";
    EXPECT_LE(homeAgain.textureBytes, firstHome.textureBytes);

    const Phase secondRaid = raid();
    home();
    const Phase lastRaid = raid();
    const Phase lastHome = home();
    report("second raid", secondRaid);
    report("third raid", lastRaid);
    report("home after three raids", lastHome);
    EXPECT_LE(lastRaid.textureBytes, firstRaid.textureBytes);
    EXPECT_LE(lastHome.textureBytes, homeAgain.textureBytes);

    EXPECT_LE(firstHome.textureBytes, 60 * MB);
    EXPECT_LE(firstRaid.textureBytes, 75 * MB);
    if (ResidentFiguresHold) {
        // The budgets, 170 MB at home and 190 MB in battle, hold for every raid however many came
        // before: the first leaves the heap spread around the GL driver's compiled shaders, so
        // later ones peak some megabytes higher. Back home the peak is still the battle's, as the
        // doors show the battle while home loads.
        EXPECT_LE(firstHome.peakResident, 170 * MB);
        for (const Phase* battle : {&firstRaid, &secondRaid, &lastRaid})
            EXPECT_LE(battle->peakResident, 190 * MB);
        for (const Phase* back : {&homeAgain, &lastHome})
            EXPECT_LE(back->peakResident, 190 * MB);
    }
}

} // namespace
