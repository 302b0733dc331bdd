/*
 * Feeds scripted server replies to the mission window and checks its rows, badges, claim buttons
 * and the amounts it credits. A test opens the window on a tab, takes the list request that the
 * opening sends, answers it and then acts on the rows the reply produced. Requests are taken by
 * route, and a reply can be held back until after a tab switch, which is how late answers are
 * tested. Element 0 of the daily list is special throughout: it is the grand reward with its own
 * button and plate, and the table rows start at element 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "Data/ZRNumberAtlas.h"
#include "UI/Social/ZRTaskLayer.h"
#include "UI/Social/ZRTaskTableViewCell.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/MissionsFixture.h"

namespace {

constexpr const char* ListRoute = "mission.missionHandler.getPlayerMissions";
constexpr const char* RewardRoute = "mission.missionHandler.getReward";

// A mission record: id, completed, rewarded, and its conditions as JSON text.
std::string mission(int id, int completed, int rewarded, const char* conditions = R"([{"desc": "造兵", "curr": 3, "max": 5}])",
                    const char* reward = R"({"gold": 100, "ex": 0, "gem": 5})")
{
    // The conditions and the reward are pasted in as they are, so they must be valid JSON. The
    // name is made from the id: 11 gives "任务11".
    return "{\"id\": \"" + std::to_string(id) + "\", \"name\": \"任务" + std::to_string(id) + "\", \"list\": " + conditions
        + ", \"reward\": " + reward + ", \"completed\": " + std::to_string(completed)
        + ", \"rewarded\": " + std::to_string(rewarded) + "}";
}

// The caller joins several missions with commas. An empty string gives an empty list, which is
// still a successful reply.
std::string listReply(const std::string& missions)
{
    return "{\"code\": 200, \"ret\": [" + missions + "]}";
}

class ZRTaskTableViewCellTest : public MissionsFixture {};

TEST_F(ZRTaskTableViewCellTest, AnEmptyRewardHidesAllSixNodes)
{
    ZRTaskTableViewCell* cell = ZRTaskTableViewCell::create();
    ASSERT_NE(cell, nullptr);
    cell->resetReward(0, 0, 0);
    // Kinds 0, 1 and 2 follow the order of the arguments, and each has an icon and digits.
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_FALSE(cell->getRewardIcon(kind)->isVisible()) << kind;
        EXPECT_FALSE(cell->getRewardDigits(kind)->isVisible()) << kind;
    }
}

TEST_F(ZRTaskTableViewCellTest, ShownAmountsStackFromTheLowestPlace)
{
    ZRTaskTableViewCell* cell = ZRTaskTableViewCell::create();
    cell->resetReward(100, 0, 5);
    // The lowest place works out at (605.25, 92) and the next one 40.35 higher. The gems therefore
    // stand at (607.25, 132.35): the zero between the two amounts takes up no place.
    const float baseX = 807 * 0.75f;
    const float baseY = 200 * 0.46f;
    EXPECT_EQ(cell->getRewardIcon(0)->getPosition(), eng::Point(baseX, baseY));
    EXPECT_EQ(cell->getRewardIcon(2)->getPosition(), eng::Point(baseX + 2, baseY + 807 * 0.05f));
    EXPECT_FALSE(cell->getRewardIcon(1)->isVisible());
    EXPECT_EQ(cell->getRewardDigits(0)->getString(), "100");
    EXPECT_EQ(cell->getRewardDigits(2)->getString(), "5");
    const eng::Sprite* gold = cell->getRewardIcon(0);
    // The digits begin 15 after the icon's width as drawn, so the icon's scale has to be counted
    // in.
    EXPECT_FLOAT_EQ(cell->getRewardDigits(0)->getPositionX(),
                    baseX + gold->getContentSize().width * gold->getScale() + 15);
    // Only gems: they take the lowest place.
    cell->resetReward(0, 0, 5);
    // The cell is filled a second time, and the gems must come down from 132.35 to 92 instead of
    // keeping their former place.
    EXPECT_EQ(cell->getRewardIcon(2)->getPosition(), eng::Point(baseX + 2, baseY));
}

TEST_F(ZRTaskTableViewCellTest, AClaimTapWithoutAnOwnerSendsNothing)
{
    ZRTaskTableViewCell* cell = ZRTaskTableViewCell::create();
    cell->showClaimable(7);
    // This cell was created on its own, with no window behind it. A tap that reaches a window
    // disables the button, so here it has to stay enabled because no claim is under way.
    cell->getReward(cell->getClaimButton(), 0);
    EXPECT_TRUE(cell->getClaimButton()->isEnabled());
    EXPECT_TRUE(sentOn(RewardRoute).empty());
}

class ZRTaskLayerTest : public MissionsFixture {
protected:
    void SetUp() override
    {
        MissionsFixture::SetUp();
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        // Credited amounts are cut off at these limits, so they have to be well above the amounts
        // a test expects to arrive in full.
        store->setMaxGoldStorage(10000);
        store->setMaxEnergyStorage(10000);
    }

    // By the time this returns, the list request for the tab has been sent. A test has to take it
    // before it can count a later one.
    ZRTaskLayer* open(TASK_TYPE type)
    {
        ZRTaskLayer* window = ZRTaskLayer::createWithType(type);
        EXPECT_NE(window, nullptr);
        scene_->addChild(window);
        step(0);
        return window;
    }

    // The one list request sent since the last look, answered.
    void answerList(const std::string& reply, const char* type)
    {
        // Expecting exactly one request also shows that opening a window or switching a tab does
        // not ask twice.
        auto lists = sentOn(ListRoute);
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_EQ(requestBody(*lists[0]), std::string("{\"type\":\"") + type + "\"}");
        answer(*lists[0], reply);
    }

    // Indexes count table rows. On the daily tab row 0 is element 1 of the list, because the grand
    // reward has no row. The result is null when there is no cell of this type at the index.
    static ZRTaskTableViewCell* row(ZRTaskLayer* window, TASK_TYPE type, unsigned index)
    {
        return dynamic_cast<ZRTaskTableViewCell*>(window->getTable(type)->cellAtIndex(index));
    }

    // Calls the handler directly with the button as sender, so a hidden or disabled button does
    // not hold the tap back.
    static void tapClaim(ZRTaskTableViewCell* cell)
    {
        cell->getReward(cell->getClaimButton(), 0);
    }

    // Tells three cases apart: "hidden" for a missing or invisible badge, an empty text for a
    // visible badge whose first child is no label, and otherwise the number shown.
    static std::string badgeText(ZRTaskLayer* window, TASK_TYPE type)
    {
        eng::Node* badge = window->getTabButton(type)->getChildByTag(ZRTaskLayer::kBadgeTags[type]);
        if (!badge || !badge->isVisible())
            return "hidden";
        auto* label = badge->getChildren().empty() ? nullptr : dynamic_cast<eng::LabelTTF*>(badge->getChildren()[0]);
        return label ? label->getString() : "";
    }
};

TEST_F(ZRTaskLayerTest, ADailyListOfTheGrandRewardAloneShowsNoRowsAndItsState)
{
    ZRTaskLayer* window = open(TASK_TYPE_DAILY);
    EXPECT_TRUE(window->getTable(TASK_TYPE_DAILY)->isVisible());
    EXPECT_TRUE(window->getDailyStrip()->isVisible());
    // The only element is the grand reward, completed and not yet claimed. That gives no rows, and
    // the claim button in place of the state plate.
    answerList(listReply(mission(900, 1, 0)), "daily");
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTable(TASK_TYPE_DAILY)), 0u);
    EXPECT_TRUE(window->getDailyButton()->isVisible());
    EXPECT_FALSE(window->getDailyPlate()->isVisible());
    // The loading sign has to be gone once the reply is in.
    EXPECT_EQ(window->getBackground()->getChildByTag(ZRTaskLayer::kLoadingTag), nullptr);
}

TEST_F(ZRTaskLayerTest, AnEmptyDailyListShowsNeitherTheClaimButtonNorThePlate)
{
    ZRTaskLayer* window = open(TASK_TYPE_DAILY);
    // Without an element 0 there is no grand reward whose state could be shown, so button and
    // plate are both hidden while the strip stays.
    answerList(listReply(""), "daily");
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTable(TASK_TYPE_DAILY)), 0u);
    EXPECT_TRUE(window->getDailyStrip()->isVisible());
    EXPECT_FALSE(window->getDailyButton()->isVisible());
    EXPECT_FALSE(window->getDailyPlate()->isVisible());
}

TEST_F(ZRTaskLayerTest, BadgesShowThePushedCountsUpTo99)
{
    storeUnread(R"({"daily_count": 150, "build_count": 0, "fight_count": 2, "msg3": 4})");
    ZRTaskLayer* window = open(TASK_TYPE_DAILY);
    // 150 is cut to 99, while a count of zero hides the badge altogether.
    EXPECT_EQ(badgeText(window, TASK_TYPE_DAILY), "99");
    EXPECT_EQ(badgeText(window, TASK_TYPE_BUILD), "hidden");
    EXPECT_EQ(badgeText(window, TASK_TYPE_FIGHT), "2");
    // A negative count has to hide the badge just as zero does.
    storeUnread(R"({"daily_count": -1, "build_count": 3, "fight_count": 0})");
    // The window is already open, so the notification is what makes it read the new counts.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_MESSAGE_UNREAD");
    EXPECT_EQ(badgeText(window, TASK_TYPE_DAILY), "hidden");
    EXPECT_EQ(badgeText(window, TASK_TYPE_BUILD), "3");
    EXPECT_EQ(badgeText(window, TASK_TYPE_FIGHT), "hidden");
}

TEST_F(ZRTaskLayerTest, RowsShowTitleJoinedDescriptionProgressAndState)
{
    ZRTaskLayer* window = open(TASK_TYPE_BUILD);
    // Three kinds of row in one list: unfinished, without conditions, and claimable. For the
    // first, the descriptions are joined with a comma and the counts are added up: 1 + 2 of 2 + 2
    // gives "3 / 4", or 75 percent.
    answerList(listReply(mission(11, 0, 0, R"([{"desc": "升级金矿", "curr": 1, "max": 2}, {"desc": "升级圣水井", "curr": 2, "max": 2}])") + ","
                         + mission(12, 0, 0, "[]") + "," + mission(13, 1, 0)),
               "build");
    ASSERT_EQ(window->numberOfCellsInTableView(window->getTable(TASK_TYPE_BUILD)), 3u);
    ZRTaskTableViewCell* first = row(window, TASK_TYPE_BUILD, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTitleLabel()->getString(), "任务11");
    EXPECT_EQ(first->getDescriptionLabel()->getString(), "升级金矿,升级圣水井");
    EXPECT_EQ(first->getProgressLabel()->getString(), "3 / 4");
    EXPECT_FLOAT_EQ(first->getProgressBar()->getPercentage(), 75);
    EXPECT_EQ(first->getStateLabel()->getString(), "未完成");
    // No conditions: nothing is divided by the empty total.
    ZRTaskTableViewCell* empty = row(window, TASK_TYPE_BUILD, 1);
    EXPECT_EQ(empty->getProgressLabel()->getString(), "0 / 0");
    EXPECT_FLOAT_EQ(empty->getProgressBar()->getPercentage(), 0);
    ZRTaskTableViewCell* claimable = row(window, TASK_TYPE_BUILD, 2);
    ASSERT_NE(claimable, nullptr);
    EXPECT_TRUE(claimable->getClaimButton()->isVisible());
    // The button carries the mission's id as its tag.
    EXPECT_EQ(claimable->getClaimButton()->getTag(), 13);
    EXPECT_FALSE(claimable->getStatePlate()->isVisible());
    // A new list refills the reused row.
    window->getTaskListByType(TASK_TYPE_BUILD);
    // Completed and rewarded are both 1 now, so the row that held an unfinished mission has to
    // change its state text as well.
    answerList(listReply(mission(14, 1, 1)), "build");
    ZRTaskTableViewCell* claimed = row(window, TASK_TYPE_BUILD, 0);
    ASSERT_NE(claimed, nullptr);
    EXPECT_FALSE(claimed->getClaimButton()->isVisible());
    EXPECT_EQ(claimed->getStateLabel()->getString(), "已领取");
}

TEST_F(ZRTaskLayerTest, AClaimAddsTheRepliedAmountsAndShowsTheRowClaimed)
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    store->setCurrentGold(1000);
    store->setCurrentEnergy(9800);
    store->setCurrentDiamond(10);
    ZRTaskLayer* window = open(TASK_TYPE_FIGHT);
    // The list promises 700 gold and 1 gem, but the claim reply below names other amounts. The two
    // differ so that the test can tell which of them is credited.
    answerList(listReply(mission(21, 1, 0, R"([{"desc": "掠夺", "curr": 1, "max": 1}])",
                                 R"({"gold": 700, "ex": 0, "gem": 1})")),
               "fight");
    ZRTaskTableViewCell* cell = row(window, TASK_TYPE_FIGHT, 0);
    tapClaim(cell);
    // The button is disabled before any reply arrives, so the same claim is not offered twice
    // while it is under way.
    EXPECT_FALSE(cell->getClaimButton()->isEnabled());
    auto claims = sentOn(RewardRoute);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(requestBody(*claims[0]), "{\"id\":21}");
    answer(*claims[0], R"({"code": 200, "ret": {"id": 21, "gold": 0, "ex": 500, "gem": 3}})");
    // Only the reply counts. Gold stays at 1000, energy would reach 9800 + 500 = 10300 and stops
    // at the limit of 10000, and diamonds go from 10 to 13.
    EXPECT_EQ(store->getCurrentGold(), 1000u);
    EXPECT_EQ(store->getCurrentEnergy(), 10000u);
    EXPECT_EQ(store->getCurrentDiamond(), 13u);
    EXPECT_EQ(cell->getStateLabel()->getString(), "已领取");
    EXPECT_FALSE(cell->getClaimButton()->isVisible());
    // The stored list is changed along with the row, so a row filled from it again still shows the
    // mission as claimed.
    EXPECT_EQ(json_integer_value(json_object_get(json_array_get(window->getList(TASK_TYPE_FIGHT), 0), "rewarded")), 1);
}

TEST_F(ZRTaskLayerTest, AClaimReplyGoesToTheMissionItClaimedAfterATabSwitch)
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    store->setCurrentGold(1000);
    ZRTaskLayer* window = open(TASK_TYPE_FIGHT);
    answerList(listReply(mission(21, 1, 0)), "fight");
    ZRTaskTableViewCell* cell = row(window, TASK_TYPE_FIGHT, 0);
    tapClaim(cell);
    // The claim is taken but left unanswered, so that its reply comes in while another tab is
    // open.
    auto claims = sentOn(RewardRoute);
    ASSERT_EQ(claims.size(), 1u);
    window->switchTabBtnHandler(window->getTabButton(TASK_TYPE_BUILD), 0);
    answerList(listReply(mission(31, 1, 0)), "build");

    answer(*claims[0], R"({"code": 200, "ret": {"id": 21, "gold": 700, "ex": 0, "gem": 0}})");

    // The amount is credited whichever tab is open: 1000 + 700.
    EXPECT_EQ(store->getCurrentGold(), 1700u);
    EXPECT_EQ(cell->getStateLabel()->getString(), "已领取");
    EXPECT_EQ(json_integer_value(json_object_get(json_array_get(window->getList(TASK_TYPE_FIGHT), 0), "rewarded")), 1);
    // Mission 31 has the same index in its own list as mission 21, so a reply filed by index under
    // the open tab would mark it by mistake.
    EXPECT_EQ(json_integer_value(json_object_get(json_array_get(window->getList(TASK_TYPE_BUILD), 0), "rewarded")), 0);
}

TEST_F(ZRTaskLayerTest, ClaimRepliesOtherThanSuccessToastAllButTheSilentCode)
{
    // Code 4000 fails without a message. Any other failure tried here shows one, including a reply
    // with no code at all.
    const struct {
        const char* reply;
        bool toast;
    } cases[] = {{R"({"code": 4000})", false}, {R"({"code": 500})", true}, {"{}", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // Toasts of the round before would otherwise be counted in this one.
        toasts_->removeAllMessage();
        ZRTaskLayer* window = open(TASK_TYPE_BUILD);
        answerList(listReply(mission(31, 1, 0)), "build");
        ZRTaskTableViewCell* cell = row(window, TASK_TYPE_BUILD, 0);
        tapClaim(cell);
        auto claims = sentOn(RewardRoute);
        ASSERT_EQ(claims.size(), 1u);
        answer(*claims[0], c.reply);
        EXPECT_EQ(toastTexts(), c.toast ? std::vector<std::string>{"领取任务失败！请重试！"} : std::vector<std::string>{});
        // A failed claim leaves the button disabled, with or without a message.
        EXPECT_FALSE(cell->getClaimButton()->isEnabled());
        window->removeFromParent();
    }
}

TEST_F(ZRTaskLayerTest, ClaimingTheLastDailyMissionLeavesTheGrandRewardAsTheListSaidIt)
{
    ZRTaskLayer* window = open(TASK_TYPE_DAILY);
    // Element 0 is the unfinished grand reward, so the rows are 901, already claimed, and 902,
    // still to be claimed.
    answerList(listReply(mission(900, 0, 0) + "," + mission(901, 1, 1) + "," + mission(902, 1, 0)), "daily");
    ASSERT_EQ(window->numberOfCellsInTableView(window->getTable(TASK_TYPE_DAILY)), 2u);
    EXPECT_EQ(window->getDailyStateLabel()->getString(), "未完成");
    // Row 1 is element 2 of the list, mission 902.
    tapClaim(row(window, TASK_TYPE_DAILY, 1));
    auto claims = sentOn(RewardRoute);
    ASSERT_EQ(claims.size(), 1u);
    answer(*claims[0], R"({"code": 200, "ret": {"id": 902, "gold": 10, "ex": 0, "gem": 0}})");
    EXPECT_EQ(row(window, TASK_TYPE_DAILY, 1)->getStateLabel()->getString(), "已领取");
    EXPECT_FALSE(window->getDailyButton()->isVisible());
    EXPECT_TRUE(window->getDailyPlate()->isVisible());
    // Every daily mission is claimed now, yet the window does not work out the grand reward's
    // state by itself: element 0 still says it is not completed.
    EXPECT_EQ(window->getDailyStateLabel()->getString(), "未完成");
}

TEST_F(ZRTaskLayerTest, TheGrandRewardClaimSendsElementZerosIdOrSaysWhyNot)
{
    // The first digit of grand is completed and the second is rewarded. A null toast marks the one
    // case in which a claim is really sent.
    const struct {
        const char* grand;
        const char* toast;
    } cases[] = {{"1, 1", "已领取任务，请勿重复领取"}, {"0, 0", "您还没有日常任务！"}, {"1, 0", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grand);
        toasts_->removeAllMessage();
        ZRTaskLayer* window = open(TASK_TYPE_DAILY);
        // The id is given as a string here, while the claim has to carry it as a number: "900"
        // becomes 900. The digits are picked from positions 0 and 3 of the case text.
        const std::string grand = std::string("{\"id\": \"900\", \"completed\": ") + std::string(c.grand).substr(0, 1)
            + ", \"rewarded\": " + std::string(c.grand).substr(3, 1) + "}";
        answerList(listReply(grand), "daily");
        window->getDailyReward(window->getDailyButton(), 0);
        // The button is disabled in all three cases, even when only a message is shown.
        EXPECT_FALSE(window->getDailyButton()->isEnabled());
        auto claims = sentOn(RewardRoute);
        if (c.toast) {
            EXPECT_EQ(toastTexts(), std::vector<std::string>{c.toast});
            EXPECT_TRUE(claims.empty());
        } else {
            ASSERT_EQ(claims.size(), 1u);
            EXPECT_EQ(requestBody(*claims[0]), "{\"id\":900}");
            answer(*claims[0], R"({"code": 200, "ret": {"id": 900, "gold": 0, "ex": 0, "gem": 20}})");
            // The 20 gems come from the claim reply, as the list names no reward for this element.
            EXPECT_EQ(ZRResourcesManager::getInstance()->getCurrentDiamond(), 20u);
            EXPECT_FALSE(window->getDailyButton()->isVisible());
            EXPECT_EQ(window->getDailyStateLabel()->getString(), "已领取");
        }
        window->removeFromParent();
    }
}

TEST_F(ZRTaskLayerTest, TheTutorialOpensOnTheBattleTabWithoutTheStrip)
{
    ZRTaskLayer* window = open(TASK_TYPE_FIGHT);
    answerList(listReply(mission(41, 0, 0)), "fight");
    EXPECT_TRUE(window->getTable(TASK_TYPE_FIGHT)->isVisible());
    EXPECT_FALSE(window->getTable(TASK_TYPE_DAILY)->isVisible());
    // Each tab has a plain and a raised button, and the raised one is shown for the tab that is
    // open.
    EXPECT_TRUE(window->getRaisedTabButton(TASK_TYPE_FIGHT)->isVisible());
    EXPECT_FALSE(window->getRaisedTabButton(TASK_TYPE_DAILY)->isVisible());
    // Strip, claim button and plate belong to the daily tab, so none of them may show here.
    EXPECT_FALSE(window->getDailyStrip()->isVisible());
    EXPECT_FALSE(window->getDailyButton()->isVisible());
    EXPECT_FALSE(window->getDailyPlate()->isVisible());
}

TEST_F(ZRTaskLayerTest, TheRaisedTabAsksForItsListAgainAndClearsTheUnreadMissions)
{
    storeUnread(R"({"daily_count": 1, "msg3": 4})");
    json_t* unread = ZRResourcesManager::getInstance()->pendingNotifyDataForKey(NOTIFYS_DATA_MESSAGE_UNREAD);
    // The store drops this object during the test. The extra reference keeps it alive so that its
    // contents can still be read afterwards.
    json_incref(unread);
    ZRTaskLayer* window = open(TASK_TYPE_DAILY);
    answerList(listReply(mission(900, 0, 0)), "daily");
    // The raised button belongs to the tab that is already open. The tab stays the same, but a
    // second list request goes out.
    window->switchTabBtnHandler(window->getRaisedTabButton(TASK_TYPE_DAILY), 0);
    EXPECT_EQ(window->getCurrentType(), TASK_TYPE_DAILY);
    answerList(listReply(mission(900, 0, 0)), "daily");
    // The count is set to 0 inside the object itself, and the entry is then removed from the store
    // as well.
    EXPECT_EQ(json_integer_value(json_object_get(unread, "msg3")), 0);
    EXPECT_EQ(ZRResourcesManager::getInstance()->pendingNotifyDataForKey(NOTIFYS_DATA_MESSAGE_UNREAD), nullptr);
    // Gives back the reference taken above.
    json_decref(unread);
}

TEST_F(ZRTaskLayerTest, AListReplyIsFiledUnderTheTabItWasAskedFor)
{
    ZRTaskLayer* window = open(TASK_TYPE_DAILY);
    // The daily request is kept unanswered until the build tab is open.
    auto daily = sentOn(ListRoute);
    ASSERT_EQ(daily.size(), 1u);
    window->switchTabBtnHandler(window->getTabButton(TASK_TYPE_BUILD), 0);
    EXPECT_EQ(window->getCurrentType(), TASK_TYPE_BUILD);
    auto build = sentOn(ListRoute);
    ASSERT_EQ(build.size(), 1u);
    EXPECT_EQ(requestBody(*build[0]), "{\"type\":\"build\"}");
    // The daily reply arrives after the switch.
    answer(*daily[0], listReply(mission(900, 1, 0) + "," + mission(901, 0, 0)));
    // Null, not an empty list: nothing has been filed for the build tab yet.
    EXPECT_EQ(window->getList(TASK_TYPE_BUILD), nullptr);
    EXPECT_EQ(json_array_size(window->getList(TASK_TYPE_DAILY)), 2u);
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTable(TASK_TYPE_BUILD)), 0u);
    answer(*build[0], listReply(mission(11, 0, 0)));
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTable(TASK_TYPE_BUILD)), 1u);
    // Back on the daily tab, its grand reward is the daily list's own element 0.
    window->switchTabBtnHandler(window->getTabButton(TASK_TYPE_DAILY), 0);
    // Coming back asks for the daily list again. That request stays unanswered, so the grand
    // reward has to come from the list filed earlier.
    dropQueuedRequests();
    window->getDailyReward(window->getDailyButton(), 0);
    auto claims = sentOn(RewardRoute);
    ASSERT_EQ(claims.size(), 1u);
    // The id is 900, the daily list's element 0. Had the window used the list of the tab shown
    // before, it would be 11.
    EXPECT_EQ(requestBody(*claims[0]), "{\"id\":900}");
}

TEST_F(ZRTaskLayerTest, TheCloseButtonAsksTheRootToCloseTheWindow)
{
    struct Closed : eng::Object {
        Closed() { eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&Closed::on), "NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER"); }
        // The observer lives on the stack and is registered by address, so it has to sign off
        // before it goes out of scope.
        ~Closed() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
        void on(eng::Object* object) { closed = object; }
        eng::Object* closed = nullptr;
    } closed;
    ZRTaskLayer* window = open(TASK_TYPE_DAILY);
    window->closeButtonClicked();
    // The notification carries the window itself, so the receiver knows which one to close.
    EXPECT_EQ(closed.closed, window);
}

} // namespace
