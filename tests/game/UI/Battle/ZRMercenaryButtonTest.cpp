/*
 * Checks the button that sells mercenary troops during a battle, from reading its offer to
 * applying the server's reply. An offer is built as JSON, a click queues a request and marks the
 * button as waiting, and a reply passed to resultOfBuyMercenary settles gems, troop list and next
 * price. Gems and troops live in singletons shared with the button, so tests set them before the
 * reply and read them after it. Clicks and replies are direct calls; no frames are stepped.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "UI/Battle/ZRMercenaryButton.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "engine/base/Array.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/label/LabelAtlas.h"
#include "engine/scene/Director.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/TestStage.h"

namespace {

// Counts the troop-list updates the purchases post.
class UpdateCounter : public eng::Object {
public:
    // Counts from construction on, so a test creates it after preparing the troop list and just
    // before the reply it wants to measure.
    UpdateCounter()
    {
        eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&UpdateCounter::onUpdate),
                                                           NOTIFICATION_TAG_BATTLE_UNIT_ARRAY_UPDATE);
    }
    // The counter is a local object registered by address; without this the centre could still
    // call it in the next case of a loop.
    ~UpdateCounter() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }

    int updates = 0;

private:
    void onUpdate(eng::Object*) { ++updates; }
};

class ZRMercenaryButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {"android-img"});
        VisibleArea::reset();
        // Pictures for kinds 1 to 10, the range of troop codes the tests treat as valid.
        for (int kind = 1; kind <= 10; ++kind)
            TestStage::addBlankFrame("battle_h" + std::to_string(kind) + ".png", 80, 100);
        TestStage::addBlankFrame("diamond_icon.png", 30, 30);
        TestStage::addBlankFrame("icon_lever.png", 10, 10);
        ZRResourcesManager::getInstance()->reset();
        ZRBattleUnitDataSource::getInstance()->resetData();
        dropQueuedRequests();
    }
    void TearDown() override
    {
        dropQueuedRequests();
        ZRBattleUnitDataSource::getInstance()->resetData();
        VisibleArea::reset();
        TestStage::close();
    }

    // An offer of `count` troops of the server code at `level` with the prices given.
    static eng::RetainPtr<ZRMercenaryButton> makeButton(const std::string& code, int level, int count,
                                                        const std::string& prices, int itemID = 7)
    {
        // makeButton("s04", 3, 5, "[10, 20, 50]") yields {"price": [10, 20, 50], "soldier": {"t":
        // "s04", "l": 3, "c": 5}}. The prices are pasted in as raw JSON, so the caller passes a
        // complete array.
        const std::string text = "{\"price\": " + prices + ", \"soldier\": {\"t\": \"" + code +
                                 "\", \"l\": " + std::to_string(level) + ", \"c\": " + std::to_string(count) + "}}";
        json_t* offer = parseJson(text);
        // Null for text that does not parse and for an offer the button refuses; the tests tell
        // success from refusal by this.
        ZRMercenaryButton* button = offer ? ZRMercenaryButton::create(*offer) : nullptr;
        // Releases the offer while the button lives on, so nothing later in a test may count on
        // the local offer. json_decref accepts null.
        json_decref(offer);
        if (button)
            button->setMercenaryItemID(itemID);
        return button;
    }

    // The purchase's reply as the server sends it on success.
    static void answer(ZRMercenaryButton& button, int price, int buyTimes)
    {
        // answer(button, 10, 1) sends price 10 as the gems paid and buyTimes 1 as the purchases
        // made so far. The key "storge" must keep this spelling: a reply without it counts as one
        // without purchases.
        json_t* reply = parseJson("{\"code\": 200, \"data\": {\"price\": " + std::to_string(price) +
                                  ", \"storge\": {\"buyTimes\": " + std::to_string(buyTimes) + "}}}");
        button.resultOfBuyMercenary(*reply);
        json_decref(reply);
    }

    // Takes any reply text, for refusals and incomplete data. It has to be valid JSON, as the
    // parsed value is dereferenced unchecked.
    static void answerWith(ZRMercenaryButton& button, const std::string& text)
    {
        json_t* reply = parseJson(text);
        button.resultOfBuyMercenary(*reply);
        json_decref(reply);
    }

    // Replaces the whole list, so indices used with troop() start from the items given here.
    static void setTroops(const std::vector<ZRBattleUnitItem*>& items)
    {
        eng::Array* list = eng::Array::create();
        for (ZRBattleUnitItem* item : items)
            list->addObject(item);
        ZRBattleUnitDataSource::getInstance()->setDataSource(list);
    }

    static ZRBattleUnitItem* troop(std::size_t index)
    {
        return static_cast<ZRBattleUnitItem*>(ZRBattleUnitDataSource::getInstance()->getDataSource()->objectAtIndex(index));
    }
};

TEST_F(ZRMercenaryButtonTest, ReadsTheOfferAndShowsTheFirstPrice)
{
    eng::RetainPtr<ZRMercenaryButton> button = makeButton("s04", 3, 5, "[10, 20, 50]");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getSoldierType(), 4);
    EXPECT_EQ(button->getSoldierLevel(), 3);
    EXPECT_EQ(button->getSoldierCount(), 5);
    EXPECT_EQ(button->getMercenaryItemID(), 7);
    EXPECT_EQ(button->getOnLoadData(), 0);
    EXPECT_EQ(button->getPrice(), 10);
    ASSERT_NE(button->getPriceLabel(), nullptr);
    // The label is checked apart from the value, since the two could drift apart.
    EXPECT_EQ(button->getPriceLabel()->getString(), "10");
}

// Tries a number just past the ten kinds, a wrong letter and an empty code; each must give null
// rather than a button with a made-up kind.
TEST_F(ZRMercenaryButtonTest, AnOfferWithoutATroopKindMakesNoButton)
{
    for (const char* code : {"s11", "x01", ""})
        EXPECT_FALSE(makeButton(code, 1, 1, "[1]")) << code;
}

TEST_F(ZRMercenaryButtonTest, PriceFollowsThePurchaseCountTheServerReports)
{
    eng::RetainPtr<ZRMercenaryButton> button = makeButton("s01", 1, 2, "[10, 20, 50]");
    ASSERT_TRUE(button);
    struct Case {
        int buyTimes;
        int price;
    };
    // The purchase count indexes the price list: 1 gives prices[1] = 20 and 2 gives 50. Counts 3
    // and 9 lie past the end and stay on the last price.
    const Case cases[] = {{1, 20}, {2, 50}, {3, 50}, {9, 50}};
    for (const Case& c : cases) {
        // The same button takes all four replies, so the price must come from the reported count
        // and not from a tally of replies.
        answer(*button, 0, c.buyTimes);
        EXPECT_EQ(button->getPrice(), c.price) << c.buyTimes;
        EXPECT_EQ(button->getPriceLabel()->getString(), std::to_string(c.price)) << c.buyTimes;
    }
}

TEST_F(ZRMercenaryButtonTest, AShortPriceListKeepsItsLastPriceAndAnEmptyOneCostsNothing)
{
    eng::RetainPtr<ZRMercenaryButton> one = makeButton("s01", 1, 2, "[15]");
    eng::RetainPtr<ZRMercenaryButton> none = makeButton("s01", 1, 2, "[]");
    ASSERT_TRUE(one && none);
    // Two purchases would index past the single entry, so the price stays 15.
    answer(*one, 15, 2);
    EXPECT_EQ(one->getPrice(), 15);
    EXPECT_EQ(none->getPrice(), 0);
}

TEST_F(ZRMercenaryButtonTest, APurchaseTakesThePaidGemsAndJoinsTheTroopList)
{
    struct Case {
        const char* name;
        int listLevel;
        std::size_t entries;
        int count;
        int initialCount;
    };
    // Kind 2 at level 3, 4 troops a purchase, over a list holding kind 2 with count 0 of 5.
    const Case cases[] = {
        {"same kind and level", 3, 1, 4, 9},
        {"same kind, other level", 2, 2, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* held = ZRBattleUnitItem::create(2, 5, static_cast<unsigned>(c.listLevel));
        // Lowers the count but leaves the initial count at 5, as for troops already used up.
        held->count = 0;
        setTroops({ZRBattleUnitItem::create(1, 3, 3), held});
        ZRResourcesManager::getInstance()->setCurrentDiamond(100);
        eng::RetainPtr<ZRMercenaryButton> button = makeButton("s02", 3, 4, "[10, 20, 50]");
        ASSERT_TRUE(button);
        UpdateCounter counter;
        answer(*button, 10, 1);

        // 100 gems less the 10 the reply names as paid.
        EXPECT_EQ(ZRResourcesManager::getInstance()->getCurrentDiamond(), 90u);
        EXPECT_EQ(counter.updates, 1);
        eng::Array* list = ZRBattleUnitDataSource::getInstance()->getDataSource();
        ASSERT_EQ(list->count(), 1 + c.entries);
        // The last entry is the bought one in both cases: index 1 after a merge, index 2 after an
        // addition.
        ZRBattleUnitItem* bought = troop(list->count() - 1);
        EXPECT_EQ(bought->roleType, 2);
        EXPECT_EQ(bought->level, 3);
        EXPECT_EQ(bought->count, c.count);
        EXPECT_EQ(bought->initialCount, c.initialCount);
        // The troop of another kind at the same level 3 must keep its count, so matching on level
        // alone would fail here.
        EXPECT_EQ(troop(0)->count, 3);
    }
}

// The first click sets the waiting mark, and the second is dropped because of it. The two battle
// flags pick the route, and with neither set the plain war route is used.
TEST_F(ZRMercenaryButtonTest, ADoubleTapSendsOneRequestOnTheRouteOfTheBattleKind)
{
    struct Case {
        bool campaign;
        bool clanWar;
        const char* route;
    };
    const Case cases[] = {
        {false, false, "war.warHandler.buy"},
        {true, false, "fb.fbHandler.buy"},
        {false, true, "war.cwdetailHandler.buy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        ZRBattleUnitDataSource::getInstance()->setIsFuben(c.campaign);
        ZRBattleUnitDataSource::getInstance()->setisGroupBattle(c.clanWar);
        eng::RetainPtr<ZRMercenaryButton> button = makeButton("s01", 1, 2, "[10]", 1003);
        ASSERT_TRUE(button);
        button->buttonClicked(button->getButton(), eng::ControlEvent::TouchUpInside);
        button->buttonClicked(button->getButton(), eng::ControlEvent::TouchUpInside);
        EXPECT_EQ(button->getOnLoadData(), 1);

        auto requests = takeQueuedRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_STREQ(requests[0]->getRoute(), c.route);
        // Item 1003 replaces the helper's default 7, which shows that the id set on the button is
        // the one sent.
        EXPECT_EQ(requestBody(*requests[0]), "{\"itemid\":1003}");
    }
}

TEST_F(ZRMercenaryButtonTest, ARefusalOrAReplyWithoutPurchasesChangesNothingAndAllowsAnotherTap)
{
    struct Case {
        const char* reply;
        bool toast;
    };
    // A code given as the text "200" is refused like a 500. The third reply succeeds but lacks the
    // purchase count, and its price of 10 must not be charged.
    const Case cases[] = {
        {"{\"code\": 500}", true},
        {"{\"code\": \"200\"}", true},
        {"{\"code\": 200, \"data\": {\"price\": 10}}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Same kind and level as the offer, so a purchase wrongly applied would show as 3 + 2 = 5.
        setTroops({ZRBattleUnitItem::create(1, 3, 1)});
        ZRResourcesManager::getInstance()->setCurrentDiamond(100);
        eng::RetainPtr<ZRMercenaryButton> button = makeButton("s01", 1, 2, "[10, 20]");
        ASSERT_TRUE(button);
        button->buttonClicked(button->getButton(), eng::ControlEvent::TouchUpInside);
        // Clears the first click's request, so the final count of 1 belongs to the click after the
        // reply.
        dropQueuedRequests();
        UpdateCounter counter;
        answerWith(*button, c.reply);

        EXPECT_EQ(button->getOnLoadData(), 0);
        EXPECT_EQ(button->getPrice(), 10);
        EXPECT_EQ(ZRResourcesManager::getInstance()->getCurrentDiamond(), 100u);
        EXPECT_EQ(troop(0)->count, 3);
        EXPECT_EQ(counter.updates, 0);
        button->buttonClicked(button->getButton(), eng::ControlEvent::TouchUpInside);
        EXPECT_EQ(takeQueuedRequests().size(), 1u);
    }
}

TEST_F(ZRMercenaryButtonTest, TheButtonGrowsOnNarrowerScreens)
{
    struct Case {
        eng::Size frame;
        float step;
    };
    // Height over width of the visible area: 0.75, 0.66 and 0.5625.
    const Case cases[] = {
        {eng::Size(1024, 768), 1.1f},
        {eng::Size(1000, 660), 1.35f},
        {eng::Size(1280, 720), 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.toString());
        // The frame size must change before the area is reset and the button made, because the
        // scale is chosen for the screen at that time.
        eng::Director::getInstance()->setFrameSize(c.frame);
        VisibleArea::reset();
        eng::RetainPtr<ZRMercenaryButton> button = makeButton("s01", 1, 2, "[10]");
        ASSERT_TRUE(button);
        const eng::Director* director = eng::Director::getInstance();
        // Turns a step in frame pixels into scene units. A visible height of 640 on a 768 frame,
        // for instance, gives 0.833, and the step 1.1 becomes about 0.917.
        const float visible = director->getVisibleSize().height / director->getFrameSize().height;
        EXPECT_NEAR(button->getButton()->getScale(), c.step * visible, 1e-4f);
    }
}

} // namespace
