/*
 * Checks the hall shop window, the exchange page and the VIP offer by building each one and
 * reading back its tabs, cards, counters and posts. Most tests set the player store first and
 * create the window after, because what it shows depends on the store at that moment. Rows and
 * columns are read through the data-source methods, while taps go through the touch dispatcher at
 * world coordinates worked out from the cards. A PostRecorder is made before the action it watches
 * and catches the notifications a window sends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/Store/ZRFirstChangeLayer.h"
#include "UI/Store/ZRHallShopBuyLayer.h"
#include "UI/Store/ZRHallShopBuyTableViewCell.h"
#include "UI/Store/ZRHallShopLayer.h"
#include "UI/Store/ZRHallShopTableViewCell.h"
#include "UI/Tutorial/ZRGuideDialog.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/label/LabelAtlas.h"
#include "engine/platform/Clock.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/ShopFixture.h"

namespace {

// Keeps a reference to each window it opens, so a test can go on using the raw pointers returned
// by open() and openExchange() until TearDown().
class ZRHallShopLayerTest : public ShopCardFixture {
protected:
    ZRHallShopLayer* open(int page)
    {
        ZRHallShopLayer* shop = ZRHallShopLayer::createWithType(page);
        EXPECT_NE(shop, nullptr);
        stage_->addChild(shop);
        windows_.emplace_back(shop);
        return shop;
    }

    ZRHallShopBuyLayer* openExchange(int type)
    {
        ZRHallShopBuyLayer* page = ZRHallShopBuyLayer::createByType(type);
        EXPECT_NE(page, nullptr);
        stage_->addChild(page);
        windows_.emplace_back(page);
        return page;
    }

    // The references go first, so that no window is still held here when the base class does its
    // own teardown.
    void TearDown() override
    {
        windows_.clear();
        ShopCardFixture::TearDown();
    }

    // Visible cards per row, top row first.
    static std::vector<int> cardsPerRow(ZRHallShopLayer* shop)
    {
        std::vector<int> rows;
        // The rows are asked of the shop as data source, not of the table, so rows outside the
        // visible part are counted too.
        const unsigned count = shop->numberOfCellsInTableView(shop->getTable());
        for (unsigned row = 0; row < count; ++row) {
            auto* cell = dynamic_cast<ZRHallShopTableViewCell*>(shop->tableCellAtIndex(shop->getTable(), row));
            int shown = 0;
            for (int i = 0; cell && i < ZRHallShopTableViewCell::kCards; ++i)
                shown += cell->getCard(i)->isVisible() ? 1 : 0;
            rows.push_back(shown);
        }
        return rows;
    }

    // A touch that stays on the table at the point, for the table's current touch.
    static void touchTable(ZRTableView* table, const eng::Point& world)
    {
        eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({9}, {world});
        touches.touchesEnded({9}, {world});
        (void)table;
    }

    std::vector<eng::RetainPtr<eng::Node>> windows_;
};

TEST_F(ZRHallShopLayerTest, PageZeroOpensTheResourcePageWithItsTabMarked)
{
    ZRHallShopLayer* shop = open(0);
    EXPECT_EQ(shop->getCurrentPage(), STORE_TYPE_RESOURCE);
    EXPECT_FALSE(shop->getTab(STORE_TYPE_RESOURCE)->isEnabled());
    EXPECT_TRUE(shop->getTab(STORE_TYPE_DEFENSE)->isEnabled());
    ASSERT_NE(shop->getItems(), nullptr);
    EXPECT_EQ(shop->getItems()->count(), 5u);
}

TEST_F(ZRHallShopLayerTest, RowsHoldThreeCardsAndAFullLastRowAddsAnEmptyOne)
{
    struct Case {
        int page;
        std::vector<int> rows;
    };
    // An item count n gives n / 3 + 1 rows: 5 resources make 2 rows of 3 and 2, 3 army items make
    // 2 rows of 3 and 0, 11 decorations make 4 rows, and 2 shields make 1.
    const Case cases[] = {
        {STORE_TYPE_RESOURCE, {3, 2}},
        {STORE_TYPE_ARMY, {3, 0}},
        {STORE_TYPE_DECORATION, {3, 3, 3, 2}},
        {STORE_TYPE_DEFENSE, {3, 3, 3, 2}},
        {STORE_TYPE_SHIELD, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(cardsPerRow(open(c.page)), c.rows);
    }
}

TEST_F(ZRHallShopLayerTest, AChangeOfPageMovesTheMarkAndTheSamePageChangesNothing)
{
    ZRHallShopLayer* shop = open(STORE_TYPE_RESOURCE);
    ZRButton* resources = shop->getTab(STORE_TYPE_RESOURCE);
    ZRButton* shields = shop->getTab(STORE_TYPE_SHIELD);
    // Comparing this pointer shows that neither a press of the marked tab nor a direct reload of
    // the same page replaces the list.
    eng::Array* before = shop->getItems();
    shop->menuButtonClicked(resources, 0);
    shop->reloadTableViewDataSource(STORE_TYPE_RESOURCE);
    EXPECT_EQ(shop->getItems(), before);

    shop->menuButtonClicked(shields, 0);
    eng::Director::getInstance()->stepFrame(0.2f);
    EXPECT_EQ(shop->getCurrentPage(), STORE_TYPE_SHIELD);
    EXPECT_TRUE(resources->isEnabled());
    EXPECT_EQ(resources->getPosition(), shop->tabPlace(0));
    EXPECT_FALSE(shields->isEnabled());
    // The marked tab sits 10 scaled units below its place, while the tab that lost the mark must
    // be exactly back on its own. The marker is shifted from the tab by 5% of the marker's width.
    EXPECT_FLOAT_EQ(shields->getPositionY(), shop->tabPlace(4).y - 10 * interfaceScale());
    EXPECT_FLOAT_EQ(shop->getSelectionMarker()->getPositionX(),
                    shields->getPositionX() + 0.05f * shop->getSelectionMarker()->getContentSize().width);
    EXPECT_EQ(shop->getItems()->count(), 2u);
}

TEST_F(ZRHallShopLayerTest, TheCountersKeepTheValuesOfTheOpening)
{
    store().setCurrentGold(321);
    store().setCurrentEnergy(654);
    store().setCurrentDiamond(987);
    ZRHallShopLayer* shop = open(STORE_TYPE_RESOURCE);
    store().updateCurrentDiamond(13);
    store().setCurrentGold(1);
    EXPECT_EQ(shop->getGoldCounter()->getString(), "321");
    EXPECT_EQ(shop->getWaterCounter()->getString(), "654");
    EXPECT_EQ(shop->getGemCounter()->getString(), "987");
}

TEST_F(ZRHallShopLayerTest, ATapOnAnEmptyPlaceDoesNothingAndOnACardBuysIt)
{
    // Hall level 2 and the large storages keep the building checks from refusing the hut, so the
    // result depends only on where the tap lands.
    placeHall(2);
    store().setMaxGoldStorage(100000);
    store().setMaxEnergyStorage(100000);
    ZRHallShopLayer* shop = open(STORE_TYPE_RESOURCE);
    ZRTableView* table = shop->getTable();
    // Taken from the table itself, unlike the cells in cardsPerRow(), because the dispatched touch
    // has to hit the cell on the stage. Row 1 holds items 3 and 4, so its place for item 5 is
    // empty.
    auto* row = dynamic_cast<ZRHallShopTableViewCell*>(table->cellAtIndex(1));
    ASSERT_NE(row, nullptr);
    PostRecorder selected({"NOTIFICATION_TAG_SHOP_SELECT_ITEM"});
    const eng::Size card = row->getCard(0)->getContentSize();
    ASSERT_GT(card.width, 0);
    // The empty third place of the second row.
    const eng::Point empty = row->convertToWorldSpace(row->getCard(2)->getPosition() + eng::Point(card.width / 2, card.height / 2));
    touchTable(table, empty);
    EXPECT_EQ(selected.count(), 0);
    // checkItem() is asked right after the tap, so it answers for that touch: no item lies under
    // it.
    EXPECT_EQ(shop->checkItem(table, row), nullptr);
    // The builder hut in the middle of it.
    const eng::Point hut = row->convertToWorldSpace(row->getCard(1)->getPosition() + eng::Point(card.width / 2, card.height / 2));
    touchTable(table, hut);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(dynamic_cast<eng::Integer*>(selected.objects()[0].get())->value(), ZR_BUILDING_BUILDER_HUT);
}

TEST_F(ZRHallShopLayerTest, TheBuyAndCloseButtonsPostTheirTags)
{
    ZRHallShopLayer* shop = open(STORE_TYPE_RESOURCE);
    PostRecorder buy({"NOTIFICATION_TAG_UI_SHOW_HALL_BUY_LAYER_OTHERMODE"});
    PostRecorder close({"NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER"});
    shop->getBuyButton()->sendActionsForControlEvents(eng::ControlEvent::TouchUpInside);
    shop->getCloseButton()->sendActionsForControlEvents(eng::ControlEvent::TouchUpInside);
    EXPECT_EQ(buy.count(), 1);
    ASSERT_EQ(close.count(), 1);
    EXPECT_EQ(close.objects()[0].get(), shop);
}

TEST_F(ZRHallShopLayerTest, TheBuilderHutLessonOpensOnTheResourcePageWithItsTip)
{
    // Step 22 makes the shop ignore the page it is asked for: it is opened with the defense page
    // but shows the resources.
    store().setGuideStep(22);
    dropQueuedRequests();
    ZRHallShopLayer* shop = open(STORE_TYPE_DEFENSE);
    EXPECT_EQ(shop->getCurrentPage(), STORE_TYPE_RESOURCE);
    ZRGuideDialog* dialog = ZRGuideManager::getInstance()->getDialogLayer();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FLOAT_EQ(dialog->getHoleWidth(), 256 * interfaceScale());
    EXPECT_TRUE(dialog->getArrow()->isVisible());
    std::vector<std::string> texts;
    collectTexts(dialog, texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "可增加建造队列"), texts.end());
    // The dialog belongs to the shared guide manager, so the step, the enabled areas and the
    // visibility are put back by hand and do not reach the next test.
    store().setGuideStep(100);
    dialog->hideAll();
    dialog->clearOnSetSprite();
    dialog->removeAllEnableRect();
    dialog->setVisible(false);
    dropQueuedRequests();
}

TEST_F(ZRHallShopLayerTest, TheSheetStaysWhileTheShopHoldsItAfterTheExchangePageGoes)
{
    ZRHallShopLayer* shop = open(STORE_TYPE_RESOURCE);
    ZRHallShopBuyLayer* exchange = openExchange(ZRHallShopBuyLayer::OPEN_OVER_SHOP);
    // The exchange page can be held by windows_, by the stage and by the autorelease pool. All
    // three let go here, so that its cleanup has run before the frame is looked up; the shop stays
    // in windows_ and keeps its hold on the sheet.
    windows_.pop_back();
    exchange->removeFromParent();
    eng::AutoreleasePool::current().drain();
    EXPECT_NE(eng::SpriteFrameCache::getInstance().spriteFrameByName(ZRHallShopTableItemLayer::kFaceFrame), nullptr);
    (void)shop;
}

struct OpenTypeCase {
    const char* name;
    int type;
    bool back;
    const char* closeTag;
};

class ExchangePageTest : public ZRHallShopLayerTest, public ::testing::WithParamInterface<OpenTypeCase> {};

TEST_P(ExchangePageTest, TheOpenTypeDecidesTheButtons)
{
    const OpenTypeCase& c = GetParam();
    ZRHallShopBuyLayer* page = openExchange(c.type);
    EXPECT_EQ(page->getBackButton() != nullptr, c.back);
    PostRecorder closed({c.closeTag});
    page->getCloseButton()->sendActionsForControlEvents(eng::ControlEvent::TouchUpInside);
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.objects()[0].get(), page);
    if (c.back) {
        PostRecorder back({"NOTIFICATION_TAG_UI_HIDE_HALL_BUY_LAYER_OTHERMODE"});
        page->getBackButton()->sendActionsForControlEvents(eng::ControlEvent::TouchUpInside);
        EXPECT_EQ(back.count(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    OpenTypes, ExchangePageTest,
    ::testing::Values(OpenTypeCase{"AsWindow", 0, false, "NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER"},
                      OpenTypeCase{"OverTheShop", 1, true, "NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER_WITHBUYSHOP"}),
    [](const ::testing::TestParamInfo<OpenTypeCase>& info) { return std::string(info.param.name); });

// Visible cards per column, upper then lower.
std::vector<std::pair<bool, bool>> columnsOf(ZRHallShopBuyLayer* page)
{
    std::vector<std::pair<bool, bool>> columns;
    const unsigned count = page->numberOfCellsInTableView(page->getTable());
    for (unsigned i = 0; i < count; ++i) {
        auto* column = dynamic_cast<ZRHallShopBuyTableViewCell*>(page->tableCellAtIndex(page->getTable(), i));
        columns.emplace_back(column->getUpperCard()->isVisible(), column->getLowerCard()->isVisible());
    }
    return columns;
}

TEST_F(ZRHallShopLayerTest, FiveItemsFillThreeColumnsTheLastWithItsUpperCardOnly)
{
    // Columns take two cards, and n items give n / 2 + 1 columns: 5 items make 3, the last with
    // only its upper card.
    const std::vector<std::pair<bool, bool>> expected = {{true, true}, {true, true}, {true, false}};
    EXPECT_EQ(columnsOf(openExchange(0)), expected);
}

class FourItemExchangeTest : public ZRHallShopLayerTest {
protected:
    std::string folder() const override { return ZR_TEST_FIXTURES "/shop_four"; }
};

TEST_F(FourItemExchangeTest, FourItemsEndInAnEmptyColumn)
{
    // An even count leaves a spare column: 4 / 2 + 1 = 3, with both cards of the third hidden.
    const std::vector<std::pair<bool, bool>> expected = {{true, true}, {true, true}, {false, false}};
    EXPECT_EQ(columnsOf(openExchange(1)), expected);
}

TEST_F(ZRHallShopLayerTest, ATapOnTheEmptyLowerPlaceDoesNothing)
{
    ZRHallShopBuyLayer* page = openExchange(0);
    // Column 2 has places for items 4 and 5; with five items the last index is 4, so its lower
    // place is empty.
    auto* last = dynamic_cast<ZRHallShopBuyTableViewCell*>(page->getTable()->cellAtIndex(2));
    ASSERT_NE(last, nullptr);
    PostRecorder loading({"NOTIFICATION_TAG_UI_SHOW_LODADING_LAYER"});
    const eng::Size card = last->getLowerCard()->getContentSize();
    const eng::Point lower = last->convertToWorldSpace(eng::Point(card.width / 2, card.height / 2));
    touchTable(page->getTable(), lower);
    EXPECT_EQ(page->checkItem(page->getTable(), last), nullptr);
    EXPECT_TRUE(dialogTexts().empty());
    EXPECT_TRUE(takeQueuedRequests().empty());
    EXPECT_TRUE(toasts_.toasts().empty());
}

struct VipCase {
    const char* name;
    unsigned end;
    double now;
    int delta;
    unsigned days;
};

class VipOfferTest : public ShopCardFixture, public ::testing::WithParamInterface<VipCase> {
protected:
    void SetUp() override
    {
        ShopCardFixture::SetUp();
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(ZRFirstChangeLayer::kSheet);
        // A manual clock makes the day count depend on the numbers of the case and not on the time
        // of the run.
        eng::Clock::setCurrent(&clock_);
    }
    void TearDown() override
    {
        // The clock is a member of the fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        eng::Clock::setCurrent(nullptr);
        ShopCardFixture::TearDown();
    }
    eng::ManualClock clock_;
};

TEST_P(VipOfferTest, TheDaysLeftCountAPartDayAsOne)
{
    const VipCase& c = GetParam();
    clock_.set(c.now);
    store().setTimeDelta(c.delta);
    store().setVipDate(c.end);
    // The clock, the time delta and the end date are all set before the offer is created. It is
    // not added to the stage, so the RetainPtr is what keeps it alive.
    const eng::RetainPtr<ZRFirstChangeLayer> offer(ZRFirstChangeLayer::create());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getDaysLeft(), c.days);
    EXPECT_EQ(offer->getNotVipLine()->isVisible(), c.days == 0);
    EXPECT_EQ(offer->getVipLeftLine()->isVisible(), c.days > 0);
    EXPECT_EQ(offer->getDayUnit()->isVisible(), c.days > 0);
    if (c.days > 0) {
        EXPECT_EQ(offer->getDayCount()->getString(), std::to_string(c.days));
    }
}

// The time left is rounded up to whole days: 1086400 - 1000000 = 86400 seconds is 1 day, and one
// second more makes 2. An end of 999999 has already passed and must give 0, not a negative or
// wrapped count.
INSTANTIATE_TEST_SUITE_P(
    Ends, VipOfferTest,
    ::testing::Values(VipCase{"NoVip", 0, 1000000, 0, 0}, VipCase{"OneWholeDay", 1086400, 1000000, 0, 1},
                      VipCase{"OneSecondMore", 1086401, 1000000, 0, 2}, VipCase{"EndPassed", 999999, 1000000, 0, 0},
                      VipCase{"ServerClockBehind", 1086400, 1000100, 100, 1}),
    [](const ::testing::TestParamInfo<VipCase>& info) { return std::string(info.param.name); });

TEST_F(ZRHallShopLayerTest, TheVipOfferSwallowsTouchesAndItsButtonsOpenTheExchangeOrClose)
{
    // VipOfferTest loads this sheet in its SetUp(); this test runs on the other fixture and has to
    // load it itself.
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(ZRFirstChangeLayer::kSheet);
    ZRFirstChangeLayer* offer = ZRFirstChangeLayer::create();
    stage_->addChild(offer);
    windows_.emplace_back(offer);
    eng::Touch outside(3, eng::Point(1, 1));
    EXPECT_TRUE(offer->touchBegan(&outside));
    PostRecorder buy({"NOTIFICATION_TAG_UI_SHOW_HALL_BUY_LAYER"});
    PostRecorder close({"NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER"});
    offer->payButtonClicked(nullptr, 0);
    offer->closeButtonClicked(nullptr, 0);
    ASSERT_EQ(buy.count(), 1);
    EXPECT_EQ(buy.objects()[0].get(), offer);
    ASSERT_EQ(close.count(), 1);
    EXPECT_EQ(close.objects()[0].get(), offer);
}

}  // namespace
