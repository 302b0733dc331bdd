// The clan window's info page: the header, caption and member rows by the player's standing,
// the header's join, leave and disband, and visits.
#include <string>
#include <vector>

#include "UI/Clan/ZRGroupInfoListTableViewCell.h"
#include "UI/Clan/ZRGroupInfoTableViewCell.h"
#include "UI/Clan/ZRGroupInfoTipTableViewCell.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/label/LabelAtlas.h"
#include "tests/support/ClanWindowFixture.h"

namespace {

// Shows a clan on the info page from a hand-written detail reply and checks how the rows, buttons
// and dialogs follow from it and from the player's own clan id. The table has the header in row 0,
// the caption in row 1 and the members from row 2 on, and the helpers read it by these indexes. A
// guest's window can show a clan at once, while a member's window first needs the detail of the
// own clan before its pages exist. Joins and exits start at the header row, which can also be kept
// alive without its window.
class ZRGroupInfoPageTest : public ClanWindowFixture {
protected:
    // A guest's window showing the clan.
    ZRGroupLayer* viewAsGuest(const std::string& clan)
    {
        ZRGroupLayer* window = open(GROUP_TYPE_VIEW_CLAN);
        dropQueuedRequests();
        // The id asked for does not matter here: the page is filled from the reply, so the clan in
        // the JSON decides what is shown and which id a later join sends.
        window->viewGroupDetail(1);
        answerAll("clan.clanHandler.detail", detailReply(clan));
        return window;
    }

    static ZRGroupInfoTableViewCell* header(ZRGroupLayer* window)
    {
        return cellAt<ZRGroupInfoTableViewCell>(window->getInfoTable(), 0);
    }

    static std::string headerAction(ZRGroupInfoTableViewCell* row)
    {
        // The exit button is looked at first, and its label is returned because leaving and
        // disbanding share the button. Of several visible parts the first in this order is
        // reported.
        if (row->getExitButton()->isVisible())
            return row->getExitLabel()->getString();
        if (row->getJoinButton()->isVisible())
            return "join";
        if (row->getAppliedMark()->isVisible())
            return "applied";
        return "none";
    }

    // Each member row's visible buttons: "v" visit, "k" kick.
    static std::vector<std::string> memberButtons(ZRGroupLayer* window, unsigned rows)
    {
        std::vector<std::string> buttons;
        // rows is the table's full row count, header and caption included: 5 gives the members at
        // indexes 2, 3 and 4.
        for (unsigned idx = 2; idx < rows; ++idx) {
            auto* row = cellAt<ZRGroupInfoListTableViewCell>(window->getInfoTable(), idx);
            // A missing cell becomes "?" so that the comparison fails with a readable list instead
            // of a null access.
            if (!row) {
                buttons.push_back("?");
                continue;
            }
            buttons.push_back(std::string(row->getVisitButton()->isVisible() ? "v" : "") +
                              (row->getKickButton()->isVisible() ? "k" : ""));
        }
        return buttons;
    }
};

TEST_F(ZRGroupInfoPageTest, AClanWithoutMembersShowsTheHeaderAndTheCaptionOnly)
{
    ZRGroupLayer* window = viewAsGuest(clanJson(5, 3003, "d", 0, 0, {}));
    EXPECT_EQ(window->numberOfCellsInTableView(window->getInfoTable()), 2u);
    EXPECT_NE(header(window), nullptr);
    EXPECT_NE(cellAt<ZRGroupInfoTipTableViewCell>(window->getInfoTable(), 1), nullptr);
    EXPECT_EQ(window->tableCellSizeForIndex(window->getInfoTable(), 0).height, 150);
    EXPECT_EQ(window->tableCellSizeForIndex(window->getInfoTable(), 1).height, 73);
}

TEST_F(ZRGroupInfoPageTest, TheHeaderCountsAgainstFiftyAndMovesTheMemberLineUpWithoutADescription)
{
    ZRGroupLayer* described = viewAsGuest(clanJson(5, 3003, "we raid at night", 12, 0, {3003}));
    ZRGroupInfoTableViewCell* row = header(described);
    ASSERT_NE(row, nullptr);
    // One member is listed but the clan states 12, so the number comes from the clan's own count
    // and not from the length of the list.
    EXPECT_EQ(row->getMemberCountLabel()->getString(), "12 / 50");
    EXPECT_EQ(row->getNameLabel()->getString(), "clan5");
    EXPECT_EQ(row->getScoreDigits()->getString(), "50");
    const float rowHeight = ZRGroupLayer::kHeaderRowHeight;
    // Under a description the member line sits at a tenth of the row height; without one it rises
    // to 0.45 of it, and the caption and the count have to move together.
    EXPECT_NEAR(row->getMemberCaption()->getLabel()->getPositionY(), 0.1f * rowHeight, 0.01);

    ZRGroupLayer* bare = viewAsGuest(clanJson(6, 3003, "", 12, 0, {3003}));
    row = header(bare);
    ASSERT_NE(row, nullptr);
    EXPECT_NEAR(row->getMemberCaption()->getLabel()->getPositionY(), 0.45f * rowHeight, 0.01);
    EXPECT_NEAR(row->getMemberCountLabel()->getLabel()->getPositionY(), 0.45f * rowHeight, 0.01);
}

TEST_F(ZRGroupInfoPageTest, ButtonsFollowThePlayersStanding)
{
    struct Case {
        const char* name;
        unsigned playerClan;
        int leader;
        int shownClan;
        const char* action;
        std::vector<std::string> rows;  // members 3003, kPlayer, 4004 where they are listed
    };
    // playerClan is the player's own clan and shownClan the one on the page. Kicking needs the
    // shown clan's leader, visiting is open to all four standings, and the player's own row, the
    // middle one, has neither button. A member of clan 8 gets no header action on clan 5, since
    // joining is for players without a clan.
    const Case cases[] = {
        {"leader", 5, kPlayer, 5, "解散公会", {"vk", "", "vk"}},
        {"member", 5, 3003, 5, "退出公会", {"v", "", "v"}},
        {"other clan", 8, 3003, 5, "none", {"v", "", "v"}},
        {"guest", 0, 3003, 5, "join", {"v", "", "v"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPlayer(kPlayer, c.playerClan);
        ZRGroupLayer* window = open(GROUP_TYPE_VIEW_CLAN);
        // A member's window builds its pages from the own clan's detail, so that request is
        // answered before another clan is viewed. A guest's window has no such request to wait
        // for.
        if (c.playerClan != 0)
            answerAll("clan.clanHandler.detail",
                      detailReply(clanJson(static_cast<int>(c.playerClan), c.leader, "d", 3, 0, {c.leader, kPlayer})));
        dropQueuedRequests();
        window->viewGroupDetail(c.shownClan);
        answerAll("clan.clanHandler.detail", detailReply(clanJson(c.shownClan, c.leader, "d", 3, 0, {3003, kPlayer, 4004})));
        // Showing the own clan must not move the window to the page of the own clan.
        ASSERT_EQ(window->getType(), GROUP_TYPE_VIEW_CLAN);
        ASSERT_NE(header(window), nullptr);
        EXPECT_EQ(headerAction(header(window)), c.action);
        EXPECT_EQ(memberButtons(window, 5), c.rows);
        window->removeFromParent();
    }
}

TEST_F(ZRGroupInfoPageTest, TheLeadersNameIsDarkRedAndTheVipMarkFollowsVip)
{
    ZRGroupLayer* window = viewAsGuest(clanJson(5, 3003, "d", 2, 0, {3003, 4004}));
    // Row 2 holds member 3003, whom the clan names as its leader, and row 3 holds 4004.
    auto* leader = cellAt<ZRGroupInfoListTableViewCell>(window->getInfoTable(), 2);
    auto* member = cellAt<ZRGroupInfoListTableViewCell>(window->getInfoTable(), 3);
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(leader->getNameLabel()->getLabel()->getColor(), eng::Color3B(140, 0, 0));
    EXPECT_EQ(member->getNameLabel()->getLabel()->getColor(), eng::Color3B(90, 57, 0));
    // The fixture gives the first member vip 0 and the second vip 1.
    EXPECT_FALSE(leader->getVipMark()->isVisible());
    EXPECT_TRUE(member->getVipMark()->isVisible());
    // The place counts members from one, not table rows: the cell at index 3 is the second member.
    EXPECT_EQ(member->getPlaceDigits()->getString(), "2");
    EXPECT_EQ(member->getLevelLabel()->getString(), "4");
}

TEST_F(ZRGroupInfoPageTest, TheOwnClanOnTheViewPageStillOffersToLeave)
{
    ZRGroupLayer* window = openAsMember(GROUP_TYPE_VIEW_CLAN, 7, 2002, {2002, kPlayer});
    window->viewGroupDetail(7);
    answerAll("clan.clanHandler.detail", detailReply(clanJson(7, 2002, "d", 2, 0, {2002, kPlayer})));
    ASSERT_NE(header(window), nullptr);
    EXPECT_EQ(headerAction(header(window)), "退出公会");
    // The window stands on the view page, so the own clan's tab stays enabled although the same
    // clan is on show.
    EXPECT_EQ(window->getTab(GROUP_TYPE_MY_CLAN)->isEnabled(), true);
}

TEST_F(ZRGroupInfoPageTest, AHeaderJoinFollowsTheClansApprovalRule)
{
    struct Case {
        const char* name;
        int needApproval;
        const char* reply;
        bool member;
    };
    // The header goes by the clan's approval rule and not by the reply's applyId. An open clan
    // makes a member even with applyId 3, and an approval clan leaves an application even when ret
    // is empty. Code 300 counts as an application too.
    const Case cases[] = {
        {"open clan, applyId 3", 0, R"({"code":200,"ret":{"applyId":3}})", true},
        {"approval clan", 1, R"({"code":200,"ret":{}})", false},
        {"approval clan, code 300", 1, R"({"code":300})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case makes the player a member of clan 5 and opens a new window, so the clan
        // id and the record of shown windows start afresh in each round.
        setPlayer(kPlayer, 0);
        recorder_->shown.clear();
        ZRGroupLayer* window = viewAsGuest(clanJson(5, 3003, "d", 2, c.needApproval, {3003}));
        click(header(window)->getJoinButton());
        auto join = takeOne("clan.clanHandler.join");
        ASSERT_NE(join, nullptr);
        EXPECT_EQ(bodyOf(*join), R"({"id":5})");
        answer(*join, c.reply);
        if (c.member) {
            EXPECT_EQ(ZRResourcesManager::getInstance()->getGroupId(), 5u);
            ASSERT_EQ(recorder_->shown.size(), 1u);
            EXPECT_EQ(recorder_->shown.back()->getType(), GROUP_TYPE_CHAT);
        } else {
            EXPECT_EQ(ZRResourcesManager::getInstance()->getGroupId(), 0u);
            EXPECT_TRUE(recorder_->shown.empty());
            EXPECT_TRUE(window->hasAppliedTo(5));
            // A reload builds a new header, which remembers the application.
            window->getInfoTable()->reloadData();
            EXPECT_EQ(headerAction(header(window)), "applied");
        }
        window->removeFromParent();
    }
}

TEST_F(ZRGroupInfoPageTest, AFailedHeaderJoinShowsItsNotice)
{
    struct Case {
        const char* reply;
        const char* text;
    };
    // For code 213 the header has words of its own about the player leaving, while the window's
    // general notice for the same code speaks of a kick.
    const Case cases[] = {
        {R"({"code":208})", "公会不存在，请确认并重试！"},
        {R"({"code":213})", "你正在参加公会战，暂时不能退出公会！"},
        {R"({"code":209})", "公会成员已满，无法加入！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        popups_->hideDialog();
        ZRGroupLayer* window = viewAsGuest(clanJson(5, 3003, "d", 2, 0, {3003}));
        click(header(window)->getJoinButton());
        answerAll("clan.clanHandler.join", c.reply);
        EXPECT_TRUE(dialogSays(c.text));
        EXPECT_EQ(ZRResourcesManager::getInstance()->getGroupId(), 0u);
        // The button stays after a failure, so the player can try again.
        EXPECT_TRUE(header(window)->getJoinButton()->isVisible());
        window->removeFromParent();
    }
}

TEST_F(ZRGroupInfoPageTest, LeavingAsksFirstThenClosesTheWindow)
{
    ZRGroupLayer* window = openAsMember(GROUP_TYPE_MY_CLAN, 7, 2002, {2002, kPlayer});
    ZRGroupInfoTableViewCell* row = header(window);
    ASSERT_NE(row, nullptr);
    click(row->getExitButton());
    EXPECT_TRUE(dialogSays("确认要退出公会吗？"));
    // The press alone sends nothing; the request goes out after button 1 of the question.
    EXPECT_TRUE(sentOn("clan.clanHandler.exit").empty());
    answerDialog(1);
    auto exit = takeOne("clan.clanHandler.exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(bodyOf(*exit), R"({"id":7})");
    answer(*exit, R"({"code":200})");
    // The reply holds just the code, so the clan id is cleared locally. The success notice has to
    // appear although the window closes.
    EXPECT_EQ(ZRResourcesManager::getInstance()->getGroupId(), 0u);
    EXPECT_TRUE(recorder_->wasClosed(window));
    EXPECT_TRUE(dialogSays("退出公会成功！"));
}

TEST_F(ZRGroupInfoPageTest, TheLeaderIsWarnedBeforeDisbandingAndAFailedExitSaysWhy)
{
    // The player is named as the clan's leader here, which turns the question into the warning
    // about disbanding.
    ZRGroupLayer* window = openAsMember(GROUP_TYPE_MY_CLAN, 7, kPlayer, {kPlayer, 2002});
    click(header(window)->getExitButton());
    EXPECT_TRUE(dialogSays("你是公会会长，解散公会后，所有成员将被踢出，公会不可恢复，确认这样操作吗？"));
    answerDialog(1);
    answerAll("clan.clanHandler.exit", R"({"code":500})");
    EXPECT_TRUE(dialogSays("退出公会失败，公会战过程中不能退出，如有问题请联系GM！"));
    // A refused exit changes nothing: the clan id is kept and the window stays open.
    EXPECT_EQ(ZRResourcesManager::getInstance()->getGroupId(), 7u);
    EXPECT_FALSE(recorder_->wasClosed(window));
}

TEST_F(ZRGroupInfoPageTest, AnExitAnsweredAfterTheWindowWentTouchesNoWindow)
{
    // The row is held separately because the exit was started from it and its answer arrives when
    // the window is gone.
    eng::RetainPtr<ZRGroupInfoTableViewCell> row;
    {
        ZRGroupLayer* window = openAsMember(GROUP_TYPE_MY_CLAN, 7, 2002, {2002, kPlayer});
        row.reset(header(window));
        ASSERT_TRUE(row);
        click(row->getExitButton());
        // The question is answered while the window still stands, so the request is already
        // waiting when the window goes. Draining the pool then lets go of references that would
        // otherwise keep the window alive until later.
        answerDialog(1);
        window->removeFromParent();
        eng::AutoreleasePool::current().drain();
    }
    auto exit = takeOne("clan.clanHandler.exit");
    ASSERT_NE(exit, nullptr);
    answer(*exit, R"({"code":200})");
    EXPECT_EQ(ZRResourcesManager::getInstance()->getGroupId(), 0u);
    // The player has left the clan all the same, but with no window left there is nothing to
    // close.
    EXPECT_TRUE(recorder_->closed.empty());
    EXPECT_TRUE(dialogSays("退出公会成功！"));
}

TEST_F(ZRGroupInfoPageTest, AMembersVisitButtonVisitsOtherPlayersOnly)
{
    ZRGroupLayer* window = openAsMember(GROUP_TYPE_MY_CLAN, 7, 2002, {2002, kPlayer});
    auto* other = cellAt<ZRGroupInfoListTableViewCell>(window->getInfoTable(), 2);
    ASSERT_NE(other, nullptr);
    click(other->getVisitButton());
    // The player's own row has no visit button, so the call is made directly. The single recorded
    // visit to 2002 shows that the own id was ignored.
    window->viewUserHome(kPlayer);
    EXPECT_EQ(recorder_->visits, (std::vector<int>{2002}));
}

}  // namespace
