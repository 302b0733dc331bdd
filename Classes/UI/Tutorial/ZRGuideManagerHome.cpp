/*
 * Maps the stored step to what the base shows and to what a tap does. showGuide draws the step
 * through showHomeStep, and tapHomeStep handles the tap, which usually stores the next step and
 * calls showGuide again. Several steps first check the player's real progress, such as troops or
 * builders, and jump ahead when the goal is already met. The story and the naming dialog are
 * separate layers that store their own closing step, after which control returns here.
 */
#include <string>

#include "Building/ZRBarrack.h"
#include "Building/ZRMapBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "Scene/ZRHomeScene.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRPanelFactory.h"
#include "UI/Tutorial/ZRGuideDialog.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "UI/Tutorial/ZRGuideP1.h"
#include "UI/Tutorial/ZRGuideP100.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/sprites/Sprite.h"

// The steps on the own base: the story, the alarm, the training, the attack button, naming,
// the builder hut and the building introductions. The town hall's steps are in
// ZRGuideManagerHall.cpp.

namespace {

constexpr int kBarracks = 0x10102;
constexpr int kNoBarracksStep = 30;

int housedTroops()
{
    return ZRResourcesManager::getInstance()->getCurrTroopCount();
}

// Counts troops still in training too. Comparing this sum with housedTroops tells a player who has
// ordered enough but must wait from one who can already fight.
int housedAndQueuedTroops()
{
    return housedTroops() + ZRBarrack::troopCountInQunue;
}

// One row per introduction. showIntroductionStep and tapIntroductionStep both go to step + 1, so
// the rows have to stay consecutive; the last, 27, leads to 28, the town hall. A new row also
// needs its case in showHomeStep and in tapHomeStep.
struct Introduction {
    int step;
    int type;
    const char* line1;
    const char* line2;
    const char* line3;
};

// Each introduction's next step is also where it goes when the base lacks its building.
const Introduction kIntroductions[] = {
    {24, 0x10202, "这是古老的太阳井，凝聚日月精华，", "它产出圣水，养育您的子民！", "训练新兵、扩充军营都需要圣水哦"},
    {25, 0x10402, "太阳井仅能储存起一小部分圣水，", "建造蓄水瓶，可以存储起更多的圣水", ""},
    {26, 0x10201, "地下埋藏了富饶的金矿，", "打造强悍的武器装备全靠它了！ ", ""},
    {27, 0x10401, "挖出来的金币，会放在金库保存哦~", "注意！金库的位置要找一个相对安全", "的地方，敌人会趁你不在时偷袭"},
};

// Returns a pointer into the constant table, or null for a step without an introduction; both
// callers then do nothing.
const Introduction* introductionAt(int step)
{
    for (const Introduction& introduction : kIntroductions) {
        if (introduction.step == step)
            return &introduction;
    }
    return nullptr;
}

} // namespace

// Draws whatever step is stored, so a caller must store the new step first. Methods that skip a
// step call it from inside showHomeStep, which nests the calls.
void ZRGuideManager::showGuide()
{
    show();
    showHomeStep(step());
}

void ZRGuideManager::showHomeStep(int current)
{
    switch (current) {
    case 0:
    case 1: showStoryStep(); break;
    case 3: showDialog("首领，城外发现敌军势力！", "我们需要立即迎击！", "", 120, 1); break;
    case 4: showRecruitStep(); break;
    case 6: showQuickFinishStep(); break;
    case 18:
        dialogLayer_->hideAll();
        dialogLayer_->removeAllEnableRect();
        showDialog("屠城的感觉很爽吧！！！", "想要成为苍岭的霸主，", "怎能没有一个响亮的名字！！！", 120, 2);
        break;
    case 20: {
        dialogLayer_->hideAll();
        dialogLayer_->removeAllEnableRect();
        // Kept in a local so that the text behind c_str() lives until showDialog returns.
        const std::string greeting = ZRResourcesManager::getInstance()->getNickName() + "！！！";
        showDialog(greeting.c_str(), "要想成为苍岭的霸主，必须要强大自己！", "", 120, 2);
        break;
    }
    case 21:
        dialogLayer_->hideAll();
        dialogLayer_->removeAllEnableRect();
        showDialog("我们首先搭建工棚，工棚越多，就可", "同时进行更多的建筑升级和建造。", "", 120, 1);
        break;
    case 22: showShopStep(); break;
    case 24:
    case 25:
    case 26:
    case 27: showIntroductionStep(); break;
    case 28: showHallStep(); break;
    case 31: showQuickFinishHallStep(); break;
    case 32: showCongratulationsStep(); break;
    default:
        // Covers battle steps as well: a player who is back at the base with step 9 stored is
        // pointed to the attack button again, and showBattleGuide then resumes at 9.
        if (current >= 7 && current <= 14)
            showAttackButtonStep();
        break;
    }
}

void ZRGuideManager::tapHomeStep(int current)
{
    switch (current) {
    case 0:
    case 1:
        if (storyPages_)
            storyPages_->callNextStep();
        break;
    // ZRGuideP1 stores step 2 once its last page has played, so this is the tap that closes the
    // story.
    case 2: tapStory(); break;
    case 3:
        storeStep(4);
        showGuide();
        break;
    case 4: tapRecruitStep(); break;
    case 18: tapNamingLeadIn(); break;
    case 20:
        storeStep(21);
        showGuide();
        break;
    case 21:
        storeStep(22);
        showGuide();
        break;
    case 24:
    case 25:
    case 26:
    case 27: tapIntroductionStep(); break;
    case 28: tapHallStep(); break;
    case 29: tapUpgradePanelStep(); break;
    case 30: tapUpgradeStartStep(); break;
    case 31: tapQuickFinishHallStep(); break;
    case 32: tapCongratulationsStep(); break;
    default: break;
    }
}

// --- The story ---------------------------------------------------------------------------------

void ZRGuideManager::showStoryStep()
{
    // Step 1 falls back to 0 as well: a story broken off starts again from its first page.
    storeStep(0);
    showGuideFromPageLayer(0);
}

void ZRGuideManager::tapStory()
{
    if (!storyPages_)
        return;
    ZRGuideP1* pages = storyPages_;
    // The member is cleared before the removal, which may destroy the pages, so later taps find
    // null and not a stale pointer.
    storyPages_ = nullptr;
    pages->removeFromParentAndCleanup(true);
    storeStep(3);
    showGuide();
}

// --- Training ----------------------------------------------------------------------------------

void ZRGuideManager::showRecruitStep()
{
    // The comparison is strict: a base with exactly kTrainingGoalPassesAbove troops still has to
    // train, and one more passes. The same test opens the tap and the quick finish, since training
    // can end between any two of them.
    if (housedTroops() > kTrainingGoalPassesAbove) {
        storeStep(7);
        checkGuide();
        return;
    }
    dialogLayer_->showAll();
    dialogLayer_->getArrow()->setVisible(false);
    dialogLayer_->clearOnSetSprite();
    showDialogBuilding1("敌营炮火密集，我带队助您一臂之力！", "请招募20个步兵同我一起迎敌！", "", 0, kBarracks,
                        kNoBarracksStep);
    dialogLayer_->removeAllEnableRect();
}

// Sorts the player into three cases. Enough housed troops go straight to step 7; enough once the
// queue is counted go to step 6, the quick finish; otherwise the training panel gets a hint and
// the step becomes 5.
void ZRGuideManager::tapRecruitStep()
{
    if (housedTroops() > kTrainingGoalPassesAbove) {
        storeStep(7);
        checkGuide();
        return;
    }
    if (ZRMapBuilding* barracks = firstBuilding(runningMapScene(), kBarracks)) {
        barracks->hideArrow();
        // The panel is opened before the queue is checked because step 6 points at the quick
        // finish without opening a panel itself.
        openPanel(PANEL_BUILDING_MODE_TRAIN_TROOP, barracks);
        if (housedAndQueuedTroops() > kTrainingGoalPassesAbove) {
            storeStep(6);
            showGuide();
            return;
        }
        const float s = interfaceScale();
        const float r = VisibleArea::getVisibleRect().size.height / 768.0f;
        // One offset for each screenShape, which must be 1 to 3. The third also follows the
        // visible height: at 1536 points r is 2, so at scale 1 the window moves 512 points right
        // instead of 256.
        const eng::Point offsets[] = {{128 * s, 64 * s}, {153.6f * s, 25.6f * s}, {256 * r * s, 0}};
        dialogLayer_->hideAll();
        dialogLayer_->setVisible(true);
        darkenAround(256 * s, 256 * s, VisibleArea::left() + offsets[screenShape() - 1]);
        showHoleTip("长按造20个步兵", 0.75f, 180);
        dialogLayer_->removeAllEnableRect();
        // The old rectangles are removed first, which leaves the lit hole as the one place
        // enabled.
        dialogLayer_->addEnableRect(holeRect());
    }
    storeStep(5);
}

void ZRGuideManager::showQuickFinishStep()
{
    if (housedTroops() > kTrainingGoalPassesAbove) {
        storeStep(7);
        checkGuide();
        return;
    }
    const float s = interfaceScale();
    // Offsets from the screen centre by screenShape: shape 1 at scale 1 gives 128 right and 270
    // down.
    const eng::Point offsets[] = {{128 * s, -270 * s}, {90.112f * s, -250 * s}, {71.68f * s, -235 * s}};
    dialogLayer_->hideAll();
    dialogLayer_->setVisible(true);
    darkenAround(256 * s, 256 * s, VisibleArea::center() + offsets[screenShape() - 1]);
    showHoleTip("快速完成造兵", 0.75f, 180);
    dialogLayer_->removeAllEnableRect();
    dialogLayer_->addEnableRect(holeRect());
}

void ZRGuideManager::openPanel(int mode, ZRMapBuilding* building)
{
    if (ZRHomeScene* home = runningHomeScene())
        home->openBuildingPanel(mode, building);
}

// --- The attack button, naming and the builder hut ---------------------------------------------

void ZRGuideManager::showAttackButtonStep()
{
    const float s = interfaceScale();
    const eng::Point position = VisibleArea::leftBottom() + eng::Point(14 * s, 10 * s);
    const eng::Rect button = buttonTemplate(eng::Point(0, 0), position);
    dialogLayer_->removeAllEnableRect();
    dialogLayer_->addEnableRect(button);
    // The 14 repeats the button's left margin, so the arrow stands over its middle: a button 100
    // wide at scale 1 gives 14 + 50 = 64. Change both together.
    dialogLayer_->getArrow()->setPosition(
        VisibleArea::leftBottom() + eng::Point(0.5f * button.size.width + 14 * s, button.size.height));
    showPointerOnly();
    // Moves the window past the corner: at scale 1, (14, 10) plus (-24, -22) gives (-10, -12).
    darkenAround(175 * s, 175 * s, position + eng::Point(-24 * s, -22 * s));
    showArrowTip("请点击攻击", 150);
}

// Hides the dialog and enables the whole visible area for the naming layer. No step is stored
// here; ZRGuideP100 does that once a name is accepted, so a player who leaves before then meets
// step 18 again.
void ZRGuideManager::tapNamingLeadIn()
{
    dialogLayer_->setVisible(false);
    dialogLayer_->addEnableRect(VisibleArea::getVisibleRect());
    if (ZRGuideP100* naming = ZRGuideP100::create())
        addChild(naming);
}

void ZRGuideManager::showShopStep()
{
    // Two or more builders mean the hut lesson is not needed. The unsigned comparison lets a
    // negative total pass as a very large one. Step 24 is only stored, and its introduction
    // appears at the next showGuide.
    if (static_cast<unsigned>(ZRResourcesManager::getInstance()->getTotalBuilder()) > 1) {
        storeStep(24);
        return;
    }
    openHallTip();
}

// --- The building introductions ----------------------------------------------------------------

void ZRGuideManager::showIntroductionStep()
{
    const Introduction* introduction = introductionAt(step());
    if (!introduction)
        return;
    dialogLayer_->showAll();
    dialogLayer_->getArrow()->setVisible(false);
    showDialogBuilding(introduction->line1, introduction->line2, introduction->line3, 0, introduction->type,
                       introduction->step + 1);
    dialogLayer_->removeAllEnableRect();
}

void ZRGuideManager::tapIntroductionStep()
{
    const Introduction* introduction = introductionAt(step());
    if (!introduction)
        return;
    // The pointer on this building is cleared by type before the step moves on, since the next
    // introduction concerns another building.
    hideDialogBuilding(introduction->type);
    storeStep(introduction->step + 1);
    showGuide();
}
