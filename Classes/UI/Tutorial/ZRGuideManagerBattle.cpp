/*
 * Runs tutorial steps 7 to 18 as a state machine over the stored step number. showBattleGuide
 * draws the stored step; a tap (tapBattleStep) or an emptied troop slot (checkTroopUsedUp) then
 * stores a later step and draws that. chooseTroop is the exception: it draws its own hint and
 * stores the step without a redraw. mapCentred_ and pausedBattle_ carry state between steps, and
 * inBattle_ must be set before a tap on a plain dialog or an emptied slot has any effect.
 */
#include "Map/ZRMapCoordinate.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Tutorial/ZRGuideDialog.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"

// The scripted first battle: the plan, the map centred on the wall, the two taught troops
// chosen and placed, a lesson with the battle stopped, then the battle handed back.

namespace {

// Both indexes go to selectUnitItem twice: when the player picks the troop, and again when step 11
// or 15 is drawn.
constexpr int kFirstTroop = 1;
constexpr int kSecondTroop = 3;
const ZRMapCoordinate kWallTile(24, 0);
constexpr float kWallZoom = 0.85f;
constexpr float kWallScrollSeconds = 0.5f;

} // namespace

void ZRGuideManager::showBattleGuide()
{
    show();
    eng::logInfo("showBattleGuide:%d", step());
    // A later step is kept, so a player who stopped at 12 continues at 12.
    if (step() <= 7)
        storeStep(7);
    showBattleStep(step());
}

void ZRGuideManager::showBattleStep(int current)
{
    switch (current) {
    case 7:
        mapCentred_ = false;
        dialogLayer_->hideAll();
        dialogLayer_->clearOnSetSprite();
        dialogLayer_->removeAllEnableRect();
        showDialog("敌营前方炮火密集，", "我们从后面发起偷袭！", "", 0, 2);
        break;
    case 8:
        dialogLayer_->hideAll();
        dialogLayer_->clearOnSetSprite();
        dialogLayer_->removeAllEnableRect();
        showDialog("先派遣爆破鼠把城墙炸开！！！", "", "", 0, 2);
        // Step 8 can be drawn more than once; the flag keeps a redraw from scrolling the map
        // again. Steps 7, 9 and 13 clear it.
        if (!mapCentred_) {
            moveScrollView(kWallTile, kWallZoom, kWallScrollSeconds);
            mapCentred_ = true;
        }
        break;
    case 9: showTroopChoice(-165, "点击选择爆破鼠"); break;
    case 11:
        eng::logInfo("防止用户点到别的地方，或者其他方法跳过放对应兵种");
        // No dialog here, just the selection put back on the taught troop. checkTroopUsedUp reads
        // the selected slot, so with another slot selected it would judge the wrong troop.
        ZRBattleUnitDataSource::getInstance()->selectUnitItem(kFirstTroop);
        break;
    case 12:
        dialogLayer_->hideAll();
        dialogLayer_->removeAllEnableRect();
        showDialog("城墙被炸开了！！！", "派遣“龙”冲锋屠城吧！！！", "", 0, 2);
        break;
    case 13: showTroopChoice(-40, "点击选择龙"); break;
    case 15:
        eng::logInfo("防止用户点到别的地方，或者其他方法跳过放对应兵种");
        ZRBattleUnitDataSource::getInstance()->selectUnitItem(kSecondTroop);
        break;
    case 16:
        dialogLayer_->hideAll();
        dialogLayer_->removeAllEnableRect();
        showDialog("现在你学会如何派兵遣将了！", "最佳的兵种搭配是获胜的关键哦！", "请指挥其他士兵继续进攻吧！", 0, 1);
        pauseBattle();
        break;
    case 17: showFreeBattle(); break;
    default: break;
    }
}

void ZRGuideManager::tapBattleStep(int current)
{
    switch (current) {
    case 7:
    case 8:
    case 12:
    case 16:
        if (!inBattle_)
            return;
        storeStep(current + 1);
        showBattleGuide();
        break;
    case 9: chooseTroop(kFirstTroop, "点击派遣爆破鼠"); break;
    case 13: chooseTroop(kSecondTroop, "派龙屠城！！！"); break;
    default: break;
    }
}

void ZRGuideManager::showTroopChoice(float column, const char* tip)
{
    const float s = interfaceScale();
    mapCentred_ = false;
    dialogLayer_->hideAll();
    dialogLayer_->removeAllEnableRect();
    // The column is stretched by 1.5 on top of the scale: at scale 1, -165 lands 247.5 points left
    // of the bottom point and -40 lands 60 left.
    darkenAround(175 * s, 175 * s, VisibleArea::bottom() + eng::Point(column * s * 1.5f, -10 * s));
    showHoleTip(tip, 1, 180);
    dialogLayer_->removeAllEnableRect();
    const eng::Rect hole = holeRect();
    dialogLayer_->showHand(eng::Point(hole.origin.x + 0.75f * hole.size.width, hole.origin.y - 0.15f * hole.size.height));
    dialogLayer_->setVisible(true);
    dialogLayer_->getArrow()->setVisible(false);
    dialogLayer_->getBox()->setVisible(false);
    dialogLayer_->getLeftPortrait()->setVisible(false);
    dialogLayer_->getRightPortrait()->setVisible(false);
    dialogLayer_->setOpacity(0);
}

void ZRGuideManager::chooseTroop(int index, const char* tip)
{
    const float s = interfaceScale();
    ZRBattleUnitDataSource::getInstance()->selectUnitItem(index);
    dialogLayer_->hideAll();
    dialogLayer_->setVisible(true);
    darkenAround(256 * s, 256 * s, VisibleArea::center() + eng::Point(0, -85 * s));
    dialogLayer_->removeAllEnableRect();
    // The placement area is given in plain points, whatever the scale.
    const eng::Rect hole = holeRect();
    // The insets are 80 on the left, 80 at the bottom, 30 on the right and none at the top: a 256
    // by 256 hole at (0, 0) enables x 80 to 226 and y 80 to 256.
    dialogLayer_->addEnableRect(
        eng::Rect(hole.origin.x + 80, hole.origin.y + 80, hole.size.width - 110, hole.size.height - 80));
    showHoleTip(tip, 1, 180);
    dialogLayer_->showHand(eng::Point(hole.origin.x + 0.5f * hole.size.width, hole.origin.y - 0.1f * hole.size.height));
    // 9 becomes 11 and 13 becomes 15. The hint drawn above already serves the new step, which
    // lasts until checkTroopUsedUp finds the slot empty.
    storeStep(step() + 2);
}

void ZRGuideManager::checkTroopUsedUp()
{
    if (!inBattle_)
        return;
    const ZRBattleUnitItem* item = ZRBattleUnitDataSource::getInstance()->getSelectedUnitItem();
    if (!item || item->count > 0)
        return;
    eng::logInfo("ZRBattleUnitDataSource::getInstance()-:%d", step());
    // 11 becomes 12 and 15 becomes 16, the dialogs that follow each troop's attack.
    storeStep(step() + 1);
    showBattleGuide();
}

// The director stays paused until showFreeBattle resumes it, so the tap on step 16 has to keep
// leading to step 17.
void ZRGuideManager::pauseBattle()
{
    eng::Director::getInstance()->pause();
    pausedBattle_ = true;
}

void ZRGuideManager::showFreeBattle()
{
    pausedBattle_ = false;
    eng::Director::getInstance()->resume();
    dialogLayer_->hideAll();
    dialogLayer_->setVisible(true);
    dialogLayer_->clearOnSetSprite();
    dialogLayer_->removeAllEnableRect();
    dialogLayer_->addEnableRect(VisibleArea::getVisibleRect());
    // Stored without drawing: the dialog of step 18 belongs to the base, where showHomeStep shows
    // it.
    storeStep(18);
}
