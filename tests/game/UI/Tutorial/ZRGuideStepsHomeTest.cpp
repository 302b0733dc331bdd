/*
 * Takes the tutorial through its home base steps, from the story at 0 to the end at 100. A test
 * arrives at a step, has the manager show or check it, taps, and compares the store's step, the
 * queued requests and the dialog. Showing a step can itself move the tutorial on when a building
 * is missing or the goal is already reached, so the buildings a test places decide which step it
 * sees. A tap reported as false was kept by the tutorial; true means that it passed through.
 */
#include "tests/game/UI/Tutorial/GuideHomeFixture.h"

#include <string>
#include <vector>

#include "Data/ZRTypes.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Social/ZRTaskLayer.h"
#include "UI/Tutorial/ZRGuideP1.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/audio/AudioEngine.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/BattleOverlayStage.h"

namespace {

using Steps = std::vector<int>;

class ZRGuideStepsHomeTest : public GuideHomeFixture {
protected:
    static bool arrowOver(const ZRMapBuilding* building)
    {
        return building && building->getTopNode() &&
               building->getTopNode()->getChildByTag(ZRMapBuilding::GuideArrowTag) != nullptr;
    }
    static std::string line1() { return dialog()->getLine1()->getString(); }
    static bool panelShown() { return ZRPopupPanelLayer::getInstance()->getState() == ZRPopupPanelLayer::STATE_PANEL; }
};

// A new start cannot resume inside a sequence whose panel or battle is gone, so checkGuide() goes
// back to a step that can be shown again: 29, 30 and 31 return to 27, and 5 and 6 to 4. Step 12
// returns to 7 on a new start but stays on the return from a battle, which the battle flag tells
// apart.
TEST_F(ZRGuideStepsHomeTest, CheckingResumesFromTheCheckpoints)
{
    struct Case {
        const char* name;
        int step;
        bool inBattle;
        unsigned builders;
        // In the order queued. The story stores 1 and then 0, so its start is the last step
        // stored.
        Steps stored;
        int stepAfter;
        bool visible;
    };
    const Case cases[] = {
        {"the story from its start", 0, false, 1, {1, 0}, 0, true},
        {"the alarm from the story", 3, false, 1, {1, 0}, 0, true},
        {"training from recruiting", 5, false, 1, {4}, 4, true},
        {"the quick finish from recruiting", 6, false, 1, {4}, 4, true},
        {"a battle step after a new start", 12, false, 1, {7}, 7, true},
        {"a battle step on the return from the battle", 12, true, 1, {}, 12, true},
        {"placing the hut from the shop button", 23, false, 1, {22}, 22, true},
        {"the shop button with a second builder", 22, false, 2, {24}, 24, true},
        {"the upgrade panel from the gold storage", 29, false, 1, {27}, 27, true},
        {"the upgrade from the gold storage", 30, false, 1, {27}, 27, true},
        {"the quick finish from the gold storage", 31, false, 1, {27}, 27, true},
        {"naming where it stood", 18, false, 1, {}, 18, true},
        {"the step passed over", 19, false, 1, {}, 19, true},
        {"the congratulations where they stood", 32, false, 1, {}, 32, true},
        {"past the last step", 40, false, 1, {}, 40, false},
        {"finished", 100, false, 1, {}, 100, false},
    };
    // These keep the checkpoints from being passed over: without barracks step 4 goes to 30,
    // without a sun well 24 goes to 25, and without a gold storage 27 goes to 28.
    place(ZR_BUILDING_BARRACK, 1, 6, 6);
    place(ZR_BUILDING_SUN_WELL, 1, 12, 6);
    place(ZR_BUILDING_GOLD_STORAGE, 1, 18, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Store and manager outlive a case, so builders, battle flag and visibility are set anew.
        // With show() called first, a hidden tutorial at 40 or 100 is the check's own doing.
        store().setTotalBuilder(c.builders);
        guide()->setInBattle(c.inBattle);
        guide()->show();
        arriveAtStep(c.step);
        guide()->checkGuide();
        EXPECT_EQ(storedSteps(), c.stored);
        EXPECT_EQ(store().getGuideStep(), c.stepAfter);
        EXPECT_EQ(guide()->isVisible(), c.visible);
    }
}

TEST_F(ZRGuideStepsHomeTest, TheStoryOpensAtTheFirstCheckAndClosesAtTheTapAfterItsEnd)
{
    eng::AudioEngine::getInstance().clearAudioLog();
    arriveAtStep(0);
    guide()->checkGuide();
    ASSERT_NE(guide()->getStoryPages(), nullptr);
    EXPECT_EQ(guide()->getStoryPages()->getParent(), dialog());
    bool played = false;
    for (const eng::AudioEvent& event : eng::AudioEngine::getInstance().audioLog())
        played = played || event.path == "music/background-battle.mp3";
    EXPECT_TRUE(played);
    EXPECT_EQ(storedSteps(), (Steps{1, 0}));

    const int pages = guide()->getStoryPages()->getPageCount();
    EXPECT_FALSE(tapAside());
    EXPECT_EQ(guide()->getStoryPages()->getPageCount(), pages + 1);

    // Step 2 stands for the story's end, so the next tap takes the pages away and shows the alarm
    // at 3.
    arriveAtStep(2);
    EXPECT_FALSE(tapAside());
    EXPECT_EQ(guide()->getStoryPages(), nullptr);
    EXPECT_EQ(store().getGuideStep(), 3);
    EXPECT_EQ(line1(), "首领，城外发现敌军势力！");
    // Empties the queue of what closing the story stored, so that the loop below can expect
    // nothing.
    storedSteps();

    // Without the story open its taps do nothing.
    for (int step : {0, 1, 2}) {
        SCOPED_TRACE(step);
        arriveAtStep(step);
        EXPECT_FALSE(tapAside());
        EXPECT_EQ(store().getGuideStep(), step);
        EXPECT_EQ(storedSteps(), Steps{});
    }
}

TEST_F(ZRGuideStepsHomeTest, TheCampaignsAttackTipLeavesOnlyTheFirstLevelsButtonAndStoresTheAttackStep)
{
    // Starting from 12 shows that the tip sets 7 itself, even when that means going back.
    arriveAtStep(12);
    guide()->openAttackTip();
    EXPECT_EQ(store().getGuideStep(), 7);
    EXPECT_EQ(storedSteps(), (Steps{7}));
    EXPECT_EQ(line1(), "首领，请速度发起进攻，");
    EXPECT_TRUE(dialog()->getLeftPortrait()->isVisible());
    EXPECT_EQ(dialog()->getTipLabel()->getString(), "请点击攻击");
    EXPECT_FLOAT_EQ(holeRect().size.width, 256 * interfaceScale());
    EXPECT_TRUE(tap(middle(holeRect())));
    EXPECT_FALSE(tapAside());
}

// The 20 housed troops are looked for twice, when step 4 is shown and again at its tap, since the
// army can grow in between. Both ways lead to 7 without passing 5 and 6.
TEST_F(ZRGuideStepsHomeTest, RecruitingWithTwentyHousedGoesToTheAttackWhenShownAndOnATap)
{
    place(ZR_BUILDING_BARRACK, 1, 10, 10);
    store().setCurrTroopCount(20);
    arriveAtStep(4);
    guide()->showGuide();
    EXPECT_EQ(store().getGuideStep(), 7);
    EXPECT_EQ(storedSteps(), (Steps{7}));

    // The tap of a recruiting step shown before the army grew.
    store().setCurrTroopCount(0);
    arriveAtStep(4);
    guide()->showGuide();
    store().setCurrTroopCount(20);
    EXPECT_FALSE(tapAside());
    EXPECT_EQ(store().getGuideStep(), 7);
    EXPECT_EQ(storedSteps(), (Steps{7}));
}

TEST_F(ZRGuideStepsHomeTest, RecruitingPointsAtTheBarracksAndItsTapOpensTheTrainingPanel)
{
    ZRMapBuilding* barracks = place(ZR_BUILDING_BARRACK, 1, 10, 10);
    arriveAtStep(4);
    guide()->showGuide();
    EXPECT_TRUE(arrowOver(barracks));
    EXPECT_TRUE(dialog()->getRightPortrait()->isVisible());
    EXPECT_FALSE(dialog()->getLeftPortrait()->isVisible());
    EXPECT_EQ(dialog()->getOpacity(), 0);
    EXPECT_EQ(storedSteps(), Steps{});

    EXPECT_FALSE(tapAside());
    EXPECT_FALSE(arrowOver(barracks));
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(store().getGuideStep(), 5);
    EXPECT_EQ(dialog()->getTipLabel()->getString(), "长按造20个步兵");
    // The infantry button lies in the hole, the only way through.
    EXPECT_TRUE(passes(middle(holeRect())));
    EXPECT_FALSE(passes(VisibleArea::rightTop()));
}

TEST_F(ZRGuideStepsHomeTest, RecruitingTappedWithEnoughQueuedShowsTheQuickFinish)
{
    place(ZR_BUILDING_BARRACK, 1, 10, 10);
    // 12 housed and 8 queued add up to the 20 wanted, so nothing is left to train: the tap skips 5
    // and stores 6. Going to 7 takes 20 housed.
    store().setCurrTroopCount(12);
    ZRBarrack::troopCountInQunue = 8;
    arriveAtStep(4);
    guide()->showGuide();
    EXPECT_FALSE(tapAside());
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(store().getGuideStep(), 6);
    EXPECT_EQ(storedSteps(), (Steps{6}));
    EXPECT_EQ(dialog()->getTipLabel()->getString(), "快速完成造兵");
    EXPECT_TRUE(passes(middle(holeRect())));
}

TEST_F(ZRGuideStepsHomeTest, RecruitingWithoutBarracksGoesToStepThirtyWhoseTapStartsTheHallUpgrade)
{
    ZRMapBuilding* hall = place(ZR_BUILDING_HALL, 1, 20, 20);
    place(ZR_BUILDING_BUILDER_HUT, 1, 30, 30);
    // The tap at 30 has to be able to pay for the upgrade. With too little gold, as in
    // TheHallUpgradeDeclinedStillReachesTheQuickFinishWhichGoesOnWithoutIt, the same tap leaves
    // the hall as it is.
    store().setMaxGoldStorage(1000000);
    store().setMaxEnergyStorage(1000000);
    store().setCurrentGold(1000000);
    store().setCurrentEnergy(1000000);
    store().setTotalBuilder(1);
    arriveAtStep(4);
    guide()->showGuide();
    EXPECT_EQ(store().getGuideStep(), 30);
    EXPECT_EQ(storedSteps(), (Steps{30}));

    EXPECT_FALSE(tapAside());
    EXPECT_EQ(hall->getBuildingState(), ZR_MAP_BUILDING_STATE_UPGRADING);
    EXPECT_EQ(store().getGuideStep(), 31);
}

TEST_F(ZRGuideStepsHomeTest, TheAlarmAndTheGreetingsMoveOnAtATap)
{
    // The greeting at 20 is made from the player's name, so a known one is set first.
    json_t* player = json_pack("{s:s}", "name", "abc");
    store().verify(*player);
    json_decref(player);
    struct Case {
        int step;
        const char* line1;
        bool leftPortrait;
        int next;
    };
    const Case cases[] = {
        {3, "首领，城外发现敌军势力！", true, 4},
        {20, "abc！！！", false, 21},
        {21, "我们首先搭建工棚，工棚越多，就可", true, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        arriveAtStep(c.step);
        guide()->showGuide();
        EXPECT_EQ(line1(), c.line1);
        EXPECT_EQ(dialog()->getLeftPortrait()->isVisible(), c.leftPortrait);
        EXPECT_EQ(dialog()->getRightPortrait()->isVisible(), !c.leftPortrait);
        EXPECT_EQ(dialog()->getOpacity(), 120);
        EXPECT_FALSE(tapAside());
        // The first entry is the tap's own. Others may follow, because a step can move on when
        // shown: no barracks are placed here, and without them 4 goes to 30.
        EXPECT_EQ(storedSteps().front(), c.next);
    }
}

TEST_F(ZRGuideStepsHomeTest, TheAttackButtonIsTheOnlyWayThroughAtTheAttackSteps)
{
    const std::vector<int> steps = {7, 8, 12, 14};
    for (int step : steps) {
        SCOPED_TRACE(step);
        arriveAtStep(step);
        guide()->showGuide();
        EXPECT_TRUE(dialog()->getArrow()->isVisible());
        EXPECT_FALSE(dialog()->getBox()->isVisible());
        EXPECT_EQ(dialog()->getTipLabel()->getString(), "请点击攻击");
        // The attack button lies at the lower left corner.
        EXPECT_TRUE(tap(VisibleArea::leftBottom() + eng::Point(30, 30)));
        // Neither this tap nor the one through the hole moves the step, which waits for the battle
        // to be entered.
        EXPECT_FALSE(tapAside());
        EXPECT_EQ(store().getGuideStep(), step);
        EXPECT_EQ(storedSteps(), Steps{});
    }
}

TEST_F(ZRGuideStepsHomeTest, TheShopStepPointsAtTheShopButtonWhosePressStoresTheNextStep)
{
    // With two builders the step would go straight to 24.
    store().setTotalBuilder(1);
    arriveAtStep(22);
    guide()->showGuide();
    EXPECT_EQ(dialog()->getTipLabel()->getString(), "打开统帅大厅");
    EXPECT_FALSE(tapAside());
    EXPECT_EQ(store().getGuideStep(), 22);
    EXPECT_TRUE(tap(VisibleArea::rightBottom() + eng::Point(-30, 30)));
    EXPECT_EQ(store().getGuideStep(), 23);
    EXPECT_EQ(storedSteps(), (Steps{23}));
}

TEST_F(ZRGuideStepsHomeTest, TheShopStepWithTwoBuildersGoesStraightToTheSunWell)
{
    ZRMapBuilding* well = place(ZR_BUILDING_SUN_WELL, 1, 10, 10);
    // Step 25 needs the water storage, or the last tap would lead on to 26.
    place(ZR_BUILDING_WATER_STORAGE, 1, 16, 10);
    store().setTotalBuilder(2);
    // Showing 21 first puts a known text in the dialog, which then has to stay when 22 moves the
    // step to 24 without showing it.
    arriveAtStep(21);
    guide()->showGuide();
    arriveAtStep(22);
    guide()->showGuide();
    EXPECT_EQ(store().getGuideStep(), 24);
    EXPECT_EQ(line1(), "我们首先搭建工棚，工棚越多，就可") << "nothing new shown";
    EXPECT_FALSE(arrowOver(well));
    // The arrow hangs on the top node; without one, arrowOver() would be false whatever the tap
    // did.
    ASSERT_TRUE(well->getTopNode());
    // The jump to 24 drew no arrow, so one is put up by hand for the tap to take away.
    well->showArrow(24);
    EXPECT_FALSE(tapAside());
    EXPECT_FALSE(arrowOver(well));
    EXPECT_EQ(store().getGuideStep(), 25);
    EXPECT_EQ(line1(), "太阳井仅能储存起一小部分圣水，");
}

TEST_F(ZRGuideStepsHomeTest, EachIntroductionIsSkippedWithoutItsBuilding)
{
    struct Case {
        int step;
        int missing;
        int shown;
        const char* line1;
    };
    const Case cases[] = {
        {24, ZR_BUILDING_SUN_WELL, 25, "太阳井仅能储存起一小部分圣水，"},
        {25, ZR_BUILDING_WATER_STORAGE, 26, "地下埋藏了富饶的金矿，"},
        {26, ZR_BUILDING_GOLD_MINE, 27, "挖出来的金币，会放在金库保存哦~"},
        {27, ZR_BUILDING_GOLD_STORAGE, 28, "主城是一座城市的心脏，"},
    };
    const int all[] = {ZR_BUILDING_SUN_WELL, ZR_BUILDING_WATER_STORAGE, ZR_BUILDING_GOLD_MINE, ZR_BUILDING_GOLD_STORAGE};
    // The hall stays for the whole table, as the last case ends at 28, which needs it to show its
    // text.
    place(ZR_BUILDING_HALL, 1, 30, 30);
    // x grows by 5 with each placement and is not reset between cases: the first case uses 9, 14
    // and 19, and the last one ends at 64. New buildings thus keep clear of positions used before.
    int x = 4;
    std::vector<ZRMapBuilding*> placed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        for (ZRMapBuilding* building : placed)
            scene()->removeMapObject(building);
        placed.clear();
        for (int type : all) {
            if (type != c.missing)
                placed.push_back(place(type, 1, x += 5, 4));
        }
        arriveAtStep(c.step);
        guide()->showGuide();
        EXPECT_EQ(store().getGuideStep(), c.shown);
        EXPECT_EQ(storedSteps(), (Steps{c.shown}));
        EXPECT_EQ(line1(), c.line1);
        EXPECT_TRUE(dialog()->getLeftPortrait()->isVisible());
    }
}

TEST_F(ZRGuideStepsHomeTest, TheHallStepGoesOnByTheHallsState)
{
    // A hall at level 2 already has the upgrade the tutorial asks for, so 28 goes on to 32.
    ZRMapBuilding* hall = place(ZR_BUILDING_HALL, 2, 20, 20);
    arriveAtStep(28);
    guide()->showGuide();
    EXPECT_EQ(store().getGuideStep(), 32);
    EXPECT_EQ(line1(), "恭喜首领，可以去领取任务奖励了！");
    EXPECT_TRUE(guide()->isHallPanelOpened());

    // The hall is still at level 2, yet 28 now leads to 31: a running upgrade counts before the
    // level.
    hall->setBuildingState(ZR_MAP_BUILDING_STATE_UPGRADING);
    arriveAtStep(28);
    guide()->showGuide();
    // The queue was not read after the first half, so its 32 comes first.
    EXPECT_EQ(storedSteps(), (Steps{32, 31}));
    EXPECT_EQ(dialog()->getTipLabel()->getString(), "点击快速完成");
}

// The tutorial must not get stuck on an upgrade that cannot be paid for. Its taps lead from 28 to
// 32 one step at a time although the upgrade does not start; at 31 there is nothing to finish, so
// the hall keeps level 1.
TEST_F(ZRGuideStepsHomeTest, TheHallUpgradeDeclinedStillReachesTheQuickFinishWhichGoesOnWithoutIt)
{
    ZRMapBuilding* hall = place(ZR_BUILDING_HALL, 1, 20, 20);
    store().setTotalBuilder(1);
    arriveAtStep(28);
    guide()->showGuide();
    EXPECT_TRUE(arrowOver(hall));
    EXPECT_FALSE(guide()->isHallPanelOpened());
    EXPECT_FALSE(tapAside());
    EXPECT_FALSE(arrowOver(hall));
    EXPECT_EQ(dialog()->getTipLabel()->getString(), "点击升级主城");
    EXPECT_EQ(store().getGuideStep(), 29);

    EXPECT_FALSE(tapAside());
    EXPECT_TRUE(guide()->isHallPanelOpened());
    EXPECT_EQ(store().getGuideStep(), 30);
    // Short of gold and gems, the upgrade does not start.
    EXPECT_FALSE(tapAside());
    EXPECT_NE(hall->getBuildingState(), ZR_MAP_BUILDING_STATE_UPGRADING);
    EXPECT_EQ(store().getGuideStep(), 31);
    EXPECT_FALSE(tapAside());
    EXPECT_EQ(hall->getLevel(), 1);
    EXPECT_EQ(store().getGuideStep(), 32);
    EXPECT_EQ(storedSteps(), (Steps{29, 30, 31, 32}));
}

TEST_F(ZRGuideStepsHomeTest, ATapAtTheUpgradePanelStepDoesNothingOnceThePanelWasOpened)
{
    place(ZR_BUILDING_HALL, 1, 20, 20);
    arriveAtStep(28);
    guide()->showGuide();
    EXPECT_FALSE(tapAside());
    EXPECT_FALSE(tapAside());
    EXPECT_EQ(store().getGuideStep(), 30);
    // Going back to 29 does not clear the mark that the panel was opened, and that mark keeps this
    // tap from opening it again.
    arriveAtStep(29);
    // Drops the 29 and 30 stored on the way, so the empty list speaks for the last tap alone.
    dropRequests();
    EXPECT_FALSE(tapAside());
    EXPECT_EQ(store().getGuideStep(), 29);
    EXPECT_EQ(storedSteps(), Steps{});
}

TEST_F(ZRGuideStepsHomeTest, WithoutATownHallItsStepsShowNothingAndTheirTapsDoNothing)
{
    arriveAtStep(27);
    guide()->showGuide();
    EXPECT_EQ(storedSteps(), (Steps{28})) << "the gold storage's introduction skipped";

    arriveAtStep(28);
    guide()->showGuide();
    EXPECT_EQ(storedSteps(), Steps{});
    // The tap at 28 still leads to 29 without a hall; 29, 30 and 31 are the steps that hold.
    EXPECT_FALSE(tapAside());
    EXPECT_EQ(dialog()->getTipLabel()->getString(), "点击升级主城");
    EXPECT_EQ(storedSteps(), (Steps{29}));
    for (int step : {29, 30, 31})
        expectShownAndTappedStepStays(step);
}

TEST_F(ZRGuideStepsHomeTest, TheQuickFinishTappedWhileTheHallIsNotUpgradingStoresTheEnd)
{
    place(ZR_BUILDING_HALL, 1, 20, 20);
    arriveAtStep(31);
    guide()->showGuide();
    EXPECT_FALSE(tapAside());
    EXPECT_EQ(store().getGuideStep(), 32);
    EXPECT_EQ(storedSteps(), (Steps{32}));
}

TEST_F(ZRGuideStepsHomeTest, TheLastTapEndsTheTutorialAtTheBattleMissions)
{
    TagRecorder missions("NOTIFICATION_TAG_UI_SHOW_TASK_LAYER");
    arriveAtStep(32);
    guide()->showGuide();
    EXPECT_TRUE(dialog()->getArrow()->isVisible());
    EXPECT_TRUE(dialog()->getRightPortrait()->isVisible());
    EXPECT_FALSE(tapAside());

    EXPECT_EQ(store().getGuideStep(), 100);
    EXPECT_EQ(storedSteps(), (Steps{100}));
    EXPECT_FALSE(guide()->isVisible());
    ASSERT_EQ(missions.count(), 1);
    // The window travels as the notification's object; the cast gives null if something else was
    // sent.
    auto* window = dynamic_cast<ZRTaskLayer*>(missions.object(0));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getCurrentType(), TASK_TYPE_FIGHT);
    EXPECT_TRUE(passes(VisibleArea::rightTop()));
    EXPECT_TRUE(passes(VisibleArea::center()));
}

} // namespace
