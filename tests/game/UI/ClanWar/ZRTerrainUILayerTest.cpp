/*
 * Covers the terrain overlay in both of its forms, the placement view before a war and the war
 * view during it. Tests either create the overlay alone with no scene, or open a scene from a
 * made-up reply and fetch the overlay from it, then read labels, panels, toasts and requests.
 * Panels opened by the overlay are its children at one common depth, and each has a getter that
 * goes back to null when the panel is gone. The stored war result, the VIP date and the current
 * activity outlive a test, so the fixture clears them afterwards.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <vector>

#include "Activity/ZRHomeActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ZRClanWarAttackedTipPanel.h"
#include "UI/ClanWar/ZRClanWarGuidePanel.h"
#include "UI/ClanWar/ZRClanWarResultPanel.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "UI/ClanWar/ZRWarMessagePanel.h"
#include "UI/ClanWar/ZRWarReportPanel.h"
#include "UI/Kit/ZROverLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRLabelBMTimer.h"
#include "Widget/ZRShadowLabel.h"
#include "ZRApplication.h"
#include "engine/base/Array.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelBMFont.h"
#include "tests/game/UI/ClanWar/TerrainOverlayFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/ToastRecorder.h"

namespace {

// Has to equal the name under which the overlay registers; the observer counts in the war-end test
// would not change otherwise.
constexpr const char* WarEndTag = "NOTIFICATION_TAG_CLAN_WAR_END";

class ZRTerrainUILayerTest : public TerrainOverlayFixture {
protected:
    void SetUp() override
    {
        TerrainOverlayFixture::SetUp();
        dropQueuedRequests();
    }

    // Clears what tests leave in shared objects before the base fixture is taken down. One test
    // ends with a war result still stored, and another with an activity running; both would reach
    // the next test.
    void TearDown() override
    {
        ZRApplication::dropActivities();
        dropQueuedRequests();
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->erasePendingNotifyData(NOTIFYS_DATA_CLAN_WAR_END);
        store->setVipDate(0);
        TerrainOverlayFixture::TearDown();
    }

    // Only stores the payload. The overlay reacts when WarEndTag is posted, so a test must store
    // first and post second. A failed assertion here leaves this helper but does not end the
    // calling test.
    static void storeWarEnd(const char* text)
    {
        json_t* payload = json_loads(text, 0, nullptr);
        ASSERT_NE(payload, nullptr);
        ZRResourcesManager::getInstance()->storePendingNotifyData(NOTIFYS_DATA_CLAN_WAR_END, payload);
        // Gives up this function's reference only; what the tests read later is what the store
        // holds.
        json_decref(payload);
    }
};

TEST_F(ZRTerrainUILayerTest, EveryModelButZeroGivesTheWarView)
{
    // The value 2 is cast in to show that the choice is zero against anything else, not a match on
    // MAP_MODEL_WAR.
    const struct {
        MAP_MODEL model;
        bool war;
    } cases[] = {{MAP_MODEL_CHOOSE_POSITION, false}, {MAP_MODEL_WAR, true}, {static_cast<MAP_MODEL>(2), true}};
    for (const auto& entry : cases) {
        // There is no scene and no parent here, so creation must cope with a null scene, and the
        // RetainPtr is what keeps the overlay alive.
        eng::RetainPtr<ZRTerrainUILayer> layer(ZRTerrainUILayer::create(entry.model, nullptr));
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->getMapModel(), entry.model);
        // The two sets of widgets exclude each other: the getters of the view that was not built
        // return null, so callers must know the model before they use them.
        EXPECT_EQ(layer->getInfoPanel() != nullptr, entry.war) << entry.model;
        EXPECT_EQ(layer->getTimerTitle() != nullptr, entry.war) << entry.model;
        EXPECT_EQ(layer->getCooldownLabel() != nullptr, entry.war) << entry.model;
        EXPECT_EQ(layer->getPlacementCaption() != nullptr, !entry.war) << entry.model;
        EXPECT_EQ(layer->getRandomButton() != nullptr, !entry.war) << entry.model;
        EXPECT_EQ(layer->getWaitingBanner() != nullptr, !entry.war) << entry.model;
        // Both views have the bars, the name plate and the two corner buttons.
        EXPECT_NE(layer->getTopBar(), nullptr);
        // A negative Y scale draws the bar upside down. Its content size stays positive, so layout
        // sums can still use it.
        EXPECT_TRUE(layer->getTopBar()->getScaleY() < 0);
        EXPECT_NE(layer->getBackButton(), nullptr);
        EXPECT_NE(layer->getHelpButton(), nullptr);
        EXPECT_FALSE(layer->isTouchEnabled());
    }
}

TEST_F(ZRTerrainUILayerTest, TheNamePlateShowsTheNameAndTheVipMarkOnlyForAVip)
{
    json_t* player = json_pack("{s:s}", "name", "小明");
    // Puts the name into the store, from which the overlay takes it when it is created.
    ZRResourcesManager::getInstance()->verify(*player);
    json_decref(player);
    // A date of 0 means no VIP and hides the mark. The overlay is made anew for each date, after
    // the date has been set.
    for (unsigned vipEnd : {0u, 1'800'000'000u}) {
        ZRResourcesManager::getInstance()->setVipDate(vipEnd);
        eng::RetainPtr<ZRTerrainUILayer> layer(ZRTerrainUILayer::create(MAP_MODEL_WAR, nullptr));
        EXPECT_EQ(layer->getNameLabel()->getString(), "小明");
        EXPECT_EQ(layer->getVipMark()->isVisible(), vipEnd != 0);
    }
}

TEST_F(ZRTerrainUILayerTest, ABattlesLeftoverTouchBlockerIsTakenAway)
{
    eng::RetainPtr<eng::Node> holder(eng::Node::create());
    ZROverLayer* blocker = ZROverLayer::create();
    holder->addChild(blocker);
    // The blocker is known in two places, as a child of its parent and as a pointer in the store.
    // Creating the overlay must clear both; a pointer left behind would refer to a removed node.
    ZRResourcesManager::getInstance()->setOverLayer(blocker);
    eng::RetainPtr<ZRTerrainUILayer> layer(ZRTerrainUILayer::create(MAP_MODEL_WAR, nullptr));
    EXPECT_TRUE(holder->getChildren().empty());
    EXPECT_EQ(ZRResourcesManager::getInstance()->getOverLayer(), nullptr);
}

TEST_F(ZRTerrainUILayerTest, ThePlacementViewTurnsIntoTheWaitingBannerOncePlaced)
{
    // With 0 as the first argument the player has no place yet and the caption and random button
    // show; with 3, as further down, only the banner does.
    ZRTerrainScene* before = open(MAP_MODEL_CHOOSE_POSITION, placement(0, 1));
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(overlay(before)->getPlacementCaption()->isVisible());
    EXPECT_TRUE(overlay(before)->getRandomButton()->isVisible());
    EXPECT_FALSE(overlay(before)->getWaitingBanner()->isVisible());
    // Random placement asks the server for a position of its choosing.
    dropQueuedRequests();
    press(overlay(before)->getRandomButton());
    std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_STREQ(sent[0]->getRoute(), "war.cwarHandler.signup");
    EXPECT_EQ(requestBody(*sent[0]), R"({"nodeId":0})");

    const struct {
        int reachMax;
        const char* banner;
    } cases[] = {{1, "正在匹配对手，战斗即将开启，请耐心等候"}, {0, "战斗即将开启，请邀请你的公会伙伴们参战吧！"}};
    for (const auto& entry : cases) {
        ZRTerrainScene* placed = open(MAP_MODEL_CHOOSE_POSITION, placement(3, entry.reachMax));
        ASSERT_NE(placed, nullptr);
        ZRTerrainUILayer* layer = overlay(placed);
        EXPECT_FALSE(layer->getPlacementCaption()->isVisible());
        EXPECT_FALSE(layer->getRandomButton()->isVisible());
        EXPECT_TRUE(layer->getWaitingBanner()->isVisible());
        EXPECT_EQ(layer->getWaitingBanner()->getString(), entry.banner);
        // The banner follows the sign-up flag at each refresh.
        placed->setSignFull(entry.reachMax == 0);
        layer->upsetView();
        EXPECT_NE(layer->getWaitingBanner()->getString(), entry.banner);
    }
}

TEST_F(ZRTerrainUILayerTest, TheTimerCountsTheReviveWhileRecoveringAndTheCooldownOtherwise)
{
    // The first case shows that the count while recovering has its own source: it starts at 300
    // although the tick time is 30. The other states count the tick time, and 0 gives the word 无
    // instead of a time. A null text is not compared.
    const struct {
        int state;
        int tickTime;
        const char* title;
        int seconds;
        const char* text;
    } cases[] = {
        {STRONGHOLD_STATE_RECOVERING, 30, "war_title5.png", 300, nullptr},
        {STRONGHOLD_STATE_NORMAL, 30, "war_title4.png", 30, nullptr},
        {STRONGHOLD_STATE_IN_BATTLE, 30, "war_title4.png", 30, nullptr},
        {STRONGHOLD_STATE_NORMAL, 0, "war_title4.png", 0, "无"},
    };
    for (const auto& entry : cases) {
        ZRTerrainScene* scene = open(MAP_MODEL_WAR, warMapOf({playerEntryFor(OwnId, 1, 3, 2, entry.state)}, entry.tickTime));
        ASSERT_NE(scene, nullptr);
        ZRTerrainUILayer* layer = overlay(scene);
        EXPECT_TRUE(shows(layer->getTimerTitle(), entry.title)) << entry.state;
        EXPECT_EQ(layer->getCooldownLabel()->getRemainTime(), entry.seconds) << entry.state;
        if (entry.text) {
            EXPECT_EQ(layer->getCooldownLabel()->getString(), entry.text);
        }
    }
}

TEST_F(ZRTerrainUILayerTest, NegativeTimesFromTheServerStartTheCountAtZero)
{
    for (bool recovering : {true, false}) {
        json_t* own = playerEntryFor(OwnId, 1, 3, 2, recovering ? STRONGHOLD_STATE_RECOVERING : STRONGHOLD_STATE_NORMAL);
        // Both times are made negative, so whichever the state selects is below zero: -20 while
        // recovering, -45 otherwise. Either must end as 0.
        json_object_set_new(own, "left_time", json_integer(-20));
        // Started before the scene is opened, because the timer is already set while the overlay
        // is being built.
        LogCapture log;
        ZRTerrainScene* scene = open(MAP_MODEL_WAR, warMapOf({own}, -45));
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(overlay(scene)->getCooldownLabel()->getRemainTime(), 0);
        EXPECT_EQ(overlay(scene)->getCooldownLabel()->getString(), "无");
        // The complaint about negative times must stay out of the log, so the value has to be
        // raised to 0 before it reaches the code that writes it.
        EXPECT_FALSE(log.contains("时间不能为负数")) << log.all();
    }
}

TEST_F(ZRTerrainUILayerTest, TheDrawerShowsTheOwnCountersAndBothClans)
{
    // Three different numbers, so that a counter shown under the wrong label is noticed. withOwn()
    // changes the reply in place, which is why the next two calls can ignore its result.
    json_t* war = withOwn(warW(2), "G", json_integer(4));
    withOwn(war, "S", json_integer(1));
    withOwn(war, "Z", json_integer(2));
    // json_object_get() only lends the nested objects, so none of them is released here, while
    // json_object_set_new() takes over the new integer.
    json_object_set_new(json_object_get(json_object_get(json_object_get(war, "data"), "clan"), "1"), "clan_flag",
                        json_integer(0));
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, war);
    ASSERT_NE(scene, nullptr);
    ZRTerrainUILayer* layer = overlay(scene);
    EXPECT_EQ(layer->getCapturedLabel()->getString(), "攻占: 4");
    EXPECT_EQ(layer->getLostLabel()->getString(), "失守: 1");
    EXPECT_EQ(layer->getRescuedLabel()->getString(), "救援: 2");
    EXPECT_EQ(layer->getRedScoreLabel()->getString(), "3");
    EXPECT_EQ(layer->getBlueScoreLabel()->getString(), "4");
    // The red clan's flag 0 reads as the first mark.
    EXPECT_TRUE(shows(layer->getRedFlag(), "icon_club_mark_1.png"));
    EXPECT_TRUE(shows(layer->getBlueFlag(), "icon_club_mark_5.png"));
    EXPECT_FLOAT_EQ(layer->getRedFlag()->getScale(), 0.6f);
}

TEST_F(ZRTerrainUILayerTest, WithoutAnOwnNodeTheWarViewReadsNothingOfIt)
{
    LogCapture log;
    // The only player is on side 2 and is not the own one, so the scene has no own node and each
    // read of it has to be guarded.
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warMapOf({playerEntryFor(BlueId, 2, 10, 2, 1)}, 30));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getSelfStronghold(), nullptr);
    ZRTerrainUILayer* layer = overlay(scene);
    EXPECT_EQ(layer->getCapturedLabel()->getString(), "攻占: --");
    EXPECT_EQ(layer->getLostLabel()->getString(), "失守: --");
    EXPECT_EQ(layer->getRescuedLabel()->getString(), "救援: --");
    // The reply does carry a tick time of 30, but without an own player nothing is counted and the
    // title stays that of the cooldown.
    EXPECT_EQ(layer->getCooldownLabel()->getRemainTime(), 0);
    EXPECT_TRUE(shows(layer->getTimerTitle(), "war_title4.png"));
    ASSERT_NE(layer->getOptionArea(), nullptr);
    // The option area itself still exists, just with no buttons in it, so code may use the area
    // without first checking for an own node.
    EXPECT_TRUE(layer->getOptionArea()->getChildren().empty());
    EXPECT_TRUE(log.contains("无法读取自己据点")) << log.all();
    // Neither the notice nor the rescue list has an own side to read.
    layer->showAttackedPanel();
    EXPECT_EQ(layer->getAttackedPanel(), nullptr);
    layer->showSupportPanel();
    ASSERT_NE(layer->getReportPanel(), nullptr);
    // The rescue panel opens all the same. With no own side to choose, both lists must be empty,
    // and the sum checks them together.
    EXPECT_EQ(layer->getReportPanel()->getSiteOnePlayers()->count() + layer->getReportPanel()->getSiteTwoPlayers()->count(),
              0u);
}

TEST_F(ZRTerrainUILayerTest, TheNoticeFollowsTheOwnPlayersAttacker)
{
    ZRTerrainScene* scene =
        open(MAP_MODEL_WAR, withOwn(warW(2, STRONGHOLD_STATE_IN_BATTLE), "attacker", json_string("黑骑士")));
    ASSERT_NE(scene, nullptr);
    ZRTerrainUILayer* layer = overlay(scene);
    // Nothing asked for the notice: opening the scene with an attacker's name in the own entry is
    // enough to bring it up.
    ZRClanWarAttackedTipPanel* first = layer->getAttackedPanel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), layer);
    EXPECT_EQ(first->getZOrder(), ZRTerrainUILayer::PanelDepth);
    // Shown again, it replaces the notice.
    eng::RetainPtr<ZRClanWarAttackedTipPanel> kept(first);
    layer->showAttackedPanel();
    ASSERT_NE(layer->getAttackedPanel(), nullptr);
    // The first notice is still held by kept, so its memory cannot be reused for the second one.
    // Without that, the two addresses might be equal and the parent check would read a dead
    // object.
    EXPECT_NE(layer->getAttackedPanel(), first);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(childrenAtDepth(layer, ZRTerrainUILayer::PanelDepth).size(), 1u);
    // With an empty name the shown notice goes and none comes.
    scene->getSelfStronghold()->getPlayerDataSource()->attacker.clear();
    layer->showAttackedPanel();
    EXPECT_EQ(layer->getAttackedPanel(), nullptr);
    EXPECT_TRUE(childrenAtDepth(layer, ZRTerrainUILayer::PanelDepth).empty());
    // Hiding when no notice is up must do nothing and leave the getter null.
    layer->hideAttackedPanel();
    EXPECT_EQ(layer->getAttackedPanel(), nullptr);
}

TEST_F(ZRTerrainUILayerTest, TheWarsEndIsReadOnceAndOnlyWhileOnStage)
{
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    // Other observers of this name may exist already, so the test compares against this count
    // instead of against zero.
    const std::size_t before = centre.observerCount(WarEndTag);
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(centre.observerCount(WarEndTag), before + 1);
    storeWarEnd(R"({"data": {"info": [{"pid": 7, "site": 1, "name": "我"}, {"pid": 8, "site": 1}, {"pid": 20, "site": 2}],
                    "prize": [{"id": "p401", "cnt": 1}], "prize_score": 12, "prize_rank": 30, "result": 1}})");
    // The notification carries no data. The overlay takes the payload from the store, which is why
    // storing comes before posting.
    centre.postNotification(WarEndTag);
    ZRTerrainUILayer* layer = overlay(scene);
    ZRClanWarResultPanel* result = layer->getResultPanel();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getParent(), layer);
    EXPECT_EQ(result->getZOrder(), ZRTerrainUILayer::PanelDepth);
    EXPECT_EQ(result->getTerrainScene(), scene);
    EXPECT_EQ(result->getUILayer(), layer);
    EXPECT_EQ(result->getFrom(), CLAN_WAR_RESULT_FROM_MAP);
    EXPECT_EQ(result->getHeadline()->getString(), "你赢了");
    // The payload is erased once it has been shown, so the same result cannot open again later.
    EXPECT_EQ(ZRResourcesManager::getInstance()->pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_WAR_END), nullptr);
    // A second end while the result is up changes nothing and its payload stays stored.
    storeWarEnd(R"({"data": {"result": 0}})");
    centre.postNotification(WarEndTag);
    EXPECT_EQ(layer->getResultPanel(), result);
    EXPECT_EQ(childrenAtDepth(layer, ZRTerrainUILayer::PanelDepth).size(), 1u);
    EXPECT_NE(ZRResourcesManager::getInstance()->pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_WAR_END), nullptr);

    // A replaced scene is left on the next frame, not inside the call. The step lets the overlay
    // leave the stage and remove its observer; from then on the pointers to the scene and its
    // panels must not be used.
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    eng::Director::getInstance()->stepFrame(0);
    EXPECT_EQ(centre.observerCount(WarEndTag), before);
}

TEST_F(ZRTerrainUILayerTest, ThePanelsOpenFromTheirButtons)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    ZRTerrainUILayer* layer = overlay(scene);
    press(layer->getHelpButton());
    ZRClanWarGuidePanel* help = layer->getGuidePanel();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getUILayer(), layer);
    // Asking again while the guide is open keeps the same panel, unlike the attack notice, which
    // is replaced.
    layer->showGuidePanel();
    EXPECT_EQ(layer->getGuidePanel(), help);
    // The panel closes through its own handler, which must also clear the overlay's pointer.
    // Otherwise the guide could not be opened a second time.
    help->closeBtnClick(nullptr, 0);
    EXPECT_EQ(layer->getGuidePanel(), nullptr);

    layer->reportBtnClick(nullptr, 0);
    // The own side of war W: the player on 3 and the ally on 2.
    ZRWarReportPanel* report = layer->getReportPanel();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->getMode(), WAR_REPORT_MODE_OWN_SIDE);
    EXPECT_EQ(report->getSiteOnePlayers()->count(), 2u);
    // The rescue list waits while the report is open.
    layer->showSupportPanel();
    EXPECT_EQ(layer->getReportPanel(), report);
    report->closeBtnClick(nullptr, 0);
    EXPECT_EQ(layer->getReportPanel(), nullptr);
    // The report and the rescue list share one pointer, so only one can be up at a time. Once the
    // report has closed, the same call that was ignored before opens the rescue list.
    layer->showSupportPanel();
    ASSERT_NE(layer->getReportPanel(), nullptr);
    EXPECT_EQ(layer->getReportPanel()->getMode(), WAR_REPORT_MODE_RESCUE);
    EXPECT_EQ(layer->getReportPanel()->getTitleLabel()->getString(), "救援");
    layer->hideReportPanel();

    layer->msgBtnClick(nullptr, 0);
    ZRWarMessagePanel* messages = layer->getMessagePanel();
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(messages->getUILayer(), layer);
    std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
    ASSERT_FALSE(sent.empty());
    // Opening the scene or the other panels may have queued requests too, so only the last one is
    // taken as that of the message panel.
    EXPECT_STREQ(sent.back()->getRoute(), "war.cwarHandler.message");
    layer->hideMsgPanel();
    EXPECT_EQ(layer->getMessagePanel(), nullptr);
    // Every panel opened in this test has been closed or hidden by now, so a child left at this
    // depth would mean a pointer was cleared without removing its panel.
    EXPECT_TRUE(childrenAtDepth(layer, ZRTerrainUILayer::PanelDepth).empty());
}

TEST_F(ZRTerrainUILayerTest, TheWayHomeAsksOnceAndAcceptsOnlyAPlayer)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    ZRTerrainUILayer* layer = overlay(scene);
    ZRButton* back = layer->getBackButton();
    // The second press must not send another request while the first is waiting for its answer.
    pressTwiceForOneHomeRequest(back);

    // Three ways to fail: an error code, a success without a player, and a player that is a number
    // and not an object. A code of 200 alone is therefore not enough to leave the map.
    const char* const refusals[] = {R"({"code": 500})", R"({"code": 200})", R"({"code": 200, "player": 3})"};
    for (const char* text : refusals) {
        // Puts the button into the state it has while a reply is awaited, so the check after the
        // reply proves that it was switched on again and the player can retry.
        back->setEnabled(false);
        layer->backBtnClick(back, 0);
        dropQueuedRequests();
        ToastRecorder toasts;
        json_t* reply = parseJson(text);
        // The reply is handed straight to the handler, and the request queued by the click has
        // been dropped, so nothing else can answer it.
        layer->onLoadHomeData(*reply);
        json_decref(reply);
        EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"返回主城失败，请稍后再试"}) << text;
        EXPECT_TRUE(back->isEnabled()) << text;
        EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), scene) << text;
        EXPECT_EQ(ZRApplication::getCurrentActivity(), nullptr) << text;
    }
}

TEST_F(ZRTerrainUILayerTest, AHomeReplyWithThePlayerOpensTheOwnBase)
{
    // The sheet is loaded before the reply is handled, since the change to the home base happens
    // within that call. The assertion ends the test if the sheet cannot be loaded.
    ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("transition.plist"));
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    json_t* reply = parseJson(R"({"code": 200, "player": {"id": 7, "name": "我"}, "buildings": []})");
    overlay(scene)->onLoadHomeData(*reply);
    json_decref(reply);
    // The cast gives null both when there is no activity and when it is of another kind, so this
    // one check covers both.
    EXPECT_NE(dynamic_cast<ZRHomeActivity*>(ZRApplication::getCurrentActivity()), nullptr);
}

}  // namespace
