/*
 * Runs the clan war history list from its first request to the opened report, using canned server
 * replies. A list is created and put on the running scene, its queued history request is answered,
 * and the rows are read back through its table view. Pressing a row's detail button queues a
 * second request, and a good answer to that adds a report panel to the list's children. Tests that
 * read rows start from listed(), because the rows come from the answered history.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/ClanWar/ZRGroupBattleHistoryTableViewCell.h"
#include "UI/ClanWar/ZRGroupCheckBattleHistoryLayer.h"
#include "UI/ClanWar/ZRWarReportPanel.h"
#include "UI/ClanWar/ZRWarReportTabelCell.h"
#include "Widget/ZRTableView.h"
#include "engine/base/RetainPtr.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/game/UI/ClanWar/WarPanelsFixture.h"

namespace {

constexpr const char* ThreeWars = R"({"code": 200, "data": [
    {"id": 31, "vs_clanName": "暮月", "vs_clanFlag": 6, "pass_time": 93600, "result": 1},
    {"id": 30, "vs_clanName": "北境", "vs_clanFlag": 2, "pass_time": 190800, "result": 0},
    {"id": 29, "vs_clanName": "无旗", "vs_clanFlag": 0, "pass_time": 60, "result": 2}]})";

// Each of the two lists holds one player of site 1 and one of site 2. Only so can a test tell
// grouping by site from simply showing the lists one after the other.
constexpr const char* Detail = R"({"code": 200, "data": {
    "detailS": [{"pid": 1, "site": 1, "name": "红一"}, {"pid": 20, "site": 2, "name": "蓝一"}],
    "detailF": [{"pid": 2, "site": 1, "name": "红二"}, {"pid": 21, "site": 2, "name": "蓝二"}],
    "clan": {"1": {"clan_name": "晨星", "clan_flag": 3, "result": 1},
             "2": {"clan_name": "暮月", "clan_flag": 6, "result": 0}}}})";

class ZRGroupCheckBattleHistoryLayerTest : public WarPanelsFixture {
protected:
    ZRGroupCheckBattleHistoryLayer* open()
    {
        ZRGroupCheckBattleHistoryLayer* list = ZRGroupCheckBattleHistoryLayer::create();
        // An ASSERT macro returns without a value, so in a helper that returns a pointer only
        // EXPECT compiles.
        EXPECT_NE(list, nullptr);
        eng::Director::getInstance()->getRunningScene()->addChild(list, 2);
        step();
        return list;
    }

    ZRGroupCheckBattleHistoryLayer* listed()
    {
        ZRGroupCheckBattleHistoryLayer* list = open();
        answerQueued("war.cwarHandler.history", ThreeWars);
        step();
        return list;
    }

    // Gives null when there is no cell at the index or it has another type. Callers use the result
    // unchecked, so the index has to be a row that the table holds.
    static ZRGroupBattleHistoryTableViewCell* row(ZRGroupCheckBattleHistoryLayer* list, unsigned index)
    {
        return dynamic_cast<ZRGroupBattleHistoryTableViewCell*>(list->getTableView()->cellAtIndex(index));
    }

    // The frame is looked up by name in the shared cache, so its sheet has to be loaded when this
    // is called.
    static bool showsFrame(eng::Sprite* sprite, const char* frame)
    {
        return sprite->isFrameDisplayed(eng::SpriteFrameCache::getInstance().spriteFrameByName(frame));
    }

    static std::vector<bool> detailButtonsEnabled(ZRGroupCheckBattleHistoryLayer* list)
    {
        std::vector<bool> enabled;
        // The bound matches the three wars in ThreeWars. The states come back in row order, so one
        // comparison covers the whole table.
        for (unsigned index = 0; index < 3; ++index)
            enabled.push_back(row(list, index)->getDetailButton()->isEnabled());
        return enabled;
    }

    // Searches direct children only. Null means that no report is open, which the tests also use
    // to prove that a panel has gone.
    static ZRWarReportPanel* report(ZRGroupCheckBattleHistoryLayer* list)
    {
        for (eng::Node* child : list->getChildren()) {
            if (auto* panel = dynamic_cast<ZRWarReportPanel*>(child))
                return panel;
        }
        return nullptr;
    }
};

TEST_F(ZRGroupCheckBattleHistoryLayerTest, OpeningAsksForTheHistoryAndWaits)
{
    ZRGroupCheckBattleHistoryLayer* list = ZRGroupCheckBattleHistoryLayer::create();
    // The list is not on any scene here, so the single request must come from create() itself.
    std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_STREQ(sent[0]->getRoute(), "war.cwarHandler.history");
    EXPECT_EQ(requestBody(*sent[0]), "{}");
    eng::Sprite* background = list->getBackground();
    EXPECT_TRUE(background->getChildByTag(ZRGroupCheckBattleHistoryLayer::LoadingTag)->isVisible());
    EXPECT_FALSE(background->getChildByTag(ZRGroupCheckBattleHistoryLayer::NoRecordsPictureTag)->isVisible());
    EXPECT_FALSE(background->getChildByTag(ZRGroupCheckBattleHistoryLayer::NoRecordsTextTag)->isVisible());
}

TEST_F(ZRGroupCheckBattleHistoryLayerTest, AnEmptyHistoryShowsNoRecordsAndMakesNoTable)
{
    ZRGroupCheckBattleHistoryLayer* list = open();
    answerQueued("war.cwarHandler.history", R"({"code": 200, "data": []})");
    eng::Sprite* background = list->getBackground();
    EXPECT_TRUE(background->getChildByTag(ZRGroupCheckBattleHistoryLayer::NoRecordsPictureTag)->isVisible());
    EXPECT_TRUE(background->getChildByTag(ZRGroupCheckBattleHistoryLayer::NoRecordsTextTag)->isVisible());
    // With an empty history the indicator is hidden but stays a child of the background, while a
    // filled history removes it. Reading it by tag is therefore valid here.
    EXPECT_FALSE(background->getChildByTag(ZRGroupCheckBattleHistoryLayer::LoadingTag)->isVisible());
    EXPECT_EQ(list->getTableView(), nullptr);
    EXPECT_EQ(background->getChildByTag(ZRGroupCheckBattleHistoryLayer::TableTag), nullptr);
}

TEST_F(ZRGroupCheckBattleHistoryLayerTest, ARefusedHistoryKeepsTheIndicatorTurning)
{
    ZRGroupCheckBattleHistoryLayer* list = open();
    // This reply carries no data, which is not the same as an empty array: the list must not claim
    // that there are no records, and its history stays null.
    answerQueued("war.cwarHandler.history", R"({"code": 500})");
    EXPECT_TRUE(list->getBackground()->getChildByTag(ZRGroupCheckBattleHistoryLayer::LoadingTag)->isVisible());
    EXPECT_FALSE(list->getBackground()->getChildByTag(ZRGroupCheckBattleHistoryLayer::NoRecordsTextTag)->isVisible());
    EXPECT_EQ(list->getHistory(), nullptr);
}

TEST_F(ZRGroupCheckBattleHistoryLayerTest, RowsShowTheOpponentTheEndAndTheResult)
{
    ZRGroupCheckBattleHistoryLayer* list = listed();
    eng::Sprite* background = list->getBackground();
    EXPECT_EQ(background->getChildByTag(ZRGroupCheckBattleHistoryLayer::LoadingTag), nullptr);
    EXPECT_EQ(background->getChildByTag(ZRGroupCheckBattleHistoryLayer::TableTag), list->getTableView());
    EXPECT_EQ(row(list, 0)->getOpponentLabel()->getString(), "暮月");
    // 93600 seconds are 86400 for one day plus 7200 for two hours.
    EXPECT_EQ(row(list, 0)->getEndTimeLabel()->getString(), "1天2小时");
    EXPECT_TRUE(showsFrame(row(list, 0)->getFlag(), "icon_club_mark_6.png"));
    EXPECT_TRUE(showsFrame(row(list, 0)->getResultTitle(), "battlefield_title_win.png"));
    EXPECT_TRUE(showsFrame(row(list, 1)->getResultTitle(), "battlefield_title_lose.png"));
    EXPECT_TRUE(row(list, 1)->getResultTitle()->isVisible());
    // A flag of 0 is the first flag; any result but 0 is a win.
    EXPECT_TRUE(showsFrame(row(list, 2)->getFlag(), "icon_club_mark_1.png"));
    EXPECT_TRUE(showsFrame(row(list, 2)->getResultTitle(), "battlefield_title_win.png"));
    EXPECT_EQ(row(list, 2)->getDetailButton()->getTouchPriority(), ZRGroupBattleHistoryTableViewCell::DetailButtonPriority);
}

TEST_F(ZRGroupCheckBattleHistoryLayerTest, ARefilledRowShowsOnlyTheNewOpponent)
{
    // The list holds the sheet of the row's pictures.
    ASSERT_NE(open(), nullptr);
    // The cell is made without a table and filled twice, as happens when a table view reuses a row
    // for another entry.
    ZRGroupBattleHistoryTableViewCell* cell = ZRGroupBattleHistoryTableViewCell::create(eng::Size(800, 170));
    ASSERT_NE(cell, nullptr);
    cell->setOpponent("暮月", 6);
    // The count after the first filling is the baseline. If the second filling added a flag or
    // label without removing or reusing the old one, the count would grow and both opponents would
    // be drawn.
    const std::size_t children = cell->getChildren().size();
    cell->setOpponent("北境", 2);
    EXPECT_TRUE(showsFrame(cell->getFlag(), "icon_club_mark_2.png"));
    EXPECT_EQ(cell->getOpponentLabel()->getString(), "北境");
    EXPECT_EQ(cell->getChildren().size(), children);
}

TEST_F(ZRGroupCheckBattleHistoryLayerTest, ADetailAsksForThatWarAndDisablesTheShownButtonsUntilTheReportCloses)
{
    ZRGroupCheckBattleHistoryLayer* list = listed();
    press(row(list, 1)->getDetailButton());
    // The request is taken by hand instead of through answerQueued(), because its body and the
    // buttons have to be checked while the answer is still outstanding.
    std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_STREQ(sent[0]->getRoute(), "war.cwarHandler.detail");
    // Row 1 is the second war of ThreeWars, whose id is 30. The request names the war by that id
    // and not by the row.
    EXPECT_EQ(requestBody(*sent[0]), R"({"cwid":30})");
    // All three buttons go off, not just the pressed one, so no second detail can be asked for
    // meanwhile.
    EXPECT_EQ(detailButtonsEnabled(list), (std::vector<bool>{false, false, false}));
    json_t* reply = parseJson(Detail);
    sent[0]->getResponse()->setData(reply);
    // The test gives up its own reference before deliver(), so from here on the reply lives only
    // through the response.
    json_decref(reply);
    sent[0]->getResponse()->deliver();
    step();
    ZRWarReportPanel* panel = report(list);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMode(), WAR_REPORT_MODE_FINISHED_WAR);
    press(panel->getCloseButton());
    EXPECT_EQ(report(list), nullptr);
    // Closing the report is what turns the buttons on again, so the panel's close has to reach the
    // list.
    EXPECT_EQ(detailButtonsEnabled(list), (std::vector<bool>{true, true, true}));
}

TEST_F(ZRGroupCheckBattleHistoryLayerTest, TheReportListsEachSidesPlayersOfTheFirstListBeforeTheSecond)
{
    ZRGroupCheckBattleHistoryLayer* list = listed();
    press(row(list, 0)->getDetailButton());
    answerQueued("war.cwarHandler.detail", Detail);
    step();
    ZRWarReportPanel* panel = report(list);
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> rows;
    // Two header rows and four players make six rows. Side 1 gives 晨星, then 红一 from detailS and 红二
    // from detailF; side 2 follows with 暮月, 蓝一 and 蓝二.
    for (unsigned index = 0; index < 6; ++index) {
        auto* cell = dynamic_cast<ZRWarReportTabelCell*>(panel->getTableView()->cellAtIndex(index));
        ASSERT_NE(cell, nullptr) << index;
        // The cell's type decides which label carries the text: the clan name in a header, the
        // player's name in other rows.
        rows.push_back(ZRWarReportTabelCell::isHeader(cell->getType()) ? cell->getClanNameLabel()->getString()
                                                                       : cell->getNameLabel()->getString());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"晨星", "红一", "红二", "暮月", "蓝一", "蓝二"}));
}

TEST_F(ZRGroupCheckBattleHistoryLayerTest, ARefusedDetailOpensNothingAndLeavesTheButtonsDisabled)
{
    ZRGroupCheckBattleHistoryLayer* list = listed();
    press(row(list, 2)->getDetailButton());
    answerQueued("war.cwarHandler.detail", R"({"code": 500})");
    step();
    EXPECT_EQ(report(list), nullptr);
    EXPECT_EQ(detailButtonsEnabled(list), (std::vector<bool>{false, false, false}));
}

TEST_F(ZRGroupCheckBattleHistoryLayerTest, ClosingRemovesTheList)
{
    ZRGroupCheckBattleHistoryLayer* list = listed();
    // Closing takes the list off its parent, which may drop the last reference. This one keeps the
    // object alive for the two checks after the press.
    eng::RetainPtr<ZRGroupCheckBattleHistoryLayer> kept(list);
    press(list->getCloseButton());
    EXPECT_EQ(list->getParent(), nullptr);
    EXPECT_FALSE(list->isVisible());
}

} // namespace
