/*
 * Builds the war report panel from hand-made player records and clans and checks the rows it
 * derives in its own-side, finished-war and rescue modes. show() attaches the panel to the overlay
 * and steps once, after which the tests read row kinds and cells from the table. Rescue tests go
 * on through the button and the message box to the queued request, and rely on the map's nodes for
 * price and name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Map/ZRClanDataSource.h"
#include "UI/ClanWar/ZRWarReportPanel.h"
#include "UI/ClanWar/ZRWarReportTabelCell.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/label/LabelAtlas.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/game/UI/ClanWar/WarPanelsFixture.h"
#include "tests/support/TouchProbe.h"

namespace {

// Counts the posts of the reset tag.
class ResetListener : public eng::Object {
public:
    void heard(eng::Object*) { ++posts; }
    int posts = 0;
};

class ZRWarReportPanelTest : public WarPanelsFixture {
protected:
    // The keys are the site numbers as text, which is how players of site 2 come under clan 蓝月. By
    // default clan 1 has result 1, a win, and clan 2 result 0, a loss.
    static eng::Dictionary* clans(int firstResult = 1, int secondResult = 0)
    {
        eng::Dictionary* dictionary = eng::Dictionary::create();
        const struct {
            const char* key;
            const char* name;
            int flag;
            int result;
        } entries[] = {{"1", "红日", 2, firstResult}, {"2", "蓝月", 5, secondResult}};
        for (const auto& entry : entries) {
            json_t* json = json_pack("{s:s,s:i,s:i}", "clan_name", entry.name, "clan_flag", entry.flag, "result",
                                     entry.result);
            dictionary->setObject(ZRClanDataSource::createWithJson(json), entry.key);
            // json_pack returns a new reference owned by this loop, so it is given up once the
            // data source is built.
            json_decref(json);
        }
        return dictionary;
    }

    // The panel over the map's overlay, as the overlay opens it, its table filled.
    ZRWarReportPanel* show(eng::Array* players, int mode, eng::Dictionary* clanSet = clans())
    {
        ZRWarReportPanel* panel = ZRWarReportPanel::createWithData(players, clanSet, mode);
        EXPECT_NE(panel, nullptr);
        // The overlay is the panel's way to the map, so it is set before the table fills; without
        // it a rescue list finds no own node. The finished-war report is shown without one.
        if (mode != WAR_REPORT_MODE_FINISHED_WAR)
            panel->setUILayer(overlay_);
        overlay_->addChild(panel, 17);
        step();
        return panel;
    }

    static ZRWarReportTabelCell* row(ZRWarReportPanel* panel, unsigned index)
    {
        return dynamic_cast<ZRWarReportTabelCell*>(panel->getTableView()->cellAtIndex(index));
    }

    // Reduces the table to its row kinds: 0 is the first clan header, 1 the second, 2 a player, 3
    // the rescue header and 4 a rescue player. One vector thus checks grouping, order and row
    // count together.
    static std::vector<int> kinds(ZRWarReportPanel* panel)
    {
        std::vector<int> found;
        for (unsigned index = 0; index < panel->numberOfCellsInTableView(panel->getTableView()); ++index)
            found.push_back(panel->getTypeByIdx(index));
        return found;
    }

    // Gives an empty string when the sprite shows neither title picture.
    static std::string frameOf(eng::Sprite* sprite)
    {
        for (const char* name : {"battlefield_title_win.png", "battlefield_title_lose.png"}) {
            if (sprite->isFrameDisplayed(eng::SpriteFrameCache::getInstance().spriteFrameByName(name)))
                return name;
        }
        return "";
    }
};

// The ids arrive as 21, 20, 22 and the rows keep that order, so nothing is sorted. The header has
// kind 0 although it names clan 2: the kind tells its place in the table, not the clan's number.
TEST_F(ZRWarReportPanelTest, TheOwnSideOnSiteTwoHasOneHeaderOfClanTwoAndItsPlayersInOrder)
{
    ZRWarReportPanel* panel = show(arrayOf({record(21, 2, "乙"), record(20, 2, "甲"), record(22, 2, "丙")}),
                                   WAR_REPORT_MODE_OWN_SIDE);
    EXPECT_EQ(panel->getOpacity(), 150);
    EXPECT_EQ(panel->getTitleLabel()->getString(), "战报");
    EXPECT_EQ(kinds(panel), (std::vector<int>{0, 2, 2, 2}));
    EXPECT_EQ(row(panel, 0)->getClanNameLabel()->getString(), "蓝月");
    EXPECT_FALSE(row(panel, 0)->getResultPicture()->isVisible());
    EXPECT_EQ(row(panel, 1)->getNameLabel()->getString(), "乙");
    EXPECT_EQ(row(panel, 3)->getNameLabel()->getString(), "丙");
    EXPECT_EQ(row(panel, 2)->getScoreLabel()->getString(), "200");
    EXPECT_EQ(row(panel, 2)->getCapturedLabel()->getString(), "0");
}

// The blue record is first in the input but last in the table, since players are grouped by site:
// header 红日, 红甲, 红乙, header 蓝月, 蓝甲. Within a site the input order stays.
TEST_F(ZRWarReportPanelTest, AFinishedWarListsClanOneItsPlayersThenClanTwoWithWinAndLosePictures)
{
    ZRWarReportPanel* panel = show(arrayOf({record(20, 2, "蓝甲"), record(1, 1, "红甲"), record(2, 1, "红乙")}),
                                   WAR_REPORT_MODE_FINISHED_WAR, clans(1, 0));
    EXPECT_EQ(panel->getOpacity(), 0);
    EXPECT_EQ(kinds(panel), (std::vector<int>{0, 2, 2, 1, 2}));
    EXPECT_EQ(row(panel, 0)->getClanNameLabel()->getString(), "红日");
    EXPECT_EQ(frameOf(row(panel, 0)->getResultPicture()), "battlefield_title_win.png");
    EXPECT_EQ(row(panel, 2)->getNameLabel()->getString(), "红乙");
    EXPECT_EQ(row(panel, 3)->getClanNameLabel()->getString(), "蓝月");
    EXPECT_EQ(frameOf(row(panel, 3)->getResultPicture()), "battlefield_title_lose.png");
    EXPECT_TRUE(row(panel, 3)->getResultPicture()->isVisible());
    EXPECT_EQ(row(panel, 4)->getNameLabel()->getString(), "蓝甲");
}

// The two sides differ. With no site 1 players their header is dropped and 蓝月 moves up to row 0 as
// kind 0; with no site 2 players the second header still stands, with no rows under it.
TEST_F(ZRWarReportPanelTest, AFinishedWarWithOneSideMissingKeepsTheHeadersItHas)
{
    ZRWarReportPanel* blueOnly = show(arrayOf({record(20, 2, "蓝甲"), record(21, 2, "蓝乙")}), WAR_REPORT_MODE_FINISHED_WAR);
    EXPECT_EQ(kinds(blueOnly), (std::vector<int>{0, 2, 2}));
    EXPECT_EQ(row(blueOnly, 0)->getClanNameLabel()->getString(), "蓝月");
    EXPECT_EQ(row(blueOnly, 2)->getNameLabel()->getString(), "蓝乙");
    ZRWarReportPanel* redOnly = show(arrayOf({record(1, 1, "红甲")}), WAR_REPORT_MODE_FINISHED_WAR);
    EXPECT_EQ(kinds(redOnly), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(row(redOnly, 2)->getClanNameLabel()->getString(), "蓝月");
}

// Sites 3 and 0 go into neither array, so one of the three records remains. Null players and a
// null clan set must still yield a panel.
TEST_F(ZRWarReportPanelTest, RecordsOfNoSideOrMissingAreLeftOut)
{
    eng::Array* players = arrayOf({record(1, 1, "红甲"), record(5, 3, "第三方"), record(6, 0, "无方")});
    ZRWarReportPanel* panel = show(players, WAR_REPORT_MODE_OWN_SIDE);
    EXPECT_EQ(panel->getSiteOnePlayers()->count(), 1u);
    EXPECT_EQ(panel->getSiteTwoPlayers()->count(), 0u);
    ASSERT_NE(ZRWarReportPanel::createWithData(nullptr, nullptr, WAR_REPORT_MODE_OWN_SIDE), nullptr);
}

// Only the record in the recovering state gets the button; the other shows the no-rescue label in
// its place. Player rows in this mode have no score label, so getScoreLabel() returns null.
TEST_F(ZRWarReportPanelTest, TheRescueListHasNoScoreColumnAndOffersRescueOnlyToTheDestroyed)
{
    ZRWarReportPanel* panel = show(arrayOf({record(OwnId, 1, "我"), record(AllyId, 1, "盟友", STRONGHOLD_STATE_RECOVERING)}),
                                   WAR_REPORT_MODE_RESCUE);
    panel->setTitle("救援");
    EXPECT_EQ(panel->getTitleLabel()->getString(), "救援");
    EXPECT_EQ(kinds(panel), (std::vector<int>{3, 4, 4}));
    ZRWarReportTabelCell* header = row(panel, 0);
    EXPECT_FALSE(shows(header, "本轮积分"));
    EXPECT_TRUE(shows(header, "救援"));
    EXPECT_FALSE(header->getResultPicture()->isVisible());
    EXPECT_EQ(header->getClanNameLabel()->getString(), "红日");
    EXPECT_FALSE(row(panel, 1)->getRescueButton()->isVisible());
    EXPECT_TRUE(row(panel, 1)->getNoRescueLabel()->isVisible());
    EXPECT_TRUE(row(panel, 2)->getRescueButton()->isVisible());
    EXPECT_FALSE(row(panel, 2)->getNoRescueLabel()->isVisible());
    EXPECT_EQ(row(panel, 2)->getScoreLabel(), nullptr);
}

TEST_F(ZRWarReportPanelTest, TheVipMarkFollowsTheNameAndShowsOnlyForVips)
{
    ZRWarReportPanel* panel = show(arrayOf({record(1, 1, "短"), record(2, 1, "一个很长很长的名字", 1, true)}),
                                   WAR_REPORT_MODE_OWN_SIDE);
    // The mark is placed from the measured name width: at scale 1, a name 60 wide puts it at 40 +
    // 12 + 60 = 112. The row without VIP places it too and only hides it.
    for (unsigned index : {1u, 2u}) {
        ZRWarReportTabelCell* cell = row(panel, index);
        EXPECT_FLOAT_EQ(cell->getVipMark()->getPosition().x,
                        (40 + 12) * interfaceScale() + cell->getNameLabel()->getContentSize().width);
    }
    EXPECT_FALSE(row(panel, 1)->getVipMark()->isVisible());
    EXPECT_TRUE(row(panel, 2)->getVipMark()->isVisible());
}

// Reuse must match on the kind; otherwise the freed header could come back for row 1 with the
// wrong type and labels.
TEST_F(ZRWarReportPanelTest, ARowOfAnotherKindIsNotReused)
{
    ZRWarReportPanel* panel = show(arrayOf({record(1, 1, "红甲")}), WAR_REPORT_MODE_OWN_SIDE);
    ZRWarReportTabelCell* header = row(panel, 0);
    ASSERT_NE(header, nullptr);
    // The table's free row is the header; the player row asked for next must be a new one.
    panel->getTableView()->reloadData();
    ZRWarReportTabelCell* player = dynamic_cast<ZRWarReportTabelCell*>(panel->tableCellAtIndex(panel->getTableView(), 1));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getType(), WAR_REPORT_ROW_PLAYER);
    EXPECT_EQ(player->getNameLabel()->getString(), "红甲");
    EXPECT_EQ(player->getWarReportPanel(), panel);
    EXPECT_EQ(player->getFrom(), WAR_REPORT_MODE_OWN_SIDE);
}

struct RescueCase {
    const char* name;
    unsigned gems;
    const char* dialog;
};

class ZRWarReportRescueTest : public ZRWarReportPanelTest, public ::testing::WithParamInterface<RescueCase> {};

// The price is the map's current record's: node 2's ally asks 30 gems (the fixture's "gem").
TEST_P(ZRWarReportRescueTest, ThePriceComesFromTheMapsCurrentRecord)
{
    // The node and the record differ in name. The dialog must show the node's 现在的名字, so the panel
    // has to look the player up on the map and not use the record it was opened with.
    ZRPlayerStrongholdDataSource* ally = node(scene_, 2)->getPlayerDataSource();
    ally->gem = 30;
    ally->name = "现在的名字";
    ZRResourcesManager::getInstance()->setCurrentDiamond(GetParam().gems);
    ZRWarReportPanel* panel = show(arrayOf({record(AllyId, 1, "旧名字", STRONGHOLD_STATE_RECOVERING)}),
                                   WAR_REPORT_MODE_RESCUE);
    press(row(panel, 1)->getRescueButton());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{GetParam().dialog});
}

// The cases sit on either side of the limit: with a price of 30, 30 gems bring the confirm
// question and 29 the refusal.
INSTANTIATE_TEST_SUITE_P(
    Gems, ZRWarReportRescueTest,
    ::testing::Values(RescueCase{"ExactlyThePrice", 30, "是否花费30个宝石使现在的名字立即复活？如果成功救援您将获得1个青铜宝箱？"},
                      RescueCase{"OneShort", 29, "宝石不足，无法帮助队友快速复活！"}),
    [](const ::testing::TestParamInfo<RescueCase>& info) { return std::string(info.param.name); });

TEST_F(ZRWarReportPanelTest, ConfirmingARescueAsksForTheReviveAndHidesTheButton)
{
    ZRResourcesManager::getInstance()->setCurrentDiamond(100);
    ZRWarReportPanel* panel = show(arrayOf({record(AllyId, 1, "盟友", STRONGHOLD_STATE_RECOVERING)}),
                                   WAR_REPORT_MODE_RESCUE);
    press(row(panel, 1)->getRescueButton());
    // Empties the queue, so the single request counted below comes from the confirm button.
    dropQueuedRequests();
    pressBoxButton("确定");
    // The button is hidden before any reply to the revive request has been given.
    EXPECT_FALSE(row(panel, 1)->getRescueButton()->isVisible());
    std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_STREQ(sent[0]->getRoute(), "war.cwarHandler.revive");
    json_t* body = sent[0]->getMsg();
    EXPECT_EQ(json_integer_value(json_object_get(body, "pid")), AllyId);
}

// The records are a snapshot: player 77 is listed but on no node, so there is no price to ask, and
// the press must open no box and queue nothing.
TEST_F(ZRWarReportPanelTest, ARescueOfAPlayerNoNodeHoldsAnyMoreDoesNothing)
{
    ZRResourcesManager::getInstance()->setCurrentDiamond(100);
    ZRWarReportPanel* panel = show(arrayOf({record(77, 1, "走了", STRONGHOLD_STATE_RECOVERING)}), WAR_REPORT_MODE_RESCUE);
    press(row(panel, 1)->getRescueButton());
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_TRUE(takeQueuedRequests().empty());
}

// With no own node to tell the sides apart, records of site 1 and site 2 are both listed, as rows
// 1 and 2. Both rescue controls stay hidden although the states are recovering.
TEST_F(ZRWarReportPanelTest, WithoutAnOwnNodeTheRescueListShowsAPlaceholderAndNoRescueButtons)
{
    ZRWarReportPanel* panel = ZRWarReportPanel::createWithData(
        arrayOf({record(AllyId, 1, "盟友", STRONGHOLD_STATE_RECOVERING), record(20, 2, "蓝", STRONGHOLD_STATE_RECOVERING)}),
        clans(), WAR_REPORT_MODE_RESCUE);
    // No overlay: no map, so no own node.
    overlay_->addChild(panel, 17);
    step();
    EXPECT_EQ(row(panel, 0)->getClanNameLabel()->getString(), "公会名字");
    for (unsigned index : {1u, 2u}) {
        EXPECT_FALSE(row(panel, index)->getRescueButton()->isVisible()) << index;
        EXPECT_FALSE(row(panel, index)->getNoRescueLabel()->isVisible()) << index;
    }
    EXPECT_EQ(row(panel, 2)->getNameLabel()->getString(), "蓝");
    // The handler is called directly because the button is hidden; it must cope with the missing
    // overlay itself.
    row(panel, 1)->supportBtnClick(nullptr, 0);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(ZRWarReportPanelTest, ClosingPostsTheResetTagInEveryMode)
{
    ResetListener listener;
    eng::NotificationCenter::getInstance().addObserver(&listener, eng::selector(&ResetListener::heard),
                                                       ZRWarReportPanel::ResetButtonsTag);
    // Each close must post exactly once, so the count runs 1, 2, 3 while the modes run 0, 1, 2.
    // The check against mode + 1 holds only with the modes in this order.
    for (int mode : {WAR_REPORT_MODE_OWN_SIDE, WAR_REPORT_MODE_FINISHED_WAR, WAR_REPORT_MODE_RESCUE}) {
        ZRWarReportPanel* panel = show(arrayOf({record(1, 1, "红甲")}), mode);
        eng::RetainPtr<ZRWarReportPanel> kept(panel);
        press(panel->getCloseButton());
        EXPECT_EQ(listener.posts, mode + 1) << mode;
        if (mode == WAR_REPORT_MODE_FINISHED_WAR) {
            EXPECT_EQ(panel->getParent(), nullptr);
        }
    }
    // The listener lives on the stack and the centre is a singleton, so it is taken off before the
    // test returns.
    eng::NotificationCenter::getInstance().removeObserver(&listener, ZRWarReportPanel::ResetButtonsTag);
}

TEST_F(ZRWarReportPanelTest, ThePanelTakesEveryTouchOutsideItsOwnControls)
{
    TouchProbe* below = TouchProbe::create(-130);
    overlay_->addChild(below);
    ZRWarReportPanel* panel = show(arrayOf({record(1, 1, "红甲")}), WAR_REPORT_MODE_OWN_SIDE);
    // The tap lands outside the panel's controls. A count of zero on the probe shows that the
    // panel kept the touch, and the parent check shows that such a tap does not close it.
    tapAt(eng::Point(5, 5));
    EXPECT_EQ(below->began, 0);
    EXPECT_EQ(panel->getParent(), overlay_);
}

} // namespace
