#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Activity/ZRBattleActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRRoleConfigCache.h"
#include "UI/Battle/BattleUILayer.h"
#include "UI/Battle/ZRBattleReplayUILayer.h"
#include "UI/Kit/UILayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "tests/support/ScreenshotStage.h"

namespace {

using eng::Director;

constexpr int FrameWidth = ScreenshotStage::Width;
constexpr int FrameHeight = ScreenshotStage::Height;

json_t* battleFixture(const char* name)
{
    json_error_t error;
    return json_load_file((std::string(ZR_TEST_FIXTURES "/battle/") + name).c_str(), 0, &error);
}

using Picture = ScreenshotPicture;

// A raid and a replay of the battle fixtures, drawn off-screen at the phone's most common size
// with the shipped asset pack: bare, and with the overlay of each.
class BattleOverlayScreenshotTest : public ::testing::Test {
protected:
    enum class Shot { BareRaid, Scouting, Fight, BareReplay, Replay };

    void SetUp() override
    {
        ASSERT_TRUE(stage_.open("zr-battle-shot", {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                                   "uihub_normal_rgba8888.plist", "building1.plist", "building2.plist",
                                                   "role_big_img.plist", "battle_overlay.plist"}));
        eng::FileUtils::getInstance().setWritablePath(stage_.directory() + "/");
    }

    void TearDown() override
    {
        UILayer::setDisplayCreator(UILayer::DISPLAY_BATTLE, nullptr);
        UILayer::setDisplayCreator(UILayer::DISPLAY_BATTLE_REPLAY, nullptr);
        ZRBattleUnitDataSource::getInstance()->resetData();
        stage_.close();
        ZRRoleConfigCache::getInstance()->purge();
    }

    static const char* fileName(Shot shot)
    {
        switch (shot) {
        case Shot::BareRaid: return "raid_bare.png";
        case Shot::Scouting: return "raid_scouting.png";
        case Shot::Fight: return "raid_fight.png";
        case Shot::BareReplay: return "replay_bare.png";
        case Shot::Replay: return "replay.png";
        }
        return "shot.png";
    }

    // The fight as the battle record and the controller's tags show it: the first troop
    // placed, loot taken, more than half of the base destroyed with its town hall.
    static void showFight()
    {
        eng::NotificationCenter& notifications = eng::NotificationCenter::getInstance();
        ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
        record->setHasSentSoldier(true);
        notifications.postNotification("NOTIFICATION_TAG_BATTLE_START");
        notifications.postNotification("NOTIFICATION_TAG_BATTLE_SENT_FIRST_SOLDIER");
        record->setRobGold(record->getMaxRobGold() / 3);
        record->setRobElixir(record->getMaxRobElixir() / 2);
        record->setIsHallDestroy(true);
        record->setDestroyPercent(57);
    }

    bool capture(Shot shot, Picture& picture)
    {
        Director* director = stage_.beginDirector();
        if (!director)
            return false;
        const bool replay = shot == Shot::BareReplay || shot == Shot::Replay;
        const bool bare = shot == Shot::BareRaid || shot == Shot::BareReplay;
        UILayer::setDisplayCreator(UILayer::DISPLAY_BATTLE, bare ? nullptr : &BattleUILayer::createDisplay);
        UILayer::setDisplayCreator(UILayer::DISPLAY_BATTLE_REPLAY, bare ? nullptr : &ZRBattleReplayUILayer::createDisplay);
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->reset();
        store->setGuideStep(100);
        store->setCurrentDiamond(480);
        ZRBattleUnitDataSource::getInstance()->resetData();
        json_t* fixture = battleFixture(replay ? "replay.json" : "raid.json");
        if (!fixture)
            return false;
        auto* battle = new ZRBattleActivity(*fixture, replay ? ZR_MAP_SCENE_STATE_REPLAY : ZR_MAP_SCENE_STATE_RAID, true);
        json_decref(fixture);
        director->runWithScene(battle->getScene());
        stage_.runFrames(2);
        if (shot == Shot::Fight)
            showFight();
        stage_.runFrames(58);
        bool captured = stage_.captureFrame(fileName(shot), picture.rgba);

        stage_.display()->detach(*director);
        battle->clearUpActivity();
        Director::resetInstance();
        battle->release();
        ScreenshotStage::dropQueuedRequests();
        eng::AutoreleasePool::current().drain();
        return captured;
    }

    ScreenshotStage stage_;
};

// Scouting draws the opponent's frame top left, the resources top right, the clock top centre
// and the troop bar along the bottom over the base; the fight adds the destroy panel with two
// of its stars bottom left and the mercenary offers on the right, and the next button bottom
// right has gone.
TEST_F(BattleOverlayScreenshotTest, ARaidShowsItsOverlayWhileScoutingAndDuringTheFight)
{
    Picture bare;
    Picture scouting;
    Picture fight;
    ASSERT_TRUE(capture(Shot::BareRaid, bare));
    ASSERT_TRUE(capture(Shot::Scouting, scouting));
    ASSERT_TRUE(capture(Shot::Fight, fight));

    EXPECT_GT(differingShare(scouting, bare, 15, 0, 230, 64), 0.3) << "no opponent frame top left";
    EXPECT_GT(differingShare(scouting, bare, FrameWidth - 275, 0, 260, 90), 0.3) << "no resource bars top right";
    EXPECT_GT(differingShare(scouting, bare, FrameWidth / 2 - 160, 10, 320, 70), 0.1) << "no clock top centre";
    EXPECT_GT(differingShare(scouting, bare, 152, FrameHeight - 146, 720, 138), 0.5) << "no troop bar";
    EXPECT_GT(differingShare(scouting, bare, FrameWidth - 164, FrameHeight - 96, 150, 86), 0.3) << "no next button";

    EXPECT_GT(differingShare(fight, scouting, 20, FrameHeight - 140, 120, 120), 0.2) << "no destroy panel";
    EXPECT_GT(differingShare(fight, scouting, 26, FrameHeight - 146, 108, 36), 0.05) << "no stars";
    EXPECT_GT(differingShare(fight, scouting, FrameWidth - 164, FrameHeight - 96, 150, 86), 0.2) << "the next button stays";
    EXPECT_GT(differingShare(fight, scouting, FrameWidth - 150, 180, 150, 400), 0.3) << "no mercenary offers";
}

// The replay draws its clock top centre and the back button bottom left over the base.
TEST_F(BattleOverlayScreenshotTest, AReplayShowsItsClockAndBackButton)
{
    Picture bare;
    Picture replay;
    ASSERT_TRUE(capture(Shot::BareReplay, bare));
    ASSERT_TRUE(capture(Shot::Replay, replay));

    EXPECT_GT(differingShare(replay, bare, FrameWidth / 2 - 60, 12, 120, 60), 0.1) << "no clock top centre";
    EXPECT_GT(differingShare(replay, bare, 14, FrameHeight - 96, 120, 86), 0.3) << "no back button";
}

} // namespace
