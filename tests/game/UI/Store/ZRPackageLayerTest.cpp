/*
 * Drives the player's bag from the list reply, through taps on its tiles, to the requests it sends
 * and the effects of their replies on the store. A test opens the bag over the running scene with
 * a canned list, taps or calls the bag, then answers the queued requests by hand, so it decides
 * when and in which order replies arrive. Store values such as camp capacity are set before the
 * tap or reply that depends on them. The popup layer, the sprite frame cache and the bag
 * configuration are shared between tests, so whatever is added there has to be taken out again.
 */
#include "tests/game/UI/Store/LaboratoryFixture.h"

#include "Building/ZRArmyCamp.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Scene/ZRMapScene.h"
#include "UI/Buildings/ZRSoldierPanel.h"
#include "UI/Store/ZROpenBoxLayer.h"
#include "UI/Store/ZRPackageLayer.h"
#include "UI/Store/ZRPackageViewCell.h"
#include "UI/Store/ZRRuneQuickMenu.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Value.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/scroll/TableViewCell.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {

// Ids of the shipped pack: p100 crystal, p101 gold, p103 gems, p300 a box, p302 the box that
// may yield crystal, p1004 a troop of housing space 5, p2011 a rune.
const char* const SevenItems = R"([{"id": "p101", "name": "金币", "type": "gold", "cnt": 3},
    {"id": "p103", "name": "宝石", "type": "gem", "cnt": 6},
    {"id": "p300", "name": "宝箱", "type": "box", "cnt": 4},
    {"id": "p1004", "name": "重甲兵卡", "type": "soldier", "cnt": 2},
    {"id": "p2011", "name": "统帅符文1级", "type": "rune", "cnt": 1},
    {"id": "p100", "name": "水晶", "type": "crystal", "cnt": 5},
    {"id": "p302", "name": "金宝箱", "type": "box", "cnt": 1}])";

// Places of the items in SevenItems, in the same order. They hold only until an item is removed:
// once the gems are gone, crystal moves from 5 to 4.
enum Item { Gold, Gem, Box, Troop, Rune, Crystal, CrystalBox };

class ZRPackageLayerTest : public LaboratoryFixture {
protected:
    // The rune menu hangs on the shared popup layer rather than on the bag, so closing the bag
    // does not cover it; left there, it would be found by the next test that looks for its tag.
    // Both go before the base fixture takes down its own parts.
    void TearDown() override
    {
        if (bag_)
            bag_->removeFromParent();
        bag_.reset();
        if (eng::Node* menu = ZRPopupPanelLayer::getInstance()->getChildByTag(ZRPackageLayer::RuneMenuTag))
            menu->removeFromParent();
        LaboratoryFixture::TearDown();
    }

    // Opens the bag over the scene and answers its list request with the reply.
    ZRPackageLayer* openBag(const std::string& reply)
    {
        bag_.reset(ZRPackageLayer::create());
        // A helper that returns a value cannot use ASSERT, so a failed creation is recorded here
        // and the caller gets null to assert on.
        EXPECT_NE(bag_.get(), nullptr);
        if (!bag_)
            return nullptr;
        eng::Director::getInstance()->getRunningScene()->addChild(bag_.get());
        answerOnly("player.bagHandler.show", reply);
        return bag_.get();
    }

    ZRPackageLayer* openWithItems(const std::string& items)
    {
        // Gives the ten troop kinds level 1 before the bag opens, so that the troop item has a
        // level to be shown and used with.
        eng::Array* levels = eng::Array::create();
        for (int kind = 1; kind <= 10; ++kind)
            levels->addObject(eng::Integer::create(1));
        store()->setTroopsLevel(levels);
        return openBag(R"({"code": 200, "bag": )" + items + "}");
    }

    // A finger down and up on the tile of that item, as the player taps it.
    void tapItem(int index)
    {
        // Row and tile come from dividing by the tiles in a row: at five to a row, index 6 is row
        // 1, tile 1.
        const unsigned rowIndex = static_cast<unsigned>(index / ZRPackageViewCell::TileCount);
        ZRTableView* table = bag_->getTableView();
        // Rows below the first come into sight as the table scrolls to its end.
        table->setContentOffset(rowIndex == 0 ? table->minContainerOffset() : eng::Point(0, 0));
        auto* row = dynamic_cast<ZRPackageViewCell*>(table->cellAtIndex(rowIndex));
        // An ASSERT in here leaves only this helper. The test that called it goes on and then
        // fails on its own expectations.
        ASSERT_NE(row, nullptr);
        ZRPropNode* tile = row->getTile(index % ZRPackageViewCell::TileCount);
        ASSERT_NE(tile, nullptr);
        tap(tile->getFrame());
    }

    // Writes the held list as one string such as "p101x3 p103x6", so a single comparison covers
    // ids, counts and order. Each item needs a string id. The values are borrowed from the bag's
    // list, so nothing is released here.
    std::string itemIds() const
    {
        std::string ids;
        json_t* items = bag_->getItems();
        for (size_t index = 0; index < json_array_size(items); ++index) {
            json_t* item = json_array_get(items, index);
            ids += (ids.empty() ? "" : " ") + std::string(json_string_value(json_object_get(item, "id"))) + "x" +
                   std::to_string(json_integer_value(json_object_get(item, "cnt")));
        }
        return ids;
    }

    // A second hold on the bag beside the scene's. A test about the bag being gone must reset this
    // as well as remove it from its parent.
    eng::RetainPtr<ZRPackageLayer> bag_;
};

TEST_F(ZRPackageLayerTest, AnEmptyOrMissingBagShowsTheMessageOnceAndNoTable)
{
    // A reply without a bag and one with an empty bag have to end in the same state.
    for (const char* reply : {R"({"code": 200})", R"({"code": 200, "bag": []})"}) {
        SCOPED_TRACE(reply);
        ZRPackageLayer* bag = openBag(reply);
        ASSERT_NE(bag, nullptr);
        EXPECT_NE(bag->getEmptyMessage(), nullptr);
        EXPECT_EQ(bag->getTableView(), nullptr);
        // The picture stands on the message's top edge, above its text.
        const auto* message = dynamic_cast<ZRShadowLabel*>(bag->getEmptyMessage());
        ASSERT_NE(message, nullptr);
        // The picture is found by the frame it displays, among the children of the table panel.
        const eng::SpriteFrame* empty = eng::SpriteFrameCache::getInstance().spriteFrameByName("pattern_norecords.png");
        const eng::Node* picture = nullptr;
        for (eng::Node* child : bag->getTablePanel()->getChildren())
            if (auto* sprite = dynamic_cast<eng::Sprite*>(child); sprite && sprite->isFrameDisplayed(empty))
                picture = child;
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->boundingBox().minY(), message->getLabel()->boundingBox().maxY());
        // The list is asked for again and comes back empty again; an unchanged number of children
        // shows that no second message or picture was stacked on the first.
        const size_t children = bag->getTablePanel()->getChildren().size();
        bag->getFBList();
        answerOnly("player.bagHandler.show", R"({"code": 200, "bag": []})");
        EXPECT_EQ(bag->getTablePanel()->getChildren().size(), children);
        // Taken off the scene so that the next reply opens a bag of its own; openBag then replaces
        // the held pointer.
        bag->removeFromParent();
    }
}

TEST_F(ZRPackageLayerTest, SevenItemsMakeTwoRowsAndTheEmptyTilesIgnoreTaps)
{
    ZRPackageLayer* bag = openWithItems(SevenItems);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->getEmptyMessage(), nullptr);
    EXPECT_EQ(bag->numberOfCellsInTableView(bag->getTableView()), 2u);
    // Seven items fill places 0 to 6, so the places from 7 on are the unfilled tiles of the second
    // row.
    for (int index = 7; index < 10; ++index) {
        SCOPED_TRACE(index);
        tapItem(index);
        EXPECT_TRUE(sentRequests().empty());
        EXPECT_EQ(bag->getInfoPanel(), nullptr);
    }
}

TEST_F(ZRPackageLayerTest, TappingATileActsOnItsKindAtOnce)
{
    const struct {
        Item item;
        const char* request;
    } cases[] = {{Gold, R"(player.bagHandler.use {"cnt":1,"item_id":"p101"})"},
                 {Gem, R"(player.bagHandler.use {"cnt":6,"item_id":"p103"})"},
                 {Crystal, R"(player.bagHandler.use {"cnt":1,"item_id":"p100"})"}};
    ZRPackageLayer* bag = openWithItems(SevenItems);
    ASSERT_NE(bag, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        // No reply is given between the taps, so the list keeps its order and the enum's places
        // stay right. Reading sentRequests also empties the queue, which is why each round sees
        // just its own request.
        tapItem(c.item);
        EXPECT_EQ(sentRequests(), std::vector<std::string>{c.request});
    }
}

// Neither kind is used by the tap itself: a box leads to a panel inside the bag, a rune to a menu
// on the popup layer, and no request goes out for either.
TEST_F(ZRPackageLayerTest, ABoxTileOpensItsContentsAndARuneTileTheMenuWithOneButton)
{
    ZRPackageLayer* bag = openWithItems(SevenItems);
    ASSERT_NE(bag, nullptr);
    tapItem(Box);
    EXPECT_TRUE(sentRequests().empty());
    ASSERT_NE(bag->getInfoPanel(), nullptr);
    EXPECT_EQ(bag->getInfoPanel()->getTitleLabel()->getString(), "宝箱");
    EXPECT_NE(bag->getOpenOneButton(), nullptr);
    EXPECT_FALSE(bag->getTablePanel()->isVisible());
    // The box panel had hidden the table, so the table is brought back before the rune tile is
    // tapped.
    bag->showTableLayer();
    EXPECT_EQ(bag->getInfoPanel(), nullptr);
    EXPECT_TRUE(bag->getTablePanel()->isVisible());

    tapItem(Rune);
    EXPECT_TRUE(sentRequests().empty());
    auto* menu = dynamic_cast<ZRRuneQuickMenu*>(ZRPopupPanelLayer::getInstance()->getChildByTag(9919));
    ASSERT_NE(menu, nullptr);
    int buttons = 0;
    // A successful cast adds 1, so this counts the buttons among the frame's direct children.
    for (eng::Node* child : menu->getFrame()->getChildren())
        buttons += dynamic_cast<ZRButton*>(child) != nullptr;
    EXPECT_EQ(buttons, 1);
}

TEST_F(ZRPackageLayerTest, TheInformationButtonIsIgnoredWhileInformationIsUp)
{
    ZRPackageLayer* bag = openWithItems(SevenItems);
    ASSERT_NE(bag, nullptr);
    bag->infoBtnClick(Gold);
    ZRMediumBasePanel* shown = bag->getInfoPanel();
    ASSERT_NE(shown, nullptr);
    bag->infoBtnClick(Gem);
    // The panel has to be the very same object, and the selection has to stay on gold too;
    // otherwise the page on show and the selected item would disagree.
    EXPECT_EQ(bag->getInfoPanel(), shown);
    EXPECT_EQ(bag->getSelectedIndex(), Gold);
}

TEST_F(ZRPackageLayerTest, TheConfirmButtonOfARunePageDoesNothing)
{
    ZRPackageLayer* bag = openWithItems(SevenItems);
    ASSERT_NE(bag, nullptr);
    // The page is opened through the information button rather than by tapping the tile, since a
    // tap would bring up the menu that must stay absent here.
    bag->infoBtnClick(Rune);
    ASSERT_NE(bag->getInfoPanel(), nullptr);
    bag->confirmClicked(nullptr, 0);
    EXPECT_TRUE(sentRequests().empty());
    EXPECT_EQ(ZRPopupPanelLayer::getInstance()->getChildByTag(9919), nullptr);
}

TEST_F(ZRPackageLayerTest, ATroopThatDoesNotFitIsRefusedWithTheToast)
{
    // The troop takes 5 places in a capacity of 20: 16 + 5 is 21 and is refused, 15 + 5 is exactly
    // 20 and is sent.
    const struct {
        int inUse;
        bool sent;
    } cases[] = {{16, false}, {15, true}};
    ZRPackageLayer* bag = openWithItems(SevenItems);
    ASSERT_NE(bag, nullptr);
    store()->setArmyCampsCapacity(20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inUse);
        store()->setCurrTroopCount(c.inUse);
        // Made anew in each round, so a toast from the refused case is not counted in the next
        // one.
        ToastRecorder toasts;
        tapItem(Troop);
        // Kept in a variable because reading the requests empties the queue, and both the number
        // and the text are checked.
        const std::vector<std::string> sent = sentRequests();
        EXPECT_EQ(sent.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(toasts.toasts().size(), c.sent ? 0u : 1u);
        if (!c.sent)
            EXPECT_EQ(toasts.toasts()[0], "兵营人口数超出上限，请先升级兵营！");
        else
            EXPECT_EQ(sent[0], R"(player.bagHandler.use {"cnt":1,"item_id":"p1004"})");
    }
}

// A troop use that leaves some keeps the tile with the new count; using the rest removes it.
TEST_F(ZRPackageLayerTest, TroopRepliesLowerTheCountThenRemoveTheItemAndArmTheArmy)
{
    // The troops' own pictures, as the game has them loaded on the base.
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    // Loaded before the bag opens and removed at the end of the test, as the frame cache outlives
    // it.
    ASSERT_TRUE(frames.addSpriteFramesWithFile(ZRSoldierPanel::BigPictureSheet));
    ZRPackageLayer* bag = openWithItems(SevenItems);
    ASSERT_NE(bag, nullptr);
    store()->setArmyCampsCapacity(100);
    // The steps build on each other: the two troop cards become one, then the item disappears and
    // the others close up.
    const struct {
        int used;
        const char* items;
        const char* toast;
    } steps[] = {{1, "p101x3 p103x6 p300x4 p1004x1 p2011x1 p100x5 p302x1", "您使用了1个重甲兵卡"},
                 {1, "p101x3 p103x6 p300x4 p2011x1 p100x5 p302x1", "您使用了1个重甲兵卡"}};
    // Running total over the steps; with 5 places to a troop, the store should count 5 after the
    // first reply and 10 after the second.
    int troops = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.items);
        ToastRecorder toasts;
        tapItem(Troop);
        answerOnly("player.bagHandler.use", R"({"code": 200, "data": {"cnt": )" + std::to_string(s.used) + "}}");
        troops += s.used;
        EXPECT_EQ(itemIds(), s.items);
        ASSERT_EQ(toasts.toasts().size(), 1u);
        EXPECT_EQ(toasts.toasts()[0], s.toast);
        EXPECT_EQ(store()->getCurrTroopCount(), 5 * troops);
        // The army is keyed by the troop's kind as text, and p1004 is kind 4. It may not exist
        // before the first troop, so a missing army is turned into a null that the next line
        // reports.
        eng::Dictionary* entry = store()->getArmy() ? store()->getArmy()->dictionaryForKey("4") : nullptr;
        ASSERT_NE(entry, nullptr);
        const auto* held = dynamic_cast<const eng::Integer*>(entry->objectForKey("cnt"));
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->value(), troops);
        // The entry keeps both a number and a list of troops, and the two have to grow together.
        EXPECT_EQ(entry->arrayForKey("troops")->count(), static_cast<size_t>(troops));
    }
    EXPECT_EQ(bag->numberOfCellsInTableView(bag->getTableView()), 2u);
    EXPECT_TRUE(bag->getTablePanel()->isVisible());
    frames.removeSpriteFramesFromFile(ZRSoldierPanel::BigPictureSheet);
}

TEST_F(ZRPackageLayerTest, ResourceRepliesCreditAndAGemReplyRemovesTheWholeItem)
{
    ZRPackageLayer* bag = openWithItems(SevenItems);
    ASSERT_NE(bag, nullptr);
    store()->setCurrentDiamond(10);
    tapItem(Gem);
    // The request was for 6 gems but the reply says 2. The credit follows the reply, 10 + 2 = 12,
    // while the item goes as a whole instead of staying with 4.
    answerOnly("player.bagHandler.use", R"({"code": 200, "data": {"cnt": 2}})");
    EXPECT_EQ(itemIds(), "p101x3 p300x4 p1004x2 p2011x1 p100x5 p302x1");
    EXPECT_EQ(store()->getCurrentDiamond(), 12u);

    tapItem(0);
    // Gold, unlike gems, is lowered by the replied count: 3 - 1 leaves 2.
    answerOnly("player.bagHandler.use", R"({"code": 200, "data": {"cnt": 1}})");
    EXPECT_EQ(itemIds(), "p101x2 p300x4 p1004x2 p2011x1 p100x5 p302x1");

    const unsigned quartz = store()->getCurrentQuartz();
    tapItem(4);  // crystal, now fifth
    answerOnly("player.bagHandler.use", R"({"code": 200, "data": {"cnt": 1}})");
    // A successful crystal reply leaves both the item's count and the quartz as they were.
    EXPECT_EQ(itemIds(), "p101x2 p300x4 p1004x2 p2011x1 p100x5 p302x1");
    EXPECT_EQ(store()->getCurrentQuartz(), quartz);

    tapItem(0);
    // The code decides: with 500 the count in the data is ignored and the gold stays at 2.
    answerOnly("player.bagHandler.use", R"({"code": 500, "data": {"cnt": 1}})");
    EXPECT_EQ(itemIds(), "p101x2 p300x4 p1004x2 p2011x1 p100x5 p302x1");
}

TEST_F(ZRPackageLayerTest, TheOpenButtonsAskForOneOrAllBoxesAndTheTitleSaysHowMany)
{
    // Opening all asks for the whole stack of 4, opening one for a single box, and the title
    // repeats the number asked for.
    const struct {
        bool all;
        const char* request;
        const char* title;
    } cases[] = {{true, R"(player.bagHandler.openBox {"cnt":4,"item_id":"p300"})", "开启了4个宝箱"},
                 {false, R"(player.bagHandler.openBox {"cnt":1,"item_id":"p300"})", "开启了1个宝箱"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        ZRPackageLayer* bag = openWithItems(SevenItems);
        ASSERT_NE(bag, nullptr);
        bag->infoBtnClick(Box);
        tap(c.all ? bag->getOpenAllButton() : bag->getOpenOneButton());
        // The request itself is needed here, not just its text, because the reply is delivered to
        // it further down.
        std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(std::string(sent[0]->getRoute()) + " " + requestBody(*sent[0]), c.request);
        // One prize comes back in both rounds, so a title that says 4 must be counting boxes and
        // not prizes.
        deliver(*sent[0], R"({"code": 200, "data": [{"id": "p101", "cnt": 5000}]})");
        // Opening changes what the bag holds, so the bag asks for its list anew as soon as the
        // reply is in.
        EXPECT_EQ(sentRequests(), std::vector<std::string>{"player.bagHandler.show {}"});
        ASSERT_NE(bag->getResultPanel(), nullptr);
        EXPECT_EQ(bag->getResultPanel()->getTitleLabel()->getString(), c.title);
        EXPECT_FALSE(bag->getTablePanel()->isVisible());
        EXPECT_FALSE(bag->getInfoPanel()->isVisible());
        // Closes the results together with the box page hidden beneath them, so the player lands
        // on the table and not back on the page.
        bag->hideOpenBoxLayer();
        EXPECT_EQ(bag->getResultPanel(), nullptr);
        EXPECT_EQ(bag->getInfoPanel(), nullptr);
        EXPECT_TRUE(bag->getTablePanel()->isVisible());
        bag->removeFromParent();
    }
}

// Crystal is credited and still listed; a second reply while results are up credits too but
// leaves the panel on show as it was.
TEST_F(ZRPackageLayerTest, CrystalPrizesAreCreditedAndListedAndResultsStayWhileUp)
{
    ZRPackageLayer* bag = openWithItems(SevenItems);
    ASSERT_NE(bag, nullptr);
    const unsigned quartz = store()->getCurrentQuartz();
    bag->infoBtnClick(CrystalBox);
    bag->openOneBox();
    const char* prizes = R"({"code": 200, "data": [{"id": "p100", "cnt": 30}, {"id": "p2011", "cnt": 1}]})";
    answerOnly("player.bagHandler.openBox", prizes);
    EXPECT_EQ(store()->getCurrentQuartz(), quartz + 30);
    ZRMediumBasePanel* results = bag->getResultPanel();
    ASSERT_NE(results, nullptr);
    ZROpenBoxLayer* list = nullptr;
    // Keeps the first prize list found among the panel's children and passes over the rest.
    for (eng::Node* child : results->getChildren())
        list = list ? list : dynamic_cast<ZROpenBoxLayer*>(child);
    ASSERT_NE(list, nullptr);
    // Two prizes share one row.
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTableView()), 1u);
    const size_t children = bag->getChildren().size();

    // Empties the queue of the list request that followed the first opening, so that the next
    // answer meets only the new opening.
    sentRequests();
    bag->openOneBox();
    answerOnly("player.bagHandler.openBox", prizes);
    // The second reply credits another 30 on top of the first, although the results on show are
    // not rebuilt.
    EXPECT_EQ(store()->getCurrentQuartz(), quartz + 60);
    EXPECT_EQ(bag->getResultPanel(), results);
    EXPECT_EQ(bag->getChildren().size(), children);
    // Answers the list request sent after the second opening; the held items are replaced even
    // while the results are up.
    answerOnly("player.bagHandler.show", R"({"code": 200, "bag": [{"id": "p101", "cnt": 1, "type": "gold"}]})");
    EXPECT_EQ(itemIds(), "p101x1");
}

// The window outlives its requests: a reply that comes after it closed still takes effect.
TEST_F(ZRPackageLayerTest, EachUseReplyGoesToTheItemItUsedWhateverIsSelectedSince)
{
    ZRPackageLayer* bag = openWithItems(SevenItems);
    ASSERT_NE(bag, nullptr);
    store()->setArmyCampsCapacity(100);
    store()->setMaxGoldStorage(1000);
    store()->setCurrentGold(100);
    // Both requests are left waiting, so gold is the selected item by the time the troop's reply
    // arrives.
    tapItem(Troop);
    tapItem(Gold);
    std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 2u);

    // The troop's count drops from 2 to 1 and gold keeps its 3, which would be the other way round
    // if the reply followed the selection.
    deliver(*sent[0], R"({"code": 200, "data": {"cnt": 1}})");
    EXPECT_EQ(itemIds(), "p101x3 p103x6 p300x4 p1004x1 p2011x1 p100x5 p302x1");
    EXPECT_EQ(store()->getCurrTroopCount(), 5);
    ASSERT_NE(store()->getArmy()->dictionaryForKey("4"), nullptr);

    deliver(*sent[1], R"({"code": 200, "data": {"cnt": 1}})");
    EXPECT_EQ(itemIds(), "p101x2 p103x6 p300x4 p1004x1 p2011x1 p100x5 p302x1");
    // The reply's count of 1 is added to the 100 held, well within the storage of 1000 set above.
    EXPECT_EQ(store()->getCurrentGold(), 101u);
    // The selection is still on gold, and its count has followed the reply from 3 to 2.
    EXPECT_EQ(bag->getSelectedCount(), 2);
}

TEST_F(ZRPackageLayerTest, AReplyAfterTheBagClosedStillCredits)
{
    ZRPackageLayer* bag = openWithItems(SevenItems);
    ASSERT_NE(bag, nullptr);
    store()->setCurrentDiamond(0);
    tapItem(Gem);
    std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 1u);
    // Both holds are dropped, the scene's and the test's, before the reply comes. The credit must
    // therefore reach the store without needing the bag on screen.
    bag->removeFromParent();
    bag_.reset();
    deliver(*sent[0], R"({"code": 200, "data": {"cnt": 6}})");
    EXPECT_EQ(store()->getCurrentDiamond(), 6u);
}

TEST_F(ZRPackageLayerTest, TheRuneSetUpClosesTheBagAndWithoutAHallOpensNothing)
{
    ZRPackageLayer* bag = openWithItems(SevenItems);
    ASSERT_NE(bag, nullptr);
    // Counts the posts of the notification that closes the modal layer, which is how the test sees
    // the bag asking to be closed.
    TagCounter closed("NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER");
    tapItem(Rune);
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    ASSERT_NE(popups->getChildByTag(9919), nullptr);
    const size_t shown = popups->getChildren().size();
    bag->useRune();
    EXPECT_EQ(closed.posts, 1);
    EXPECT_EQ(popups->getChildByTag(9919), nullptr);
    // One fewer than before: the rune menu has gone and nothing has taken its place, as this test
    // places no hall.
    EXPECT_EQ(popups->getChildren().size(), shown - 1);
}

TEST_F(ZRPackageLayerTest, TheTroopPageIsTheTroopPanelAndTheBagReleasesItsPicturesThroughTheCount)
{
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    // The test holds the troop pictures itself, next to whatever the troop page takes. Closing the
    // bag may give back only the bag's share, so the frame looked up after the close must still be
    // there.
    ASSERT_TRUE(frames.addSpriteFramesWithFile(ZRSoldierPanel::BigPictureSheet));
    ZRPackageLayer* bag = openWithItems(SevenItems);
    ASSERT_NE(bag, nullptr);
    bag->infoBtnClick(Troop);
    auto* panel = dynamic_cast<ZRSoldierPanel*>(bag->getInfoPanel());
    ASSERT_NE(panel, nullptr);
    // The item's configured kind, 4 for p1004, becomes the role shown by the panel.
    EXPECT_EQ(panel->getSoldier(), static_cast<ZR_ROLE_TYPE>(4));
    bag->removeFromParent();
    bag_.reset();
    EXPECT_NE(frames.spriteFrameByName("soldier_b8.png"), nullptr);
    frames.removeSpriteFramesFromFile(ZRSoldierPanel::BigPictureSheet);
}

} // namespace

namespace {

// Camps with 3 and 10 places free on the own base: a troop of housing space 5 goes to the
// first, which it overfills, and none to the second.
TEST_F(ZRPackageLayerTest, UsedTroopsGoToTheFirstCampWithRoomEvenPastItsCapacity)
{
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile(ZRSoldierPanel::BigPictureSheet));
    for (const char* name : {"building_ground_5x5.png", "building_shadow_5x5.png", "building_army_camp_1.png", "camp_fire_1.png"})
        TestStage::addBlankFrame(name, 40, 20);
    eng::RetainPtr<ZRMapScene> scene(ZRMapScene::create());
    scene->initial();
    // The store has to know the scene before the reply arrives, since the camps that receive the
    // troop are found through it. The pointer is cleared at the end, before the scene is let go.
    store()->setMapScene(scene.get());
    std::vector<eng::RetainPtr<ZRArmyCamp>> camps;
    for (const int room : {3, 10}) {
        camps.emplace_back(ZRArmyCamp::createArmyCamp());
        camps.back()->init(ZRMapBuildingFactory::getBuildingConfigByType(ZR_BUILDING_ARMY_CAMP), 1);
        // The size is read after the camp was added, so the camps stand at x 15 and 20, five
        // apart.
        camps.back()->setCoordinate(ZRMapCoordinate(10 + 5 * static_cast<int>(camps.size()), 10));
        camps.back()->setCapacity(room);
        scene->addMapObject(camps.back().get());
    }
    ZRPackageLayer* bag = openWithItems(SevenItems);
    ASSERT_NE(bag, nullptr);
    // The sum of both camps, 3 + 10. The troop's 5 places fit this total, so the use is allowed
    // even though the first camp alone is too small.
    store()->setArmyCampsCapacity(13);
    store()->setCurrTroopCount(0);
    tapItem(Troop);
    answerOnly("player.bagHandler.use", R"({"code": 200, "data": {"cnt": 1}})");
    ASSERT_NE(camps[0]->getSoldiers(), nullptr);
    EXPECT_EQ(camps[0]->getSoldiers()->count(), 1u);
    // A camp that received nothing may have no list at all or an empty one; both count as no
    // troops.
    EXPECT_TRUE(!camps[1]->getSoldiers() || camps[1]->getSoldiers()->count() == 0);
    for (const auto& camp : camps)
        scene->removeMapObject(camp.get());
    store()->setMapScene(nullptr);
    frames.removeSpriteFramesFromFile(ZRSoldierPanel::BigPictureSheet);
}

// A troop item whose configured kind is past the last troop, or whose kind houses in no
// room, is refused when tapped and its reply, should one come, changes nothing.
TEST_F(ZRPackageLayerTest, ATroopOfAnUnknownKindChangesNothing)
{
    // The shared configuration itself is extended, before the bag opens, and the entry is removed
    // at the end so that other tests do not meet it.
    eng::Dictionary* config = TechnologyConfigCache::getInstance()->getBagConfigDict();
    eng::Dictionary* entry = eng::Dictionary::create();
    entry->setObject(eng::String::create("soldier"), "type");
    // One past the ten kinds that openWithItems gives a level.
    entry->setObject(eng::String::create("11"), "subType");
    entry->setObject(eng::String::create("怪兵卡"), "name");
    config->setObject(entry, "p1999");
    ZRPackageLayer* bag = openWithItems(R"([{"id": "p1999", "name": "怪兵卡", "type": "soldier", "cnt": 2}])");
    ASSERT_NE(bag, nullptr);
    store()->setArmyCampsCapacity(100);
    tapItem(0);
    EXPECT_TRUE(sentRequests().empty());
    // Calls the use step directly, past the tap that was already refused.
    bag->useSelectedProp(0);
    json_t* reply = parseJson(R"({"code": 200, "data": {"cnt": 1}})");
    // No request went out that could be answered, so the reply is handed straight to its handler;
    // the item keeps its count of 2 and no army entry appears.
    bag->resultOfUseSoldier(*reply, nullptr);
    json_decref(reply);
    EXPECT_EQ(itemIds(), "p1999x2");
    EXPECT_EQ(store()->getCurrTroopCount(), 0);
    EXPECT_EQ(store()->getArmy() ? store()->getArmy()->dictionaryForKey("11") : nullptr, nullptr);
    config->removeObjectForKey("p1999");
}

} // namespace
