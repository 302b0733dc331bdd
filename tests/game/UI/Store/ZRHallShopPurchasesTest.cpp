/*
 * Follows a tap on a shop card to its result: a toast for a refusal, a post for a building to be
 * placed, a question dialog, or a request to the server. A test sets the store, taps with
 * shopItemClicked() and, where a dialog opens, answers it by button number. onlyRequest() takes
 * the request from the queue and keeps it, so that the test can answer it and see how the card
 * reacts. Several limits are tried on both sides, for example with 49 and 50 gems.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/Tutorial/ZRGuideDialog.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "engine/touch/Touch.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShopFixture.h"

namespace {

constexpr const char* kSelectTag = "NOTIFICATION_TAG_SHOP_SELECT_ITEM";

class ZRHallShopPurchasesTest : public ShopCardFixture {
protected:
    // The body of the only request sent since the last look, or "" (a failure) without one.
    std::string onlyRequest(const char* route)
    {
        std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
        EXPECT_EQ(sent.size(), 1u);
        if (sent.size() != 1)
            return "";
        EXPECT_STREQ(sent[0]->getRoute(), route);
        // The request is kept alive in last_, because answer() needs it after this method returns;
        // the next successful call replaces it.
        last_ = std::move(sent[0]);
        return requestBody(*last_);
    }

    bool toasted(const std::string& text) const
    {
        // Looks through all toasts so far, for tests where an earlier one is still recorded.
        // Checks that compare the whole list also rule out extra toasts.
        for (const std::string& toast : toasts_.toasts())
            if (toast == text)
                return true;
        return false;
    }

    std::unique_ptr<ZRRequest> last_;
};

TEST_F(ZRHallShopPurchasesTest, TheCapIsCheckedBeforeTheHallLevel)
{
    placeHall(1);
    place(ZR_BUILDING_MORTAR);
    PostRecorder selected({kSelectTag});
    card(pageItem(STORE_TYPE_DEFENSE, ZR_BUILDING_MORTAR), STORE_TYPE_DEFENSE)->shopItemClicked(STORE_TYPE_DEFENSE);
    // Comparing the whole list proves that the tap stops at the cap message and does not go on to
    // one about the hall level.
    EXPECT_EQ(toasts_.toasts(), std::vector<std::string>{"不能建造更多的这种建筑，请先升级主城"});
    EXPECT_EQ(selected.count(), 0);
}

TEST_F(ZRHallShopPurchasesTest, AHallTooLowNamesTheLevelNeeded)
{
    // The magic towers share a cap that opens at hall 5, before the lightning tower's level 1
    // needs its hall 6.
    placeHall(5);
    card(pageItem(STORE_TYPE_DEFENSE, ZR_BUILDING_LIGHTNING_TOWER), STORE_TYPE_DEFENSE)->shopItemClicked(STORE_TYPE_DEFENSE);
    EXPECT_EQ(toasts_.toasts(), std::vector<std::string>{"需要升级主城到lv6"});
}

struct PriceCheckCase {
    const char* name;
    int type;
    unsigned goldCapacity;
    unsigned waterCapacity;
    unsigned gems;
    const char* toast;  // "" when the building passes
};

class BuildingPriceCheckTest : public ZRHallShopPurchasesTest, public ::testing::WithParamInterface<PriceCheckCase> {};

TEST_P(BuildingPriceCheckTest, PricesAreComparedWithTheStorageOrTheGems)
{
    const PriceCheckCase& c = GetParam();
    // At hall 7 the fire tower may be built, and after two towers bought with resources the
    // next one costs gems.
    placeHall(7);
    if (ZRHallShopDataManager::isMagicTower(c.type)) {
        place(ZR_BUILDING_LIGHTNING_TOWER);
        place(ZR_BUILDING_LIGHTNING_TOWER);
    }
    store().setMaxGoldStorage(c.goldCapacity);
    store().setMaxEnergyStorage(c.waterCapacity);
    // With no gold at all, a pass shows that the price is compared with what the storage can hold,
    // not with what the player owns.
    store().setCurrentGold(0);
    store().setCurrentDiamond(c.gems);
    PostRecorder selected({kSelectTag});
    const int page = c.type == ZR_BUILDING_GOLD_MINE ? STORE_TYPE_RESOURCE : STORE_TYPE_DEFENSE;
    card(pageItem(page, c.type), page)->shopItemClicked(page);
    if (c.toast[0]) {
        EXPECT_EQ(toasts_.toasts(), std::vector<std::string>{c.toast});
        EXPECT_EQ(selected.count(), 0);
    } else {
        EXPECT_TRUE(toasts_.toasts().empty());
        ASSERT_EQ(selected.count(), 1);
        const auto* type = dynamic_cast<const eng::Integer*>(selected.objects()[0].get());
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->value(), c.type);
    }
}

// The cases close in on each limit. The cannon fails with room for 200 gold and passes with room
// for 300. The fire tower fails with 499 gems despite large storages and passes with 500 gems and
// no storage, so the storages play no part in a gem price.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BuildingPriceCheckTest,
    ::testing::Values(PriceCheckCase{"GoldPriceAboveCapacity", ZR_BUILDING_CANNON, 200, 1000, 0, "储金币容量不够，请升级或建造更多的金库"},
                      PriceCheckCase{"GoldPriceWithinCapacityWithoutGold", ZR_BUILDING_CANNON, 300, 0, 0, ""},
                      PriceCheckCase{"WaterPriceAboveCapacity", ZR_BUILDING_GOLD_MINE, 1000, 100, 0, "圣水容量不够,请升级或建造更多的蓄水瓶"},
                      PriceCheckCase{"GemTowerOneGemShort", ZR_BUILDING_FIRE_TOWER, 100000, 100000, 499,
                                     "资源储量不够，请升级或建造更多的资源存储建筑"},
                      PriceCheckCase{"GemTowerExactGems", ZR_BUILDING_FIRE_TOWER, 0, 0, 500, ""}),
    [](const ::testing::TestParamInfo<PriceCheckCase>& info) { return std::string(info.param.name); });

TEST_F(ZRHallShopPurchasesTest, TheBuilderHutLessonLetsEveryTouchThrough)
{
    placeHall(2);
    store().setGuideStep(22);
    dropQueuedRequests();
    ZRGuideDialog* dialog = ZRGuideManager::getInstance()->getDialogLayer();
    ASSERT_NE(dialog, nullptr);
    dialog->removeAllEnableRect();
    card(pageItem(STORE_TYPE_RESOURCE, ZR_BUILDING_BUILDER_HUT), STORE_TYPE_RESOURCE)->shopItemClicked(STORE_TYPE_RESOURCE);
    EXPECT_TRUE(dialog->isVisible());
    const eng::Rect visible = VisibleArea::getVisibleRect();
    // The point lies 3 units inside the upper left corner. A false result means that the dialog
    // does not claim the touch, so the area opened by the tap reaches this far.
    eng::Touch corner(1, eng::Point(visible.origin.x + 3, visible.origin.y + visible.size.height - 3));
    EXPECT_FALSE(dialog->touchBegan(&corner));
    store().setGuideStep(100);
    dialog->removeAllEnableRect();
    dialog->setVisible(false);
    dropQueuedRequests();
}

TEST_F(ZRHallShopPurchasesTest, AGemItemCostingExactlyTheGemsIsOfferedAndOneMoreIsRefused)
{
    ZRHallShopTableItemLayer* box = card(listItem(STORE_TYPE_EXCHANGE, 4), STORE_TYPE_EXCHANGE);
    // The box costs 50 gems. One card serves both taps, which shows that the gems are read at the
    // tap and not when the card is built.
    store().setCurrentDiamond(49);
    box->shopItemClicked(STORE_TYPE_EXCHANGE);
    EXPECT_TRUE(dialogSays("您的宝石不足，购买失败！"));
    answerDialog(1);
    EXPECT_TRUE(takeQueuedRequests().empty());

    store().setCurrentDiamond(50);
    box->shopItemClicked(STORE_TYPE_EXCHANGE);
    EXPECT_TRUE(dialogSays("是否花50个宝石购买宝箱？"));
    answerDialog(1);
    EXPECT_EQ(onlyRequest("player.playerHandler.buy"), R"({"cnt":1,"type":"p300"})");
}

TEST_F(ZRHallShopPurchasesTest, AFullGoldExchangeAsksForExactlyTheMissingGold)
{
    store().setCurrentGold(400);
    ZRHallShopTableItemLayer* fill = card(listItem(STORE_TYPE_EXCHANGE, 1), STORE_TYPE_EXCHANGE);
    fill->shopItemClicked(STORE_TYPE_EXCHANGE);
    // The gold storage holds 1000, so 1000 - 400 = 600 is missing. The gem price comes from the
    // game's own conversion, which ties the dialog to that function without fixing the rate here.
    const std::string question = "是否花" + std::to_string(ZRResourcesManager::conversionGoldToDiamond(600)) + "个宝石兑换600金币？";
    EXPECT_TRUE(dialogSays(question));
    answerDialog(1);
    EXPECT_EQ(onlyRequest("player.playerHandler.buy"), R"({"cnt":100,"type":"gold"})");
}

TEST_F(ZRHallShopPurchasesTest, AFullStorageRefusesWithoutAsking)
{
    store().setCurrentGold(1000);
    card(listItem(STORE_TYPE_EXCHANGE, 1), STORE_TYPE_EXCHANGE)->shopItemClicked(STORE_TYPE_EXCHANGE);
    EXPECT_EQ(toasts_.toasts(), std::vector<std::string>{"购买金币失败，您的金库已满，不需要购买！"});
    EXPECT_TRUE(dialogTexts().empty());

    store().setCurrentEnergy(800);
    card(listItem(STORE_TYPE_EXCHANGE, 2), STORE_TYPE_EXCHANGE)->shopItemClicked(STORE_TYPE_EXCHANGE);
    EXPECT_TRUE(toasted("购买圣水失败，您的蓄水池装不下这么多圣水哦！"));
    EXPECT_TRUE(takeQueuedRequests().empty());
}

TEST_F(ZRHallShopPurchasesTest, AnsweringNoSendsNothing)
{
    store().setCurrentDiamond(500);
    card(listItem(STORE_TYPE_EXCHANGE, 0), STORE_TYPE_EXCHANGE)->shopItemClicked(STORE_TYPE_EXCHANGE);
    // Proves that a question was open; without this the empty queue would say nothing about the
    // answer.
    ASSERT_FALSE(dialogTexts().empty());
    answerDialog(2);
    EXPECT_TRUE(takeQueuedRequests().empty());
}

TEST_F(ZRHallShopPurchasesTest, AShieldIsBoughtAtOnceAndTooFewGemsComeBackAsAToast)
{
    // No dialog comes between the tap and the request, unlike for the gem items. The lack of gems
    // is learned from code 500 in the reply, which also ends the pending state so that the shield
    // can be tapped again.
    ZRHallShopTableItemLayer* shield = card(listItem(STORE_TYPE_SHIELD, 0), STORE_TYPE_SHIELD);
    shield->shopItemClicked(STORE_TYPE_SHIELD);
    EXPECT_EQ(onlyRequest("player.playerHandler.buy"), R"({"cnt":24,"type":"shield"})");
    answer(*last_, R"({"code": 500})");
    EXPECT_EQ(toasts_.toasts(), std::vector<std::string>{"宝石数量不够，购买失败！"});
    EXPECT_FALSE(shield->isPurchasePending());
}

TEST_F(ZRHallShopPurchasesTest, ASecondShieldTapWaitsForTheFirstReply)
{
    ZRHallShopTableItemLayer* shield = card(listItem(STORE_TYPE_SHIELD, 1), STORE_TYPE_SHIELD);
    shield->shopItemClicked(STORE_TYPE_SHIELD);
    // The card stays pending from the sending until the reply, so the second tap is dropped and
    // just one request is found.
    shield->shopItemClicked(STORE_TYPE_SHIELD);
    EXPECT_EQ(onlyRequest("player.playerHandler.buy"), R"({"cnt":48,"type":"shield"})");
    EXPECT_TRUE(shield->isPurchasePending());
    PostRecorder closed({"NOTIFICATION_TAG_UI_HIDE_ON_SHOW_MODAL"});
    answer(*last_, R"({"code": 200, "player": {"gem": 350, "gold": 5, "elixir": 6}})");
    EXPECT_EQ(store().getCurrentDiamond(), 350u);
    EXPECT_TRUE(toasted("购买成功！"));
    EXPECT_EQ(closed.count(), 1);
    // After the reply the card accepts a tap again, so a successful purchase ends the pending
    // state too.
    shield->shopItemClicked(STORE_TYPE_SHIELD);
    EXPECT_EQ(takeQueuedRequests().size(), 1u);
}

TEST_F(ZRHallShopPurchasesTest, OtherRefusalsAskToTryAgainAndASuccessWithoutPlayerDoesNothing)
{
    ZRHallShopTableItemLayer* shield = card(listItem(STORE_TYPE_SHIELD, 0), STORE_TYPE_SHIELD);
    shield->shopItemClicked(STORE_TYPE_SHIELD);
    onlyRequest("player.playerHandler.buy");
    answer(*last_, R"({"code": 501})");
    EXPECT_EQ(toasts_.toasts(), std::vector<std::string>{"购买失败，请重试！"});
    toasts_.clear();
    shield->shopItemClicked(STORE_TYPE_SHIELD);
    onlyRequest("player.playerHandler.buy");
    PostRecorder closed({"NOTIFICATION_TAG_UI_HIDE_ON_SHOW_MODAL"});
    // A code 200 without "player" gives neither the success toast nor the closing post. The toasts
    // were cleared above so that the empty list can prove it.
    answer(*last_, R"({"code": 200})");
    EXPECT_TRUE(toasts_.toasts().empty());
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(ZRHallShopPurchasesTest, AGemPackOrdersAndHandsTheOrderToThePaymentScreen)
{
    // One recorder counts both tags, so a count still at 1 after the reply proves that a
    // successful order leaves the loading layer up: a hide would make it 2.
    PostRecorder loading({"NOTIFICATION_TAG_UI_SHOW_LODADING_LAYER", "NOTIFICATION_TAG_UI_HIDE_LODADING_LAYER"});
    card(listItem(STORE_TYPE_EXCHANGE, 3), STORE_TYPE_EXCHANGE)->shopItemClicked(STORE_TYPE_EXCHANGE);
    EXPECT_EQ(loading.count(), 1);
    EXPECT_EQ(onlyRequest("player.playerHandler.purchasePartner"), R"({"from":"orv","product_id":"zr.gem.14000"})");
    LogCapture log;
    answer(*last_, R"({"code": 200, "amount": 648, "billno": 77, "product_id": "zr.gem.14000"})");
    const std::vector<std::string> lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "amount:648"), lines.end());
    // The order number of the reply, 77, must not appear in any log line, although the amount and
    // the title are logged.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("77"), std::string::npos) << line;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "title:一箱宝石"), lines.end());
    EXPECT_EQ(loading.count(), 1);
}

struct RefusedOrderCase {
    const char* name;
    const char* reply;
};

class RefusedOrderTest : public ZRHallShopPurchasesTest, public ::testing::WithParamInterface<RefusedOrderCase> {};

TEST_P(RefusedOrderTest, ARefusedOrderTakesTheLoadingLayerDownAndOpensNoPayment)
{
    card(listItem(STORE_TYPE_EXCHANGE, 3), STORE_TYPE_EXCHANGE)->shopItemClicked(STORE_TYPE_EXCHANGE);
    onlyRequest("player.playerHandler.purchasePartner");
    PostRecorder hidden({"NOTIFICATION_TAG_UI_HIDE_LODADING_LAYER"});
    LogCapture log;
    answer(*last_, GetParam().reply);
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_EQ(toasts_.toasts(), std::vector<std::string>{"订单创建失败，请重试！"});
    // An "amount:" line is logged when an order goes on to payment, as in the test of the accepted
    // order, so its absence stands for no payment.
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("amount:"), std::string::npos) << line;
}

// A code of 500 is refused although the reply names a product, and a code of 200 is refused when
// the product id is missing.
INSTANTIATE_TEST_SUITE_P(
    Replies, RefusedOrderTest,
    ::testing::Values(RefusedOrderCase{"RefusedCode", R"({"code": 500, "product_id": "zr.gem.14000"})"},
                      RefusedOrderCase{"NoProductId", R"({"code": 200, "amount": 1, "billno": 2})"},
                      RefusedOrderCase{"EmptyProductId", R"({"code": 200, "product_id": ""})"}),
    [](const ::testing::TestParamInfo<RefusedOrderCase>& info) { return std::string(info.param.name); });

TEST_F(ZRHallShopPurchasesTest, AGemPackWithoutProductIdDoesNothing)
{
    eng::Dictionary* pack = listItem(STORE_TYPE_EXCHANGE, 3);
    pack->removeObjectForKey("wap_product_id");
    PostRecorder loading({"NOTIFICATION_TAG_UI_SHOW_LODADING_LAYER"});
    card(pack, STORE_TYPE_EXCHANGE)->shopItemClicked(STORE_TYPE_EXCHANGE);
    EXPECT_EQ(loading.count(), 0);
    EXPECT_TRUE(takeQueuedRequests().empty());
}

TEST_F(ZRHallShopPurchasesTest, ADecorationAtItsCapOrPastTheStorageIsRefused)
{
    place(0x12001);
    card(pageItem(STORE_TYPE_DECORATION, 0x12001), STORE_TYPE_DECORATION)->shopItemClicked(STORE_TYPE_DECORATION);
    EXPECT_EQ(toasts_.toasts(), std::vector<std::string>{"不能建造更多的这种建筑"});
    toasts_.clear();
    // The second decoration has not been placed, so its cap does not stop it; the refusal comes
    // from a price above the room for 100 water.
    store().setMaxEnergyStorage(100);
    card(pageItem(STORE_TYPE_DECORATION, 0x12002), STORE_TYPE_DECORATION)->shopItemClicked(STORE_TYPE_DECORATION);
    EXPECT_EQ(toasts_.toasts(), std::vector<std::string>{"储量不够，请升级或建造更多的蓄水瓶"});
}

}  // namespace
