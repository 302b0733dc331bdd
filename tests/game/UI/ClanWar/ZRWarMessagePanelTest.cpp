/*
 * Drives the war message panel from the request it sends on opening to the jump from a message to
 * the map. Tests open it through the overlay, answer the queued request with canned JSON and read
 * back labels, button tags and parents. The order is fixed: the request exists only once the panel
 * is open, and rows only once a reply with messages has arrived and been stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Map/ZRTerrainScrollLayer.h"
#include "UI/ClanWar/ZRWarMessagePanel.h"
#include "UI/ClanWar/ZRWarMessagePanelTableViewCell.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/base/RetainPtr.h"
#include "tests/game/UI/ClanWar/WarPanelsFixture.h"

namespace {

// Blue 20 holds node 10 and the ally 8 node 2; 99 holds none.
constexpr const char* FiveMessages = R"({"code": 200, "data": [
    {"type": 1, "pass_time": 0, "data": {"name": "蓝甲", "pid": 20}},
    {"type": 2, "pass_time": 3725, "data": {"name": "蓝乙", "pid": 21}},
    {"type": 3, "pass_time": 90061, "data": {"name": "盟友", "pid": 8}},
    {"type": 0, "pass_time": 60, "data": {"name": "一个非常非常长的玩家名字", "pid": 99}},
    {"type": 1, "pass_time": 600, "data": {"name": "蓝甲", "pid": 20}}]})";

// Holds the shared steps: open() stops while the panel waits for its reply, and listed() goes on
// to answer it.
class ZRWarMessagePanelTest : public WarPanelsFixture {
protected:
    // The panel the overlay opens.
    ZRWarMessagePanel* open()
    {
        overlay_->showMsgPanel();
        ZRWarMessagePanel* panel = overlay_->getMessagePanel();
        // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_NE(panel, nullptr);
        step();
        return panel;
    }

    ZRWarMessagePanel* listed(const char* reply = FiveMessages)
    {
        ZRWarMessagePanel* panel = open();
        answerQueued("war.cwarHandler.message", reply);
        step();
        return panel;
    }

    // The row of that message, filled as the table fills it.
    static ZRWarMessagePanelTableViewCell* row(ZRWarMessagePanel* panel, unsigned index)
    {
        // Asks the panel as data source rather than the table for a row it already holds. Callers
        // use the pointer unchecked, so the index must lie inside the message list.
        return dynamic_cast<ZRWarMessagePanelTableViewCell*>(panel->tableCellAtIndex(panel->getTableView(), index));
    }

    // Collects the visible lines in a fixed order: defended, captured, restored. A cell carries
    // the labels of all three kinds and hides those that don't apply, so comparing the whole
    // vector also catches a line left over from another kind.
    static std::vector<std::string> lines(ZRWarMessagePanelTableViewCell* cell)
    {
        std::vector<std::string> shown;
        for (ZRShadowLabel* line : {cell->getDefendedLine1(), cell->getDefendedLine2(), cell->getCapturedLine1First(),
                                    cell->getCapturedLine1Second(), cell->getCapturedLine2(), cell->getRestoredLine()}) {
            if (line->isVisible())
                shown.push_back(line->getString());
        }
        return shown;
    }

    static eng::Point placeOf(ZRShadowLabel* label) { return label->getLabel()->getPosition(); }

    eng::Point mapOffset() const { return scene_->getScrollLayer()->getContentOffset(); }
};

// The second round shows that reopening asks again. Taking the requests empties the queue, so each
// round must find exactly one, and hiding the panel lets the next round open it anew.
TEST_F(ZRWarMessagePanelTest, OpeningAsksForTheMessagesEveryTime)
{
    for (int opening = 0; opening < 2; ++opening) {
        ZRWarMessagePanel* panel = open();
        std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
        ASSERT_EQ(sent.size(), 1u) << opening;
        EXPECT_STREQ(sent[0]->getRoute(), "war.cwarHandler.message");
        EXPECT_EQ(requestBody(*sent[0]), "{}");
        EXPECT_TRUE(panel->getBackground()->getChildByTag(ZRWarMessagePanel::LoadingTag)->isVisible());
        overlay_->hideMsgPanel();
    }
}

struct EmptyCase {
    const char* name;
    const char* reply;
};

class ZRWarMessagePanelEmptyTest : public ZRWarMessagePanelTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(ZRWarMessagePanelEmptyTest, ShowsNoRecordsAndNoTable)
{
    ZRWarMessagePanel* panel = listed(GetParam().reply);
    eng::Sprite* background = panel->getBackground();
    EXPECT_TRUE(background->getChildByTag(ZRWarMessagePanel::NoRecordsPictureTag)->isVisible());
    EXPECT_TRUE(shows(background, "暂无记录"));
    EXPECT_FALSE(background->getChildByTag(ZRWarMessagePanel::LoadingTag)->isVisible());
    EXPECT_EQ(panel->getTableView(), nullptr);
}

// The lambda makes the case name the test's suffix, as in
// Replies/ZRWarMessagePanelEmptyTest.ShowsNoRecordsAndNoTable/EmptyList.
INSTANTIATE_TEST_SUITE_P(Replies, ZRWarMessagePanelEmptyTest,
                         ::testing::Values(EmptyCase{"EmptyList", R"({"code": 200, "data": []})"},
                                           EmptyCase{"NoData", R"({"code": 200})"}),
                         [](const ::testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.name); });

// A code of 500 is not taken for an empty list: the no-records nodes exist but stay hidden.
TEST_F(ZRWarMessagePanelTest, ARefusedReplyLeavesTheIndicatorTurning)
{
    ZRWarMessagePanel* panel = listed(R"({"code": 500})");
    eng::Sprite* background = panel->getBackground();
    EXPECT_TRUE(background->getChildByTag(ZRWarMessagePanel::LoadingTag)->isVisible());
    EXPECT_FALSE(background->getChildByTag(ZRWarMessagePanel::NoRecordsPictureTag)->isVisible());
    EXPECT_FALSE(background->getChildByTag(ZRWarMessagePanel::NoRecordsTextTag)->isVisible());
    EXPECT_EQ(panel->getTableView(), nullptr);
}

TEST_F(ZRWarMessagePanelTest, AListReplacesTheWaitingWithATable)
{
    ZRWarMessagePanel* panel = listed();
    eng::Sprite* background = panel->getBackground();
    // The three nodes are removed, not hidden, so a later lookup by tag gives null.
    for (int tag : {ZRWarMessagePanel::NoRecordsPictureTag, ZRWarMessagePanel::NoRecordsTextTag, ZRWarMessagePanel::LoadingTag})
        EXPECT_EQ(background->getChildByTag(tag), nullptr) << tag;
    ASSERT_NE(panel->getTableView(), nullptr);
    EXPECT_EQ(panel->numberOfCellsInTableView(panel->getTableView()), 5u);
    EXPECT_EQ(panel->getTableView()->cellAtIndex(0) != nullptr, true);
}

// Type 1 reads as a defended attack, while types 3 and 0 both read as a restore, so rows 2 and 3
// share their kind text. A pass_time of 0 shows 无 in place of a duration.
TEST_F(ZRWarMessagePanelTest, EachKindShowsItsOwnLines)
{
    ZRWarMessagePanel* panel = listed();
    ZRWarMessagePanelTableViewCell* defended = row(panel, 0);
    EXPECT_EQ(defended->getKindLabel()->getString(), "攻击您的据点");
    EXPECT_EQ(lines(defended), (std::vector<std::string>{"您的据点遭到攻击，幸亏我们防守能力较强，", "没有让敌人攻破我们的城防"}));
    EXPECT_EQ(defended->getTimeLabel()->getString(), "无");
    ZRWarMessagePanelTableViewCell* restored = row(panel, 3);
    EXPECT_EQ(restored->getKindLabel()->getString(), "恢复您的据点");
    EXPECT_EQ(lines(restored), std::vector<std::string>{"您的盟友帮助您恢复了您的据点"});
    EXPECT_EQ(row(panel, 2)->getKindLabel()->getString(), "恢复您的据点");
}

// Type 2 spreads its sentence over three labels: the second starts where the first ends, and the
// third sits at the height of the defended text's second line. The time comes from 3725 seconds,
// which is 3600 for one hour, 120 for two minutes and 5 seconds that are not shown.
TEST_F(ZRWarMessagePanelTest, ACapturedNodeReadsOnOneLineThenFallsToRuinsBelow)
{
    ZRWarMessagePanel* panel = listed();
    ZRWarMessagePanelTableViewCell* captured = row(panel, 1);
    EXPECT_EQ(lines(captured), (std::vector<std::string>{"您的据点遭到", "攻击，并被攻占，变", "成了废墟"}));
    const eng::Point first = placeOf(captured->getCapturedLine1First());
    const eng::Point second = placeOf(captured->getCapturedLine1Second());
    EXPECT_FLOAT_EQ(second.x, first.x + captured->getCapturedLine1First()->getContentSize().width);
    EXPECT_FLOAT_EQ(second.y, first.y);
    EXPECT_FLOAT_EQ(placeOf(captured->getCapturedLine2()).y, placeOf(captured->getDefendedLine2()).y);
    EXPECT_EQ(captured->getTimeLabel()->getString(), "1小时2分");
}

// Rows 0 and 3 have a short and a long name, so the kind text must be placed from the measured
// width. At scale 2, a name 80 wide at x 10 puts it at 10 + 80 + 30 = 120.
TEST_F(ZRWarMessagePanelTest, TheKindTextStartsJustAfterTheName)
{
    ZRWarMessagePanel* panel = listed();
    for (unsigned index : {0u, 3u}) {
        ZRWarMessagePanelTableViewCell* cell = row(panel, index);
        EXPECT_FLOAT_EQ(placeOf(cell->getKindLabel()).x, placeOf(cell->getNameLabel()).x +
                                                              cell->getNameLabel()->getContentSize().width +
                                                              15 * interfaceScale())
            << index;
    }
}

TEST_F(ZRWarMessagePanelTest, ARecycledRowRefilledWithARestoreShowsOnlyThatLine)
{
    ZRWarMessagePanel* panel = listed();
    ZRWarMessagePanelTableViewCell* cell = row(panel, 1);
    // The row held a type 2 message; filling it with message 2, a type 3, must hide the captured
    // labels and renew the button's tag.
    cell->fill(json_array_get(panel->getMessageList(), 2), 2);
    EXPECT_EQ(lines(cell), std::vector<std::string>{"您的盟友帮助您恢复了您的据点"});
    EXPECT_EQ(cell->getJumpButton()->getTag(), 2);
}

TEST_F(ZRWarMessagePanelTest, AJumpClosesThePanelAndCentresTheMapOnThatPlayersNode)
{
    ZRWarMessagePanel* panel = listed();
    // Keeps the panel alive after closing takes it off its parent, since getParent() is still
    // read.
    eng::RetainPtr<ZRWarMessagePanel> kept(panel);
    ZRWarMessagePanelTableViewCell* cell = row(panel, 4);
    EXPECT_EQ(cell->getJumpButton()->getTag(), 4);
    // The handler receives the button and not the row, so the tag, equal to the row index, leads
    // it to the message. Tag 4 leads to pid 20, who holds node 10.
    panel->checkHelperOrAttackerPlaceBtnClick(cell->getJumpButton(), 0);
    EXPECT_EQ(panel->getParent(), nullptr);
    ZRStronghold* target = node(scene_, 10);
    const float zoom = scene_->getScrollLayer()->getZoomScale();
    EXPECT_FLOAT_EQ(zoom, 1.4f);
    const eng::Point centre = VisibleArea::center();
    // This offset brings the scaled node position to the screen centre. With centre (480, 320),
    // zoom 1.4 and a node at (1000, 500), it is (480 - 1400, 320 - 700) = (-920, -380).
    EXPECT_EQ(mapOffset(), eng::Point(centre.x - target->getPosition().x * zoom, centre.y - target->getPosition().y * zoom));
}

struct NoJumpCase {
    const char* name;
    const char* reply;
};

class ZRWarMessagePanelNoJumpTest : public ZRWarMessagePanelTest, public ::testing::WithParamInterface<NoJumpCase> {};

// Each reply breaks the path from message to node at another point: a pid without a node, no data
// object, and data without a pid. The panel must close all the same.
TEST_P(ZRWarMessagePanelNoJumpTest, TheJumpOnlyClosesThePanel)
{
    ZRWarMessagePanel* panel = listed(GetParam().reply);
    eng::RetainPtr<ZRWarMessagePanel> kept(panel);
    const eng::Point before = mapOffset();
    auto* cell = dynamic_cast<ZRWarMessagePanelTableViewCell*>(panel->getTableView()->cellAtIndex(0));
    ASSERT_NE(cell, nullptr);
    press(cell->getJumpButton());
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(mapOffset(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ZRWarMessagePanelNoJumpTest,
    ::testing::Values(NoJumpCase{"PlayerHoldsNoNode", R"({"code": 200, "data": [{"type": 1, "data": {"name": "走了", "pid": 99}}]})"},
                      NoJumpCase{"NoOtherPlayer", R"({"code": 200, "data": [{"type": 2, "pass_time": 5}]})"},
                      NoJumpCase{"NoName", R"({"code": 200, "data": [{"type": 3, "data": {}}]})"}),
    [](const ::testing::TestParamInfo<NoJumpCase>& info) { return std::string(info.param.name); });

// The kind text depends on the type alone, so it appears even when the data object is absent.
TEST_F(ZRWarMessagePanelTest, AMessageWithoutItsPlayerShowsAnEmptyName)
{
    ZRWarMessagePanel* panel = listed(R"({"code": 200, "data": [{"type": 2, "pass_time": 5}]})");
    EXPECT_EQ(row(panel, 0)->getNameLabel()->getString(), "");
    EXPECT_EQ(row(panel, 0)->getKindLabel()->getString(), "攻击您的据点");
}

TEST_F(ZRWarMessagePanelTest, TheCloseButtonClosesWhileWaiting)
{
    ZRWarMessagePanel* panel = open();
    // The request is still unanswered here, so this reference also keeps the panel alive for the
    // late reply.
    eng::RetainPtr<ZRWarMessagePanel> kept(panel);
    panel->closeBtnClick(nullptr, 0);
    EXPECT_EQ(panel->getParent(), nullptr);
    // The late reply still reaches the detached panel.
    answerQueued("war.cwarHandler.message", FiveMessages);
    EXPECT_EQ(json_array_size(panel->getMessageList()), 5u);
}

} // namespace
