/*
 * Drives the battle overlay from outside and checks what it shows and posts. A test sets flags and
 * amounts on the battle record or the player store, calls enter() to put an overlay on the stage,
 * then posts notifications or moves time on with tick() and step(). The record and the store
 * outlive an overlay, so tests that loop over several cases put the values they depend on back in
 * place and take each overlay off the stage before the next one enters. Recorders are created
 * before the overlay enters, so that posts made on entry are counted too.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Activity/ZRActivityNaviManager.h"
#include "Data/ZRTimeConvert.h"
#include "UI/Battle/BattleUILayer.h"
#include "UI/Battle/ZRBattleUnitBar.h"
#include "UI/Battle/ZRMercenaryButton.h"
#include "UI/Kit/ZROverLayer.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRUIProgressBar.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/BattleOverlayFixture.h"

namespace {

// These must match the strings the game posts and listens for, letter for letter. Many checks
// expect a count of zero, and with a misspelt tag those would pass without testing anything.
const char* const WaitTimeUp = "NOTIFICATION_TAG_BATTLE_WAIT_TIMEUP";
const char* const BattleTimeUp = "NOTIFICATION_TAG_BATTLE_BATTLE_TIMEUP";
const char* const EndBattle = "NOTIFICATION_TAG_BATTLE_END_BATTLE";
const char* const BattleStart = "NOTIFICATION_TAG_BATTLE_START";
const char* const AttackUser = "NOTIFICATION_TAG_NAVI_ATTACK_USER";
const char* const GemUpdate = "NOTIFICATION_TAG_RESOURCE_CURRENT_DIAMOND_UPDATE";

class BattleUILayerTest : public BattleOverlayFixture<BattleUILayer> {
protected:
    static std::string clockText(const BattleUILayer& overlay) { return overlay.getClockLabel()->getString(); }
};

// Traces the border between the two clocks: 30 on entry, 1 after 29 ticks, 0 after 30 with nothing
// posted yet, and on the 31st tick the one time-up together with the start of the three-minute
// clock.
TEST_F(BattleUILayerTest, ScoutingRunsThirtyToZeroThenTheBattleClockStartsWithOneWaitTimeUp)
{
    TagRecorder wait(WaitTimeUp);
    BattleUILayer& overlay = enter();
    EXPECT_EQ(clockText(overlay), "30秒");
    tick(29);
    EXPECT_EQ(clockText(overlay), "1秒");
    tick();
    EXPECT_EQ(clockText(overlay), "0S");
    EXPECT_EQ(wait.count(), 0);
    tick();
    EXPECT_EQ(wait.count(), 1);
    EXPECT_TRUE(overlay.getIsBattleStart());
    EXPECT_EQ(clockText(overlay), "3分钟");
    // Ticks on into the fight to show that the time-up is not repeated.
    tick(20);
    EXPECT_EQ(wait.count(), 1);
}

// The fight's seconds must be counted from its own start and not from the scouting ticks. After a
// placement at 7.3 s a clock still in step with scouting would change 0.7 s later; here it has to
// hold for 0.99 s and change at 1 s.
TEST_F(BattleUILayerTest, TheBattleClockShowsTheFightsSecondsFromItsStartAndLeavesItsEndToTheBattle)
{
    TagRecorder timeUp(BattleTimeUp);
    struct Case {
        const char* name;
        bool scoutingRunsOut;
        float scoutingSeconds;
    };
    // The fight starts at the scouting's time-up or at a first placement between two ticks.
    const Case cases[] = {{"scouting ran out", true, 0}, {"placed 7.3 s in", false, 7.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleUILayer& overlay = enter();
        if (c.scoutingRunsOut) {
            tick(31);
        } else {
            step(c.scoutingSeconds);
            post(BattleStart);
        }
        EXPECT_EQ(clockText(overlay), "3分钟");
        step(0.99f);
        EXPECT_EQ(clockText(overlay), "3分钟");
        step(0.01f);
        EXPECT_EQ(clockText(overlay), timeConvert(179, 2));
        // The clock stands at 179, so 178 intervals bring it to 1 and the next one to 0. Ten more
        // must neither go below zero nor post the time-up.
        step(BattleUILayer::BattleClockInterval, 178);
        EXPECT_EQ(clockText(overlay), "1秒");
        step(BattleUILayer::BattleClockInterval);
        EXPECT_EQ(clockText(overlay), "0S");
        step(BattleUILayer::BattleClockInterval, 10);
        EXPECT_EQ(clockText(overlay), "0S");
        EXPECT_EQ(timeUp.count(), 0);
        overlay_->removeFromParent();
        // Drops the fixture's own hold on the overlay as well, and the record is then cleared so
        // that the next case starts from scouting again.
        overlay_.reset();
        record()->resetData();
    }
}

TEST_F(BattleUILayerTest, TheFirstPlacementJumpsToTheBattleClockAndSwapsNextForTheDestroyPanel)
{
    record()->setNeedNextPlayer(true);
    TagRecorder wait(WaitTimeUp);
    BattleUILayer& overlay = enter();
    // Leaves ten seconds of scouting on the clock, so the jump to three minutes can come from the
    // placement alone.
    tick(20);
    post(BattleStart);
    EXPECT_EQ(clockText(overlay), "3分钟");
    EXPECT_TRUE(overlay.getIsBattleStart());
    // 0.4 s lets the cross-fade finish: the destroy panel ends at full opacity while the next
    // button ends at zero. The button must also stop taking touches, since an invisible one could
    // still be pressed.
    step(0.1f, 4);
    EXPECT_EQ(overlay.getDestroyBackground()->getOpacity(), 255);
    EXPECT_EQ(overlay.getDestroyLabel()->getOpacity(), 255);
    EXPECT_EQ(overlay.getEmptyStar(2)->getOpacity(), 255);
    EXPECT_EQ(overlay.getNextButton()->getOpacity(), 0);
    EXPECT_FALSE(overlay.getNextButton()->isTouchEnabled());
    EXPECT_FALSE(overlay.getNextCostGroup()->isVisible());
    // Scouting is over, so its time-up never comes.
    tick(40);
    EXPECT_EQ(wait.count(), 0);
}

TEST_F(BattleUILayerTest, TheCampaignHasNoClockAndACentredEndButton)
{
    record()->setIsFuben(true);
    TagRecorder wait(WaitTimeUp);
    TagRecorder timeUp(BattleTimeUp);
    BattleUILayer& overlay = enter();
    EXPECT_FALSE(overlay.getClockLabel()->isVisible());
    EXPECT_FALSE(overlay.getClockTitle()->isVisible());
    EXPECT_EQ(overlay.getEndButton()->getAnchorPoint(), eng::Point(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(overlay.getEndButton()->getPositionX(), 0);
    post(BattleStart);
    // 400 ticks are well past 30 s of scouting plus 180 s of fight, so a clock left running would
    // have posted by now.
    tick(400);
    EXPECT_EQ(wait.count(), 0);
    EXPECT_EQ(timeUp.count(), 0);
}

// Each row enters a new overlay with one combination of record flags. The clock is missing in the
// campaign alone, and honour shows in a raid with loot alone. Loot left does not simply follow the
// steal flag: the campaign shows it with the flag off, and a plain clan war hides it with the flag
// on.
TEST_F(BattleUILayerTest, TheBattleKindDecidesTheClockHonourAndLootLeft)
{
    struct Case {
        const char* name;
        bool campaign;
        bool clanWar;
        bool clanWarCampaignKind;
        bool steal;
        bool clock;
        bool honour;
        bool loot;
    };
    const Case cases[] = {
        {"campaign", true, false, false, false, false, false, true},
        {"clan war, campaign kind", false, true, true, false, true, false, true},
        {"clan war", false, true, false, true, true, false, false},
        {"raid", false, false, false, true, true, true, true},
        {"raid without loot", false, false, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the flags of the row before; they sit on the shared record and not on the
        // overlay.
        record()->resetData();
        record()->setIsFuben(c.campaign);
        record()->setisGroupBattle(c.clanWar);
        record()->setisGroupFubenBattle(c.clanWarCampaignKind);
        record()->setShouldStealResource(c.steal);
        BattleUILayer& overlay = enter();
        // Asks the scheduler and not the label, so a clock that is hidden but still counting would
        // be noticed.
        EXPECT_EQ(overlay.isScheduled(eng::selector(&BattleUILayer::countDownLoop)), c.clock);
        EXPECT_EQ(overlay.getHonourGroup()->isVisible(), c.honour);
        EXPECT_EQ(overlay.getGoldLeftLabel()->isVisible(), c.loot);
        EXPECT_EQ(overlay.getElixirLeftLabel()->isVisible(), c.loot);
        overlay.removeFromParent();
    }
}

// The amount left is the maximum minus what was taken, held at zero. With 800 elixir and 1500
// taken, a plain unsigned subtraction would wrap round to a huge number instead of showing 0.
TEST_F(BattleUILayerTest, LootLeftNeverFallsBelowZero)
{
    record()->setShouldStealResource(true);
    record()->setMaxRobGold(1000);
    record()->setMaxRobElixir(800);
    BattleUILayer& overlay = enter();
    EXPECT_EQ(overlay.getGoldLeftLabel()->getString(), "1000");
    struct Case {
        unsigned taken;
        const char* goldLeft;
        const char* elixirLeft;
    };
    const Case cases[] = {{0, "1000", "800"}, {400, "600", "400"}, {800, "200", "0"}, {1500, "0", "0"}};
    for (const Case& c : cases) {
        // The setters alone have to refresh the labels: no notification is posted and no time
        // passes before the check.
        record()->setRobGold(c.taken);
        record()->setRobElixir(c.taken);
        EXPECT_EQ(overlay.getGoldLeftLabel()->getString(), c.goldLeft) << c.taken;
        EXPECT_EQ(overlay.getElixirLeftLabel()->getString(), c.elixirLeft) << c.taken;
    }
}

// The digit atlas draws its signs from other characters, so the label strings do not read as they
// look: a gain of 25 is written "-25" and a loss of -12 is written ".12". Comparing with "+25" or
// "-12" would fail.
TEST_F(BattleUILayerTest, HonourShowsItsSignsThroughTheDigitAtlas)
{
    record()->setShouldStealResource(true);
    record()->setMaxGetHonor(25);
    record()->setMaxLoseHonor(-12);
    BattleUILayer& overlay = enter();
    ASSERT_NE(overlay.getHonourWinLabel(), nullptr);
    EXPECT_EQ(overlay.getHonourWinLabel()->getString(), "-25");
    EXPECT_EQ(overlay.getHonourLoseLabel()->getString(), ".12");
}

TEST_F(BattleUILayerTest, AStarPopsOnceWhenItIsWon)
{
    BattleUILayer& overlay = enter();
    post(BattleStart);
    struct Case {
        unsigned percent;
        const char* label;
        unsigned char firstStarOpacity;
        bool animating;
    };
    // The town hall stands: the first star comes at half the base.
    const Case cases[] = {
        {49, "49%", 0, false},
        {50, "50%", 255, true},
        {57, "57%", 255, false},
    };
    // The cases build on each other on a single overlay. The star pops at 50 percent, and at 57 it
    // must stay lit without a second animation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        record()->setDestroyPercent(c.percent);
        EXPECT_EQ(overlay.getDestroyLabel()->getString(), c.label);
        // Read before time moves on, because the pop is over after the 0.4 s below. An unwon star
        // waits at opacity 0 and scale 2, and a won one settles at opacity 255 and scale 1.
        EXPECT_EQ(overlay.getFilledStar(1)->numberOfRunningActions() > 0, c.animating);
        step(0.1f, 4);
        EXPECT_EQ(overlay.getFilledStar(1)->getOpacity(), c.firstStarOpacity);
        EXPECT_FLOAT_EQ(overlay.getFilledStar(1)->getScale(), c.firstStarOpacity ? 1.0f : 2.0f);
        EXPECT_EQ(overlay.getFilledStar(2)->getOpacity(), 0);
    }
    // The bar reaches its value over time, unlike the label, which had its text at once.
    step(1.0f, 2);
    EXPECT_FLOAT_EQ(overlay.getDestroyProgress()->getPercentage(), 57);
}

// Each move adds a fifth of the remaining gap, rounded down: from 100 to 200 the first is 100 / 5
// = 20, the next 80 / 5 = 16, then 64 / 5 = 12. At 191 the gap is 9 and a fifth would be 1, so the
// count goes straight to 200 and does not creep.
TEST_F(BattleUILayerTest, GemsCountUpAFifthOfTheGapEveryThirtiethOfASecond)
{
    BattleUILayer& overlay = enter();
    // The first update after entering shows at once.
    post(GemUpdate, eng::Integer::create(100));
    EXPECT_EQ(overlay.getGemLabel()->getString(), "100");
    post(GemUpdate, eng::Integer::create(200));
    // The first move happens within the post itself, so the list already starts at 120 before any
    // step.
    std::vector<int> shown{overlay.getShownGems()};
    // Only changes are kept, so a step in which the count does not move adds no entry. The limit
    // of 20 ends the loop if the count never arrives.
    for (int i = 0; i < 20 && shown.back() != 200; ++i) {
        step(0.03f);
        if (overlay.getShownGems() != shown.back())
            shown.push_back(overlay.getShownGems());
    }
    const std::vector<int> expected{120, 136, 148, 158, 166, 172, 177, 181, 184, 187, 189, 191, 200};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(overlay.getGemLabel()->getString(), "200");
}

TEST_F(BattleUILayerTest, ANegativeGemCountShowsZero)
{
    BattleUILayer& overlay = enter();
    // As the first update after entering, this shows without a count-up, so no step is needed
    // before the check.
    post(GemUpdate, eng::Integer::create(-40));
    EXPECT_EQ(overlay.getGemLabel()->getString(), "0");
}

// The battle ends at once only outside the tutorial and before a soldier was sent, and then a
// blocker goes up. Otherwise the button opens a dialog and posts nothing; guide step 50 asks even
// though no soldier has been sent.
TEST_F(BattleUILayerTest, TheEndButtonEndsAtOnceBeforeTheFirstTroopAndAsksAfterIt)
{
    struct Case {
        const char* name;
        int guideStep;
        bool sentSoldier;
        int endsAtOnce;
        bool dialog;
        bool blocker;
    };
    const Case cases[] = {
        {"before the first troop", 100, false, 1, false, true},
        {"after the first troop", 100, true, 0, true, false},
        {"during the tutorial", 50, false, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
        scene_->addChild(popups);
        store()->setGuideStep(c.guideStep);
        record()->setHasSentSoldier(c.sentSoldier);
        TagRecorder end(EndBattle);
        BattleUILayer& overlay = enter();
        overlay.endBattleButtonClicked(overlay.getEndButton(), eng::ControlEvent::TouchUpInside);
        EXPECT_EQ(end.count(), c.endsAtOnce);
        EXPECT_EQ(popups->getState() == ZRPopupPanelLayer::STATE_DIALOG, c.dialog);
        EXPECT_EQ(root_->getChildByTag(BattleUILayer::OverLayerTag) != nullptr, c.blocker);
        EXPECT_EQ(store()->getOverLayer() != nullptr, c.blocker);
        // The first case leaves its blocker recorded in the store. Unless it is taken away here,
        // the next case would find it and fail its check for no blocker.
        ZROverLayer::removeRecordedOverLayer();
        popups->removeFromParent();
        overlay.removeFromParent();
    }
}

// Both kinds of battle post the end once, but only the campaign marks the confirmation on the
// record.
TEST_F(BattleUILayerTest, ConfirmingTheEndOfACampaignBattleTellsTheEndScreen)
{
    for (bool campaign : {false, true}) {
        record()->setIsFuben(campaign);
        // Starts each round from false, so that a true read below must come from this
        // confirmation.
        record()->setIsComfirmEndFromFuben(false);
        TagRecorder end(EndBattle);
        BattleUILayer& overlay = enter();
        overlay.confirmEndBattle(nullptr, nullptr);
        EXPECT_EQ(end.count(), 1);
        EXPECT_EQ(record()->getIsComfirmEndFromFuben(), campaign);
        overlay.removeFromParent();
    }
}

// The blocker hangs from the root and not from the overlay, so it stays up when the overlay is
// removed and keeps covering the battle. The overlay that enters next takes it away, both from the
// root and from the store.
TEST_F(BattleUILayerTest, TheNextButtonBlocksTheBattleUntilTheNextOverlayEnters)
{
    // Troops and gold enough, so a listening navigation hub sends the search and waits.
    store()->setCurrTroopCount(20);
    store()->setCurrentGold(5000);
    record()->setNeedNextPlayer(true);
    TagRecorder attack(AttackUser);
    TagRecorder end(EndBattle);
    BattleUILayer& overlay = enter();
    overlay.nextPlayerButtonClicked(overlay.getNextButton(), eng::ControlEvent::TouchUpInside);
    EXPECT_EQ(attack.count(), 1);
    EXPECT_FALSE(overlay.getNextButton()->isEnabled());
    EXPECT_FALSE(overlay.getEndButton()->isEnabled());
    ASSERT_NE(store()->getOverLayer(), nullptr);
    EXPECT_EQ(store()->getOverLayer()->getParent(), root_.get());
    EXPECT_EQ(store()->getOverLayer()->getTag(), BattleUILayer::OverLayerTag);
    // A press on end while the search is out does nothing.
    overlay.endBattleButtonClicked(overlay.getEndButton(), eng::ControlEvent::TouchUpInside);
    EXPECT_EQ(end.count(), 0);

    overlay.removeFromParent();
    BattleUILayer& next = enter();
    EXPECT_EQ(store()->getOverLayer(), nullptr);
    EXPECT_EQ(root_->getChildByTag(BattleUILayer::OverLayerTag), nullptr);
    EXPECT_TRUE(next.getNextButton()->isEnabled());
}

TEST_F(BattleUILayerTest, ARefusedNextOpponentSearchLiftsTheBlockerAndFreesTheButtons)
{
    record()->setNeedNextPlayer(true);
    // Gives the record one troop entry, whose survival is checked at the end.
    setTroops({{1, 5, 1}});
    BattleUILayer& overlay = enter();
    overlay.nextPlayerButtonClicked(overlay.getNextButton(), eng::ControlEvent::TouchUpInside);
    // The hub hears the search, and the player store has no troops left to attack with.
    ZRActivityNaviManager::sharedNaviManager()->naviToBattle(nullptr);
    EXPECT_EQ(store()->getOverLayer(), nullptr);
    EXPECT_EQ(root_->getChildByTag(BattleUILayer::OverLayerTag), nullptr);
    EXPECT_TRUE(overlay.getNextButton()->isEnabled());
    EXPECT_TRUE(overlay.getEndButton()->isEnabled());
    // The raid goes on with its record.
    ASSERT_NE(record()->getDataSource(), nullptr);
    EXPECT_EQ(record()->getDataSource()->count(), 1u);
    // Empties the request queue so that nothing sent here reaches a later test.
    dropQueuedRequests();
}

TEST_F(BattleUILayerTest, ARefusedRandomOpponentReplyKeepsTheRecordAndLiftsTheBlocker)
{
    record()->setNeedNextPlayer(true);
    // An arbitrary marker value: a refused reply that still wrote to the record would change the
    // 700 or the single troop entry.
    record()->setMaxRobGold(700);
    setTroops({{2, 3, 1}});
    BattleUILayer& overlay = enter();
    overlay.nextPlayerButtonClicked(overlay.getNextButton(), eng::ControlEvent::TouchUpInside);
    json_t* refusal = parseJson("{\"code\": 500}");
    // Hands the reply straight to its handler, so no request has to be answered. The test keeps
    // its own reference to the JSON and gives it up after the call.
    ZRActivityNaviManager::sharedNaviManager()->resultOfRandomBattle(*refusal);
    json_decref(refusal);
    EXPECT_EQ(store()->getOverLayer(), nullptr);
    EXPECT_TRUE(overlay.getNextButton()->isEnabled());
    EXPECT_EQ(record()->getMaxRobGold(), 700u);
    ASSERT_NE(record()->getDataSource(), nullptr);
    EXPECT_EQ(record()->getDataSource()->count(), 1u);
}

// Four offers go in, all four become children under consecutive tags, and the first troop reveals
// three of them. The fourth button exists but stays hidden.
TEST_F(BattleUILayerTest, OnlyTheFirstThreeMercenariesShowAndOnlyAfterTheFirstTroop)
{
    eng::Array* offers = eng::Array::create();
    for (int kind = 1; kind <= 4; ++kind) {
        json_t* offer = parseJson("{\"price\": [10, 20, 50], \"soldier\": {\"t\": \"s0" + std::to_string(kind) +
                                  "\", \"l\": 1, \"c\": 2}}");
        ZRMercenaryButton* button = ZRMercenaryButton::create(*offer);
        json_decref(offer);
        ASSERT_NE(button, nullptr);
        button->setMercenaryItemID(kind);
        offers->addObject(button);
    }
    record()->setMercenaryArray(offers);
    BattleUILayer& overlay = enter();
    ASSERT_NE(overlay.getMercenaryBackground(), nullptr);
    for (int i = 0; i < 4; ++i) {
        eng::Node* button = overlay.getChildByTag(BattleUILayer::FirstMercenaryTag + i);
        ASSERT_NE(button, nullptr) << i;
        // Hidden but present: the buttons are built on entry, and the notification below only
        // switches their visibility.
        EXPECT_FALSE(button->isVisible()) << i;
    }
    EXPECT_FALSE(overlay.getMercenaryBackground()->isVisible());
    // Down the column, no button's stars and price row reach into the next button.
    for (int i = 0; i + 1 < 4; ++i) {
        const auto* upper = static_cast<ZRMercenaryButton*>(overlay.getChildByTag(BattleUILayer::FirstMercenaryTag + i));
        const eng::Node* lower = overlay.getChildByTag(BattleUILayer::FirstMercenaryTag + i + 1);
        EXPECT_LE(lower->getPositionY(), upper->getPositionY() - upper->getLayoutHeight() * upper->getScale()) << i;
    }
    post("NOTIFICATION_TAG_BATTLE_SENT_FIRST_SOLDIER");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(overlay.getChildByTag(BattleUILayer::FirstMercenaryTag + i)->isVisible(), i < 3) << i;
    EXPECT_TRUE(overlay.getMercenaryBackground()->isVisible());
}

TEST_F(BattleUILayerTest, DuringTheTutorialNoMercenaryIsOffered)
{
    // The offer list is not empty, so the missing buttons must come from the guide step. Neither
    // the background nor a button may be created, not even hidden.
    store()->setGuideStep(20);
    eng::Array* offers = eng::Array::create();
    json_t* offer = parseJson("{\"price\": [10], \"soldier\": {\"t\": \"s01\", \"l\": 1, \"c\": 2}}");
    offers->addObject(ZRMercenaryButton::create(*offer));
    json_decref(offer);
    record()->setMercenaryArray(offers);
    BattleUILayer& overlay = enter();
    post("NOTIFICATION_TAG_BATTLE_SENT_FIRST_SOLDIER");
    EXPECT_EQ(overlay.getMercenaryBackground(), nullptr);
    EXPECT_EQ(overlay.getChildByTag(BattleUILayer::FirstMercenaryTag), nullptr);
}

TEST_F(BattleUILayerTest, HidingTheOverlayStopsItsClock)
{
    TagRecorder wait(WaitTimeUp);
    BattleUILayer& overlay = enter();
    post("NOTIFICATION_TAG_BATTLE_UI_VISABLE_UPDATE", eng::Bool::create(false));
    EXPECT_FALSE(overlay.isVisible());
    // 40 ticks would carry a running clock past the time-up at 31. The label still reads 30, so
    // the clock stands still and does not merely go unseen.
    tick(40);
    EXPECT_EQ(wait.count(), 0);
    EXPECT_EQ(clockText(overlay), "30秒");
}

// The fixture still holds the overlay after it has left the scene, which is why its labels can be
// read at the end. Neither its schedules nor its observers may act on it any longer.
TEST_F(BattleUILayerTest, NothingOfTheOverlayRunsOnceItHasLeftTheScene)
{
    TagRecorder wait(WaitTimeUp);
    BattleUILayer& overlay = enter();
    post(GemUpdate, eng::Integer::create(100));
    post(GemUpdate, eng::Integer::create(900));
    step(0.03f);
    const int shown = overlay.getShownGems();
    // Makes sure the count-up is really unfinished; otherwise a count that stands still after
    // removal would prove nothing.
    ASSERT_LT(shown, 900);
    overlay.removeFromParent();
    step(0.03f, 50);
    tick(40);
    post(GemUpdate, eng::Integer::create(5));
    post(BattleStart);
    EXPECT_EQ(overlay.getShownGems(), shown);
    EXPECT_EQ(overlay.getGemLabel()->getString(), std::to_string(shown));
    EXPECT_FALSE(overlay.getIsBattleStart());
    EXPECT_EQ(wait.count(), 0);
}

// Unlike the test before, this one also drops the fixture's reference, so the overlay is destroyed
// halfway through its count. A schedule or observer left behind would then call into freed memory.
// There is no value to compare: getting to the end is the result.
TEST_F(BattleUILayerTest, AnOverlayFreedDuringItsCountUpLeavesNothingBehind)
{
    enter();
    post(GemUpdate, eng::Integer::create(100));
    post(GemUpdate, eng::Integer::create(900));
    overlay_->removeFromParent();
    overlay_.reset();
    step(0.03f, 50);
    post(GemUpdate, eng::Integer::create(5));
    post(BattleStart);
    SUCCEED();
}

// An entry counts only if its id is a text that is not empty, so the empty id, the number 5 and
// the entry without an id are skipped. With no valid entry the id list is null and not an empty
// array.
TEST_F(BattleUILayerTest, TheDefendersRunesAreTheEntriesWithATextId)
{
    struct Case {
        const char* runes;
        int total;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"", 0, {}},
        {"[]", 0, {}},
        {"[{\"id\": \"\"}, {\"id\": 5}, {\"hole\": 1}]", 0, {}},
        {"[{\"id\": \"p1001\"}, {\"id\": \"\"}, {\"id\": \"p1002\"}]", 2, {"p1001", "p1002"}},
    };
    ZRResourcesManager* defender = ZRResourcesManager::getOtherInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runes);
        // An empty case text stands for no JSON at all and passes null, which json_decref accepts.
        json_t* runes = *c.runes ? parseJson(c.runes) : nullptr;
        defender->setMainRune(runes);
        // Given up before the results are read, so those rest on what the manager kept and not on
        // the test's reference.
        json_decref(runes);
        EXPECT_EQ(defender->getRuneTotal(), c.total);
        eng::Array* ids = defender->getRuneIds();
        ASSERT_EQ(ids != nullptr, !c.ids.empty());
        std::vector<std::string> read;
        for (std::size_t i = 0; ids && i < ids->count(); ++i)
            read.push_back(static_cast<eng::String*>(ids->objectAtIndex(i))->text());
        EXPECT_EQ(read, c.ids);
    }
    // The defender's manager is shared, so its runes must not stay for later tests.
    defender->reset();
}

TEST_F(BattleUILayerTest, TheTroopBarFollowsTheRecordsTags)
{
    setTroops({{1, 5, 1}, {2, 3, 2}});
    BattleUILayer& overlay = enter();
    ZRBattleUnitBar* bar = overlay.getUnitBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->numberOfCellsInTableView(nullptr), 2u);
    // Changes the record after the bar was built; the bar must report three cells without being
    // created again.
    setTroops({{1, 5, 1}, {2, 3, 2}, {3, 1, 1}});
    EXPECT_EQ(bar->numberOfCellsInTableView(nullptr), 3u);
    // Index 2 is there only because the list now has three entries.
    EXPECT_TRUE(record()->selectUnitItem(2));
    EXPECT_EQ(record()->selectedIndex, 2);
}

} // namespace
