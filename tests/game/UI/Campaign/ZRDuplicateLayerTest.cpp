/*
 * Checks the campaign level list at two depths: a single table cell filled by hand, and the whole
 * list driven by JSON replies to the requests it queues. The cell tests pass level dictionaries to
 * one cell, often several in a row, and read its widgets back. The list tests open a layer, answer
 * its list request, click rows through btnClick, then inspect queued requests, toasts, row
 * dictionaries and cells in view. Guide step, gems and troops sit in the shared
 * ZRResourcesManager, so they are set before the action that depends on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Building/TechnologyConfigCache.h"
#include "UI/Campaign/ZRDuplicateLayer.h"
#include "UI/Campaign/ZRDuplicateLayerViewCell.h"
#include "UI/Kit/ZRLoadingLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRLabelTTFTimer.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/MissionsFixture.h"

namespace {

constexpr const char* ListRoute = "fb.fbHandler.list";
constexpr const char* ResetRoute = "fb.fbHandler.reset";
// An attack asks this route first; the battle notification follows once the reply and the level's
// base can be used.
constexpr const char* PlayerRoute = "player.playerHandler.show";

// The tests fill this by position, so the field order matters: {101, "0", 60, 30, 0, 40} is level
// 101 without an offer, 60 on the clock, price 30, no gold taken and 40 elixir taken.
struct LevelValues {
    int fid = 101;
    // "1" offers a reset and "0" does not; it is text because the cell reads its values from a
    // dictionary of strings.
    const char* config = "1";
    int timeLeft = 0;
    int priceLeft = 0;
    int goldTaken = 0;
    int elixirTaken = 0;
};

// Builds the row form of a level, whose keys differ from the server's: the amount still to win is
// "gold" and the amount taken is "gold_snatch", while a reply calls them "gold_left" and "gold".
// Each number is stored as text.
eng::Dictionary* makeLevel(const LevelValues& values)
{
    eng::Dictionary* level = eng::Dictionary::create();
    level->setObject(eng::String::create(std::to_string(values.fid)), "fid");
    level->setObject(eng::String::create("北岭哨所"), "name");
    level->setObject(eng::String::create("1200"), "gold");
    level->setObject(eng::String::create("900"), "elixir");
    level->setObject(eng::String::create(std::to_string(values.goldTaken)), "gold_snatch");
    level->setObject(eng::String::create(std::to_string(values.elixirTaken)), "elixir_snatch");
    eng::Dictionary* reset = eng::Dictionary::create();
    reset->setObject(eng::String::create(values.config), "config");
    reset->setObject(eng::String::create(std::to_string(values.timeLeft)), "time_left");
    reset->setObject(eng::String::create(std::to_string(values.priceLeft)), "price_left");
    level->setObject(reset, "reset");
    return level;
}

eng::Array* rewardIds(std::vector<const char*> ids)
{
    eng::Array* array = eng::Array::create();
    for (const char* id : ids)
        array->addObject(eng::String::create(id));
    return array;
}

class ZRDuplicateLayerViewCellTest : public MissionsFixture {
protected:
    void SetUp() override
    {
        MissionsFixture::SetUp();
        // The scene is the cell's parent for the test, and cell_ is a plain pointer to it. A
        // failed ASSERT in SetUp keeps the test body from running, so the bodies use cell_ and
        // bag_ without a null check.
        cell_ = ZRDuplicateLayerViewCell::create(eng::Size(1024, 200), nullptr, nullptr);
        ASSERT_NE(cell_, nullptr);
        scene_->addChild(cell_);
        bag_ = TechnologyConfigCache::getInstance()->getBagConfigDict();
        ASSERT_NE(bag_, nullptr);
    }

    // Refills the same cell each time, so a second call in one test also shows whether anything of
    // the first level was left behind. The row is fixed at 2, and leaving out the rewards passes
    // null.
    void fill(const LevelValues& values, const eng::Array* rewards = nullptr)
    {
        cell_->resetCellData(makeLevel(values), 2, rewards, bag_);
    }

    // True when all six reset widgets are hidden; a single one left visible makes it false.
    bool resetWidgetsHidden() const
    {
        return !cell_->getResetButton()->isVisible() && !cell_->getResetTimeLabel()->isVisible()
            && !cell_->getCountdown()->isVisible() && !cell_->getPriceLabel()->isVisible()
            && !cell_->getResetDoneLabel()->isVisible() && !cell_->getGemIcon()->isVisible();
    }

    // Looks up each of eight consecutive picture tags instead of stopping at the first gap, so a
    // stale picture left behind in a later slot is still counted.
    int rewardSlotsShown() const
    {
        int shown = 0;
        for (int index = 0; index < 8; ++index)
            if (cell_->getChildByTag(ZRDuplicateLayerViewCell::kRewardPictureTag + index))
                ++shown;
        return shown;
    }

    ZRDuplicateLayerViewCell* cell_ = nullptr;
    eng::Dictionary* bag_ = nullptr;
};

TEST_F(ZRDuplicateLayerViewCellTest, TheFirstLevelWithoutAnOfferShowsNoResetAndMovesTheAttackRight)
{
    // 50 gold taken and config "1" give the layout with an offer, whose attack button position is
    // the base for the comparison below.
    fill({101, "1", 0, 0, 50, 0});
    const float withOffer = cell_->getAttackButton()->getPositionX();
    EXPECT_FLOAT_EQ(withOffer, cell_->getStarHolder()->getPositionX());
    // The cell still has the offer layout at this point, so the move of 70 is measured on a reused
    // cell. A shift added to the current position, not to a fixed one, would drift with each
    // refill.
    fill({100, "0", 0, 0, 50, 0});
    EXPECT_TRUE(resetWidgetsHidden());
    EXPECT_FLOAT_EQ(cell_->getAttackButton()->getPositionX(), withOffer + 70);
    EXPECT_EQ(cell_->getNameLabel()->getString(), "北岭哨所");
    EXPECT_EQ(cell_->getGoldDigits()->getString(), "1200");
    EXPECT_EQ(cell_->getRow(), 2);
}

TEST_F(ZRDuplicateLayerViewCellTest, NothingTakenShowsNoResetWhateverTheOffer)
{
    // Time left and price are both set, yet with 0 gold and 0 elixir taken neither config value
    // brings up a reset widget.
    for (const char* config : {"0", "1"}) {
        SCOPED_TRACE(config);
        fill({101, config, 60, 30, 0, 0});
        EXPECT_TRUE(resetWidgetsHidden());
    }
}

TEST_F(ZRDuplicateLayerViewCellTest, AResetLevelWithLootTakenSaysSoWithoutAButton)
{
    // Elixir alone counts as loot taken. With config "0" the 60 on the clock is not shown: the
    // countdown reads the same placeholder as a level with no time left.
    fill({101, "0", 60, 30, 0, 40});
    EXPECT_EQ(cell_->getCountdown()->getString(), "无");
    EXPECT_FALSE(cell_->getResetButton()->isVisible());
    EXPECT_TRUE(cell_->getResetDoneLabel()->isVisible());
    EXPECT_EQ(cell_->getResetDoneLabel()->getString(), "已重置");
    EXPECT_TRUE(cell_->getResetTimeLabel()->isVisible());
}

TEST_F(ZRDuplicateLayerViewCellTest, TheResetPriceShowsWithTheGemOnlyWhenItCosts)
{
    // A price of 0 leaves the number out of the label and hides the gem; the next fill, at price
    // 30, puts the number before the word and the gem to the left of the label.
    fill({101, "1", 0, 0, 10, 0});
    EXPECT_TRUE(cell_->getResetButton()->isVisible());
    EXPECT_EQ(cell_->getPriceLabel()->getString(), "重置");
    EXPECT_FALSE(cell_->getGemIcon()->isVisible());
    EXPECT_EQ(cell_->getCountdown()->getString(), "无");
    fill({101, "1", 3700, 30, 10, 0});
    EXPECT_EQ(cell_->getPriceLabel()->getString(), "30 重置");
    EXPECT_TRUE(cell_->getGemIcon()->isVisible());
    EXPECT_LT(cell_->getGemIcon()->getPositionX(), cell_->getPriceLabel()->getPositionX());
    EXPECT_NE(cell_->getCountdown()->getString(), "无");
    EXPECT_FALSE(cell_->getResetDoneLabel()->isVisible());
}

TEST_F(ZRDuplicateLayerViewCellTest, StarsAreLitUpToThreeOfTheStarsWon)
{
    const struct {
        int stars;
        int lit;
    } cases[] = {{0, 0}, {3, 3}, {4, 3}, {1, 1}};
    const eng::SpriteFrame* litFrame = eng::SpriteFrameCache::getInstance().spriteFrameByName("bg_damage_star.png");
    ASSERT_NE(litFrame, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        cell_->createStar(c.stars);
        const auto& stars = cell_->getStarHolder()->getChildren();
        ASSERT_EQ(stars.size(), 3u);
        int lit = 0;
        // A star is lit when it displays the very frame object the cache returned, so this
        // compares pointers. The static_cast is unchecked and relies on the holder having sprites
        // as its children.
        for (eng::Node* star : stars)
            lit += static_cast<eng::Sprite*>(star)->displayFrame() == litFrame ? 1 : 0;
        EXPECT_EQ(lit, c.lit);
    }
}

TEST_F(ZRDuplicateLayerViewCellTest, AReusedCellShowsOnlyTheRewardsOfItsNewLevel)
{
    fill({}, rewardIds({"p1001", "p1002", "p2011"}));
    EXPECT_EQ(rewardSlotsShown(), 3);
    // Caption tags run parallel to picture tags, so + 2 is the caption of the third reward, p2011.
    auto* runeCaption = dynamic_cast<ZRShadowLabel*>(cell_->getChildByTag(ZRDuplicateLayerViewCell::kRewardCaptionTag + 2));
    ASSERT_NE(runeCaption, nullptr);
    EXPECT_EQ(runeCaption->getString(), "统帅符文");
    fill({}, rewardIds({"p1003"}));
    EXPECT_EQ(rewardSlotsShown(), 1);
    // Four rewards drawn, then one: every slot drawn before goes.
    fill({}, rewardIds({"p1001", "p1002", "p1003", "p101"}));
    EXPECT_EQ(rewardSlotsShown(), 4);
    fill({}, rewardIds({"p1004"}));
    EXPECT_EQ(rewardSlotsShown(), 1);
    // A null array and an empty one both have to clear the slots; a refill that returned early on
    // either would keep the picture drawn just before.
    fill({}, nullptr);
    EXPECT_EQ(rewardSlotsShown(), 0);
    fill({}, rewardIds({}));
    EXPECT_EQ(rewardSlotsShown(), 0);
}

TEST_F(ZRDuplicateLayerViewCellTest, RewardSlotsAndTheirCaptionsStandSideBySide)
{
    // A rune's card is wider than a troop's: the card after it starts after it all the same.
    fill({}, rewardIds({"p1001", "p2011", "p1003"}));
    ASSERT_EQ(rewardSlotsShown(), 3);
    // Compares neighbours, so three slots give two pairs: 0 with 1, and 1 with 2. Each picture
    // starts 5 after the right edge of the one before, whatever that one's width; a fixed slot
    // pitch would fail after the wider rune card.
    for (int index = 0; index + 1 < 3; ++index) {
        SCOPED_TRACE(index);
        const eng::Rect picture = cell_->getChildByTag(ZRDuplicateLayerViewCell::kRewardPictureTag + index)->boundingBox();
        const eng::Rect next = cell_->getChildByTag(ZRDuplicateLayerViewCell::kRewardPictureTag + index + 1)->boundingBox();
        EXPECT_NEAR(next.minX(), picture.maxX() + 5, 0.01f);
        auto* caption = dynamic_cast<ZRShadowLabel*>(cell_->getChildByTag(ZRDuplicateLayerViewCell::kRewardCaptionTag + index));
        auto* nextCaption = dynamic_cast<ZRShadowLabel*>(cell_->getChildByTag(ZRDuplicateLayerViewCell::kRewardCaptionTag + index + 1));
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(nextCaption, nullptr);
        EXPECT_LE(caption->getLabel()->boundingBox().maxX(), nextCaption->getLabel()->boundingBox().minX());
    }
    // A name wider than its slot takes a second line, every line within the slot's caption box.
    auto* caption = dynamic_cast<ZRShadowLabel*>(cell_->getChildByTag(ZRDuplicateLayerViewCell::kRewardCaptionTag + 2));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "盗贼卡");
    EXPECT_EQ(caption->getLabel()->getLines().size(), 2u);
    for (const eng::TextLine& line : caption->getLabel()->getLines())
        EXPECT_LE(line.width, caption->getContentSize().width);
}

TEST_F(ZRDuplicateLayerViewCellTest, TheOpenAndLockedLooks)
{
    // Locks first and opens afterwards, so the second half also checks that opening undoes the
    // locked look.
    cell_->canAttack(false);
    EXPECT_TRUE(cell_->getLockIcon()->isVisible());
    EXPECT_TRUE(cell_->getClosedBackground()->isVisible());
    EXPECT_FALSE(cell_->getRightBlock()->isVisible());
    cell_->canAttack(true);
    EXPECT_FALSE(cell_->getLockIcon()->isVisible());
    EXPECT_TRUE(cell_->getOpenHighlight()->isVisible());
    EXPECT_TRUE(cell_->getRightPanel()->isVisible());
    EXPECT_TRUE(cell_->getRightBlock()->isVisible());
}

// The level states of the shipped levels 100 to 103 as the server sends them.
std::string listReply(const std::string& states)
{
    return "{\"code\": 200, \"data\": [" + states + "]}";
}

// Writes one level as the server sends it. goldTaken goes out as "gold", the remaining loot is
// fixed at 3000 and 2500, and elixir taken is 0, so goldTaken alone decides whether loot was
// taken.
std::string state(int level, int stars, int goldTaken, int cfg, int price, int timeLeft = 0)
{
    return "{\"nodeid\": " + std::to_string(level) + ", \"star\": " + std::to_string(stars)
        + ", \"gold_left\": 3000, \"elixir_left\": 2500, \"gold\": " + std::to_string(goldTaken)
        + ", \"elixir\": 0, \"reset\": {\"time_left\": " + std::to_string(timeLeft) + ", \"price\": "
        + std::to_string(price) + ", \"cfg\": " + std::to_string(cfg) + "}}";
}

class ZRDuplicateLayerTest : public MissionsFixture {
protected:
    // Lower than the list, whose four rows of 200 make 800. Row 0 is at the top of the content, so
    // an offset of 500 - 800 = -300 shows the top of the list and 0 shows its end.
    static constexpr float ViewHeight = 500;

    void SetUp() override
    {
        MissionsFixture::SetUp();
        // Step 100 is past the tutorial, so a test that wants the tutorial has to set an earlier
        // step before it calls open.
        setGuideStep(100);
    }

    static void setGuideStep(int step)
    {
        ZRResourcesManager::getInstance()->setGuideStep(step);
        // Clears whatever is queued up to here, so that sentOn later finds just the requests of
        // the list under test.
        dropQueuedRequests();
    }

    // Leaves the list waiting: its request is queued and unanswered when this returns. The zero
    // step runs a frame without using up any countdown time. EXPECT is used because a fatal ASSERT
    // cannot stand in a function that returns a value.
    ZRDuplicateLayer* open()
    {
        ZRDuplicateLayer* list = ZRDuplicateLayer::create(eng::Size(1024, ViewHeight));
        EXPECT_NE(list, nullptr);
        list->setPosition(eng::Point(0, 700));
        scene_->addChild(list);
        step(0);
        return list;
    }

    // Needs exactly one list request waiting. Answered requests no longer show up in sentOn, so a
    // test can call this again for a later request. A failed ASSERT here leaves this helper alone;
    // the calling test goes on.
    void answerList(const std::string& reply)
    {
        auto lists = sentOn(ListRoute);
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_EQ(requestBody(*lists[0]), "{\"fbid\":100}");
        answer(*lists[0], reply);
    }

    // Null when the row is out of view, because the table keeps cells for visible rows only. Use
    // levelAt for the data of a row that may be scrolled away.
    static ZRDuplicateLayerViewCell* row(ZRDuplicateLayer* list, unsigned index)
    {
        return dynamic_cast<ZRDuplicateLayerViewCell*>(list->getTableView()->cellAtIndex(index));
    }

    // Reads the block that canAttack shows or hides. A row out of view is reported as a failure
    // and returns false, so EXPECT_FALSE(isOpen(...)) cannot pass unnoticed on a missing cell.
    static bool isOpen(ZRDuplicateLayer* list, unsigned index)
    {
        ZRDuplicateLayerViewCell* cell = row(list, index);
        EXPECT_NE(cell, nullptr) << index;
        return cell && cell->getRightBlock()->isVisible();
    }
};

TEST_F(ZRDuplicateLayerTest, StepSeventeenIsTheTutorialAndEighteenIsNot)
{
    for (int stepNumber : {17, 18}) {
        SCOPED_TRACE(stepNumber);
        setGuideStep(stepNumber);
        ZRDuplicateLayer* list = open();
        EXPECT_EQ(list->isTutorialMode(), stepNumber == 17);
        list->removeFromParent();
        // This list's request was never answered; dropping it keeps it from being counted with
        // those of the next list.
        dropQueuedRequests();
    }
}

TEST_F(ZRDuplicateLayerTest, TheTutorialOpensOnlyTheFirstLevelAndHoldsTheListStill)
{
    setGuideStep(5);
    ZRDuplicateLayer* list = open();
    EXPECT_NE(list->getChildByTag(ZRDuplicateLayer::kLoadingTag), nullptr);
    // The server reports no progress at all, so it is the tutorial that opens level 100 here; the
    // same reply outside the tutorial leaves it locked.
    answerList(listReply(""));
    EXPECT_EQ(list->getChildByTag(ZRDuplicateLayer::kLoadingTag), nullptr);
    ASSERT_NE(list->getTableView(), nullptr);
    EXPECT_TRUE(isOpen(list, 0));
    EXPECT_FALSE(isOpen(list, 1));
    EXPECT_FALSE(isOpen(list, 2));
    EXPECT_EQ(row(list, 0)->getStarHolder()->getChildren().size(), 3u);
    // The top of the list in view, and no dragging.
    const float content = list->getTableView()->getContentSize().height;
    // With 800 of content this is -300: the view covers 300 to 800 of the content, which holds
    // rows 0 and 1 and half of row 2. That is why row 2 has a cell to check above.
    EXPECT_FLOAT_EQ(list->getTableView()->getContentOffset().y, ViewHeight - content);
    EXPECT_FALSE(list->getTableView()->isTouchEnabled());
}

TEST_F(ZRDuplicateLayerTest, OutOfTheTutorialNothingClearedLocksEveryLevel)
{
    ZRDuplicateLayer* list = open();
    answerList(listReply(""));
    // The first two rows are in view.
    for (unsigned index = 0; index < 2; ++index)
        EXPECT_FALSE(isOpen(list, index)) << index;
    EXPECT_TRUE(list->getTableView()->isTouchEnabled());
}

// A list is refused as a whole when one value in it is unusable. The replies cover a missing or
// wrongly shaped "data", entries and "reset" values of the wrong type, text that is not a number,
// such as "12a", which must not pass as 12, and a "code" sent as text.
TEST_F(ZRDuplicateLayerTest, AFailedOrUnreadableListSaysSoAndStopsWaiting)
{
    const char* const replies[] = {
        R"({"code": 500})",
        R"({"code": 200})",
        R"({"code": 200, "data": {"nodeid": 100}})",
        R"({"code": 200, "data": [7]})",
        R"({"code": 200, "data": [{"nodeid": 100, "star": "three"}]})",
        R"({"code": 200, "data": [{"nodeid": [100], "star": 3}]})",
        R"({"code": 200, "data": [{"nodeid": 100, "star": 3, "reset": 5}]})",
        R"({"code": 200, "data": [{"nodeid": 100, "star": 3, "reset": {"price": "12a"}}]})",
        R"({"code": "200", "data": []})",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        // Clears the toast of the previous reply, since the check below expects exactly one
        // message.
        toasts_->removeAllMessage();
        ZRDuplicateLayer* list = open();
        answerList(reply);
        EXPECT_EQ(list->getChildByTag(ZRDuplicateLayer::kLoadingTag), nullptr);
        EXPECT_EQ(toastTexts(), std::vector<std::string>{"获取副本信息失败，请稍后再试！"});
        list->removeFromParent();
    }
}

// Level fields may come as text, unlike "code", which is refused as text. Fields left out, such as
// "elixir" and "cfg", do not make the reply unreadable either.
TEST_F(ZRDuplicateLayerTest, NumbersSentAsTextAreReadAsNumbers)
{
    ZRDuplicateLayer* list = open();
    answerList(R"({"code": 200, "data": [{"nodeid": "100", "star": "3", "gold": "500", "reset": {"price": "0"}},
                                         {"nodeid": "101", "star": "0", "gold": "200", "reset": {"price": "25"}}]})");
    EXPECT_TRUE(toastTexts().empty());
    ASSERT_NE(list->getTableView(), nullptr);
    EXPECT_TRUE(isOpen(list, 0));
    EXPECT_TRUE(isOpen(list, 1));
    EXPECT_EQ(list->levelAt(0)->valueForKey("star"), "3");
    EXPECT_EQ(row(list, 1)->getPriceLabel()->getString(), "25 重置");
    EXPECT_FALSE(isOpen(list, 2));
}

TEST_F(ZRDuplicateLayerTest, AClearedParentOpensItsLevelsWithAResetOnceLootWasTaken)
{
    ZRDuplicateLayer* list = open();
    // Level 100 has three stars and so opens 101. Level 101 has none, so 102 stays closed. The 200
    // gold taken from 101 is what brings up its reset, even though its cfg is 0.
    answerList(listReply(state(100, 3, 500, 0, 0) + "," + state(101, 0, 200, 0, 25)));
    EXPECT_TRUE(isOpen(list, 0));
    EXPECT_TRUE(isOpen(list, 1));
    // The level its parent opened offers a reset whatever the server said.
    ZRDuplicateLayerViewCell* opened = row(list, 1);
    EXPECT_TRUE(opened->getResetButton()->isVisible());
    EXPECT_EQ(opened->getPriceLabel()->getString(), "25 重置");
    // The list rewrites the config it was sent, 0, to "1" in the row data, so a cell filled again
    // later shows the same offer.
    EXPECT_EQ(list->levelAt(1)->dictionaryForKey("reset")->valueForKey("config"), "1");
    // The keys change on the way in: the server's "gold_left" becomes "gold" and its "gold"
    // becomes "gold_snatch".
    EXPECT_EQ(list->levelAt(1)->valueForKey("gold"), "3000");
    EXPECT_EQ(list->levelAt(1)->valueForKey("gold_snatch"), "200");
    EXPECT_FALSE(isOpen(list, 2));
}

TEST_F(ZRDuplicateLayerTest, TheViewScrollsToTheLastOpenLevel)
{
    const struct {
        const char* name;
        std::string states;
        float offset;
    } cases[] = {
        // Level 103 open: the end of the list at the bottom of the view.
        {"end", state(100, 3, 0, 0, 0) + "," + state(101, 2, 0, 0, 0), 0},
        // Only level 100 open: the offset has no upper bound.
        {"top", "", -(800 - 2 * 200.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZRDuplicateLayer* list = open();
        answerList(listReply(c.states));
        // The first case ends at 0. The second gives -(800 - 400) = -400, which is past the -300
        // that lines up the top, so the view covers 400 to 900 of the content and holds rows 0 and
        // 1 alone.
        EXPECT_FLOAT_EQ(list->getTableView()->getContentOffset().y, c.offset);
        list->removeFromParent();
    }
}

TEST_F(ZRDuplicateLayerTest, AResetNeedsTheGemsAndTakenLootAndCostsThePricePaid)
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    ZRDuplicateLayer* list = open();
    answerList(listReply(state(100, 3, 500, 1, 30) + "," + state(101, 0, 0, 1, 30)));
    // One gem short of the price of 30. The click stops at a toast, before any request is queued.
    store->setCurrentDiamond(29);
    list->btnClick(1, 0);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"您的宝石不足，请先充值！"});
    EXPECT_TRUE(sentOn(ResetRoute).empty());
    toasts_->removeAllMessage();
    store->setCurrentDiamond(30);
    // 30 gems are exactly enough, so this click gets past the price and is stopped by level 101
    // having no loot taken.
    list->btnClick(1, 1);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"您还没有攻打过这个副本，暂时不需要重置哦！"});
    EXPECT_TRUE(sentOn(ResetRoute).empty());
    toasts_->removeAllMessage();
    // In btnClick the first argument is the action, 1 for a reset and 0 for an attack, and the
    // second is the row. Row 0 has 500 gold taken and the gems suffice, so the request goes out.
    list->btnClick(1, 0);
    auto resets = sentOn(ResetRoute);
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(requestBody(*resets[0]), "{\"fbid\":100,\"nodeid\":100}");
    answer(*resets[0], R"({"code": 200, "data": {"nodeid": 100, "gold": 4000, "elixir": 3500, "price": 30,
                          "next_price": 60, "left_time": 7200}})");
    // 30 gems less the price of 30. Gems are taken once the reply confirms the reset; a refused
    // one leaves them alone.
    EXPECT_EQ(store->getCurrentDiamond(), 0u);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"重置副本成功！"});
    ZRDuplicateLayerViewCell* cell = row(list, 0);
    EXPECT_EQ(cell->getGoldDigits()->getString(), "4000");
    EXPECT_TRUE(cell->getResetDoneLabel()->isVisible());
    EXPECT_FALSE(cell->getResetButton()->isVisible());
    // The reply's "next_price" becomes the row's price, so the next reset of this level is priced
    // at 60, not 30.
    EXPECT_EQ(list->levelAt(0)->dictionaryForKey("reset")->valueForKey("price_left"), "60");
}

TEST_F(ZRDuplicateLayerTest, AResetRefusedOrForNoLevelChangesNothing)
{
    ZRResourcesManager::getInstance()->setCurrentDiamond(100);
    ZRDuplicateLayer* list = open();
    answerList(listReply(state(100, 3, 500, 1, 30)));
    // A refusal shows a toast, while a success that names level 0 or an unknown level 555 is
    // ignored silently. None of them costs gems, so the same row can be clicked again in every
    // pass.
    const struct {
        const char* reply;
        const char* toast;
    } cases[] = {{R"({"code": 500})", "重置副本失败，请重试！"},
                 {R"({"code": 200, "data": {"nodeid": 0, "price": 30}})", nullptr},
                 {R"({"code": 200, "data": {"nodeid": 555, "price": 30}})", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        toasts_->removeAllMessage();
        list->btnClick(1, 0);
        auto resets = sentOn(ResetRoute);
        ASSERT_EQ(resets.size(), 1u);
        answer(*resets[0], c.reply);
        EXPECT_EQ(toastTexts(), c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
        EXPECT_EQ(ZRResourcesManager::getInstance()->getCurrentDiamond(), 100u);
    }
}

TEST_F(ZRDuplicateLayerTest, AResetForARowOutOfViewShowsWhenTheRowComesBack)
{
    ZRResourcesManager::getInstance()->setCurrentDiamond(100);
    ZRDuplicateLayer* list = open();
    // Three cleared levels open 103, so the list scrolls to its end at offset 0. The view then
    // covers 0 to 500 of the content, and row 0, at 600 to 800, has no cell.
    answerList(listReply(state(100, 3, 500, 1, 30) + "," + state(101, 3, 0, 0, 0) + "," + state(102, 3, 0, 0, 0)));
    // The view shows the end of the list, level 100's row is out of it.
    ASSERT_EQ(row(list, 0), nullptr);
    list->btnClick(1, 0);
    auto resets = sentOn(ResetRoute);
    ASSERT_EQ(resets.size(), 1u);
    answer(*resets[0], R"({"code": 200, "data": {"nodeid": 100, "gold": 4100, "elixir": 3500, "price": 30,
                          "next_price": 60, "left_time": 7200}})");
    // The reply has to reach the row data even without a cell to update, because the cell made
    // after scrolling back is filled from that data.
    EXPECT_EQ(list->levelAt(0)->valueForKey("gold"), "4100");
    list->getTableView()->setContentOffset(eng::Point(0, ViewHeight - list->getTableView()->getContentSize().height));
    ZRDuplicateLayerViewCell* cell = row(list, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getGoldDigits()->getString(), "4100");
    // The first level without an offer shows no reset widgets.
    EXPECT_FALSE(cell->getResetButton()->isVisible());
}

TEST_F(ZRDuplicateLayerTest, ACountdownRunningOutAsksForTheLevelsAgain)
{
    ZRDuplicateLayer* list = open();
    // Two seconds on the clock: the first step leaves one, so nothing is asked yet, and the steps
    // after it run the clock out.
    answerList(listReply(state(100, 3, 500, 1, 30, 2)));
    step(1);
    EXPECT_TRUE(sentOn(ListRoute).empty());
    step(1);
    step(1);
    // The old offer stays on show until the new list arrives. answerList then checks that the
    // extra step past zero did not queue a second request.
    EXPECT_TRUE(row(list, 0)->getResetButton()->isVisible());
    answerList(listReply(state(100, 3, 500, 0, 0)));
    EXPECT_FALSE(row(list, 0)->getResetButton()->isVisible());
}

TEST_F(ZRDuplicateLayerTest, AnAttackWithoutTroopsSendsNothing)
{
    ZRResourcesManager::getInstance()->setCurrTroopCount(0);
    ZRDuplicateLayer* list = open();
    answerList(listReply(state(100, 3, 0, 0, 0)));
    list->btnClick(0, 0);
    EXPECT_TRUE(sentOn(PlayerRoute).empty());
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"您还没有任何士兵，先去兵工厂造兵吧！"});
}

// Counts the campaign battles posted.
struct BattleRecorder : eng::Object {
    BattleRecorder()
    {
        // The notification centre gets a plain pointer to this recorder, which the tests keep on
        // the stack, so the destructor has to unregister it before it goes away.
        eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&BattleRecorder::on),
                                                           "NOTIFICATION_TAG_FB_ATTACK_LAYER");
    }
    ~BattleRecorder() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
    // An object that is not a dictionary is recorded as null, so a wrongly typed post still adds
    // to the count.
    void on(eng::Object* object) { levels.push_back(dynamic_cast<eng::Dictionary*>(object)); }
    std::vector<eng::Dictionary*> levels;
};

TEST_F(ZRDuplicateLayerTest, AnUnusableAttackReplyPostsNoBattle)
{
    ZRResourcesManager::getInstance()->setCurrTroopCount(20);
    BattleRecorder battles;
    ZRDuplicateLayer* list = open();
    answerList(listReply(state(100, 3, 0, 0, 0)));
    const struct {
        const char* reply;
        const char* layout;
    } cases[] = {
        {R"({"code": 500, "army": [], "player": {}})", nullptr},
        {R"({"code": 200, "player": {}})", nullptr},
        {R"({"code": 200, "army": []})", nullptr},
        {R"({"code": 200, "army": [], "player": {}})", "no_such_base.json"},
    };
    // The first three replies fail by themselves: a bad code, then a missing army, then a missing
    // player. The fourth is complete, and there it is the level's base file that cannot be loaded.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        toasts_->removeAllMessage();
        if (c.layout)
            list->levelAt(0)->setObject(eng::String::create(c.layout), "building");
        list->btnClick(0, 0);
        EXPECT_NE(list->getChildByTag(ZRDuplicateLayer::kLoadingLayerTag), nullptr);
        auto shows = sentOn(PlayerRoute);
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(requestBody(*shows[0]), "{}");
        answer(*shows[0], c.reply);
        // The loading layer must go on failure too, or the list would stay in its waiting state
        // after the toast.
        EXPECT_EQ(list->getChildByTag(ZRDuplicateLayer::kLoadingLayerTag), nullptr);
        EXPECT_EQ(toastTexts(), std::vector<std::string>{"进入副本失败，请重试！"});
        EXPECT_TRUE(battles.levels.empty());
    }
}

TEST_F(ZRDuplicateLayerTest, AnAttackCompletesTheLevelWithTheBaseArmyAndPlayer)
{
    ZRResourcesManager::getInstance()->setCurrTroopCount(20);
    BattleRecorder battles;
    ZRDuplicateLayer* list = open();
    answerList(listReply(state(100, 3, 0, 0, 0)));
    // A base the navigation hub, if one is listening, refuses: no battle starts in this test.
    list->levelAt(0)->setObject(
        eng::String::create(ZR_SOURCE_DIR "/tests/fixtures/campaign/base_without_buildings.json"), "building");
    // Up to this click "building" is the path of a base file; the attack replaces it with the
    // file's text. ZR_SOURCE_DIR has to be a string literal, as it is joined to the path by
    // literal concatenation.
    list->btnClick(0, 0);
    EXPECT_EQ(list->getSelectedRow(), 0);
    auto shows = sentOn(PlayerRoute);
    ASSERT_EQ(shows.size(), 1u);
    answer(*shows[0], R"({"code": 200, "army": [{"type": 1, "cnt": 20, "level": 1}], "player": {"id": 7001}})");
    ASSERT_EQ(battles.levels.size(), 1u);
    eng::Dictionary* level = battles.levels[0];
    // The battle gets the list's own dictionary and not a copy, so the values written for the
    // battle are also visible through levelAt.
    EXPECT_EQ(level, list->levelAt(0));
    EXPECT_EQ(level->valueForKey("building"), "{\"note\": \"an enemy base without its buildings\"}\n");
    // Army and player are stored as JSON text, written again without the spaces of the reply.
    EXPECT_EQ(level->valueForKey("army"), "[{\"type\":1,\"cnt\":20,\"level\":1}]");
    EXPECT_EQ(level->valueForKey("player"), "{\"id\":7001}");
    EXPECT_EQ(level->valueForKey("fid"), "100");
}

} // namespace
