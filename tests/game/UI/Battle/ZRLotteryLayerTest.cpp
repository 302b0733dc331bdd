/*
 * Plays the prize draw from opening to closing by stepping frames, tapping cards and handing the
 * layer replies built in the test. The prizes go into the shared battle record before the layer is
 * created, the shuffle is stepped through, a tap puts a request in the queue, and the reply is
 * passed straight to openJiangDataResult. The record is a singleton, so the fixture resets it and
 * the request queue on both sides of a test. Timing matters throughout: a tap sends a request once
 * the cards have landed, and no further one until a reply has come.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Activity/ZRActivityNaviManager.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "UI/Battle/ZRLotteryBox.h"
#include "UI/Battle/ZRLotteryLayer.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Array.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/Taps.h"
#include "tests/support/TestStage.h"
#include "tests/support/TouchProbe.h"

namespace {

// Numbers the entries from 1 in list order, so {"p1004", "p2021"} gets cnt 1 and cnt 2 and a
// card's count shows which entry it came from. The caller owns the returned array and must release
// it.
json_t* prizeList(const std::vector<const char*>& ids)
{
    json_t* prizes = json_array();
    int count = 1;
    for (const char* id : ids)
        json_array_append_new(prizes, json_pack("{s:s, s:i}", "id", id, "cnt", count++));
    return prizes;
}

// Recognises the grey look by the text "0.299" in the fragment shader's source. A sprite without a
// program counts as not grey, and a shader that writes the constant differently would too.
bool isGrey(eng::Sprite* sprite)
{
    eng::ShaderProgram* program = sprite->getShaderProgram();
    return program && program->fragmentSource().find("0.299") != std::string::npos;
}

class ZRLotteryLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig", "android-img"});
        VisibleArea::reset();
        eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist"})
            frames.addSpriteFramesWithFile(sheet);
        // Blank cards stand in just for the pictures the sheets lack, so a shipped frame keeps its
        // own size.
        for (const char* card : {"soldier_h.png", "soldier_h_turn.png", "soldier_h_turn_play.png",
                                 "soldier_h_turn_mark.png", "soldier_h_turn_flash.png"}) {
            if (!frames.spriteFrameByName(card))
                TestStage::addBlankFrame(card, 80, 100);
        }
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
        // A frame of zero length lets the director run once without using up any of the shuffle's
        // time.
        eng::Director::getInstance()->stepFrame(0);
        // Under the draw, at the end screen's priority and registered before it.
        probe_ = TouchProbe::create(ZRLotteryLayer::TouchPriority);
        scene_->addChild(probe_);
        record()->resetData();
        record()->setIsFuben(true);
        record()->setisGroupBattle(false);
        // This level number comes back as the nodeid of the campaign request, {"nodeid":105}.
        record()->setfid(105);
        dropQueuedRequests();
    }

    void TearDown() override
    {
        // The record outlives the fixture, so a prize list or battle kind left here would reach
        // the next test.
        record()->resetData();
        record()->setisGroupBattle(false);
        record()->setIsFuben(false);
        dropQueuedRequests();
        TestStage::close();
        VisibleArea::reset();
    }

    static ZRBattleUnitDataSource* record() { return ZRBattleUnitDataSource::getInstance(); }

    // Stores the prizes first, because the cards already exist when create() returns. The local
    // reference is released before that, which leaves the record as the layer's source of the
    // list.
    ZRLotteryLayer* openDraw(const std::vector<const char*>& ids)
    {
        json_t* prizes = prizeList(ids);
        record()->setJiang(prizes);
        json_decref(prizes);
        ZRLotteryLayer* draw = ZRLotteryLayer::create();
        EXPECT_NE(draw, nullptr);
        // EXPECT_NE records a failure and carries on, so a null layer must be kept away from
        // addChild.
        if (draw)
            scene_->addChild(draw);
        return draw;
    }

    // Advances in frames of 0.05 s, so 0.5 s takes 10 frames and 4.6 s takes 92. The 0.001 margin
    // absorbs float rounding; a sum ending a hair under the target would otherwise run one frame
    // too many.
    static void stepSeconds(float seconds)
    {
        for (float elapsed = 0; elapsed < seconds - 0.001f; elapsed += 0.05f)
            eng::Director::getInstance()->stepFrame(0.05f);
    }

    // The index follows getBoxes(), which loses the won card at the reveal. Later indices may then
    // name other cards, so fetch the pointers before the reply if they are needed after it.
    static ZRLotteryBox* box(ZRLotteryLayer* draw, std::size_t index)
    {
        return static_cast<ZRLotteryBox*>(draw->getBoxes()->objectAtIndex(index));
    }

    // The middle of a card where it is drawn.
    static eng::Point cardMiddle(const ZRLotteryBox* card)
    {
        // Adds half the picture's size to the box's position, which is in the parent's space: an
        // 80 by 100 picture at (200, 300) has its middle at (240, 350) there. The parent then
        // converts that to world space for the tap.
        const eng::Size& size = card->getCard()->getContentSize();
        return card->getParent()->convertToWorldSpace(
            eng::Point(card->getPosition().x + size.width / 2, card->getPosition().y + size.height / 2));
    }

    // Builds a successful reply naming the won prize; the caller releases it.
    static json_t* wonReply(const char* id)
    {
        return json_pack("{s:i, s:{s:s}}", "code", 200, "data", "id", id);
    }

    eng::Scene* scene_ = nullptr;
    TouchProbe* probe_ = nullptr;
};

TEST_F(ZRLotteryLayerTest, CardsShowThePrizeOfTheirEntry)
{
    // A troop card with its picture, a rune with its icon and rune name, a box.
    ZRLotteryLayer* draw = openDraw({"p1004", "p2021", "p300", "p2053", "p1001"});
    // Stops the test here on a wrong count, since the rows below index into the array.
    ASSERT_EQ(draw->getBoxes()->count(), 5u);
    const struct {
        std::size_t index;
        const char* id;
        const char* name;
        const char* count;
        bool runeIcon;
    } cases[] = {
        {0, "p1004", "重甲兵卡", "X 1", false},
        {1, "p2021", "健壮符文", "X 2", true},
        {2, "p300", "宝箱", "X 3", false},
        {3, "p2053", "强力符文", "X 4", true},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.id);
        ZRLotteryBox* card = box(draw, expected.index);
        EXPECT_STREQ(card->getPrizeId(), expected.id);
        EXPECT_EQ(card->getNameLabel()->getString(), expected.name);
        EXPECT_EQ(card->getCountLabel()->getString(), expected.count);
        EXPECT_EQ(card->getRuneIcon() != nullptr, expected.runeIcon);
        // No frame has run since the draw opened, so the cards are still face up.
        EXPECT_TRUE(card->getNameLabel()->isVisible());
    }
}

TEST_F(ZRLotteryLayerTest, AShortPrizeListMakesOneCardPerEntry)
{
    ZRLotteryLayer* draw = openDraw({"p1001", "p300"});
    ASSERT_EQ(draw->getBoxes()->count(), 2u);
    EXPECT_STREQ(box(draw, 1)->getPrizeId(), "p300");
    // The shuffle runs over the two cards alone and still opens the draw.
    stepSeconds(4.6f);
    // The cards have landed by 4.55 s, while a tap at 4.3 s is still ignored; 4.6 s is just past
    // that point.
    EXPECT_TRUE(draw->canLottery());
}

// A missing prize list is no creation failure: the layer exists, but hidden and without cards.
TEST_F(ZRLotteryLayerTest, NoPrizeHidesTheDraw)
{
    record()->setJiang(nullptr);
    ZRLotteryLayer* draw = ZRLotteryLayer::create();
    ASSERT_NE(draw, nullptr);
    EXPECT_FALSE(draw->isVisible());
    EXPECT_EQ(draw->getBoxes()->count(), 0u);
}

// Compares the sets of positions before and after. Two cards on one slot would leave four entries
// in the second set, and a card off its slot would add a foreign one. The floats are compared
// exactly, so cards must land on the very coordinates they left.
TEST_F(ZRLotteryLayerTest, TheShuffleEndsWithEveryCardOnASlotOfItsOwn)
{
    ZRLotteryLayer* draw = openDraw({"p1001", "p1002", "p1003", "p1004", "p1005"});
    std::set<std::pair<float, float>> slots;
    for (std::size_t i = 0; i < 5; ++i)
        slots.insert({box(draw, i)->getPositionX(), box(draw, i)->getPositionY()});
    stepSeconds(2.05f);
    EXPECT_FALSE(box(draw, 0)->getNameLabel()->isVisible()) << "face down at 2 s";
    stepSeconds(2.5f);
    std::set<std::pair<float, float>> landed;
    for (std::size_t i = 0; i < 5; ++i) {
        landed.insert({box(draw, i)->getPositionX(), box(draw, i)->getPositionY()});
        EXPECT_TRUE(box(draw, i)->getQuestionMark()->isVisible());
    }
    EXPECT_EQ(landed, slots);
    EXPECT_TRUE(draw->canLottery());
}

TEST_F(ZRLotteryLayerTest, TapsBeforeTheCardsAreDownAndBeforeTheReplyReachNothing)
{
    ZRLotteryLayer* draw = openDraw({"p1001", "p1002", "p1003", "p1004", "p1005"});
    float elapsed = 0;
    // Moments counted from the opening; stepping by the difference keeps the total right, as in
    // 2.05 - 0.5 = 1.55 s. The card's place is read afresh for each tap, because it may have
    // moved.
    for (float at : {0.5f, 2.05f, 3.0f, 4.3f}) {
        SCOPED_TRACE(at);
        stepSeconds(at - elapsed);
        elapsed = at;
        tap(cardMiddle(box(draw, 2)));
        EXPECT_TRUE(takeQueuedRequests().empty());
    }
    stepSeconds(2);
    ASSERT_TRUE(draw->canLottery());
    tap(cardMiddle(box(draw, 2)));
    EXPECT_EQ(takeQueuedRequests().size(), 1u);
    tap(cardMiddle(box(draw, 3)));
    EXPECT_TRUE(takeQueuedRequests().empty()) << "a second tap before the reply";
    // The probe lies beneath at the same priority, so zero means the draw swallowed all six taps,
    // the ignored ones included.
    EXPECT_EQ(probe_->began, 0);
}

TEST_F(ZRLotteryLayerTest, TheWonCardIsTurnedAtTheTappedPlace)
{
    // Covers a swap in either direction and, with {2, 2}, a win on the tapped card itself, where
    // nothing has to move.
    const struct {
        std::size_t tapped;
        std::size_t won;
    } cases[] = {{0, 4}, {3, 1}, {2, 2}};
    const char* ids[] = {"p1001", "p1002", "p1003", "p1004", "p1005"};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tapped " << c.tapped << " won " << c.won);
        ZRLotteryLayer* draw = openDraw({ids[0], ids[1], ids[2], ids[3], ids[4]});
        stepSeconds(4.6f);
        // Pointers are collected now because the won card leaves getBoxes() at the reveal.
        std::vector<ZRLotteryBox*> cards;
        for (std::size_t i = 0; i < 5; ++i)
            cards.push_back(box(draw, i));
        // Copied before the reply, since the swap can move the tapped card. With tapped 0 and won
        // 4, card 4 must end up here.
        const eng::Point tappedPlace = cards[c.tapped]->getPosition();
        tap(cardMiddle(cards[c.tapped]));
        auto sent = takeQueuedRequests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->getRoute(), std::string("fb.fbHandler.openJiang"));
        EXPECT_EQ(requestBody(*sent[0]), "{\"nodeid\":105}");

        json_t* reply = wonReply(ids[c.won]);
        draw->openJiangDataResult(*reply);
        json_decref(reply);
        EXPECT_EQ(cards[c.won]->getPosition(), tappedPlace);
        EXPECT_TRUE(cards[c.won]->getFlash()->isVisible());
        EXPECT_FALSE(isGrey(cards[c.won]->getCard()));
        EXPECT_EQ(draw->getBoxes()->count(), 4u);
        for (std::size_t i = 0; i < 5; ++i) {
            if (i == c.won)
                continue;
            EXPECT_TRUE(isGrey(cards[i]->getCard())) << i;
            EXPECT_TRUE(cards[i]->getNameLabel()->isVisible()) << i;
        }
        // One frame beyond the 3 s delay. It also clears this draw away before the next case opens
        // another in the same scene.
        stepSeconds(3.05f);
        EXPECT_EQ(draw->getParent(), nullptr) << "closed 3 s after the reveal";
    }
}

TEST_F(ZRLotteryLayerTest, AFailedDrawSaysSoAndLetsThePlayerTapAgain)
{
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    scene_->addChild(popups);
    ZRLotteryLayer* draw = openDraw({"p1001", "p1002", "p1003", "p1004", "p1005"});
    stepSeconds(4.6f);
    tap(cardMiddle(box(draw, 1)));
    ASSERT_EQ(takeQueuedRequests().size(), 1u);
    // Carries a code and no data, so the refusal has to be handled without reading a prize.
    json_t* refused = json_pack("{s:i}", "code", 500);
    draw->openJiangDataResult(*refused);
    json_decref(refused);
    EXPECT_EQ(popups->getState(), ZRPopupPanelLayer::STATE_DIALOG);
    EXPECT_TRUE(draw->canLottery());
    EXPECT_EQ(draw->getBoxes()->count(), 5u);
    // The dialog is taken down first, so the second tap is meant for the cards alone.
    popups->hideDialog();
    tap(cardMiddle(box(draw, 1)));
    EXPECT_EQ(takeQueuedRequests().size(), 1u);
}

// With an id that matches no card, all five turn grey and stay in the array, and the layer still
// closes after its 3 s.
TEST_F(ZRLotteryLayerTest, ANameNoCardHoldsRevealsNothingAndCloses)
{
    ZRLotteryLayer* draw = openDraw({"p1001", "p1002", "p1003", "p1004", "p1005"});
    stepSeconds(4.6f);
    tap(cardMiddle(box(draw, 0)));
    json_t* reply = wonReply("9999");
    draw->openJiangDataResult(*reply);
    json_decref(reply);
    ASSERT_EQ(draw->getBoxes()->count(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(isGrey(box(draw, i)->getCard())) << i;
    stepSeconds(3.05f);
    EXPECT_EQ(draw->getParent(), nullptr);
}

TEST_F(ZRLotteryLayerTest, WithoutALevelOrNodeATapSendsNothing)
{
    // Overrides the 105 from SetUp. The tap is then not used up either: canLottery() stays true.
    record()->setfid(0);
    ZRLotteryLayer* draw = openDraw({"p1001", "p1002", "p1003", "p1004", "p1005"});
    stepSeconds(4.6f);
    tap(cardMiddle(box(draw, 0)));
    EXPECT_TRUE(takeQueuedRequests().empty());
    EXPECT_TRUE(draw->canLottery());
}

TEST_F(ZRLotteryLayerTest, AClanWarDrawNamesTheNodeAttackedNotAnEarlierCampaignLevel)
{
    // The hub records the node when the clan-war attack is asked for; the reset of its
    // reply keeps it.
    ZRActivityNaviManager::sharedNaviManager();
    // Plants the earlier campaign level that the node from the notification, 7, has to replace.
    record()->setfid(105);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_NAVI_GROUP_ATTACK", eng::Integer::create(7));
    // Discards whatever the attack notification queued, so the count below covers the tap alone.
    dropQueuedRequests();
    record()->setIsFuben(false);
    record()->setisGroupBattle(true);
    ZRLotteryLayer* draw = openDraw({"p1001", "p1002", "p1003", "p1004", "p1005"});
    stepSeconds(4.6f);
    tap(cardMiddle(box(draw, 4)));
    auto sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->getRoute(), std::string("war.cwarHandler.openJiang"));
    EXPECT_EQ(requestBody(*sent[0]), "{\"nodeid\":7}");
}

} // namespace
