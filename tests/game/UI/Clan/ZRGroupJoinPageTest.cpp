// The clan window's join page: the newest clans, the search, the clan rows and joining.
#include <string>
#include <vector>

#include "UI/Clan/ClanResultCode.h"
#include "UI/Clan/ZRGroupJoinTableViewCell.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/editbox/EditBox.h"
#include "engine/label/LabelAtlas.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/ClanWindowFixture.h"

namespace {

// Plays the server for the join page: answers the list of newest clans, then checks searches,
// joins and the detail button on the rows that result. The newest clans and a search result fill
// the same table, and the reply that comes last decides its rows. An application is remembered by
// the window under the clan's id and shown as a mark on the row, so it has to survive a reload
// that puts the clan elsewhere. The canned list gives row 0 an open clan, row 1 one that wants
// approval and has flag 0, and row 2 one with 50 members.
constexpr const char* kThreeClans = R"({"code":200,"ret":[
  {"id":11,"name":"Open","need_approval":0,"members":12,"score":340,"flag_id":3},
  {"id":12,"name":"Strict","need_approval":1,"members":20,"score":90,"flag_id":0},
  {"id":13,"name":"Full","need_approval":0,"members":50,"score":1200,"flag_id":10}]})";

class ZRGroupJoinPageTest : public ClanWindowFixture {
protected:
    // A guest's window with the newest clans answered.
    ZRGroupLayer* openWithClans(const char* latest = kThreeClans)
    {
        ZRGroupLayer* window = open(GROUP_TYPE_JOIN);
        // ASSERT_EQ cannot stand in a function that returns a value, so a missing request is
        // recorded as a failure and the window is returned anyway.
        EXPECT_EQ(answerAll("clan.clanHandler.latest", latest), 1);
        return window;
    }

    static ZRGroupJoinTableViewCell* row(ZRGroupLayer* window, unsigned idx)
    {
        // Tests ask again after a reload, because the cell at an index may then be another one.
        return cellAt<ZRGroupJoinTableViewCell>(window->getClanListTable(), idx);
    }

    static void type(ZRGroupLayer* window, const std::string& text) { window->getSearchBox()->setText(text); }

    static bool shows(const eng::Sprite* sprite, const std::string& frame)
    {
        // The picture is compared with the frame that the shared cache holds under the name, so
        // the frames must be loaded before this is called.
        return sprite->isFrameDisplayed(eng::SpriteFrameCache::getInstance().spriteFrameByName(frame));
    }
};

TEST_F(ZRGroupJoinPageTest, TheNewestClansFillTheListOnceAndTakeTheLoadingIndicatorAway)
{
    ZRGroupLayer* window = open(GROUP_TYPE_JOIN);
    EXPECT_NE(window->getChildByTag(ZRGroupLayer::kLoadingTag), nullptr);
    EXPECT_EQ(window->numberOfCellsInTableView(window->getClanListTable()), 0u);
    // The count of 1 shows that opening the page sent a single request for the newest clans.
    EXPECT_EQ(answerAll("clan.clanHandler.latest", kThreeClans), 1);
    EXPECT_EQ(window->getChildByTag(ZRGroupLayer::kLoadingTag), nullptr);
    ASSERT_EQ(window->numberOfCellsInTableView(window->getClanListTable()), 3u);
    // From here on the name open means this row and hides the fixture's open().
    ZRGroupJoinTableViewCell* open = row(window, 0);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->getNameLabel()->getString(), "Open");
    EXPECT_EQ(open->getMemberCountLabel()->getString(), "12");
    EXPECT_EQ(open->getScoreDigits()->getString(), "340");
    EXPECT_EQ(open->getApprovalLabel()->getString(), "无需审批");
    EXPECT_EQ(row(window, 1)->getApprovalLabel()->getString(), "需要审批");
    EXPECT_TRUE(open->getJoinButton()->isVisible());
    EXPECT_FALSE(open->getAppliedMark()->isVisible());
    // Leaving the page and coming back must reuse the list instead of asking for it again.
    click(window->getTab(GROUP_TYPE_CREATE));
    click(window->getTab(GROUP_TYPE_JOIN));
    EXPECT_TRUE(sentOn("clan.clanHandler.latest").empty()) << "asked once per window";
}

TEST_F(ZRGroupJoinPageTest, TheSearchSendsTheTrimmedNameAndIgnoresEmptyAndBlankBoxes)
{
    struct Case {
        const char* name;
        const char* typed;
        const char* body;  // null: nothing sent
        const char* toast;
    };
    // An empty box is passed over in silence, while blanks bring a toast; neither sends a request.
    // " ab " goes out as "ab", and the name of 62 characters is sent uncut.
    const Case cases[] = {
        {"empty box", "", nullptr, nullptr},
        {"blanks", "   ", nullptr, "请输入关键字搜索公会"},
        {"blanks around", " ab ", R"({"name":"ab"})", nullptr},
        {"a long name", "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz0123456789",
         R"({"name":"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz0123456789"})", nullptr},
    };
    ZRGroupLayer* window = openWithClans();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One window serves all the cases, so the toasts of the case before are cleared for the
        // count below.
        toastRecorder_->clear();
        type(window, c.typed);
        window->searchGroup();
        auto sent = sentOn("clan.clanHandler.search");
        if (c.body) {
            // A stop here keeps sent[0] from reading an empty list.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(bodyOf(*sent[0]), c.body);
        } else {
            EXPECT_TRUE(sent.empty());
        }
        EXPECT_EQ(toasts().size(), c.toast ? 1u : 0u);
        if (c.toast && !toasts().empty()) {
            EXPECT_EQ(toasts()[0], c.toast);
        }
    }
}

TEST_F(ZRGroupJoinPageTest, TheReturnKeyOfTheSearchBoxSearches)
{
    ZRGroupLayer* window = openWithClans();
    type(window, "Op");
    window->editBoxReturn(window->getSearchBox());
    EXPECT_EQ(sentOn("clan.clanHandler.search").size(), 1u);
    // The box still holds "Op", so the missing request is due to the argument: a return key that
    // is not from the search box does not search. sentOn has already taken the first request out
    // of the queue.
    window->editBoxReturn(nullptr);
    EXPECT_TRUE(sentOn("clan.clanHandler.search").empty());
}

TEST_F(ZRGroupJoinPageTest, TheLastListToArriveIsShown)
{
    ZRGroupLayer* window = open(GROUP_TYPE_JOIN);
    // The first request is held back and answered after the search. Replies are not matched with
    // the latest question, so the three clans replace the empty search result.
    auto latest = takeOne("clan.clanHandler.latest");
    ASSERT_NE(latest, nullptr);
    type(window, "x");
    window->searchGroup();
    answerAll("clan.clanHandler.search", R"({"code":200,"ret":[]})");
    EXPECT_EQ(window->numberOfCellsInTableView(window->getClanListTable()), 0u);
    answer(*latest, kThreeClans);
    EXPECT_EQ(window->numberOfCellsInTableView(window->getClanListTable()), 3u);

    window->searchGroup();
    answerAll("clan.clanHandler.search", R"({"code":500,"err":"忙"})");
    EXPECT_TRUE(dialogSays("忙"));
    EXPECT_EQ(window->numberOfCellsInTableView(window->getClanListTable()), 3u) << "a failed search keeps the list";
}

TEST_F(ZRGroupJoinPageTest, FlagsOutsideOneToTenKeepThePicture)
{
    ZRGroupLayer* window = openWithClans();
    ZRGroupJoinTableViewCell* strict = row(window, 1);
    ASSERT_NE(strict, nullptr);
    EXPECT_TRUE(shows(strict->getFlagSprite(), "icon_club_mark_1.png")) << "flag 0 shows flag 1";
    EXPECT_TRUE(shows(row(window, 2)->getFlagSprite(), "icon_club_mark_10.png"));
    // Flag 4 goes in first so that keeping the picture can be told apart from falling back to flag
    // 1.
    strict->setFlag(4);
    for (int outside : {11, -1}) {
        strict->setFlag(outside);
        EXPECT_TRUE(shows(strict->getFlagSprite(), "icon_club_mark_4.png")) << outside;
    }
}

TEST_F(ZRGroupJoinPageTest, AJoinWithoutAnApplicationMakesAMemberAndANewWindow)
{
    // An applyId of 0, a ret without applyId and no ret at all mean the same thing: the player was
    // taken in at once.
    for (const char* reply : {R"({"code":200,"ret":{"applyId":0}})", R"({"code":200,"ret":{}})", R"({"code":200})"}) {
        SCOPED_TRACE(reply);
        // The round before left the player in clan 11, and a guest's window is needed again.
        setPlayer(kPlayer, 0);
        recorder_->shown.clear();
        ZRGroupLayer* window = openWithClans();
        click(row(window, 0)->getJoinButton());
        auto join = takeOne("clan.clanHandler.join");
        ASSERT_NE(join, nullptr);
        EXPECT_EQ(bodyOf(*join), R"({"id":11})");
        answer(*join, reply);
        EXPECT_EQ(ZRResourcesManager::getInstance()->getGroupId(), 11u);
        ASSERT_EQ(recorder_->shown.size(), 1u);
        EXPECT_EQ(recorder_->shown.back()->getType(), GROUP_TYPE_CHAT);
        // A membership must not leave an application behind in the window.
        EXPECT_FALSE(window->hasAppliedTo(11));
        window->removeFromParent();
    }
}

TEST_F(ZRGroupJoinPageTest, AnApplicationKeepsItsMarkThroughRecyclingAndANewSearch)
{
    // Both replies mean a waiting application: one with an applyId other than 0, the other by code
    // 300. The player stays without a clan.
    for (const char* reply : {R"({"code":200,"ret":{"applyId":7}})", R"({"code":300})"}) {
        SCOPED_TRACE(reply);
        setPlayer(kPlayer, 0);
        ZRGroupLayer* window = openWithClans();
        click(row(window, 1)->getJoinButton());
        answerAll("clan.clanHandler.join", reply);
        EXPECT_EQ(ZRResourcesManager::getInstance()->getGroupId(), 0u);
        EXPECT_TRUE(row(window, 1)->getAppliedMark()->isVisible());
        EXPECT_FALSE(row(window, 1)->getJoinButton()->isVisible());
        EXPECT_TRUE(window->hasAppliedTo(12));

        // The rows are recycled for a new list that has the clan in another place.
        type(window, "S");
        window->searchGroup();
        answerAll("clan.clanHandler.search",
                  R"({"code":200,"ret":[{"id":13,"name":"Full"},{"id":11,"name":"Open"},{"id":12,"name":"Strict"}]})");
        // Clan 12 moved from row 1 to row 2. The mark has to follow the clan id, and a reused cell
        // must lose the mark of the clan it showed before.
        EXPECT_FALSE(row(window, 0)->getAppliedMark()->isVisible());
        EXPECT_TRUE(row(window, 0)->getJoinButton()->isVisible());
        EXPECT_TRUE(row(window, 2)->getAppliedMark()->isVisible());
        EXPECT_FALSE(row(window, 2)->getJoinButton()->isVisible());
        window->removeFromParent();
    }
}

TEST_F(ZRGroupJoinPageTest, AFailedJoinShowsItsNoticeAndKeepsTheJoinButton)
{
    struct Case {
        const char* reply;
        const char* text;
    };
    // Known codes have fixed texts. An unknown code such as 599 shows the server's err, and
    // without err the general failure text.
    const Case cases[] = {
        {R"({"code":209})", "公会成员已满，无法加入！"},
        {R"({"code":301})", "你的申请次数达到最大值！"},
        {R"({"code":599,"err":"稍后再试"})", "稍后再试"},
        {R"({"code":599})", kClanFailureText},
    };
    // The window is shared by the cases, so each further press also depends on the join button
    // having survived the failure.
    ZRGroupLayer* window = openWithClans();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        popups_->hideDialog();
        click(row(window, 2)->getJoinButton());
        answerAll("clan.clanHandler.join", c.reply);
        EXPECT_TRUE(dialogSays(c.text));
        EXPECT_TRUE(row(window, 2)->getJoinButton()->isVisible());
        EXPECT_TRUE(recorder_->shown.empty());
    }
}

TEST_F(ZRGroupJoinPageTest, AJoinAnsweredAfterTheWindowWentStillMakesAMember)
{
    // The row is kept beyond its window because the answer to its join comes later.
    eng::RetainPtr<ZRGroupJoinTableViewCell> kept;
    {
        ZRGroupLayer* window = openWithClans();
        kept.reset(row(window, 1));
        click(kept->getJoinButton());
        window->removeFromParent();
        eng::AutoreleasePool::current().drain();
    }
    auto join = takeOne("clan.clanHandler.join");
    ASSERT_NE(join, nullptr);
    answer(*join, R"({"code":200,"ret":{"applyId":4}})");
    EXPECT_TRUE(kept->getAppliedMark()->isVisible()) << "an application with no window left";

    // This reply has no applyId, so the player becomes a member of clan 12 and gets a new window
    // although the old one is gone.
    click(kept->getJoinButton());
    answerAll("clan.clanHandler.join", R"({"code":200})");
    EXPECT_EQ(ZRResourcesManager::getInstance()->getGroupId(), 12u);
    EXPECT_EQ(recorder_->shown.size(), 1u);
    // The new window has sent requests of its own, among them one for the clan's detail. They are
    // dropped so that the check below is about the detail button alone.
    dropQueuedRequests();
    click(kept->getDetailButton());
    EXPECT_TRUE(sentOn("clan.clanHandler.detail").empty()) << "no window to show the clan in";
}

TEST_F(ZRGroupJoinPageTest, TheDetailButtonShowsTheClanOnTheViewPage)
{
    ZRGroupLayer* window = openWithClans();
    click(row(window, 0)->getDetailButton());
    auto detail = takeOne("clan.clanHandler.detail");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(bodyOf(*detail), R"({"get_member":1,"id":11})");
    answer(*detail, detailReply(clanJson(11, 3003, "d", 12, 0, {3003})));
    // The same window changes over to the info page when the reply arrives, and the join page is
    // hidden.
    EXPECT_EQ(window->getType(), GROUP_TYPE_VIEW_CLAN);
    EXPECT_TRUE(window->getInfoTable()->isVisible());
    EXPECT_FALSE(window->getPage(GROUP_TYPE_JOIN)->isVisible());
}

}  // namespace
