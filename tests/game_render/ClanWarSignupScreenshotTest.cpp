#include <gtest/gtest.h>

#include <jansson.h>

#include <string>

#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Clan/ZRGroupLayer.h"
#include "UI/ClanWar/ClanWarSignupPage.h"
#include "UI/ClanWar/ZRGroupAttackLayer.h"
#include "engine/scene/Scene.h"
#include "tests/support/ScreenshotStage.h"
#include "tests/support/TroopLevels.h"

namespace {

constexpr int kPlayer = 7001;
constexpr int kClan = 4;

// The sign-up world of the local game server's leader scenario: signed up in state 1, with a
// troop card, a rune, the clan-war medal, clan points and honour to win.
const char* const IndexReply =
    R"({"code":200,"sence_id":31,"reach_max":0,"signup":[{"pid":7001,"site":1,"name":"me","nodeId":3}],)"
    R"("cwar":{"clan_score":1280,"state":1,"signuped":6,"max":20,"is_in":1,)"
    R"("prize":[{"id":"p1001","cnt":5},{"id":"p2011","cnt":1},{"id":"p402","cnt":1}],)"
    R"("prize_score":100,"prize_rank":5}})";

const char* const DetailReply =
    R"({"code":200,"ret":{"id":4,"pid":7001,"name":"晨星","desc":"一起打公会战","need_approval":0,"members":1,)"
    R"("score":40,"flag_id":3,"member_list":[{"id":7001,"name":"RoadRunner","level":5,"rank":320,"vip":0}]}})";

// The clan-war sign-up page drawn off-screen at the phone's most common size with the shipped
// asset pack: the attack menu's page waiting for its index and filled from it, its rules
// page, and the clan window's tournament page.
class ClanWarSignupScreenshotTest : public ::testing::Test {
protected:
    enum class Shot { AttackWaiting, AttackPage, AttackRules, ClanWindowPage };

    void SetUp() override
    {
        ASSERT_TRUE(stage_.open("zr-clan-war-signup-shot",
                                {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                 "uihub_normal_rgba8888.plist", "clan.plist", "attack_menu.plist"}));
    }

    void TearDown() override { stage_.close(); }

    bool capture(Shot shot, ScreenshotPicture& picture)
    {
        eng::Scene* scene = stage_.beginScene();
        if (!scene)
            return false;
        json_t* player = json_pack("{s:i}", "id", kPlayer);
        ZRResourcesManager::getInstance()->verify(*player);
        json_decref(player);
        ZRResourcesManager::getInstance()->setGroupId(kClan);
        ZRResourcesManager::getInstance()->setHallLevel(5);
        setTroopLevels({3, 2, 1, 1, 1, 1, 1, 1, 1, 1});
        if (shot == Shot::ClanWindowPage) {
            ZRGroupLayer* window = ZRGroupLayer::createWithType(GROUP_TYPE_TOURNAMENT);
            if (!window)
                return false;
            scene->addChild(window);
            stage_.runFrames(2);
            ScreenshotStage::answerRoute("clan.clanHandler.detail", DetailReply);
        } else {
            ZRGroupAttackLayer* page = ZRGroupAttackLayer::create(eng::Size(ScreenshotStage::Width, 668));
            if (!page)
                return false;
            scene->addChild(page);
            if (shot == Shot::AttackRules)
                page->onMoreRuleTipsClicked();
        }
        stage_.runFrames(2);
        if (shot != Shot::AttackWaiting)
            ScreenshotStage::answerRoute("war.cwarHandler.index", IndexReply);
        stage_.runFrames(10);
        const char* names[] = {"clan_war_waiting.png", "clan_war_signup.png", "clan_war_rules.png",
                               "clan_war_signup_window.png"};
        return stage_.endScene(names[static_cast<int>(shot)], picture.rgba);
    }

    ScreenshotStage stage_;
};

// The filled page shows the cancel button at the right of the status rows and the prize row of
// five boxes under them; the rules page puts its title bar and the rule sections where the
// rows stood; the clan window shows the same rows lower, in its own frame.
TEST_F(ClanWarSignupScreenshotTest, TheSignUpPageInBothHostsAndTheRulesPageAreDrawn)
{
    ScreenshotPicture waiting;
    ScreenshotPicture page;
    ScreenshotPicture rules;
    ScreenshotPicture window;
    ASSERT_TRUE(capture(Shot::AttackWaiting, waiting));
    ASSERT_TRUE(capture(Shot::AttackPage, page));
    ASSERT_TRUE(capture(Shot::AttackRules, rules));
    ASSERT_TRUE(capture(Shot::ClanWindowPage, window));

    // The top band and the score caption stand in both.
    EXPECT_LT(differingShare(waiting, page, 0, 0, 1024, 50), 0.02);
    EXPECT_LT(differingShare(waiting, page, 90, 185, 170, 30), 0.02);
    // The sign-up button, 200 below the top at the right, and the prize boxes under the line.
    EXPECT_GT(differingShare(page, waiting, 780, 180, 150, 40), 0.3) << "no sign-up button";
    EXPECT_GT(differingShare(page, waiting, 220, 370, 680, 80), 0.2) << "no prize boxes";
    // The rules page: the title bar under the band and the sections in the list below it.
    EXPECT_GT(differingShare(rules, page, 90, 180, 200, 55), 0.3) << "no rules title";
    EXPECT_GT(differingShare(rules, page, 80, 300, 700, 300), 0.05) << "no rule sections";
    // The clan window's rows stand 80 lower than the attack menu's.
    EXPECT_GT(differingShare(window, page, 780, 260, 150, 40), 0.3) << "no sign-up button in the window";
}

}  // namespace
