/*
 * Drives the mail window through opening, tab switches, server replies and row buttons, then
 * checks what it shows and what it posts. Requests sent by the window collect in pending_ until a
 * test answers one by its list type: 4 for the system list, 1 for the battle list and 2 for the
 * friend list. Tests about rows fill a tab with showList and call the window's handlers directly.
 * Posted notices, close requests and toasts land in recorders, where the tests read them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "UI/Home/ZRVisitSwitchLayer.h"
#include "UI/Social/ZRMessageBattleTableViewCell.h"
#include "UI/Social/ZRMessageFriendTableViewCell.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/touch/Touch.h"
#include "tests/game/UI/Social/MailFixture.h"
#include "tests/support/ToastRecorder.h"

namespace {

// Message 31, war 901, player 8100 and clan 66 are all different numbers, so a notice or button
// tag that picks up the wrong one fails its check.
constexpr const char* kAttack = R"({"id": 31, "pass_time": 10, "data": {"wid": 901, "ver": "11",
    "user": {"id": 8100, "name": "Brin", "rank": 1460, "clan_id": 66}, "statInfo": {"star_cnt": 2}}})";
// Same shape as the attack above, but user 7001 is the player's own id, so a tap on this row must
// not offer a visit.
constexpr const char* kOwnAttack = R"({"id": 32, "pass_time": 10, "data": {"wid": 902, "ver": "11",
    "user": {"id": 7001, "name": "Aster", "rank": 900, "clan_id": 0}, "statInfo": {"star_cnt": 1}}})";
constexpr const char* kFriendEntry = R"({"id": 41, "is_friend": 0, "data": {"id": 8300, "name": "Fenn", "clan_id": 0}})";

class ZRMessageLayerTest : public MailWindowFixture {
protected:
    // Has to run before open(), because the badge counts are read while the window opens. The test
    // gives up its own reference straight after storing, so what the window reads later rests on
    // what the manager keeps.
    void storeUnread(const char* record)
    {
        json_t* unread = parseJson(record);
        ZRResourcesManager::getInstance()->storePendingNotifyData(ZRMessageLayer::kUnreadKey, unread);
        json_decref(unread);
    }

    // A missing label and a hidden one both count as not shown, so this can be asked at any point
    // after opening.
    bool emptyRecordShown() const
    {
        const eng::Node* label = window_->getContentArea()->getChildByTag(ZRMessageLayer::kEmptyLabelTag);
        return label && label->isVisible();
    }

    bool loadingShown() const
    {
        const eng::Node* loading = window_->getBackground()->getChildByTag(ZRMessageLayer::kLoadingTag);
        return loading && loading->isVisible();
    }

    ToastRecorder toastsPosted_;
};

// The window first asks for the list of the tab it was opened on, then selects the system tab,
// which asks for list 4. Opened on battle it sends 1 and then 4; opened on system it sends 4
// twice.
TEST_F(ZRMessageLayerTest, OpeningOnASecondTabAsksForItThenShowsTheSystemTab)
{
    const struct {
        const char* name;
        MESSAGE_TYPE type;
        std::vector<int> sent;
    } cases[] = {{"system", MESSAGE_TYPE_SYSTEM, {4, 4}}, {"battle", MESSAGE_TYPE_BATTLE, {1, 4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.type);
        EXPECT_EQ(listTypes(pending_), c.sent);
        EXPECT_EQ(window_->getCurrentType(), MESSAGE_TYPE_SYSTEM);
        EXPECT_TRUE(window_->getTable(MESSAGE_TYPE_SYSTEM)->isVisible());
        EXPECT_FALSE(window_->getTable(MESSAGE_TYPE_BATTLE)->isVisible());
        EXPECT_TRUE(loadingShown());
        // Both cases share one fixture, so the window and its requests go before the next round;
        // otherwise the second case would also count the first one's requests.
        window_->removeFromParent();
        pending_.clear();
    }
}

// Only list 1 is answered here. It is stored under its own tab although that table is hidden, the
// system list stays null because its request is still open, and one good reply is enough to take
// the loading sign away.
TEST_F(ZRMessageLayerTest, ABattleListAnsweredAfterOpeningOnTheBattleTabIsKeptForItsHiddenTable)
{
    open(MESSAGE_TYPE_BATTLE);
    answerType(1, std::string(R"({"code": 200, "list": [)") + kAttack + "]}");
    ASSERT_NE(window_->getList(MESSAGE_TYPE_BATTLE), nullptr);
    EXPECT_EQ(window_->numberOfCellsInTableView(window_->getTable(MESSAGE_TYPE_BATTLE)), 1u);
    EXPECT_FALSE(window_->getTable(MESSAGE_TYPE_BATTLE)->isVisible());
    EXPECT_EQ(window_->getList(MESSAGE_TYPE_SYSTEM), nullptr);
    EXPECT_FALSE(loadingShown());
}

// After code 500 the list stays null and the loading sign stays up. After code 200 with no entries
// the loading sign goes and the empty-record label appears, so a failure is not mistaken for an
// empty mailbox.
TEST_F(ZRMessageLayerTest, AnEmptyListShowsNoRecordAndAFailedReplyChangesNothing)
{
    open();
    answerType(4, R"({"code": 500})");
    EXPECT_FALSE(emptyRecordShown());
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(window_->getList(MESSAGE_TYPE_SYSTEM), nullptr);
    answerType(4, R"({"code": 200, "list": []})");
    EXPECT_TRUE(emptyRecordShown());
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(dynamic_cast<ZRShadowLabel*>(window_->getContentArea()->getChildByTag(ZRMessageLayer::kEmptyLabelTag))
                  ->getString(),
              "暂无记录");
}

// The replies come in the opposite order to the tab switches, friend before battle. Each must be
// filed by the type its request asked for and not by the tab on show.
TEST_F(ZRMessageLayerTest, AReplyAfterAQuickTabSwitchLandsOnItsOwnTab)
{
    open();
    selectTab(MESSAGE_TYPE_BATTLE);
    selectTab(MESSAGE_TYPE_FRIEND);
    answerType(2, std::string(R"({"code": 200, "list": [)") + kFriendEntry + "]}");
    answerType(1, R"({"code": 200, "list": []})");
    EXPECT_EQ(json_array_size(window_->getList(MESSAGE_TYPE_FRIEND)), 1u);
    // json_array_size also gives 0 for a null list, so this line alone can't tell an empty reply
    // from none; the label check below does, as the friend list has an entry.
    EXPECT_EQ(json_array_size(window_->getList(MESSAGE_TYPE_BATTLE)), 0u);
    // The left tab's empty list shows its panel over the tab on show.
    EXPECT_TRUE(emptyRecordShown());
    EXPECT_TRUE(window_->getTable(MESSAGE_TYPE_FRIEND)->isVisible());
}

// A reply may arrive after the window has left the scene. The list is still stored in the window,
// but nothing may be added to the scene.
TEST_F(ZRMessageLayerTest, AListAnsweredAfterTheWindowClosedFillsOnlyTheClosedWindow)
{
    open();
    const std::size_t sceneChildren = scene_->getChildren().size();
    // The pending request keeps the window alive; the test keeps it past the reply to look.
    window_->retain();
    window_->removeFromParent();
    answerType(4, std::string(R"({"code": 200, "list": [)") + kAttack + "]}");
    EXPECT_EQ(window_->getParent(), nullptr);
    EXPECT_EQ(json_array_size(window_->getList(MESSAGE_TYPE_SYSTEM)), 1u);
    // The count was taken with the window still in the scene, so one fewer means the reply put
    // nothing new there.
    EXPECT_EQ(scene_->getChildren().size(), sceneChildren - 1);
    step(0.5f);
    // Balances the retain above. The pointer is cleared as well, so that nothing later in the
    // fixture uses a window that may be gone.
    window_->release();
    window_ = nullptr;
}

// msg1 counts battle mail, msg2 friend mail and msg4 system mail. Battle shows its 3, friend hides
// its badge at 0, and system shows none even with 5 unread because its tab is the one selected on
// opening.
TEST_F(ZRMessageLayerTest, BadgesShowTheUnreadCountsOfTheBattleAndFriendTabsOnly)
{
    storeUnread(R"({"msg1": 3, "msg2": 0, "msg4": 5})");
    open();
    EXPECT_TRUE(window_->getBadge(MESSAGE_TYPE_BATTLE)->isVisible());
    EXPECT_FALSE(window_->getBadge(MESSAGE_TYPE_FRIEND)->isVisible());
    EXPECT_FALSE(window_->getBadge(MESSAGE_TYPE_SYSTEM)->isVisible());
    auto* count = dynamic_cast<eng::LabelTTF*>(window_->getBadge(MESSAGE_TYPE_BATTLE)->getChildren()[0]);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "3");
    // Opening selected the system tab, which let the whole record go.
    EXPECT_EQ(ZRResourcesManager::getInstance()->pendingNotifyDataForKey(ZRMessageLayer::kUnreadKey), nullptr);
    // The battle badge kept its 3 after the record was dropped; it is choosing the tab that clears
    // it.
    selectTab(MESSAGE_TYPE_BATTLE);
    EXPECT_FALSE(window_->getBadge(MESSAGE_TYPE_BATTLE)->isVisible());
}

TEST_F(ZRMessageLayerTest, WithoutAnUnreadRecordNoBadgeShows)
{
    open();
    for (MESSAGE_TYPE type : {MESSAGE_TYPE_SYSTEM, MESSAGE_TYPE_BATTLE, MESSAGE_TYPE_FRIEND})
        EXPECT_FALSE(window_->getBadge(type)->isVisible()) << type;
}

// The y axis points up, so the smaller y means the selected tab stands lower. Selecting also swaps
// which table is visible.
TEST_F(ZRMessageLayerTest, TheSelectedTabIsDisabledAndStandsLower)
{
    open();
    selectTab(MESSAGE_TYPE_BATTLE);
    EXPECT_FALSE(window_->getTab(MESSAGE_TYPE_BATTLE)->isEnabled());
    EXPECT_TRUE(window_->getTab(MESSAGE_TYPE_SYSTEM)->isEnabled());
    EXPECT_LT(window_->getTab(MESSAGE_TYPE_BATTLE)->getPositionY(), window_->getTab(MESSAGE_TYPE_SYSTEM)->getPositionY());
    EXPECT_TRUE(window_->getTable(MESSAGE_TYPE_BATTLE)->isVisible());
    EXPECT_FALSE(window_->getTable(MESSAGE_TYPE_SYSTEM)->isVisible());
}

TEST_F(ZRMessageLayerTest, ReplayAndRevengePostTheEntryAndDisableTheirButtons)
{
    // Revenge is refused at 0 troops, so the count must be above 0 for the second notice to be
    // posted.
    ZRResourcesManager::getInstance()->setCurrTroopCount(20);
    open();
    showList(MESSAGE_TYPE_BATTLE, kAttack);
    // The local variable hides the fixture's row method of the same name, so the call has to go
    // through this->.
    auto* row = this->row<ZRMessageBattleTableViewCell>(MESSAGE_TYPE_BATTLE, 0);
    ASSERT_NE(row, nullptr);
    window_->replayBtnChecked(row->getReplayButton());
    window_->revengeBtnChecked(row->getRevengeButton());
    ASSERT_EQ(notices_.posted.size(), 2u);
    EXPECT_EQ(notices_.posted[0].tag, "replay");
    EXPECT_EQ(notices_.posted[1].tag, "revenge");
    // Both notices must describe the same entry: its message id, war id and the attacker's id. The
    // tag alone tells replay from revenge.
    for (const auto& posted : notices_.posted) {
        EXPECT_EQ(posted.messageId, 31);
        EXPECT_EQ(posted.warId, 901);
        EXPECT_EQ(posted.playerId, 8100);
    }
    EXPECT_FALSE(row->getReplayButton()->isEnabled());
    EXPECT_FALSE(row->getRevengeButton()->isEnabled());
}

// With no troops the handler stops before posting. The button must stay enabled, so that revenge
// can still be taken once there are troops.
TEST_F(ZRMessageLayerTest, RevengeWithoutTroopsShowsTheStoreTipAndPostsNothing)
{
    ZRResourcesManager::getInstance()->setGuideStep(100);
    ZRResourcesManager::getInstance()->setCurrTroopCount(0);
    open();
    showList(MESSAGE_TYPE_BATTLE, kAttack);
    auto* row = this->row<ZRMessageBattleTableViewCell>(MESSAGE_TYPE_BATTLE, 0);
    ASSERT_NE(row, nullptr);
    window_->revengeBtnChecked(row->getRevengeButton());
    EXPECT_TRUE(notices_.posted.empty());
    EXPECT_TRUE(row->getRevengeButton()->isEnabled());
    EXPECT_EQ(toastsPosted_.toasts(), std::vector<std::string>{"您还没有任何士兵，先去兵工厂造兵吧！"});
}

TEST_F(ZRMessageLayerTest, AddFriendPostsThePlayerAndHidesTheButton)
{
    open();
    showList(MESSAGE_TYPE_FRIEND, kFriendEntry);
    auto* row = this->row<ZRMessageFriendTableViewCell>(MESSAGE_TYPE_FRIEND, 0);
    ASSERT_NE(row, nullptr);
    window_->addFriend(row->getAddButton());
    ASSERT_EQ(notices_.posted.size(), 1u);
    EXPECT_EQ(notices_.posted[0].tag, "add");
    // The id comes from the player inside data, 8300, and not from the mail entry, whose id is 41.
    EXPECT_EQ(notices_.posted[0].playerId, 8300);
    EXPECT_FALSE(row->getAddButton()->isVisible());
}

TEST_F(ZRMessageLayerTest, TappingAnotherPlayersRowOpensTheVisitChooserButOwnAndSystemRowsDoNot)
{
    open();
    showList(MESSAGE_TYPE_SYSTEM, R"({"id": 1, "data": {"title": "t", "content": "c"}})");
    window_->tableCellTouched(window_->getTable(MESSAGE_TYPE_SYSTEM), row<eng::TableViewCell>(MESSAGE_TYPE_SYSTEM, 0));
    EXPECT_FALSE(window_->getVisitChooser()->isVisible());

    // The order in the list is the order of the rows: the player's own attack is row 0 and Brin's
    // is row 1.
    showList(MESSAGE_TYPE_BATTLE, std::string(kOwnAttack) + "," + kAttack);
    ZRTableView* table = window_->getTable(MESSAGE_TYPE_BATTLE);
    window_->tableCellTouched(table, row<eng::TableViewCell>(MESSAGE_TYPE_BATTLE, 0));
    EXPECT_FALSE(window_->getVisitChooser()->isVisible());
    window_->tableCellTouched(table, row<eng::TableViewCell>(MESSAGE_TYPE_BATTLE, 1));
    EXPECT_TRUE(window_->getVisitChooser()->isVisible());
    // The chooser's buttons carry their targets as tags, the player id on the base button and the
    // clan id on the clan button.
    EXPECT_EQ(window_->getVisitChooser()->getBaseButton()->getTag(), 8100);
    EXPECT_EQ(window_->getVisitChooser()->getClanButton()->getTag(), 66);
    // Any other touch on the window hides it again.
    tap(eng::Point(5, 5));
    EXPECT_FALSE(window_->getVisitChooser()->isVisible());
}

// The close notice carries the window itself, so the receiver knows which one to take.
TEST_F(ZRMessageLayerTest, TheCloseButtonAsksTheInterfaceRootToTakeTheWindow)
{
    open();
    window_->closeBtnHandler();
    ASSERT_EQ(notices_.closed.size(), 1u);
    EXPECT_EQ(notices_.closed[0], window_);
}

} // namespace
