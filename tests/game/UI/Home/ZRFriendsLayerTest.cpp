/*
 * Checks the sliding friends panel with its list, its rows and the dialog for adding a friend by
 * nickname. Creating the panel queues a list request, which a test answers with canned JSON or
 * leaves open. Adds start from the dialog or from notifications, and removals from a notification;
 * each becomes a request whose reply drives the toast, the held list and the relationship notice.
 * Slides and dialog animations advance only through step(), so positions are read after enough
 * time has been stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/Home/ZRFriendsAddLayer.h"
#include "UI/Home/ZRFriendsLayer.h"
#include "UI/Home/ZRFriendsTableViewCell.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRTableView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/editbox/EditBox.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/FriendsFixture.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr const char* ListRoute = "player.friendHandler.list";
constexpr const char* AddRoute = "player.friendHandler.add";
constexpr const char* RemoveRoute = "player.friendHandler.del";
// The server's rank is what the rows show as honour. Brin alone has a vip other than 0, so hers is
// the one row with the mark.
constexpr const char* ThreeFriends = R"({"code": 200, "list": [
    {"id": 8002, "name": "Brin", "rank": 1460, "vip": 3},
    {"id": 8003, "name": "Cato", "rank": 905, "vip": 0},
    {"id": 8004, "name": "Dara", "rank": 612, "vip": 0}]})";
// Keep the code ahead of any other "200" in this text: the test of the reply codes swaps the first
// match for another code.
constexpr const char* NewFriend = R"({"code": 200, "player": {"id": 8005, "name": "Eska", "rank": 1210, "vip": 0}})";

class ZRFriendsLayerTest : public FriendsFixture {
protected:
    void SetUp() override
    {
        FriendsFixture::SetUp();
        panel_ = ZRFriendsLayer::create();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use panel_
        // without checking it.
        ASSERT_NE(panel_, nullptr);
        scene_->addChild(panel_);
        step(0);
    }

    // The list request of the panel's creation, answered.
    void answerList(const std::string& reply)
    {
        auto lists = sentOn(ListRoute);
        // Exactly one list request may be waiting. A failure here leaves only this helper, and the
        // calling test goes on.
        ASSERT_EQ(lists.size(), 1u);
        answer(*lists[0], reply);
    }

    // Null when the table has no cell at that index, as with an empty list, so tests compare or
    // assert before using it.
    ZRFriendsTableViewCell* row(unsigned index) const
    {
        return dynamic_cast<ZRFriendsTableViewCell*>(panel_->getTable()->cellAtIndex(index));
    }

    // The call toggles the panel, so this helper is meant for a closed one. Used on an open panel
    // it would slide it shut, and the final position check would fail.
    void openPanel()
    {
        panel_->openCloseFriendPanel();
        step(ZRFriendsLayer::kSlideSeconds);
        step(0);
        ASSERT_EQ(panel_->getPanelNode()->getPosition(), panel_->getOpenPosition());
    }

    // The dialog, opened by the add button, with the nickname typed in.
    ZRFriendsAddLayer* openDialog(const std::string& nickname)
    {
        panel_->openAddFriendPanel(panel_->getAddButton(), 0);
        ZRFriendsAddLayer* dialog = panel_->getAddDialog();
        // Not fatal, since the function returns a value. A null dialog is passed on to the caller.
        EXPECT_NE(dialog, nullptr);
        if (dialog)
            dialog->getEditBox()->setText(nickname);
        return dialog;
    }

    // A point two units in from the corner of the handle area. It is worked out anew on each call
    // because that area moves with the panel.
    eng::Point handleCentre() const { return panel_->getHandleArea().origin + eng::Point(2, 2); }

    // The scene holds the panel. A test that removes it has to clear this pointer as well.
    ZRFriendsLayer* panel_ = nullptr;
    FriendNoticeRecorder notices_;
};

TEST_F(ZRFriendsLayerTest, StartsClosedWithItsHandleShowingAndAsksForTheList)
{
    auto lists = sentOn(ListRoute);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(requestBody(*lists[0]), "{}");
    EXPECT_FALSE(panel_->isOpenedFriendPanel());
    EXPECT_FALSE(panel_->getTable()->isVisible());
    // Null means that no list has arrived yet, which is not the same as an empty list from the
    // server.
    EXPECT_EQ(panel_->getFriends(), nullptr);
    // Only the 75-unit handle lies inside the visible area.
    const eng::Rect visible = VisibleArea::getVisibleRect();
    const eng::Rect shown = panel_->getPanelNode()->boundingBox();
    EXPECT_FLOAT_EQ(visible.origin.x + visible.size.width - shown.origin.x, ZRFriendsLayer::kHandleWidth);
    // While closed the panel's own area has no width, so it cannot claim touches on the map; the
    // handle has a separate area.
    EXPECT_EQ(panel_->getPanelArea().size.width, 0);
}

TEST_F(ZRFriendsLayerTest, RowsShowNameHonourAndTheVipMarkBesideTheName)
{
    answerList(ThreeFriends);
    // The row count comes from the held list and does not need the table argument, so null will
    // do.
    ASSERT_EQ(panel_->numberOfCellsInTableView(nullptr), 3u);
    const struct {
        unsigned index;
        const char* name;
        const char* honour;
        bool vip;
    } cases[] = {{0, "Brin", "1460", true}, {1, "Cato", "905", false}, {2, "Dara", "612", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZRFriendsTableViewCell* cell = row(c.index);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getName(), c.name);
        EXPECT_EQ(cell->getHonorLabel()->getString(), c.honour);
        EXPECT_EQ(cell->getVipMark()->isVisible(), c.vip);
        if (c.vip) {
            const eng::LabelTTF* name = cell->getNameLabel();
            // The mark has to start beyond the end of the name, which means its place depends on
            // the width of each name.
            EXPECT_GT(cell->getVipMark()->getPositionX(), name->getPositionX() + name->getContentSize().width);
        }
    }
}

TEST_F(ZRFriendsLayerTest, AnEmptyListShowsNoRowsAndTheAddButtonStillOpensTheDialog)
{
    answerList(R"({"code": 200, "list": []})");
    EXPECT_EQ(panel_->numberOfCellsInTableView(nullptr), 0u);
    EXPECT_EQ(row(0), nullptr);
    panel_->openAddFriendPanel(panel_->getAddButton(), 0);
    EXPECT_NE(panel_->getAddDialog(), nullptr);
}

// A refused reply is dropped silently, while one with code 200 whose list is missing or is not an
// array logs one error. In each case the three friends already held stay.
TEST_F(ZRFriendsLayerTest, ListRepliesThatAreNotUsableKeepTheListHeld)
{
    answerList(ThreeFriends);
    const struct {
        const char* reply;
        bool logged;
    } cases[] = {
        {R"({"code": 500, "list": []})", false},
        {R"({"code": 200, "list": {"id": 1}})", true},
        {R"({"code": 200})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // Created anew for each case, so the count covers only the errors of this reply.
        LogCapture log;
        panel_->getFriendList();
        answerList(c.reply);
        EXPECT_EQ(panel_->numberOfCellsInTableView(nullptr), 3u);
        EXPECT_EQ(log.errors().size(), c.logged ? 1u : 0u);
    }
}

TEST_F(ZRFriendsLayerTest, TwoTapsOnTheHandleWithinASlideMoveThePanelOnce)
{
    tap(handleCentre());
    step(0.1f);
    // This tap comes 0.1 seconds into the slide and has to be ignored. If it counted, the panel
    // would turn round and end closed instead of open.
    tap(handleCentre());
    step(0.25f);
    step(0);
    EXPECT_TRUE(panel_->isOpenedFriendPanel());
    EXPECT_EQ(panel_->getPanelNode()->getPosition(), panel_->getOpenPosition());
    EXPECT_TRUE(panel_->getTable()->isVisible());
}

TEST_F(ZRFriendsLayerTest, TheOpenPanelClosesFromTheHandleStripAtItsLeftEdge)
{
    openPanel();
    const eng::Rect& handle = panel_->getHandleArea();
    const eng::Rect shown = panel_->getPanelNode()->boundingBox();
    // The handle area has moved along with the panel; had it stayed at the screen edge, the tap
    // below would miss the strip.
    EXPECT_FLOAT_EQ(handle.origin.x, shown.origin.x);
    tap(handleCentre());
    // The table disappears as soon as the closing starts. The panel counts as closed only in the
    // checks after the slide.
    EXPECT_FALSE(panel_->getTable()->isVisible());
    step(ZRFriendsLayer::kSlideSeconds);
    step(0);
    EXPECT_FALSE(panel_->isOpenedFriendPanel());
    EXPECT_EQ(panel_->getPanelArea().size.width, 0);
}

// Touches the panel claims, so the map beneath does not scroll, and those that pass.
TEST_F(ZRFriendsLayerTest, OnlyTouchesOnTheHandleOrTheOpenPanelAreClaimed)
{
    const eng::Rect visible = VisibleArea::getVisibleRect();
    const eng::Point centre = VisibleArea::center();
    const eng::Point rightEdge(visible.origin.x + visible.size.width - 2, centre.y);
    // To the right of the open panel's left edge but 150 units above the middle, so it misses the
    // closed handle and still falls on the open panel.
    const eng::Point aboveHandle(rightEdge.x, centre.y + 150);
    const eng::Point onOpenPanel(rightEdge.x - 150, centre.y + 200);
    const struct {
        const char* where;
        eng::Point at;
        bool closedClaims;
        bool openClaims;
    } cases[] = {
        {"map centre", centre, false, false},
        {"closed handle", rightEdge, true, true},
        {"above the handle", aboveHandle, false, true},
        {"open panel body", onOpenPanel, false, true},
    };
    auto claims = [this](const eng::Point& at) {
        // Asks touchBegan directly and never ends the touch, so claiming the handle does not start
        // a slide and the panel is still closed when openPanel() toggles it.
        eng::Touch touch(99, at);
        return panel_->touchBegan(&touch);
    };
    for (const auto& c : cases)
        EXPECT_EQ(claims(c.at), c.closedClaims) << "closed, " << c.where;
    openPanel();
    for (const auto& c : cases)
        EXPECT_EQ(claims(c.at), c.openClaims) << "open, " << c.where;
}

TEST_F(ZRFriendsLayerTest, TappingARowVisitsThatFriend)
{
    answerList(ThreeFriends);
    openPanel();
    // Index 1 is Cato, so the visit notice has to carry 8003, the id of the record, and not the
    // row number.
    panel_->tableCellTouched(panel_->getTable(), row(1));
    EXPECT_TRUE(row(1)->getHighlight()->isVisible());
    EXPECT_EQ(notices_.ids, std::vector<int>{8003});
}

// The dialog's add, answered with each code the server gives.
TEST_F(ZRFriendsLayerTest, AddRepliesShowTheirToastAndOnlySuccessChangesTheList)
{
    // In order the toasts say: friend added, friend added, system error, no such nickname, friend
    // limit reached, cannot add yourself. Code 3004 shows success and closes the dialog like 200,
    // but adds no row and sends no notice. A code without a text, such as 4711, shows nothing and
    // leaves the dialog open.
    const struct {
        int code;
        const char* toast;
        bool dialogCloses;
    } cases[] = {
        {200, "添加好友成功！", true},     {3004, "添加好友成功！", true},
        {500, "系统错误！", false},        {2002, "用户昵称不存在，请核对！", false},
        {3003, "您的好友数量已达上限！", false}, {3005, "不能添加自己为好友！", false},
        {4711, nullptr, false},
    };
    answerList(ThreeFriends);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        toasts_->removeAllMessage();
        notices_.changes.clear();
        // Counted afresh in each case, because the first one adds a row and the list stays at four
        // from then on.
        const std::size_t before = panel_->numberOfCellsInTableView(nullptr);
        // Held, so that it can be looked at once the panel has let it go.
        const eng::RetainPtr<ZRFriendsAddLayer> dialog(openDialog("Eska"));
        ASSERT_NE(dialog.get(), nullptr);
        dialog->confirmBtnDidTouchUpInside(dialog->getConfirmButton(), 0);
        // The button is off while the request is out, so a second press cannot send the same add
        // twice.
        EXPECT_FALSE(dialog->getConfirmButton()->isEnabled());
        auto adds = sentOn(AddRoute);
        ASSERT_EQ(adds.size(), 1u);
        EXPECT_EQ(requestBody(*adds[0]), R"({"name":"Eska"})");
        std::string reply = NewFriend;
        // Only the code differs between cases. The player record stays in the refusals too, so a
        // panel that looked at the record without checking the code would add a row.
        reply.replace(reply.find("200"), 3, std::to_string(c.code));
        answer(*adds[0], reply);
        EXPECT_EQ(toastTexts(), c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
        const bool added = c.code == 200;
        EXPECT_EQ(panel_->numberOfCellsInTableView(nullptr), before + (added ? 1 : 0));
        ASSERT_EQ(notices_.changes.size(), added ? 1u : 0u);
        if (added) {
            EXPECT_EQ(notices_.changes[0].id, 8005);
            EXPECT_EQ(notices_.changes[0].isFriend, 1);
            // A new friend goes to the top of the list, ahead of the rows from the server.
            EXPECT_EQ(row(0)->getName(), "Eska");
        }
        step(0.25f);
        step(0);
        EXPECT_EQ(dialog->getParent() == nullptr, c.dialogCloses);
        EXPECT_EQ(dialog->getConfirmButton()->isEnabled(), c.dialogCloses);
        if (!c.dialogCloses) {
            // A refusal leaves the dialog up, so it is cancelled here to let the next case open a
            // fresh one.
            dialog->cancelBtnDidTouchUpInside(dialog->getCancelButton(), 0);
            step(0.25f);
            step(0);
            EXPECT_EQ(dialog->getParent(), nullptr);
        }
    }
}

// Bytes, not characters: each of these Chinese characters takes three.
TEST_F(ZRFriendsLayerTest, NicknamesOfMoreThanEighteenBytesAreNotSent)
{
    // Both kinds of text meet the limit from each side: 6 x 3 = 18 bytes pass and 7 x 3 = 21 do
    // not, as 18 plain letters pass and 19 do not. Counting characters would let the seven Chinese
    // ones through.
    const struct {
        const char* nickname;
        bool sent;
    } cases[] = {
        {"六个汉字昵称", true},      // 18 bytes
        {"七个汉字的昵称", false},   // 21 bytes
        {"abcdefghijklmnopqr", true},
        {"abcdefghijklmnopqrs", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nickname);
        dropQueuedRequests();
        ZRFriendsAddLayer* dialog = openDialog(c.nickname);
        ASSERT_NE(dialog, nullptr);
        dialog->confirmBtnDidTouchUpInside(dialog->getConfirmButton(), 0);
        EXPECT_EQ(sentOn(AddRoute).size(), c.sent ? 1u : 0u);
        // Refused at once: the player may edit and confirm again.
        EXPECT_EQ(dialog->getConfirmButton()->isEnabled(), !c.sent);

        // The same nickname again, this time posted to the panel without the dialog. The long ones
        // still send nothing, so the limit cannot rest on the dialog's own check alone.
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_FRIEND_ADD_FRIEND_BY_NAME",
                                                                eng::String::create(c.nickname));
        EXPECT_EQ(sentOn(AddRoute).size(), c.sent ? 1u : 0u);
        panel_->closeAddFriendPanel(dialog);
    }
}

TEST_F(ZRFriendsLayerTest, AnEmptyNicknameDoesNothing)
{
    ZRFriendsAddLayer* dialog = openDialog("");
    dialog->confirmBtnDidTouchUpInside(dialog->getConfirmButton(), 0);
    // Finishing the text field is a second way to submit, and it has to ignore an empty nickname
    // just as the confirm button does.
    dialog->editBoxReturn(dialog->getEditBox());
    EXPECT_TRUE(sentOn(AddRoute).empty());
    EXPECT_TRUE(dialog->getConfirmButton()->isEnabled());
}

TEST_F(ZRFriendsLayerTest, TheKeyboardMovesTheDialogToTheTopAndClearsTheToasts)
{
    ZRFriendsAddLayer* dialog = openDialog("");
    toasts_->pushMessage("earlier tip");
    const eng::Point centre = dialog->getFrame()->getPosition();
    dialog->getEditBox()->openKeyboard();
    const float window = eng::Director::getInstance()->getWinSize().height;
    // The frame is placed by its middle, so half its height below the window's top puts its upper
    // edge exactly at the top, away from the keyboard.
    EXPECT_FLOAT_EQ(dialog->getFrame()->getPositionY(), window - dialog->getFrame()->getContentSize().height / 2);
    EXPECT_FLOAT_EQ(dialog->getFrame()->getPositionX(), centre.x);
    EXPECT_TRUE(toastTexts().empty());
    dialog->getEditBox()->endEditing(false);
    step(0.2f);
    step(0);
    // Ending the edit brings the frame back to where it stood, once 0.2 seconds have been stepped.
    EXPECT_EQ(dialog->getFrame()->getPosition(), centre);
}

TEST_F(ZRFriendsLayerTest, AddsAndRemovesAskedForByIdAreSentAndAnnounced)
{
    answerList(ThreeFriends);
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    // An id travels as an Integer object and is sent as friend_id, whereas the dialog's nickname
    // is sent as name. Both use the same route.
    centre.postNotification("NOTIFICATION_TAG_FRIEND_ADD_FRIEND_BY_PID", eng::Integer::create(8005));
    auto adds = sentOn(AddRoute);
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(requestBody(*adds[0]), R"({"friend_id":8005})");
    answer(*adds[0], NewFriend);

    centre.postNotification("NOTIFICATION_TAG_FRIEND_REMOVE_FRIEND", eng::Integer::create(8002));
    auto removes = sentOn(RemoveRoute);
    ASSERT_EQ(removes.size(), 1u);
    EXPECT_EQ(requestBody(*removes[0]), R"({"friend_id":8002})");
    toasts_->removeAllMessage();
    answer(*removes[0], R"({"code": 200, "player": {"id": 8002, "name": "Brin", "rank": 1460, "vip": 3}})");
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"取消好友成功！"});
    ASSERT_EQ(notices_.changes.size(), 2u);
    // Index 0 holds the notice of the add before it, so the removal is the second entry, with
    // isFriend 0.
    EXPECT_EQ(notices_.changes[1].id, 8002);
    EXPECT_EQ(notices_.changes[1].isFriend, 0);
    // The list comes again from the server.
    EXPECT_EQ(sentOn(ListRoute).size(), 1u);
}

// The list request from SetUp is left unanswered, so there is no list to insert into. The toast
// and the notice do not depend on one, and the panel does not create a list holding just the new
// friend.
TEST_F(ZRFriendsLayerTest, ASuccessfulAddBeforeAnyListIsAnnouncedButInsertsNothing)
{
    panel_->addFriendByID(8005);
    auto adds = sentOn(AddRoute);
    ASSERT_EQ(adds.size(), 1u);
    answer(*adds[0], NewFriend);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"添加好友成功！"});
    EXPECT_EQ(notices_.changes.size(), 1u);
    EXPECT_EQ(panel_->getFriends(), nullptr);
}

// The panel leaves with its overlay while an add from its dialog is out: the reply finds the
// dialog it was sent from held, touches nothing freed, and changes nothing.
TEST_F(ZRFriendsLayerTest, AReplyReachingAClosedPanelTouchesNothingFreed)
{
    answerList(ThreeFriends);
    ZRFriendsAddLayer* dialog = openDialog("Eska");
    dialog->confirmBtnDidTouchUpInside(dialog->getConfirmButton(), 0);
    auto adds = sentOn(AddRoute);
    ASSERT_EQ(adds.size(), 1u);
    // Cancelling does not withdraw the request, which is still out when the panel goes.
    dialog->cancelBtnDidTouchUpInside(dialog->getCancelButton(), 0);
    step(0.25f);
    step(0);
    panel_->removeFromParent();
    panel_ = nullptr;
    // Objects waiting in the pool are really released here. Without the drain they could still be
    // alive when the reply comes, and the test would prove nothing.
    eng::AutoreleasePool::current().drain();

    // A success on purpose: with the panel alive this reply would show a toast and announce the
    // friend.
    answer(*adds[0], NewFriend);
    EXPECT_TRUE(toastTexts().empty());
    EXPECT_TRUE(notices_.changes.empty());
    // Nor does it listen any more.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_FRIEND_REMOVE_FRIEND",
                                                            eng::Integer::create(8002));
    EXPECT_TRUE(sentOn(RemoveRoute).empty());
}

} // namespace
