/*
 * Checks how a ZRTerrainScene is built from the server's JSON and what it takes and gives back as
 * it enters and leaves the stage. Tests open the scene in placement or war mode and read its
 * nodes, clans, cooldown and overlays; broken or incomplete data must still give a usable map. The
 * later tests replace the scene or open a second one. There the shared state matters: the
 * notification centre, the pending data store, the popup and message singletons and the sprite
 * frame cache all outlive a scene, so each scene has to let go of its own share.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Map/ZRClanDataSource.h"
#include "Map/ZRFBStrongholdDataSource.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainPopupLayer.h"
#include "Map/ZRTerrainScrollLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "UI/Kit/ZRMessageScreenOutput.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRLabelBMTimer.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WarMapFixture.h"

namespace {

class ZRTerrainSceneTest : public WarMapFixture {
protected:
    void TearDown() override
    {
        // A broadcast stays in the store after it has been shown, so it is erased here; it would
        // otherwise be waiting for the next test.
        ZRResourcesManager::getInstance()->erasePendingNotifyData(NOTIFYS_DATA_BROADCAST);
        WarMapFixture::TearDown();
    }

    static json_t* signup(int ownNode)
    {
        // Keys and values follow the format string in strict order: the ally on node 2 first, then
        // the own player on `ownNode`. "reach_max" 1 marks the signup as full.
        return json_pack("{s:i,s:i,s:[{s:i,s:i,s:i,s:s},{s:i,s:i,s:i,s:s}]}", "state", 1, "reach_max", 1, "signup",
                         "pid", AllyId, "site", 1, "nodeId", 2, "name", "甲", "pid", OwnId, "site", 1, "nodeId",
                         ownNode, "name", "我");
    }

    // Siblings with a higher z-order are drawn later and so lie on top.
    static int depthOf(const ZRStronghold* node) { return node->getZOrder(); }
};

TEST_F(ZRTerrainSceneTest, PlacementPulsesFreeRedPositionsAndLocksTheBlueOnes)
{
    ZRTerrainScene* scene = open(MAP_MODEL_CHOOSE_POSITION, signup(3));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getStrongholds()->count(), 12u);
    EXPECT_TRUE(scene->getSignFull());
    // Nodes 1, 4 and 7 are the red positions nobody holds, as the ally is on 2 and the own player
    // on 3. Being free to choose is what the blue pulsing halo shows.
    for (int id : {1, 4, 7}) {
        EXPECT_TRUE(node(scene, id)->getHalo()->isVisible()) << id;
        EXPECT_EQ(node(scene, id)->getHaloPicture(), "map_selectpoint_blue.png") << id;
    }
    // The ally's node no longer pulses; the own node shows its title and the yellow halo.
    EXPECT_FALSE(node(scene, 2)->getHalo()->isVisible());
    EXPECT_EQ(scene->getSelfStronghold(), node(scene, 3));
    EXPECT_NE(node(scene, 3)->getChildByTag(ZRStronghold::TitleTag), nullptr);
    EXPECT_EQ(node(scene, 3)->getHaloPicture(), "map_selectpoint_yellow.png");
    // The blue side's positions cannot be selected at all during placement, unlike the free red
    // node 1.
    for (int id : {9, 10, 11, 12})
        EXPECT_FALSE(node(scene, id)->getSelectedEnable()) << id;
    EXPECT_TRUE(node(scene, 1)->getSelectedEnable());
    EXPECT_EQ(ZRResourcesManager::getInstance()->getClanWarMapModel(), MAP_MODEL_CHOOSE_POSITION);
}

TEST_F(ZRTerrainSceneTest, TheWarMapKnowsItsClansOccupantsAndCooldown)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(ZRResourcesManager::getInstance()->getClanWarMapModel(), MAP_MODEL_WAR);
    // Clans are stored under the number of their side written as text: "1" for red and "2" for
    // blue.
    auto* red = dynamic_cast<ZRClanDataSource*>(scene->getClans()->objectForKey("1"));
    auto* blue = dynamic_cast<ZRClanDataSource*>(scene->getClans()->objectForKey("2"));
    ASSERT_TRUE(red && blue);
    EXPECT_EQ(red->clan_flag, 2);
    EXPECT_EQ(blue->total_G, 4);
    EXPECT_EQ(scene->getCooldownTime(), 30);
    EXPECT_EQ(scene->getSelfStronghold(), node(scene, 3));
    // The lookup goes by player id, not node id: player B leads to node 10, and an id that nobody
    // has, 99, gives null.
    EXPECT_EQ(scene->getStrongholdByPlayerID(BlueId), node(scene, 10));
    EXPECT_EQ(scene->getStrongholdByPlayerID(99), nullptr);
    EXPECT_EQ(node(scene, 10)->getFlagPicture(), "icon_map_bluepoint_2.png");
    // The player on 11 is recovering, so the same blue flag is shown in its ruined picture,
    // together with the recovery mark.
    EXPECT_EQ(node(scene, 11)->getFlagPicture(), "icon_map_bluepoint_2_ruins.png");
    EXPECT_NE(node(scene, 11)->getChildByTag(ZRStronghold::RecoverTag), nullptr);
    // The non-player bases keep the map's guards; the base flags are the map's pictures.
    EXPECT_EQ(node(scene, 5)->getFlagPicture(), "icon_map_fort_red.png");
    EXPECT_EQ(node(scene, 8)->getFlagPicture(), "icon_map_fort_blue.png");
    EXPECT_FALSE(node(scene, 6)->getFlag()->isVisible());
    ASSERT_NE(scene->getUILayer()->getCooldownLabel(), nullptr);
    EXPECT_EQ(scene->getUILayer()->getCooldownLabel()->getRemainTime(), 30);
}

TEST_F(ZRTerrainSceneTest, AServerTypeUnlikeTheMapsReplacesItAndDropsTheGuard)
{
    // Two entries are added to the server's node list. For node 6 the type 101 differs from the
    // map's, for node 8 the type 102 agrees with it.
    json_t* war = warW(2);
    // json_object_get only borrows the inner objects, while the append hands the new entry to the
    // array, so `war` remains the single owner of the whole tree.
    json_array_append_new(json_object_get(json_object_get(war, "data"), "nodes"),
                          json_pack("{s:i,s:i,s:i,s:i,s:s}", "nodeId", 6, "type", 101, "site", 1, "state", 1, "picture",
                                    "icon_map_fort_red.png"));
    json_array_append_new(json_object_get(json_object_get(war, "data"), "nodes"),
                          json_pack("{s:i,s:i,s:i,s:i,s:s}", "nodeId", 8, "type", 102, "site", 2, "state", 1, "picture",
                                    "icon_map_fort_blue.png"));
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, war);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(node(scene, 6)->getType(), 101);
    // The guard belonged to the replaced type, so it goes with it, even though the entry brought a
    // picture along.
    EXPECT_EQ(node(scene, 6)->getFBDataSource(), nullptr);
    // A matching type keeps the server's guard, which shows its clan's mark.
    ASSERT_NE(node(scene, 8)->getFBDataSource(), nullptr);
    EXPECT_EQ(node(scene, 8)->getFBDataSource()->picture, "icon_map_fort_blue.png");
}

TEST_F(ZRTerrainSceneTest, AnOwnPlayerInBattleOrRecoveringIsShownAtOnce)
{
    json_t* attacked = warW(2, STRONGHOLD_STATE_IN_BATTLE);
    // The own player is the first entry of the list. The attacker's name is put there by hand for
    // the notice that opens with the map.
    json_object_set_new(json_array_get(json_object_get(json_object_get(attacked, "data"), "player"), 0), "attacker",
                        json_string("敌人"));
    ZRTerrainScene* fighting = open(MAP_MODEL_WAR, attacked);
    ASSERT_NE(fighting, nullptr);
    EXPECT_NE(fighting->getUILayer()->getAttackedPanel(), nullptr);
    ZRTerrainScene* recovering = open(MAP_MODEL_WAR, warW(2, STRONGHOLD_STATE_RECOVERING));
    ASSERT_NE(recovering, nullptr);
    // The notice belongs to a battle; a recovering player gets the mark on the node instead.
    EXPECT_EQ(recovering->getUILayer()->getAttackedPanel(), nullptr);
    EXPECT_NE(node(recovering, 3)->getChildByTag(ZRStronghold::RecoverTag), nullptr);
    // While recovering, the overlay counts down the revive time instead of the cooldown.
    EXPECT_EQ(recovering->getUILayer()->getCooldownLabel()->getRemainTime(), 300);
}

TEST_F(ZRTerrainSceneTest, WithoutTickTimeTheCooldownIsZero)
{
    json_t* war = warW(2);
    // The cooldown stands at the top level of the JSON, beside "data" and not inside it.
    json_object_del(war, "tick_time");
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, war);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getCooldownTime(), 0);
}

TEST_F(ZRTerrainSceneTest, ALowerNodeIsDrawnOverTheNodesAboveIt)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    // Node 5 stands lowest on the map, node 4 highest.
    EXPECT_LT(node(scene, 5)->getPosition().y, node(scene, 2)->getPosition().y);
    EXPECT_LT(node(scene, 2)->getPosition().y, node(scene, 4)->getPosition().y);
    // The y axis points upwards, so the smallest y is the lowest place. Heights run 5, 2, 4 from
    // bottom to top and the z-order runs the other way, which lets a lower node cover the ones
    // behind it.
    EXPECT_GT(depthOf(node(scene, 5)), depthOf(node(scene, 2)));
    EXPECT_GT(depthOf(node(scene, 2)), depthOf(node(scene, 4)));
    // Z-orders are compared among children of one parent, so the depths above mean something only
    // with the nodes in this layer.
    EXPECT_EQ(node(scene, 4)->getParent(), scene->getObjectLayer());
}

TEST_F(ZRTerrainSceneTest, TheHelpOpensByItselfOnTheFirstVisitOnly)
{
    // Clears the stored mark, so this counts as the first visit. Opening the map sets it again,
    // and the second map finds it set and keeps the help closed.
    eng::UserDefault::getInstance().setBoolForKey(ZRTerrainScene::FirstUseKey, false);
    ZRTerrainScene* first = open(MAP_MODEL_CHOOSE_POSITION, signup(3));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->getUILayer()->getGuidePanel(), nullptr);
    EXPECT_NE(first->getPopupLayer()->getGuidePanel(), nullptr);
    EXPECT_TRUE(eng::UserDefault::getInstance().getBoolForKey(ZRTerrainScene::FirstUseKey, false));
    ZRTerrainScene* second = open(MAP_MODEL_CHOOSE_POSITION, signup(3));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getUILayer()->getGuidePanel(), nullptr);
    // The popup layer has its guide panel on any visit to the placement map; just the overlay's
    // own panel depends on the stored mark.
    EXPECT_NE(second->getPopupLayer()->getGuidePanel(), nullptr);
    ZRTerrainScene* war = open(MAP_MODEL_WAR, warW(2));
    EXPECT_EQ(war->getUILayer()->getGuidePanel(), nullptr);
    // The war map has neither of the two panels.
    EXPECT_EQ(war->getPopupLayer()->getGuidePanel(), nullptr);
}

TEST_F(ZRTerrainSceneTest, ABroadcastWithTextShowsInTheBannerAndStaysStored)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    ZRMessageScreenOutput* messages = ZRMessageScreenOutput::getInstance();
    ASSERT_EQ(messages->getParent(), scene);
    ASSERT_NE(messages->getBanner(), nullptr);
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // An empty text goes first: the banner must stay hidden, which also shows that the later text
    // is what brings it up.
    json_t* empty = json_pack("{s:s}", "text", "");
    store->storePendingNotifyData(NOTIFYS_DATA_BROADCAST, empty);
    json_decref(empty);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_BROADCAST");
    EXPECT_FALSE(messages->getBanner()->isVisible());
    json_t* news = json_pack("{s:s}", "text", "红方攻占了据点");
    store->storePendingNotifyData(NOTIFYS_DATA_BROADCAST, news);
    // The test drops its own reference before the tag is posted; the scene then reads the text
    // from the store.
    json_decref(news);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_BROADCAST");
    EXPECT_TRUE(messages->getBanner()->isVisible());
    EXPECT_EQ(messages->getBannerText()->getString(), "红方攻占了据点");
    // War updates are taken out of the store when applied, but a broadcast remains, which is what
    // TearDown clears up after.
    EXPECT_NE(store->pendingNotifyDataForKey(NOTIFYS_DATA_BROADCAST), nullptr);
}

TEST_F(ZRTerrainSceneTest, AfterLeavingTheStageNoTagReachesTheScene)
{
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    const char* const tags[] = {"NOTIFICATION_TAG_CLAN_WAR_UPDATE", "NOTIFICATION_TAG_CLAN_WAR_REVIVE",
                                "NOTIFICATION_TAG_BROADCAST", "NOTIFICATION_TAG_SHOW_MESSAGE_BY_TEXT"};
    // Observers may already exist before the map opens, so the counts are compared with a start
    // value and not with 0. The size has to match the four tags.
    std::size_t before[4];
    for (int i = 0; i < 4; ++i)
        before[i] = centre.observerCount(tags[i]);
    {
        // The extra reference keeps the scene alive after the director has dropped it, so its
        // children can still be examined below.
        eng::RetainPtr<ZRTerrainScene> scene(open(MAP_MODEL_WAR, warW(2)));
        ASSERT_TRUE(scene);
        // On stage: its three tags, the toasts through its overlay, and the popup manager.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(centre.observerCount(tags[i]), before[i] + 1) << tags[i];
        EXPECT_EQ(ZRPopupPanelLayer::getInstance()->getParent(), scene.get());
        // As the activity switch's transition tells the leaving scene first.
        scene->onExitTransitionDidStart();
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        // Lets the director carry out the replacement; a step of 0 seconds moves no timers
        // forward.
        eng::Director::getInstance()->stepFrame(0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(centre.observerCount(tags[i]), before[i]) << tags[i];
        // The overlay and the popup manager must be off the old scene even though it still exists,
        // because leaving the stage has to release them, not the destructor.
        EXPECT_EQ(scene->getChildByTag(ZRTerrainScene::MessageOverlayTag), nullptr);
        for (eng::Node* child : scene->getChildren())
            EXPECT_EQ(dynamic_cast<ZRPopupPanelLayer*>(child), nullptr);
    }
}

// A world map opened from a running one takes the popup manager and the toast overlay over
// from it; the leaving map then lets them be.
TEST_F(ZRTerrainSceneTest, ASecondMapTakesThePopupsAndToastsFromTheFirst)
{
    // Both maps are held, so the first is still there while the second takes over.
    eng::RetainPtr<ZRTerrainScene> first(open(MAP_MODEL_WAR, warW(2)));
    ASSERT_TRUE(first);
    // Starts before the second map opens, since attaching a singleton that is still a child of the
    // first would be logged at that moment.
    LogCapture logs;
    eng::RetainPtr<ZRTerrainScene> second(open(MAP_MODEL_WAR, warW(2)));
    ASSERT_TRUE(second);
    // The first map leaves with this frame. Its cleanup must not take away the popup manager and
    // toast overlay that now belong to the second.
    eng::Director::getInstance()->stepFrame(0);
    for (const std::string& line : logs.lines())
        EXPECT_EQ(line.find("already has a parent"), std::string::npos) << line;
    EXPECT_EQ(ZRPopupPanelLayer::getInstance()->getParent(), second.get());
    EXPECT_EQ(ZRMessageScreenOutput::getInstance()->getParent(), second.get());
    EXPECT_NE(second->getChildByTag(ZRTerrainScene::MessageOverlayTag), nullptr);
}

TEST_F(ZRTerrainSceneTest, TheSceneGivesBackThePortraitsItCountedAndNoMore)
{
    // The tutorial dialog holds the portraits as well; the map's release must leave them.
    ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(ZRTerrainScene::PortraitSheet));
    {
        // The scene opens, leaves the stage and loses its last test reference at the end of this
        // block, all while the test's own hold on the portraits lasts.
        eng::RetainPtr<ZRTerrainScene> scene(open(MAP_MODEL_WAR, warW(2)));
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        eng::Director::getInstance()->stepFrame(0);
    }
    // Releases what is still waiting in the pool, so that the map is gone before the check.
    // Otherwise the portrait could be found simply because the map still held it.
    eng::AutoreleasePool::current().drain();
    EXPECT_NE(eng::SpriteFrameCache::getInstance().spriteFrameByName("soldier_b8.png"), nullptr);
}

TEST_F(ZRTerrainSceneTest, AMissingClanGetsAPlaceholderAndAnUnknownNodeIsSkipped)
{
    // Two faults at once: the blue player stands on node 99, which the map lacks, and the blue
    // clan is removed from the list.
    json_t* war = warMapOf({playerEntryFor(OwnId, 1, 3, 2, 1), playerEntryFor(BlueId, 2, 99, 2, 1)});
    json_object_del(json_object_get(json_object_get(war, "data"), "clan"), "2");
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, war);
    ASSERT_NE(scene, nullptr);
    auto* blue = dynamic_cast<ZRClanDataSource*>(scene->getClans()->objectForKey("2"));
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->clan_flag, 1);
    EXPECT_EQ(blue->total_G, 0);
    EXPECT_EQ(scene->getStrongholdByPlayerID(BlueId), nullptr);
    EXPECT_EQ(scene->getSelfStronghold(), node(scene, 3));
}

TEST_F(ZRTerrainSceneTest, ManyPlayersOnUnknownNodesGiveOneSummaryLine)
{
    std::vector<json_t*> players = {playerEntryFor(OwnId, 1, 3, 2, 1)};
    // Players 5000 to 5999 are put on nodes 100 to 1099, all beyond the map's 12 nodes, while the
    // own player on 3 stays valid.
    for (int player = 0; player < 1000; ++player)
        players.push_back(playerEntryFor(5000 + player, 2, 100 + player, 2, 1));
    // Must exist before the map opens, because the entries are read and reported during opening.
    LogCapture log;
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warMapOf(players));
    ASSERT_NE(scene, nullptr);
    std::vector<std::string> unknown;
    for (const std::string& line : log.lines())
        if (line.find("找不到对应的据点") != std::string::npos)
            unknown.push_back(line);
    // One line for a thousand entries keeps a bad reply from flooding the log. The assertion also
    // guards the access to the first element below.
    ASSERT_EQ(unknown.size(), 1u) << log.all();
    EXPECT_NE(unknown[0].find("1000"), std::string::npos) << unknown[0];
    EXPECT_EQ(scene->getSelfStronghold(), node(scene, 3));
}

}  // namespace
