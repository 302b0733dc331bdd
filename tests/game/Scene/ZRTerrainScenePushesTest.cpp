/*
 * Applies server pushes to an already open war map and checks how the scene changes its records,
 * figures, overlay and boxes. A payload goes in with its store key and notification tag; the scene
 * takes it from the store when the tag arrives and handles its player entries. An entry names the
 * node a player is on and the one before it: equal nodes redraw in place, different ones start a
 * walk. Records change at once, while flags, titles and halos follow when the figure has arrived,
 * so the order of checks and stepped frames matters.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Role/ZRTerrainChessman.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "Widget/ZRLabelBMTimer.h"
#include "Widget/ZRShadowLabel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WarMapActionsFixture.h"

namespace {

// The war pushes applied to war W: the own P on 3 (hop limit 2), the ally on 2, the blue B
// on 10 and the recovering blue C on 11.
class ZRTerrainScenePushesTest : public WarMapActionsFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first; the map is then opened once here, and the tests reach it
        // through scene_.
        WarMapActionsFixture::SetUp();
        openMap(MAP_MODEL_WAR, warW(2));
    }

    // A player entry that came from `previous`.
    static json_t* movedEntry(int pid, int site, int node, int previous, int state = STRONGHOLD_STATE_NORMAL)
    {
        json_t* entry = playerEntryFor(pid, site, node, 2, state);
        // "nodeId" is where the player now stands and "pre_nodeId" where the walk began. Passing
        // the same number for both gives an entry without a walk.
        json_object_set_new(entry, "pre_nodeId", json_integer(previous));
        return entry;
    }

    // The own entry on node 3 with its defence outcome.
    static json_t* ownDefence(int defend, int state)
    {
        json_t* entry = playerEntryFor(OwnId, 1, 3, 2, state);
        // As the tests below show, `defend` 2 means the base was taken and 1 that the attack was
        // beaten off. The name and the 25 gems end up in the text of the box.
        json_object_set_new(entry, "defend", json_integer(defend));
        json_object_set_new(entry, "attacker", json_string("Harrow"));
        json_object_set_new(entry, "gem", json_integer(25));
        return entry;
    }

    // Counts the figures that are direct children of the object layer. A figure is there just for
    // the length of its walk, so 0 means that nobody is moving.
    int walkers() const
    {
        int count = 0;
        for (eng::Node* child : scene_->getObjectLayer()->getChildren())
            count += dynamic_cast<ZRTerrainChessman*>(child) ? 1 : 0;
        return count;
    }

    ZRStronghold* at(int id) const { return node(scene_, id); }
};

TEST_F(ZRTerrainScenePushesTest, AnEntryOnItsOwnNodeRedrawsTheFlagAndWalksNoOne)
{
    // Player B is reported from 10 to 10, now recovering, so the state and the recovery mark
    // change without a figure.
    pushUpdate(warMapOf({movedEntry(BlueId, 2, 10, 10, STRONGHOLD_STATE_RECOVERING)}));
    EXPECT_EQ(scene_->getMapState(), MAP_STATE_IDLE);
    EXPECT_EQ(walkers(), 0);
    EXPECT_EQ(at(10)->getPlayerDataSource()->state, STRONGHOLD_STATE_RECOVERING);
    EXPECT_NE(at(10)->getChildByTag(ZRStronghold::RecoverTag), nullptr);
}

TEST_F(ZRTerrainScenePushesTest, AnEnemyMoveWalksUntilTheFigureArrives)
{
    // Remembered before the push, as the picture of the free node is what the later checks compare
    // with.
    const std::string emptyFlag = at(7)->getFlagPicture();
    pushUpdate(warMapOf({movedEntry(BlueId, 2, 7, 10)}));
    // The record moves at once; the walker shows the move and the new flag waits for it.
    EXPECT_EQ(scene_->getMapState(), MAP_STATE_WALKING);
    EXPECT_EQ(at(10)->getPlayerDataSource(), nullptr);
    ASSERT_NE(at(7)->getPlayerDataSource(), nullptr);
    EXPECT_EQ(at(7)->getPlayerDataSource()->pid, BlueId);
    EXPECT_EQ(walkers(), 1);
    EXPECT_EQ(at(7)->getFlagPicture(), emptyFlag);
    // The two steps bracket the walk: after 1.25 seconds it is still going, after 1.75 in all it
    // has ended, the figure is gone and the flag is redrawn.
    stepSeconds(1.25f);
    EXPECT_EQ(scene_->getMapState(), MAP_STATE_WALKING);
    stepSeconds(0.5f);
    EXPECT_EQ(scene_->getMapState(), MAP_STATE_IDLE);
    EXPECT_EQ(walkers(), 0);
    EXPECT_NE(at(7)->getFlagPicture(), emptyFlag);
    // The own node stays where it was.
    EXPECT_EQ(scene_->getSelfStronghold(), at(3));
}

TEST_F(ZRTerrainScenePushesTest, ThePreviousNodeKeepsAnotherPlayer)
{
    // The entry says B came from 11, but C holds that node. Leaving a node clears its record only
    // if the record belongs to the player who moved; otherwise C would vanish from the map.
    pushUpdate(warMapOf({movedEntry(BlueId, 2, 12, 11)}));
    ASSERT_NE(at(11)->getPlayerDataSource(), nullptr);
    EXPECT_EQ(at(11)->getPlayerDataSource()->pid, RecoveringId);
    EXPECT_EQ(at(12)->getPlayerDataSource()->pid, BlueId);
}

TEST_F(ZRTerrainScenePushesTest, TheOwnWalkMovesTheTitleAndTheHaloWhenItEnds)
{
    pushUpdate(warMapOf({movedEntry(OwnId, 1, 7, 3)}));
    // The own node is already 7 while the title is still on 3: the record runs ahead of the
    // picture until the walk starts.
    EXPECT_EQ(scene_->getSelfStronghold(), at(7));
    EXPECT_NE(at(3)->getChildByTag(ZRStronghold::TitleTag), nullptr);
    // The walk starts with the next frame: the old title goes, the offered nodes stop pulsing.
    eng::Director::getInstance()->stepFrame(0);
    const eng::Node* oldTitle = at(3)->getChildByTag(ZRStronghold::TitleTag);
    // The old title may be removed or merely hidden; both count as gone.
    EXPECT_TRUE(!oldTitle || !oldTitle->isVisible());
    stepSeconds(1.75f);
    EXPECT_EQ(scene_->getMapState(), MAP_STATE_IDLE);
    const eng::Node* title = at(7)->getChildByTag(ZRStronghold::TitleTag);
    EXPECT_TRUE(title && title->isVisible());
    EXPECT_EQ(at(7)->getHaloPicture(), "map_selectpoint_yellow.png");
    // What is in reach is computed from the new node: 3 is now free and next to it.
    EXPECT_NE(ids(scene_->getMovableStrongholds()), std::vector<int>{});
    EXPECT_TRUE(at(3)->getReachAble());
}

TEST_F(ZRTerrainScenePushesTest, AnOwnBaseTakenOffersTheReviveForItsGems)
{
    pushUpdate(warMapOf({ownDefence(2, STRONGHOLD_STATE_RECOVERING)}));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"你的基地已被Harrow攻占！是否花费25个宝石复活"});
    pressBoxButton("确定");
    EXPECT_EQ(sent(), std::vector<std::string>{"war.cwarHandler.revive {\"pid\":7,\"sence_id\":31}"});
}

TEST_F(ZRTerrainScenePushesTest, AnOwnBaseDefendedTellsWhoWasBeatenOff)
{
    pushUpdate(warMapOf({ownDefence(1, STRONGHOLD_STATE_NORMAL)}));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"您成功抵御了Harrow的攻击！"});
    // Confirming a successful defence just closes the matter: unlike the box for a lost base, its
    // button sends no revive request.
    pressBoxButton("确定");
    EXPECT_TRUE(sent().empty());
}

TEST_F(ZRTerrainScenePushesTest, AnOwnNodeInBattleOpensTheUnderAttackNoticeUntilTheBattleEnds)
{
    json_t* attacked = playerEntryFor(OwnId, 1, 3, 2, STRONGHOLD_STATE_IN_BATTLE);
    json_object_set_new(attacked, "attacker", json_string("Harrow"));
    pushUpdate(warMapOf({attacked}));
    EXPECT_NE(scene_->getUILayer()->getAttackedPanel(), nullptr);
    // In battle nothing is offered.
    EXPECT_TRUE(scene_->getMovableStrongholds()->count() == 0 && scene_->getAttackableStrongholds()->count() == 0);
    // A normal state for the own node ends the battle, and with it the notice.
    pushUpdate(warMapOf({playerEntryFor(OwnId, 1, 3, 2, STRONGHOLD_STATE_NORMAL)}));
    EXPECT_EQ(scene_->getUILayer()->getAttackedPanel(), nullptr);
}

TEST_F(ZRTerrainScenePushesTest, AnUpdateIsAppliedOnceAndATagWithoutPayloadChangesNothing)
{
    // The overlay's counter shows whether the overlay was refreshed.
    ZRShadowLabel* counter = scene_->getUILayer()->getCapturedLabel();
    // Blanking the label makes a refresh visible: one writes the count back, and a label that
    // stays blank means the overlay was not touched.
    counter->setString("");
    pushUpdate(warMapOf({playerEntryFor(BlueId, 2, 10, 2, 1)}, 45));
    EXPECT_EQ(scene_->getCooldownTime(), 45);
    EXPECT_EQ(scene_->getUILayer()->getCooldownLabel()->getRemainTime(), 45);
    EXPECT_EQ(counter->getString(), "攻占: 0");
    // The payload leaves the store once it is applied. That is why the bare tag posted below finds
    // nothing and cannot apply the same update twice.
    EXPECT_EQ(ZRResourcesManager::getInstance()->pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_WAR_UPDATE), nullptr);
    counter->setString("");
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_CLAN_WAR_UPDATE");
    EXPECT_EQ(counter->getString(), "");
    // An update without "tick_time" leaves no cooldown.
    pushUpdate(json_pack("{s:{s:[]}}", "data", "player"));
    // The 45 seconds from the first update do not live on; a missing "tick_time" counts as 0.
    EXPECT_EQ(scene_->getCooldownTime(), 0);
}

TEST_F(ZRTerrainScenePushesTest, EntriesNamingNoNodeAreSkippedWithOneSummaryLine)
{
    LogCapture log;
    // One entry goes to a node that does not exist (99), the other comes from one (98). Both are
    // dropped whole, so B stays on 10 and node 7 stays free.
    pushUpdate(warMapOf({movedEntry(BlueId, 2, 99, 10), movedEntry(BlueId, 2, 7, 98)}));
    std::size_t lines = 0;
    // The search text includes the number of skipped entries, 2, so a line for a single entry
    // would not match.
    for (const std::string& line : log.lines())
        lines += line.find("找不到对应的据点: 2 ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1u) << log.all();
    EXPECT_EQ(at(10)->getPlayerDataSource()->pid, BlueId);
    EXPECT_EQ(at(7)->getPlayerDataSource(), nullptr);
    EXPECT_EQ(scene_->getMapState(), MAP_STATE_IDLE);
}

TEST_F(ZRTerrainScenePushesTest, ARescueNoticeNamesTheAllyOnce)
{
    push(NOTIFYS_DATA_CLAN_WAR_REVIVE, "NOTIFICATION_TAG_CLAN_WAR_REVIVE",
         json_pack("{s:{s:s}}", "data", "sname", "铁壁将军"));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"您收到盟友\"铁壁将军\"的救援,已经重建家园，可以重返战场了！"});
    EXPECT_EQ(ZRResourcesManager::getInstance()->pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_WAR_REVIVE), nullptr);
    // The name was taken from the store with the first box, so a repeated tag opens no second one.
    // The first box was never confirmed, hence the count of 1.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_CLAN_WAR_REVIVE");
    EXPECT_EQ(boxTexts().size(), 1u);
}

TEST_F(ZRTerrainScenePushesTest, ALongAttackerOrAllyNameIsShortenedAndTheRestOfItsSentenceShows)
{
    const std::string name(60, 'W');
    json_t* taken = ownDefence(2, STRONGHOLD_STATE_RECOVERING);
    json_object_set_new(taken, "attacker", json_string(name.c_str()));
    pushUpdate(warMapOf({taken}));
    push(NOTIFYS_DATA_CLAN_WAR_REVIVE, "NOTIFICATION_TAG_CLAN_WAR_REVIVE",
         json_pack("{s:{s:s}}", "data", "sname", name.c_str()));
    // Neither box has been confirmed, so both are listed, in the order of the pushes; the table
    // below relies on that order.
    const std::vector<std::string> texts = boxTexts();
    ASSERT_EQ(texts.size(), 2u);
    // Only the start and the end of each sentence are fixed. How many of the 60 letters remain
    // before the ellipsis is left open.
    const struct {
        std::string start;
        std::string end;
    } sentences[] = {
        {"你的基地已被WWW", "…攻占！是否花费25个宝石复活"},
        {"您收到盟友\"WWW", "…\"的救援,已经重建家园，可以重返战场了！"},
    };
    for (std::size_t index = 0; index < texts.size(); ++index) {
        SCOPED_TRACE(texts[index]);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(texts[index].rfind(sentences[index].start, 0), 0u);
        // Has to hold before the subtraction below, which is unsigned and would wrap round for a
        // text shorter than its ending.
        ASSERT_GT(texts[index].size(), sentences[index].end.size());
        EXPECT_EQ(texts[index].substr(texts[index].size() - sentences[index].end.size()), sentences[index].end);
    }
}

}  // namespace
