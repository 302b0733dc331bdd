// The clan window's approval page: the applications fetched at every visit, what a row shows,
// and its agree and ignore answers, also when they come after the window went.
#include <string>
#include <vector>

#include "UI/Clan/ZRGroupApprovalTableViewCell.h"
#include "UI/Clan/ZRGroupInfoListTableViewCell.h"
#include "UI/Clan/ZRGroupInfoTipTableViewCell.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/label/LabelAtlas.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/ClanWindowFixture.h"

namespace {

// The tests share one path: openApprovals shows the page and answers the list it fetched, row
// reaches an applicant's cell, and the test then clicks a button and answers the approval request
// by hand. Since no reply comes by itself, a test can look at the window between click and answer,
// or take the window away in between.
class ZRGroupApprovalPageTest : public ClanWindowFixture {
protected:
    // The application's player "id:name:level:rank:vip".
    static std::string application(int id, int player, const std::string& name, int level, int rank, int vip)
    {
        // The application's id and the player's id are separate: application(31, 8500, "Maple", 6,
        // 480, 3) gives
        // {"id":31,"player":{"id":8500,"name":"Maple","level":6,"rank":480,"vip":3}}. The name
        // goes in unescaped, so a quote or backslash in it would break the JSON.
        return R"({"id":)" + std::to_string(id) + R"(,"player":{"id":)" + std::to_string(player) + R"(,"name":")" +
               name + R"(","level":)" + std::to_string(level) + R"(,"rank":)" + std::to_string(rank) +
               R"(,"vip":)" + std::to_string(vip) + "}}";
    }

    static std::string listReply(const std::vector<std::string>& applications)
    {
        std::string list;
        // The comma goes before each entry but the first, while the list is still empty. No
        // applications at all gives "ret":[].
        for (const std::string& each : applications)
            list += (list.empty() ? "" : ",") + each;
        return R"({"code":200,"ret":[)" + list + "]}";
    }

    // The order matters: the tests expect Maple, application 31 with vip 3, in row 1 and Nettle,
    // application 32 with vip 0, in row 2.
    const std::vector<std::string> twoApplicants = {application(31, 8500, "Maple", 6, 480, 3),
                                                    application(32, 8501, "Nettle", 4, 150, 0)};

    // The leader's window on the approval page with the list answered.
    ZRGroupLayer* openApprovals(const std::vector<std::string>& applications)
    {
        ZRGroupLayer* window = openAsMember(GROUP_TYPE_APPROVALS, 7, kPlayer, {kPlayer, 2002});
        auto list = takeOne("clan.clanHandler.applyList");
        // An ASSERT macro returns without a value and so can't be used in a function that returns
        // the window. The plain EXPECT needs the null check below it before the request is read.
        EXPECT_NE(list, nullptr);
        if (list) {
            // The id is the clan's, the 7 given to openAsMember above.
            EXPECT_EQ(bodyOf(*list), R"({"id":7})");
            answer(*list, listReply(applications));
        }
        return window;
    }

    // Row 0 is the caption, so the applicant at place n of the reply is at idx n + 1. Callers
    // check for null before they rely on the cell's type.
    static ZRGroupApprovalTableViewCell* row(ZRGroupLayer* window, unsigned idx)
    {
        return cellAt<ZRGroupApprovalTableViewCell>(window->getApplicationsTable(), idx);
    }
};

TEST_F(ZRGroupApprovalPageTest, WithoutApplicationsOnlyTheCaptionRowShows)
{
    ZRGroupLayer* window = openApprovals({});
    EXPECT_EQ(window->numberOfCellsInTableView(window->getApplicationsTable()), 1u);
    EXPECT_NE(cellAt<ZRGroupInfoTipTableViewCell>(window->getApplicationsTable(), 0), nullptr);
    EXPECT_TRUE(window->getApplicationsTable()->isVisible());
}

TEST_F(ZRGroupApprovalPageTest, ARowShowsTheApplicantAndTheVipMarkOnlyForAVip)
{
    ZRGroupLayer* window = openApprovals(twoApplicants);
    // Two applicants and the caption make three. The test stops here on another count, as rows 1
    // and 2 are read next.
    ASSERT_EQ(window->numberOfCellsInTableView(window->getApplicationsTable()), 3u);
    ZRGroupApprovalTableViewCell* vip = row(window, 1);
    ZRGroupApprovalTableViewCell* plain = row(window, 2);
    ASSERT_NE(vip, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(vip->getNameLabel()->getString(), "Maple");
    EXPECT_EQ(vip->getLevelLabel()->getString(), "6");
    // The honour digits show the reply's rank field.
    EXPECT_EQ(vip->getHonourDigits()->getString(), "480");
    EXPECT_EQ(vip->getApplicationId(), 31);
    EXPECT_EQ(vip->getPlayerId(), 8500);
    EXPECT_TRUE(vip->getVipMark()->isVisible());
    // The mark's place depends on the width of the drawn name, so the expected x is computed from
    // the label's box: its right edge plus 10 scaled units. The tolerance allows for float
    // rounding.
    const eng::Rect name = vip->getNameLabel()->getLabel()->boundingBox();
    EXPECT_NEAR(vip->getVipMark()->getPositionX(), name.origin.x + name.size.width + 10 * interfaceScale(), 0.01);
    EXPECT_FALSE(plain->getVipMark()->isVisible());
    // Before any answer the result label is hidden and the buttons show; a taken answer swaps the
    // two.
    EXPECT_FALSE(plain->getResultLabel()->isVisible());
    EXPECT_TRUE(plain->getAgreeButton()->isVisible());
}

TEST_F(ZRGroupApprovalPageTest, AnAnswerTakenShowsInPlaceOfTheButtons)
{
    struct Case {
        int button;
        const char* sent;
        const char* shown;
    };
    // Agree is sent as approval 1 and ignore as 2. The id is the application's 31, not the
    // player's 8500.
    const Case cases[] = {
        {ZRGroupApprovalTableViewCell::kAgree, R"({"approval":1,"id":31})", "已同意"},
        {ZRGroupApprovalTableViewCell::kIgnore, R"({"approval":2,"id":31})", "已忽略"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ZRGroupLayer* window = openApprovals(twoApplicants);
        // The same cell is read again after the answer, so the result has to appear on this very
        // row and not on one built later.
        ZRGroupApprovalTableViewCell* cell = row(window, 1);
        ASSERT_NE(cell, nullptr);
        click(c.button == ZRGroupApprovalTableViewCell::kAgree ? cell->getAgreeButton() : cell->getIgnoreButton());
        auto approval = takeOne("clan.clanHandler.approval");
        ASSERT_NE(approval, nullptr);
        EXPECT_EQ(bodyOf(*approval), c.sent);
        answer(*approval, R"({"code":200})");
        EXPECT_TRUE(cell->getResultLabel()->isVisible());
        EXPECT_EQ(cell->getResultLabel()->getString(), c.shown);
        EXPECT_FALSE(cell->getAgreeButton()->isVisible());
        EXPECT_FALSE(cell->getIgnoreButton()->isVisible());
        // The own clan's record is asked for again; the list is not.
        auto requests = takeQueuedRequests();
        // The whole queue is taken, so a count of one also rules out a second request on any other
        // route.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(std::string(requests[0]->getRoute()), "clan.clanHandler.detail");
        // The next round opens a window of its own and starts from unanswered rows.
        window->removeFromParent();
    }
}

TEST_F(ZRGroupApprovalPageTest, AnAgreedApplicantIsInTheMemberListOnceTheRecordIsBack)
{
    ZRGroupLayer* window = openApprovals(twoApplicants);
    click(row(window, 1)->getAgreeButton());
    answerAll("clan.clanHandler.approval", R"({"code":200})");
    // The new member 8500 comes from this reply, not from the approval's, which carries a bare
    // code.
    answerAll("clan.clanHandler.detail", detailReply(clanJson(7, kPlayer, "desc", 3, 0, {kPlayer, 2002, 8500})));
    click(window->getTab(GROUP_TYPE_MY_CLAN));
    // The record lists three members and 8500 is the last, at place 2 counted from zero; its row
    // is expected two further down, at 4.
    auto* newest = cellAt<ZRGroupInfoListTableViewCell>(window->getInfoTable(), 4);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->getMemberId(), 8500);
}

TEST_F(ZRGroupApprovalPageTest, ARefusedAnswerSaysWhyAndItsButtonAsksForTheListAgain)
{
    struct Case {
        const char* reply;
        const char* notice;
    };
    // Codes 302 and 303 have a notice of their own. Any other failure, here 500, gets the general
    // one, and its err text "x" is not what the dialog has to say.
    const Case cases[] = {
        {R"({"code":302})", "操作失败，用户已取消申请！"},
        {R"({"code":303})", "操作失败，用户已加入其他公会！"},
        {R"({"code":500,"err":"x"})", "操作失败，请重试！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // A dialog left from the round before could otherwise satisfy dialogSays.
        popups_->hideDialog();
        ZRGroupLayer* window = openApprovals(twoApplicants);
        click(row(window, 2)->getIgnoreButton());
        answerAll("clan.clanHandler.approval", c.reply);
        EXPECT_TRUE(dialogSays(c.notice));
        EXPECT_TRUE(row(window, 2)->getIgnoreButton()->isVisible());
        // This must be checked before the dialog is answered, since it is the dialog's button that
        // asks for the list.
        EXPECT_TRUE(sentOn("clan.clanHandler.applyList").empty());
        answerDialog(1);
        auto list = takeOne("clan.clanHandler.applyList");
        ASSERT_NE(list, nullptr);
        // The new list holds Maple alone, so the caption and one applicant make two rows.
        answer(*list, listReply({twoApplicants[0]}));
        EXPECT_EQ(window->numberOfCellsInTableView(window->getApplicationsTable()), 2u);
        window->removeFromParent();
    }
}

TEST_F(ZRGroupApprovalPageTest, EveryVisitAsksForTheListAndAFailedListKeepsTheLastOne)
{
    ZRGroupLayer* window = openApprovals(twoApplicants);
    click(window->getTab(GROUP_TYPE_CHAT));
    EXPECT_FALSE(window->getApplicationsTable()->isVisible());
    EXPECT_TRUE(sentOn("clan.clanHandler.applyList").empty());
    click(window->getTab(GROUP_TYPE_APPROVALS));
    answerAll("clan.clanHandler.applyList", R"({"code":208})");
    EXPECT_TRUE(dialogSays("公会不存在，请确认并重试！"));
    // Still the caption and two applicants: the failed reply neither empties nor shortens the
    // list.
    EXPECT_EQ(window->numberOfCellsInTableView(window->getApplicationsTable()), 3u);
}

TEST_F(ZRGroupApprovalPageTest, AnAnswerAfterTheWindowWentShowsOnTheRowAndAsksNoWindow)
{
    struct Case {
        const char* reply;
        const char* notice;  // null: the answer was taken
    };
    const Case cases[] = {
        {R"({"code":200})", nullptr},
        {R"({"code":302})", "操作失败，用户已取消申请！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        popups_->hideDialog();
        // This reference keeps the row alive after its window and table are gone, so the late
        // answer can still be seen on it.
        eng::RetainPtr<ZRGroupApprovalTableViewCell> kept;
        {
            ZRGroupLayer* window = openApprovals(twoApplicants);
            kept.reset(row(window, 1));
            ASSERT_TRUE(kept);
            // The click has to come first, so that the approval is under way when the window goes.
            // Draining the pool then drops references still waiting for release, which could
            // otherwise keep the window alive past this block.
            click(kept->getAgreeButton());
            window->removeFromParent();
            eng::AutoreleasePool::current().drain();
        }
        auto approval = takeOne("clan.clanHandler.approval");
        ASSERT_NE(approval, nullptr);
        answer(*approval, c.reply);
        if (c.notice) {
            EXPECT_TRUE(dialogSays(c.notice));
            // With a window open, this button asks for the list again; here it must send nothing,
            // which the queue check below covers.
            answerDialog(1);
        } else {
            EXPECT_EQ(kept->getResultLabel()->getString(), "已同意");
            EXPECT_TRUE(kept->getResultLabel()->isVisible());
        }
        // Neither the clan's record after a taken answer nor the list after a refused one is asked
        // for.
        EXPECT_TRUE(takeQueuedRequests().empty());
    }
}

}  // namespace
