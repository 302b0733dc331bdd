#include "UI/Buildings/ZRStorageBuildingProperty.h"

#include <string>

#include "Building/ZRResourceStorage.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "engine/base/Log.h"

namespace {

// The hit-point bar measures against this level; storages that end below it (the game's own
// end at level 10) measure against their last level instead of an empty bar.
constexpr int kReferenceLevel = 11;

}  // namespace

ZRStorageBuildingProperty* ZRStorageBuildingProperty::create()
{
    auto* panel = new ZRStorageBuildingProperty();
    return eng::autoreleasedOrNull(panel, panel->init());
}

bool ZRStorageBuildingProperty::initWithBuilding(ZRMapBuilding* building, bool nextLevel)
{
    const auto* storage = dynamic_cast<const ZRResourceStorage*>(building);
    if (!storage) {
        eng::logError("ZRStorageBuildingProperty: the building is no storage");
        return false;
    }
    const bool gold = storage->getTypeCode() == ZR_BUILDING_GOLD_STORAGE;
    const int held = storage->getStorageCount();
    const int capacity = storage->getStorageCapacity();
    // The capacity already holds the VIP half; the row shows it apart.
    const bool vip = ZRResourcesManager::getInstance()->getVipDate() != 0;
    const int vipPart = vip ? capacity / 3 : 0;
    const int shownCapacity = capacity - vipPart;
    const int percent = shownCapacity == 0 ? 0 : static_cast<int>(static_cast<float>(held) * 100 / shownCapacity);

    float y = firstRowY();
    addValueRow(y, ValueRow{gold ? "icon_gold.png" : "icon_water.png", gold ? "金币：" : "圣水：",
                            std::to_string(held) + "/" + std::to_string(shownCapacity), ZRPropertyColor::Label, true,
                            "building_value_blue.png", percent, vip ? "VIP +" + std::to_string(vipPart) : std::string()});
    const int reference = storage->getPropertyOfLevel(kReferenceLevel) ? kReferenceLevel : lastLevelOf(*storage);
    addHitPointRow(y, *storage, nextLevel, hitPointsOfLevel(*storage, reference));
    return true;
}
