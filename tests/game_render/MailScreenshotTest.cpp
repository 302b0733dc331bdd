#include <gtest/gtest.h>

#include <jansson.h>

#include <string>

#include "Data/ZRResourcesManager.h"
#include "Network/ZRRequest.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Social/ZRDailyGiftLayer.h"
#include "UI/Social/ZRMessageLayer.h"
#include "UI/Social/ZRSettingLayer.h"
#include "Widget/ZRButton.h"
#include "engine/scene/Scene.h"
#include "tests/support/ScreenshotStage.h"

namespace {

constexpr int FrameWidth = ScreenshotStage::Width;
constexpr int FrameHeight = ScreenshotStage::Height;

constexpr const char* kBattles = R"({"code": 200, "list": [
    {"id": 1, "pass_time": 3600, "data": {"wid": 11, "ver": "11", "user": {"id": 8100, "name": "Brin", "rank": 1460},
     "statInfo": {"soldier_cnt": {"s01": 12, "s02": 6}, "gold": 2100, "elixir": 1800, "rank": -12,
                  "ruins_cnt": "72%", "star_cnt": 2}}},
    {"id": 2, "pass_time": 90000, "data": {"wid": 12, "is_revenge": 1, "user": {"id": 8101, "name": "Cato", "rank": 900},
     "statInfo": {"soldier_cnt": {"s04": 3}, "gold": 300, "elixir": 0, "rank": 9, "ruins_cnt": "18%", "star_cnt": 0}}}]})";
constexpr const char* kEmptyList = R"({"code": 200, "list": []})";
constexpr const char* kGiftRecord = R"({"code": 200, "ret": {"today": {"got": 0, "reward": {"gold": 2000, "ex": 1500}},
                                       "tomorrow": {"gold": 3000, "ex": 2000, "gem": 5}}})";

// Answers the queued requests of a route with the reply; drops the others.
void answer(const char* route, const char* reply, int type = -1)
{
    ScreenshotStage::answerQueued([route, reply, type](const ZRRequest& request) -> json_t* {
        const json_t* sentType = json_object_get(request.getMsg(), "type");
        if (route != std::string(request.getRoute()) || (type >= 0 && json_integer_value(sentType) != type))
            return nullptr;
        return json_loads(reply, 0, nullptr);
    });
}

// The mail window's battle tab, the daily gift and the settings drawn off-screen at the
// phone's most common size with the shipped asset pack, over a plain green stand-in for the
// home base. Set ZR_SCREENSHOT_DIR to keep the pictures.
class MailScreenshotTest : public ::testing::Test {
protected:
    enum class Shot { Bare, MailEmpty, MailBattles, Gift, Settings };

    void SetUp() override
    {
        ASSERT_TRUE(stage_.open("zr-mail-shot", {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                                 "uihub_normal_rgba8888.plist", "uihub_home.plist", "friends.plist",
                                                 "battle_overlay.plist"}));
        json_t* player = json_loads(R"({"id": 7001, "name": "Aster"})", 0, nullptr);
        ZRResourcesManager::getInstance()->verify(*player);
        json_decref(player);
    }

    void TearDown() override { stage_.close(); }

    bool capture(Shot shot, ScreenshotPicture& picture)
    {
        eng::Scene* scene = stage_.beginSceneOverBase();
        if (!scene)
            return false;
        const char* name = "bare.png";
        switch (shot) {
        case Shot::Bare: break;
        case Shot::MailEmpty:
        case Shot::MailBattles: {
            ZRMessageLayer* mail = ZRMessageLayer::createWithType(MESSAGE_TYPE_SYSTEM);
            scene->addChild(mail);
            stage_.runFrames(1);
            mail->switchTabBtnHandler(mail->getTab(MESSAGE_TYPE_BATTLE));
            answer("player.msgHandler.list", shot == Shot::MailBattles ? kBattles : kEmptyList, 1);
            name = shot == Shot::MailBattles ? "mail_battles.png" : "mail_empty.png";
            break;
        }
        case Shot::Gift:
            scene->addChild(ZRDailyGiftLayer::create());
            answer("mission.missionHandler.getDailyLogins", kGiftRecord);
            name = "daily_gift.png";
            break;
        case Shot::Settings:
            scene->addChild(ZRSettingLayer::create());
            name = "settings.png";
            break;
        }
        stage_.runFrames(30);
        return stage_.endScene(name, picture.rgba);
    }

    ScreenshotStage stage_;
};

// The mail window covers the middle of the screen with its frame, tabs on top; the battle
// tab's rows (names, troops, loot, stars and buttons) fill the list where an empty list shows
// only its "no records" pattern.
TEST_F(MailScreenshotTest, TheBattleTabShowsItsRowsInTheMailWindow)
{
    ScreenshotPicture bare;
    ScreenshotPicture empty;
    ScreenshotPicture battles;
    ASSERT_TRUE(capture(Shot::Bare, bare));
    ASSERT_TRUE(capture(Shot::MailEmpty, empty));
    ASSERT_TRUE(capture(Shot::MailBattles, battles));
    EXPECT_GT(differingShare(empty, bare, 200, 150, 620, 450), 0.8) << "no mail window";
    EXPECT_GT(differingShare(empty, bare, 120, 60, 600, 60), 0.3) << "no tabs at the window's top";
    // The two rows stand in the upper part of the list, 230 high each.
    EXPECT_GT(differingShare(battles, empty, 80, 180, 800, 200), 0.05) << "no first battle row";
    EXPECT_GT(differingShare(battles, empty, 80, 410, 800, 200), 0.05) << "no second battle row";
}

// The gift dims the screen and shows its panel in the middle; the settings show theirs.
TEST_F(MailScreenshotTest, TheDailyGiftAndTheSettingsShowTheirPanels)
{
    ScreenshotPicture bare;
    ScreenshotPicture gift;
    ScreenshotPicture settings;
    ASSERT_TRUE(capture(Shot::Bare, bare));
    ASSERT_TRUE(capture(Shot::Gift, gift));
    ASSERT_TRUE(capture(Shot::Settings, settings));
    EXPECT_GT(differingShare(gift, bare, 300, 250, 424, 268), 0.8) << "no gift panel";
    // Outside the panel the screen is dimmed.
    const int dimmed = 4 * (5 * FrameWidth + 5);
    EXPECT_LT(gift.rgba[dimmed + 1], bare.rgba[dimmed + 1]);
    EXPECT_GT(differingShare(settings, bare, 300, 250, 424, 268), 0.8) << "no settings panel";
    EXPECT_GT(differingShare(settings, gift, 300, 250, 424, 268), 0.2) << "the settings look like the gift";
    // The settings window does not dim the screen itself.
    EXPECT_EQ(channelDistance(settings, bare, 5, 5), 0);
}

} // namespace
