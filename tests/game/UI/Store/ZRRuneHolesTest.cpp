/*
 * Drives the rune page of a ZRTechnologyPanel against scripted server answers: holes are opened,
 * filled and emptied, and the results are read back from page children, dialog texts, queued
 * requests and the store. A test opens a panel from two JSON lists, the holes and the bag, then
 * acts by touches or by calling the panel's confirm handlers directly. A request waits in a queue
 * until the test takes it or answers it, so the state before the answer can be checked too. The
 * helpers work on the fixture's panel_, so a test that opens several panels removes the old one
 * before it opens the next.
 */
#include "tests/game/UI/Store/LaboratoryFixture.h"

#include "Data/PackageRuneRecord.h"
#include "Data/RuneHoleRecord.h"
#include "UI/Store/ZRPackageViewCell.h"
#include "UI/Store/ZRRuneQuickMenu.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {

// Rune 1 of each kind in the shipped pack: p2011 (army camp, type 1), p2021 (type 2), ...
const char* const FiveHoles = R"([{"actived": 1, "id": "p2021", "price": 0}, {"actived": 1, "id": "", "price": 0},
    {"actived": 0, "id": "", "price": 100}, {"actived": 0, "id": "", "price": 200},
    {"actived": 0, "id": "", "price": 300}])";
// Tile 0 is p2011 and tile 1 is p2031, in the order of the list. Neither is of the kind of p2021
// in hole 0 of FiveHoles, so both can be set there. bagIds() writes this bag as "p2011x1 p2031x2".
const char* const Bag = R"([{"id": "p2011", "cnt": 1, "type": "rune", "name": "统帅符文1级"},
    {"id": "p2031", "cnt": 2, "type": "rune", "name": "急速符文1级"}])";

// Builds a list of five holes whose first four are open; an empty id makes an open hole without a
// rune. The fifth has no rune and is locked when fifthActive is 0. The ids are pasted into the
// JSON as they are, so they must not hold quotes or backslashes.
std::string holes(const std::string& first, const std::string& second, const std::string& third,
                  const std::string& fourth, int fifthActive)
{
    return R"([{"actived": 1, "id": ")" + first + R"(", "price": 0}, {"actived": 1, "id": ")" + second +
           R"(", "price": 0}, {"actived": 1, "id": ")" + third + R"(", "price": 0}, {"actived": 1, "id": ")" +
           fourth + R"(", "price": 0}, {"actived": )" + std::to_string(fifthActive) +
           R"(, "id": "", "price": 500}])";
}

class ZRRuneHolesTest : public LaboratoryFixture {
protected:
    // Finds only direct children of the inlay page. Null means that nothing with that tag is
    // drawn, which the tests take as proof that a hole has no rune, no lock or no price. panel_
    // must be set.
    eng::Node* pageChild(int tag) const { return panel_->getRuneInlayPage()->getChildByTag(tag); }

    // A pattern counts as turning while it has at least one running action; a hole without a
    // pattern counts as still.
    bool patternTurns(int hole) const
    {
        eng::Node* pattern = pageChild(ZRTechnologyPanel::HolePatternTagBase + hole);
        return pattern && pattern->numberOfRunningActions() > 0;
    }

    // A bag tile chosen as a tap on it would choose it, then the quick menu's button.
    void setUpBagRune(int position)
    {
        // The positions used here, 0 and 1, both lie in the first row, so cell 0 is enough. A
        // position in a later row would need its own cell.
        auto* row = dynamic_cast<ZRPackageViewCell*>(panel_->getRuneTable()->cellAtIndex(0));
        // An ASSERT returns from this helper only, which is why it returns void; the calling test
        // runs on after a failure here.
        ASSERT_NE(row, nullptr);
        ZRPropNode* tile = row->getTile(position);
        eng::Sprite* frame = tile->getFrame();
        // The frame's position is given in its parent's space, so the parent has to convert it,
        // not the frame itself.
        const eng::Point at = frame->getParent()->convertToWorldSpace(frame->getPosition());
        eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
        // The same touch id begins and ends at one point, which makes a tap and not a drag of the
        // table.
        touches.touchesBegan({1}, {at});
        touches.touchesEnded({1}, {at});
        ASSERT_EQ(panel_->getChosenPosition(), position);
        // The quick menu hangs on the shared popup layer and not in the panel, so it is looked up
        // there.
        auto* menu = dynamic_cast<ZRRuneQuickMenu*>(ZRPopupPanelLayer::getInstance()->getChildByTag(700));
        ASSERT_NE(menu, nullptr);
        // The handler is called without touching the menu's button. It has to take the menu down
        // itself, as the next line checks.
        panel_->runeMenuButtonClicked();
        EXPECT_EQ(ZRPopupPanelLayer::getInstance()->getChildByTag(700), nullptr);
    }

    // The hole's rune taken out as its quick menu and the confirmation would do it.
    void removeFromHole(int hole)
    {
        // A filled hole opens the same quick menu as a bag tile. The panel remembers which was
        // touched last, so this tap must come before the handler below.
        tap(panel_->getHoleButton(hole));
        ASSERT_NE(ZRPopupPanelLayer::getInstance()->getChildByTag(700), nullptr);
        // For a bag tile this handler goes on to the set-up; for a hole it only asks, and nothing
        // is sent before confirmDestroyRune().
        panel_->runeMenuButtonClicked();
        ASSERT_EQ(dialogText(), "卸下符文后，您将失去符文所带来的\n加成效果，是否确认卸下该符文？");
        panel_->confirmDestroyRune();
    }

};

TEST_F(ZRRuneHolesTest, TheFiveHolesShowRuneEmptyAndLockedHolesWithTheNextPrice)
{
    // Counts from before the panel opens, because the notification is posted while the opening
    // list is handled; a counter made later would miss it.
    TagCounter loaded("NOTIFICATION_TAG_RUNE_LOAD_RUNE_LIST_DONE");
    ZRTechnologyPanel* panel = openWithRunes(FiveHoles, Bag);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(loaded.posts, 1);
    EXPECT_EQ(panel->getBusyMask(), nullptr);
    EXPECT_NE(dynamic_cast<ZRRuneSprite*>(pageChild(ZRTechnologyPanel::HoleRuneTagBase)), nullptr);
    EXPECT_TRUE(patternTurns(0));
    // Hole 1 is open and empty, holes 2 to 4 are locked, so a lock is expected from hole 2 on. A
    // hole has its button in either state.
    for (int hole = 1; hole < 5; ++hole) {
        SCOPED_TRACE(hole);
        EXPECT_EQ(pageChild(ZRTechnologyPanel::HoleRuneTagBase + hole), nullptr);
        EXPECT_FALSE(patternTurns(hole));
        EXPECT_EQ(pageChild(ZRTechnologyPanel::HoleLockTagBase + hole) != nullptr, hole >= 2);
        EXPECT_NE(panel->getHoleButton(hole), nullptr);
    }
    // Three holes are locked at 100, 200 and 300, but the page has one price group, and it shows
    // the price of the first locked hole.
    eng::Node* group = pageChild(ZRTechnologyPanel::HolePriceGroupTag);
    ASSERT_NE(group, nullptr);
    auto* digits = dynamic_cast<eng::LabelAtlas*>(group->getChildByTag(ZRTechnologyPanel::HolePriceDigitsTag));
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getString(), "100");
    // The two bag records share one row.
    EXPECT_EQ(panel->numberOfCellsInTableView(panel->getRuneTable()), 1u);
}

// The price group is there while a hole is locked; opening holes shows the next price and
// takes it away with the last one. The gems charged are the price asked.
TEST_F(ZRRuneHolesTest, OpeningHolesChargesThePriceAskedUntilNoneIsLocked)
{
    ZRTechnologyPanel* panel = openWithRunes(FiveHoles, Bag);
    ASSERT_NE(panel, nullptr);
    store()->setCurrentDiamond(1000);
    // Starting from 1000 gems the prices 100, 200 and 300 leave 900, 700 and 400. A null nextPrice
    // means that the price group must be gone after that step.
    const struct {
        const char* question;
        unsigned gemsAfter;
        const char* nextPrice;
    } steps[] = {{"是否要使用100个宝石激活一个符文孔？", 900, "200"},
                 {"是否要使用200个宝石激活一个符文孔？", 700, "300"},
                 {"是否要使用300个宝石激活一个符文孔？", 400, nullptr}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.question);
        // Hole 4 is touched in each round although holes 2, 3 and 4 open in turn: the question
        // follows the first locked hole, not the touched one.
        tap(panel->getHoleButton(4));
        EXPECT_EQ(dialogText(), s.question);
        panel->confirmOpenRuneHole();
        answerOnly("player.runeHandler.active", R"({"code": 200})");
        EXPECT_EQ(store()->getCurrentDiamond(), s.gemsAfter);
        // The gems are charged as soon as the answer is handled, while the mask stays up for the
        // animation. The step below carries the panel past its end, and without it the next tap
        // would be swallowed.
        EXPECT_NE(panel->getBusyMask(), nullptr);
        step(1.1f);
        EXPECT_EQ(panel->getBusyMask(), nullptr);
        // Looked up afresh in each round, since the group of the round before may have been
        // replaced or removed.
        eng::Node* group = pageChild(ZRTechnologyPanel::HolePriceGroupTag);
        ASSERT_EQ(group != nullptr, s.nextPrice != nullptr);
        if (group) {
            auto* digits = dynamic_cast<eng::LabelAtlas*>(group->getChildByTag(ZRTechnologyPanel::HolePriceDigitsTag));
            EXPECT_EQ(digits->getString(), s.nextPrice);
        }
    }
    EXPECT_TRUE(panel->isAllRuneHoleActive());
    for (int hole = 0; hole < 5; ++hole)
        EXPECT_EQ(pageChild(ZRTechnologyPanel::HoleLockTagBase + hole), nullptr) << hole;
    // With every hole open a hole's touch asks nothing.
    tap(panel->getHoleButton(1));
    EXPECT_EQ(panel->getDialog(), nullptr);
}

TEST_F(ZRRuneHolesTest, EveryHoleOpenShowsNoPriceAndAShortListLocksTheMissingHoles)
{
    // The fifth record still carries the price 500, but an open hole's price is not shown.
    ZRTechnologyPanel* panel = openWithRunes(holes("", "", "", "", 1), "[]");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(pageChild(ZRTechnologyPanel::HolePriceGroupTag), nullptr);
    panel->removeFromParent();

    // Only two records for five holes: hole 0 is open, hole 1 is locked by its record, and holes 2
    // to 4 count as locked because they have no record.
    ZRTechnologyPanel* shortList =
        openWithRunes(R"([{"actived": 1, "id": ""}, {"actived": 0, "id": "", "price": 70}])", "[]");
    ASSERT_NE(shortList, nullptr);
    for (int hole = 0; hole < 5; ++hole)
        EXPECT_EQ(pageChild(ZRTechnologyPanel::HoleLockTagBase + hole) != nullptr, hole >= 1) << hole;
    // Hole 4 has no record and so no price of its own; the question takes the 70 of record 1, the
    // first locked one.
    tap(shortList->getHoleButton(4));
    EXPECT_EQ(dialogText(), "是否要使用70个宝石激活一个符文孔？");
    shortList->closeDialog();
    shortList->removeFromParent();

    // Here no record is locked. Holes 1 to 4 have no record, so there is no price to ask and
    // touching one of them opens no dialog.
    ZRTechnologyPanel* noneLocked = openWithRunes(R"([{"actived": 1, "id": ""}])", "[]");
    ASSERT_NE(noneLocked, nullptr);
    tap(noneLocked->getHoleButton(3));
    EXPECT_EQ(noneLocked->getDialog(), nullptr);
}

TEST_F(ZRRuneHolesTest, AnEmptyBagHasNoRowsButItsBoxAndHint)
{
    ZRTechnologyPanel* panel = openWithRunes(FiveHoles, "[]");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->numberOfCellsInTableView(panel->getRuneTable()), 0u);
    bool hint = false;
    bool box = false;
    // The hint and the box are found by their types among the page's direct children, as they may
    // stand at any place in the list. The hint must also match its whole text.
    for (eng::Node* child : panel->getRuneInlayPage()->getChildren()) {
        if (auto* label = dynamic_cast<ZRShadowLabel*>(child))
            hint = hint || label->getString() == "包裹里的符文，点击可镶嵌，相同类型的符文只能镶嵌一个";
        box = box || dynamic_cast<eng::Scale9Sprite*>(child) != nullptr;
    }
    EXPECT_TRUE(hint);
    EXPECT_TRUE(box);
}

TEST_F(ZRRuneHolesTest, WithoutAFreeHoleOrWithTheSameKindSetNothingIsSent)
{
    // The four open holes are filled and the fifth is locked, so there is no free hole. p2011 is
    // of a kind that is not set yet, which leaves the missing hole as the only reason to refuse.
    ZRTechnologyPanel* panel = openWithRunes(holes("p2021", "p2041", "p2051", "p2061", 0), Bag);
    ASSERT_NE(panel, nullptr);
    setUpBagRune(0);
    EXPECT_EQ(dialogText(), "没有空余的符文孔，\n请激活新的符文孔或卸下已镶嵌的符文");
    // The panel refuses by itself: the dialog comes up without asking the server.
    EXPECT_TRUE(sentRequests().empty());
    panel->removeFromParent();

    // p2012 is of the kind of p2011 set in hole 0; p2031 (another kind) goes through.
    openWithRunes(holes("p2011", "", "", "", 0), R"([{"id": "p2012", "cnt": 1, "type": "rune"},
        {"id": "p2031", "cnt": 1, "type": "rune"}])");
    // From here on panel_ has to be used, since the local pointer still names the panel removed
    // above.
    ASSERT_NE(panel_, nullptr);
    setUpBagRune(0);
    EXPECT_EQ(dialogText(), "您已镶嵌过相同类型的符文\n请先将同类型的符文卸下。");
    EXPECT_TRUE(sentRequests().empty());
    // An open dialog claims the touches, so it has to be closed before the next tile can be
    // chosen.
    panel_->closeDialog();
    setUpBagRune(1);
    EXPECT_EQ(sentRequests(), std::vector<std::string>{R"(player.runeHandler.setup {"item_id":"p2031"})"});
}

// Two runes of one rune type may be set side by side when their subTypes differ.
TEST_F(ZRRuneHolesTest, TheSameRuneTypeOfAnotherSubTypeIsSent)
{
    // Without this change p2012 would be refused beside p2011, as the test before shows. Only the
    // subType in the shared configuration is replaced, so that difference alone lets the request
    // through.
    eng::Dictionary* item = TechnologyConfigCache::getInstance()->getBagConfigDict()->dictionaryForKey("p2012");
    ASSERT_NE(item, nullptr);
    item->setObject(eng::String::create("9"), "subType");
    openWithRunes(holes("p2011", "", "", "", 0), R"([{"id": "p2012", "cnt": 1, "type": "rune"}])");
    ASSERT_NE(panel_, nullptr);
    setUpBagRune(0);
    EXPECT_EQ(panel_->getDialog(), nullptr);
    EXPECT_EQ(sentRequests(), std::vector<std::string>{R"(player.runeHandler.setup {"item_id":"p2012"})"});
}

// A set-up fills the first open empty hole (hole 3 here) and takes one rune from the bag:
// the record goes with its last rune. Only an army camp rune announces the camp capacity.
TEST_F(ZRRuneHolesTest, ASetUpFillsTheFirstFreeHoleAndTakesOneRuneFromTheBag)
{
    // In the first case the only p2011 is used up and its record disappears; in the second the
    // count of p2031 falls from 2 to 1 and the record stays.
    const struct {
        const char* bag;
        const char* bagAfter;
        int capacityPosts;
    } cases[] = {{R"([{"id": "p2011", "cnt": 1, "type": "rune"}, {"id": "p2031", "cnt": 2, "type": "rune"}])",
                  "p2031x2", 1},
                 {R"([{"id": "p2031", "cnt": 2, "type": "rune"}])", "p2031x1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bagAfter);
        ZRTechnologyPanel* panel = openWithRunes(holes("p2021", "p2041", "p2051", "", 0), c.bag);
        ASSERT_NE(panel, nullptr);
        // Made after the panel is open, so that only posts caused by the set-up are counted.
        TagCounter capacity("NOTIFICATION_TAG_ARMY_CAMP_CAPACITY_CHANGED");
        // Read before the set-up, because position 0 may name another rune afterwards: in the
        // first case it becomes p2031.
        const std::string id = panel->packageRunePid(0);
        setUpBagRune(0);
        ASSERT_EQ(sentRequests().size(), 1u);
        // Answered as the server answers; the request was dropped with the take above.
        json_t* reply = parseJson(R"({"code": 200})");
        // The test owns the parsed reply and releases it right after this call.
        panel->resultOfRuneSetup(*reply);
        json_decref(reply);
        EXPECT_EQ(panel->runeHolePid(3), id);
        EXPECT_EQ(bagIds(), c.bagAfter);
        EXPECT_EQ(capacity.posts, c.capacityPosts);
        EXPECT_NE(pageChild(ZRTechnologyPanel::HoleRuneTagBase + 3), nullptr);
        EXPECT_TRUE(patternTurns(3));
        // The set rune's record is completed from the configuration.
        const char* name = json_string_value(json_object_get(json_array_get(store()->getMainRune(), 3), "name"));
        // A missing name is turned into an empty string, so it fails the check and no null is
        // compared.
        EXPECT_STRNE(name ? name : "", "");
        EXPECT_NE(panel->getBusyMask(), nullptr);
        step(0.25f);
        EXPECT_EQ(panel->getBusyMask(), nullptr);
        panel->removeFromParent();
        // Cleared so that the helpers do not reach the removed panel before the next one is
        // opened.
        panel_ = nullptr;
    }
}

// An army camp rune comes out only when the camps keep room for what it adds; equal room
// is enough.
TEST_F(ZRRuneHolesTest, AnArmyCampRuneComesOutOnlyWithRoomForItsEffect)
{
    // Read from the configuration, so the sums below hold for whatever effect p2013 has there.
    const int effect = TechnologyConfigCache::getInstance()->getBagConfigDict()->dictionaryForKey("p2013")->intForKey("effect");
    // With the rune the camps hold 100, without it 100 - effect. If the effect were 20, 81 troops
    // in use would be one too many to take the rune out, and 80 would just fit.
    const struct {
        int inUse;
        bool sent;
    } cases[] = {{100 - effect + 1, false}, {100 - effect, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inUse);
        ZRTechnologyPanel* panel = openWithRunes(holes("p2013", "", "", "", 0), "[]");
        ASSERT_NE(panel, nullptr);
        // The store is given the capacity without the rune; its getter adds the effect of the
        // inlaid p2013, which the next line confirms with a total of 100.
        store()->setArmyCampsCapacity(100 - effect);
        ASSERT_EQ(store()->getArmyCampsCapacity(), 100);
        store()->setCurrTroopCount(c.inUse);
        removeFromHole(0);
        // Kept in a variable because reading the requests also empties the queue; a second call
        // would find nothing.
        const std::vector<std::string> sent = sentRequests();
        EXPECT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(sent[0], R"(player.runeHandler.clean {"index":0})");
        } else {
            EXPECT_EQ(dialogText(), "您的兵营人口数量超出上限，\n无法卸下统帅符文3级符文");
        }
        panel->removeFromParent();
        panel_ = nullptr;
    }
}

// The rune goes back to its record in the bag, or becomes the bag's first record.
TEST_F(ZRRuneHolesTest, ARemovedRuneGoesBackToItsRecordOrToTheFront)
{
    // In the first case p2021 already has a record, whose count goes from 2 to 3 in its place. In
    // the second it has none, so a record with count 1 is put before p2031.
    const struct {
        const char* bag;
        const char* bagAfter;
        bool newRecord;
    } cases[] = {{R"([{"id": "p2031", "cnt": 1, "type": "rune"}, {"id": "p2021", "cnt": 2, "type": "rune"}])",
                  "p2031x1 p2021x3", false},
                 {R"([{"id": "p2031", "cnt": 1, "type": "rune"}])", "p2021x1 p2031x1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bagAfter);
        ZRTechnologyPanel* panel = openWithRunes(holes("p2011", "p2021", "", "", 0), c.bag);
        ASSERT_NE(panel, nullptr);
        TagCounter capacity("NOTIFICATION_TAG_ARMY_CAMP_CAPACITY_CHANGED");
        removeFromHole(1);
        answerOnly("player.runeHandler.clean", R"({"code": 200})");
        EXPECT_EQ(bagIds(), c.bagAfter);
        EXPECT_EQ(panel->runeHolePid(1), "");
        EXPECT_FALSE(patternTurns(1));
        // The rune taken out of hole 1 is p2021. The army camp rune p2011 stays in hole 0, so the
        // camp capacity does not change.
        EXPECT_EQ(capacity.posts, 0);
        // A new record is completed from the configuration.
        const char* name = json_string_value(json_object_get(json_array_get(store()->getPackageRunes(), 0), "name"));
        // Record 0 is the new one only in the second case. In the first it is the p2031 record,
        // which came without a name and must still have none, so only new records are completed.
        EXPECT_EQ(name ? std::string(name) : "", c.newRecord ? "健壮符文1级" : "");
        step(1.1f);
        EXPECT_EQ(pageChild(ZRTechnologyPanel::HoleRuneTagBase + 1), nullptr);
        EXPECT_EQ(panel->getBusyMask(), nullptr);
        panel->removeFromParent();
        panel_ = nullptr;
    }
}

// A refused request says why, takes the mask away and changes nothing: once the message is
// closed the panel answers again.
TEST_F(ZRRuneHolesTest, ARefusedRuneRequestLeavesThePanelUsable)
{
    // Codes 430 and 500 have messages of their own here, while 502 gives the general failure text
    // of the route.
    const struct {
        const char* route;
        int code;
        const char* message;
    } cases[] = {{"player.runeHandler.active", 430, "您没有足够的宝石开启符文孔"},
                 {"player.runeHandler.active", 502, "开启符文孔失败"},
                 {"player.runeHandler.setup", 500, "没有空余的符文孔，\n请激活新的符文孔或卸下已镶嵌的符文"},
                 {"player.runeHandler.setup", 502, "镶嵌符文失败"},
                 {"player.runeHandler.clean", 502, "卸下符文失败"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ZRTechnologyPanel* panel = openWithRunes(FiveHoles, Bag);
        ASSERT_NE(panel, nullptr);
        store()->setCurrentDiamond(1000);
        const std::string route = c.route;
        // Each branch leaves exactly one request of its route in the queue: hole 2 is locked and
        // 1000 gems pay for it, tile 1 is a kind not yet set, and hole 0 holds a rune.
        if (route == "player.runeHandler.active") {
            tap(panel->getHoleButton(2));
            panel->confirmOpenRuneHole();
        } else if (route == "player.runeHandler.setup") {
            setUpBagRune(1);
        } else {
            removeFromHole(0);
        }
        answerOnly(c.route, R"({"code": )" + std::to_string(c.code) + "}");
        EXPECT_EQ(dialogText(), c.message);
        EXPECT_EQ(panel->getBusyMask(), nullptr);
        // Nothing may have been changed ahead of the answer: the gems, the bag, the rune in hole 0
        // and the next price are those of the opening lists.
        EXPECT_EQ(store()->getCurrentDiamond(), 1000u);
        EXPECT_EQ(bagIds(), "p2011x1 p2031x2");
        EXPECT_EQ(panel->runeHolePid(0), "p2021");
        EXPECT_EQ(panel->newRuneHolePrice(), 100);
        tap(dialogButtons().at(0));
        EXPECT_EQ(panel->getDialog(), nullptr);
        tap(panel->getTabButton(ZRTechnologyPanel::RuneInlayPageTag));
        // The new list request proves that the tap reached the tab, so neither mask nor dialog is
        // left over the panel.
        EXPECT_EQ(sentRequests(), std::vector<std::string>{"player.runeHandler.list {}"});
        panel->removeFromParent();
        panel_ = nullptr;
    }
}

TEST_F(ZRRuneHolesTest, TooFewGemsForAHoleOfferTheShopAndSendNothing)
{
    ZRTechnologyPanel* panel = openWithRunes(FiveHoles, Bag);
    ASSERT_NE(panel, nullptr);
    // One gem less than the 100 asked for the first locked hole, the price that counts although
    // hole 3 is the one touched.
    store()->setCurrentDiamond(99);
    tap(panel->getHoleButton(3));
    panel->confirmOpenRuneHole();
    EXPECT_EQ(dialogText(), "宝石不够啦，去商店买点？");
    EXPECT_TRUE(sentRequests().empty());
}

// A player record applied while the page is open replaces the store's inlaid list; the
// set-up that follows works on the new list.
TEST_F(ZRRuneHolesTest, AVerifyBetweenListAndSetUpLeavesThePageOnTheNewList)
{
    ZRTechnologyPanel* panel = openWithRunes(FiveHoles, Bag);
    ASSERT_NE(panel, nullptr);
    // The request is made while the old list is in place, whose first free hole is hole 1.
    setUpBagRune(1);
    // Taken out and held back without an answer, so that the player record can be applied in
    // between.
    std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 1u);
    // In the new list holes 0 and 1 are filled, hole 2 is the first free one and hole 3 is locked
    // at 400.
    json_t* player = parseJson(R"({"rune": [{"actived": 1, "id": "p2041"}, {"actived": 1, "id": "p2051"},
        {"actived": 1, "id": ""}, {"actived": 0, "id": "", "price": 400}, {"actived": 0, "id": "", "price": 500}]})");
    store()->verify(*player);
    json_decref(player);
    deliver(*sent[0], R"({"code": 200})");
    // The free hole is searched when the answer arrives: the rune lands in hole 2 of the new list,
    // which was locked in the old one.
    EXPECT_EQ(panel->runeHolePid(2), "p2031");
    // The panel and the store must agree. If the panel kept hold of the replaced list, the rune
    // would be missing from the store's.
    EXPECT_EQ(RuneHoleRecord(store()->getMainRune(), 2).getRuneId(), "p2031");
    EXPECT_EQ(bagIds(), "p2011x1 p2031x1");
    EXPECT_EQ(panel->newRuneHolePrice(), 400);
}

} // namespace
