/*
 * Shows the player's gold and energy, read from the resource manager and capped at what the hall
 * holds, above the hall's hit points. initWithHall() must follow create(), and a null hall leaves
 * the panel without rows.
 */
#include "UI/Buildings/ZRHallProperty.h"

#include <algorithm>
#include <string>

#include "Building/ZRHall.h"
#include "Data/ZRResourcesManager.h"

namespace {

// The level whose hit points the hall's bar is measured against, whatever the hall's own level.
constexpr int kReferenceLevel = 9;

}  // namespace

ZRHallProperty* ZRHallProperty::create()
{
    auto* panel = new ZRHallProperty();
    return eng::autoreleasedOrNull(panel, panel->init());
}

void ZRHallProperty::initWithHall(ZRHall* hall, bool nextLevel)
{
    if (!hall)
        return;
    const ZRResourcesManager& store = *ZRResourcesManager::getInstance();
    // The cap is applied as unsigned, before the cast to int, so a huge balance cannot turn
    // negative. With a cap of 1000, a balance of 2500 shows 1000.
    const int gold = static_cast<int>(std::min<unsigned>(store.getCurrentGold(), ZRHall::kHeldMax));
    const int water = static_cast<int>(std::min<unsigned>(store.getCurrentEnergy(), ZRHall::kHeldMax));
    float y = firstRowY();
    addValueRow(y, ValueRow{"icon_gold.png", "金币：", std::to_string(gold), ZRPropertyColor::Label, true,
                            "building_value_green.png", percentOf(gold, ZRHall::kHeldMax)});
    addValueRow(y, ValueRow{"icon_water.png", "圣水：", std::to_string(water), ZRPropertyColor::Label, true,
                            "building_value_blue.png", percentOf(water, ZRHall::kHeldMax)});
    addHitPointRow(y, *hall, nextLevel, hitPointsOfLevel(*hall, kReferenceLevel));
}
