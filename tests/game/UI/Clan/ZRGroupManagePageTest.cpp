// The clan window's manage page and the leader's kick: what the page shows of the own clan's
// record, what the edit sends, and the confirmed kick.
#include <string>
#include <vector>

#include "UI/Clan/ZRGroupInfoListTableViewCell.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/editbox/EditBox.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/ClanWindowFixture.h"

namespace {

// Opens the clan window as the leader of clan 7, works its manage page and kick buttons, and
// compares the requests sent, the dialogs and the record kept. openAsLeader answers the own clan's
// record and empties the request queue, so later checks see what the test's own clicks send. A
// test then answers an edit or a kick with a code; after a 200 the window asks for the record
// again, and that second answer is what changes the page's data.
class ZRGroupManagePageTest : public ClanWindowFixture {
protected:
    // The leader's window on the page, the own clan's record answered with the flag and rule.
    ZRGroupLayer* openAsLeader(int type, int flag, int needApproval, const std::string& description = "desc")
    {
        setPlayer(kPlayer, 7);
        ZRGroupLayer* window = open(type);
        answerAll("clan.clanHandler.detail",
                  detailReply(clanJson(7, kPlayer, description, 3, needApproval, {kPlayer, 2002, 3003}, flag)));
        // Requests still queued from the opening are dropped here, or they would be counted with
        // those the test provokes.
        dropQueuedRequests();
        return window;
    }

    static int recordFlag(const ZRGroupLayer* window)
    {
        // Jansson gives 0 for a missing key as well as for a stored 0, so a result of 0 alone does
        // not prove that the record has a flag.
        return static_cast<int>(json_integer_value(json_object_get(window->getMyClan(), "flag_id")));
    }

    static bool markShows(const ZRGroupLayer* window, int tag, const char* frame)
    {
        return window->getApprovalMark(tag)->isFrameDisplayed(eng::SpriteFrameCache::getInstance().spriteFrameByName(frame));
    }

    // The edit request sent by the confirm button, as sorted compact JSON.
    std::string confirmedEdit(ZRGroupLayer* window)
    {
        click(window->getEditButton());
        auto edit = sentOn("clan.clanHandler.edit");
        // A count other than one comes back as text such as "sent 0", so the caller's comparison
        // fails with the count in its message.
        return edit.size() == 1 ? bodyOf(*edit.back()) : "sent " + std::to_string(edit.size());
    }

    static eng::Node* flagMark(const ZRGroupLayer* window)
    {
        // The mark shares the layer with the flags, whose tags are their flag numbers, and is
        // found by a tag of its own.
        return window->getFlagLayer()->getChildByTag(ZRGroupLayer::kFlagMarkTag);
    }

    static std::vector<int> memberIds(ZRGroupLayer* window)
    {
        std::vector<int> ids;
        const unsigned rows = window->numberOfCellsInTableView(window->getInfoTable());
        // Member rows begin at index 2. With the members {kPlayer, 2002, 3003} row 3 is 2002,
        // which is why the kick tests take cell 3. An index that yields no such cell is skipped.
        for (unsigned idx = 2; idx < rows; ++idx)
            if (auto* row = cellAt<ZRGroupInfoListTableViewCell>(window->getInfoTable(), idx))
                ids.push_back(row->getMemberId());
        return ids;
    }
};

TEST_F(ZRGroupManagePageTest, ThePageShowsTheRecordsNameDescriptionAndApprovalRule)
{
    // One approval value of the record, the frames it puts on the two marks, and the value the
    // edit sends back.
    struct Case {
        int needApproval;
        const char* chosenMark;  // on the first choice, "无需审批"
        const char* otherMark;
        int sent;
    };
    // The "over" frame lies on the choice in force: value 0 puts it on mark 1, value 1 on mark 2.
    // The value 2 is shown like 0 and also goes out as 0.
    const Case cases[] = {
        {1, "club_select.png", "club_select_over.png", 1},
        {0, "club_select_over.png", "club_select.png", 0},
        {2, "club_select_over.png", "club_select.png", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needApproval);
        ZRGroupLayer* window = openAsLeader(GROUP_TYPE_MANAGE, 3, c.needApproval, "we hold the hill");
        EXPECT_EQ(window->getManageNameLabel()->getString(), "clan7");
        EXPECT_EQ(window->getDescriptionBox()->getText(), "we hold the hill");
        EXPECT_TRUE(markShows(window, 1, c.chosenMark));
        EXPECT_TRUE(markShows(window, 2, c.otherMark));
        EXPECT_EQ(confirmedEdit(window), R"({"desc":"we hold the hill","flag_id":3,"id":7,"needApproval":)" +
                                             std::to_string(c.sent) + "}");
        // The next case opens a window of its own, so this one leaves the stage first.
        window->removeFromParent();
    }
}

TEST_F(ZRGroupManagePageTest, AFlagZeroLeavesThePickerAsBuiltAndIsSentBack)
{
    ZRGroupLayer* window = openAsLeader(GROUP_TYPE_MANAGE, 0, 0);
    EXPECT_EQ(window->getSelectedFlag(), 0);
    EXPECT_EQ(recordFlag(window), 0);
    const eng::Node* first = window->getFlagLayer()->getChildByTag(1);
    ASSERT_NE(first, nullptr);
    // With flag 0 the mark stands at flag 1, 18 scaled units right of it, although the selected
    // flag stays 0 and 0 is what the edit sends.
    EXPECT_NEAR(flagMark(window)->getPositionX(), first->getPositionX() + 18 * interfaceScale(), 0.01);
    EXPECT_EQ(confirmedEdit(window), R"({"desc":"desc","flag_id":0,"id":7,"needApproval":0})");
}

TEST_F(ZRGroupManagePageTest, TheRecordsFlagIsMarkedAndAPickedFlagIsSent)
{
    ZRGroupLayer* window = openAsLeader(GROUP_TYPE_MANAGE, 4, 0);
    const eng::Node* fourth = window->getFlagLayer()->getChildByTag(4);
    ASSERT_NE(fourth, nullptr);
    EXPECT_NEAR(flagMark(window)->getPositionX(), fourth->getPositionX() + 18 * interfaceScale(), 0.01);
    EXPECT_EQ(recordFlag(window), 4);
    EXPECT_EQ(confirmedEdit(window), R"({"desc":"desc","flag_id":4,"id":7,"needApproval":0})");
    // The lookup by tag returns a plain node, while a click needs a control. Flag 7 and clan id 7
    // are separate values that happen to be equal in the body below.
    click(dynamic_cast<eng::Control*>(window->getFlagLayer()->getChildByTag(7)));
    click(window->getApprovalChoice(2));
    // Both clicks go into one edit: the flag turns from 4 to 7, and the second approval choice
    // turns needApproval from 0 to 1.
    EXPECT_EQ(confirmedEdit(window), R"({"desc":"desc","flag_id":7,"id":7,"needApproval":1})");
}

TEST_F(ZRGroupManagePageTest, ChangesNotConfirmedAreGoneAtTheNextVisit)
{
    ZRGroupLayer* window = openAsLeader(GROUP_TYPE_MANAGE, 4, 0, "old words");
    window->getDescriptionBox()->setText("new words");
    click(window->getApprovalChoice(2));
    // Leaving by a tab without the edit button sends nothing. Coming back fills the page from the
    // record again, so the typed text and the chosen rule are lost.
    click(window->getTab(GROUP_TYPE_MY_CLAN));
    click(window->getTab(GROUP_TYPE_MANAGE));
    EXPECT_EQ(window->getDescriptionBox()->getText(), "old words");
    EXPECT_FALSE(window->getNeedApproval());
}

TEST_F(ZRGroupManagePageTest, ASuccessfulEditSaysSoAndAsksForTheRecordAgain)
{
    ZRGroupLayer* window = openAsLeader(GROUP_TYPE_MANAGE, 4, 0);
    // The blanks at both ends must reach the server untrimmed, as the check of "desc" below shows.
    window->getDescriptionBox()->setText("  spaced  ");
    click(window->getEditButton());
    auto edit = takeOne("clan.clanHandler.edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(json_string_value(json_object_get(edit->getMsg(), "desc")), std::string("  spaced  "));
    answer(*edit, R"({"code":200})");
    EXPECT_TRUE(dialogSays("公会资料修改成功！"));
    // The edit's reply carries only a code, so the window learns the new data from a fresh detail
    // request, which asks for the members too.
    auto detail = takeOne("clan.clanHandler.detail");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(bodyOf(*detail), R"({"get_member":1,"id":7})");
    answer(*detail, detailReply(clanJson(7, kPlayer, "  spaced  ", 3, 0, {kPlayer}, 4)));
    EXPECT_EQ(json_string_value(json_object_get(window->getMyClan(), "desc")), std::string("  spaced  "));
}

TEST_F(ZRGroupManagePageTest, ARefusedEditKeepsThePageAndTheRecord)
{
    ZRGroupLayer* window = openAsLeader(GROUP_TYPE_MANAGE, 4, 1, "short");
    const std::string typed(40, 'z');
    window->getDescriptionBox()->setText(typed);
    click(window->getEditButton());
    // The code in this reply makes the refusal; the forty letters were sent without a check on the
    // page that stops them.
    answerAll("clan.clanHandler.edit", R"({"code":352})");
    EXPECT_TRUE(dialogSays("你的公会描述文字过长！"));
    // The box keeps the typed text while the record still says "short", and no new detail request
    // goes out, so the player can shorten the text and try again.
    EXPECT_EQ(window->getDescriptionBox()->getText(), typed);
    EXPECT_TRUE(window->getNeedApproval());
    EXPECT_TRUE(sentOn("clan.clanHandler.detail").empty());
    EXPECT_EQ(json_string_value(json_object_get(window->getMyClan(), "desc")), std::string("short"));
}

TEST_F(ZRGroupManagePageTest, ConfirmingWithoutAUsableRecordSendsNothing)
{
    // Before the own clan's reply the window has no record.
    setPlayer(kPlayer, 7);
    ZRGroupLayer* waiting = open(GROUP_TYPE_MANAGE);
    dropQueuedRequests();
    // Both methods are called directly, because they have to cope with a window that has no record
    // yet.
    waiting->editGroupBtnClicked();
    waiting->reloadManageLayer();
    EXPECT_TRUE(sentOn("clan.clanHandler.edit").empty());

    ZRGroupLayer* window = open(GROUP_TYPE_MANAGE);
    // This record has arrived but has the id 0, while the player's clan is 7. The edit button
    // exists, yet its click sends nothing and opens no dialog.
    answerAll("clan.clanHandler.detail", detailReply(clanJson(0, kPlayer, "d", 1, 0, {kPlayer})));
    ASSERT_NE(window->getEditButton(), nullptr);
    click(window->getEditButton());
    EXPECT_TRUE(sentOn("clan.clanHandler.edit").empty());
    EXPECT_EQ(dialogCount(), 0u);
}

TEST_F(ZRGroupManagePageTest, AKickIsConfirmedFirstAndNoSendsNothing)
{
    ZRGroupLayer* window = openAsLeader(GROUP_TYPE_MY_CLAN, 4, 0);
    auto* member = cellAt<ZRGroupInfoListTableViewCell>(window->getInfoTable(), 3);
    ASSERT_NE(member, nullptr);
    ASSERT_EQ(member->getMemberId(), 2002);
    click(member->getKickButton());
    EXPECT_TRUE(dialogSays("确认要把该用户踢出群组吗？"));
    EXPECT_TRUE(dialogSays("是"));
    // Answer 2 is the refusal and answer 1, used by the next test, the consent.
    answerDialog(2);
    EXPECT_TRUE(sentOn("clan.clanHandler.kick").empty());
}

TEST_F(ZRGroupManagePageTest, AConfirmedKickTakesTheMemberOffTheListOnceTheRecordIsBack)
{
    ZRGroupLayer* window = openAsLeader(GROUP_TYPE_MY_CLAN, 4, 0);
    click(cellAt<ZRGroupInfoListTableViewCell>(window->getInfoTable(), 3)->getKickButton());
    answerDialog(1);
    auto kick = takeOne("clan.clanHandler.kick");
    ASSERT_NE(kick, nullptr);
    EXPECT_EQ(bodyOf(*kick), R"({"id":7,"pid":2002})");
    answer(*kick, R"({"code":200})");
    EXPECT_TRUE(dialogSays("成功将该成员踢出公会！"));
    // The kick's success alone does not change the rows: 2002 is still listed until the detail
    // reply below brings a record without it.
    EXPECT_EQ(memberIds(window), (std::vector<int>{kPlayer, 2002, 3003}));
    answerAll("clan.clanHandler.detail", detailReply(clanJson(7, kPlayer, "desc", 2, 0, {kPlayer, 3003}, 4)));
    EXPECT_EQ(memberIds(window), (std::vector<int>{kPlayer, 3003}));
}

TEST_F(ZRGroupManagePageTest, AKickOfAMemberAtWarIsRefusedAndTheListStays)
{
    ZRGroupLayer* window = openAsLeader(GROUP_TYPE_MY_CLAN, 4, 0);
    // The kick starts from the member id here, without the row's button, and still goes through
    // the confirming dialog.
    window->kickUser(3003);
    answerDialog(1);
    answerAll("clan.clanHandler.kick", R"({"code":213})");
    EXPECT_TRUE(dialogSays("该用户正在参加公会战，暂时不能踢出公会！"));
    // A refused kick asks for no new record, so all three members stay listed.
    EXPECT_TRUE(sentOn("clan.clanHandler.detail").empty());
    EXPECT_EQ(memberIds(window), (std::vector<int>{kPlayer, 2002, 3003}));
}

}  // namespace
