/*
 * Checks the overlay shown while a battle is replayed: its countdown, the panel offered when the
 * replay ends, and the two ways out of it. The shared fixture supplies the overlay, the battle
 * record and helpers that advance the clock or post a tag. Tests call enter() first, move time in
 * clock ticks or fractions of one, and read labels and buttons directly. Messages leaving the
 * overlay are caught by tag recorders made before the tap, or as queued requests where the
 * navigation hub answers the tag.
 */
#include <gtest/gtest.h>

#include <string>

#include "Activity/ZRActivityNaviManager.h"
#include "UI/Battle/ZRBattleReplayUILayer.h"
#include "Widget/ZRButton.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/LayerColor.h"
#include "tests/support/BattleOverlayFixture.h"

namespace {

const char* const ReplayEnd = "NOTIFICATION_TAG_BATTLE_REPLAY_END";

class ZRBattleReplayUILayerTest : public BattleOverlayFixture<ZRBattleReplayUILayer> {
protected:
    std::string clockText() const { return overlay_->getClockLabel()->getString(); }
};

// The first tick repeats 180, so from then on the clock shows 181 minus the ticks: 2 ticks give
// 179, or 2分59秒, 171 give 10 and 181 give 0. After zero the text stays and the countdown is no
// longer scheduled.
TEST_F(ZRBattleReplayUILayerTest, TheClockShows180TwiceThenCountsToZeroAndStops)
{
    enter();
    struct Case {
        int ticks;  // since entering
        const char* text;
    };
    const Case cases[] = {
        {0, "3分钟"}, {1, "3分钟"}, {2, "2分59秒"}, {171, "10秒"}, {180, "1秒"}, {181, "0S"}, {182, "0S"}, {250, "0S"},
    };
    int ticked = 0;
    for (const Case& c : cases) {
        // The table holds totals since entering, so only the difference to the previous row is
        // ticked.
        tick(c.ticks - ticked);
        ticked = c.ticks;
        EXPECT_EQ(clockText(), c.text) << c.ticks;
    }
    EXPECT_FALSE(overlay_->isScheduled(eng::selector(&ZRBattleReplayUILayer::countDownLoop)));
}

TEST_F(ZRBattleReplayUILayerTest, TheLastNineSecondsFlashRed)
{
    enter();
    tick(170);  // the clock shows 11 seconds
    const float half = ZRBattleReplayUILayer::ClockInterval / 2;
    // Each round starts with seconds + 1 on the clock and ends with seconds. The red check in
    // mid-tick therefore belongs to the older number: it first applies at seconds 8, while the
    // clock still shows 9.
    for (int seconds = 10; seconds >= 1; --seconds) {
        step(half);
        // Half a tick after a flashing second the label is red.
        if (seconds < 9) {
            EXPECT_LE(overlay_->getClockLabel()->getColor().g, 5) << seconds + 1;
        }
        step(half);
        EXPECT_EQ(overlay_->getClockLabel()->numberOfRunningActions() > 0, seconds <= 9) << seconds;
    }
}

TEST_F(ZRBattleReplayUILayerTest, TheReplaysEndFreezesTheClockAndOffersReplayAgain)
{
    enter();
    EXPECT_FALSE(overlay_->getDimmer()->isVisible());
    // Twelve ticks leave 181 - 12 = 169 seconds, far from zero, so a clock that kept running would
    // show a different text after the next 30 ticks.
    tick(12);
    const std::string frozen = clockText();
    post(ReplayEnd);
    EXPECT_TRUE(overlay_->getDimmer()->isVisible());
    EXPECT_TRUE(overlay_->getReplayButton()->isVisible());
    tick(30);
    EXPECT_EQ(clockText(), frozen);
    EXPECT_TRUE(overlay_->getBackButton()->isVisible());
}

// The record holds 4321 on entering and 99 by the time of the tap. The message must carry 4321, so
// the overlay may not read the record again when the button is pressed.
TEST_F(ZRBattleReplayUILayerTest, ReplayAgainSendsTheBattleTakenWhenTheOverlayWasBuilt)
{
    record()->setRevengeWarID(4321);
    enter();
    record()->setRevengeWarID(99);
    post(ReplayEnd);
    TagRecorder again("NOTIFICATION_TAG_UI_MESSAGE_REPLAY_WAR");
    overlay_->replayBF(overlay_->getReplayButton(), eng::ControlEvent::TouchUpInside);
    ASSERT_EQ(again.count(), 1);
    const auto* battle = dynamic_cast<const eng::Dictionary*>(again.object(0));
    ASSERT_NE(battle, nullptr);
    const auto* id = dynamic_cast<const eng::Integer*>(battle->objectForKey("revenge_war_id"));
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->value(), 4321);
    EXPECT_FALSE(overlay_->getDimmer()->isVisible());
    EXPECT_FALSE(overlay_->getReplayButton()->isVisible());
}

TEST_F(ZRBattleReplayUILayerTest, TheNavigationHubFetchesTheBattleReplayAgainAsksFor)
{
    ZRActivityNaviManager::sharedNaviManager();  // observes the replay tag from now on
    record()->setRevengeWarID(4321);
    enter();
    post(ReplayEnd);
    // Leaves only the request caused by the tap, whose body names the battle taken on entering.
    dropQueuedRequests();
    overlay_->replayBF(overlay_->getReplayButton(), eng::ControlEvent::TouchUpInside);
    auto requests = takeQueuedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_STREQ(requests[0]->getRoute(), "war.warHandler.get");
    EXPECT_EQ(requestBody(*requests[0]), "{\"wid\":4321}");
}

TEST_F(ZRBattleReplayUILayerTest, BackStopsTheBattleThenGoesHome)
{
    enter();
    TagRecorder stop("NOTIFICATION_TAG_BATTLE_AI_STOP");
    TagRecorder home("NOTIFICATION_TAG_NAVI_USER_HOME");
    overlay_->backHomeButtonClicked(overlay_->getBackButton(), eng::ControlEvent::TouchUpInside);
    ASSERT_EQ(stop.count(), 1);
    ASSERT_EQ(home.count(), 1);
    // The recorders' order values are comparable with each other, which shows that the battle is
    // stopped before the way home is asked for.
    EXPECT_LT(stop.order()[0], home.order()[0]);
    EXPECT_EQ(overlay_->getBackButton()->getTouchPriority(), ZRBattleReplayUILayer::BackButtonTouchPriority);
}

TEST_F(ZRBattleReplayUILayerTest, TheClockStopsWhenTheOverlayLeavesTheScene)
{
    enter();
    tick(5);
    const std::string shown = clockText();
    // The overlay is still read after its removal, so the fixture's own handle must keep it alive.
    // Neither ticks nor the end tag may change it any more.
    overlay_->removeFromParent();
    tick(20);
    post(ReplayEnd);
    EXPECT_EQ(clockText(), shown);
    EXPECT_FALSE(overlay_->getDimmer()->isVisible());
}

} // namespace
