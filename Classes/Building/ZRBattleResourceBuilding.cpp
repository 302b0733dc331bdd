#include "Building/ZRBattleResourceBuilding.h"

#include "Building/ZRMapBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "Scene/ZRMapScene.h"

int ZRBattleResourceBuilding::getStealResourceCount(int damage) const
{
    return static_cast<int>(stealPerHitPoint_ * static_cast<float>(damage));
}

float ZRBattleResourceBuilding::stealRate(double amount, double share, int hitPoints)
{
    if (hitPoints <= 0)
        return 0.0f;
    return static_cast<float>(amount * share / hitPoints);
}

unsigned ZRBattleResourceBuilding::currentAmount(const ZRResourcesManager& store, Resource resource)
{
    return resource == Gold ? store.getCurrentGold() : store.getCurrentEnergy();
}

unsigned ZRBattleResourceBuilding::storageMaximum(const ZRResourcesManager& store, Resource resource)
{
    return resource == Gold ? store.getMaxGoldStorage() : store.getMaxEnergyStorage();
}

const char* ZRBattleResourceBuilding::currentAmountTag(Resource resource)
{
    return resource == Gold ? "NOTIFICATION_TAG_RESOURCE_CURRENT_GOLD_UPDATE"
                            : "NOTIFICATION_TAG_RESOURCE_CURRENT_ELIXIR_UPDATE";
}

int ZRBattleResourceBuilding::storageTypeOf(Resource resource)
{
    return resource == Gold ? ZR_BUILDING_GOLD_STORAGE : ZR_BUILDING_WATER_STORAGE;
}

ZRMapObjectManager* ZRBattleResourceBuilding::objectManagerOf(const ZRMapBuilding& building)
{
    const auto* scene = dynamic_cast<const ZRMapScene*>(building.getScene());
    if (!scene)
        scene = ZRResourcesManager::getInstance()->getMapScene();
    return scene ? scene->getObjectManager() : nullptr;
}

bool ZRBattleResourceBuilding::playerIsVip()
{
    return ZRResourcesManager::getInstance()->getVipDate() != 0;
}
