// The clan window's create page: the checks before a creation, the gold offer, the creation
// and the flag picker.
#include <string>
#include <vector>

#include "engine/editbox/EditBox.h"
#include "tests/support/ClanWindowFixture.h"

namespace {

// Presses the create page's buttons and checks both the request that goes out and what the reply
// does to the player's store. A test fills the boxes, presses create, answers a dialog or a
// request by hand, and then looks at the window, the dialogs and the queue. Gold, storage capacity
// and clan id sit in the ZRResourcesManager singleton, so a test that needs given values sets them
// before the press. The price of a creation is 500000 gold, and the storage must be able to hold
// that much as well.
class ZRGroupCreatePageTest : public ClanWindowFixture {
protected:
    ZRGroupLayer* openCreatePage(const std::string& name, const std::string& description)
    {
        ZRGroupLayer* window = open(GROUP_TYPE_CREATE);
        // Opening the window may queue requests of its own; dropping them here means that what a
        // test finds later came from its presses.
        dropQueuedRequests();
        window->getNameBox()->setText(name);
        window->getDescriptionBox()->setText(description);
        return window;
    }

    static void setGold(unsigned gold, unsigned capacity)
    {
        // The two values are not compared here, so a case can ask for 800000 gold with a storage
        // of 499999.
        ZRResourcesManager::getInstance()->setMaxGoldStorage(capacity);
        ZRResourcesManager::getInstance()->setCurrentGold(gold);
    }
};

TEST_F(ZRGroupCreatePageTest, TheNameIsTrimmedAndTheDescriptionSentAsTyped)
{
    ZRGroupLayer* window = openCreatePage("  Wolves ", "  hunt at dawn  ");
    click(window->getCreateButton());
    auto create = takeOne("clan.clanHandler.create");
    ASSERT_NE(create, nullptr);
    // The body is compared as text, so the order of the keys counts. needApproval is 0 because no
    // approval choice was pressed.
    EXPECT_EQ(bodyOf(*create), R"({"desc":"  hunt at dawn  ","name":"Wolves","needApproval":0})");
}

TEST_F(ZRGroupCreatePageTest, TheChecksStopBeforeSending)
{
    struct Case {
        const char* name;
        const char* typed;
        unsigned gold;
        unsigned capacity;
        const char* notice;
    };
    // Each row breaks one rule and meets the others, so the notice tells which check stopped the
    // press. 499999 is one below the price; the last row's storage of exactly 500000 has to pass
    // for the gold check to be reached.
    const Case cases[] = {
        {"blank name", "   ", 800000, 1000000, "公会名称不能为空！"},
        {"storage 499999", "Wolves", 800000, 499999, "你的金库容量不够，请先升级金库，或建造更多金库！"},
        // At town-hall level 0 the rate is 700: one missing gold costs 0 + 1 gems.
        {"gold 499999", "Wolves", 499999, 500000, "你的金币不足，是否使用 1 宝石兌换？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A dialog left from the case before could satisfy dialogSays, so it is hidden first.
        popups_->hideDialog();
        setGold(c.gold, c.capacity);
        ZRGroupLayer* window = openCreatePage(c.typed, "");
        click(window->getCreateButton());
        EXPECT_TRUE(dialogSays(c.notice));
        EXPECT_TRUE(sentOn("clan.clanHandler.create").empty());
        window->removeFromParent();
    }
}

TEST_F(ZRGroupCreatePageTest, AMemberPressingCreateSendsNothing)
{
    ZRGroupLayer* window = openCreatePage("Wolves", "");
    // The clan id is set after the window was built for a guest, so the check must read the store
    // at the moment of the press.
    ZRResourcesManager::getInstance()->setGroupId(4);
    click(window->getCreateButton());
    EXPECT_TRUE(sentOn("clan.clanHandler.create").empty());
    EXPECT_EQ(dialogCount(), 0u);
}

TEST_F(ZRGroupCreatePageTest, AnExchangeCreatesWithoutAnotherPress)
{
    setGold(100000, 600000);
    ZRGroupLayer* window = openCreatePage("Wolves", "d");
    click(window->getCreateButton());
    answerDialog(1);
    auto exchange = takeOne("player.playerHandler.reachTo");
    ASSERT_NE(exchange, nullptr);
    // cnt is the total to reach, not the 400000 that are missing from 100000. The reply's gold
    // then replaces the stored amount, and the creation follows by itself.
    EXPECT_EQ(bodyOf(*exchange), R"({"cnt":500000,"type":"gold"})");
    answer(*exchange, R"({"code":200,"player":{"gold":500000,"gem":20}})");
    EXPECT_EQ(ZRResourcesManager::getInstance()->getCurrentGold(), 500000u);
    EXPECT_EQ(sentOn("clan.clanHandler.create").size(), 1u);
}

TEST_F(ZRGroupCreatePageTest, AnExchangeShortOfGemsSaysSoAndCreatesNothing)
{
    setGold(100000, 600000);
    ZRGroupLayer* window = openCreatePage("Wolves", "d");
    click(window->getCreateButton());
    // Button 1 accepts the exchange; button 2 further down refuses it.
    answerDialog(1);
    answerAll("player.playerHandler.reachTo", R"({"code":500})");
    EXPECT_TRUE(dialogSays("宝石不足，请去商店购买！"));
    EXPECT_TRUE(sentOn("clan.clanHandler.create").empty());

    // "否" closes the offer and sends nothing.
    popups_->hideDialog();
    click(window->getCreateButton());
    answerDialog(2);
    EXPECT_TRUE(sentOn("player.playerHandler.reachTo").empty());
}

TEST_F(ZRGroupCreatePageTest, TheApprovalChoiceFollowsTheLastPress)
{
    ZRGroupLayer* window = openCreatePage("Wolves", "");
    // Choice 2 asks for approval and choice 1 does not, so pressing 2 and then 1 must send 0.
    click(window->getApprovalChoice(2));
    EXPECT_TRUE(window->getNeedApproval());
    click(window->getApprovalChoice(1));
    EXPECT_FALSE(window->getNeedApproval());
    click(window->getCreateButton());
    auto create = takeOne("clan.clanHandler.create");
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(json_integer_value(json_object_get(create->getMsg(), "needApproval")), 0);
}

TEST_F(ZRGroupCreatePageTest, AFailedCreationShowsTheWindowsNotice)
{
    // The page lets a one-letter name through; the length rule comes back from the server as code
    // 240.
    ZRGroupLayer* window = openCreatePage("W", "");
    click(window->getCreateButton());
    answerAll("clan.clanHandler.create", R"({"code":240})");
    EXPECT_TRUE(dialogSays("公会名称必须多于2个字，小于或等于8个字（2个英文字符算一个字）"));
    EXPECT_EQ(ZRResourcesManager::getInstance()->getGroupId(), 0u);
    EXPECT_FALSE(recorder_->wasClosed(window));
}

TEST_F(ZRGroupCreatePageTest, ASuccessfulCreationTakesThePriceAndOpensTheNewClansChat)
{
    setGold(800000, 1000000);
    ZRGroupLayer* window = openCreatePage("Wolves", "");
    click(window->getCreateButton());
    answerAll("clan.clanHandler.create", R"({"code":200,"ret":{"id":77}})");
    EXPECT_EQ(ZRResourcesManager::getInstance()->getGroupId(), 77u);
    // The reply carries no gold, so the price is taken off locally: 800000 - 500000 = 300000.
    EXPECT_EQ(ZRResourcesManager::getInstance()->getCurrentGold(), 300000u);
    EXPECT_TRUE(recorder_->wasClosed(window));
    ASSERT_EQ(recorder_->shown.size(), 1u);
    EXPECT_EQ(recorder_->shown.back()->getType(), GROUP_TYPE_CHAT);
}

TEST_F(ZRGroupCreatePageTest, OnlyFlagsOneToTenMoveTheMark)
{
    // The leader's window builds the picker with the manage page, which fills it only when shown.
    ZRGroupLayer* window = openAsMember(GROUP_TYPE_MY_CLAN, 7, kPlayer, {kPlayer});
    window->createFlag(eng::Point(100, 300));
    ASSERT_NE(window->getFlagLayer(), nullptr);
    eng::Node* mark = window->getFlagLayer()->getChildByTag(ZRGroupLayer::kFlagMarkTag);
    ASSERT_NE(mark, nullptr);
    const eng::Point start = mark->getPosition();
    // 0 and 11 are the neighbours of the valid range. The mark's place is checked too, since a
    // refused id must leave both the selection and the mark alone.
    for (int outside : {0, 11}) {
        window->setFlagId(outside);
        EXPECT_EQ(window->getSelectedFlag(), 0) << outside;
        EXPECT_EQ(mark->getPosition(), start) << outside;
    }
    window->setFlagId(10);
    EXPECT_EQ(window->getSelectedFlag(), 10);
    EXPECT_NEAR(mark->getPosition().x - start.x, 450, 0.01);
    EXPECT_NEAR(mark->getPosition().y, start.y, 0.01);
    // A flag's button carries its flag id as tag, so tag 3 selects flag 3.
    click(dynamic_cast<eng::Control*>(window->getFlagLayer()->getChildByTag(3)));
    EXPECT_EQ(window->getSelectedFlag(), 3);
}

}  // namespace
