/*
 * Drives an open ZRTerrainScene through the player's own actions and checks what comes out of it:
 * hub notifications, server requests, message boxes and the cooldown. A test opens a map from
 * JSON, calls an action, compares sent() with the expected route and arguments, then feeds a reply
 * through answer() and reads the boxes and nodes. The request has to be out before its reply is
 * given. The map from warW2() has the own player 7 on node 3, the ally 8 on node 2 and the blue
 * player 20 on node 10, with "sence_id" 31.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainScrollLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "Widget/ZRLabelBMTimer.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/ToastRecorder.h"
#include "tests/support/WarMapActionsFixture.h"

namespace {

// Notes the integers posted with the hub's clan-war tags.
class HubRecorder : public eng::Object {
public:
    HubRecorder()
    {
        eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
        centre.addObserver(this, eng::selector(&HubRecorder::onAttack), "NOTIFICATION_TAG_NAVI_GROUP_ATTACK");
        centre.addObserver(this, eng::selector(&HubRecorder::onVisit), "NOTIFICATION_TAG_NAVI_GROUP_USER_HOME");
    }
    // Takes the recorder, which lives on a test's stack, off the centre before it goes; a later
    // post would otherwise call into a destroyed object.
    ~HubRecorder() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }

    std::vector<std::string> posts;

private:
    void onAttack(eng::Object* id) { note("attack", id); }
    void onVisit(eng::Object* id) { note("visit", id); }
    void note(const char* what, eng::Object* id)
    {
        // The cast gives null for a null object as well as for one that is not an Integer, so both
        // are noted as "none" instead of being dereferenced.
        auto* value = dynamic_cast<eng::Integer*>(id);
        posts.push_back(std::string(what) + " " + (value ? std::to_string(value->value()) : "none"));
    }
};

class ZRTerrainSceneActionsTest : public WarMapActionsFixture {
protected:
    ZRTerrainScene* warW2() { return openMap(MAP_MODEL_WAR, warW(2)); }
};

TEST_F(ZRTerrainSceneActionsTest, VisitAndAttackGoThroughTheHub)
{
    ZRTerrainScene* scene = warW2();
    HubRecorder hub;
    scene->visitStronghold(node(scene, 10));
    scene->attackStonghold(node(scene, 10));
    // A node without a player has no base to visit.
    scene->visitStronghold(node(scene, 7));
    // The two tags carry different kinds of id for the same node 10: a visit posts the id of the
    // player there (20), an attack posts the node's id (10). The visit to node 7 adds no third
    // entry.
    EXPECT_EQ(hub.posts, (std::vector<std::string>{"visit 20", "attack 10"}));
}

TEST_F(ZRTerrainSceneActionsTest, TwentyNineGemsAreTooFewToScout)
{
    ZRTerrainScene* scene = warW2();
    // The two balances sit on either side of the limit: 29 gives the box and no request, 30 sends
    // the request.
    ZRResourcesManager::getInstance()->setCurrentDiamond(29);
    scene->detectStronghold(node(scene, 10));
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"宝石不足，无法侦查！"});
    ZRResourcesManager::getInstance()->setCurrentDiamond(30);
    scene->detectStronghold(node(scene, 10));
    EXPECT_EQ(sent(), std::vector<std::string>{"war.cwarHandler.detect {\"pid\":20,\"sence_id\":31}"});
}

struct ScoutCase {
    const char* name;
    const char* reply;
    bool revealed;
};

const ScoutCase ScoutCases[] = {
    {"Granted", "{\"code\":200}", true},
    {"Refused", "{\"code\":3200}", false},
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ZRTerrainSceneScoutTest : public ZRTerrainSceneActionsTest, public ::testing::WithParamInterface<ScoutCase> {};

TEST_P(ZRTerrainSceneScoutTest, OnlyAGrantedScoutRevealsThePlayerAndThePanelOpensAgainEitherWay)
{
    ZRTerrainScene* scene = warW2();
    scene->detectStronghold(node(scene, 10));
    // The reset stands between the request and the reply, so the check for node 10 as the current
    // stronghold is about the state the reply leaves behind.
    scene->getScrollLayer()->reset();
    answer("war.cwarHandler.detect", GetParam().reply);
    // What has been scouted is recorded with the own player's data, under the scouted player's id,
    // and not on the scouted node.
    EXPECT_EQ(scene->getSelfStronghold()->getPlayerDataSource()->isDetected(BlueId), GetParam().revealed);
    EXPECT_EQ(scene->getScrollLayer()->getCurrentStronghold(), node(scene, 10));
}

// The row's name becomes part of the test's name. GoogleTest accepts only letters, digits and
// underscores there and needs the names to be unique, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(Replies, ZRTerrainSceneScoutTest, ::testing::ValuesIn(ScoutCases),
                         [](const ::testing::TestParamInfo<ScoutCase>& info) { return std::string(info.param.name); });

TEST_F(ZRTerrainSceneActionsTest, ARescueWithAPrizeShowsTheItemsPictureAndName)
{
    ZRTerrainScene* scene = warW2();
    scene->repairStronghold(node(scene, 2));
    EXPECT_EQ(sent(), std::vector<std::string>{"war.cwarHandler.revive {\"pid\":8,\"sence_id\":31}"});
    answer("war.cwarHandler.revive", "{\"code\":200,\"prize\":{\"id\":\"p1008\"}}");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"救援成功，您获得一个祭师卡"});
    // Stops the test when there is no box, because the loop below indexes the first child.
    ASSERT_EQ(scene->getDialogLayer()->getChildren().size(), 1u);
    bool pictured = false;
    for (eng::Node* child : scene->getDialogLayer()->getChildren()[0]->getChildren())
        pictured = pictured || dynamic_cast<eng::Sprite*>(child) != nullptr;
    EXPECT_TRUE(pictured);
}

TEST_F(ZRTerrainSceneActionsTest, ARescueWithoutAPrizeARefusalOrAnUnknownPrizeShowsNothing)
{
    ZRTerrainScene* scene = warW2();
    // Four replies that must stay silent: granted without a prize, refused although a prize is
    // attached, a prize id that has no item, and a prize that is a number instead of an object. A
    // fresh request goes out in each pass, so that answer() has one to reply to.
    for (const char* reply : {"{\"code\":200}", "{\"code\":500,\"prize\":{\"id\":\"p1008\"}}",
                              "{\"code\":200,\"prize\":{\"id\":\"p9999\"}}", "{\"code\":200,\"prize\":7}"}) {
        scene->repairStronghold(node(scene, 2));
        answer("war.cwarHandler.revive", reply);
        EXPECT_TRUE(boxTexts().empty()) << reply;
    }
}

TEST_F(ZRTerrainSceneActionsTest, TheOwnReviveSendsTheOwnId)
{
    ZRTerrainScene* scene = warW2();
    scene->repairSelfStronghold();
    EXPECT_EQ(sent(), std::vector<std::string>{"war.cwarHandler.revive {\"pid\":7,\"sence_id\":31}"});
}

TEST_F(ZRTerrainSceneActionsTest, WithoutAnOwnNodeThereIsNothingToRevive)
{
    // The map holds the blue player alone, so there is no own node from which a player id could be
    // taken.
    ZRTerrainScene* scene = openMap(MAP_MODEL_WAR, warMapOf({playerEntryFor(BlueId, 2, 10, 2, 1)}));
    scene->repairSelfStronghold();
    EXPECT_TRUE(sent().empty());
}

// One signup reply with the state before it and the outcome after it. `placed` tells whether the
// own player held a node before asking, which changes both the request and the notice.
struct SignupCase {
    const char* name;
    bool placed;
    const char* reply;
    const char* notice;  // null: no box
    bool leadsHome;
};

// For code 200 the notice also depends on `placed` and "reach_max". FirstPlacement and
// MovedBeforeTheClanIsFull get the same reply, yet show different texts because only the second
// player held a node before; with "reach_max" 1 the moved player reads that matching is under way.
// Of the refusals, 3102 and 3104 keep the player on the map to try again, while 3100 and 3105 lead
// home.
const SignupCase SignupCases[] = {
    {"FirstPlacement", false, "{\"code\":200,\"reach_max\":0,\"signup\":[{\"pid\":7,\"site\":1,\"nodeId\":7}]}",
     "驻扎成功,请等待战斗开启！", true},
    {"MovedWhileMatching", true, "{\"code\":200,\"reach_max\":1,\"signup\":[{\"pid\":7,\"site\":1,\"nodeId\":7}]}",
     "公会战组队成功！正在匹配对手，战斗即将开启！", true},
    {"MovedBeforeTheClanIsFull", true, "{\"code\":200,\"reach_max\":0,\"signup\":[{\"pid\":7,\"site\":1,\"nodeId\":7}]}",
     "战斗即将开启，请邀请你的公会伙伴们参战吧！", true},
    {"SignupFull", false, "{\"code\":3100}", "报名人数已超上限，稍后你可参加下一场战斗！", true},
    {"TakenByATeamMate", true, "{\"code\":3102}", "位置已被队友选择，请重新选择驻扎的城堡！", false},
    {"TownHallTooLow", false, "{\"code\":3104}", "首领您的主城等级太低啦！", false},
    {"MatchingStarted", true, "{\"code\":3105}", "公会战已开始匹配，停止选位！", true},
    {"AnyOtherCode", true, "{\"code\":500}", nullptr, false},
};

class ZRTerrainSceneSignupTest : public ZRTerrainSceneActionsTest, public ::testing::WithParamInterface<SignupCase> {
protected:
    // Placement with a team mate on 2 and, when placed, the own player on 3.
    static json_t* placement(bool placed)
    {
        json_t* signup = json_pack("[{s:i,s:i,s:i}]", "pid", AllyId, "site", 1, "nodeId", 2);
        if (placed)
            json_array_append_new(signup, json_pack("{s:i,s:i,s:i}", "pid", OwnId, "site", 1, "nodeId", 3));
        // The "o" format hands the reference to `signup` over to the new object, as
        // json_array_append_new does with the entry above, so the returned object is the one
        // reference left to pass on.
        return json_pack("{s:i,s:i,s:o}", "state", 1, "reach_max", 0, "signup", signup);
    }
};

TEST_P(ZRTerrainSceneSignupTest, EachCodeHasItsNoticeAndOnlySomeLeadHome)
{
    const SignupCase& signup = GetParam();
    ZRTerrainScene* scene = openMap(MAP_MODEL_CHOOSE_POSITION, placement(signup.placed));
    scene->stationInStronghold(7);
    // Only a player who already holds a node asks to move the placement.
    EXPECT_EQ(sent(), std::vector<std::string>{std::string("war.cwarHandler.signup ") +
                                               (signup.placed ? "{\"nodeId\":7,\"reset\":1}" : "{\"nodeId\":7}")});
    answer("war.cwarHandler.signup", signup.reply);
    // Without a notice there is no button to press, so the case ends here.
    if (!signup.notice) {
        EXPECT_TRUE(boxTexts().empty());
        return;
    }
    EXPECT_EQ(boxTexts(), std::vector<std::string>{signup.notice});
    pressBoxButton("确定");
    // The signup request checked above is no longer listed, so this compares just what pressing
    // the button sent: the request for the own base, or nothing.
    EXPECT_EQ(sent(), signup.leadsHome ? std::vector<std::string>{"player.playerHandler.show {\"from_war\":1}"}
                                       : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Codes, ZRTerrainSceneSignupTest, ::testing::ValuesIn(SignupCases),
                         [](const ::testing::TestParamInfo<SignupCase>& info) { return std::string(info.param.name); });

TEST_F(ZRTerrainSceneActionsTest, AGrantedPlacementReloadsTheMapFromTheReply)
{
    // "[]" packs an empty array and takes no argument, so "signup" is the last one. The player
    // therefore starts without a node.
    ZRTerrainScene* scene = openMap(MAP_MODEL_CHOOSE_POSITION, json_pack("{s:i,s:[]}", "reach_max", 0, "signup"));
    ASSERT_EQ(scene->getSelfStronghold(), nullptr);
    // Node 0 goes out as an ordinary id and, with no node held, without "reset". The reply then
    // names node 4, which shows that the own node is taken from the reply and not from the
    // request.
    scene->stationInStronghold(0);
    EXPECT_EQ(sent(), std::vector<std::string>{"war.cwarHandler.signup {\"nodeId\":0}"});
    answer("war.cwarHandler.signup", "{\"code\":200,\"reach_max\":1,\"signup\":[{\"pid\":7,\"site\":1,\"nodeId\":4}]}");
    EXPECT_EQ(scene->getSelfStronghold(), node(scene, 4));
    EXPECT_TRUE(scene->getSignFull());
    EXPECT_EQ(node(scene, 4)->getHaloPicture(), "map_selectpoint_yellow.png");
}

TEST_F(ZRTerrainSceneActionsTest, AGrantedMoveRestartsTheCountdownUntilNoSecondIsLeft)
{
    ZRTerrainScene* scene = warW2();
    scene->playerMove(7);
    EXPECT_EQ(sent(), std::vector<std::string>{"war.cwarHandler.move {\"nodeId\":7,\"sence_id\":31}"});
    answer("war.cwarHandler.move", "{\"code\":200,\"tick_time\":30}");
    EXPECT_EQ(scene->getCooldownTime(), 30);
    ASSERT_NE(scene->getUILayer()->getCooldownLabel(), nullptr);
    EXPECT_EQ(scene->getUILayer()->getCooldownLabel()->getRemainTime(), 30);
    // The figure walks only when the update carrying the move arrives.
    EXPECT_EQ(scene->getSelfStronghold(), node(scene, 3));
    EXPECT_EQ(scene->getMapState(), MAP_STATE_IDLE);
    TestStage::runSeconds(29);
    // isCooldown() turns true when the countdown has run out, not while it is running: after 29 of
    // 30 seconds it is still false, after the 30th it is true.
    EXPECT_FALSE(scene->isCooldown());
    TestStage::runSeconds(1);
    EXPECT_TRUE(scene->isCooldown());
}

TEST_F(ZRTerrainSceneActionsTest, ARefusedMoveTellsTheNodeIsTakenAndKeepsTheCooldown)
{
    ZRTerrainScene* scene = warW2();
    scene->playerMove(7);
    // The refusal carries a "tick_time" of 600 to prove that it is ignored; the 30 seconds the map
    // was opened with remain.
    answer("war.cwarHandler.move", "{\"code\":3201,\"tick_time\":600}");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"该据点已被占领，移动失败"});
    EXPECT_EQ(scene->getCooldownTime(), 30);
}

TEST_F(ZRTerrainSceneActionsTest, ANegativeTickTimeLeavesNoCooldown)
{
    ZRTerrainScene* scene = warW2();
    EXPECT_FALSE(scene->isCooldown());
    scene->playerMove(7);
    // A negative time is brought up to 0 and ends the wait at once, although the 30 seconds from
    // the map were still running before the move.
    answer("war.cwarHandler.move", "{\"code\":200,\"tick_time\":-5}");
    EXPECT_EQ(scene->getCooldownTime(), 0);
    EXPECT_TRUE(scene->isCooldown());
}

TEST_F(ZRTerrainSceneActionsTest, WhileTheOwnNodeRecoversTheCooldownLastsAsLongAsTheRecovery)
{
    json_t* own = playerEntryFor(OwnId, 1, 3, 2, STRONGHOLD_STATE_RECOVERING);
    json_object_set_new(own, "left_time", json_integer(20));
    // The update's own cooldown is 0 here, so the wait can come only from the node's "left_time"
    // of 20: it still holds after 19 seconds and is over after 20.
    ZRTerrainScene* scene = openMap(MAP_MODEL_WAR, warMapOf({own}, 0));
    EXPECT_FALSE(scene->isCooldown());
    TestStage::runSeconds(19);
    EXPECT_FALSE(scene->isCooldown());
    TestStage::runSeconds(1);
    EXPECT_TRUE(scene->isCooldown());
}

TEST_F(ZRTerrainSceneActionsTest, TheWayHomeAsksForTheOwnBaseAndARefusalStaysOnTheMap)
{
    ZRTerrainScene* scene = warW2();
    // Created before the request, so that it is listening when the reply raises the toast.
    ToastRecorder toasts;
    scene->backToHome();
    EXPECT_EQ(sent(), std::vector<std::string>{"player.playerHandler.show {\"from_war\":1}"});
    // The code is 200 but no base comes with it, so there is nothing to switch to: one toast
    // appears and the map stays the running scene.
    answer("player.playerHandler.show", "{\"code\":200}");
    EXPECT_EQ(toasts.toasts().size(), 1u);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), scene);
}

}  // namespace
