// Scaffold: the defence loop and hit resolution arrive here next.
#include "Activity/ZRBattleActivity.h"

#include "Building/ZRDefenseBuilding.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "Role/ZRSoldier.h"

void ZRBattleActivity::BattleLogicLoop(float) {}
void ZRBattleActivity::requestAction(ZRMapObject*) {}
void ZRBattleActivity::attackOnHitPoint(ZRMapObject*) {}

void ZRBattleActivity::stopAllSoldierAction()
{
    for (const eng::RetainPtr<ZRSoldier>& soldier : soldiers_) {
        soldier->stopAndClearup();
        soldier->moveDone();
    }
}

void ZRBattleActivity::stopAllDefenseAction()
{
    for (const eng::RetainPtr<ZRMapBuilding>& building : buildings_)
        if (auto* defence = dynamic_cast<ZRDefenseBuilding*>(building.get()))
            defence->stopAttack();
}

bool ZRBattleActivity::haveAvaliableSoldiers() const
{
    for (const eng::RetainPtr<ZRSoldier>& soldier : soldiers_)
        if (soldier->getActive())
            return true;
    const eng::Array* items = ZRBattleUnitDataSource::getInstance()->getDataSource();
    if (!items)
        return false;
    for (eng::Object* object : *items)
        if (auto* item = dynamic_cast<ZRBattleUnitItem*>(object); item && item->count != 0)
            return true;
    return false;
}
