// The clan window as a whole: pages and tabs by membership, rebuilds, pushes, the unread
// handshake, the loading indicator and the failure notice.
#include <string>
#include <vector>

#include "UI/Clan/ClanResultCode.h"
#include "UI/Clan/ZRGroupInfoTableViewCell.h"
#include "engine/editbox/EditBox.h"
#include "tests/support/ClanWindowFixture.h"

namespace {

// Follows the clan window through its life: which pages and tabs it builds, when it is replaced or
// closed, and what it shows while it waits. The clan id in the store decides between a guest's and
// a member's window, and a later tab press compares the two again, so a change made while the
// window is open leads to a new one. A member's window has no tabs until the own clan's detail
// arrives. Pushes reach it through the notification centre, and tests let go of a window fully
// where its end matters.
class ZRGroupLayerTest : public ClanWindowFixture {
protected:
    // The tabs that exist and whether each is enabled, in page order.
    static std::vector<std::string> tabStates(const ZRGroupLayer* window)
    {
        std::vector<std::string> states;
        // A type without a tab is left out of the list. A result of "2-", "3+" means that tab 2
        // exists and is disabled, tab 3 exists and is enabled, and the rest are absent.
        for (int type = 0; type <= 7; ++type)
            if (ZRButton* tab = window->getTab(type))
                states.push_back(std::to_string(type) + (tab->isEnabled() ? "+" : "-"));
        return states;
    }
};

TEST_F(ZRGroupLayerTest, AGuestLandsOnTheJoinPageAndAMemberOnTheChatPage)
{
    ZRGroupLayer* guest = open(GROUP_TYPE_JOIN);
    EXPECT_EQ(guest->getType(), GROUP_TYPE_JOIN);
    EXPECT_TRUE(guest->isBuiltAsGuest());
    EXPECT_TRUE(guest->getPage(GROUP_TYPE_JOIN)->isVisible());
    EXPECT_FALSE(guest->getPage(GROUP_TYPE_CREATE)->isVisible());

    // The join page is asked for, but a member's window does not have it and goes to the chat page
    // instead.
    ZRGroupLayer* member = openAsMember(GROUP_TYPE_JOIN, 7, 2002, {2002, kPlayer});
    EXPECT_EQ(member->getType(), GROUP_TYPE_CHAT);
    EXPECT_TRUE(member->isBuiltAsMember());
    EXPECT_TRUE(member->getPage(GROUP_TYPE_CHAT)->isVisible());
    EXPECT_FALSE(member->getPage(GROUP_TYPE_MY_CLAN)->isVisible());
}

TEST_F(ZRGroupLayerTest, TabsByStandingWithOnlyTheCurrentPagesTabDisabled)
{
    ZRGroupLayer* leader = openAsMember(GROUP_TYPE_CHAT, 7, kPlayer, {kPlayer});
    EXPECT_EQ(tabStates(leader), (std::vector<std::string>{"2-", "3+", "5+", "6+", "7+"}));
    leader->switchTabByBtnType(GROUP_TYPE_MANAGE);
    EXPECT_EQ(tabStates(leader), (std::vector<std::string>{"2+", "3+", "5+", "6-", "7+"}));
    // The view page has no tab of its own, so all five tabs can be pressed.
    leader->switchTabByBtnType(GROUP_TYPE_VIEW_CLAN);
    EXPECT_EQ(tabStates(leader), (std::vector<std::string>{"2+", "3+", "5+", "6+", "7+"}));

    // A member who does not lead the clan gets no tabs 6 and 7.
    ZRGroupLayer* member = openAsMember(GROUP_TYPE_MY_CLAN, 8, 2002, {2002, kPlayer});
    EXPECT_EQ(tabStates(member), (std::vector<std::string>{"2+", "3-", "5+"}));

    setPlayer(kPlayer, 0);
    ZRGroupLayer* guest = open(GROUP_TYPE_CREATE);
    EXPECT_EQ(tabStates(guest), (std::vector<std::string>{"0+", "1-"}));
}

TEST_F(ZRGroupLayerTest, AGuestOnTheViewPageSeesTheInfoPageWithBothTabsEnabled)
{
    ZRGroupLayer* guest = open(GROUP_TYPE_VIEW_CLAN);
    EXPECT_EQ(guest->getType(), GROUP_TYPE_VIEW_CLAN);
    EXPECT_EQ(tabStates(guest), (std::vector<std::string>{"0+", "1+"}));
    EXPECT_TRUE(guest->getPage(GROUP_TYPE_VIEW_CLAN)->isVisible());
    EXPECT_TRUE(guest->getInfoTable()->isVisible());
    EXPECT_FALSE(guest->getPage(GROUP_TYPE_JOIN)->isVisible());
}

TEST_F(ZRGroupLayerTest, AMembershipGainedWhileOpenGivesAMembersWindowAtTheNextTab)
{
    ZRGroupLayer* guest = open(GROUP_TYPE_JOIN);
    // The guest window's own requests are dropped so that the count at the end covers the new
    // window alone.
    dropQueuedRequests();
    // The approval push set the clan id while the window stayed open.
    ZRResourcesManager::getInstance()->setGroupId(7);
    click(guest->getTab(GROUP_TYPE_CREATE));
    // The press asked for the create page, but the window was built for a guest and the store now
    // says clan 7. A new window is opened and lands on the chat page.
    ASSERT_EQ(recorder_->shown.size(), 1u);
    ZRGroupLayer* replacement = recorder_->shown.back().get();
    EXPECT_EQ(replacement->getType(), GROUP_TYPE_CHAT);
    EXPECT_EQ(sentOn("clan.clanHandler.detail").size(), 1u) << "the new window asks for the own clan";
}

TEST_F(ZRGroupLayerTest, ALeaderWhoseClanWasDisbandedGetsAGuestWindowAtTheNextTab)
{
    ZRGroupLayer* leader = openAsMember(GROUP_TYPE_CHAT, 7, kPlayer, {kPlayer});
    // The id is cleared before the notice is posted, so the leader's window finds itself without a
    // clan at the next tab press.
    ZRResourcesManager::getInstance()->setGroupId(0);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_CLAN_DESTORY");
    EXPECT_FALSE(recorder_->wasClosed(leader)) << "the leader's window stays";
    click(leader->getTab(GROUP_TYPE_MY_CLAN));
    ASSERT_EQ(recorder_->shown.size(), 1u);
    EXPECT_EQ(recorder_->shown.back()->getType(), GROUP_TYPE_JOIN);
    EXPECT_TRUE(recorder_->shown.back()->isBuiltAsGuest());
}

TEST_F(ZRGroupLayerTest, AKickClosesTheWindowAndADisbandClosesAMembersWindowWithAToast)
{
    ZRGroupLayer* kicked = openAsMember(GROUP_TYPE_CHAT, 7, 2002, {2002, kPlayer});
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_CLAN_KICK");
    EXPECT_TRUE(recorder_->wasClosed(kicked));
    // The record is emptied and the first window is released, so that it cannot answer the next
    // notice and its closing is not counted for the second window.
    recorder_->closed.clear();
    kicked->removeFromParent();
    eng::AutoreleasePool::current().drain();

    ZRGroupLayer* member = openAsMember(GROUP_TYPE_CHAT, 8, 2002, {2002, kPlayer});
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_CLAN_DESTORY");
    EXPECT_TRUE(recorder_->wasClosed(member));
    // The whole list is compared, so a toast shown by the kick above would fail here as well.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"您的公会已被会长解散！"}));
}

TEST_F(ZRGroupLayerTest, ClosingAfterThreeChatPushesLeavesTheUnreadCountAtZero)
{
    ZRResourcesManager* own = ZRResourcesManager::getInstance();
    own->setgroupUnread(5);
    // The home overlay's part of the handshake: one more at every chat notice.
    struct HomeCounter : eng::Object {
        HomeCounter()
        {
            // The observer is a local object, so its destructor has to take it out of the
            // notification centre again.
            eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&HomeCounter::onChat),
                                                               "NOTIFICATION_TAG_CHAT_CONTENT");
        }
        ~HomeCounter() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
        void onChat(eng::Object*)
        {
            ZRResourcesManager* store = ZRResourcesManager::getInstance();
            store->setgroupUnread(store->getgroupUnread() + 1);
        }
    } home;
    {
        // Opening the chat page sets the unread count from 5 to 0. This pointer holds the window
        // until the block ends.
        eng::RetainPtr<ZRGroupLayer> window(openAsMember(GROUP_TYPE_CHAT, 7, 2002, {2002, kPlayer}));
        EXPECT_EQ(own->getgroupUnread(), 0u);
        for (int push = 0; push < 3; ++push)
            eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_CHAT_CONTENT");
        // While the window is open the counter still adds one per push: 0 + 3 = 3.
        EXPECT_EQ(own->getgroupUnread(), 3u);
        // Requests the window sent on building its pages hold it until they are answered.
        dropQueuedRequests();
        window->removeFromParent();
        // The chat history's pending reply holds the window until it is delivered or dropped.
        dropQueuedRequests();
        eng::AutoreleasePool::current().drain();
    }
    // The last reference went at the end of the block, after the drain. The window's end has to
    // set the count back to 0, or the three messages just seen would be shown as unread.
    EXPECT_EQ(own->getgroupUnread(), 0u);
}

TEST_F(ZRGroupLayerTest, TheLoadingIndicatorStandsHigherOnAWideScreen)
{
    struct Case {
        const char* name;
        eng::Size frame;
        float share;
    };
    // The shares are measured from the bottom of the visible area. 576 / 1024 = 0.5625 is the wide
    // screen and puts the indicator at 0.62 of the height, while 768 / 1024 = 0.75 keeps it in the
    // middle.
    const Case cases[] = {{"aspect 0.5625", {1024, 576}, 0.62f}, {"aspect 0.75", {1024, 768}, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Director::getInstance()->setFrameSize(c.frame);
        eng::Director::getInstance()->setDesignResolutionSize(eng::Size(1024, 768));
        // The visible area depends on both sizes, so it is reset after they are set and before the
        // window is laid out.
        VisibleArea::reset();
        // A member's window waits for the own clan's detail, which keeps the indicator in place
        // until the answer below.
        setPlayer(kPlayer, 7);
        ZRGroupLayer* window = open(GROUP_TYPE_CHAT);
        const eng::Node* loading = window->getChildByTag(ZRGroupLayer::kLoadingTag);
        ASSERT_NE(loading, nullptr);
        const eng::Rect visible = VisibleArea::getVisibleRect();
        EXPECT_NEAR(loading->getPosition().x, visible.size.width / 2, 0.5);
        EXPECT_NEAR(loading->getPosition().y, visible.size.height * c.share, 0.5);
        answerAll("clan.clanHandler.detail", detailReply(clanJson(7, 2002, "d", 2, 0, {2002, kPlayer})));
        EXPECT_EQ(window->getChildByTag(ZRGroupLayer::kLoadingTag), nullptr);
        window->removeFromParent();
    }
}

TEST_F(ZRGroupLayerTest, TheFailureNoticeFollowsTheCode)
{
    struct Case {
        const char* reply;
        const char* text;
    };
    // A code with a text of its own shows that text. Otherwise the server's err is shown, and an
    // empty err is treated like a missing one and gives the general failure text.
    const Case cases[] = {
        {R"({"code":213})", "该用户正在参加公会战，暂时不能踢出公会！"},
        {R"({"code":202})", "系统错误，请重试！"},
        {R"({"code":352})", "你的公会描述文字过长！"},
        {R"({"code":500,"err":"服务器维护中"})", "服务器维护中"},
        {R"({"code":500,"err":""})", kClanFailureText},
        {R"({"code":500})", kClanFailureText},
    };
    ZRGroupLayer* window = open(GROUP_TYPE_JOIN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        popups_->hideDialog();
        json_t* reply = parseJson(c.reply);
        window->displayError(*reply);
        // The test owns the parsed reply and releases it after the window has read it.
        json_decref(reply);
        EXPECT_EQ(dialogCount(), 1u);
        EXPECT_TRUE(dialogSays(c.text));
        EXPECT_TRUE(dialogSays("确定"));
    }
}

TEST_F(ZRGroupLayerTest, AFailedOwnDetailLeavesNoTabsAndTheCloseButtonStillCloses)
{
    setPlayer(kPlayer, 7);
    ZRGroupLayer* window = open(GROUP_TYPE_CHAT);
    answerAll("clan.clanHandler.detail", R"({"code":208})");
    EXPECT_TRUE(dialogSays("公会不存在，请确认并重试！"));
    // The tabs are built from the own clan's detail, so a failed answer leaves none for any type.
    // The indicator stays too, which makes the close button the way out.
    for (int type = 0; type <= 7; ++type)
        EXPECT_EQ(window->getTab(type), nullptr) << type;
    EXPECT_NE(window->getChildByTag(ZRGroupLayer::kLoadingTag), nullptr);
    click(window->getCloseButton());
    EXPECT_TRUE(recorder_->wasClosed(window));
}

TEST_F(ZRGroupLayerTest, AViewedClanAnsweredBeforeTheOwnClanWaitsForThePages)
{
    setPlayer(kPlayer, 7);
    ZRGroupLayer* window = open(GROUP_TYPE_VIEW_CLAN);
    window->viewGroupDetail(9);
    auto requests = sentOn("clan.clanHandler.detail");
    // The own clan is asked for on opening and comes first, the viewed clan second. The size is
    // asserted because both are used by index.
    ASSERT_EQ(requests.size(), 2u);
    answer(*requests[1], detailReply(clanJson(9, 3003, "other", 30, 1, {3003})));
    // The pages are not built yet, so the viewed clan has no table to go to and has to be kept
    // until the own clan arrives.
    EXPECT_EQ(window->getInfoTable(), nullptr);
    EXPECT_TRUE(recorder_->shown.empty()) << "no rebuild for a window still waiting for its tabs";

    answer(*requests[0], detailReply(clanJson(7, 2002, "own", 2, 0, {2002, kPlayer})));
    ASSERT_NE(window->getInfoTable(), nullptr);
    EXPECT_EQ(window->getType(), GROUP_TYPE_VIEW_CLAN);
    EXPECT_TRUE(window->getInfoTable()->isVisible());
    auto* header = cellAt<ZRGroupInfoTableViewCell>(window->getInfoTable(), 0);
    ASSERT_NE(header, nullptr);
    // The own clan's answer came last, yet the page shows clan 9: that answer builds the pages but
    // must not replace the clan that was asked for.
    EXPECT_EQ(header->getClanId(), 9);
}

TEST_F(ZRGroupLayerTest, TouchesAreTakenAtTheWindowsPriority)
{
    ZRGroupLayer* window = open(GROUP_TYPE_JOIN);
    // The window takes a touch without looking at the touch object, so null is enough here.
    EXPECT_TRUE(window->touchBegan(nullptr));
    // The search box has a priority constant of its own, apart from the one the tabs share with
    // the window.
    EXPECT_EQ(window->getSearchBox()->getTouchPriority(), ZRGroupLayer::kEditBoxPriority);
    EXPECT_EQ(window->getTab(GROUP_TYPE_CREATE)->getTouchPriority(), ZRGroupLayer::kTouchPriority);
}

}  // namespace
